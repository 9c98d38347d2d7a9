/*
 * Keeps the static counters that bound one script run. The outermost scope resets them, and the
 * take and note functions and call_scope charge against them while scripts execute. Passing a
 * bound leads to stop, which logs once and empties the action budget, so later take_action calls
 * fail too.
 */
#include "vecta/script_limits.h"

#include <cstdarg>
#include <cstdio>

#include "vecta/log.h"

namespace vecta
{

int script_limits::RunDepth = 0;
int script_limits::CallDepth = 0;
bool script_limits::Stopped = false;
std::int64_t script_limits::ActionsLeft = 0;
std::int64_t script_limits::ActionBudget = script_limits::kDefaultActionBudget;
std::int64_t script_limits::StringBytes = 0;
int script_limits::Objects = 0;

script_limits::scope::scope()
{
	// A nested entry shares the counts of the run around it; resetting here would hand a script
	// that re-enters a fresh budget.
	if (RunDepth++ > 0)
		return;
	Stopped = false;
	ActionsLeft = ActionBudget;
	StringBytes = 0;
	Objects = 0;
}

script_limits::scope::~scope()
{
	if (--RunDepth > 0)
		return;
	// ActionsLeft stays as it is, since get_actions_taken still reports on the run that ended.
	Stopped = false;
}

void script_limits::set_action_budget(std::int64_t actions)
{
	ActionBudget = actions < 1 ? 1 : actions;
}

std::int64_t script_limits::get_action_budget()
{
	return ActionBudget;
}

bool script_limits::in_run()
{
	return RunDepth > 0;
}

bool script_limits::is_stopped()
{
	return Stopped;
}

void script_limits::stop(const char* reason, ...)
{
	if (Stopped)
		return;
	Stopped = RunDepth > 0;
	char text[200];
	va_list args;
	va_start(args, reason);
	std::vsnprintf(text, sizeof(text), reason, args);
	va_end(args);
	log_error("error: script stopped: %s\n", text);
	// Nothing more runs in this run: every later action sees the budget spent.
	if (Stopped)
		ActionsLeft = 0;
}

void script_limits::stopForActions()
{
	// take_action arrives here with -1; going back to 0 keeps repeated refusals from driving the
	// counter ever lower.
	ActionsLeft = 0;
	stop("more than %lld actions in one run", static_cast<long long>(ActionBudget));
}

bool script_limits::take_string(std::int64_t length)
{
	if (length > kMaxStringLength)
	{
		stop("a string of %lld bytes is longer than %d", static_cast<long long>(length), kMaxStringLength);
		return false;
	}
	StringBytes += length;
	if (StringBytes > kMaxStringBytes)
	{
		stop("more than %lld bytes of strings made in one run", static_cast<long long>(kMaxStringBytes));
		return false;
	}
	// Also false when an earlier bound has already stopped the run.
	return !Stopped;
}

void script_limits::note_object()
{
	if (RunDepth == 0 || Stopped)
		return;
	if (++Objects > kMaxObjects)
		stop("more than %d objects made in one run", kMaxObjects);
}

bool script_limits::refuseStack()
{
	stop("more than %d values on the stack", kMaxStackValues);
	return false;
}

script_limits::call_scope::call_scope()
{
	if (Stopped)
		return;
	if (CallDepth >= kMaxCallDepth)
	{
		stop("script calls nested deeper than %d", kMaxCallDepth);
		return;
	}
	// Only an admitted call is counted and marked, so the destructor of a refused one leaves the
	// depth alone. With 256 calls open, the next is refused.
	++CallDepth;
	Entered = true;
}

script_limits::call_scope::~call_scope()
{
	if (Entered)
		--CallDepth;
}

} // namespace vecta

#ifndef VECTA_SCRIPT_LIMITS_H
#define VECTA_SCRIPT_LIMITS_H

//! The bounds of one top-level script run, so that a movie's scripts can neither hang the game
//! nor take its memory: script calls nest at most kMaxCallDepth deep, a run executes at most a
//! budget of actions, the strings and objects it makes and the values it stacks are capped. A run
//! begins when script code is entered from outside any script (a frame's actions, an event
//! handler, a call from the host) and ends when that entry returns. A run that passes a bound is
//! stopped: one log line says which bound, every action and script call of that run does nothing
//! from then on, and the next run starts afresh. Main thread only.

#include <cstdint>

namespace vecta
{

class script_limits
{
public:
	//! Deepest nesting of script function calls.
	static constexpr int kMaxCallDepth = 256;
	//! Actions one run may execute unless the embedder sets another budget: enough for a loop of a
	//! million iterations of a few statements.
	static constexpr std::int64_t kDefaultActionBudget = std::int64_t(1) << 25;
	//! Longest string a script action may make, in bytes.
	static constexpr int kMaxStringLength = 1 << 20;
	//! Bytes of strings the actions of one run may make in all.
	static constexpr std::int64_t kMaxStringBytes = std::int64_t(1) << 26;
	//! Objects one run may put on its player's heap.
	static constexpr int kMaxObjects = 1 << 19;
	//! Values an environment's stack may hold while a script pushes.
	static constexpr int kMaxStackValues = 1 << 20;

	//! Entered by every entry into script code; the outermost scope begins and ends the run.
	class scope
	{
	public:
		scope();
		~scope();
		scope(const scope&) = delete;
		scope& operator=(const scope&) = delete;
	};

	//! Budget of actions per run (at least 1); fuzz targets lower it to keep each input short.
	static void set_action_budget(std::int64_t actions);
	static std::int64_t get_action_budget();
	//! Actions the current run, or the last one once it has ended, has executed.
	static std::int64_t get_actions_taken() { return ActionsLeft >= 0 ? ActionBudget - ActionsLeft : ActionBudget; }

	//! Whether a run is in progress and whether it has been stopped.
	static bool in_run();
	static bool is_stopped();
	//! Stops the current run with one log line "error: script stopped: <reason>" (later stops of
	//! the same run log nothing). Outside a run it only logs.
	static void stop(const char* reason, ...) __attribute__((format(printf, 1, 2)));

	//! Counts one action; false (and the run stopped) once the budget is spent.
	static bool take_action()
	{
		if (--ActionsLeft >= 0)
			return true;
		stopForActions();
		return false;
	}
	//! Records a string of that length made by an action; false (stopped) past a bound.
	static bool take_string(std::int64_t length);
	//! Records an object joining a heap during a run (outside a run nothing is counted).
	static void note_object();
	//! Whether a stack of size values may take count more; false (stopped) otherwise.
	static bool take_stack(int size, int count)
	{
		if (static_cast<std::int64_t>(size) + count <= kMaxStackValues)
			return true;
		return refuseStack();
	}
	//! How many script calls are open; calls count themselves through call_scope.
	static int get_call_depth() { return CallDepth; }

	//! One script function call; refused (false) when the run is stopped or calls would nest
	//! deeper than kMaxCallDepth (which stops the run).
	class call_scope
	{
	public:
		call_scope();
		~call_scope();
		bool entered() const { return Entered; }
		call_scope(const call_scope&) = delete;
		call_scope& operator=(const call_scope&) = delete;

	private:
		bool Entered = false;
	};

private:
	static void stopForActions();
	static bool refuseStack();

	static int RunDepth;
	static int CallDepth;
	static bool Stopped;
	static std::int64_t ActionsLeft;
	static std::int64_t ActionBudget;
	static std::int64_t StringBytes;
	static int Objects;
};

} // namespace vecta

#endif

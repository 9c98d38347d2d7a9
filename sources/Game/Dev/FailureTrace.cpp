#include "Game/Dev/FailureTrace.h"

#include <cstdint>
#include <cstdlib>
#include <cxxabi.h>
#include <typeinfo>

#include "Game/Dev/WorldTrace.h"
#include "Game/Scripts/ScriptManager.h"
#include "StateMachine/State.h"
#include "StateMachine/StateMachine.h"

namespace failuretrace
{
struct SSeen
{
	std::uint64_t trace = 0; // the opening
	//! The flags of the last update: a run that never fails gets no restart rows.
	std::uint32_t lastFlags = 0;
};
SSeen gSeen;
} // namespace failuretrace

std::string FailureTrace::stateName(const State* state)
{
	if (state == nullptr)
		return std::string();
	const char* mangled = typeid(*state).name();
	int status = 0;
	char* plain = abi::__cxa_demangle(mangled, nullptr, nullptr, &status);
	std::string name = status == 0 && plain != nullptr ? plain : mangled;
	std::free(plain);
	const std::size_t colon = name.rfind("::");
	return colon == std::string::npos ? name : name.substr(colon + 2);
}

void FailureTrace::traceFailure(WorldTrace& trace)
{
	using failuretrace::gSeen;
	if (gSeen.trace != trace.opening())
		gSeen = {trace.opening(), 0};
	// Before the first state is pushed there is nothing to name.
	const std::string name = stateName(StateMachine::GetInstance().GetTopState());
	if (!name.empty())
		trace.report("game", "state", name);
	ScriptManager* scripts = ScriptManager::getInstance();
	if (scripts == nullptr)
		return;
	// A failure's reasons, then the 0 of its restart.
	const std::uint32_t flags = scripts->getRestartFlags();
	if (flags != 0 || gSeen.lastFlags != 0)
		trace.report("mission", "restartFlags", std::to_string(flags));
	gSeen.lastFlags = flags;
}

#include "Game/Dev/FailureTrace.h"

#include <cstdlib>
#include <cxxabi.h>
#include <typeinfo>

#include "Game/Dev/WorldTrace.h"
#include "Game/Scripts/MissionManager.h"
#include "Game/Scripts/Script.h"
#include "Game/Scripts/ScriptManager.h"
#include "Game/Story/StoryManager.h"
#include "StateMachine/State.h"
#include "StateMachine/StateMachine.h"

namespace failuretrace
{
struct SSeen
{
	const WorldTrace* trace = nullptr;
	//! Set once the story ran: a run without a story gets no restart rows.
	bool storySeen = false;
};
SSeen gSeen;

bool storyRunning(ScriptManager& scripts)
{
	for (const Script* script : scripts.bankScripts[Script::kStoryBank])
		if (script != nullptr && script->getState() != ESS_STOPPED)
			return true;
	StoryManager* story = StoryManager::getInstance();
	return story != nullptr && story->getMissionManager().getState() != EMS_IDLE;
}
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
	if (gSeen.trace != &trace)
		gSeen = {&trace, false};
	trace.report("game", "state", stateName(StateMachine::GetInstance().GetTopState()));
	ScriptManager* scripts = ScriptManager::getInstance();
	if (scripts == nullptr)
		return;
	if (!gSeen.storySeen)
		gSeen.storySeen = scripts->getRestartFlags() != 0 || failuretrace::storyRunning(*scripts);
	if (gSeen.storySeen)
		trace.report("mission", "restartFlags", std::to_string(scripts->getRestartFlags()));
}

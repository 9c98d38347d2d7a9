#include "Game/Dev/StoryTrace.h"

#include <cstdint>
#include <string>
#include <vector>

#include "Game/Dev/WorldTrace.h"
#include "Game/Persistence/Persistence.h"
#include "Game/Scripts/MissionManager.h"
#include "Game/Scripts/Script.h"
#include "Game/Scripts/ScriptManager.h"
#include "Game/Story/StoryManager.h"

namespace storytrace
{
//! The story scripts a trace has met running: a stopped script is traced once it has run.
struct SSeen
{
	std::uint64_t trace = 0; // the opening
	std::vector<bool> scripts;
	//! The save requests before the trace opened.
	int savesBefore = 0;
	//! Set once a story script or a mission has run: a run without a story keeps its old rows.
	bool storySeen = false;
};
SSeen gSeen;
} // namespace storytrace

void StoryTrace::traceStory(WorldTrace& trace)
{
	using storytrace::gSeen;
	if (gSeen.trace != trace.opening())
		gSeen = {trace.opening(), {}, Persistence::getSaveRequests(), false};
	ScriptManager* scripts = ScriptManager::getInstance();
	const std::vector<Script*>& bank = scripts->bankScripts[Script::kStoryBank];
	if (gSeen.scripts.size() < bank.size())
		gSeen.scripts.resize(bank.size(), false);
	for (std::size_t i = 0; i < bank.size(); ++i)
	{
		const Script* script = bank[i];
		if (script == nullptr)
			continue;
		if (script->getState() != ESS_STOPPED)
		{
			gSeen.scripts[i] = true;
			gSeen.storySeen = true;
		}
		if (!gSeen.scripts[i])
			continue;
		const std::string subject = "story " + std::to_string(i);
		trace.report(subject, "state", std::to_string(script->getState()));
		trace.report(subject, "pc", std::to_string(script->getPc()));
	}
	StoryManager* story = StoryManager::getInstance();
	if (story == nullptr)
		return;
	MissionManager& missions = story->getMissionManager();
	if (missions.getState() != EMS_IDLE)
		gSeen.storySeen = true;
	if (!gSeen.storySeen)
		return;
	const Script* missionScript = scripts->getMissionScript();
	trace.report("mission", "id", std::to_string(missionScript != nullptr ? missionScript->findMissionId() : -1));
	trace.report("mission", "state", std::to_string(missions.getState()));
	trace.report("mission", "objective", std::to_string(missions.getObjectiveText()));
	trace.report("mission", "message", std::to_string(missions.getMessageText()));
	trace.report("mission", "failText", std::to_string(missions.getFailMessageId()));
	trace.report("mission", "failCount", std::to_string(missions.getFailCount()));
	trace.report("mission", "mask0", std::to_string(missions.getMissionMasks()[0]));
	trace.report("save", "asked", std::to_string(Persistence::getSaveRequests() - gSeen.savesBefore));
}

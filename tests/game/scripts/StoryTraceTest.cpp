/*
 * Drives a small mission script step by step under an open world trace and compares the rows
 * written for the story scripts, the mission and the saves. Starting and advancing the script
 * gives the mission its id, and finishing it asks for the save. Rows appear only for values that
 * changed since the previous update.
 */
#include <sstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "Game/Dev/WorldTrace.h"
#include "Game/Persistence/Persistence.h"
#include "Game/Scripts/Script.h"
#include "Game/Scripts/ScriptCommandFactoryTable.h"
#include "Game/Scripts/ScriptCommandsMissionFlow.h"
#include "Game/Scripts/ScriptManager.h"
#include "Game/Story/StoryManager.h"
#include "brix/Fs.h"
#include "fixtures/LogCapture.h"
#include "fixtures/TempDir.h"

namespace
{
//! The trace's rows of the story subjects, as "tick,subject,field,value".
std::vector<std::string> storyRows(const std::string& csv)
{
	std::vector<std::string> rows;
	std::istringstream lines(csv);
	for (std::string line; std::getline(lines, line);)
		for (const char* subject : {",mission,", ",story ", ",save,"})
			if (line.find(subject) != std::string::npos)
				rows.push_back(line);
	return rows;
}
} // namespace

TEST(StoryTrace, StaysSilentWithoutAStoryThenFollowsTheScriptsTheMissionAndTheSaves)
{
	LogCapture quiet(lumora::ELL_WARNING);
	ScriptManager* manager = ScriptManager::getInstance();
	manager->clearScripts();
	// Takes index 0 of the bank and is never started, so no "story 0" row may appear.
	Script idle(1, Script::kStoryBank);
	Script mission(2, Script::kStoryBank);
	ScriptCommand* start = getScriptCommandFactory(MissionStartCommand::kOpcode)(&mission);
	static_cast<MissionStartCommand*>(start)->m_field1 = 1;
	mission.addCommand(start);
	mission.addCommand(getScriptCommandFactory(MissionCompleteCommand::kOpcode)(&mission));
	manager->addScript(Script::kStoryBank, &idle);
	manager->addScript(Script::kStoryBank, &mission);
	TempDir dir;
	brix::Fs roots; // the saves go to the test's own folder
	roots.SetHomeDir(dir.path().c_str());
	{
		Persistence before;
		before.save(); // a save before the trace opens is not counted
	}
	WorldTrace trace;
	std::string error;
	ASSERT_TRUE(trace.open(dir.file("story.csv"), error)) << error;
	trace.update(1);
	mission.start();
	mission.advance(); // opcode 99 entered: the mission belongs to this script
	trace.update(2);
	mission.advance(); // opcode 100: the save comes at the end
	mission.finish();
	trace.update(3);
	trace.close();
	const std::vector<std::string> expected = {
		"2,story 1,state,2", "2,story 1,pc,0", "2,mission,id,1", "2,mission,state,0", "2,mission,objective,-1",
		"2,mission,message,-1", "2,mission,failText,-1", "2,mission,failCount,0", "2,mission,mask0,0",
		"2,save,asked,0", "3,story 1,state,0", "3,story 1,pc,-1", "3,mission,id,-1", "3,save,asked,1"};
	EXPECT_EQ(storyRows(dir.read("story.csv")), expected) << dir.read("story.csv");
	// The manager holds pointers to both local scripts, so they are removed before the test
	// returns.
	manager->clearScripts();
	manager->setMissionScript(nullptr);
}

// The developer script's new-game and continue lines.

#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "Game/Dev/DevScript.h"
#include "Game/Dev/DevStoryCommands.h"
#include "Game/Scripts/MissionManager.h"
#include "Game/Story/StoryManager.h"
#include "StateMachine/StateMachine.h"
#include "game/support/KeptStoryScripts.h"

namespace
{
TEST(StoryDevCommands, NewGameAndContinueReadWithoutArgumentsOnly)
{
	DevScript script;
	std::string error;
	ASSERT_TRUE(script.parse("1 new-game\n2 continue\n", "story.txt", error)) << error;
	const DevScript::E_COMMAND expected[2] = {DevScript::EC_NEW_GAME, DevScript::EC_CONTINUE};
	for (int tick = 1; tick <= 2; ++tick)
	{
		// Exactly one command per tick shows that tick 1 does not hand out the tick 2 line early,
		// and that tick 2 does not repeat new-game.
		const std::vector<DevScript::SCommand> due = script.takeDue(tick);
		ASSERT_EQ(due.size(), 1u);
		EXPECT_EQ(due[0].command, expected[tick - 1]);
	}
	for (const char* line : {"1 new-game 1\n", "1 continue now\n"})
	{
		EXPECT_FALSE(script.parse(line, "story.txt", error)) << line;
		// Searching backwards from position 0 can match only at the very start, so the message has
		// to open with the file name and line.
		EXPECT_EQ(error.rfind("story.txt: line 1: ", 0), 0u) << error;
	}
}

TEST(StoryDevCommands, OutsideTheMainMenuNoStoryStarts)
{
	// The test rests on an empty state stack: with no state there is no main menu for the command
	// to act on.
	ASSERT_EQ(StateMachine::GetInstance().GetStateCount(), 0);
	DevScript::SCommand command;
	command.command = DevScript::EC_NEW_GAME;
	// A chapter start would run a story script; a story reset would clear the mission's message.
	KeptStoryScripts scripts{2};
	MissionManager& missions = StoryManager::getInstance()->getMissionManager();
	// 7 is a marker value: if the command reset the mission, the text read back below would
	// differ.
	missions.showMessage(7);
	DevStoryCommands::run(command);
	EXPECT_TRUE(scripts.running().empty()) << "no chapter script starts";
	EXPECT_EQ(missions.getMessageText(), 7) << "the mission is not cleared";
	// The mission manager is shared through the singleton, so the marker is taken back for later
	// tests.
	missions.showMessage(-1);
}
} // namespace

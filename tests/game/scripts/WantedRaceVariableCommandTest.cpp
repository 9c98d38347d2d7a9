// The wanted-level and script variable commands: what they change and when they are done.

#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "Game/AI/WantedLevelManager.h"
#include "Game/Menus/MenuManager.h"
#include "game/support/PackMenus.h"
#include "Game/Persistence/Persistence.h"
#include "Game/Scripts/Script.h"
#include "Game/Scripts/ScriptCommandFactoryTable.h"
#include "Game/Scripts/ScriptCommandsVariables.h"
#include "Game/Scripts/ScriptCommandsWanted.h"
#include "Game/Scripts/ScriptManager.h"
#include "Game/Story/CheckpointRace.h"
#include "Game/Story/StoryManager.h"
#include "Game/World/GameObjectManager.h"
#include "Game/World/Path.h"
#include "Game/Player/Player.h"
#include "Game/Vehicles/Car.h"
#include "fixtures/TempDir.h"
#include "game/scripts/support/MissionListFile.h"
#include "game/support/RecordedCalls.h"
#include "game/support/SoundJournal.h"

namespace wantedracevariabletest
{

// Makes a command through the game's factory table, fills its first two fields and adds it to the
// script. The returned pointer is for the test's use while the script keeps the command.
template <class Command>
Command* addCommand(Script& script, std::int32_t field1, std::int32_t field2 = 0)
{
	ScriptCommandFactory factory = getScriptCommandFactory(Command::kOpcode);
	Command* command = static_cast<Command*>(factory(&script));
	// The requires test drops the assignment for a command without such a field, so one helper
	// serves commands with no, one or two fields.
	if constexpr (requires { command->m_field1 = field1; })
		command->m_field1 = field1;
	if constexpr (requires { command->m_field2 = field2; })
		command->m_field2 = field2;
	script.addCommand(command);
	return command;
}

class WantedRaceVariableCommands : public ::testing::Test
{
protected:
	void SetUp() override { reset(); }
	void TearDown() override { reset(); }
	// Runs before and after each test, because the wanted level, the recorded lists and the
	// variables are global. The two lists go in parallel, index beside value, and must be cleared
	// together.
	static void reset()
	{
		WantedLevelManager::getInstance()->clear();
		Persistence::recordedVariableIndices().clear();
		Persistence::recordedVariableValues().clear();
		for (int i = 0; i < ScriptManager::kVariableCount; i++)
			ScriptManager::getInstance()->setVariable(i, 0);
	}
	Script script{16, Script::kStoryBank};
	menus_test::SPackMenus menusUp;
};

TEST_F(WantedRaceVariableCommands, LevelCommandsMoveTheLevelOnlyTheirWay)
{
	struct SCase
	{
		int opcode;
		int start;
		int field;
		int after;
	};
	// Opcode 134 sets the level outright, 3 to 1. Opcode 135 only raises, so 3 with field 1 stays
	// 3 and 1 with field 4 becomes 4. Opcode 136 only lowers, so 1 with field 4 stays 1 and 4 with
	// field 2 becomes 2.
	const SCase cases[] = {
		{134, 3, 1, 1}, {135, 3, 1, 3}, {135, 1, 4, 4}, {136, 1, 4, 1}, {136, 4, 2, 2},
	};
	for (const SCase& c : cases)
	{
		WantedLevelManager* wanted = WantedLevelManager::getInstance();
		wanted->setLevel(c.start);
		ScriptCommand* command = nullptr;
		if (c.opcode == 134)
			command = addCommand<SetWantedLevelCommand>(script, c.field);
		else if (c.opcode == 135)
			command = addCommand<RaiseWantedLevelCommand>(script, c.field);
		else
			command = addCommand<LowerWantedLevelCommand>(script, c.field);
		command->enter();
		EXPECT_TRUE(command->poll(40));
		EXPECT_EQ(wanted->getLevel(), c.after) << "opcode " << c.opcode << " from " << c.start << " with " << c.field;
	}
}

TEST_F(WantedRaceVariableCommands, WaitForWantedLevelReadsTheFlagAsAtLeastOrAtMost)
{
	// Field 1 picks the direction, 0 for at most and 1 for at least, and field 2 holds the level.
	// At level 1 both waits hold, since 1 is above 0 and below 2.
	WaitWantedLevelCommand* atMostZero = addCommand<WaitWantedLevelCommand>(script, 0, 0);
	WaitWantedLevelCommand* atLeastTwo = addCommand<WaitWantedLevelCommand>(script, 1, 2);
	WantedLevelManager* wanted = WantedLevelManager::getInstance();
	wanted->setLevel(1);
	EXPECT_FALSE(atMostZero->poll(40));
	EXPECT_FALSE(atLeastTwo->poll(40));
	wanted->setLevel(3);
	EXPECT_TRUE(atLeastTwo->poll(40));
	EXPECT_FALSE(atMostZero->poll(40));
	wanted->setLevel(0);
	EXPECT_TRUE(atMostZero->poll(40));
}

TEST_F(WantedRaceVariableCommands, AssignedVariableIsRecordedAndReplayedBeforeTheWait)
{
	// Each enter appends one pair to the lists. Repeated indices are kept and not merged, so
	// replaying them in order ends with variable 2 at 4.
	addCommand<SetScriptVariableCommand>(script, 3, 5)->enter();
	addCommand<SetScriptVariableCommand>(script, 2, 1)->enter();
	addCommand<SetScriptVariableCommand>(script, 2, 4)->enter();
	EXPECT_EQ(Persistence::recordedVariableIndices(), (std::vector<std::int32_t>{3, 2, 2}));
	EXPECT_EQ(Persistence::recordedVariableValues(), (std::vector<std::int32_t>{5, 1, 4}));
	// A variable changed behind the lists' back is set again by the replay.
	ScriptManager::getInstance()->setVariable(3, 0);
	WaitScriptVariableCommand* wait = addCommand<WaitScriptVariableCommand>(script, 3, 5);
	// Entering the wait replays the recorded pairs: variable 3 goes from 0 back to 5, and the wait
	// is then met at once.
	wait->enter();
	EXPECT_TRUE(wait->poll(40));
	EXPECT_EQ(ScriptManager::getInstance()->getVariable(2), 4) << "the later assignment wins";
}

TEST_F(WantedRaceVariableCommands, WaitOnAnUnassignedValueHoldsUntilApply)
{
	WaitScriptVariableCommand* wait = addCommand<WaitScriptVariableCommand>(script, 6, 9);
	// Nothing was recorded, so the replay changes nothing and variable 6 stays at 0 while the wait
	// looks for 9.
	wait->enter();
	EXPECT_FALSE(wait->poll(40));
	EXPECT_FALSE(wait->poll(40));
	// Writes the awaited value straight into the table, which releases the wait. This is the step
	// by which a script's variables can be set without running it.
	EXPECT_TRUE(wait->apply(ScriptManager::getInstance()->variables, ScriptManager::kVariableCount));
	EXPECT_TRUE(wait->poll(40));
	EXPECT_TRUE(Persistence::recordedVariableIndices().empty()) << "apply records nothing";
}

TEST_F(WantedRaceVariableCommands, VariableIndexOutsideTheTableIsIgnored)
{
	// 18 is the first index past the table and -1 lies before it. Setting is ignored, the wait
	// counts as done, and apply reports false.
	for (int index : {18, -1})
	{
		addCommand<SetScriptVariableCommand>(script, index, 7)->enter();
		WaitScriptVariableCommand* wait = addCommand<WaitScriptVariableCommand>(script, index, 7);
		wait->enter();
		EXPECT_TRUE(wait->poll(40)) << "no endless wait on index " << index;
		EXPECT_FALSE(wait->apply(ScriptManager::getInstance()->variables, ScriptManager::kVariableCount));
	}
	EXPECT_TRUE(Persistence::recordedVariableIndices().empty());
	for (int i = 0; i < ScriptManager::kVariableCount; i++)
		EXPECT_EQ(ScriptManager::getInstance()->getVariable(i), 0);
}

TEST_F(WantedRaceVariableCommands, RequirementArmsWithTheRecordAndItsAbortDisarms)
{
	struct SCase
	{
		int active;
		int armed;
	};
	// Field 1 decides only whether the requirement is active. With 0 the minimum level and the
	// hold time are stored all the same.
	for (const SCase& c : {SCase{1, 1}, SCase{0, 0}})
	{
		WantedLevelManager::getInstance()->setLevel(1);
		RequireWantedLevelCommand* require = addCommand<RequireWantedLevelCommand>(script, c.active, 4000);
		// The helper fills the first two fields only, so the minimum level is set by hand.
		require->m_field3 = 2;
		require->enter();
		EXPECT_TRUE(require->poll(40));
		const ScriptManager::SWantedRequirement& armed = ScriptManager::getInstance()->getWantedRequirement();
		EXPECT_EQ(armed.active, c.armed) << "field 1 " << c.active;
		EXPECT_EQ(armed.minLevel, 2);
		EXPECT_EQ(armed.holdTime, 4000);
		// Entering also notes the wanted level of that moment, which was set to 1 above.
		EXPECT_EQ(armed.lastLevel, 1);
		// The abort clears the active flag and leaves the rest of the record as it was.
		require->abort();
		EXPECT_EQ(ScriptManager::getInstance()->getWantedRequirement().active, 0);
		EXPECT_EQ(ScriptManager::getInstance()->getWantedRequirement().minLevel, 2);
	}
}

TEST_F(WantedRaceVariableCommands, CountdownShowsEachSecondOnceThenTheStartText)
{
	RecordedCalls calls;
	// Forwards each sound line to the recorded calls, where the plays are picked out further down.
	SoundJournal sounds{[&](const std::string& line) { calls.called(line); }};
	MenuManager& menus = MenuManager::getInstance();
	WantedLevelManager::getInstance()->setLevel(2);
	StartRaceCountdownCommand* countdown = addCommand<StartRaceCountdownCommand>(script, 0);
	countdown->enter();
	EXPECT_EQ(WantedLevelManager::getInstance()->getLevel(), 0) << "the race clears the wanted level";
	EXPECT_EQ(StoryManager::getInstance()->getRace().getState(), 1);
	std::vector<std::string> shown;
	int polls = 0;
	// The bound of 100 polls keeps a countdown that never ends from hanging the test.
	while (!countdown->poll(100) && polls < 100)
	{
		// Stores a text only when it differs from the last one, so ten polls showing "3" add a
		// single entry.
		if (shown.empty() || shown.back() != menus_test::hudText(13))
			shown.push_back(menus_test::hudText(13));
		polls++;
	}
	EXPECT_EQ(shown, (std::vector<std::string>{"3", "2", "1"}));
	// Thirty unfinished polls of 100 make 3000, which is 1000 for each of the three numbers. The
	// poll that ends the loop is not counted.
	EXPECT_EQ(polls, 30);
	EXPECT_EQ(menus.getHudTextId(13), 12603);
	// Sound 102 is played once for each number shown and 104 once at the start.
	EXPECT_EQ(calls.starting("SoundManager::play"),
			  (std::vector<std::string>{"SoundManager::play 102", "SoundManager::play 102", "SoundManager::play 102",
										"SoundManager::play 104"}));
	EXPECT_EQ(StoryManager::getInstance()->getRace().getState(), 2);

	// A skip starts the race at once; skipping the race's wait gives the level back.
	WantedLevelManager::getInstance()->setLevel(2);
	// The points are compared as well as the level, because entering the countdown clears the
	// wanted level and the skipped wait must restore exactly what was there.
	const int points = WantedLevelManager::getInstance()->getPoints();
	countdown->enter();
	ScriptManager::getInstance()->skipRequested = true;
	EXPECT_TRUE(countdown->poll(100));
	ScriptManager::getInstance()->skipRequested = false;
	addCommand<WaitRaceEndCommand>(script, 0)->skip();
	EXPECT_EQ(WantedLevelManager::getInstance()->getPoints(), points);
	EXPECT_FALSE(WantedLevelManager::getInstance()->isFrozen());
	EXPECT_EQ(StoryManager::getInstance()->getRace().getState(), 2) << "the skip does not stop the race";
	// The race lives in the StoryManager singleton and is still in state 2 here, so it would carry
	// over into the next test.
	StoryManager::getInstance()->getRace().stop();
}

TEST_F(WantedRaceVariableCommands, OpponentNamingNothingAddsNoOneAndCompletes)
{
	// Field 1 is 0 and names no object. The command must still finish, or the script would stand
	// still on it.
	AddRaceOpponentCommand* add = addCommand<AddRaceOpponentCommand>(script, 0);
	add->enter();
	EXPECT_TRUE(add->poll(40));
	EXPECT_EQ(StoryManager::getInstance()->getRace().getOpponentCount(), 0);
}

//! The race's end with the story's first mission running and a player seated in a car.
class RaceEndCommands : public WantedRaceVariableCommands
{
protected:
	void SetUp() override
	{
		// The base clears the wanted level and the variables before the mission starts.
		WantedRaceVariableCommands::SetUp();
		ASSERT_TRUE(dir.write("Missions.gmap", missionlist::bytes({{500, 1, 1, 1}})));
		missions().load(dir.file("Missions.gmap").c_str());
		ScriptManager::getInstance()->skipRequested = false;
		car.setFlags(static_cast<std::uint16_t>(car.getFlags() | LevelObject::kFlagEnabled));
		// The car is enabled and the player is both linked to it and flagged as its driver, so the
		// race commands find a driven car.
		player.setVehicle(&car);
		player.flags |= Character::kDriverFlag;
		Player::currentPlayer = &player;
		ASSERT_TRUE(missions().start(0, -1, false));
		// The mission needs several updates to reach its running state. The loop allows at most
		// 300 of 33 each, and the assertion after it reports a mission that never got there.
		for (int i = 0; i < 300 && missions().getState() != EMS_RUNNING; ++i)
			missions().update(33);
		ASSERT_EQ(missions().getState(), EMS_RUNNING);
	}
	// The race is stopped and the missions are cleared while the player and the car still exist.
	// The player then lets go of the car, and the base reset comes last.
	void TearDown() override
	{
		StoryManager::getInstance()->getRace().stop();
		ScriptManager::getInstance()->skipRequested = false;
		missions().clear();
		missions().load(nullptr);
		player.setVehicle(nullptr);
		Player::currentPlayer = nullptr;
		WantedRaceVariableCommands::TearDown();
	}
	static MissionManager& missions() { return StoryManager::getInstance()->getMissionManager(); }

	TempDir dir;
	Car car;
	Player player;
};

TEST_F(RaceEndCommands, TheCountdownHoldsTheCarOnTheStartLine)
{
	StartRaceCountdownCommand* countdown = addCommand<StartRaceCountdownCommand>(script, 0);
	countdown->enter();
	// Sets the car driving and moving, so that the poll has something to hold back: it clears the
	// drive flag and the speed.
	car.vehicleFlags |= Vehicle::kDriveForward;
	car.velocity.set(300.0f, 0.0f, 0.0f);
	EXPECT_FALSE(countdown->poll(100));
	EXPECT_EQ(car.vehicleFlags & Vehicle::kDriveForward, 0u);
	EXPECT_EQ(car.velocity, lumora::core::vector3df(0, 0, 0));
	// Lets the countdown finish without waiting out its three numbers. TearDown takes the request
	// back.
	ScriptManager::getInstance()->skipRequested = true;
	EXPECT_TRUE(countdown->poll(100));
}

TEST_F(RaceEndCommands, ALostRaceFailsTheMissionAndTheWaitStaysUnfinished)
{
	WantedLevelManager::getInstance()->setLevel(2);
	StartRaceCountdownCommand* countdown = addCommand<StartRaceCountdownCommand>(script, 0);
	countdown->enter();
	// The skip takes the countdown straight to the race, and it is withdrawn so that the wait
	// below is really polled and not skipped.
	ScriptManager::getInstance()->skipRequested = true;
	ASSERT_TRUE(countdown->poll(100));
	ScriptManager::getInstance()->skipRequested = false;
	// The race has no path: the first poll ends it as lost.
	WaitRaceEndCommand* wait = addCommand<WaitRaceEndCommand>(script, 0);
	EXPECT_FALSE(wait->poll(40));
	EXPECT_EQ(missions().getState(), EMS_FAILED);
	EXPECT_EQ(StoryManager::getInstance()->getRace().getState(), 0) << "stopped";
	EXPECT_TRUE(WantedLevelManager::getInstance()->isFrozen()) << "a lost race keeps the level locked";
}

TEST_F(RaceEndCommands, AWonRaceGivesTheLevelBackAndCompletes)
{
	GameObjectManager* objects = GameObjectManager::createInstance();
	LevelObject marker;
	// The race gets an object of this name from the active list to use as its marker, so it must
	// be added before the race starts.
	marker.setName("CheckpointRace_dummy");
	objects->addObject(&marker, GameObjectManager::kActive);
	Path path;
	path.addPoint(lumora::core::vector3df(0, 0, 0));
	CheckpointRace& race = StoryManager::getInstance()->getRace();
	// Makes the race follow the fixture's player, whose pathIndex is set by hand below.
	race.playerOverride = &player;
	WantedLevelManager::getInstance()->setLevel(2);
	const int points = WantedLevelManager::getInstance()->getPoints();
	StartRaceCountdownCommand* countdown = addCommand<StartRaceCountdownCommand>(script, 0);
	countdown->enter();
	// Started again with a real path of one point and set racing directly, in place of polling the
	// countdown to its end.
	race.start(&path);
	race.setRacing();
	// The path has a single point at index 0, so index 1 counts as having passed the finish and
	// the next poll wins the race.
	player.pathIndex = 1; // past the only point
	WaitRaceEndCommand* wait = addCommand<WaitRaceEndCommand>(script, 0);
	EXPECT_TRUE(wait->poll(40));
	EXPECT_EQ(missions().getState(), EMS_RUNNING);
	EXPECT_EQ(missions().getObjectiveText(), -1);
	EXPECT_EQ(WantedLevelManager::getInstance()->getPoints(), points);
	EXPECT_FALSE(WantedLevelManager::getInstance()->isFrozen());
	EXPECT_EQ(race.getState(), 0);
	// The race and the object lists still point to the local marker and the fixture's player. Both
	// must forget them before the marker goes out of scope and the object manager is destroyed.
	race.playerOverride = nullptr;
	race.forgetObject(&marker);
	objects->takeOutOfLists(&marker);
	GameObjectManager::destroyInstance();
}

TEST_F(RaceEndCommands, SkippingTheWaitLeavesTheRaceAndTheObjectiveText)
{
	StartRaceCountdownCommand* countdown = addCommand<StartRaceCountdownCommand>(script, 0);
	countdown->enter();
	EXPECT_EQ(missions().getObjectiveText(), 12604);
	// The skip touches only the wanted level, which is unlocked again. The race stays in state 1,
	// since the countdown was entered but never polled, and its objective text stays up.
	addCommand<WaitRaceEndCommand>(script, 0)->skip();
	EXPECT_EQ(missions().getObjectiveText(), 12604);
	EXPECT_EQ(StoryManager::getInstance()->getRace().getState(), 1);
	EXPECT_FALSE(WantedLevelManager::getInstance()->isFrozen());
}

} // namespace wantedracevariabletest

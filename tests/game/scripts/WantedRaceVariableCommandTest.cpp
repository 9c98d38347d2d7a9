// The wanted-level and script variable commands: what they change and when they are done.

#include <gtest/gtest.h>

#include "Game/AI/WantedLevelManager.h"
#include "Game/Persistence/Persistence.h"
#include "Game/Scripts/Script.h"
#include "Game/Scripts/ScriptCommandFactoryTable.h"
#include "Game/Scripts/ScriptCommandsVariables.h"
#include "Game/Scripts/ScriptCommandsWanted.h"
#include "Game/Scripts/ScriptManager.h"

namespace wantedracevariabletest
{

template <class Command>
Command* addCommand(Script& script, std::int32_t field1, std::int32_t field2 = 0)
{
	ScriptCommandFactory factory = getScriptCommandFactory(Command::kOpcode);
	Command* command = static_cast<Command*>(factory(&script));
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
	static void reset()
	{
		WantedLevelManager::getInstance()->clear();
		Persistence::recordedVariableIndices().clear();
		Persistence::recordedVariableValues().clear();
		for (int i = 0; i < ScriptManager::kVariableCount; i++)
			ScriptManager::getInstance()->setVariable(i, 0);
	}
	Script script{16, Script::kStoryBank};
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
	addCommand<SetScriptVariableCommand>(script, 3, 5)->enter();
	addCommand<SetScriptVariableCommand>(script, 2, 1)->enter();
	addCommand<SetScriptVariableCommand>(script, 2, 4)->enter();
	EXPECT_EQ(Persistence::recordedVariableIndices(), (std::vector<std::int32_t>{3, 2, 2}));
	EXPECT_EQ(Persistence::recordedVariableValues(), (std::vector<std::int32_t>{5, 1, 4}));
	// A variable changed behind the lists' back is set again by the replay.
	ScriptManager::getInstance()->setVariable(3, 0);
	WaitScriptVariableCommand* wait = addCommand<WaitScriptVariableCommand>(script, 3, 5);
	wait->enter();
	EXPECT_TRUE(wait->poll(40));
	EXPECT_EQ(ScriptManager::getInstance()->getVariable(2), 4) << "the later assignment wins";
}

TEST_F(WantedRaceVariableCommands, WaitOnAnUnassignedValueHoldsUntilApply)
{
	WaitScriptVariableCommand* wait = addCommand<WaitScriptVariableCommand>(script, 6, 9);
	wait->enter();
	EXPECT_FALSE(wait->poll(40));
	EXPECT_FALSE(wait->poll(40));
	EXPECT_TRUE(wait->apply(ScriptManager::getInstance()->variables, ScriptManager::kVariableCount));
	EXPECT_TRUE(wait->poll(40));
	EXPECT_TRUE(Persistence::recordedVariableIndices().empty()) << "apply records nothing";
}

TEST_F(WantedRaceVariableCommands, VariableIndexOutsideTheTableIsIgnored)
{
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

} // namespace wantedracevariabletest

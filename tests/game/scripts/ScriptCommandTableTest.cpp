#include <cstdint>
#include <cstring>
#include <new>
#include <string>

#include <gtest/gtest.h>

#include "Game/AI/WantedLevelManager.h"
#include "Game/Scripts/ScriptCommandFactoryTable.h"
#include "Game/Scripts/ScriptCommands.h"
#include "Game/Scripts/ScriptManager.h"
#include "fixtures/LogCapture.h"
#include "fixtures/ScriptOpcodeTable.h"
#include "memory/TrackedAllocator.h"

// Named after the file: the tests share unity batches.
namespace scriptcommandtabletest
{
std::uint32_t liveBlocks()
{
	SMemStats stats{};
	MemGetStats(&stats);
	return stats.liveBlocks;
}

//! The game's list as text: opcode, class and the tsv's field letters.
struct SGameLayout
{
	int opcode;
	const char* className;
	const char* kinds;
};

#define GAME_LAYOUT_I(n) "i"
#define GAME_LAYOUT_F(n) "f"
#define GAME_LAYOUT_B(n) "b"
#define GAME_LAYOUT_S(n) "s"
#define GAME_LAYOUT(op, Name, fields) {op, #Name "Command", "" fields},
const SGameLayout kGameLayouts[] = {
	KESTRANE_SCRIPT_COMMAND_RECORDS(GAME_LAYOUT, GAME_LAYOUT_I, GAME_LAYOUT_F, GAME_LAYOUT_B, GAME_LAYOUT_S)};
#undef GAME_LAYOUT
#undef GAME_LAYOUT_I
#undef GAME_LAYOUT_F
#undef GAME_LAYOUT_B
#undef GAME_LAYOUT_S

bool hasNoCommand(int opcode)
{
	return opcode == 14 || opcode == 114 || opcode == 132 || opcode == 133;
}

TEST(ScriptCommandTable, FactoriesExistForEveryOpcodeButTheFourGaps)
{
	ScriptCommandFactory table[kScriptOpcodeCount];
	std::memset(table, 0xAB, sizeof table);
	fillScriptCommandFactoryTable(table);
	for (int opcode = 0; opcode < kScriptOpcodeCount; ++opcode)
	{
		EXPECT_EQ(table[opcode] == nullptr, hasNoCommand(opcode)) << "opcode " << opcode;
		EXPECT_EQ(getScriptCommandFactory(opcode), table[opcode]) << "opcode " << opcode;
	}
	for (int outside : {-1, 168, 0x7FFFFFFF})
		EXPECT_EQ(getScriptCommandFactory(outside), nullptr) << outside;
}

TEST(ScriptCommandTable, EveryCommandAnswersItsOpcodeKeepsItsOwnerAndFreesItsBlock)
{
	Script* owner = reinterpret_cast<Script*>(std::uintptr_t(0x1000));
	// The wanted-level polls make the wanted-level manager on first use; it outlives the commands.
	WantedLevelManager::getInstance();
	std::uint32_t before = liveBlocks();
	for (int opcode = 0; opcode < kScriptOpcodeCount; ++opcode)
	{
		ScriptCommandFactory factory = getScriptCommandFactory(opcode);
		if (!factory)
			continue;
		ScriptCommand* command = factory(owner);
		ASSERT_NE(command, nullptr) << opcode;
		EXPECT_EQ(command->getOpcode(), opcode);
		EXPECT_EQ(command->getScript(), owner);
		// The subject and movement polls (37, 41, 70, 71) read their script's subject.
		const bool subjectPoll = opcode == 37 || opcode == 41 || opcode == 70 || opcode == 71;
		// The mission flow's waiting commands (99, 142, 143) and the condition gauge (3) poll the
		// game; their tests are their own.
		const bool ownPoll = subjectPoll || opcode == 3 || opcode == 99 || opcode == 142 || opcode == 143;
		// The race's countdown and wait (159, 161) drive the story's race.
		const bool racePoll = opcode == 159 || opcode == 161;
		// Vehicle entry: the wait for a seat (69) and the explosion (76) read the script's names.
		const bool vehiclePoll = opcode == 69 || opcode == 76;
		// Staging and waits: the cinematic start, the timed and streaming waits and the waits on
		// named objects (88, 123, 140, 145, 146, 152, 157) poll the game or their script.
		if (opcode == 88 || opcode == 123 || opcode == 140 || opcode == 145 || opcode == 146 || opcode == 152 ||
			opcode == 157)
		{
			destroyScriptCommand(command);
			continue;
		}
		if (!ownPoll && !racePoll && !vehiclePoll)
		{
			EXPECT_TRUE(command->poll(16)) << "the default poll is done at once: " << opcode;
		}
		destroyScriptCommand(command);
	}
	destroyScriptCommand(nullptr);
	EXPECT_EQ(liveBlocks(), before);
	// The fade commands left the screen faded for whatever draws next.
	ScriptManager::getInstance()->clearFullScreenFade();
}

TEST(ScriptCommandTable, TheGameListAgreesWithTheWritersTable)
{
	const auto& layouts = script_bank::layouts();
	ASSERT_EQ(layouts.size(), std::size(kGameLayouts));
	ASSERT_EQ(std::size(kGameLayouts), 164u);
	for (const SGameLayout& game : kGameLayouts)
	{
		const script_bank::SOpcodeLayout* tsv = script_bank::findLayout(game.opcode);
		ASSERT_NE(tsv, nullptr) << "opcode " << game.opcode;
		EXPECT_EQ(tsv->ClassName, game.className) << "opcode " << game.opcode;
		std::string kinds;
		int fixedBytes = 4;
		for (script_bank::E_FIELD_KIND kind : tsv->Fields)
		{
			kinds += script_bank::fieldKindLetter(kind);
			fixedBytes += kind == script_bank::EFK_UINT8 ? 1 : 4;
		}
		EXPECT_EQ(kinds, game.kinds) << "opcode " << game.opcode;
		EXPECT_EQ(tsv->FixedBytes, fixedBytes) << "opcode " << game.opcode;
	}
}

// The factory builds in a block it does not clear: every field must be set by the constructor, so
// build each command over bytes of garbage.
template <class Command>
struct SGarbageBuilt
{
	alignas(Command) unsigned char block[sizeof(Command)];
	Command* command;
	SGarbageBuilt()
	{
		std::memset(block, 0xAB, sizeof block);
		command = new (block) Command(nullptr);
	}
	~SGarbageBuilt() { command->~Command(); }
};

// Plain comparisons collected into one report keep this expansion over every class small.
#define CHECK_ZERO_I(n) zero(built.command->m_field##n == 0, #n);
#define CHECK_ZERO_F(n) zero(built.command->m_field##n == 0.0f, #n);
#define CHECK_ZERO_B(n) zero(built.command->m_field##n == 0, #n);
#define CHECK_ZERO_S(n) zero(!built.command->m_field##n.text && built.command->m_field##n.length == 0, #n);
#define CHECK_BUILT(op, Name, fields)                                           \
	{                                                                           \
		SGarbageBuilt<Name##Command> built;                                     \
		auto zero = [&](bool ok, const char* field) {                           \
			if (!ok)                                                            \
				bad += std::string(#Name " field ") + field + "; ";             \
		};                                                                      \
		zero(built.command->getOpcode() == op, "0");                            \
		fields                                                                  \
	}

TEST(ScriptCommandTable, ARecordStartsWithItsOpcodeZeroesAndNoStringBlock)
{
	std::string bad;
	KESTRANE_SCRIPT_COMMAND_RECORDS(CHECK_BUILT, CHECK_ZERO_I, CHECK_ZERO_F, CHECK_ZERO_B, CHECK_ZERO_S)
	EXPECT_EQ(bad, "");
}
#undef CHECK_BUILT
#undef CHECK_ZERO_I
#undef CHECK_ZERO_F
#undef CHECK_ZERO_B
#undef CHECK_ZERO_S

TEST(ScriptCommandTable, OwnFieldsStartDefined)
{
	{
		SGarbageBuilt<SetAttackTargetCommand> b; // abort before any enter gives back 0, not garbage
		EXPECT_EQ(b.command->m_savedRelation, 0);
	}
	{
		SGarbageBuilt<CountdownEventCommand> b;
		EXPECT_EQ(b.command->m_countdown, -9999);
	}
	{
		SGarbageBuilt<RepeatRandomEventCommand> b;
		EXPECT_EQ(b.command->m_countdown, 0);
	}
	{
		SGarbageBuilt<VehicleConditionGaugeCommand> b;
		EXPECT_EQ(b.command->m_vehicle, nullptr);
		EXPECT_EQ(b.command->m_score, 0.0f);
		EXPECT_EQ(b.command->m_lastHealth, 0);
		EXPECT_EQ(b.command->m_lastWantedLevel, 0);
	}
	{
		SGarbageBuilt<DialogCommand> b;
		EXPECT_EQ(b.command->m_voiceSound, -1);
		EXPECT_EQ(b.command->m_voiceSlot, -1);
		EXPECT_EQ(b.command->m_voiceDone, 1);
		EXPECT_EQ(b.command->m_displayTimer + b.command->m_readTimer + b.command->m_pauseTimer, 0);
		EXPECT_EQ(b.command->m_secondAnimationDone, 0);
	}
	{
		SGarbageBuilt<WaitCommand> b;
		EXPECT_EQ(b.command->m_remaining, -1);
	}
	{
		SGarbageBuilt<CaptureTargetCommand> b;
		EXPECT_EQ(b.command->m_timer + b.command->m_clipCountSeen + b.command->m_captured, 0);
	}
	SGarbageBuilt<GiveWeaponCommand> weapon;
	SGarbageBuilt<AddTargetWatchObjectiveCommand> watch;
	SGarbageBuilt<SetBehaviorCommand> behavior;
	SGarbageBuilt<AssignPathCommand> path;
	SGarbageBuilt<WaitTargetInViewCommand> view;
	SGarbageBuilt<AddTimerObjectiveCommand> timer;
	SGarbageBuilt<WaitStreamingCommand> streaming;
	EXPECT_EQ(weapon.command->m_previousWeaponType, 0);
	EXPECT_EQ(watch.command->m_objective, nullptr);
	EXPECT_EQ(behavior.command->m_previousBehavior, nullptr);
	EXPECT_EQ(path.command->m_character, nullptr);
	EXPECT_EQ(view.command->m_viewTarget, nullptr);
	EXPECT_EQ(timer.command->m_timeLimit, 0);
	EXPECT_EQ(streaming.command->m_firstPoll, 0);
}

TEST(ScriptCommandTable, MissionIdAccessorsAnswerField1)
{
	MissionStartCommand start(nullptr);
	MissionIdMarkerCommand marker(nullptr);
	start.m_field1 = 7;
	marker.m_field1 = 12;
	EXPECT_EQ(start.getMissionId(), 7);
	EXPECT_EQ(marker.getMissionId(), 12);
}

TEST(ScriptCommandTable, VariableApplyWritesField2IntoVariableField1WithinTheTable)
{
	struct SCase
	{
		std::int32_t index;
		bool applied;
	};
	const SCase kCases[] = {{0, true}, {17, true}, {18, false}, {-1, false}};
	for (const SCase& c : kCases)
	{
		std::int32_t variables[18] = {};
		WaitScriptVariableCommand command(nullptr);
		command.m_field1 = c.index;
		command.m_field2 = 42;
		LogCapture log;
		EXPECT_EQ(command.apply(variables, 18), c.applied) << c.index;
		std::int32_t sum = 0;
		for (std::int32_t v : variables)
			sum += v;
		EXPECT_EQ(sum, c.applied ? 42 : 0) << c.index;
		if (c.applied)
		{
			EXPECT_EQ(variables[c.index], 42);
		}
		EXPECT_EQ(log.count(lumora::ELL_ERROR), c.applied ? 0u : 1u) << c.index;
	}
	WaitScriptVariableCommand command(nullptr);
	LogCapture log;
	EXPECT_FALSE(command.apply(nullptr, 18));
}
} // namespace scriptcommandtabletest

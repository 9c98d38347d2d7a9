#include <unistd.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "Game/Scripts/Script.h"
#include "Game/Scripts/MissionManager.h"
#include "Game/Scripts/ScriptCommandsMissionFlow.h"
#include "Game/Scripts/ScriptManager.h"
#include "Game/Story/StoryManager.h"
#include "fixtures/LogCapture.h"
#include "fixtures/RecordWriter.h"
#include "fixtures/ScriptBankWriter.h"
#include "fixtures/ScriptOpcodeTable.h"
#include "fixtures/TempDir.h"
#include "game/scripts/support/MissionListFile.h"
#include "game/scripts/support/TraceCommand.h"

// Named after the file: the tests share unity batches.
namespace scriptmanagertest
{
using script_bank::SCommand;
using script_bank::SField;
using Trace = std::vector<std::string>;

std::string int32s(const std::vector<std::int32_t>& values)
{
	std::string bytes;
	for (std::int32_t v : values)
		for (int b = 0; b < 4; ++b)
			bytes.push_back(char((std::uint32_t(v) >> (8 * b)) & 0xFF));
	return bytes;
}

//! A command of the opcode with every field zero (strings empty).
SCommand zeroCommand(int opcode)
{
	SCommand c;
	c.Opcode = opcode;
	for (script_bank::E_FIELD_KIND kind : script_bank::findLayout(opcode)->Fields)
		switch (kind)
		{
		case script_bank::EFK_INT32: c.Fields.push_back(SField::int32(0)); break;
		case script_bank::EFK_FLOAT: c.Fields.push_back(SField::real(0.0f)); break;
		case script_bank::EFK_UINT8: c.Fields.push_back(SField::flag(0)); break;
		default: c.Fields.push_back(SField::text("ab")); break;
		}
	return c;
}

//! The first opcode whose record holds a string: cutting into it makes a short string.
int stringOpcode()
{
	for (const script_bank::SOpcodeLayout& layout : script_bank::layouts())
		if (std::find(layout.Fields.begin(), layout.Fields.end(), script_bank::EFK_STRING) != layout.Fields.end())
			return layout.Opcode;
	return -1;
}

class ScriptManagerCase : public ::testing::Test
{
protected:
	void SetUp() override
	{
		char buffer[4096];
		ASSERT_NE(nullptr, getcwd(buffer, sizeof buffer));
		home = buffer;
		ASSERT_EQ(0, chdir(dir.path().c_str()));
		manager->reset();
	}
	void TearDown() override
	{
		manager->reset();
		EXPECT_EQ(0, chdir(home.c_str()));
	}

	std::unique_ptr<Script> traceScript(int index, int capacity = 1)
	{
		auto script = std::make_unique<Script>(capacity, Script::kStoryBank);
		for (int i = 0; i < capacity; ++i)
			script->addCommand(TraceCommand::create(script.get(), 1, index * 10 + i, trace));
		return script;
	}
	static TraceCommand& first(Script& script) { return *static_cast<TraceCommand*>(script.getCommandAt(0)); }
	int count(const std::string& entry) const { return int(std::count(trace.begin(), trace.end(), entry)); }

	ScriptManager* manager = ScriptManager::getInstance();
	TempDir dir;
	std::string home;
	Trace trace;
};

struct SBankCase
{
	const char* name;
	//! What script 2 holds after one whole command.
	enum { Opcode114, ShortOpcode, CutString } fault;
};

TEST_F(ScriptManagerCase, ABankFaultKeepsTheScriptsBeforeItAndItsOwnCommandsUpToIt)
{
	const SBankCase cases[] = {{"opcode 114", SBankCase::Opcode114}, {"short opcode", SBankCase::ShortOpcode},
							   {"string past the file", SBankCase::CutString}};
	const int plain = stringOpcode();
	ASSERT_NE(-1, plain);
	for (const SBankCase& c : cases)
	{
		SCOPED_TRACE(c.name);
		ScriptBankWriter writer;
		for (int script = 0; script < 4; ++script)
			ASSERT_TRUE(writer.addCommand(script, zeroCommand(plain))) << writer.error();
		std::string bytes;
		if (c.fault == SBankCase::Opcode114)
		{
			writer.addRawEntry(2, int32s({114}));
			ASSERT_TRUE(writer.addCommand(2, zeroCommand(plain)));
			bytes = writer.bytes();
		}
		else
		{
			// Script 3 dropped: the file ends inside script 2's second entry.
			ScriptBankWriter cut;
			for (int script = 0; script < 3; ++script)
				ASSERT_TRUE(cut.addCommand(script, zeroCommand(plain)));
			ASSERT_TRUE(cut.addCommand(2, zeroCommand(plain)));
			bytes = cut.bytes();
			bytes.replace(0, 4, int32s({4}));
			bytes.resize(bytes.size() - (c.fault == SBankCase::ShortOpcode ? ScriptBankWriter::entry(zeroCommand(plain)).size() - 2 : 1));
		}
		ASSERT_TRUE(dir.write("bank.bin", bytes));
		LogCapture log;
		EXPECT_FALSE(manager->loadBank("./bank.bin", Script::kStoryBank));
		EXPECT_TRUE(log.contains("bank.bin")) << log.text();
		ASSERT_NE(nullptr, manager->getScript(2, Script::kStoryBank));
		EXPECT_EQ(1, manager->getScript(0, Script::kStoryBank)->getCommandCount());
		EXPECT_EQ(1, manager->getScript(1, Script::kStoryBank)->getCommandCount());
		EXPECT_EQ(1, manager->getScript(2, Script::kStoryBank)->getCommandCount());
		EXPECT_EQ(nullptr, manager->getScript(3, Script::kStoryBank));
		manager->reset();
	}
	// A bank of many windows of the file: entries across the window edges read whole.
	{
		ScriptBankWriter big;
		std::string expected;
		for (int i = 0; i < 900; ++i)
		{
			SCommand label;
			label.Opcode = 158;
			expected = "label_" + std::to_string(i) + std::string(std::size_t(i % 7), 'x');
			label.Fields = {SField::text(expected)};
			ASSERT_TRUE(big.addCommand(i / 300, label)) << big.error();
		}
		ASSERT_GT(big.bytes().size(), 8192u);
		ASSERT_TRUE(dir.write("big.bin", big.bytes()));
		ASSERT_TRUE(manager->loadBank("./big.bin", Script::kStoryBank));
		ASSERT_NE(nullptr, manager->getScript(2, Script::kStoryBank));
		ASSERT_EQ(300, manager->getScript(2, Script::kStoryBank)->getCommandCount());
		const auto* last = static_cast<const LabelCommand*>(manager->getScript(2, Script::kStoryBank)->getCommandAt(299));
		EXPECT_STREQ(expected.c_str(), last->m_field1.text);
		manager->reset();
	}
	// A whole bank loads every declared script; a missing one stays empty.
	ScriptBankWriter writer;
	ASSERT_TRUE(writer.addCommand(1, zeroCommand(plain)));
	ASSERT_TRUE(dir.write("good.bin", writer.bytes()));
	EXPECT_TRUE(manager->loadBank("./good.bin", Script::kAiBank));
	EXPECT_NE(nullptr, manager->getBankScript(Script::kAiBank, 1));
	LogCapture log;
	EXPECT_FALSE(manager->loadBank("./none.bin", Script::kStoryBank));
	EXPECT_EQ(nullptr, manager->getScript(0, Script::kStoryBank));
}

TEST_F(ScriptManagerCase, PauseAndTheStreamingHoldStopTheUpdateAndTheHoldEndsOneUpdateAfterStreamingIsIdle)
{
	auto script = traceScript(0);
	first(*script).pollAnswers = {false, false, false, false};
	manager->addScript(Script::kStoryBank, script.get());
	script->start();
	manager->update(33);
	ASSERT_EQ(1, count("poll 0 33"));

	manager->pauseScripts();
	manager->fadeValues[1] = 300;
	manager->update(33);
	manager->draw();
	EXPECT_EQ(1, count("poll 0 33"));
	EXPECT_EQ(300, manager->getFadeAlpha()) << "a paused draw draws nothing";
	manager->resumeScripts();

	manager->holdUntilStreamed(true);
	manager->update(33);
	EXPECT_FALSE(manager->isHoldingForStreaming());
	EXPECT_EQ(1, count("poll 0 33")) << "the update that finds streaming idle only clears the hold";
	manager->update(33);
	EXPECT_EQ(2, count("poll 0 33"));
}

TEST_F(ScriptManagerCase, AScriptStartedByALowerIndexRunsInTheSameUpdateByAHigherOneFromTheNext)
{
	auto low = traceScript(0);
	auto high = traceScript(1);
	auto late = traceScript(2);
	manager->addScript(Script::kStoryBank, late.get());
	manager->addScript(Script::kStoryBank, low.get());
	manager->addScript(Script::kStoryBank, high.get());
	for (Script* s : {low.get(), high.get(), late.get()})
		first(*s).pollAnswers = {false, false};
	first(*low).onEnter = [&] { high->start(); };
	first(*high).onEnter = [&] { late->start(); };
	low->start();
	manager->update(16);
	EXPECT_EQ(1, count("poll 10 16")) << "higher index: same update";
	EXPECT_EQ(0, count("poll 20 16")) << "lower index: next update";
	manager->update(16);
	EXPECT_EQ(1, count("poll 20 16"));
}

TEST_F(ScriptManagerCase, TheChapterStartRewindsRunsItsScriptAndStartsTheUnlockedOrOnlyScript61)
{
	const int plain = stringOpcode();
	ScriptBankWriter writer;
	for (int script = 0; script < 3; ++script)
		ASSERT_TRUE(writer.addCommand(script, zeroCommand(plain)));
	ASSERT_TRUE(dir.write("allscripts_pyarray.bin", writer.bytes()));
	ASSERT_TRUE(dir.write("UnlockedScripts_pyarray.bin", int32s({2, 1, 0, 99})));
	ASSERT_TRUE(dir.write("ScriptChapterStartup.array", int32s({1, 2})));
	manager->loadChapterStartup();
	manager->loadScripts();
	ASSERT_EQ(2, manager->getUnlockedCount());
	EXPECT_EQ(2, manager->getChapterStartScript(1));
	EXPECT_EQ(-1, manager->getChapterStartScript(2));
	EXPECT_TRUE(manager->isScriptInChapterStartup(manager->getScript(2, 0)));
	EXPECT_FALSE(manager->isScriptInChapterStartup(manager->getScript(1, 0)));

	manager->startChapterScripts(1);
	EXPECT_EQ(ESS_RUNNING, manager->getScript(0, 0)->getState());
	EXPECT_EQ(ESS_RUNNING, manager->getScript(1, 0)->getState());
	EXPECT_EQ(ESS_RUNNING, manager->getScript(2, 0)->getState());

	manager->setVariable(17, 1);
	manager->startChapterScripts(false, -1);
	for (int i = 0; i < 3; ++i)
		EXPECT_EQ(ESS_STOPPED, manager->getScript(i, 0)->getState()) << "no script 61 in a bank of 3";
}

TEST_F(ScriptManagerCase, TablesPastTheirFilesAreRefusedAndLookupsOutsideThemAnswerNone)
{
	struct SCase
	{
		const char* name;
		std::string bytes;
		int texts;
		int sound7;
	};
	const SCase cases[] = {{"both counts 0", int32s({0, 0}), 0, -1},
						   {"one voice", int32s({2, 5, 7, 2, 15, 17}), 2, 17},
						   {"second count past the file", int32s({1, 7, 3, 17}), 0, -1}};
	for (const SCase& c : cases)
	{
		SCOPED_TRACE(c.name);
		ASSERT_TRUE(dir.write("dialogSounds.array", c.bytes));
		LogCapture log;
		manager->loadDialogSounds();
		EXPECT_EQ(c.texts, manager->getDialogTextCount());
		EXPECT_EQ(c.sound7, manager->getDialogSound(7));
		EXPECT_EQ(-1, manager->getDialogSound(6));
	}
	ASSERT_TRUE(dir.write("UnlockedScripts_pyarray.bin", int32s({5, 1})));
	LogCapture log;
	manager->loadScripts();
	EXPECT_EQ(0, manager->getUnlockedCount());
	EXPECT_TRUE(log.contains("UnlockedScripts_pyarray.bin"));
	EXPECT_EQ(nullptr, manager->getProp(0));
	EXPECT_EQ(nullptr, manager->getProp(-1));
}

TEST_F(ScriptManagerCase, TheDrawStoresTheFadeClampedAndTheMarkedCountStopsAtZero)
{
	const int cases[][2] = {{300, 255}, {-5, 0}, {128, 128}};
	for (const auto& c : cases)
	{
		manager->setFade(100, c[0]);
		manager->draw();
		EXPECT_EQ(c[1], manager->getFadeAlpha()) << c[0];
	}
	manager->clearFullScreenFade();
	EXPECT_EQ(-999, manager->getFadeAlpha());
	manager->decrementMarkedCount();
	EXPECT_EQ(0, manager->getMarkedCount());
	manager->setCinematicMode(2);
	EXPECT_TRUE(manager->isInCinematic());
	manager->setCinematicMode(0);
	EXPECT_FALSE(manager->isInCinematic());
}
TEST_F(ScriptManagerCase, TheWaitingMissionScriptsAreTheRunningOnesAtAStartPointOfAMission)
{
	auto withId = [](int opcode, int id) {
		SCommand c = zeroCommand(opcode);
		c.Fields[0] = SField::int32(id);
		return c;
	};
	ScriptBankWriter writer;
	ASSERT_TRUE(writer.addCommand(0, zeroCommand(142)));
	ASSERT_TRUE(writer.addCommand(0, withId(99, 3)));
	ASSERT_TRUE(writer.addCommand(1, withId(99, 4)));
	ASSERT_TRUE(writer.addCommand(2, zeroCommand(142)));
	ASSERT_TRUE(writer.addCommand(3, withId(128, 5)));
	ASSERT_TRUE(dir.write("bank.bin", writer.bytes()));
	ASSERT_TRUE(manager->loadBank("./bank.bin", Script::kStoryBank));
	for (int i = 0; i < 3; ++i)
		manager->getScript(i, 0)->start();
	for (bool includeCurrent : {false, true})
	{
		std::vector<Script*> out(1, nullptr);
		EXPECT_EQ(2, manager->collectWaitingMissionScripts(out, includeCurrent));
		EXPECT_EQ(manager->getScript(0, 0), out.back()) << "no mission runs: only the one at a start point";
	}
	EXPECT_EQ(nullptr, manager->findRunningScriptWithOpcode146());

	// While mission 4 runs, script 1 (its own) is left out unless the current one is asked for.
	ASSERT_TRUE(dir.write("Missions.gmap", missionlist::bytes({{1, 1, 1, 1}, {1, 1, 2, 1}, {1, 1, 3, 1}, {1, 1, 4, 1}, {1, 1, 5, 1}})));
	MissionManager& missions = StoryManager::getInstance()->getMissionManager();
	missions.load("./Missions.gmap");
	ASSERT_TRUE(missions.resumeMission(4));
	std::vector<Script*> without;
	EXPECT_EQ(1, manager->collectWaitingMissionScripts(without, false));
	std::vector<Script*> with;
	EXPECT_EQ(2, manager->collectWaitingMissionScripts(with, true));
	EXPECT_EQ(manager->getScript(1, 0), with.back());
	missions.clear();
	missions.load(nullptr);
}
} // namespace scriptmanagertest

/*
 * Runs scripts by hand and compares three things after each step: the list of calls their commands
 * received, the program counter and the state. Trace commands write lines such as "enter 0" or
 * "poll 0 16" into one list held by the fixture, so the order of calls across commands can be
 * checked as a whole. The pc is -1 before the first command and again once a script has finished.
 * Scripts that call each other or wait for an outfit are registered with the ScriptManager
 * singleton, which outlives each test, so the fixture clears it afterwards. The last tests use the
 * game's own commands to read a mission id and to write variables without running a script.
 */
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "Game/Events/EventDispatcher.h"
#include "Game/Player/Player.h"
#include "Game/Scripts/Script.h"
#include "Game/Scripts/ScriptCommandFactoryTable.h"
#include "Game/Scripts/ScriptCommandsMissionFlow.h"
#include "Game/Scripts/ScriptCommandsVariables.h"
#include "Game/Scripts/ScriptManager.h"
#include "fixtures/LogCapture.h"
#include "game/scripts/support/TraceCommand.h"
#include "game/support/SavesAsked.h"

namespace scriptruntest
{

using Trace = std::vector<std::string>;

// Filler opcode for commands that must not match a search: the markers looked for here are 130 and
// 88, and 55 stands for one that is absent.
constexpr int kPlainOpcode = 1;

class ScriptRun : public ::testing::Test
{
protected:
	// The manager and the current player are global, and tests leave them set: one keeps
	// skipRequested at true, and others point currentPlayer at a local Player that is gone by now.
	void TearDown() override
	{
		ScriptManager* manager = ScriptManager::getInstance();
		manager->clearScripts();
		manager->skipRequested = false;
		Player::currentPlayer = nullptr;
	}

	//! A script of `opcodes.size()` trace commands, command i of opcode opcodes[i].
	std::unique_ptr<Script> makeScript(const std::vector<int>& opcodes, int bank = Script::kStoryBank)
	{
		// The capacity equals the number of opcodes, so every command of the loop fits and the
		// finished script is full.
		auto script = std::make_unique<Script>(static_cast<int>(opcodes.size()), bank);
		for (std::size_t i = 0; i < opcodes.size(); ++i)
			script->addCommand(TraceCommand::create(script.get(), opcodes[i], static_cast<int>(i), trace));
		return script;
	}
	// makePlain(3) builds the opcodes {1, 1, 1}, whose commands trace as 0, 1 and 2.
	std::unique_ptr<Script> makePlain(int count)
	{
		return makeScript(std::vector<int>(static_cast<std::size_t>(count), kPlainOpcode));
	}
	// The cast is unchecked, so it holds only for scripts built by makeScript, whose commands are
	// all TraceCommands.
	static TraceCommand& command(Script& script, int index)
	{
		return *static_cast<TraceCommand*>(script.getCommandAt(index));
	}

	// The commands write here for as long as their script lives. As a fixture member it outlasts
	// the scripts, which are locals of the test bodies.
	Trace trace;
};

TEST_F(ScriptRun, CommandsDoneAtOnceRunInOneUpdateAndWakeTheCaller)
{
	std::unique_ptr<Script> caller = makePlain(1);
	std::unique_ptr<Script> called = makePlain(3);
	ScriptManager::getInstance()->addScript(Script::kStoryBank, caller.get());
	// callScript finds its target by the index that addScript returned, so both scripts must be
	// registered before the call.
	const int index = ScriptManager::getInstance()->addScript(Script::kStoryBank, called.get());
	caller->start();
	// The call starts the other script and chains the caller to it. The caller stays in
	// ESS_CALLING until the called script finishes.
	caller->callScript(index);
	EXPECT_EQ(caller->getState(), ESS_CALLING);
	EXPECT_EQ(called->getState(), ESS_RUNNING);
	EXPECT_EQ(called->getChainedScript(), caller.get());

	// Every command answers its first poll with true, so a single run passes through all three and
	// finishes the script in the same update.
	called->run(16);
	const Trace expected = {"enter 0", "poll 0 16", "leave 0", "enter 1", "poll 1 16",
							"leave 1", "enter 2", "poll 2 16", "leave 2"};
	EXPECT_EQ(trace, expected);
	EXPECT_EQ(called->getPc(), -1);
	EXPECT_EQ(called->getState(), ESS_STOPPED);
	EXPECT_EQ(caller->getState(), ESS_RUNNING) << "the caller runs again";
	EXPECT_EQ(caller->getPc(), -1) << "and begins where it stood";
}

TEST_F(ScriptRun, AFinishedSubScriptStartedAgainLeavesItsOldCallerAlone)
{
	std::unique_ptr<Script> caller = makePlain(1);
	std::unique_ptr<Script> called = makePlain(1);
	ScriptManager::getInstance()->addScript(Script::kStoryBank, caller.get());
	const int index = ScriptManager::getInstance()->addScript(Script::kStoryBank, called.get());
	caller->start();
	caller->callScript(index);
	called->run(1);
	// The caller was woken by the finished call, so this run executes its own single command and
	// stops it.
	caller->run(1);
	ASSERT_EQ(caller->getState(), ESS_STOPPED);

	// The second start comes without a call. Finishing again must not set the old caller running,
	// or a script that is already done would execute twice.
	called->start();
	called->run(1);
	EXPECT_EQ(caller->getState(), ESS_STOPPED) << "a caller that waits no more is not restarted";
}

TEST_F(ScriptRun, ACallOfAMissingScriptOrOfItselfKeepsTheCallerRunning)
{
	std::unique_ptr<Script> script = makePlain(1);
	const int self = ScriptManager::getInstance()->addScript(Script::kStoryBank, script.get());
	script->start();
	// The script's own index, an index past the single one registered here, and a negative one.
	// None may move the caller to ESS_CALLING, because nothing would ever wake it.
	for (int index : {self, 7, -1})
	{
		script->callScript(index);
		EXPECT_EQ(script->getState(), ESS_RUNNING) << index;
	}
}

TEST_F(ScriptRun, ACommandCountNoBlockCanHoldGetsNoBlock)
{
	LogCapture log(lumora::ELL_ERROR);
	Script script(1 << 29, Script::kStoryBank); // 2^29 pointers of 8 bytes: a 32-bit size would wrap to 0
	// The refused size leaves an empty script of capacity 0 and an error in the log, not a small
	// block that later commands would overrun.
	EXPECT_EQ(script.getCapacity(), 0);
	EXPECT_TRUE(log.contains("do not fit")) << log.text();
}

TEST_F(ScriptRun, ACommandPollingFalseIsPolledAgainWithTheNewTimeAndNoNewEnter)
{
	std::unique_ptr<Script> script = makePlain(3);
	// The list holds the answers for the first polls. Once it is used up the command answers true,
	// which is why the second run gets past command 1.
	command(*script, 1).pollAnswers = {false};
	script->start();

	// A false poll ends the run with the pc still on that command, so command 2 is not reached.
	script->run(16);
	EXPECT_EQ(trace, (Trace{"enter 0", "poll 0 16", "leave 0", "enter 1", "poll 1 16"}));
	EXPECT_EQ(script->getPc(), 1);
	trace.clear();

	// The run resumes with a poll, not an enter, and hands the new time of 33 to command 1 and
	// then to command 2.
	script->run(33);
	EXPECT_EQ(trace, (Trace{"poll 1 33", "leave 1", "enter 2", "poll 2 33", "leave 2"}));
	EXPECT_EQ(script->getState(), ESS_STOPPED);
}

TEST_F(ScriptRun, TheSkipRequestSkipsASkippableScriptAndHoldsAnyOther)
{
	struct Case
	{
		bool skippable;
		Trace expected;
		int pc;
		int state;
	};
	// With the request set, a skippable script gets skip in place of poll and ends in one run. Any
	// other script enters its first command and is then held there, neither polled nor skipped.
	const Case cases[] = {
		{true, {"enter 0", "skip 0", "leave 0", "enter 1", "skip 1", "leave 1"}, -1, ESS_STOPPED},
		{false, {"enter 0"}, 0, ESS_RUNNING},
	};
	ScriptManager::getInstance()->skipRequested = true;
	for (const Case& c : cases)
	{
		trace.clear();
		std::unique_ptr<Script> script = makePlain(2);
		script->setSkippable(c.skippable);
		script->start();
		script->run(16);
		// The second run shows that both results are stable: the stopped script stays stopped, and
		// the held one does not enter command 0 again.
		script->run(16);
		EXPECT_EQ(trace, c.expected) << c.skippable;
		EXPECT_EQ(script->getPc(), c.pc) << c.skippable;
		EXPECT_EQ(script->getState(), c.state) << c.skippable;
	}
}

TEST_F(ScriptRun, UnwindingAbortsNewestFirstAndStopsWhereEachOperationSays)
{
	enum E_OP
	{
		UNWIND,
		REWIND,
		SUSPEND,
		SKIP_BACK
	};
	struct Case
	{
		const char* name;
		E_OP op;
		int opcode;
		int fromPc;
		Trace aborted;
		int pc;
		int state;
	};
	// Marker 130 sits at index 3 and 88 at index 5 of ten commands. Unwinding from 7 aborts the
	// marker too and stops before it, at 2. Skipping back from 9 aborts only down to 6 and stays
	// on the marker, at 5. A missing marker aborts everything down to 0. A pc of -1 or 10 has no
	// current command, so nothing is aborted.
	const Case cases[] = {
		{"unwind to a marker", UNWIND, 130, 7, {"abort 7", "abort 6", "abort 5", "abort 4", "abort 3"}, 2, ESS_RUNNING},
		{"unwind without marker", UNWIND, 55, 2, {"abort 2", "abort 1", "abort 0"}, -1, ESS_STOPPED},
		{"unwind before the start", UNWIND, 130, -1, {}, -1, ESS_STOPPED},
		{"unwind at the end", UNWIND, 130, 10, {}, -1, ESS_STOPPED},
		{"rewind", REWIND, -1, 4, {"abort 4", "abort 3", "abort 2", "abort 1", "abort 0"}, -1, ESS_STOPPED},
		{"suspend to the start", SUSPEND, -1, 1, {"abort 1", "abort 0"}, -1, ESS_WAITING},
		{"suspend to a marker", SUSPEND, 130, 4, {"abort 4", "abort 3"}, 2, ESS_WAITING},
		{"skip back to a marker", SKIP_BACK, 88, 9, {"abort 9", "abort 8", "abort 7", "abort 6"}, 5, ESS_RUNNING},
		{"skip back without marker", SKIP_BACK, 55, 1, {"abort 1", "abort 0"}, -1, ESS_RUNNING},
		{"skip back at the end", SKIP_BACK, 88, 10, {}, 10, ESS_RUNNING},
	};
	for (const Case& c : cases)
	{
		std::unique_ptr<Script> script = makeScript({1, 1, 1, 130, 1, 88, 1, 1, 1, 1});
		script->start();
		// setPc places the script directly at the row's starting point. The trace is cleared after
		// it, so only the calls of the operation itself are compared.
		ASSERT_TRUE(script->setPc(c.fromPc)) << c.name;
		trace.clear();
		switch (c.op)
		{
		case UNWIND: script->unwindTo(c.opcode); break;
		case REWIND: script->rewind(); break;
		case SUSPEND: script->suspendTo(c.opcode); break;
		case SKIP_BACK: script->skipBackTo(c.opcode); break;
		}
		EXPECT_EQ(trace, c.aborted) << c.name;
		EXPECT_EQ(script->getPc(), c.pc) << c.name;
		EXPECT_EQ(script->getState(), c.state) << c.name;
	}
}

TEST_F(ScriptRun, AfterUnwindingTheNextRunPollsTheCommandBeforeTheMarkerThenEntersTheMarker)
{
	std::unique_ptr<Script> script = makeScript({1, 1, 1, 130, 1, 1, 1, 1});
	// Without the false answer the run would go on past the marker to the end, and the trace would
	// show more than the step examined here.
	command(*script, 3).pollAnswers = {false};
	script->start();
	script->setPc(7);
	// Leaves the pc at 2, one before the marker. The next run therefore polls and leaves command 2
	// without an enter, and then enters the marker afresh.
	script->unwindTo(130);
	trace.clear();

	script->run(16);
	EXPECT_EQ(trace, (Trace{"poll 2 16", "leave 2", "enter 3", "poll 3 16"}));
}

TEST_F(ScriptRun, AfterSkippingBackTheMarkerIsPolledWithoutANewEnter)
{
	std::unique_ptr<Script> script = makeScript({1, 1, 1, 1, 1, 88, 1, 1, 1, 1});
	command(*script, 5).pollAnswers = {false};
	script->start();
	script->setPc(9);
	// Leaves the pc on the marker itself, at 5, and a run polls the command at the pc without
	// entering it.
	script->skipBackTo(88);
	trace.clear();

	script->run(16);
	EXPECT_EQ(trace, (Trace{"poll 5 16"}));
}

TEST_F(ScriptRun, AScriptOfAnotherOutfitWaitsUntilThatOutfitIsWornAndTheWaitingResume)
{
	Player player;
	player.outfitIndex = 0;
	Player::currentPlayer = &player;
	std::unique_ptr<Script> script = makePlain(1);
	// Keeps the script from finishing in its first run, so that the last step still finds it
	// running and can park it.
	command(*script, 0).pollAnswers = {false};
	ScriptManager::getInstance()->addScript(Script::kStoryBank, script.get());

	// Outfit 0 is worn but the owner given is 3, so the request to run is stored as a wait,
	// together with the owner.
	script->setState(ESS_RUNNING, 3);
	EXPECT_EQ(script->getState(), ESS_WAITING);
	EXPECT_EQ(script->getOwnerOutfit(), 3);
	script->run(16);
	ScriptManager::getInstance()->resumeWaitingScripts();
	EXPECT_EQ(script->getState(), ESS_WAITING) << "outfit 0 is still worn";
	EXPECT_TRUE(trace.empty());

	player.outfitIndex = 3;
	// The same call that changed nothing under outfit 0 now starts the script, because the worn
	// outfit equals the stored owner.
	ScriptManager::getInstance()->resumeWaitingScripts();
	EXPECT_EQ(script->getState(), ESS_RUNNING);
	script->run(16);
	EXPECT_EQ(trace, (Trace{"enter 0", "poll 0 16"}));

	// Parking also takes the pc back to -1, so the script will begin from its first command when
	// it is resumed.
	ScriptManager::getInstance()->stopScriptsOfOwner(nullptr, -1, -1);
	EXPECT_EQ(script->getState(), ESS_WAITING) << "the outfit's running scripts are parked";
	EXPECT_EQ(script->getPc(), -1);
}

TEST_F(ScriptRun, StartAndSetStateTakeTheCurrentOutfitAndRefuseUnknownStates)
{
	Player player;
	player.outfitIndex = 1;
	Player::currentPlayer = &player;
	Script script;
	script.start();
	EXPECT_EQ(script.getOwnerOutfit(), 1);
	EXPECT_TRUE(script.isStarted());
	// An owner of -1 is not stored as such: the check after the pause still reads outfit 1.
	script.setState(ESS_RUNNING, -1);
	EXPECT_EQ(script.getState(), ESS_RUNNING);
	script.setState(ESS_PAUSED, 0);
	EXPECT_EQ(script.getState(), ESS_PAUSED);
	EXPECT_EQ(script.getOwnerOutfit(), 1) << "only running stores an owner";
	// Neither 5 nor -2 ends up as the state. Only the result after both calls is checked, and that
	// is a stopped script.
	script.setState(5, 0);
	script.reset(-2);
	EXPECT_EQ(script.getState(), ESS_STOPPED);
}

TEST_F(ScriptRun, PauseAndResumeReachTheCurrentCommandOnly)
{
	std::unique_ptr<Script> script = makePlain(2);
	command(*script, 0).pollAnswers = {false};
	script->resume();
	EXPECT_EQ(script->getState(), ESS_STOPPED) << "resume acts only on a paused script";
	script->pause();
	EXPECT_EQ(script->getState(), ESS_PAUSED) << "before the start there is no command to suspend";
	script->start();
	script->run(16);
	script->pause();
	// A paused script ignores the run: no second "poll 0" stands between suspend and resume in the
	// trace.
	script->run(16);
	script->resume();
	EXPECT_EQ(trace, (Trace{"enter 0", "poll 0 16", "suspend 0", "resume 0"}));
	EXPECT_EQ(script->getState(), ESS_RUNNING);
}

TEST_F(ScriptRun, AdvanceEntersTheNextCommandWithoutLeavingAndStopsAtTheEnd)
{
	std::unique_ptr<Script> script = makePlain(2);
	// From -1 the pc goes to 0, 1 and then 2, the command count. That third step answers false,
	// and further calls leave the pc at 2.
	EXPECT_TRUE(script->advance());
	EXPECT_TRUE(script->advance());
	EXPECT_FALSE(script->advance());
	EXPECT_FALSE(script->advance()) << "the pc never passes the end";
	EXPECT_EQ(script->getPc(), 2);
	EXPECT_EQ(trace, (Trace{"enter 0", "enter 1"}));
}

TEST_F(ScriptRun, AnEmptyScriptFinishesAtItsFirstRun)
{
	// No room, a negative size, and room for four commands with none added. The script ends by its
	// command count, not its capacity.
	for (int capacity : {0, -3, 4})
	{
		Script script(capacity, Script::kAiBank);
		script.start();
		script.run(16);
		EXPECT_EQ(script.getState(), ESS_STOPPED) << capacity;
		EXPECT_EQ(script.getPc(), -1) << capacity;
	}
}

TEST_F(ScriptRun, FinishingTheAutosaveScriptSavesOnceAndClearsIt)
{
	SavesAsked saves;
	std::unique_ptr<Script> script = makePlain(1);
	ScriptManager::getInstance()->setAutosaveScript(script.get());
	script->start();
	script->run(16);
	EXPECT_EQ(saves.count(), 1);
	EXPECT_EQ(ScriptManager::getInstance()->getAutosaveScript(), nullptr);
	// The first finish cleared the autosave script, so finishing the same script again asks for no
	// second save.
	script->start();
	script->run(16);
	EXPECT_EQ(saves.count(), 1);
}

//! Writes down whether it is subscribed when it is asked.
class ProbeListener : public IEventListener
{
public:
	bool handleEvent(const GameEvent&, EventDispatcher&) override { return true; }
};

TEST_F(ScriptRun, AListenerAddedByOneCommandIsSubscribedBeforeTheNextCommandRuns)
{
	EventDispatcher* dispatcher = EventDispatcher::getInstance();
	ProbeListener listener;
	std::unique_ptr<Script> script = makePlain(3);
	// Both flags start with the opposite of the value expected, so a callback that never ran would
	// fail the test.
	bool seenByNext = false;
	bool seenByFirst = true;
	command(*script, 0).onEnter = [&]() {
		dispatcher->addListener(EVENT_RESERVED_4, &listener);
		seenByFirst = dispatcher->hasListeners(EVENT_RESERVED_4);
	};
	command(*script, 1).onEnter = [&]() { seenByNext = dispatcher->hasListeners(EVENT_RESERVED_4); };
	// The listener is a local, so it has to be taken off the dispatcher before the test returns.
	command(*script, 2).onEnter = [&]() { dispatcher->removeListener(EVENT_RESERVED_4, &listener); };
	script->start();
	script->run(16);
	EXPECT_FALSE(seenByFirst) << "the addition waits for the transition";
	EXPECT_TRUE(seenByNext);
	EXPECT_FALSE(dispatcher->hasListeners(EVENT_RESERVED_4)) << "the last removal is applied too";
}

TEST_F(ScriptRun, GetCommandClampsBelowAtZeroAndAnswersNullPastTheEnd)
{
	std::unique_ptr<Script> script = makePlain(3);
	struct Case
	{
		int pc;
		int relative;
		int expected; // index, -1 for null
	};
	// The index is pc plus relative, raised to 0 when negative: 1 - 3 = -2 gives command 0, while
	// 2 + 1 = 3 is past the three commands and gives null.
	const Case cases[] = {
		{-1, 0, 0}, {-1, -5, 0}, {1, 0, 1}, {1, 1, 2}, {1, -3, 0}, {2, 1, -1}, {3, 0, -1},
	};
	for (const Case& c : cases)
	{
		script->setPc(c.pc);
		ScriptCommand* expected = c.expected < 0 ? nullptr : script->getCommandAt(c.expected);
		EXPECT_EQ(script->getCommand(c.relative), expected) << c.pc << " " << c.relative;
	}
	Script empty;
	EXPECT_EQ(empty.getCommand(0), nullptr);
	// With three commands the pc may be -1 to 3, where 3 means past the end. Values outside that
	// range are refused.
	EXPECT_FALSE(script->setPc(4));
	EXPECT_FALSE(script->setPc(-2));
}

TEST_F(ScriptRun, AFullScriptRefusesAndFreesTheExtraCommand)
{
	std::unique_ptr<Script> script = makePlain(2);
	// Nothing here keeps a pointer to the extra command, so addCommand is answerable for it even
	// when it refuses.
	EXPECT_FALSE(script->addCommand(TraceCommand::create(script.get(), kPlainOpcode, 9, trace)));
	EXPECT_FALSE(script->addCommand(nullptr));
	EXPECT_EQ(script->getCommandCount(), 2);
}

//! A command of the game's own class for the opcode, made by its factory.
template <class Command>
Command* gameCommand(Script& script)
{
	// The cast relies on the factory table making a Command for Command::kOpcode. The result
	// belongs to the caller until it is added to a script.
	return static_cast<Command*>(getScriptCommandFactory(Command::kOpcode)(&script));
}

TEST_F(ScriptRun, TheMissionIdComesFromTheFirstMissionStartBeforeAnyMarker)
{
	struct SEntry
	{
		int opcode; // 99, 103, or another for a plain command
		int id;
	};
	struct Case
	{
		std::vector<SEntry> entries;
		int expected;
	};
	// A start (99) wins even after a marker (103): the first row gives 5, not 7. With no start the
	// first marker counts, so the second row gives 7. With neither, the answer is -1.
	const Case cases[] = {
		{{{103, 7}, {99, 5}, {99, 6}}, 5},
		{{{kPlainOpcode, 0}, {103, 7}, {103, 8}}, 7},
		{{{kPlainOpcode, 0}}, -1},
		{{}, -1},
	};
	for (const Case& c : cases)
	{
		Script script(static_cast<int>(c.entries.size()), Script::kStoryBank);
		for (const SEntry& e : c.entries)
		{
			if (e.opcode == MissionStartCommand::kOpcode)
			{
				MissionStartCommand* command = gameCommand<MissionStartCommand>(script);
				command->m_field1 = e.id;
				script.addCommand(command);
			}
			else if (e.opcode == MissionIdMarkerCommand::kOpcode)
			{
				MissionIdMarkerCommand* command = gameCommand<MissionIdMarkerCommand>(script);
				command->m_field1 = e.id;
				script.addCommand(command);
			}
			else
				script.addCommand(TraceCommand::create(&script, e.opcode, 0, trace));
		}
		EXPECT_EQ(script.findMissionId(), c.expected) << c.entries.size();
	}
}

TEST_F(ScriptRun, TheVariableCommandsWriteTheirAssignmentsInOrderAndSkipBadIndices)
{
	struct SAssignment
	{
		int index;
		int value;
	};
	// Index 3 is written twice, 9 and then 11. Index 17 is the last one in the table, while 20 and
	// -1 fall outside and must be passed over without stopping the assignments after them.
	const SAssignment assignments[] = {{3, 9}, {20, 1}, {-1, 4}, {3, 11}, {17, 2}};
	Script script(6, Script::kStoryBank);
	script.addCommand(TraceCommand::create(&script, kPlainOpcode, 0, trace));
	for (const SAssignment& a : assignments)
	{
		WaitScriptVariableCommand* command = gameCommand<WaitScriptVariableCommand>(script);
		command->m_field1 = a.index;
		command->m_field2 = a.value;
		script.addCommand(command);
	}
	// The script was never started: this reads the commands directly and writes their values, so
	// the plain command at the front leaves no trace.
	script.applyVariableCommands();
	ScriptManager* manager = ScriptManager::getInstance();
	EXPECT_EQ(manager->getVariable(3), 11) << "the later assignment wins";
	EXPECT_EQ(manager->getVariable(17), 2);
	EXPECT_EQ(manager->getVariable(0), 0);
	EXPECT_TRUE(trace.empty()) << "the other commands are not run";
}

} // namespace scriptruntest

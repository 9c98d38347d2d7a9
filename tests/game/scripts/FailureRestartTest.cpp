/*
 * Drives the story's failure handling from the detected reason, through the failure screen, to the
 * restarted scripts. ScriptManager::updateFailure works in two steps: without restart flags it
 * looks for a reason, stores it in the flags and pushes GSFailure; once the screen is gone, the
 * next call restarts the scripts from their restart point and clears the flags. Further tests
 * cover the vehicle and wanted level requirements, which pause the story instead. The managers are
 * shared singletons, so the fixture resets them, and several table tests repeat that reset by hand
 * after a row.
 */
#include <memory>
#include <unistd.h>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "Game/AI/WantedLevelManager.h"
#include "Game/Camera/CameraManager.h"
#include "Game/Characters/Character.h"
#include "Game/Player/Player.h"
#include "Game/Vehicles/Car.h"
#include "Game/Menus/MenuManager.h"
#include "game/support/PackMenus.h"
#include "Game/Scripts/MissionManager.h"
#include "Game/Scripts/Script.h"
#include "Game/Scripts/ScriptCommandsSubject.h"
#include "Game/Scripts/ScriptManager.h"
#include "Game/SideMissions/SideMissionManager.h"
#include "Game/SideMissions/SideMissionWorld.h"
#include "Game/States/GS3DStuff.h"
#include "Game/States/GSFailure.h"
#include "Game/Story/StoryManager.h"
#include "Game/World/LevelObject.h"
#include "IO/Audio/SoundManager.h"
#include "StateMachine/StateMachine.h"
#include "fixtures/TempDir.h"
#include "game/scripts/support/MissionListFile.h"
#include "game/scripts/support/TraceCommand.h"

namespace failurerestarttest
{
// Serves both as the opcode of a traced command and as the argument of restartScripts: a restart
// unwinds a script to just before the command that carries this number.
constexpr int kRestartPoint = 130;
// An opcode other than the restart point, so unwinding passes over it.
constexpr int kPlain = 1;
// Enough story scripts for the recovery scripts 102 to 104.
constexpr int kStoryScripts = 105;

class FailureRestart : public ::testing::Test
{
protected:
	// The player pointers go null before the states are popped, so a state that ends here finds no
	// player left over from an earlier test.
	void SetUp() override
	{
		Player::currentPlayer = nullptr;
		Player::mainPlayer = nullptr;
		popStates();
		StoryManager::destroyInstance();
		StoryManager::createInstance();
		manager()->reset();
		manager()->clearScripts();
		// The vector and the story bank are filled in the same order, so scripts[i] is the script
		// that callScript(i) starts and the one a recovery number such as 103 means.
		for (int i = 0; i < kStoryScripts; ++i)
		{
			scripts.push_back(std::make_unique<Script>(4, Script::kStoryBank));
			manager()->addScript(Script::kStoryBank, scripts.back().get());
		}
		MenuManager::getInstance().closeAllMenus(true);
	}
	void TearDown() override
	{
		popStates();
		// The failure screen's jingle never plays here, so nothing ends the exclusive mode it began.
		for (int i = 0; i < 8 && SoundManager::getExclusiveCount() > 0; ++i)
			SoundManager::getInstance()->endExclusive();
		// The manager holds plain pointers to scripts that the vector owns, so it has to drop them
		// before the vector frees them.
		manager()->clearScripts();
		scripts.clear();
		// Cleared after the scripts are gone, so nothing they may log on their way out shows up in
		// the next table row.
		trace.clear();
		manager()->reset();
		Player::currentPlayer = nullptr;
		Player::mainPlayer = nullptr;
		MenuManager& menus = MenuManager::getInstance();
		menus.closeAllMenus(true);
		for (int slot = 0; slot < MenuManager::kHudTextSlots; ++slot)
			menus.setHudTextId(slot, -1);
		menus.menuRequested = false;
		menus.hideDialogArrow();
		WantedLevelManager::getInstance()->setLevel(0);
		StoryManager::destroyInstance();
		CameraManager::destroyInstance();
		WantedLevelManager::destroyInstance();
	}
	static ScriptManager* manager() { return ScriptManager::getInstance(); }
	static void popStates()
	{
		StateMachine& machine = StateMachine::GetInstance();
		while (machine.GetStateCount() > 0)
			machine.PopState();
	}
	// The reference points into the current StoryManager. Don't keep it across TearDown and SetUp,
	// which destroy that instance and create another.
	static MissionManager& mission() { return StoryManager::getInstance()->getMissionManager(); }

	//! The fixture's player is the main and the current one, outfit 0.
	void useMainPlayer()
	{
		player.setOutfit(0, false);
		Player::mainPlayer = &player;
		// With main and current player the same, a failure takes the story's own restart path.
		// When they differ, a recovery script is started instead.
		Player::currentPlayer = &player;
	}
	//! A story script of traced commands, the given opcodes in order, started (owned by the
	//! current outfit); the last command waits for `waits` polls.
	Script* traced(int index, const std::vector<int>& opcodes, int waits)
	{
		// Each caller sets a current player first, since start() ties the script to that player's
		// outfit.
		Script* script = scripts[static_cast<std::size_t>(index)].get();
		for (std::size_t i = 0; i < opcodes.size(); ++i)
		{
			// The trace id is ten times the script index plus the command's position: command 2 of
			// script 0 logs rows such as "abort 2", while command 0 of script 1 has id 10.
			TraceCommand* command = TraceCommand::create(script, opcodes[i], index * 10 + static_cast<int>(i), trace);
			// Commands before the last get no answers and finish at once, so one update carries
			// the script to its last command. Each false there keeps it waiting for one more poll;
			// 1000 of them outlast a test.
			if (i + 1 == opcodes.size())
				command->pollAnswers.assign(static_cast<std::size_t>(waits), false);
			script->addCommand(command);
		}
		script->start();
		return script;
	}
	// Compares whole rows, so "abort 2" is not found in a row "abort 20".
	bool traceHas(const std::string& row) const
	{
		for (const std::string& seen : trace)
			if (seen == row)
				return true;
		return false;
	}

	// Members are destroyed in reverse order, so the trace goes before this vector. TearDown
	// therefore empties the vector while the trace that the commands refer to still exists.
	std::vector<std::unique_ptr<Script>> scripts;
	std::vector<std::string> trace;
	// Not rebuilt by the TearDown and SetUp calls between table rows: flags, outfit and vehicle
	// carry over, so a row has to set or clear what it depends on.
	Player player;
	// Built before SetUp and destroyed after the final TearDown, so the menus stay up through the
	// resets between rows.
	menus_test::SPackMenus menusUp;
};

TEST_F(FailureRestart, RestartSetsWaitingAndCallingScriptsRunningAndLeavesStoppedAndPausedOnes)
{
	struct SCase
	{
		int before;
		int after;
	};
	const SCase cases[] = {{ESS_WAITING, ESS_RUNNING}, {ESS_CALLING, ESS_RUNNING}, {ESS_RUNNING, ESS_RUNNING},
		{ESS_STOPPED, ESS_STOPPED}};
	// Scripts 0 to 3 take one starting state each. They hold no commands, so the restart shows in
	// the state alone.
	for (std::size_t i = 0; i < std::size(cases); ++i)
		scripts[i]->setState(cases[i].before, -1);
	manager()->restartScripts(130);
	EXPECT_EQ(manager()->getLastRestartChapter(), 130);
	for (std::size_t i = 0; i < std::size(cases); ++i)
		EXPECT_EQ(scripts[i]->getState(), cases[i].after) << "from state " << cases[i].before;
}

TEST_F(FailureRestart, TheUpdateAfterTheFailureScreenRestartsAndClearsTheFlags)
{
	// Setting the flags by hand takes the place of an earlier detection. With no failure screen on
	// the state machine the call goes straight to the restart, and true tells the caller to carry
	// on with the frame.
	manager()->restartFlags = 5;
	EXPECT_TRUE(manager()->updateFailure(16));
	EXPECT_EQ(manager()->getRestartFlags(), 0u);
	EXPECT_EQ(manager()->getLastRestartChapter(), 130);
}

TEST_F(FailureRestart, ADetectionReportsItsReasonsAndStopsTheStoryForTheFailureScreen)
{
	struct SCase
	{
		const char* name;
		bool dead;
		bool missionFailed;
		bool arrested;
		bool objectLost;
		std::uint32_t flags;
	};
	// The flags are bits: 1 for a failed mission, 2 for an arrest, 8 for a lost object, and 5 (4 +
	// 1) for a death. Reasons are ranked, not summed: death beside an arrest gives 5, not 7, and a
	// failed mission beside a lost object gives 1, not 9.
	const SCase cases[] = {
		{"death while the mission failed", true, true, false, false, 5},
		{"death while arrested", true, false, true, false, 5},
		{"arrest", false, false, true, false, 2},
		{"failed mission", false, true, false, false, 1},
		{"lost protected object", false, false, false, true, 8},
		{"failed mission beside a lost object", false, true, false, true, 1},
		{"nothing", false, false, false, false, 0},
	};
	constexpr int kLostText = 12420;
	for (const SCase& c : cases)
	{
		SCOPED_TRACE(c.name);
		useMainPlayer();
		player.flags = c.dead ? Character::kFlagCollapsed : 0u;
		mission().setState(c.missionFailed ? EMS_FAILED : EMS_RUNNING);
		manager()->playerArrested = c.arrested;
		LevelObject escort;
		// A protected object counts as lost when it is disabled.
		escort.setEnabled(!c.objectLost);
		StoryManager::getInstance()->addProtected(&escort, kLostText);
		MenuManager& menus = MenuManager::getInstance();
		// Brings the menu depth to 1, so the row without a failure can show that it stays and the
		// others that it drops to 0.
		menus.pushMenu("Map", true);
		menus.menuRequested = true;
		menus.showDialogArrow();
		menus.setHudTextId(2, 4000);
		menus.setHudTextId(0, 4001);
		manager()->bannerTime = 2000;
		SideMissionManager::createInstance();
		// A side job's countdown on the HUD: only the side mission's end takes it away.
		menus.setHudText(sidemissionworld::kCountdownSlot, "0:42");
		// Proves the text was there; without this, the null expected after a failure could also
		// mean that it was never set.
		ASSERT_STREQ(menus.getHudText(sidemissionworld::kCountdownSlot), "0:42");

		const bool goesOn = manager()->updateFailure(16);

		EXPECT_EQ(manager()->getRestartFlags(), c.flags);
		EXPECT_EQ(goesOn, c.flags == 0) << "no mission update and no scripts in the frame of a failure";
		State* top = StateMachine::GetInstance().GetTopState();
		if (c.flags == 0)
		{
			EXPECT_EQ(top, nullptr);
			EXPECT_EQ(menus.getMenuDepth(), 1);
			EXPECT_TRUE(StoryManager::getInstance()->isProtected(&escort));
			EXPECT_STREQ(menus.getHudText(sidemissionworld::kCountdownSlot), "0:42");
		}
		else
		{
			EXPECT_NE(dynamic_cast<GSFailure*>(top), nullptr) << "the failure screen is pushed";
			EXPECT_FALSE(StoryManager::getInstance()->isProtected(&escort)) << "the protected list is emptied";
			EXPECT_EQ(manager()->getCinematicMode(), 0);
			EXPECT_EQ(menus.getHudText(sidemissionworld::kCountdownSlot), nullptr) << "the side mission is ended";
			EXPECT_EQ(menus.getMenuDepth(), 0);
			EXPECT_FALSE(menus.menuRequested);
			EXPECT_FALSE(menus_test::clipVisible("dialogArrow"));
			EXPECT_EQ(menus.getHudTextId(2), -1);
			EXPECT_EQ(menus.getHudTextId(0), -1);
			EXPECT_EQ(manager()->getBannerTime(), 0) << "the banner stops";
		}
		if (c.flags == 8)
		{
			// The protected list is already empty at this point, so the text has to be stored
			// apart from the list entry it came with.
			EXPECT_EQ(StoryManager::getInstance()->getLostObjectText(), kLostText) << "kept for the failure screen";
		}
		// The list may still hold the address of the local escort, which ends with this pass of
		// the loop.
		StoryManager::getInstance()->clearProtected();
		SideMissionManager::destroyInstance();
		// The test framework wraps only the whole test, so each row is reset by hand. Ending on
		// SetUp leaves a fixture that the framework's own TearDown can take down.
		TearDown();
		SetUp();
	}
}

TEST_F(FailureRestart, TheFailureScreenHoldsTheStoryAndTheNextUpdateRunsFromTheRestartPoint)
{
	useMainPlayer();
	Script* story = traced(0, {kPlain, kRestartPoint, kPlain}, 1000);
	manager()->update(16);
	// Commands 0 and 1 have finished and command 2 is waiting, so the script stands past its
	// restart point.
	ASSERT_EQ(story->getPc(), 2);
	mission().setState(EMS_FAILED);

	manager()->update(16);
	ASSERT_EQ(manager()->getRestartFlags(), 1u);
	StateMachine& machine = StateMachine::GetInstance();
	ASSERT_NE(dynamic_cast<GSFailure*>(machine.GetTopState()), nullptr);
	// Drops the rows of the normal run, so whatever is found later was logged after the failure.
	trace.clear();
	for (int i = 0; i < 3; ++i)
		manager()->update(16);
	EXPECT_TRUE(trace.empty()) << "no script runs while the failure screen is up";

	// The check comes before each step of 250 ms, so the last one is made less than a full step
	// short of the limit, and the step after it crosses the limit.
	for (int elapsed = 0; elapsed < GSFailure::kShowTimeMs + GSFailure::kCaptureGiveUpMs; elapsed += 250)
	{
		ASSERT_EQ(machine.GetStateCount(), 1) << "still up after " << elapsed << " ms";
		machine.Update(250.0);
	}
	EXPECT_EQ(machine.GetStateCount(), 0) << "gone once the capture that never comes is given up";
	EXPECT_NE(GS3DStuff::GetBlackoutState(), 0) << "its exit starts the blackout";
	EXPECT_EQ(manager()->getRestartFlags(), 1u) << "the reasons stay until the next update";

	// This one update unwinds and runs on: command 2 is aborted, the script is set back to just
	// before command 1, the flags are cleared, and command 1 is entered again.
	manager()->update(16);
	EXPECT_EQ(manager()->getRestartFlags(), 0u);
	EXPECT_EQ(manager()->getLastRestartChapter(), kRestartPoint);
	EXPECT_EQ(mission().getState(), EMS_IDLE) << "no mission runs, so the restart point restores the checkpoint";
	EXPECT_TRUE(traceHas("abort 2")) << "unwound over the restart point";
	EXPECT_TRUE(traceHas("enter 1")) << "the restart point runs afresh in the same update";
	EXPECT_EQ(story->getState(), ESS_RUNNING);
}

TEST_F(FailureRestart, TheFailureScreenFailsTheMissionOrClearsACompletionAndRespawnsAKilledOrArrestedPlayer)
{
	struct SCase
	{
		const char* name;
		E_MISSION_STATE before;
		E_MISSION_STATE after;
		std::uint32_t flags;
		bool respawned;
	};
	const SCase cases[] = {
		{"failed objective", EMS_RUNNING, EMS_FAILED, 1, false},
		{"death after a completion", EMS_COMPLETED, EMS_IDLE, 5, true},
		{"arrest in a mission", EMS_RUNNING, EMS_FAILED, 2, true},
	};
	// The mission list is loaded by a relative path, so the test moves into the temporary
	// directory and returns to the remembered one at the end.
	char buffer[4096];
	ASSERT_NE(nullptr, getcwd(buffer, sizeof buffer));
	const std::string home = buffer;
	TempDir dir;
	ASSERT_TRUE(dir.write("Missions.gmap", missionlist::bytes({{1, 1, 1, 1}, {1, 1, 2, 1}})));
	ASSERT_EQ(0, chdir(dir.path().c_str()));
	for (const SCase& c : cases)
	{
		SCOPED_TRACE(c.name);
		useMainPlayer();
		// Loaded again for each row, because the mission manager goes away with the StoryManager
		// that the reset destroys.
		mission().load("./Missions.gmap");
		ASSERT_TRUE(mission().resumeMission(1));
		mission().setState(c.before);
		// Any flag will do as a marker: a respawn leaves the flags at 0, so a value other than 0
		// later means that none took place.
		player.flags = Character::kFlagProperty116;
		// The screen asks the player whether he was killed or arrested.
		if ((c.flags & 4) != 0)
			player.flags |= Character::kFlagCollapsed;
		// Follows the bits of the row: 2 sets the arrest, while 5 has bit 4 but not bit 2 and so
		// makes only a death.
		manager()->playerArrested = (c.flags & 2) != 0;
		manager()->restartFlags = c.flags;
		// Starts from a mode other than the expected 0, so the check at the end shows that the
		// screen changed it.
		CameraManager::getInstance()->setMode(1, nullptr, 0.0f, 0);
		StateMachine& machine = StateMachine::GetInstance();
		machine.PushState(new GSFailure());
		// Checked before any time passes: the mission changes as soon as the screen is pushed,
		// while respawn and camera wait until it ends.
		EXPECT_EQ(mission().getState(), c.after);
		// Stops 1 ms short of the limit. The next step of 1 ms reaches it exactly, which is enough
		// to end the screen.
		machine.Update(static_cast<double>(GSFailure::kShowTimeMs + GSFailure::kCaptureGiveUpMs - 1));
		ASSERT_EQ(machine.GetStateCount(), 1);
		EXPECT_NE(player.flags, 0u) << "nothing before 1000 ms";
		machine.Update(1.0);
		EXPECT_EQ(machine.GetStateCount(), 0);
		EXPECT_EQ(player.flags == 0u, c.respawned);
		EXPECT_EQ(CameraManager::getInstance()->getMode(), 0) << "on foot";
		TearDown();
		SetUp();
	}
	EXPECT_EQ(0, chdir(home.c_str()));
}

TEST_F(FailureRestart, ARecoveryScriptStartsOnlyWhenAnotherThanTheMainPlayerFailed)
{
	struct SCase
	{
		const char* name;
		bool mainCurrent;
		std::uint32_t flags;
		int recovery;
		bool respawned;
	};
	// A death leads to script 103, an arrest to 102 and the other reasons to 104; -1 means that no
	// recovery script starts. In the last row the player keeps his flags, since for the main
	// player the respawn is the failure screen's work, not the restart's.
	const SCase cases[] = {
		{"death", false, 5, 103, true},
		{"arrest", false, 2, 102, true},
		{"failed mission", false, 1, 104, false},
		{"lost object", false, 8, 104, false},
		{"death of the main player", true, 5, -1, false},
	};
	for (const SCase& c : cases)
	{
		SCOPED_TRACE(c.name);
		player.setOutfit(0, false);
		Player::mainPlayer = &player;
		Player other;
		other.setOutfit(1, false);
		Player::currentPlayer = c.mainCurrent ? &player : &other;
		Player& failed = *Player::currentPlayer;
		failed.flags = Character::kFlagProperty116;
		// Started after the current player is set, so it belongs to the one who fails and has to
		// wait while the recovery script runs.
		Script* busy = traced(0, {kPlain, kPlain}, 1000);
		// Skips the failure screen, so a respawn seen below comes from the restart itself.
		manager()->restartFlags = c.flags;

		EXPECT_TRUE(manager()->updateFailure(16));

		EXPECT_EQ(manager()->getRestartFlags(), 0u);
		for (int index = 102; index <= 104; ++index)
			EXPECT_EQ(scripts[static_cast<std::size_t>(index)]->getState(),
				index == c.recovery ? ESS_RUNNING : ESS_STOPPED)
				<< "script " << index;
		EXPECT_EQ(busy->getState(), c.recovery >= 0 ? ESS_WAITING : ESS_RUNNING)
			<< "the player's other running scripts wait for the recovery";
		EXPECT_EQ(failed.flags == 0u, c.respawned) << "a death or an arrest respawns";
		// Clears Player::currentPlayer while the local player it may point to still exists.
		TearDown();
		SetUp();
	}
}

TEST_F(FailureRestart, WithoutAMainPlayerTheCurrentOneRestartsAsTheStorysOwn)
{
	player.setOutfit(0, false);
	Player::currentPlayer = &player;
	Script* story = traced(0, {kRestartPoint, kPlain}, 1000);
	manager()->update(16);
	ASSERT_EQ(story->getPc(), 1);
	manager()->restartFlags = 1;

	// The script goes back to before command 0, passes the restart point again and waits at
	// command 1, all in this update.
	manager()->update(16);

	EXPECT_EQ(story->getState(), ESS_RUNNING) << "not held for a recovery script";
	EXPECT_EQ(story->getPc(), 1) << "back through its restart point";
	EXPECT_EQ(scripts[104]->getState(), ESS_STOPPED);
}

TEST_F(FailureRestart, ACallerIsUnwoundToItsRestartPointAndItsRunningSubScriptStops)
{
	useMainPlayer();
	Script* caller = scripts[0].get();
	caller->addCommand(TraceCommand::create(caller, kRestartPoint, 0, trace));
	TraceCommand* call = TraceCommand::create(caller, kPlain, 1, trace);
	// Starts script 1 from within the command's entry, which puts the caller into the calling
	// state. The unanswered polls then hold it on this command while script 1 runs.
	call->onEnter = [caller] { caller->callScript(1); };
	call->pollAnswers.assign(1000, false);
	caller->addCommand(call);
	caller->start();
	// traced() also starts the script, so it is stopped again: here only the call may set it
	// running.
	traced(1, {kPlain}, 1000)->reset(ESS_STOPPED);
	manager()->update(16);
	ASSERT_EQ(caller->getState(), ESS_CALLING);
	ASSERT_EQ(scripts[1]->getState(), ESS_RUNNING);
	ASSERT_EQ(scripts[1]->getChainedScript(), caller);

	// Called directly rather than through an update, so the unwound position of -1 can be seen
	// before the script runs on from it.
	manager()->restartScripts(kRestartPoint);

	EXPECT_EQ(caller->getState(), ESS_RUNNING);
	EXPECT_EQ(caller->getPc(), -1) << "before its restart point";
	EXPECT_EQ(scripts[1]->getState(), ESS_STOPPED);
}

TEST_F(FailureRestart, LeavingTheScriptedVehicleHoldsTheStoryBehindTheReturnPromptOfItsKind)
{
	struct SCase
	{
		int metatype;
		int prompt;
	};
	// Three metatypes have a prompt of their own. The last row gets 12391, the same text that a
	// null vehicle gets.
	const SCase cases[] = {{58, 12392}, {66, 12394}, {62, 12393}, {10, 12391}};
	constexpr int kObjective = 12500;
	for (const SCase& c : cases)
	{
		SCOPED_TRACE(c.metatype);
		useMainPlayer();
		Car vehicle;
		vehicle.setMetatype(c.metatype);
		EXPECT_EQ(ScriptManager::getVehicleReturnText(&vehicle), c.prompt);
		player.setVehicle(&vehicle);
		player.flags = Character::kDriverFlag;
		mission().setState(EMS_RUNNING);
		mission().setObjectiveText(kObjective, true);
		Script* story = traced(0, {kPlain, kPlain}, 1000);
		// Runs the script alone instead of through a manager update, so the requirement check
		// happens only where the test calls it.
		story->run(16);
		ASSERT_EQ(story->getPc(), 1);
		manager()->setScriptedVehicle(&vehicle);
		manager()->updateRequirements(16);
		ASSERT_EQ(story->getState(), ESS_RUNNING) << "inside, nothing holds";

		player.setVehicle(nullptr);
		manager()->updateRequirements(16);
		EXPECT_EQ(story->getState(), ESS_PAUSED);
		EXPECT_EQ(mission().getObjectiveText(), c.prompt);
		EXPECT_EQ(mission().getMessageText(), c.prompt);

		trace.clear();
		player.setVehicle(&vehicle);
		player.flags = Character::kDriverFlag;
		// Wipes the objective, so the text found after the return has to come from what was saved
		// when the story was paused.
		mission().setObjectiveText(-1, true);
		manager()->updateRequirements(16);
		story->run(16);
		EXPECT_EQ(story->getState(), ESS_RUNNING);
		EXPECT_EQ(mission().getObjectiveText(), kObjective);
		EXPECT_EQ(mission().getMessageText(), kObjective) << "shown again with its message";
		EXPECT_EQ(story->getPc(), 1) << "the scripts go on where they were";
		EXPECT_TRUE(traceHas("resume 1"));

		// The player still has the vehicle here; this property alone makes him count as outside.
		player.setProperty(107, 1);
		manager()->updateRequirements(16);
		EXPECT_EQ(story->getState(), ESS_PAUSED) << "a player on the way out is out";
		player.setProperty(107, 0);
		// Script manager and player both outlive the local vehicle, so they let go of it before
		// the row ends.
		manager()->setScriptedVehicle(nullptr);
		player.setVehicle(nullptr);
		TearDown();
		SetUp();
	}
}

TEST_F(FailureRestart, AScriptedVehicleLeavingTheGameWhileThePlayerIsOutLetsTheStoryGoOn)
{
	constexpr int kObjective = 12500;
	useMainPlayer();
	Car vehicle;
	vehicle.setMetatype(10);
	mission().setState(EMS_RUNNING);
	mission().setObjectiveText(kObjective, true);
	Script* story = traced(0, {kPlain, kPlain}, 1000);
	story->run(16);
	manager()->setScriptedVehicle(&vehicle);
	manager()->updateRequirements(16);
	ASSERT_EQ(story->getState(), ESS_PAUSED) << "the player is not in it";
	ASSERT_EQ(mission().getObjectiveText(), 12391);

	// Forgetting the vehicle resumes the script and restores the objective inside this call,
	// without waiting for an update.
	manager()->forgetObject(&vehicle);
	EXPECT_EQ(manager()->getScriptedVehicle(), nullptr);
	EXPECT_EQ(story->getState(), ESS_RUNNING);
	EXPECT_EQ(mission().getObjectiveText(), kObjective);
	// No vehicle is required any more, so a further check must not pause the story again.
	manager()->updateRequirements(16);
	EXPECT_EQ(story->getState(), ESS_RUNNING);
}

TEST_F(FailureRestart, WantedRequirementPausesBelowTheLevelAndResumesOneUpdateAfterItReturns)
{
	WantedLevelManager* wanted = WantedLevelManager::getInstance();
	wanted->setLevel(2);
	scripts[0]->setState(ESS_RUNNING, -1);
	mission().setState(EMS_RUNNING);
	mission().setObjectiveText(12500, true);
	// Asks for level 2 with a hold of 500. The first update leaves the hold at 500. After the drop
	// and return, one update still finds the script paused, and the next resumes it and takes off
	// its 40 ms: 500 - 40 = 460.
	manager()->setWantedRequirement(2, 500, true);
	manager()->updateRequirements(40);
	EXPECT_EQ(manager()->getWantedRequirement().holdLeft, 500);

	wanted->setLevel(1);
	manager()->updateRequirements(40);
	EXPECT_EQ(scripts[0]->getState(), ESS_PAUSED);
	EXPECT_EQ(manager()->getWantedRequirement().below, 1);
	EXPECT_EQ(mission().getObjectiveText(), 12313);

	wanted->setLevel(2);
	manager()->updateRequirements(40);
	EXPECT_EQ(scripts[0]->getState(), ESS_PAUSED) << "resumes only one update later";
	manager()->updateRequirements(40);
	EXPECT_EQ(scripts[0]->getState(), ESS_RUNNING);
	EXPECT_EQ(manager()->getWantedRequirement().below, 0);
	EXPECT_EQ(manager()->getWantedRequirement().holdLeft, 460) << "the hold counts from the return";
	EXPECT_EQ(mission().getObjectiveText(), 12500);
}

TEST_F(FailureRestart, ARestartDisarmsTheWantedRequirementAndResumesThePausedScripts)
{
	WantedLevelManager::getInstance()->setLevel(0);
	scripts[0]->setState(ESS_RUNNING, -1);
	manager()->setWantedRequirement(1, 100, true);
	manager()->updateRequirements(40);
	ASSERT_EQ(scripts[0]->getState(), ESS_PAUSED);
	// The script was paused by the requirement, and disarming that requirement is what lets it run
	// again.
	manager()->restartScripts(-1);
	EXPECT_EQ(manager()->getWantedRequirement().active, 0);
	EXPECT_EQ(scripts[0]->getState(), ESS_RUNNING);
}

TEST_F(FailureRestart, AVehicleOfNoSetGetsTheGeneralReturnPromptAndALeavingVehicleIsForgotten)
{
	EXPECT_EQ(ScriptManager::getVehicleReturnText(nullptr), 12391);
	int dummy = 0;
	// Only the address matters: there is no LevelObject behind it, so setting and forgetting have
	// to work by comparing pointers.
	LevelObject* vehicle = reinterpret_cast<LevelObject*>(&dummy);
	manager()->setScriptedVehicle(vehicle);
	manager()->forgetObject(vehicle);
	EXPECT_EQ(manager()->getScriptedVehicle(), nullptr);
}

TEST_F(FailureRestart, TheCameraAfterARestartFollowsWhatThePlayerSitsIn)
{
	struct SCase
	{
		const char* name;
		int metatype;
		int mode;
	};
	const SCase cases[] = {{"set-A vehicle", 62, 2}, {"other vehicle", 10, 1}, {"on foot", -1, 0}};
	for (const SCase& c : cases)
	{
		SCOPED_TRACE(c.name);
		useMainPlayer();
		Car vehicle;
		if (c.metatype >= 0)
		{
			vehicle.setMetatype(c.metatype);
			player.setVehicle(&vehicle);
			player.flags = Character::kDriverFlag;
		}
		// Starts from a mode that differs from the expected one (1 for on foot, otherwise 0), so a
		// match means that the restart set it.
		CameraManager::getInstance()->setMode(c.mode == 0 ? 1 : 0, nullptr, 0.0f, 0);
		manager()->restartScripts(kRestartPoint);
		EXPECT_EQ(CameraManager::getInstance()->getMode(), c.mode);
		player.setVehicle(nullptr);
		player.flags = 0;
		TearDown();
		SetUp();
	}
}

// The arrest command's own rows (who arrests whom) are the subject commands' tests.
TEST_F(FailureRestart, AnArrestIsDetectedAsReasonTwoAndEndsWithTheRestart)
{
	useMainPlayer();
	// The order matters: without an arrest the flags stay 0, so the second pass still detects.
	// Flags left from a first pass would make the second call a restart.
	for (const bool arrest : {false, true})
	{
		manager()->playerArrested = arrest;
		// An idle mission leaves the arrest as the only reason to be found.
		mission().setState(EMS_IDLE);
		manager()->updateFailure(16);
		EXPECT_EQ(manager()->getRestartFlags(), arrest ? 2u : 0u);
		EXPECT_EQ(manager()->playerArrested, arrest) << "kept for the failure screen";
	}
	// One step as long as the whole showing time ends the screen, so the next call restarts
	// instead of detecting.
	StateMachine::GetInstance().Update(static_cast<double>(GSFailure::kShowTimeMs + GSFailure::kCaptureGiveUpMs));
	manager()->updateFailure(16);
	EXPECT_FALSE(manager()->playerArrested) << "the restart after the screen ends the arrest";
	EXPECT_EQ(manager()->getRestartFlags(), 0u);
}
} // namespace failurerestarttest

/*
 * Runs mission script commands against the story, script and persistence managers and checks what
 * they leave there: mission state, messages, objectives, checkpoints, saves and script states.
 * addCommand builds a command through the factory table; a test then calls enter, poll or skip on
 * it directly, or runs the script that holds it. Time moves in the steps the tests pass to poll,
 * run and the mission manager's update, so phases and timers can be checked at exact points. The
 * managers are singletons, so the fixtures put their state back between tests. StartPointCommands
 * adds a car and a player placed at a chosen distance from a start point.
 */
#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "Game/AI/WantedLevelManager.h"
#include "Game/HUD/CHudManager.h"
#include "Game/HUD/Elements/MiniMap.h"
#include "Game/Player/Player.h"
#include "Game/Menus/MenuManager.h"
#include "game/support/PackMenus.h"
#include "Game/Scripts/MissionObjectives.h"
#include "Game/Scripts/Script.h"
#include "Game/Scripts/ScriptCommandFactoryTable.h"
#include "Game/Scripts/ScriptCommandsMissionFlow.h"
#include "Game/Scripts/ScriptManager.h"
#include "Game/Story/StoryManager.h"
#include "Game/Persistence/Persistence.h"
#include "Game/World/ObjectRecords.h"
#include "Game/World/ProximityObject.h"
#include "memory/TrackedAllocator.h"
#include "fixtures/LogCapture.h"
#include "fixtures/TempDir.h"
#include "game/scripts/support/MissionListFile.h"
#include "game/support/KeptStoryScripts.h"
#include "game/support/RecordedCalls.h"
#include "game/support/RecordedMenuSteps.h"
#include "game/support/SavesAsked.h"
#include "game/support/StatTable.h"

namespace missionflowtest
{

//! A command of the opcode's own class for the script, field 1 set; the script takes it.
template <class Command>
Command* addCommand(Script& script, std::int32_t field1 = 0)
{
	// Going through the table tests the opcode's entry as well. The cast is unchecked and relies
	// on the table giving a Command for Command's own opcode.
	ScriptCommandFactory factory = getScriptCommandFactory(Command::kOpcode);
	Command* command = static_cast<Command*>(factory(&script));
	// Commands without a field 1, or with one that takes no integer, such as the start point's
	// name, still compile here; field1 is then ignored.
	if constexpr (requires { command->m_field1 = field1; })
		command->m_field1 = field1;
	script.addCommand(command);
	return command;
}

//! The story's mission manager with a list of two missions (rewards 500 and 250), a current player
//! and a finished chapter intro.
class MissionFlowCommands : public ::testing::Test
{
protected:
	void SetUp() override
	{
		ASSERT_TRUE(dir.write("Missions.gmap", missionlist::bytes({{500, 1, 1, 1}, {250, 1, 3, 2}})));
		missions().load(dir.file("Missions.gmap").c_str());
		ASSERT_EQ(missions().getMissionCount(), 2);
		Player::currentPlayer = &player;
	}
	// Also called by hand between the cases of a test, so it has to leave the managers ready for
	// another SetUp.
	void TearDown() override
	{
		ScriptManager* manager = ScriptManager::getInstance();
		manager->clearScripts();
		manager->skipRequested = false;
		// A test's mission script is a local of its body, so the manager must not go on pointing
		// to it.
		manager->setMissionScript(nullptr);
		manager->holdUntilStreamed(false);
		missions().clear();
		missions().showMessage(-1);
		missions().load(nullptr);
		Persistence::clearCheckpoint();
		// The player is a member of the fixture and dies with it; the static pointer must not
		// outlast it.
		Player::currentPlayer = nullptr;
	}
	static MissionManager& missions() { return StoryManager::getInstance()->getMissionManager(); }

	TempDir dir;
	Player player;
	menus_test::SPackMenus menusUp;
};

TEST_F(MissionFlowCommands, MissionStartWaitsForTheFadeInAndAsksTheDefaultFadeUnlessSkipping)
{
	struct Case
	{
		bool skipping;
		E_MISSION_STATE started;
		int phase;
	};
	// Both cases enter the fade-out state. A skip only makes the phase 0 ms long, so the state
	// alone would not tell the two apart.
	for (const Case& c : {Case{false, EMS_FADE_OUT, 500}, Case{true, EMS_FADE_OUT, 0}})
	{
		SCOPED_TRACE(c.skipping ? "skip requested" : "no skip");
		RecordedCalls calls;
		RecordedMenuSteps menuSteps;
		SavesAsked saves;
		// A kept story script of the player's outfit, running: the start suspends it.
		KeptStoryScripts kept{1};
		kept[0].start();
		Script script(1, Script::kStoryBank);
		MissionStartCommand* command = addCommand<MissionStartCommand>(script, 1);
		ScriptManager* manager = ScriptManager::getInstance();
		manager->skipRequested = c.skipping;
		// Stored only so that enter has a checkpoint to drop.
		Persistence::storeCheckpoint(nullptr, nullptr);
		command->enter();
		EXPECT_FALSE(Persistence::hasCheckpoint()) << "a new mission drops the old checkpoint";
		EXPECT_EQ(manager->getMissionScript(), &script);
		EXPECT_EQ(menuSteps.count("close tutorial at once"), 1);
		EXPECT_FALSE(command->poll(33)) << "the first poll starts the mission";
		EXPECT_EQ(missions().getState(), c.started);
		EXPECT_EQ(missions().getRunningMissionId(), 1);
		EXPECT_EQ(missions().getPhaseDuration(), c.phase) << "-1 asks the default fade, a skip none";
		EXPECT_EQ(saves.count(), 1) << "the start saves";
		EXPECT_EQ(kept[0].getState(), ESS_WAITING) << "the current outfit's scripts are suspended";
		// The mission's own phases until the fade-in; the command waits through them.
		int polls = 0;
		// The limit of 300 steps of 33 ms, 9900 ms, stops a mission that is stuck. Running ends
		// the loop too, because the skipping case gets there without being seen in the fade-in.
		while (missions().getState() != EMS_FADE_IN && missions().getState() != EMS_RUNNING && polls < 300)
		{
			// The poll comes before the update, while the state is still one to wait in. After the
			// update the state might already be the fade-in, where the poll returns true.
			EXPECT_FALSE(command->poll(33));
			EXPECT_FALSE(manager->isHoldingForStreaming());
			missions().update(33);
			++polls;
		}
		EXPECT_EQ(missions().getState(), c.skipping ? EMS_RUNNING : EMS_FADE_IN);
		EXPECT_TRUE(command->poll(33));
		EXPECT_TRUE(manager->isHoldingForStreaming());
		EXPECT_EQ(saves.count(), 1) << "started once";
		// The command has already returned true once. Forcing these states shows that each poll
		// looks at the mission's state anew and does not remember that it was done.
		for (E_MISSION_STATE waiting : {EMS_FAILED, EMS_COMPLETED})
		{
			missions().setState(waiting);
			EXPECT_FALSE(command->poll(33)) << "state " << waiting;
		}
		// The framework calls these once per test, not once per case. Without them the second case
		// would begin with the first one's running mission and streaming hold.
		TearDown();
		SetUp();
	}
}

TEST_F(MissionFlowCommands, SkippedMissionStartStartsQuietlyWithoutAFade)
{
	RecordedCalls calls;
	RecordedMenuSteps menuSteps;
	SavesAsked saves;
	KeptStoryScripts kept{1};
	kept[0].start();
	Script script(1, Script::kStoryBank);
	MissionStartCommand* command = addCommand<MissionStartCommand>(script, 1);
	EXPECT_EQ(command->getMissionId(), 1);
	// The script finds its mission through the command, so field 1 of the start command is what
	// ties the two together.
	EXPECT_EQ(script.findMissionId(), 1);
	command->skip();
	// The mission becomes the current one even though the state stays idle, so the state alone
	// does not tell whether a mission has been set.
	EXPECT_EQ(missions().getCurrentMission(), 1);
	EXPECT_EQ(missions().getState(), EMS_IDLE) << "a quiet start keeps the state";
	EXPECT_EQ(saves.count(), 1);
	EXPECT_TRUE(menuSteps.starting("chapter intro").empty());
	EXPECT_EQ(kept[0].getState(), ESS_WAITING) << "the current outfit's scripts are suspended";
}

TEST_F(MissionFlowCommands, CompletingScriptSavesOnceWhenItEnds)
{
	SavesAsked saves;
	StatTable stats;
	// A kept story script of the player's outfit that waits: the completion resumes it.
	KeptStoryScripts kept{1};
	kept[0].start();
	// Put into waiting by hand, because no mission start has suspended it here.
	kept[0].suspendTo(-1);
	ScriptManager* manager = ScriptManager::getInstance();
	// Mission 1 is the second in the list, hence the reward of 250 checked below.
	ASSERT_TRUE(missions().resumeMission(1));
	const int moneyBefore = player.getMoney();
	Persistence::storeCheckpoint(nullptr, &missions());
	Script script(2, Script::kStoryBank);
	// The label after the completion lets the test tell the command from the end of the script,
	// which is where the save is written.
	addCommand<MissionCompleteCommand>(script);
	addCommand<LabelCommand>(script);
	manager->setMissionScript(&script);
	script.start();
	script.run(33);
	EXPECT_EQ(missions().getState(), EMS_COMPLETED);
	EXPECT_EQ(player.getMoney(), moneyBefore + 250);
	EXPECT_EQ(missions().getMissionMasks()[0], 0x800u);
	EXPECT_EQ(stats.value(StatTable::kRewardMoney), 250);
	EXPECT_EQ(stats.value(Achievements::kStatMissionsDone), 1);
	EXPECT_EQ(kept[0].getState(), ESS_RUNNING) << "the waiting scripts are resumed";
	EXPECT_FALSE(Persistence::hasCheckpoint()) << "the completion drops the checkpoint";
	EXPECT_EQ(manager->getMissionScript(), nullptr);
	EXPECT_EQ(script.getState(), ESS_STOPPED);
	EXPECT_EQ(saves.count(), 1) << "the end of the script writes the save";
	// The request is used up by the save. Left in place, it could write another save without a new
	// completion.
	EXPECT_EQ(manager->getAutosaveScript(), nullptr);
	script.start();
	script.run(33);
	EXPECT_EQ(saves.count(), 2) << "a second completion arms it again";
}

TEST_F(MissionFlowCommands, CheckpointRestoreOnlyOutsideARunningMission)
{
	struct Case
	{
		E_MISSION_STATE state;
		int restored;
	};
	for (const Case& c : {Case{EMS_RUNNING, 0}, Case{EMS_IDLE, 1}, Case{EMS_FAILED, 1}})
	{
		SCOPED_TRACE(c.state);
		missions().setState(c.state);
		Script script(1, Script::kStoryBank);
		// The restore count is a running total that is not reset between cases, so the test
		// compares differences.
		const int restoresBefore = Persistence::getCheckpointRestores();
		RestoreCheckpointIfFailedCommand* command = addCommand<RestoreCheckpointIfFailedCommand>(script);
		// The first enter runs without a checkpoint and must restore nothing in any state; the
		// second has one, so only the mission's state decides.
		command->enter();
		EXPECT_EQ(Persistence::getCheckpointRestores(), restoresBefore) << "no checkpoint is kept";
		Persistence::storeCheckpoint(nullptr, nullptr);
		command->enter();
		EXPECT_EQ(Persistence::getCheckpointRestores() - restoresBefore, c.restored);
		// The next case again expects to begin without a checkpoint, and in the running case this
		// one was not restored.
		Persistence::clearCheckpoint();
	}
}

TEST_F(MissionFlowCommands, ForwardingCommandsReachTheirServices)
{
	// The objectives and the checkpoint's mission id need a current mission; resuming gives one
	// without playing the fades.
	ASSERT_TRUE(missions().resumeMission(0));
	RecordedCalls calls;
	StatTable stats;
	Script script(4, Script::kStoryBank);
	addCommand<SaveCheckpointCommand>(script);
	addCommand<SetObjectiveTextCommand>(script, 20490);
	addCommand<AchievementEventCommand>(script, 3);
	AddTimerObjectiveCommand* timer = addCommand<AddTimerObjectiveCommand>(script, 20000);
	script.start();
	// One run carries out all four commands, since none of them waits.
	script.run(33);
	EXPECT_TRUE(Persistence::hasCheckpoint());
	EXPECT_EQ(Persistence::getCheckpoint().script, &script);
	EXPECT_EQ(Persistence::getCheckpointMissionId(), 0);
	EXPECT_EQ(stats.value(StatTable::kFirstScriptEvent + 3), 1);
	EXPECT_EQ(missions().getObjectiveText(), 20490);
	EXPECT_EQ(missions().getMessageText(), 20490) << "not quiet: shown as the mission message";
	EXPECT_EQ(timer->m_timeLimit, 20000);
	ASSERT_EQ(missions().getObjectiveCount(), 1);
	const TimerObjective* objective = dynamic_cast<const TimerObjective*>(missions().getObjective(0));
	ASSERT_NE(objective, nullptr) << "138 hands the mission a timer";
	EXPECT_EQ(objective->getRemainingMs(), 20000);

	// The timer runs out with the mission's updates; 137 clears the objectives and the protected list.
	missions().update(19990);
	// 19990 of the 20000 ms are used, so 10 ms are left and the mission still runs.
	EXPECT_EQ(missions().getState(), EMS_RUNNING);
	LevelObject guarded;
	StoryManager::getInstance()->addProtected(&guarded, 5);
	Script clearing(1, Script::kStoryBank);
	addCommand<ClearMissionObjectivesCommand>(clearing);
	clearing.start();
	clearing.run(33);
	EXPECT_EQ(missions().getObjectiveCount(), 0);
	EXPECT_FALSE(StoryManager::getInstance()->isProtected(&guarded));
	missions().update(100);
	EXPECT_EQ(missions().getState(), EMS_RUNNING) << "a cleared timer fails nothing";

	Script timed(1, Script::kStoryBank);
	addCommand<AddTimerObjectiveCommand>(timed, 50);
	timed.start();
	timed.run(33);
	// With a limit of 50 ms, 10 are left after the first update and the second passes the limit at
	// 80 ms used. The mission still runs then and fails in the update after that.
	missions().update(40);
	missions().update(40);
	EXPECT_EQ(missions().getState(), EMS_RUNNING);
	missions().update(40);
	EXPECT_EQ(missions().getState(), EMS_FAILED);
}

TEST_F(MissionFlowCommands, ScriptControlByIndex)
{
	ScriptManager* manager = ScriptManager::getInstance();
	Script caller(3, Script::kStoryBank);
	Script other(2, Script::kStoryBank);
	manager->addScript(Script::kStoryBank, &caller);
	// The index returned here is what the script control commands take as field 1; they find the
	// script in the bank by it.
	const int otherIndex = manager->addScript(Script::kStoryBank, &other);
	addCommand<LabelCommand>(other);
	addCommand<MissionIdMarkerCommand>(other, 4);

	// 131 starts it, 128 rewinds it.
	Script starter(2, Script::kStoryBank);
	addCommand<RunScriptCommand>(starter, otherIndex);
	addCommand<ResetScriptCommand>(starter, otherIndex);
	starter.start();
	// Each advance carries out one command, so the state of the other script can be checked
	// between the start and the rewind.
	starter.advance();
	EXPECT_EQ(other.getState(), ESS_RUNNING);
	other.advance();
	EXPECT_EQ(other.getPc(), 0);
	starter.advance();
	EXPECT_EQ(other.getState(), ESS_STOPPED);
	// -1 is the position before the first command. The reset moves the script back there but keeps
	// its commands, as the marker still found below shows.
	EXPECT_EQ(other.getPc(), -1);
	EXPECT_EQ(other.findMissionId(), 4);

	// 129 waits for the called one and goes on with the command after it.
	addCommand<CallScriptCommand>(caller, otherIndex);
	LabelCommand* after = addCommand<LabelCommand>(caller);
	addCommand<LabelCommand>(caller);
	caller.start();
	caller.run(33);
	EXPECT_EQ(caller.getState(), ESS_CALLING);
	// The caller stays on the call command while it waits; only the called script has to be run
	// now.
	EXPECT_EQ(caller.getPc(), 0);
	EXPECT_EQ(other.getState(), ESS_RUNNING);
	other.run(33);
	EXPECT_EQ(other.getState(), ESS_STOPPED);
	// The end of the called script sets the caller running again, without a step of the caller
	// itself.
	EXPECT_EQ(caller.getState(), ESS_RUNNING);
	caller.advance();
	// The command added second now answers to index 0, so an index taken before the call no longer
	// holds after it.
	EXPECT_EQ(caller.getCommand(0), after);

	// An index outside the bank does nothing but say so.
	for (int bad : {-1, 2, 999})
	{
		// The bank holds two scripts, so 2 is the first index past its end. The two scripts must
		// keep the states they had.
		SCOPED_TRACE(bad);
		LogCapture log;
		Script lone(2, Script::kStoryBank);
		addCommand<RunScriptCommand>(lone, bad)->enter();
		addCommand<ResetScriptCommand>(lone, bad)->enter();
		EXPECT_TRUE(log.contains("no such script", lumora::ELL_WARNING));
		EXPECT_EQ(other.getState(), ESS_STOPPED);
		EXPECT_EQ(caller.getState(), ESS_RUNNING);
	}
}


using lumora::core::vector3df;

// Replaces the text of a record string. The old text is released first, so text must not point
// into the same field, and it must not be null.
void setText(SRecordString& field, const char* text)
{
	releaseRecordString(field);
	field.length = static_cast<std::int32_t>(std::strlen(text));
	// The length leaves out the terminator but the buffer has room for it: "X" has length 1 and
	// takes 2 bytes. The buffer comes from the tracked allocator, like the other memory that
	// record strings release.
	field.text = static_cast<char*>(MemAlloc(static_cast<std::uint32_t>(field.length) + 1, "test", __LINE__, EMK_ARRAY));
	std::memcpy(field.text, text, static_cast<std::size_t>(field.length) + 1);
}

//! A start point at the origin; the trigger's values are valueC (minimum wanted), valueB (maximum), radius.
struct StartPoint
{
	// A wanted bound of -1 is open. The metatype decides who may arrive: 44 wants a vehicle, 57 a
	// player on foot, and 9 takes both.
	StartPoint(int metatype, int radius, int minWanted = -1, int maxWanted = -1)
	{
		SLevelObjectRecord record;
		record.type = 9;
		record.name = "Start";
		record.listKind = 1;
		STriggerRecord trigger;
		trigger.values[2] = minWanted;
		trigger.values[3] = maxWanted;
		trigger.values[4] = radius;
		object.initFromData(record, trigger);
		object.setMetatype(metatype);
	}
	ProximityObject object;
};

class StartPointCommands : public MissionFlowCommands
{
protected:
	// The saved objective text lives in the script manager, which the base fixture does not reset
	// for it, so it is cleared before and after each test.
	void SetUp() override
	{
		MissionFlowCommands::SetUp();
		car.setName("PlayerCar");
		ScriptManager::getInstance()->setSavedObjectiveText(-1);
	}
	void TearDown() override
	{
		MissionFlowCommands::TearDown();
		WantedLevelManager::destroyInstance();
		ScriptManager::getInstance()->setSavedObjectiveText(-1);
	}
	// The car moves along even when the player is on foot, so the distance to the point is the
	// same for both. Being seated takes the driver flag and both vehicle pointers, which have to
	// agree.
	void placePlayer(float x, bool seated)
	{
		player.setPosition(vector3df(x, 0, 0));
		car.setPosition(vector3df(x, 0, 0));
		player.flags = seated ? Character::kDriverFlag : 0;
		player.vehicle = seated ? &car : nullptr;
		player.currentVehicle = seated ? &car : nullptr;
	}
	LevelObject car;
};

TEST_F(StartPointCommands, MissionStartPointArrivalByMetatypeAndWantedBounds)
{
	struct Case
	{
		const char* what;
		int metatype;
		float x;
		bool seated;
		int minWanted;
		int maxWanted;
		int level;
		bool done;
		//! The mission message the polls leave (-1 none, or cleared on arrival).
		int message;
	};
	// The radius itself is outside: at 300 from a point of radius 300 nothing happens. Inside it,
	// a player who does not meet the condition gets a message that names the reason; outside it
	// there is none.
	const Case cases[] = {
		{"vehicle point on foot", 44, 100, false, -1, -1, 0, false, 12314},
		{"vehicle point driven into", 44, 100, true, -1, -1, 0, true, -1},
		{"foot point in a vehicle", 57, 100, true, -1, -1, 0, false, 12315},
		{"foot point on foot", 57, 100, false, -1, -1, 0, true, -1},
		{"any point in a vehicle", 9, 100, true, -1, -1, 0, true, -1},
		{"outside the radius", 44, 400, true, -1, -1, 0, false, -1},
		{"on the radius", 9, 300, false, -1, -1, 0, false, -1},
		{"wanted below the minimum", 44, 100, true, 2, -1, 1, false, 12313},
		{"wanted above the maximum", 44, 100, true, -1, 0, 3, false, 12312},
		{"wanted within both", 44, 100, true, 1, 3, 2, true, -1},
	};
	for (const Case& c : cases)
	{
		SCOPED_TRACE(c.what);
		StartPoint point(c.metatype, 300, c.minWanted, c.maxWanted);
		// Enabled first, so that finding it disabled after an arrival means the command did it.
		point.object.setFlags(static_cast<std::uint16_t>(point.object.getFlags() | LevelObject::kFlagEnabled));
		WantedLevelManager::getInstance()->setLevel(c.level);
		placePlayer(c.x, c.seated);
		// Set in every case: an arrival has to clear it, and a poll that goes on waiting has to
		// leave it alone.
		player.linkedVehicle = &car;
		// A message from before: an arrival clears it.
		missions().showMessage(c.done ? 20400 : -1);
		Script script(1, Script::kStoryBank);
		MissionStartPointCommand* command = addCommand<MissionStartPointCommand>(script);
		script.setSubject(&point.object);
		EXPECT_EQ(command->poll(33), c.done);
		EXPECT_EQ(missions().getMessageText(), c.message);
		if (!c.done)
		{
			// A message lasts 3000 ms and this takes 1000 off. Finding 3000 again after the next
			// poll shows that the poll has restarted it.
			missions().update(1000);
			EXPECT_FALSE(command->poll(33)) << "it keeps waiting";
			EXPECT_EQ(missions().getMessageText(), c.message);
			if (c.message != -1)
			{
				EXPECT_EQ(missions().getTimer(), 3000) << "the message shows again at every poll";
			}
		}
		EXPECT_EQ(player.linkedVehicle == nullptr, c.done);
		if (c.done)
		{
			EXPECT_FALSE(point.object.isEnabled()) << "a reached point goes";
		}
	}
}

TEST_F(StartPointCommands, SkippedStartPointPutsThePlayerOnIt)
{
	StartPoint point(57, 300);
	// Away from the origin, where the player stands, so that the move can be seen.
	point.object.setPosition(vector3df(5000, 200, 0));
	placePlayer(0, false);
	ScriptManager::getInstance()->setSavedObjectiveText(20490);
	Script script(1, Script::kStoryBank);
	MissionStartPointCommand* command = addCommand<MissionStartPointCommand>(script);
	setText(command->m_field1, "Foot_Start_M1");
	EXPECT_STREQ(command->getStartPointName(), "Foot_Start_M1");
	// The command works on this subject. The object is called Start, not the name in field 1, so
	// it is not looked up by that name here.
	script.setSubject(&point.object);
	// The HUD is created just for this test, since the blip needs a mini map, and destroyed again
	// below because the fixture does not do it.
	CHudManager::create()->init();
	CHudManager::currentMiniMap()->addBlip(&point.object);
	command->skip();
	EXPECT_FALSE(CHudManager::currentMiniMap()->hasBlip(&point.object)) << "the point's blip goes";
	CHudManager::destroy();
	EXPECT_EQ(player.getPosition(), vector3df(5000, 200, 0));
	EXPECT_EQ(ScriptManager::getInstance()->getSavedObjectiveText(), -1);
}

TEST_F(StartPointCommands, VehicleStartPointNeedsTheNamedVehicle)
{
	struct Case
	{
		const char* required;
		bool done;
	};
	// The car is called PlayerCar, yet X passes as well, so X asks for no particular vehicle.
	// DeliveryVan is compared with the car's name and refused.
	for (const Case& c : {Case{"", true}, Case{"X", true}, Case{"PlayerCar", true}, Case{"DeliveryVan", false}})
	{
		SCOPED_TRACE(c.required);
		StartPoint point(44, 500);
		placePlayer(100, true);
		RecordedCalls calls;
		Script script(1, Script::kStoryBank);
		VehicleStartPointCommand* command = addCommand<VehicleStartPointCommand>(script);
		setText(command->m_field4, c.required);
		// Three different texts, so the text found later tells which field it came from: field 2
		// is for driving to the point, field 5 for arriving in the wrong vehicle.
		command->m_field2 = 20482;
		command->m_field3 = 20481;
		command->m_field5 = 20483;
		script.setSubject(&point.object);
		missions().setState(EMS_RUNNING);
		EXPECT_EQ(command->poll(33), c.done);
		// The rest is about the refused vehicle only.
		if (c.done)
			continue;
		EXPECT_EQ(missions().getObjectiveText(), 20483);
		EXPECT_EQ(missions().getMessageText(), 20483);
		missions().update(1000);
		EXPECT_FALSE(command->poll(33));
		// 3000 less the 1000 ms just passed; a poll that showed the text again would have put the
		// timer back to 3000.
		EXPECT_EQ(missions().getTimer(), 2000) << "the wrong vehicle's text shows once";
		// Driving away again gives the driving text back.
		placePlayer(2000, true);
		// At 2000 the car is well outside the radius of 500, so this poll takes the command from
		// the wrong vehicle's text back to field 2.
		EXPECT_FALSE(command->poll(33));
		EXPECT_EQ(ScriptManager::getInstance()->getSavedObjectiveText(), -1);
		EXPECT_EQ(missions().getObjectiveText(), 20482);
		EXPECT_EQ(missions().getMessageText(), 20482);
	}
}


TEST_F(StartPointCommands, VehicleStartPointBegunSeatedShowsTheDrivingTextOnce)
{
	// The van driven on from the last point: nothing else tells the player where to go.
	StartPoint point(44, 500);
	// Seated and outside the radius from the first poll on, so the command sees neither the player
	// getting in nor a departure from the point.
	placePlayer(2000, true);
	Script script(1, Script::kStoryBank);
	VehicleStartPointCommand* command = addCommand<VehicleStartPointCommand>(script);
	command->m_field2 = 20485;
	command->m_field3 = 20486;
	command->m_field5 = 20484;
	script.setSubject(&point.object);
	missions().setState(EMS_RUNNING);
	// Another objective text is in place beforehand, so 20485 can only come from the poll.
	missions().setObjectiveText(20483, true);
	EXPECT_FALSE(command->poll(33));
	EXPECT_EQ(missions().getObjectiveText(), 20485);
	EXPECT_EQ(missions().getMessageText(), 20485);
	missions().update(1000);
	EXPECT_FALSE(command->poll(33));
	EXPECT_EQ(missions().getTimer(), 2000) << "shown once, not at every poll";
}
} // namespace missionflowtest

/*
 * Drives GS3DStuff::Update with a manual clock and no application, and checks what one world frame
 * does and in which order. The fixture files recording objects in the game-object manager; they
 * and the frame's observer write into one FrameJournal, whose entries are then compared. Other
 * tests read the frame's globals and timers: physics steps, wave clock, streaming centre, fees,
 * the bribe dialog and the time after a pause. Much of this state is global, so SetUp and TearDown
 * reset it, and the frame time is the distance between the clock and gLastWorldTime.
 */
#include <algorithm>
#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include <brix/Clock.h>

#include "Core/AppGlobals.h"
#include "Core/Application.h"
#include "Game/AI/WantedLevelManager.h"
#include "Game/Camera/CameraManager.h"
#include "Game/HUD/CHudManager.h"
#include "Game/HUD/Elements/Message.h"
#include "Game/Characters/Character.h"
#include "Game/Zones/EnvZone.h"
#include "Game/World/Metro/MetroManager.h"
#include "Game/Player/Player.h"
#include "Game/Vehicles/Car.h"
#include "Game/Performance/PerformanceProfiles.h"
#include "Game/Scripts/Script.h"
#include "Game/Scripts/ScriptCommand.h"
#include "Game/Scripts/ScriptManager.h"
#include "Game/SideMissions/SideMissionManager.h"
#include "Game/States/GS3DStuff.h"
#include "Game/States/GSCopBribe.h"
#include "Game/States/IWorldFrameObserver.h"
#include "Game/World/GameObjectManager.h"
#include "Game/World/LevelObject.h"
#include "Game/World/PhysicAttributes.h"
#include "StateMachine/StateMachine.h"
#include "Utils/Tweak/TweakGlobals.h"
#include "game/support/RecordedCalls.h"
#include "lumora/scene/CCameraSceneNode.h"
#include "lumora/scene/CEmptySceneNode.h"

namespace gs3dstuffupdatetest
{
using lumora::core::vector3df;

//! What the frame did, in its order: the test's objects write their updates, the frame its steps.
class FrameJournal : public IWorldFrameObserver, public RecordedCalls
{
public:
	// Listens in two ways: as the frame's observer for its steps, and through current for the
	// recording objects. A second journal alive at the same time would take over both.
	FrameJournal() { GS3DStuff::SetWorldFrameObserver(this); current = this; }
	~FrameJournal() override
	{
		// Both pointers are cleared because the recorded objects outlive the journal: the manager
		// destroys them in TearDown.
		GS3DStuff::SetWorldFrameObserver(nullptr);
		current = nullptr;
	}
	//! Writes into the journal that listens, if any.
	static void write(const std::string& entry)
	{
		if (current != nullptr)
			current->called(entry);
	}
	void stepRan(E_WORLD_FRAME_STEP step, int frameMs) override
	{
		std::string entry = std::string("frame step ") + WorldFrameStepNames[step];
		// A step without a time leaves the number out, so "frame step player 20" stands beside a
		// plain "frame step lock".
		if (frameMs != 0)
			entry += " " + std::to_string(frameMs);
		called(entry);
	}

private:
	static inline FrameJournal* current = nullptr;
};

//! A plain object that records its frame updates, as the frame's order is told by them.
class FrameRecordingObject : public LevelObject
{
public:
	void updateFrame(int frameMs) override
	{
		// The base update runs first, so whatever it writes would stand before this object's own
		// entry.
		LevelObject::updateFrame(frameMs);
		FrameJournal::write("LevelObject::update " + std::string(getName() != nullptr ? getName() : "") + " " +
							std::to_string(frameMs));
	}
};

//! A character that records its frame updates the same way (its own frame is another test's).
class FrameRecordingCharacter : public Character
{
public:
	// Does not call the base, so a character's own logic cannot disturb the order under test. The
	// entry has the same prefix as a plain object's, and the name tells them apart.
	void updateFrame(int frameMs) override
	{
		FrameJournal::write("LevelObject::update " + std::string(getName() != nullptr ? getName() : "") + " " +
							std::to_string(frameMs));
	}
};

//! A car that records the calls the frame makes of a vehicle, as the frame's order is told by them.
class FrameRecordingCar : public Car
{
public:
	// Stands in for the car's whole update, so no driving logic runs; what remains is the entry
	// and the optional destruction of another object in the middle of the frame.
	void updateFrame(int frameMs) override
	{
		record("Vehicle::updateFrame", " " + std::to_string(frameMs));
		// As an explosion takes the driver with the car.
		if (takesAlong != nullptr)
			GameObjectManager::getInstance()->destroyObject(takesAlong);
		// Cleared so that the next frame does not ask for the destruction of an object that is
		// already gone.
		takesAlong = nullptr;
	}
	// The step's length is dropped, so entries count the steps and carry no time.
	void stepDriving(float) override { record("Vehicle::stepDriving", ""); }

	// An object to destroy during the next updateFrame, or null. The manager owns it, not the car.
	LevelObject* takesAlong = nullptr;
	void updateChassisFrame() override { record("Vehicle::updateChassisFrame", ""); }
	void syncFromPhysics() override { record("Vehicle::syncFromPhysics", ""); }

private:
	void record(const char* call, const std::string& tail)
	{
		FrameJournal::write(std::string(call) + " " + (getName() != nullptr ? getName() : "") + tail);
	}
};

//! A story script's one command that journals each run it gets and never ends, so that the
//! scripts' update shows in the frame's order with the time it was given.
class FrameJournalCommand : public ScriptCommand
{
public:
	using ScriptCommand::ScriptCommand;
	bool poll(int elapsedMs) override
	{
		FrameJournal::write("story script runs " + std::to_string(elapsedMs));
		// False means not finished, so the script stays on this command and runs it again at the
		// next update.
		return false;
	}
	int getOpcode() const override { return 0; }
	bool read(CRecordReader&) override { return true; }
};

// The world frame without an application: the engine clock is a manual clock, the objects are
// plain objects filed in the game-object manager's lists.
class WorldFrameUpdate : public ::testing::Test
{
protected:
	// Gives every test the same start: no application, world globals and services reset, menu and
	// texture streaming off, and new managers for objects and HUD.
	void SetUp() override
	{
		Application::ForgetInstance();
		GS3DStuff::ResetWorldFrameGlobals();
		GS3DStuff::ResetServices();
		// Fixed here because the step counts below rest on it: at most 100 ms of a frame reach the
		// physics.
		gPerformanceProfile.physicsCatchUpMs = 100;
		gMainMenuActive = false;
		gUseTextureStreaming = false;
		// Puts the last frame at the present moment, so the first update measures just the time it
		// is given and not everything since the clock's zero.
		gLastWorldTime = now();
		CameraManager::destroyInstance(); // another suite may leave cameras on its freed scene and objects
		objects = GameObjectManager::createInstance();
		hud = CHudManager::create();
		hud->init();
	}
	void TearDown() override
	{
		StateMachine& machine = StateMachine::GetInstance();
		// Takes down whatever a test pushed, such as the bribe dialog, before the managers go.
		while (machine.GetStateCount() > 0)
			machine.PopState();
		GameObjectManager::destroyInstance();
		CHudManager::destroy();
		// The test's local player and camera have already been destroyed when TearDown runs, so
		// the globals that pointed at them are cleared for the next test.
		CameraManager::getInstance()->camera = nullptr;
		Player::currentPlayer = nullptr;
		ScriptManager::getInstance()->inCinematic = false;
		GS3DStuff::ResetWorldFrameGlobals();
		GS3DStuff::ResetServices();
	}

	// The clock counts microseconds and the frame milliseconds; the division cuts off the rest.
	std::uint32_t now() { return static_cast<std::uint32_t>(clock.GetMicroseconds() / 1000); }
	//! One update after the clock moved on by ms.
	void update(std::uint32_t ms)
	{
		// The clock has to move before the update, because the frame takes its length from the
		// time passed since the last one.
		clock.AdvanceMilliseconds(ms);
		state.Update(StateMachine::GetInstance());
	}
	// Files a new object under the given category and list and returns it. An object with visible
	// false gets no scene node, which decides whether the frame updates it.
	LevelObject& add(const char* name, int category, int list = GameObjectManager::kActive, bool visible = true)
	{
		// The manager owns it and destroys it with the level; the vehicle categories get a car, the
		// character categories but the player's a character.
		LevelObject* object = nullptr;
		// Categories 2 to 6 are vehicles. Category 11, used for the player's body, falls through
		// to the plain object.
		if (category >= 2 && category <= 6)
			object = new FrameRecordingCar();
		else if (category == 1 || category == 8 || category == 25)
			object = new FrameRecordingCharacter();
		else
			object = new FrameRecordingObject();
		object->setName(name);
		object->setCategory(category);
		if (visible)
		{
			// A new node holds its first reference already: the vector takes it over.
			nodes.emplace_back(new lumora::scene::CEmptySceneNode(), false);
			object->setSceneNode(nodes.back().get());
		}
		objects->addObject(object, list);
		return *object;
	}

	brix::ManualClock clock{50000};
	// A fresh state for each test, since the fixture is built anew; the test of IsRenderable
	// counts updates from there.
	GS3DStuff state;
	GameObjectManager* objects = nullptr;
	CHudManager* hud = nullptr;
	// Holds a reference to each scene node until the fixture goes, which is after TearDown has
	// destroyed the objects using them.
	std::vector<boost::intrusive_ptr<lumora::scene::ISceneNode>> nodes;
};

// Fixes the order of a whole frame. Plain objects come before characters, then the player and the
// vehicles; physics runs between the two tram steps, and scripts, camera, wanted level and
// spawning follow on the finished positions. Objects are added in a different order, so the result
// cannot come from the order of filing.
TEST_F(WorldFrameUpdate, TheStepsRunInTheirOrderOverEveryKindOfObject)
{
	EnvZoneManager zones;
	MetroManager metro;
	SideMissionManager::createInstance();
	// Turned on so that the tram steps on both sides of the physics appear in the journal.
	useMetro = true;
	add("near", 0, GameObjectManager::kProximity);
	LevelObject& car = add("car", 2);
	LevelObject& walker = add("walker", 1);
	walker.setEnabled(true);
	// The read-back resets what the frame's contacts left in the record.
	walker.setPhysicAttributes(new PhysicAttributes());
	// A value the read-back has to clear: the check for 0 at the end fails if the walker's body is
	// skipped.
	walker.getPhysicAttributes()->waterLevel = 5.0f;
	add("lamp", 0);
	// Has no scene node and no vehicle, so it must be absent from the journal.
	add("hidden", 0, GameObjectManager::kActive, false);
	// Has no scene node either, but is updated all the same, as a passenger of the car.
	auto& seated = static_cast<Character&>(add("seated", 8, GameObjectManager::kActive, false));
	seated.flags = Character::kPassengerFlag;
	seated.setVehicle(&car);
	// Not filed with the manager, so the vehicle the player sits in brings no entries and is
	// absent from the frame's vehicle list.
	LevelObject taxi;
	taxi.setMetatype(74);
	Player player;
	player.flags = 0x400;
	player.currentVehicle = &taxi;
	Player::currentPlayer = &player;

	// A running story script shows where the scripts update.
	Script story(1, Script::kStoryBank);
	story.addCommand(new FrameJournalCommand(&story));
	ScriptManager::getInstance()->clearScripts();
	ScriptManager::getInstance()->addScript(Script::kStoryBank, &story);
	story.start();
	// Built after the setup, so nothing the setup does is recorded.
	FrameJournal journal;
	// 20 ms hold one whole physics step of 16.67 ms, so the car drives once; the other 3.33 ms
	// stay in the accumulator.
	update(20);
	// The script is a local object and must leave the manager before the test returns.
	ScriptManager::getInstance()->clearScripts();
	SideMissionManager::destroyInstance();
	const std::vector<std::string> expected = {"frame step HUD touch zone", "LevelObject::update near 20",
		"LevelObject::update lamp 20", "LevelObject::update walker 20", "LevelObject::update seated 20",
		"frame step player 20", "frame step vehicle missions 20", "Vehicle::updateFrame car 20",
		"frame step trams before physics", "Vehicle::stepDriving car", "Vehicle::updateChassisFrame car",
		"Vehicle::syncFromPhysics car", "frame step trams after physics", "story script runs 20",
		"frame step camera 20", "frame step wanted level 20", "frame step spawn area 20",
		"frame step spawn groups", "frame step lock"};
	EXPECT_EQ(journal.calls, expected);
	std::uint32_t gradient[3];
	EXPECT_TRUE(zones.getSentColours(gradient)) << "the zones' update sent the HUD its gradient";
	EXPECT_EQ(hud->getMarkerValuesCount(), 1);
	EXPECT_TRUE(hud->isMarkerVisible()) << "the HUD step shows the marker";
	EXPECT_EQ(GS3DStuff::GetFrameVehicles(), std::vector<LevelObject*>{&car});
	EXPECT_EQ(GS3DStuff::GetFrameCharacters().size(), 2u) << "the walker and the seated one";
	EXPECT_EQ(walker.getPhysicAttributes()->waterLevel, 0.0f) << "the walker's body was read back";
	EXPECT_EQ(gWorldFrameTime, 20u);
	EXPECT_EQ(gLastWorldTime, now());
}

// The frame gathers its characters before the vehicles update, so an object destroyed by a vehicle
// would leave a dangling pointer for the read-back after the physics. Its entry is set to null and
// the list keeps its length, so code that walks the list has to skip nulls.
TEST_F(WorldFrameUpdate, ACharacterDestroyedByAVehicleUpdateLeavesTheFrameListsBeforeThePhysicsReadBack)
{
	auto& car = static_cast<FrameRecordingCar&>(add("car", 2));
	LevelObject& walker = add("walker", 1);
	walker.setEnabled(true);
	auto& driver = static_cast<Character&>(add("driver", 8, GameObjectManager::kActive, false));
	driver.flags = Character::kPassengerFlag;
	driver.setVehicle(&car);
	// The car destroys its driver in the middle of its own update, after both characters have been
	// gathered.
	car.takesAlong = &driver;

	FrameJournal journal;
	update(20);
	EXPECT_EQ(journal.count("Vehicle::syncFromPhysics car"), 1) << "the frame ran to its end";
	EXPECT_EQ(objects->findObjectByName("driver"), nullptr);
	const std::vector<LevelObject*>& listed = GS3DStuff::GetFrameCharacters();
	EXPECT_EQ(std::count(listed.begin(), listed.end(), &walker), 1);
	EXPECT_EQ(std::count(listed.begin(), listed.end(), nullptr), 1) << "the driver's place is empty";
	// The next frame gathers again from the manager's lists.
	update(20);
	// One entry is left and no null, so the gap lasts for the one frame.
	EXPECT_EQ(GS3DStuff::GetFrameCharacters(), std::vector<LevelObject*>{&walker});
}

// The player can be reached by two ways: its character in the manager's lists, and
// Player::currentPlayer. Under the main menu the second is closed and the step runs once; in play
// both are open and it runs twice.
TEST_F(WorldFrameUpdate, UnderTheMainMenuThePlayerIsUpdatedOnlyThroughItsListedCharacter)
{
	LevelObject& body = add("Velko_00", 11);
	Player player;
	player.setCharacter(&body);
	Player::currentPlayer = &player;
	gMainMenuActive = true;
	FrameJournal journal;
	update(16);
	EXPECT_EQ(journal.count("frame step player 16"), 1);
	EXPECT_EQ(GS3DStuff::GetFramePlayers(), std::vector<Player*>{&player});
	gMainMenuActive = false;
	journal.clear();
	update(16);
	EXPECT_EQ(journal.count("frame step player 16"), 2) << "from the list and as the current player";
}

// Frame time gathers in an accumulator, whole steps of 1/60 s are taken out and the rest waits for
// the next frame. The limit of 100 ms keeps a long frame from causing a long run of steps.
TEST_F(WorldFrameUpdate, PhysicsRunsFixedStepsBoundedByTheCatchUpLimitAndCarriesTheRest)
{
	struct Case
	{
		std::uint32_t frameMs;
		int steps;
		float left;
	};
	const Case cases[] = {
		{500, 6, 4e-9f},          // capped at 100 ms: six steps
		{50, 2, 1.0f / 60.0f},    // just under a step is left
		{0, 0, 0.0f},
	};
	for (const Case& c : cases)
	{
		SCOPED_TRACE(c.frameMs);
		// Emptied for each case, so no rest from the case before adds to the step count.
		gPhysicsAccumulator = 0.0f;
		update(c.frameMs);
		EXPECT_EQ(gPhysicsSteps, c.steps);
		EXPECT_NEAR(gPhysicsAccumulator, c.left, 1e-6f);
		// What is carried over is never negative and stays below one step, whatever the frame's
		// length.
		EXPECT_LT(gPhysicsAccumulator, 1.0f / 60.0f);
		EXPECT_GE(gPhysicsAccumulator, 0.0f);
	}
}

// However many steps a frame holds, even none, the vehicle is updated once before them and read
// back once after them. Within a step, driving comes before the chassis.
TEST_F(WorldFrameUpdate, AVehicleDrivesOncePerWholeStepBetweenItsUpdateAndItsReadBack)
{
	add("car", 3);
	const struct
	{
		std::uint32_t frameMs;
		int steps;
	} frames[] = {{16, 0}, {33, 2}, {50, 3}}; // one accumulator from empty: 16, 49, 65.67 ms
	// After the second frame 49 - 33.33 = 15.67 ms are carried over, and 50 more make the 65.67 of
	// the third, enough for three steps.
	gPhysicsAccumulator = 0.0f;
	for (const auto& frame : frames)
	{
		SCOPED_TRACE(frame.frameMs);
		// A new journal per frame, so entries of the frame before do not mix in.
		FrameJournal journal;
		update(frame.frameMs);
		std::vector<std::string> expected(1, "Vehicle::updateFrame car ");
		expected[0].append(std::to_string(frame.frameMs));
		for (int i = 0; i < frame.steps; ++i)
			expected.insert(expected.end(), {"Vehicle::stepDriving car", "Vehicle::updateChassisFrame car"});
		expected.push_back("Vehicle::syncFromPhysics car");
		// The filter drops the frame's own steps and keeps the calls made of the car.
		EXPECT_EQ(journal.starting("Vehicle::"), expected);
	}
}

// The wave clock counts updates, not time: a frame of 0 ms moves it as far as one of 5000 ms.
TEST_F(WorldFrameUpdate, TheWaveClockGrowsByOneSixtiethAFrameWhateverTheFrameTime)
{
	const std::uint32_t frames[] = {0, 16, 300, 5000};
	float expected = 0.0f;
	for (std::uint32_t ms : frames)
	{
		update(ms);
		// Summed in the same way as the clock itself, so both gather the same float rounding.
		expected += 1.0f / 60.0f;
		EXPECT_FLOAT_EQ(gWaveTime, expected) << ms;
	}
}

// The first update uses a fixed place even though a camera is already set, and raises
// gWorldUpdatedOnce; from the next one on the camera's position is taken.
TEST_F(WorldFrameUpdate, TheFirstUpdateStreamsRoundTheTownCentreLaterOnesRoundTheCamera)
{
	boost::intrusive_ptr<lumora::scene::CCameraSceneNode> camera(
		new lumora::scene::CCameraSceneNode(-1, vector3df(100, 200, 300), vector3df(0, 0, 0)), false);
	// This camera hangs in no scene that would work out its absolute position, so the test does
	// it.
	camera->updateAbsolutePosition(false);
	CameraManager::getInstance()->camera = camera.get();
	update(16);
	EXPECT_EQ(GS3DStuff::GetLastStreamingPosition(), vector3df(63400, 19300, 0));
	EXPECT_TRUE(gWorldUpdatedOnce);
	update(16);
	EXPECT_EQ(GS3DStuff::GetLastStreamingPosition(), vector3df(100, 200, 300));
}

// One update is not enough for rendering; once the second has run, the answer stays true.
TEST_F(WorldFrameUpdate, TheStateIsRenderableFromItsSecondUpdate)
{
	EXPECT_FALSE(state.IsRenderable());
	update(16);
	EXPECT_FALSE(state.IsRenderable());
	update(16);
	EXPECT_TRUE(state.IsRenderable());
	update(16);
	EXPECT_TRUE(state.IsRenderable());
}

// Follows one fee from start to idle. The value before the countdown decides: at or below 1699 the
// fee is taken once, and the text waits until no other message box is up. gFeeCharged keeps the
// later updates from charging again.
TEST_F(WorldFrameUpdate, AFeeIsChargedOnceShownWhenNoMessageIsUpAndEndsIdle)
{
	Player player;
	player.money = 1000;
	Player::currentPlayer = &player;
	gArrestFeeTimer = 2000;
	// The mission title left the slot-9 message on the title's slot.
	hud->getMessage(9)->show(-1, 0, 12);
	// 2000, 1900, ..., 1700: not yet; 1600 is the first served value at or below 1699.
	for (int i = 0; i < 4; ++i)
		update(100);
	EXPECT_EQ(player.money, 1000);
	EXPECT_EQ(gArrestFeeTimer, 1600);
	hud->getMessage(11)->show(12371, 3000);
	// Serves 1600, so the money goes from 1000 to 500, and the timer moves on to 1500 while the
	// text is held back.
	update(100);
	EXPECT_EQ(player.money, 500);
	EXPECT_TRUE(gFeeCharged);
	EXPECT_FALSE(hud->getMessage(9)->isActive()) << "another message box is up";
	hud->getMessage(11)->hide(true);
	// With the other box gone the text appears at once, although the charge was one update
	// earlier.
	update(100);
	EXPECT_EQ(player.money, 500) << "charged once";
	EXPECT_EQ(hud->getMessage(9)->getTextId(), 12399);
	EXPECT_EQ(hud->getMessage(9)->getTimeLeft(), 4000);
	EXPECT_EQ(hud->getMessage(9)->getTextSlot(), 9);
	// The timer stands at 1400 here, and thirteen updates of 100 ms bring it to 100.
	for (int i = 0; i < 13; ++i)
		update(100);
	EXPECT_EQ(gArrestFeeTimer, 100);
	update(100);
	EXPECT_EQ(gArrestFeeTimer, 0) << "0 is not below 0";
	// The countdown passes below 0, which sets the timer idle in the same update and clears the
	// charged mark for the next fee.
	update(100);
	EXPECT_EQ(gArrestFeeTimer, kIdleTimer);
	EXPECT_FALSE(gFeeCharged);
	EXPECT_EQ(player.money, 500) << "charged once";
}

// One timer is served per update, the arrest's first, and the hospital's stands still at 2000
// until the arrest's is idle.
TEST_F(WorldFrameUpdate, TheArrestFeeIsServedBeforeTheHospitalFee)
{
	Player player;
	Player::currentPlayer = &player;
	gArrestFeeTimer = 300;
	gHospitalFeeTimer = 2000;
	update(200);
	EXPECT_EQ(gArrestFeeTimer, 100);
	EXPECT_EQ(gHospitalFeeTimer, 2000);
	EXPECT_EQ(hud->getMessage(9)->getTextId(), 12399);
	// 100 - 200 falls below 0 and ends the arrest fee, but this update still belonged to it, so
	// the hospital timer has not moved.
	update(200);
	EXPECT_EQ(gArrestFeeTimer, kIdleTimer);
	EXPECT_EQ(gHospitalFeeTimer, 2000);
	// Takes the arrest text away, so a text seen later must come from the hospital fee.
	hud->getMessage(9)->hide(true);
	update(200);
	EXPECT_EQ(gHospitalFeeTimer, 1800);
	update(200);
	EXPECT_EQ(gHospitalFeeTimer, 1600);
	// The last value served was 1800, still above 1699; the next update serves 1600 and shows the
	// text.
	EXPECT_FALSE(hud->getMessage(9)->isActive());
	update(200);
	EXPECT_EQ(hud->getMessage(9)->getTextId(), 12396) << "the death text";
}

// Both timers start low enough to be charged at once, so unchanged money shows that the check for
// unlimited money comes first. One update clears both.
TEST_F(WorldFrameUpdate, UnlimitedMoneyClearsBothFeesWithoutCharging)
{
	Player player;
	player.money = 1000;
	player.unlimitedMoney = true;
	Player::currentPlayer = &player;
	gArrestFeeTimer = 1000;
	gHospitalFeeTimer = 1000;
	update(16);
	EXPECT_EQ(gArrestFeeTimer, kIdleTimer);
	EXPECT_EQ(gHospitalFeeTimer, kIdleTimer);
	EXPECT_EQ(player.money, 1000);
}

// The dialog opens at the update that finds the timer already below 0, not at the one that takes
// it there: 1 - 16 = -15 first, then the push and the return to idle, which prevents a second
// dialog.
TEST_F(WorldFrameUpdate, ABribeTimerCountsDownThenPushesTheBribeDialogOnce)
{
	StateMachine& machine = StateMachine::GetInstance();
	gBribeTimer = 1;
	update(16);
	EXPECT_EQ(gBribeTimer, -15);
	EXPECT_EQ(machine.GetStateCount(), 0);
	update(16);
	EXPECT_EQ(gBribeTimer, kIdleTimer);
	ASSERT_EQ(machine.GetStateCount(), 1);
	EXPECT_NE(dynamic_cast<GSCopBribe*>(machine.GetTopState()), nullptr);
	update(16);
	EXPECT_EQ(machine.GetStateCount(), 1) << "idle again";

	// A cinematic holds the countdown.
	gBribeTimer = 500;
	// Tests the hold with a running timer; TearDown resets this flag and takes down the dialog.
	ScriptManager::getInstance()->inCinematic = true;
	update(16);
	EXPECT_EQ(gBribeTimer, 500);
}

// Coming back to the state, by either call, moves the last frame's time up to just before the
// present, so the 60000 ms of the pause do not enter the world as one huge frame. The clock stands
// still during update(0), so the 1 ms comes from the return itself.
TEST_F(WorldFrameUpdate, ResumingAfterALongPauseGivesAFrameOfAboutOneMillisecond)
{
	update(16);
	clock.AdvanceMilliseconds(60000);
	state.Resume(StateMachine::GetInstance());
	update(0);
	EXPECT_EQ(gWorldFrameTime, 1u);
	clock.AdvanceMilliseconds(60000);
	state.OnNotifyFromBottom(StateMachine::GetInstance());
	update(0);
	EXPECT_EQ(gWorldFrameTime, 1u);
}

// Callers can go on using the returned pointer, so the stubs must hand back the very object they
// were given.
TEST_F(WorldFrameUpdate, TheStubsAnswerTheirFirstArgument)
{
	LevelObject object;
	lumora::scene::CEmptySceneNode node;
	EXPECT_EQ(GS3DStuff::StubSetFlag(&object, 4), &object);
	EXPECT_EQ(GS3DStuff::StubSetNodeAlpha(&node, 0.5f), &node);
	EXPECT_EQ(GS3DStuff::StubSetNodeColor(&node, 0xFF00FF00u, 2), &node);
}
} // namespace gs3dstuffupdatetest

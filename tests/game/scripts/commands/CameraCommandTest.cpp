// The camera, cinematic, fade and streaming-wait commands on a small world with a player and a car.
#include <vector>

#include <gtest/gtest.h>

#include "CommandWorld.h"
#include "Game/AI/WantedLevelManager.h"
#include "Game/Camera/CameraManager.h"
#include "Game/Camera/CameraObject.h"
#include "Game/LumoraExtensions/CCustomBatchGridSceneNode.h"
#include "Game/Menus/MenuManager.h"
#include "Game/Scripts/MissionManager.h"
#include "Game/Scripts/ScriptCommandsCamera.h"
#include "Game/Scripts/ScriptManager.h"
#include "Game/States/GS3DStuff.h"
#include "Game/Story/StoryManager.h"
#include "Utils/Tweak/TweakGlobals.h"
#include "fixtures/LogCapture.h"
#include "game/support/PackMenus.h"

namespace cameracommandtest
{
using commandworld::addCommand;
using commandworld::setText;
using commandworld::World;

// countSleep is a plain function with no object behind it, so what it sees is kept at namespace
// scope. SetUp puts the count back to 0 for each test.
int sleepsCounted = 0;
unsigned lastSleepMs = 0;
// Stands in for the real sleep while a test runs: it notes the call and returns at once, so polls
// of the streaming wait cost no real time.
void countSleep(unsigned ms)
{
	++sleepsCounted;
	lastSleepMs = ms;
}

// Most of what these commands change lives in singletons and globals, not in the script. SetUp
// therefore forces a known start, and TearDown puts the same values back, so no test sees the
// fade, menus or streaming state of another.
class CameraCommands : public ::testing::Test
{
protected:
	void SetUp() override
	{
		manager = ScriptManager::getInstance();
		manager->reset();
		// -999 in both slots means that no fade is active, so the first fade of a test starts its
		// own timer.
		manager->fadeValues[0] = manager->fadeValues[1] = -999;
		missions().clearFadedOut();
		MenuManager::getInstance().closeAllMenus(true);
		streamWaitSleep = &countSleep;
		sleepsCounted = 0;
		// 15 is the normal batch size in these tests; the streaming wait has to save this value
		// and return to it.
		g_collisionIterations = 15;
		savedStreamBatchLimit = 0;
		CCustomBatchGridSceneNode::streamYield.store(1);
		CCustomBatchGridSceneNode::clearCollisionQueues();
	}
	void TearDown() override
	{
		manager->reset();
		manager->fadeValues[0] = manager->fadeValues[1] = -999;
		missions().clearFadedOut();
		MenuManager::getInstance().closeAllMenus(true);
		// Puts the real sleep function back, so that code run after this fixture does not go on
		// counting.
		streamWaitSleep = &brix::Thread::Sleep;
		g_collisionIterations = 15;
		savedStreamBatchLimit = 0;
		CCustomBatchGridSceneNode::streamYield.store(1);
		CCustomBatchGridSceneNode::clearCollisionQueues();
		CameraManager::destroyInstance();
		WantedLevelManager::destroyInstance();
	}
	static MissionManager& missions() { return StoryManager::getInstance()->getMissionManager(); }
	// Slot 1 holds the alpha and slot 0 the remaining milliseconds.
	int alpha() const { return manager->fadeValues[1]; }
	int timeLeft() const { return manager->fadeValues[0]; }

	ScriptManager* manager = nullptr;
	World world;
	// Bound to the script inside world, so world has to be declared, and thus constructed, before
	// this reference.
	Script& script = world.script;
	menus_test::SPackMenus menusUp;
};

TEST_F(CameraCommands, FadeInStepsTheAlphaDownAndClearsTheFadeAfterTheTimerRunsOut)
{
	auto* fade = addCommand<FadeInCommand>(script);
	fade->m_field1 = 1000;
	fade->enter();
	std::vector<int> alphas;
	bool done = false;
	// The limit of 20 polls ends the loop even if the fade never reports done; 12 are expected.
	for (int poll = 0; poll < 20 && !done; ++poll)
	{
		done = fade->poll(100);
		alphas.push_back(alpha());
	}
	// The first poll only starts the timer, so alpha is a full 255. After that alpha is 255 * left
	// / 1000 rounded down: 900 ms left gives 229, 800 gives 204, 100 gives 25. Reaching 0 does not
	// finish the fade yet; one more poll clears it to -999 and returns true.
	const std::vector<int> expected = {255, 229, 204, 178, 153, 127, 102, 76, 51, 25, 0, -999};
	EXPECT_EQ(alphas, expected);
	EXPECT_TRUE(done);
	EXPECT_EQ(timeLeft(), -999);
}

TEST_F(CameraCommands, FadeEdgeCasesTable)
{
	// A step adds a new command, enters it and polls it the given number of times at 100 ms. The
	// expected values are read after the last poll.
	struct SStep
	{
		bool fadeOut;
		std::int32_t duration;
		int polls;
		bool done;
		int alpha;
		bool fadedOut;
	};
	struct SCase
	{
		const char* what;
		std::vector<SStep> steps;
	};
	// A 300 ms fade-out needs five polls: one to start, three to reach 255 and one to report done.
	// The split 500 ms fade-in shows that its progress is kept in the manager: the second command
	// carries on from the timer the first one started, and enter does not restart it. The
	// faded-out flag stays set until the fade-in is complete.
	const SCase cases[] = {
		{"fade-in of 0 completes at once and clears the fade", {{false, 0, 1, true, -999, false}}},
		{"fade-out alone leaves black and the flag", {{true, 300, 5, true, 255, true}}},
		{"a fade-in after a fade-out starts from black",
		 {{true, 300, 5, true, 255, true}, {false, 500, 1, false, 255, true}, {false, 500, 5, false, 0, true},
		  {false, 500, 1, true, -999, false}}},
		{"a second fade-out over black completes at once", {{true, 300, 5, true, 255, true}, {true, 300, 1, true, 255, true}}},
	};
	for (const SCase& c : cases)
	{
		SCOPED_TRACE(c.what);
		// The fade values and the flag belong to singletons, so a new World alone would not give
		// the case a clean start.
		manager->fadeValues[0] = manager->fadeValues[1] = -999;
		missions().clearFadedOut();
		World w;
		for (const SStep& step : c.steps)
		{
			ScriptCommand* command = nullptr;
			if (step.fadeOut)
			{
				auto* out = addCommand<FadeOutCommand>(w.script);
				out->m_field1 = step.duration;
				command = out;
			}
			else
			{
				auto* in = addCommand<FadeInCommand>(w.script);
				in->m_field1 = step.duration;
				command = in;
			}
			command->enter();
			// Overwritten by each poll, so the check sees the answer of the last one.
			bool done = false;
			for (int i = 0; i < step.polls; ++i)
				done = command->poll(100);
			EXPECT_EQ(done, step.done);
			EXPECT_EQ(alpha(), step.alpha);
			EXPECT_EQ(missions().isFadedOut(), step.fadedOut);
		}
	}
}

TEST_F(CameraCommands, ALongStepNeverStoresTheNoFadeAlpha)
{
	// 255 ms of fade-in, one step of 1000 ms: the unclamped share would be exactly -999.
	auto* in = addCommand<FadeInCommand>(script);
	in->m_field1 = 255;
	// With 1 ms left, a step of 1000 leads to -999, and 255 * -999 / 255 is -999 again, the mark
	// for no fade. Held at 0 instead, the fade stays active and is not done yet.
	manager->fadeValues[0] = 1;
	manager->fadeValues[1] = 255;
	EXPECT_FALSE(in->poll(1000));
	EXPECT_EQ(alpha(), 0);
	auto* out = addCommand<FadeOutCommand>(script);
	out->m_field1 = 255;
	// More time is left than the 255 ms the fade-out lasts, so the elapsed part would be negative.
	// Alpha must come out as 0 and not below it.
	manager->fadeValues[0] = 1000;
	manager->fadeValues[1] = 10;
	EXPECT_FALSE(out->poll(16));
	EXPECT_EQ(alpha(), 0) << "a timer left longer than the fade-out starts it black-free";
}

TEST_F(CameraCommands, FadeSkipsEndAtOnce)
{
	auto* out = addCommand<FadeOutCommand>(script);
	out->m_field1 = 1000;
	// One poll gets the fade going first, so the skip is tested on a running fade and not on one
	// that never started.
	out->poll(16);
	out->skip();
	EXPECT_EQ(alpha(), 255);
	EXPECT_TRUE(missions().isFadedOut());
	auto* in = addCommand<FadeInCommand>(script);
	in->m_field1 = 1000;
	// The fade-out before has left black and the flag behind, so this skip has to remove both.
	in->poll(16);
	in->skip();
	EXPECT_EQ(alpha(), -999);
	EXPECT_EQ(timeLeft(), -999);
	EXPECT_FALSE(missions().isFadedOut());
}

TEST_F(CameraCommands, RestoreCameraPicksTheVehicleOrOnFootMode)
{
	struct SCase
	{
		const char* what;
		int metatype;
		bool seated;
		bool enabled;
		int mode;
		float blend;
	};
	const SCase cases[] = {
		{"set-A vehicle: mode 2 at 0.1 s whatever field 1 says", 62, true, true, 2, 0.1f},
		{"another vehicle: mode 1 at 0.1 s", 10, true, true, 1, 0.1f},
		{"a disabled vehicle: on foot with field 1", 62, true, false, 0, 2.5f},
		{"not seated: on foot with field 1", 62, false, true, 0, 2.5f},
	};
	for (const SCase& c : cases)
	{
		SCOPED_TRACE(c.what);
		World w;
		Player& player = w.player("Player");
		Car& car = w.car("Car_01");
		car.setMetatype(c.metatype);
		if (!c.enabled)
			car.setFlags(car.getFlags() & ~LevelObject::kFlagEnabled);
		// The vehicle is set in all rows, so in the last one the missing driver flag alone makes
		// the player count as on foot.
		player.currentVehicle = &car;
		if (c.seated)
			player.flags |= Character::kDriverFlag;
		CameraManager* cameras = CameraManager::getInstance();
		// Mode 5 is none of the expected results, so a restore that did nothing would fail each
		// row.
		cameras->setMode(5, nullptr, -1.0f, 0);
		auto* restore = addCommand<RestorePlayerCameraCommand>(w.script);
		// The field is in milliseconds and the blend in seconds: 2500 becomes 2.5 on foot, while a
		// usable vehicle takes 0.1 instead.
		restore->m_field1 = 2500;
		restore->enter();
		EXPECT_EQ(cameras->getMode(), c.mode);
		EXPECT_EQ(cameras->getPlacedCamera(), nullptr);
		if (cameras->getCurrentCamera() != nullptr)
		{
			EXPECT_FLOAT_EQ(cameras->getPositionBlend().duration, c.blend);
		}
		// The camera manager goes before this row's World does, and the next row starts with a new
		// one.
		CameraManager::destroyInstance();
	}
}

TEST_F(CameraCommands, RestoreCameraSkipCutsWithoutBlend)
{
	Player& player = world.player("Player");
	Car& car = world.car("Car_01");
	car.setMetatype(62);
	player.currentVehicle = &car;
	player.flags |= Character::kDriverFlag;
	CameraManager* cameras = CameraManager::getInstance();
	cameras->setMode(5, nullptr, -1.0f, 0);
	auto* restore = addCommand<RestorePlayerCameraCommand>(script);
	restore->m_field1 = 2500;
	// The same seated setup and 2500 ms field as with enter, but skip has to reach mode 2 with a
	// blend of 0.
	restore->skip();
	EXPECT_EQ(cameras->getMode(), 2);
	if (cameras->getCurrentCamera() != nullptr)
	{
		EXPECT_FLOAT_EQ(cameras->getPositionBlend().duration, 0.0f);
	}
}

TEST_F(CameraCommands, ScriptedCameraTakesTheCameraObjectAndLogsAMissingOneOnce)
{
	// Declared outside the inner block so that it outlives the World in which it is registered by
	// name.
	CameraObject placed;
	{
		World w;
		w.player("Player");
		w.person("Contact_01", {100, 0, 0});
		w.name(placed, "Cam_Intro");
		CameraManager* cameras = CameraManager::getInstance();
		auto* set = addCommand<SetScriptedCameraCommand>(w.script);
		setText(set->m_field1, "Cam_Intro");
		setText(set->m_field2, "Contact_01");
		set->m_field3 = 1500;
		set->enter();
		EXPECT_EQ(cameras->getMode(), 3);
		EXPECT_EQ(cameras->getPlacedCamera(), placed.asCamera());
		// Enter also makes the camera object the subject of the script, and the skip below depends
		// on this.
		EXPECT_EQ(w.script.getSubject(), &placed);
		// Taken away by hand, so the camera found after skip must have been set by skip itself.
		cameras->setPlacedCamera(nullptr);
		set->skip();
		EXPECT_EQ(cameras->getPlacedCamera(), placed.asCamera()) << "the skip takes the subject's camera";

		LogCapture log(lumora::ELL_WARNING);
		// This name does exist but belongs to a person, not to a camera object. Enter must then
		// leave no placed camera, and the second enter must not warn again.
		setText(set->m_field1, "Contact_01");
		set->enter();
		set->enter();
		EXPECT_EQ(cameras->getPlacedCamera(), nullptr);
		EXPECT_EQ(log.count(lumora::ELL_WARNING), 1u) << log.text();
		CameraManager::destroyInstance();
	}
}

TEST_F(CameraCommands, BeginCinematicWaitsForTheFreePlayerAndNoMenu)
{
	Player& player = world.player("Player");
	Car& rented = world.car("Rental");
	// Low on purpose: the check at the end expects the cinematic's start to have raised the health
	// of the player's own vehicle above 9.
	rented.setHealth(5);
	player.playerVehicle = &rented;
	auto* begin = addCommand<BeginCinematicCommand>(script);
	begin->m_field1 = 1;
	begin->enter();
	// Enter already stores the switch value, while the mode stays 0 until a poll finds the player
	// free and no menu open.
	EXPECT_TRUE(manager->cinematicSwitchValue);
	MenuManager::getInstance().pushMenu("Map", true);
	EXPECT_FALSE(begin->poll(16));
	EXPECT_EQ(manager->getCinematicMode(), 0);
	MenuManager::getInstance().closeAllMenus(true);
	// A character entering a vehicle is not free for a cut-scene.
	player.vehicleTarget = &rented;
	player.flags |= Character::kFlagVehicleTransition;
	EXPECT_FALSE(begin->poll(16));
	// vehicleTarget stays set, so the flag alone is what held the cinematic back.
	player.flags &= ~Character::kFlagVehicleTransition;
	EXPECT_TRUE(begin->poll(16));
	EXPECT_EQ(manager->getCinematicMode(), 1);
	EXPECT_TRUE(script.isSkippable());
	EXPECT_GT(rented.getHealth(), 9);
}

TEST_F(CameraCommands, FinishCinematicFromModeTwoAndFromModeOne)
{
	world.player("Player");
	struct SCase
	{
		const char* what;
		int startMode;
	};
	const SCase cases[] = {{"bars in (mode 2)", 2}, {"bars still entering (mode 1)", 1}};
	for (const SCase& c : cases)
	{
		SCOPED_TRACE(c.what);
		// No bars are running in this test, so it sets the modes by hand to play their part.
		manager->setCinematicMode(c.startMode);
		script.setSkippable(true);
		auto* finish = addCommand<FinishCinematicCommand>(script);
		finish->enter();
		// While the bars are still entering, enter must leave mode 1 alone and the polls wait.
		// Only once mode 2 is reached does a poll move on to 3. From mode 2, enter makes that step
		// itself.
		if (c.startMode == 1)
		{
			EXPECT_EQ(manager->getCinematicMode(), 1);
			EXPECT_FALSE(finish->poll(16));
			manager->setCinematicMode(2);
			EXPECT_FALSE(finish->poll(16));
		}
		EXPECT_FALSE(script.isSkippable());
		EXPECT_EQ(manager->getCinematicMode(), 3);
		// Mode 3 is the way out; the command is done only when the mode has come back to 0.
		EXPECT_FALSE(finish->poll(16));
		manager->setCinematicMode(0);
		EXPECT_TRUE(finish->poll(16));
	}
	manager->setCinematicMode(2);
	auto* skipped = addCommand<FinishCinematicCommand>(script);
	skipped->skip();
	EXPECT_EQ(manager->getCinematicMode(), 0) << "the skip leaves the cinematic at once";
}

TEST_F(CameraCommands, StreamingWaitRaisesTheBatchAndGivesItBack)
{
	auto* wait = addCommand<WaitStreamingCommand>(script);
	wait->enter();
	// Idle streaming still costs one poll.
	EXPECT_FALSE(wait->poll(16));
	// The first poll raises the batch from 15 to 1500, keeps the 15 in savedStreamBatchLimit, sets
	// streamYield to 0 and sleeps once for 16 ms.
	EXPECT_EQ(g_collisionIterations, 1500);
	EXPECT_EQ(savedStreamBatchLimit, 15);
	EXPECT_EQ(CCustomBatchGridSceneNode::streamYield.load(), 0);
	EXPECT_EQ(sleepsCounted, 1);
	EXPECT_EQ(lastSleepMs, 16u);
	// The second poll finds streaming idle, restores the three values and returns without another
	// sleep. A saved limit of 0 means that nothing is waiting to be given back.
	EXPECT_TRUE(wait->poll(16));
	EXPECT_EQ(g_collisionIterations, 15);
	EXPECT_EQ(savedStreamBatchLimit, 0);
	EXPECT_EQ(CCustomBatchGridSceneNode::streamYield.load(), 1);
	EXPECT_EQ(sleepsCounted, 1);

	// Leaving the wait early has to restore the same values by either way out; otherwise the large
	// batch would stay on after the script has moved on. The same command is entered again, so
	// enter must also make it ready for reuse.
	for (bool skip : {true, false})
	{
		SCOPED_TRACE(skip ? "skip" : "abort");
		wait->enter();
		EXPECT_FALSE(wait->poll(16));
		if (skip)
			wait->skip();
		else
			wait->abort();
		EXPECT_EQ(g_collisionIterations, 15);
		EXPECT_EQ(savedStreamBatchLimit, 0);
		EXPECT_EQ(CCustomBatchGridSceneNode::streamYield.load(), 1);
	}
}

TEST_F(CameraCommands, StreamingWaitShowsTheLoadingTextOnlyAfterThreeSeconds)
{
	// Kept so that the global can be given back at the end of the test.
	const bool collisions = gCreateCollisions;
	gCreateCollisions = true;
	// A queued collision keeps streaming busy for as long as the test wants, until the queues are
	// cleared further down.
	CCustomBatchGridSceneNode::queueCollisionCreate(7);
	ASSERT_FALSE(GS3DStuff::IsStreamingIdle());
	MenuManager& menus = MenuManager::getInstance();
	// -1 means that slot 22 shows no text, so a later change can be put down to the wait.
	menus.setHudTextId(22, -1);
	auto* wait = addCommand<WaitStreamingCommand>(script);
	wait->m_field1 = 1;
	wait->enter();
	EXPECT_TRUE(manager->isHoldingForStreaming()) << "field 1 holds every script";
	// 30 polls of 100 ms make exactly 3000, and the text must not be up yet. The next poll passes
	// three seconds and shows it.
	for (int i = 0; i < 30; ++i)
		EXPECT_FALSE(wait->poll(100));
	EXPECT_EQ(streamWaitTotal, 3000);
	EXPECT_EQ(menus.getHudTextId(22), -1);
	EXPECT_FALSE(wait->poll(100));
	EXPECT_NE(menus.getHudTextId(22), -1);
	// Still 15 after 31 polls: the limit is saved once, and a later poll must not replace it with
	// the raised 1500.
	EXPECT_EQ(savedStreamBatchLimit, 15);
	CCustomBatchGridSceneNode::clearCollisionQueues();
	EXPECT_TRUE(wait->poll(100));
	EXPECT_EQ(menus.getHudTextId(22), -1);
	EXPECT_EQ(g_collisionIterations, 15);
	// The 31 waiting polls slept once each, and the poll that finished did not.
	EXPECT_EQ(sleepsCounted, 31);
	gCreateCollisions = collisions;
}

} // namespace cameracommandtest

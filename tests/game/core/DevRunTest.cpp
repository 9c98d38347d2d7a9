/*
 * Drives DevRun one frame at a time with small scripts and checks what each command leaves on the
 * camera node, on the characters and in the log. A test first configures the run with its script,
 * then calls frame(tick), which sets the tick the run reads and begins a world frame; commands
 * that have come due take effect inside that call. Tests that name objects create the
 * GameObjectManager before the first frame and destroy it at their end, while the fixture resets
 * the run and the camera.
 */
#include <string>

#include <gtest/gtest.h>

#include "Game/Camera/CameraManager.h"
#include "Game/Dev/DevRun.h"
#include "Game/Characters/Character.h"
#include "Game/World/GameObjectManager.h"
#include "Game/World/LevelObject.h"
#include "fixtures/LogCapture.h"
#include "fixtures/TempDir.h"
#include "game/core/DevRunCameraFixture.h"
#include "lumora/scene/CCameraSceneNode.h"

namespace
{
// An object no list holds, found by a lookup of its own.
LevelObject* gUnlisted = nullptr;
// Answers null once gUnlisted is cleared, so a lookup that is still registered does not touch the
// test's local object after the test.
LevelObject* findUnlisted(const std::string& name)
{
	return gUnlisted != nullptr && name == gUnlisted->getName() ? gUnlisted : nullptr;
}

// The run on a camera of its own, as the camera manager answers it without a device.
class DevRunCamera : public DevRunCameraFixture
{
protected:
	// Hides the base's three-argument configure and drops the error text; a test that checks the
	// reason calls DevRun directly.
	bool configure(const std::string& script)
	{
		std::string error;
		return DevRunCameraFixture::configure(script, error, "look.txt");
	}
};
} // namespace

TEST_F(DevRunCamera, GlidesFromWhereItIsOverTheTicksAndStaysWhateverMovesIt)
{
	// The glide covers 400 units in 4 ticks, so each tick moves the camera by 100.
	ASSERT_TRUE(configure("10 camera 400 0 0 400 100 0 4\n"));
	frame(3);
	EXPECT_EQ(node->getPosition(), lumora::core::vector3df(0, 0, 0)) << "nothing before the tick";
	EXPECT_FALSE(DevRun::getInstance().holdsCamera());
	// Frames may skip ticks: the command runs at the first frame at or after its own.
	const float expectedX[] = {100, 200, 300, 400, 400};
	// The command's own tick is 10, but its first frame is 12, and the glide counts from there: 12
	// gives 100, 13 gives 200, 15 reaches 400 and 16 stays.
	int tick = 12;
	for (float x : expectedX)
	{
		frame(tick++);
		EXPECT_FLOAT_EQ(node->getPosition().X, x) << tick;
		// The target glides by the same fraction as the eye: at X 100 a quarter is done, so Y is
		// 10 + 90 / 4 = 32.5.
		EXPECT_FLOAT_EQ(node->getTarget().Y, 10.0f + (100.0f - 10.0f) * x / 400.0f) << tick;
	}
	// The camera manager (or anything else) moving the camera does not take it away.
	node->setPosition(lumora::core::vector3df(-5, -5, -5));
	node->setTarget(lumora::core::vector3df(1, 1, 1));
	// Puts the held pose back without a new frame or tick.
	DevRun::getInstance().holdCamera();
	EXPECT_EQ(node->getAbsolutePosition(), lumora::core::vector3df(400, 0, 0));
	EXPECT_EQ(node->getTarget(), lumora::core::vector3df(400, 100, 0));
}

TEST_F(DevRunCamera, WithoutGlideTicksTheCameraIsThereAtOnceAndPlayOutsideTheMenuDoesNothing)
{
	// Both commands are due in the same frame, so the play that finds no menu must not keep the
	// camera command after it from running.
	ASSERT_TRUE(configure("0 play\n0 camera 7 8 9 7 9 9\n"));
	frame(0);
	EXPECT_EQ(node->getAbsolutePosition(), lumora::core::vector3df(7, 8, 9));
	EXPECT_EQ(node->getTarget(), lumora::core::vector3df(7, 9, 9));
}

TEST_F(DevRunCamera, ABadScriptOrTraceFileIsRefusedWithItsReason)
{
	std::string error;
	ASSERT_TRUE(dir.write("bad.txt", "1 play\n2 fly 1 2\n"));
	EXPECT_FALSE(DevRun::getInstance().configure(dir.file("bad.txt"), "", error));
	EXPECT_EQ(error, dir.file("bad.txt") + ": line 2: unknown command \"fly\"");
	ASSERT_TRUE(dir.write("good.txt", "1 play\n"));
	// The script is good here; the folder "missing" was not created, so opening the trace is what
	// fails.
	EXPECT_FALSE(DevRun::getInstance().configure(dir.file("good.txt"), dir.file("missing/objects.csv"), error));
	EXPECT_NE(error.find("objects.csv: cannot be written"), std::string::npos) << error;
}

TEST_F(DevRunCamera, FollowsTheNamedObjectAtItsOffsetLookingAtItsChestAndFindsUnlistedOnesThroughALookup)
{
	GameObjectManager* objects = GameObjectManager::createInstance();
	LevelObject* walker = new LevelObject();
	walker->setName("PedM_01");
	walker->setPosition(lumora::core::vector3df(63000, 14600, 0));
	objects->addObject(walker, GameObjectManager::kActive);
	// The tram is not added to the manager, so only findUnlisted can find it.
	LevelObject tram;
	tram.setName("Tram_01");
	tram.setPosition(lumora::core::vector3df(56000, 21700, 0));
	gUnlisted = &tram;
	DevRun::getInstance().addObjectLookup(&findUnlisted);
	LogCapture log(lumora::ELL_WARNING);

	ASSERT_TRUE(configure("1 camera PedM_01 400 0 100\n5 camera Tram_01 0 -500 300\n8 camera Nobody 1 1 1\n"));
	frame(1);
	// Position plus offset: 63000 + 400, 14600 + 0 and 0 + 100. The target is the object's own
	// position raised by 120.
	EXPECT_EQ(node->getAbsolutePosition(), lumora::core::vector3df(63400, 14600, 100));
	EXPECT_EQ(node->getTarget(), lumora::core::vector3df(63000, 14600, 120));
	walker->setPosition(lumora::core::vector3df(63000, 15000, 0));
	frame(2);
	EXPECT_EQ(node->getAbsolutePosition(), lumora::core::vector3df(63400, 15000, 100)) << "it keeps up";
	node->setPosition(lumora::core::vector3df(-5, -5, -5));
	DevRun::getInstance().holdCamera();
	EXPECT_EQ(node->getAbsolutePosition(), lumora::core::vector3df(63400, 15000, 100)) << "whatever moves the camera";
	frame(5);
	EXPECT_EQ(node->getAbsolutePosition(), lumora::core::vector3df(56000, 21200, 300));
	EXPECT_EQ(node->getTarget(), lumora::core::vector3df(56000, 21700, 120));
	// The failed lookup happens at tick 8; the frame at 9 shows that the warning is given once and
	// not in each frame.
	frame(8);
	frame(9);
	EXPECT_EQ(node->getAbsolutePosition(), lumora::core::vector3df(56000, 21200, 300)) << "a name that finds nothing keeps the pose";
	EXPECT_EQ(log.count(lumora::ELL_WARNING), 1u) << log.text();
	EXPECT_TRUE(log.contains("camera Nobody: no such object")) << log.text();

	// The tram goes out of scope with this test, so the pointer to it has to be cleared.
	gUnlisted = nullptr;
	GameObjectManager::destroyInstance();
}

TEST_F(DevRunCamera, WalkToWalksTheNamedCharacterUntilItArrivesAndRefusesWhatIsNoCharacter)
{
	GameObjectManager* objects = GameObjectManager::createInstance();
	auto* walker = new Character();
	walker->setName("PedM_01");
	objects->addObject(walker, GameObjectManager::kActive);
	LevelObject* crate = new LevelObject();
	crate->setName("Crate_01");
	objects->addObject(crate, GameObjectManager::kActive);
	LogCapture log(lumora::ELL_WARNING);

	ASSERT_TRUE(configure("1 walk-to PedM_01 63000 15800 80\n2 walk-to Crate_01 0 0\n3 wander Nobody\n"));
	frame(1);
	EXPECT_EQ(walker->hasDestination, 1);
	// The script gives only X and Y; Z is 0 here.
	EXPECT_EQ(walker->destination, lumora::core::vector3df(63000, 15800, 0));
	// The radius is kept squared, so 80 is stored as 6400.
	EXPECT_EQ(walker->arrivalRadiusSq, 80 * 80);
	EXPECT_EQ(DevRun::getInstance().walkerCount(), 1u);
	frame(2);
	frame(3);
	EXPECT_EQ(DevRun::getInstance().walkerCount(), 1u) << "neither a crate nor a missing name walks";
	EXPECT_TRUE(log.contains("walk-to Crate_01: no such character")) << log.text();
	EXPECT_TRUE(log.contains("wander Nobody: no such character")) << log.text();

	// At the destination the walk ends: the character arrives and the script lets it go.
	ASSERT_TRUE(configure("1 walk-to PedM_01 63000 15800 80\n"));
	// 50 units from the destination, inside the radius of 80. The new script starts over, so its
	// tick 1 is due although the last frame was at 3.
	walker->setPosition(lumora::core::vector3df(63050, 15800, 0));
	frame(1);
	EXPECT_EQ(DevRun::getInstance().walkerCount(), 0u) << "within 80 units it has arrived";
	EXPECT_EQ(walker->hasArrivedFlag(), 1);
	ASSERT_TRUE(configure("1 walk-to PedM_01 63000 15800 80\n"));
	// 15800 - 14600 leaves 1,200 units to go, well outside the radius.
	walker->setPosition(lumora::core::vector3df(63000, 14600, 0));
	frame(1);
	ASSERT_EQ(DevRun::getInstance().walkerCount(), 1u) << "1,200 units away it walks on";

	// Without a navigation mesh under it a wander has nowhere to go: it says so and ends.
	ASSERT_TRUE(configure("1 wander PedM_01\n"));
	// One walk was still under way before this script, so a count of 0 also shows that it was not
	// carried over.
	frame(1);
	EXPECT_EQ(DevRun::getInstance().walkerCount(), 0u);
	EXPECT_TRUE(log.contains("wander PedM_01: the navigation mesh gives no point to walk to")) << log.text();
	ASSERT_TRUE(configure("1 walk-to PedM_01 63000 15800 80\n"));
	frame(1);
	ASSERT_EQ(DevRun::getInstance().walkerCount(), 1u);

	// A character that leaves the world ends its walk.
	objects->destroyObject(walker);
	// No command is due at this tick: the frame itself notices that the walker is gone. The
	// pointer must not be used after destroyObject.
	frame(4);
	EXPECT_EQ(DevRun::getInstance().walkerCount(), 0u);
	EXPECT_TRUE(log.contains("PedM_01 is gone")) << log.text();
	GameObjectManager::destroyInstance();
}

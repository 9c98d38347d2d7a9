// The camera manager: switches, blends, the ground clearance and the re-creation.
#include <gtest/gtest.h>

#include "CameraRig.h"
#include "Game/Camera/OnFootCamera.h"

namespace cameramanagertest
{
using lumora::core::vector3df;
using namespace camerarig;

// Drives the camera manager through mode switches and timed updates, and reads the result back
// from the manager or from the scene camera it moves. A test places fake characters or vehicles,
// calls setMode() with a blend time, then steps update() in milliseconds. A blend time of -1
// switches at once, while zero or more needs updates before the new camera is ready. The fixture
// starts each test with a fresh manager, and the tests that destroy it must hand the scene camera
// to the new one.
class CameraManagerTest : public ::testing::Test, public CameraFixture
{
};

TEST_F(CameraManagerTest, PlacementZeroPutsTheCameraBehindTheCharacter)
{
	FakeCharacter& player = character();
	CameraManager* cameras = manager();
	cameras->setMode(CameraManager::EM_ON_FOOT, &player, -1.0f, Camera::EP_BEHIND);
	expectNear(cameras->getPosition(), vector3df(0, -450, 250));
	expectNear(cameras->getTarget(), vector3df(0, 0, 180));
	expectNear(*player.getAimPointRef(), vector3df(0, -1, 0), 1e-5f);
	// The first switch cuts: the scene camera is there at once.
	expectNear(sceneCamera->getPosition(), vector3df(0, -450, 250));
	expectNear(sceneCamera->getTarget(), vector3df(0, 0, 180));
	// It keeps 450 behind, 250 above and looks 180 above the feet as the character walks.
	player.at = vector3df(0, 1000, 0);
	// The step of 1000 is past the catch-up distance, so the update must last the full 0.1 s: a
	// shorter one would leave the camera part of the way. It ends at 1000 - 450 = 550.
	cameras->update(100);
	expectNear(sceneCamera->getPosition(), vector3df(0, 550, 250));
	expectNear(sceneCamera->getTarget(), vector3df(0, 1000, 180));
}

TEST_F(CameraManagerTest, ACutActivatesAtOnceAndAZeroBlendAtTheNextUpdate)
{
	FakeCharacter& player = character();
	FakeVehicle& car = vehicle(vector3df(1000, 0, 0));
	CameraManager* cameras = manager();
	cameras->setMode(CameraManager::EM_ON_FOOT, &player, -1.0f, 0);
	EXPECT_TRUE(cameras->isCurrentCameraReady());
	EXPECT_FALSE(cameras->isBlending());

	// Zero is not a cut: the mode changes here, but the vehicle camera is activated by the next
	// update. The car's radio count marks that moment, going from 0 to 1 with the update.
	cameras->setMode(CameraManager::EM_VEHICLE, &car, 0.0f, 0);
	EXPECT_TRUE(cameras->isCurrentMode(CameraManager::EM_VEHICLE));
	EXPECT_FALSE(cameras->isCurrentCameraReady());
	EXPECT_TRUE(cameras->isBlending());
	EXPECT_EQ(car.getRadioStarts(), 0);
	cameras->update(16);
	EXPECT_TRUE(cameras->isCurrentCameraReady());
	EXPECT_FALSE(cameras->isBlending());
	EXPECT_EQ(car.getRadioStarts(), 1);

	// Cutting back gives the timed blend below a ready camera to start from.
	cameras->setMode(CameraManager::EM_ON_FOOT, &player, -1.0f, 0);
	EXPECT_TRUE(cameras->isCurrentCameraReady());
	// A blend of 0.3 s completes after 0.3 s of updates, not before.
	cameras->setMode(CameraManager::EM_VEHICLE, &car, 0.3f, 0);
	// Two updates make 0.2 s of the 0.3 s, so the camera is not ready yet. The 150 ms after them
	// pass the end at 0.35 s, and the further 16 ms allow for an activation that comes one update
	// later.
	for (int i = 0; i < 2; ++i)
		cameras->update(100);
	EXPECT_FALSE(cameras->isCurrentCameraReady());
	cameras->update(150);
	cameras->update(16);
	EXPECT_TRUE(cameras->isCurrentCameraReady());
}

TEST_F(CameraManagerTest, TheGroundLiftsOnlyTheOnFootAndVehicleCameras)
{
	// With the ground at 100, a lifted camera ends at 150, which is 50 above it. A camera at 120
	// is raised to that height and one at 200 stays.
	ASSERT_TRUE(loadFlatGround(100));
	struct SCase
	{
		int mode;
		float cameraZ;
		bool special;
		float expected;
	};
	const SCase cases[] = {
		{CameraManager::EM_ON_FOOT, 120.0f, false, 150.0f},
		{CameraManager::EM_ON_FOOT, 200.0f, false, 200.0f},
		{CameraManager::EM_FOLLOW, 120.0f, false, 120.0f},
		// Over the special group only the floor of 25 holds below it; above it the ground counts.
		{CameraManager::EM_ON_FOOT, 20.0f, true, 25.0f},
		{CameraManager::EM_ON_FOOT, 30.0f, true, 150.0f},
	};
	for (const SCase& c : cases)
	{
		SCOPED_TRACE(testing::Message() << "mode " << c.mode << " z " << c.cameraZ << " special " << c.special);
		// A new manager for each case keeps the pose and camera of the case before out of the
		// result.
		CameraManager::destroyInstance();
		manager()->setSceneCamera(sceneCamera);
		// Naming the walkway as the special group turns the loaded square into special ground. The
		// 6 is the value the fixture's destructor restores.
		Character::specialNavGroup = c.special ? nav_fixtures::kWalkway : 6;
		CameraManager* cameras = manager();
		if (c.mode == CameraManager::EM_ON_FOOT)
		{
			// The camera stands 250 above the feet.
			FakeCharacter& player = character(vector3df(0, 0, c.cameraZ - 250.0f));
			player.onMesh(nav_fixtures::kWalkway);
			cameras->setMode(c.mode, &player, -1.0f, 0);
		}
		else
		{
			// The follow camera stands 200 above the vehicle, so for a height of 120 the bus is
			// put at -80.
			FakeVehicle& bus = vehicle(vector3df(0, 0, c.cameraZ - 200.0f));
			// The bus is put on the walkway too, so that its camera staying at 120 comes from the
			// mode and not from a lack of ground under it.
			auto* attributes = new PhysicAttributes;
			attributes->create(1, nullptr, false);
			bus.setPhysicAttributes(attributes);
			const float point[3] = {0, 0, 0};
			attributes->setNavTriangle(nav_fixtures::kWalkway, 0, point);
			cameras->setMode(c.mode, &bus, -1.0f, 0);
		}
		cameras->update(16);
		EXPECT_FLOAT_EQ(sceneCamera->getPosition().Z, c.expected);
	}
}

TEST_F(CameraManagerTest, AFarStepOnFootIsCaughtUpInATenthOfASecondAndInAVehicleAtOnce)
{
	FakeCharacter& player = character();
	CameraManager* cameras = manager();
	cameras->setMode(CameraManager::EM_ON_FOOT, &player, -1.0f, 0);
	cameras->update(16);
	// 55 units is past the catch-up distance (the square root of 3000, about 54.8).
	player.at = vector3df(55, 0, 0);
	cameras->update(50);
	// 50 ms is half of the 0.1 s catch-up, so the camera has covered half of the 55 units.
	EXPECT_NEAR(sceneCamera->getPosition().X, 27.5f, 0.01f);
	cameras->update(50);
	EXPECT_NEAR(sceneCamera->getPosition().X, 55.0f, 0.01f);
	// A 54-unit step is followed at once.
	player.at = vector3df(109, 0, 0);
	cameras->update(50);
	EXPECT_NEAR(sceneCamera->getPosition().X, 109.0f, 0.01f);

	FakeVehicle& car = vehicle();
	player.setVehicle(&car);
	player.flags |= Character::kDriverFlag;
	// From 109 to 164 is again 55 units, the step that lagged on foot. The mode has not changed,
	// so being the driver of a vehicle is what makes the camera follow at once.
	player.at = vector3df(164, 0, 0);
	cameras->update(50);
	EXPECT_NEAR(sceneCamera->getPosition().X, 164.0f, 0.01f);
	// The fixture's vehicles are destroyed before its characters, so the player must let go of the
	// car first.
	player.setVehicle(nullptr);
}

TEST_F(CameraManagerTest, ANewManagerStartsInModeZeroWithoutACameraAndFiftyDegrees)
{
	FakeCharacter& player = character();
	// The old manager gets another mode, a target and a narrow view, so that anything carried over
	// to the new one would show below.
	manager()->setMode(CameraManager::EM_AIM, &player, -1.0f, 0);
	manager()->setFovDegrees(20.0f);
	CameraManager::destroyInstance();
	CameraManager* fresh = manager();
	EXPECT_EQ(fresh->getMode(), CameraManager::EM_ON_FOOT);
	EXPECT_EQ(fresh->getCurrentCamera(), nullptr);
	EXPECT_EQ(fresh->getCurrentTargetObject(), nullptr);
	EXPECT_EQ(fresh->setCurrentCameraTarget(&player), nullptr);
	fresh->setSceneCamera(sceneCamera);
	EXPECT_NEAR(fresh->getFovDegrees(), 50.0f, 1e-4f);
	EXPECT_FLOAT_EQ(sceneCamera->getNearValue(), 50.0f);
	EXPECT_FLOAT_EQ(sceneCamera->getFarValue(), 8000.0f);
	// Without a current camera the update and the zoom do nothing.
	fresh->update(16);
	fresh->setZoom(10.0f);
	EXPECT_NEAR(fresh->getFovDegrees(), 50.0f, 1e-4f);
}

TEST_F(CameraManagerTest, SwitchesToMissingCamerasChangeOnlyTheMode)
{
	FakeCharacter& player = character();
	CameraManager* cameras = manager();
	// No placed camera has been set, so the mode is recorded while the current camera stays null.
	cameras->setMode(CameraManager::EM_PLACED, nullptr, 0.0f, 0);
	EXPECT_EQ(cameras->getCurrentCamera(), nullptr);
	EXPECT_EQ(cameras->getMode(), CameraManager::EM_PLACED);
	// With no current camera there is nothing for an unknown mode to re-activate.
	cameras->setMode(9, &player, 0.0f, 0);
	EXPECT_EQ(cameras->getCurrentCamera(), nullptr);
	cameras->setMode(CameraManager::EM_ON_FOOT, &player, -1.0f, 0);
	Camera* onFoot = cameras->getCurrentCamera();
	// A mode outside 0-5 re-activates the current camera.
	cameras->setMode(7, &player, -1.0f, Camera::EP_FRONT);
	EXPECT_EQ(cameras->getCurrentCamera(), onFoot);
	// The front placement moves the camera from -450 to 450 along Y, which proves that the
	// activation ran again.
	expectNear(cameras->getPosition(), vector3df(0, 450, 250));
	EXPECT_FALSE(cameras->isCurrentMode(7));
}

TEST_F(CameraManagerTest, FramingPutsTheCharacterBetweenTheCameraAndTheObject)
{
	FakeCharacter& player = character();
	FakeVehicle& car = vehicle(vector3df(1000, 0, 0));
	CameraManager* cameras = manager();
	cameras->setMode(CameraManager::EM_ON_FOOT, &player, -1.0f, 0);
	// The car lies on the +X side, so the camera is sent 450 to the -X side of the player. The
	// blend has only begun, so its end values are checked and not the present position.
	cameras->frameObject(&car);
	EXPECT_TRUE(cameras->isBlending());
	EXPECT_TRUE(cameras->isCurrentMode(CameraManager::EM_ON_FOOT));
	expectNear(cameras->getPositionBlend().end, vector3df(-450, 0, 250));
	expectNear(cameras->getTargetBlend().end, vector3df(0, 0, 180));
}
} // namespace cameramanagertest

// The on-foot, vehicle, follow and placed cameras.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <memory>
#include <string>

#include "CameraRig.h"
#include "Game/Camera/CameraObject.h"
#include "Game/Camera/CameraObjectRecord.h"
#include "Game/Camera/FollowCamera.h"
#include "Game/Camera/OnFootCamera.h"
#include "Game/Camera/VehicleCamera.h"
#include "Game/World/GameObjectManager.h"
#include "Game/World/ObjectRecordReader.h"
#include "Game/World/ObjectRecords.h"
#include "fixtures/CameraObjectWriter.h"

namespace camerakindstest
{
using lumora::core::vector3df;
using namespace camerarig;

//! The angle of the camera from the vertical through the centre, in degrees.
float angleFromVertical(const vector3df& eye, const vector3df& center)
{
	vector3df d = eye - center;
	d.normalize();
	return std::acos(d.Z) * 57.29578f;
}

class CameraKindsTest : public ::testing::Test, public CameraFixture
{
protected:
	//! The orbit the manager runs, with the pitch axis of the camera's view.
	static void orbit(Camera& camera, float dt, const vector3df& center)
	{
		vector3df forward = camera.getTarget() - camera.getPosition();
		forward.Z = 0.0f;
		forward.normalize();
		const vector3df axis(-forward.Y, forward.X, 0.0f);
		camera.orbit(dt, center, (camera.getPosition() - center).getLength(), vector3df(0, 0, 1), axis, 80.0f, 45.0f);
	}
};

TEST_F(CameraKindsTest, APitchOutOfTheBandIsHeldBackOnFootAndDroppedInAVehicle)
{
	FakeCharacter& player = character();
	OnFootCamera onFoot;
	onFoot.activate(&player, 0);
	const float start = angleFromVertical(onFoot.getPosition(), player.at);
	ASSERT_NEAR(start, 60.95f, 0.05f);
	// A drag of 40 pixels asks for 5 rad/s: 0.1 s of it would take the camera past the band.
	onFoot.setRotationInput(0.0f, 40.0f);
	const vector3df before = onFoot.getPosition();
	orbit(onFoot, 0.1f, player.at);
	expectNear(onFoot.getPosition(), before);
	EXPECT_FLOAT_EQ(onFoot.getPitchRate(), -5.0f);
	// Held back, it waits: the same pitch still does not apply later...
	orbit(onFoot, 0.1f, player.at);
	expectNear(onFoot.getPosition(), before);
	// ...while a small one that stays in the band does, and clears the rate.
	onFoot.setRotationInput(0.0f, 8.0f);
	orbit(onFoot, 0.1f, player.at);
	const float moved = angleFromVertical(onFoot.getPosition(), player.at);
	EXPECT_GE(moved, 45.0f);
	EXPECT_LE(moved, 80.0f);
	EXPECT_GT(std::fabs(moved - start), 1.0f);
	EXPECT_FLOAT_EQ(onFoot.getPitchRate(), 0.0f);
	// The other way, back into the band from outside it, always applies.
	onFoot.setPosition(player.at + vector3df(0, -100, 440));
	const float outside = angleFromVertical(onFoot.getPosition(), player.at);
	ASSERT_LT(outside, 45.0f);
	onFoot.setRotationInput(0.0f, -8.0f);
	orbit(onFoot, 0.1f, player.at);
	EXPECT_GT(angleFromVertical(onFoot.getPosition(), player.at), outside);

	FakeVehicle& car = vehicle();
	VehicleCamera chase;
	chase.activate(&car, 0);
	const vector3df chaseBefore = chase.getPosition();
	chase.setRotationInput(0.0f, 40.0f);
	orbit(chase, 0.1f, car.at);
	expectNear(chase.getPosition(), chaseBefore);
	EXPECT_FLOAT_EQ(chase.getPitchRate(), 0.0f);
}

TEST_F(CameraKindsTest, AimingAtATargetIgnoresHorizontalDragsAndStaysOppositeIt)
{
	FakeCharacter& player = character();
	FakeCharacter& enemy = character(vector3df(1000, 0, 0));
	OnFootCamera onFoot;
	onFoot.activate(&player, 0);
	player.target = &enemy;
	player.targetLocked = 1;
	const vector3df before = onFoot.getPosition();
	onFoot.setRotationInput(60.0f, 0.0f);
	orbit(onFoot, 0.1f, player.at);
	expectNear(onFoot.getPosition(), before);
	onFoot.update(0.016f);
	expectNear(onFoot.getPosition(), vector3df(-450, 0, 250));
	// Without the lock the same drag turns it: 60 / 320 x 100 rad/s for 0.1 s about the vertical.
	player.targetLocked = 0;
	player.target = nullptr;
	onFoot.setRotationInput(60.0f, 0.0f);
	orbit(onFoot, 0.1f, player.at);
	const float turned = std::atan2(onFoot.getPosition().Y, onFoot.getPosition().X) - std::atan2(0.0f, -450.0f);
	EXPECT_NEAR(std::remainder(turned, 2.0f * 3.14159265f), 60.0f / 320.0f * 100.0f * 0.1f, 1e-3f);
}

TEST_F(CameraKindsTest, TheVehicleCameraKeepsItsDistanceWithinTheVehiclesRange)
{
	FakeVehicle& car = vehicle();
	VehicleCamera chase;
	chase.activate(&car, 0);
	EXPECT_FLOAT_EQ(chase.getDistance(), 600.0f);
	expectNear(chase.getPosition(), vector3df(0, -600, 200));
	expectNear(chase.getTarget(), vector3df(0, 400, 100));
	// Seen from a little to the side the distance breathes with the speed.
	chase.setPosition(vector3df(-100, -300, 200));
	car.speed = 1000.0f;
	chase.update(1.0f);
	EXPECT_FLOAT_EQ(chase.getDistance(), 600.0f);
	car.speed = 0.0f;
	chase.update(1.0f);
	EXPECT_FLOAT_EQ(chase.getDistance(), 300.0f);
	chase.update(1.0f);
	EXPECT_FLOAT_EQ(chase.getDistance(), 300.0f);
}

TEST_F(CameraKindsTest, TheFollowCameraStaysWithAStillVehicle)
{
	FakeVehicle& car = vehicle(vector3df(100, 0, 0));
	FollowCamera follow;
	follow.activate(&car, 0);
	expectNear(follow.getPosition(), vector3df(100, -600, 200));
	follow.setPosition(vector3df(1, 2, 3));
	follow.update(0.1f);
	expectNear(follow.getPosition(), vector3df(1, 2, 3));
	car.at = vector3df(100, 500, 0);
	follow.update(0.1f);
	expectNear(follow.getPosition(), vector3df(100, -100, 200));
	expectNear(follow.getTarget(), vector3df(100, 900, 100));
	vector3df ref;
	follow.getReferenceVector(ref);
	expectNear(ref, vector3df(0, 1, 0));
	// It takes no drag.
	follow.setRotationInput(100.0f, 100.0f);
	orbit(follow, 0.1f, car.at);
	expectNear(follow.getPosition(), vector3df(100, -100, 200));
}

TEST_F(CameraKindsTest, ACameraObjectOfACharacterInACarFollowsTheCarWithUnturnedOffsets)
{
	SLevelObjectRecord head;
	head.type = 10;
	head.name = "Cam_Test";
	head.x = 0.0f;
	head.y = -300.0f;
	head.z = 200.0f;
	SCameraObjectRecord tail;
	tail.lookAt[0] = 0;
	tail.lookAt[1] = 100;
	tail.lookAt[2] = 50;
	CameraObject placed;
	ASSERT_TRUE(placed.initFromData(head, tail));
	// Never activated with an object it is a fixed camera.
	placed.activate(nullptr, 0);
	expectNear(placed.getCameraPosition(), vector3df(0, -300, 200));
	expectNear(placed.getTarget(), vector3df(0, 100, 50));
	EXPECT_FALSE(placed.isInSpecialNavGroup());

	FakeCharacter& driver = character();
	FakeVehicle& car = vehicle(vector3df(1000, 0, 0));
	// A quarter turn anticlockwise.
	car.turn = lumora::core::quaternion(0.0f, 0.0f, std::sin(0.7853982f), std::cos(0.7853982f));
	driver.setVehicle(&car);
	driver.flags |= Character::kDriverFlag;
	placed.activate(&driver, 0);
	EXPECT_EQ(placed.getFollowed(), &car);
	expectNear(placed.getCameraPosition(), vector3df(1300, 0, 200), 0.05f);
	expectNear(placed.getTarget(), vector3df(900, 0, 50), 0.05f);
	car.turn = lumora::core::quaternion();
	car.at = vector3df(2000, 0, 0);
	placed.update(0.016f);
	expectNear(placed.getCameraPosition(), vector3df(2300, 0, 200), 0.05f);
	driver.setVehicle(nullptr);
}
TEST_F(CameraKindsTest, TheFactoryBuildsPlacedCamerasAndRefusesRecordsThatAreNotFinite)
{
	namespace low = level_object_writer;
	low::SHead head;
	head.Type = 10;
	head.Name = "Cam_Fountain";
	head.Position[0] = 61000.0f;
	head.Position[1] = 16500.0f;
	head.Position[2] = 900.0f;
	low::SCameraObject tail;
	tail.LookAt[0] = 63400;
	tail.LookAt[1] = 19300;
	tail.LookAt[2] = 100;
	GameObjectManager* objects = GameObjectManager::createInstance();
	const auto build = [&](const std::string& record) {
		ObjectRecordReader reader(reinterpret_cast<const unsigned char*>(record.data()), static_cast<int>(record.size()),
								  "cameras.bin", 0);
		return std::unique_ptr<LevelObject>(objects->createObject(reader));
	};
	std::unique_ptr<LevelObject> made = build(low::cameraObject(head, tail));
	auto* placed = dynamic_cast<CameraObject*>(made.get());
	ASSERT_NE(placed, nullptr);
	expectNear(placed->getCameraPosition(), vector3df(61000, 16500, 900));
	expectNear(placed->getTarget(), vector3df(63400, 19300, 100));
	// Through the manager's mode 3 the scene camera takes its pose.
	manager()->setPlacedCamera(placed->asCamera());
	manager()->setMode(CameraManager::EM_PLACED, nullptr, -1.0f, 0);
	manager()->update(16);
	expectNear(sceneCamera->getPosition(), vector3df(61000, 16500, 900));
	expectNear(sceneCamera->getTarget(), vector3df(63400, 19300, 100));
	manager()->setPlacedCamera(nullptr);

	low::SCameraObject broken = tail;
	broken.UnusedValues[2] = std::numeric_limits<float>::infinity();
	EXPECT_EQ(build(low::cameraObject(head, broken)), nullptr);
	low::SHead far = head;
	far.Position[1] = std::numeric_limits<float>::quiet_NaN();
	EXPECT_EQ(build(low::cameraObject(far, tail)), nullptr);
	const std::string whole = low::cameraObject(head, tail);
	EXPECT_EQ(build(whole.substr(0, whole.size() - 2)), nullptr);
	// The object leaves the manager's list before the manager goes.
	made.reset();
	GameObjectManager::destroyInstance();
}
} // namespace camerakindstest

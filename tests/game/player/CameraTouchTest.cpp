// The aim and first-person cameras' gestures: pinch zoom, drag look and their limits.
#include <gtest/gtest.h>

#include <cmath>

#include "CameraRig.h"
#include "Game/Camera/AimCamera.h"
#include "Game/Camera/FirstPersonCamera.h"
#include "Game/Menus/MenuManager.h"
#include "Game/Weapon/Weapon.h"

namespace cameratouchtest
{
using lumora::core::vector3df;
using namespace camerarig;

// Touches only take effect when a frame runs: the tests change the finger state first and then
// call frame(), which advances the camera manager by 16 ms. Two moves without a frame between them
// would count as one.
class CameraTouchTest : public ::testing::Test, public CameraFixture
{
protected:
	// Also serves EM_FIRST_PERSON, so the cast relies on the first-person camera being an
	// AimCamera too. The camera is expected to be ready straight after the switch, with no frame
	// run to finish a blend.
	AimCamera& aim(int mode = CameraManager::EM_AIM)
	{
		FakeCharacter& player = character();
		manager()->setMode(mode, &player, -1.0f, 0);
		auto* camera = dynamic_cast<AimCamera*>(manager()->getCurrentCamera());
		EXPECT_NE(camera, nullptr);
		EXPECT_TRUE(camera->isReady());
		return *camera;
	}
	void frame() { manager()->update(16); }
};

TEST_F(CameraTouchTest, SpreadingFingersZoomsInAndStopsAtSix)
{
	AimCamera& camera = aim();
	touches.down(0, 100, 100);
	touches.down(1, 200, 100);
	frame(); // the pinch starts: nothing moves yet
	EXPECT_NEAR(manager()->getFovDegrees(), 50.0f, 1e-4f);
	// The fingers go from 100 to 140 pixels apart. The 40 extra pixels take 4 degrees off the
	// field of view, a tenth of a degree per pixel, so 50 becomes 46.
	touches.move(1, 240, 100);
	frame();
	EXPECT_NEAR(camera.getZoomValue(), 46.0f, 1e-4f);
	EXPECT_NEAR(manager()->getFovDegrees(), 46.0f, 1e-3f);
	// Together again zooms out, never past 50.
	touches.move(1, 100, 100);
	frame();
	EXPECT_NEAR(camera.getZoomValue(), 50.0f, 1e-4f);
	camera.setZoomValue(7.0f);
	// The distance grows from 0 to 200 pixels, worth 20 degrees. Starting from 7 that would end at
	// -13, so the result shows the clamp at 6.
	touches.move(1, 300, 100);
	frame();
	EXPECT_NEAR(camera.getZoomValue(), 6.0f, 1e-4f);
	EXPECT_NEAR(manager()->getFovDegrees(), 6.0f, 1e-3f);
	// Leaving the camera restores 50 degrees.
	manager()->setMode(CameraManager::EM_ON_FOOT, camera.getFollowed(), -1.0f, 0);
	EXPECT_NEAR(manager()->getFovDegrees(), 50.0f, 1e-3f);
	EXPECT_NEAR(camera.getZoomValue(), 50.0f, 1e-4f);
}

TEST_F(CameraTouchTest, LiftingOneOfTwoFingersDragsFromTheOtherWithoutAJump)
{
	AimCamera& camera = aim();
	auto& player = static_cast<FakeCharacter&>(*camera.getFollowed());
	touches.down(0, 100, 100);
	touches.down(1, 300, 100);
	frame();
	touches.up(0);
	// The remaining finger moves 10 pixels in the same frame in which the other one lifts. Had the
	// drag kept its old reference point, those pixels would already turn the player.
	touches.move(1, 310, 100);
	frame(); // the count changed: the drag starts at (310, 100)
	EXPECT_FLOAT_EQ(player.turn.Z, 0.0f);
	// turn.Z holds the sine of half the turning angle, so the 5 degrees are compared as sin(2.5
	// degrees), about 0.0436.
	touches.move(1, 358, 100);
	frame();
	// 48 pixels of 480 at 50 degrees: five degrees about the vertical.
	EXPECT_NEAR(player.turn.Z, std::sin(5.0f * 0.017453292f / 2.0f), 1e-4f);
}

TEST_F(CameraTouchTest, TheAimCameraPassesItsDownwardLimitOnceThenIgnoresDownwardDrags)
{
	AimCamera& camera = aim();
	// The limit is tested against the pitch before a drag is added. From 29 the first 10 pixels
	// add 1.5625 degrees and give 30.5625, and from there the next downward drag adds nothing.
	camera.setPitch(29.0f);
	touches.down(0, 200, 100);
	frame();
	touches.move(0, 200, 110);
	frame();
	// 10 pixels of 320 at 50 degrees.
	EXPECT_NEAR(camera.getPitch(), 29.0f + 10.0f * 50.0f / 320.0f, 1e-4f);
	touches.move(0, 200, 120);
	frame();
	EXPECT_NEAR(camera.getPitch(), 29.0f + 10.0f * 50.0f / 320.0f, 1e-4f);
	// Upwards still works.
	touches.move(0, 200, 100);
	// The ignored drag still moved the reference point to y = 120, so going back to 100 counts as
	// 20 pixels, or 3.125 degrees, and the pitch falls to 27.4375.
	frame();
	EXPECT_NEAR(camera.getPitch(), 29.0f + 10.0f * 50.0f / 320.0f - 20.0f * 50.0f / 320.0f, 1e-4f);
}

TEST_F(CameraTouchTest, TouchesAMenuTookInItsLastFrameMoveNeitherTouchCamera)
{
	for (const int mode : {CameraManager::EM_AIM, CameraManager::EM_FIRST_PERSON})
	{
		AimCamera& camera = aim(mode);
		camera.setPitch(10.0f);
		MenuManager::getInstance().countHandledEvent();
		touches.down(0, 200, 100);
		frame();
		touches.move(0, 200, 110);
		frame();
		EXPECT_NEAR(camera.getPitch(), 10.0f, 1e-4f) << "mode " << mode;
		MenuManager::getInstance().shutdown(); // counts from 0 again
		// This frame only takes y = 110 as the new starting point. The next move to 120 is then
		// worth 10 pixels, 1.5625 degrees, and the movement made under the menu is never caught
		// up.
		frame(); // the held finger is taken up where it is
		touches.move(0, 200, 120);
		frame();
		EXPECT_NEAR(camera.getPitch(), 10.0f + 10.0f * 50.0f / 320.0f, 1e-4f) << "mode " << mode << ": the menu let go";
		touches.up(0);
		frame();
	}
}

TEST_F(CameraTouchTest, TheFirstPersonCameraTiltsWithoutLimit)
{
	AimCamera& camera = aim(CameraManager::EM_FIRST_PERSON);
	auto& player = static_cast<FakeCharacter&>(*camera.getFollowed());
	EXPECT_EQ(player.hides, 1);
	touches.down(0, 200, 0);
	frame();
	// Eight steps of 40 pixels add up to 320 pixels, which is 50 degrees at this zoom and well
	// beyond where the aim camera stops accepting downward drags.
	for (int y = 40; y <= 320; y += 40)
	{
		touches.move(0, 200, y);
		frame();
	}
	EXPECT_NEAR(camera.getPitch(), 320.0f * 50.0f / 320.0f, 1e-3f);
	// Leaving shows the model again.
	manager()->setMode(CameraManager::EM_ON_FOOT, &player, -1.0f, 0);
	EXPECT_EQ(player.shows, 1);
}

TEST_F(CameraTouchTest, ZoomRequestsOutsideSixToFiftyAreIgnored)
{
	aim();
	// Ignored means not clamped: a clamp would turn 5.9 and -1 into 6 degrees, while here the view
	// stays at 50. The bound 6 itself is accepted below.
	for (float value : {5.9f, 50.1f, -1.0f})
	{
		manager()->setZoom(value);
		EXPECT_NEAR(manager()->getFovDegrees(), 50.0f, 1e-3f) << value;
	}
	manager()->setZoom(6.0f);
	EXPECT_NEAR(manager()->getFovDegrees(), 6.0f, 1e-3f);
}

TEST_F(CameraTouchTest, TheAimCameraLooksAlongTheTiltedDirectionOnlyWithAScopeWeapon)
{
	AimCamera& camera = aim();
	auto& player = static_cast<FakeCharacter&>(*camera.getFollowed());
	const vector3df before = camera.getTarget();
	camera.setPitch(30.0f);
	frame();
	expectNear(camera.getTarget(), before);
	Weapon rifle;
	rifle.setType(14);
	player.weapon = &rifle;
	// With the weapon in hand the 30 degree pitch counts: the target lies about 259.8 ahead along
	// Y and 150 below the eye.
	frame();
	// 30 degrees down from the facing, 300 from the eye at the weapon's height.
	const float eyeZ = camera.getPosition().Z;
	expectNear(camera.getTarget(), vector3df(0, 300.0f * std::cos(0.5235988f), eyeZ - 300.0f * std::sin(0.5235988f)), 0.05f);
	// The character keeps a plain pointer to a local weapon, so it is cleared before the weapon is
	// destroyed.
	player.weapon = nullptr;
}
} // namespace cameratouchtest

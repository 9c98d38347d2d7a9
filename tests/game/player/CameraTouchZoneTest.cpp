// The touch zone drives the camera: its per-frame movement turns the cameras of modes 0 and 1, a
// drag that ends tells the manager, and a camera switch forgets the touch in progress.
#include <gtest/gtest.h>

#include "CameraRig.h"
#include "Game/Camera/OnFootCamera.h"
#include "Game/HUD/Elements/TouchZone.h"
#include "game/hud/HudFixture.h"

namespace cameratouchzonetest
{
using namespace camerarig;

class CameraTouchZone : public HudFixture, public CameraFixture
{
protected:
	CameraTouchZone()
	{
		hud.getTouchZone()->setClock([] { return clock; });
		hud.enableTouchZone();
		manager()->setTouchZoneOverride(hud.getTouchZone());
	}
	~CameraTouchZone() override { manager()->setTouchZoneOverride(nullptr); }
	static std::uint32_t clock;
};
std::uint32_t CameraTouchZone::clock = 1000;

TEST_F(CameraTouchZone, TheDragTurnsTheOnFootCameraAndItsEndIsTold)
{
	FakeCharacter& player = character();
	manager()->setMode(CameraManager::EM_ON_FOOT, &player, -1.0f, 0);
	auto* onFoot = static_cast<OnFootCamera*>(manager()->getCurrentCamera());
	Began(0, 240, 150);
	Frame();
	Moved(0, 256, 150);
	Frame();
	// 16 pixels across a 320-pixel-high target: 5 rad/s.
	EXPECT_FLOAT_EQ(onFoot->getYawRate(), 16.0f / 320.0f * 100.0f);
	EXPECT_TRUE(hud.getTouchZone()->isDragging());
	Ended(0, 256, 150);
	Frame();
	EXPECT_TRUE(manager()->isDragEnded());
	manager()->update(16);
	EXPECT_FALSE(manager()->isDragEnded());

	// A tap is no drag.
	clock += 2000;
	Began(0, 240, 150);
	Frame();
	Ended(0, 240, 150);
	Frame();
	EXPECT_FALSE(manager()->isDragEnded());
}

TEST_F(CameraTouchZone, TheAimCameraTakesNoDragAndASwitchForgetsTheTouch)
{
	FakeCharacter& player = character();
	manager()->setMode(CameraManager::EM_ON_FOOT, &player, -1.0f, 0);
	auto* onFoot = static_cast<OnFootCamera*>(manager()->getCurrentCamera());
	manager()->setMode(CameraManager::EM_AIM, &player, -1.0f, 0);
	Began(0, 240, 150);
	Frame();
	Moved(0, 280, 150);
	Frame();
	EXPECT_FLOAT_EQ(onFoot->getYawRate(), 0.0f);
	EXPECT_EQ(hud.getTouchZone()->getTouchStartTime(), 0u);
	Ended(0, 280, 150);
	Frame();

	manager()->setMode(CameraManager::EM_ON_FOOT, &player, -1.0f, 0);
	clock += 2000;
	Began(0, 240, 150);
	Frame();
	Moved(0, 250, 150);
	Frame();
	ASSERT_NE(hud.getTouchZone()->getTouchStartTime(), 0u);
	ASSERT_TRUE(hud.getTouchZone()->isDragging());
	manager()->setMode(CameraManager::EM_ON_FOOT, &player, 0.3f, 0);
	EXPECT_EQ(hud.getTouchZone()->getTouchStartTime(), 0u);
	EXPECT_FALSE(hud.getTouchZone()->isDragging());
	EXPECT_FALSE(manager()->isDragEnded());
}
} // namespace cameratouchzonetest

// The touch zone drives the camera: its per-frame movement turns the cameras of modes 0 and 1, a
// drag that ends tells the manager, a camera switch forgets the touch in progress, a double tap
// puts the camera back behind the player or its standing vehicle, and nothing turns the camera
// while the zone is off, aiming, under the menus or in a cinematic.
#include <gtest/gtest.h>

#include "CameraRig.h"
#include "Game/Camera/OnFootCamera.h"
#include "Game/HUD/Elements/TouchZone.h"
#include "Game/Weapon/Lock.h"
#include "Game/Player/Player.h"
#include "Game/Menus/MenuManager.h"
#include "Game/Scripts/ScriptManager.h"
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
	//! A short touch at the screen's middle, the clock moved on by the time first.
	void tap(std::uint32_t afterMs)
	{
		clock += afterMs;
		Began(0, 240, 150);
		Frame();
		clock += 10;
		Ended(0, 240, 150);
		Frame();
	}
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

TEST_F(CameraTouchZone, TwoQuickTapsOnFootPutTheCameraBehindThePlayer)
{
	Player player;
	FakeCharacter& other = character();
	struct SCase
	{
		std::uint32_t gapMs; // from the first tap's end to the second's start
		bool reset;
	};
	// The taps' ends lie 10 ms further apart: 450 and 550 ms.
	for (const SCase c : {SCase{440, true}, SCase{540, false}})
	{
		SCOPED_TRACE(c.gapMs);
		manager()->setMode(CameraManager::EM_ON_FOOT, &other, -1.0f, 0);
		manager()->update(1000); // the last case's blend is over
		tap(2000);
		ASSERT_EQ(hud.getTouchZone()->getLastGesture(), TouchZone::EG_TAP);
		EXPECT_EQ(manager()->getCurrentTargetObject(), &other) << "a single tap leaves the camera";
		tap(c.gapMs);
		EXPECT_EQ(hud.getTouchZone()->getLastGesture(), c.reset ? TouchZone::EG_DOUBLE_TAP : TouchZone::EG_TAP);
		EXPECT_EQ(manager()->getCurrentTargetObject(), c.reset ? static_cast<LevelObject*>(&player) : &other);
		EXPECT_TRUE(manager()->isCurrentMode(CameraManager::EM_ON_FOOT));
		EXPECT_EQ(manager()->isBlending(), c.reset) << "blended over 0.3 s, not cut";
	}
	// Locked onto a target, the double tap leaves the camera where it is.
	manager()->setMode(CameraManager::EM_ON_FOOT, &other, -1.0f, 0);
	player.targetLocked = 1;
	tap(2000);
	tap(440);
	EXPECT_EQ(manager()->getCurrentTargetObject(), &other);
}

TEST_F(CameraTouchZone, WithoutAPlayerATapOnlyKeepsItsTime)
{
	ASSERT_EQ(Player::currentPlayer, nullptr);
	FakeCharacter& other = character();
	manager()->setMode(CameraManager::EM_ON_FOOT, &other, -1.0f, 0);
	tap(2000);
	tap(440);
	EXPECT_EQ(hud.getTouchZone()->getLastGesture(), TouchZone::EG_DOUBLE_TAP) << "the first tap's time was kept";
	EXPECT_EQ(manager()->getCurrentTargetObject(), &other);
	EXPECT_FALSE(manager()->isBlending());
}

TEST_F(CameraTouchZone, ADoubleTapInAStandingVehicleChoosesTheVehicleCameraAndDropsTheLock)
{
	Player player;
	Lock* lock = Lock::getInstance();
	struct SCase
	{
		int metatype;
		int mode;
	};
	for (const SCase c : {SCase{62, CameraManager::EM_FOLLOW}, SCase{129, CameraManager::EM_FOLLOW},
						  SCase{10, CameraManager::EM_VEHICLE}})
	{
		SCOPED_TRACE(c.metatype);
		FakeVehicle& car = vehicle();
		car.setMetatype(c.metatype);
		player.currentVehicle = &car;
		player.flags |= Player::kInVehicleFlag;
		// From the other vehicle camera, so that the choice shows.
		const int from = c.mode == CameraManager::EM_FOLLOW ? CameraManager::EM_VEHICLE : CameraManager::EM_FOLLOW;
		manager()->setMode(from, &car, -1.0f, 0);
		lock->setTarget(&car);
		tap(2000);
		tap(440);
		EXPECT_EQ(lock->getTarget(), nullptr);
		EXPECT_TRUE(manager()->isCurrentMode(c.mode));
		EXPECT_EQ(manager()->getCurrentTargetObject(), &car);
		lock->setTarget(nullptr);
	}
	player.flags &= ~Player::kInVehicleFlag;
	player.currentVehicle = nullptr;
	Lock::destroyInstance();
}

TEST_F(CameraTouchZone, NoCameraTurnsWhileTheZoneMayNotAct)
{
	FakeCharacter& player = character();
	enum E_BLOCK
	{
		EB_DISABLED,
		EB_AIM_CAMERA,
		EB_MENUS,
		EB_CINEMATIC
	};
	struct SCase
	{
		const char* what;
		E_BLOCK block;
		bool pressed; // a cinematic keeps the touch as pressed
	};
	const SCase cases[] = {{"disabled zone", EB_DISABLED, false},
						   {"camera mode 4", EB_AIM_CAMERA, false},
						   {"the menus took an event this frame", EB_MENUS, false},
						   {"a cinematic", EB_CINEMATIC, true}};
	const auto set = [&](E_BLOCK block, bool on) {
		switch (block)
		{
		case EB_DISABLED:
			if (on)
				hud.disableTouchZone();
			else
				hud.enableTouchZone();
			break;
		case EB_AIM_CAMERA:
			if (on)
				manager()->setMode(CameraManager::EM_AIM, &player, -1.0f, 0);
			break;
		case EB_MENUS:
			if (on)
				MenuManager::getInstance().countHandledEvent();
			else
				MenuManager::getInstance().shutdown(); // counts from 0 again
			break;
		case EB_CINEMATIC:
			ScriptManager::getInstance()->inCinematic = on;
			break;
		}
	};
	for (const SCase& c : cases)
	{
		SCOPED_TRACE(c.what);
		manager()->setMode(CameraManager::EM_ON_FOOT, &player, -1.0f, 0);
		auto* onFoot = static_cast<OnFootCamera*>(manager()->getCurrentCamera());
		set(c.block, true);
		clock += 2000;
		Began(0, 240, 150);
		Frame();
		Moved(0, 280, 150);
		Frame();
		EXPECT_FLOAT_EQ(onFoot->getYawRate(), 0.0f);
		EXPECT_EQ(hud.getTouchZone()->getTouchStartTime(), 0u);
		EXPECT_EQ(hud.getTouchZone()->isPressed(), c.pressed);
		Ended(0, 280, 150);
		Frame();
		EXPECT_FALSE(hud.getTouchZone()->isPressed());
		EXPECT_FALSE(manager()->isDragEnded()) << "no drag was told";
		set(c.block, false);
	}
}
} // namespace cameratouchzonetest

// The helicopter handler: tilt steering and throttle round the level tilt, the stick, the tilt
// steering mode it keeps while flying, and the radio on the release.
#include "game/vehicles/CarControlsFixture.h"

#include "Game/ControlHandlers/CCarControlHandler.h"
#include "Game/ControlHandlers/CHelicopterControlHandler.h"

namespace carcontrolstest
{

class HelicopterControlsTest : public VehicleControlsTest
{
protected:
	void SetUp() override
	{
		VehicleControlsTest::SetUp();
		vehicle.setCategory(6);
		helicopter = manager->getHelicopterHandler();
	}
	void tilt(float x, float y, float z) { send(TiltEvent(x, y, z)); }

	CHelicopterControlHandler* helicopter = nullptr;
};

TEST_F(HelicopterControlsTest, TiltSteersFromYAndThrottlesAroundTwoThirdsOfX)
{
	showHandler(helicopter);
	struct SCase
	{
		float x, y;
		float steer, throttle;
	};
	const SCase cases[] = {
		{0.6666667f, 0.25f, 0.5f, 0.0f}, {0.9f, 0.0f, 0.0f, -0.4667f}, {0.5f, -0.1f, -0.2f, 0.3333f},
		{0.0f, 0.6f, 1.0f, 1.0f},		 {1.5f, -0.5f, -1.0f, -1.0f},
	};
	for (const SCase& c : cases)
	{
		tilt(c.x, c.y, 0.5f);
		EXPECT_NEAR(vehicle.steerInput2, c.steer, 1e-6f) << c.x << " " << c.y;
		EXPECT_NEAR(vehicle.auxInputValue, c.throttle, 1e-4f) << c.x << " " << c.y;
	}
	EXPECT_EQ(player->pendingThrottle, 2.0f) << "the driver's throttle is left alone";

	// Outside tilt steering, a device level on every axis still steers and throttles by the formula.
	CHudManager::getInstance()->setControlMode(2);
	tilt(0.0f, 0.0f, 0.0f);
	EXPECT_EQ(vehicle.steerInput2, 0.0f);
	EXPECT_NEAR(vehicle.auxInputValue, 1.0f, 1e-6f);

	// Orientation 1: the same reading steers and throttles the other way.
	gScreenOrientation = kScreenTurned90;
	tilt(0.9f, 0.25f, 0.5f);
	EXPECT_NEAR(vehicle.steerInput2, -0.5f, 1e-6f);
	EXPECT_NEAR(vehicle.auxInputValue, 1.0f, 1e-6f) << "0.9 lies far from -2/3";
	tilt(-0.9f, -0.25f, -0.5f);
	EXPECT_NEAR(vehicle.steerInput2, 0.5f, 1e-6f);
	EXPECT_NEAR(vehicle.auxInputValue, -0.4667f, 1e-4f) << "the device turned over flies as upright";
}

TEST_F(HelicopterControlsTest, EnteredWithTheSwipeBarItFliesInTiltSteeringAndGivesTheBarBackOnce)
{
	CHudManager* hud = CHudManager::getInstance();
	hud->setControlMode(2);
	showHandler(helicopter);
	EXPECT_EQ(hud->getControlMode(), 0x800000);
	EXPECT_EQ(helicopter->getSavedControlMode(), 2);
	EXPECT_TRUE(hud->isHelicopterLayoutCurrent());
	EXPECT_NE(player->flags & Character::kFlagVehicleControls, 0u);
	helicopter->hide();
	EXPECT_EQ(hud->getControlMode(), 2);
	// A second hide gives nothing back: the player's later choice stands.
	hud->setControlMode(1);
	helicopter->hide();
	EXPECT_EQ(hud->getControlMode(), 1);

	// Shown twice before its hide, it still gives back the mode from before the first show.
	hud->setControlMode(2);
	showHandler(helicopter);
	helicopter->show();
	helicopter->hide();
	EXPECT_EQ(hud->getControlMode(), 2);

	// Entered in tilt steering, it leaves tilt steering on.
	hud->setControlMode(0x800000);
	showHandler(helicopter);
	helicopter->hide();
	EXPECT_EQ(hud->getControlMode(), 0x800000);
	EventDispatcher::getInstance()->flushPending();
	shownHandler = nullptr;
}

TEST_F(HelicopterControlsTest, TheStickFliesOnlyAHelicopter)
{
	showHandler(helicopter);
	send(StickEvent(0.5f, 0.75f));
	EXPECT_EQ(vehicle.stickAngle, 0.5f);
	EXPECT_EQ(vehicle.stickMagnitude, 0.75f);
	vehicle.setCategory(3);
	send(StickEvent(1.0f, 1.0f));
	EXPECT_EQ(vehicle.stickAngle, 0.5f) << "a car has no stick";
	vehicle.setCategory(6);
}

TEST_F(HelicopterControlsTest, TheRadioTogglesOncePerTapOnTheRelease)
{
	showHandler(helicopter);
	CHudManager::getInstance()->getRadioToggle()->setOn(false);
	CCarControlHandler::radioOn = false;
	button(CCarControlHandler::kRadioButton, BUTTON_PRESSED);
	EXPECT_FALSE(CCarControlHandler::radioOn) << "the press does nothing";
	CHudManager::getInstance()->getRadioToggle()->setOn(true);
	button(CCarControlHandler::kRadioButton, BUTTON_RELEASED);
	EXPECT_TRUE(CCarControlHandler::radioOn);
	tapRadio();
	EXPECT_FALSE(CCarControlHandler::radioOn);
	tapRadio();
	EXPECT_TRUE(CCarControlHandler::radioOn);
	CCarControlHandler::radioOn = false;
}

TEST_F(HelicopterControlsTest, TheSharedButtonsFlyAsTheyDrive)
{
	showHandler(helicopter);
	button(CCarControlHandler::kAccelerateButton, BUTTON_RELEASED);
	EXPECT_EQ(vehicle.throttle, 1.0f);
	button(CCarControlHandler::kBrakeButton, BUTTON_CANCELLED);
	EXPECT_EQ(vehicle.reverseValue, 1.0f);
	// Without a driver nothing reaches it.
	vehicle.setDriver(nullptr);
	tilt(0.0f, 0.5f, 0.5f);
	EXPECT_EQ(vehicle.steerInput2, 0.0f);
	vehicle.setDriver(player.get());
}

} // namespace carcontrolstest

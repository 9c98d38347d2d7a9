// The car handler: the tilt's steering, throttle and camera roll, the pedal buttons, the radio,
// and leaving through a blocked or a clear door.
#include <cmath>
#include <functional>

#include "game/vehicles/CarControlsFixture.h"

#include "Game/ControlHandlers/CCarControlHandler.h"
#include "Game/States/GSMinisave.h"
#include "StateMachine/StateMachine.h"
#include "fixtures/LogCapture.h"
#include "game/world/NavMeshFixtures.h"

namespace carcontrolstest
{
using lumora::core::vector3df;

// Puts the car handler on show over the world, HUD and seated player that the base fixture builds,
// so each test starts with its subscriptions live.
class CarControlsTest : public VehicleControlsTest
{
protected:
	void SetUp() override
	{
		// The base has to run first: it makes the manager asked for the handler and seats the
		// player in the vehicle that showHandler binds.
		VehicleControlsTest::SetUp();
		car = manager->getCarHandler();
		showHandler(car);
	}
	// Goes through the dispatcher as a device reading would. The tests check the vehicle straight
	// after it, so they rely on the event being handled before sendEvent returns.
	void tilt(float x, float y, float z) { send(TiltEvent(x, y, z)); }

	CCarControlHandler* car = nullptr;
};

TEST_F(CarControlsTest, TiltSteeringTakesTheSteerFromYAndTheThrottleFromXBeyondTheDeadBand)
{
	struct SCase
	{
		float x, y;
		float steer, throttle;
	};
	const SCase cases[] = {
		{0.0f, 0.0f, 0.0f, -1.0f}, {1.0f, 0.0f, 0.0f, 1.0f},	{0.5f, 0.0f, 0.0f, 0.0f},
		{0.5f, 0.5f, 0.9f, 0.0f},	{0.5f, -0.3f, -0.54f, 0.0f}, {0.5f, 0.6f, 1.0f, 0.0f},
		{0.1f, 0.0f, 0.0f, -0.55f},	{0.9f, 0.0f, 0.0f, 0.55f},	 {0.2222222f, 0.0f, 0.0f, 0.0f},
	};
	for (const SCase& c : cases)
	{
		// The z of 0.5 keeps the reading from counting as a level device, which the rows with x
		// and y at 0 would otherwise be.
		tilt(c.x, c.y, 0.5f);
		EXPECT_NEAR(vehicle.steerInput2, c.steer, 1e-6f) << c.x << " " << c.y;
		EXPECT_NEAR(vehicle.auxInputValue, c.throttle, 1e-5f) << c.x << " " << c.y;
		// Compared exactly, not within a tolerance: the driver must get the very value the vehicle
		// got.
		EXPECT_EQ(player->pendingThrottle, vehicle.auxInputValue) << "the driver's throttle follows";
	}
	// The ends are exact, not near.
	tilt(0.0f, 0.0f, 0.5f);
	EXPECT_EQ(vehicle.auxInputValue, -1.0f);
	tilt(1.0f, 0.0f, 0.5f);
	EXPECT_EQ(vehicle.auxInputValue, 1.0f);

	// A level device: the throttle and roll go, the steering stays as it was.
	tilt(0.5f, 0.5f, 0.5f);
	tilt(0.0f, 0.0f, 0.0f);
	EXPECT_EQ(vehicle.auxInputValue, 0.0f);
	EXPECT_EQ(player->pendingThrottle, 0.0f);
	EXPECT_EQ(car->getCameraRoll(), 0.0f);
	// Still the 0.5 x 1.8 of the tilt before; a level reading leaves the steer alone instead of
	// centring it.
	EXPECT_NEAR(vehicle.steerInput2, 0.9f, 1e-6f);
}

TEST_F(CarControlsTest, OutsideTiltSteeringTheTiltStillThrottlesButNeverSteers)
{
	// Replaces the tilt steering mode that the fixture set. The y of 0.5 would steer 0.9 in that
	// mode.
	CHudManager::getInstance()->setControlMode(2);
	tilt(0.9f, 0.5f, 0.3f);
	EXPECT_EQ(vehicle.steerInput2, 0.0f);
	EXPECT_NEAR(vehicle.auxInputValue, 0.55f, 1e-5f);
	EXPECT_EQ(car->getCameraRoll(), 0.0f) << "the roll follows the steering tilt, here none";
	// Only y in a device otherwise level counts as level.
	tilt(0.0f, 0.7f, 0.0f);
	// An x of 0 in a device held up would be full back, -1; the 0 shows that the level case was
	// taken although y is not 0.
	EXPECT_EQ(vehicle.auxInputValue, 0.0f);
}

TEST_F(CarControlsTest, TheCameraRollsWithTheFilteredTiltAndOrientationOneMirrorsEveryAxis)
{
	struct SRead
	{
		float steer, throttle, roll;
	};
	// Showing the handler anew before each reading clears the filter; without that, a roll would
	// still carry part of the reading before it.
	auto read = [&](float x, float y, float z) {
		reshow();
		tilt(x, y, z);
		return SRead{vehicle.steerInput2, vehicle.auxInputValue, car->getCameraRoll()};
	};
	// From a cleared filter each axis is 0.3 of the tilt: roll = atan2(0.15, |(0.27, 0.15)|).
	const SRead upright = read(0.9f, 0.5f, 0.5f);
	// Worked out: atan2(0.15, 0.309) is about 0.452, and half of it, negated, gives a roll of
	// about -0.226.
	EXPECT_NEAR(upright.roll, -std::atan2(0.15, std::sqrt(0.27 * 0.27 + 0.15 * 0.15)) / 2.0, 1e-5);
	EXPECT_NEAR(upright.steer, 0.9f, 1e-6f);
	EXPECT_NEAR(upright.throttle, 0.55f, 1e-5f);

	// Needs no undoing here, since the fixture's TearDown sets the orientation back.
	gScreenOrientation = kScreenTurned90;
	const SRead same = read(0.9f, 0.5f, 0.5f);
	EXPECT_NEAR(same.steer, -upright.steer, 1e-6f) << "the same reading steers the other way";
	EXPECT_NEAR(same.roll, -upright.roll, 1e-6f);
	// The x of 0.9 is mirrored to -0.9, and 4.5 x -0.9 - 1 lies far below -1, so the throttle is
	// held at the end of its range.
	EXPECT_EQ(same.throttle, -1.0f) << "forward reads as full back";
	// The device turned over reads every axis negated: the driving is the upright one.
	const SRead turned = read(-0.9f, -0.5f, -0.5f);
	EXPECT_NEAR(turned.steer, upright.steer, 1e-6f);
	EXPECT_NEAR(turned.throttle, upright.throttle, 1e-6f);
	EXPECT_NEAR(turned.roll, upright.roll, 1e-6f);
}

// The action is not looked at for the two pedals: a release or a cancel drives just as a press
// does.
TEST_F(CarControlsTest, AccelerateAndBrakeSendFullDriveOnEveryActionTheReleaseIncluded)
{
	for (const std::int32_t action : {BUTTON_PRESSED, BUTTON_HELD, BUTTON_RELEASED, BUTTON_CANCELLED})
	{
		// Cleared for each action, so that a value left by the previous one cannot pass the
		// checks.
		vehicle.vehicleFlags = 0;
		vehicle.throttle = vehicle.reverseValue = 0.0f;
		button(CCarControlHandler::kAccelerateButton, action);
		EXPECT_EQ(vehicle.vehicleFlags & Vehicle::kDriveStateMask, Vehicle::kDriveForward) << action;
		EXPECT_EQ(vehicle.throttle, 1.0f) << action;
		button(CCarControlHandler::kBrakeButton, action);
		// Equality under the mask also shows that the forward state set just before was replaced,
		// not added to.
		EXPECT_EQ(vehicle.vehicleFlags & Vehicle::kDriveStateMask, Vehicle::kDriveReverse) << action;
		EXPECT_EQ(vehicle.reverseValue, 1.0f) << action;
	}
	// The pedal widget and the steering widgets drive with their amounts.
	send(AxisYEvent(true, 0.4f));
	EXPECT_EQ(vehicle.throttle, 0.4f);
	send(AxisYEvent(false, 0.7f));
	EXPECT_EQ(vehicle.reverseValue, 0.7f);
	// The flag of the event becomes the direction, 1 or 0, and the amount arrives unscaled and
	// without a sign.
	send(WheelEvent(true, 0.3f));
	EXPECT_EQ(vehicle.steerDirection, 1);
	EXPECT_EQ(vehicle.steerAmount, 0.3f);
	send(AxisXEvent(false, 0.6f));
	EXPECT_EQ(vehicle.steerDirection, 0);
	EXPECT_EQ(vehicle.steerAmount, 0.6f);
}

TEST_F(CarControlsTest, TheRadioTogglesOncePerTapOnThePress)
{
	// The widget's flag and the handler's radio state start out equal, both off, so the first tap
	// has to switch on.
	CHudManager::getInstance()->getRadioToggle()->setOn(false);
	CCarControlHandler::radioOn = false;
	tapRadio();
	EXPECT_TRUE(CCarControlHandler::radioOn);
	tapRadio();
	EXPECT_FALSE(CCarControlHandler::radioOn);
	// The press alone decides: a touch that slides off still switched it.
	button(CCarControlHandler::kRadioButton, BUTTON_PRESSED);
	EXPECT_TRUE(CCarControlHandler::radioOn);
	// The radio state is static and outlives the fixture, so it is put back for whatever test runs
	// next.
	CCarControlHandler::radioOn = false;
}

TEST_F(CarControlsTest, TheCheckpointButtonPushesTheRestartStateOnlyOnARelease)
{
	StateMachine& machine = StateMachine::GetInstance();
	// Counted relative to the start, because the state machine is a singleton that may already
	// hold states.
	const int before = machine.GetStateCount();
	button(CCarControlHandler::kCheckpointButton, BUTTON_PRESSED);
	button(CCarControlHandler::kCheckpointButton, BUTTON_CANCELLED);
	EXPECT_EQ(machine.GetStateCount(), before) << "a press or a release elsewhere pushes nothing";
	button(CCarControlHandler::kCheckpointButton, BUTTON_RELEASED);
	// An ASSERT, since going on without the pushed state would inspect and pop one that this test
	// does not own.
	ASSERT_EQ(machine.GetStateCount(), before + 1);
	EXPECT_NE(dynamic_cast<GSMinisave*>(machine.GetTopState()), nullptr);
	// Takes the pushed state off the shared machine again.
	machine.PopState();
}

TEST_F(CarControlsTest, EventsAreDroppedWithoutADriverForADisabledCarAndWhileInputIsBlocked)
{
	struct SCase
	{
		const char* name;
		// Called with true it sets up the obstacle, with false it lifts it.
		std::function<void(bool)> block;
	};
	const SCase cases[] = {
		{"no driver", [&](bool on) { vehicle.setDriver(on ? nullptr : player.get()); }},
		{"disabled", [&](bool on) { vehicle.setFlags(on ? 0 : LevelObject::kFlagEnabled); }},
		{"input locked", [&](bool on) { on ? manager->lockInput() : manager->unlockInput(); }},
		{"cut-scene", [&](bool on) { ScriptManager::getInstance()->inCinematic = on; }},
		{"main menu", [&](bool on) { gMainMenuActive = on; }},
	};
	for (const SCase& c : cases)
	{
		// A marker that the tilt below cannot produce: an x of 1 gives exactly 1, so 0.25 survives
		// only if the event was dropped.
		vehicle.auxInputValue = 0.25f;
		c.block(true);
		tilt(1.0f, 0.5f, 0.5f);
		EXPECT_EQ(vehicle.auxInputValue, 0.25f) << c.name;
		// Lifting the obstacle and sending the same tilt again proves that the obstacle alone held
		// it back, and leaves the next case a clean start.
		c.block(false);
		tilt(1.0f, 0.5f, 0.5f);
		EXPECT_EQ(vehicle.auxInputValue, 1.0f) << c.name;
	}
	// A hidden handler hears nothing.
	car->hide();
	// Hiding is followed by a flush, just as showing is, so that the change of subscriptions has
	// taken effect before the next event.
	EventDispatcher::getInstance()->flushPending();
	// Keeps TearDown from hiding the handler a second time.
	shownHandler = nullptr;
	tilt(0.0f, 0.0f, 0.5f);
	EXPECT_EQ(vehicle.auxInputValue, 1.0f);
}

TEST_F(CarControlsTest, ShowingTakesTheLayoutOfTheVehicleKindAndMarksThePlayerAtTheControls)
{
	EXPECT_TRUE(CHudManager::getInstance()->isCarLayoutCurrent());
	EXPECT_NE(player->flags & Character::kFlagVehicleControls, 0u);
	// The layout is chosen while showing, so the handler is hidden before the category changes.
	// The target stays bound, which is why show alone is enough here.
	car->hide();
	vehicle.setCategory(6);
	car->show();
	EXPECT_TRUE(CHudManager::getInstance()->isHelicopterLayoutCurrent());
	vehicle.setCategory(3);
}

class CarLeavingTest : public CarControlsTest
{
protected:
	// The base SetUp calls this before it makes the player, so the mesh is there when his body is
	// created.
	void loadWorld() override
	{
		// A walkable square 800 across round the car.
		NavMeshWriter writer;
		nav_fixtures::setTownKinds(writer);
		const std::int32_t a[3] = {600, 600, 0}, b[3] = {1400, 600, 0}, c[3] = {1400, 1400, 0}, d[3] = {600, 1400, 0};
		writer.addQuad(nav_fixtures::kWalkway, a, b, c, d);
		loadRoad(writer);
	}
	//! The leaving started: the exit's AI flags are set.
	bool leaveStarted() const { return (player->aiFlags & (Character::kAiLeaveVehicle | Character::kAiJumpOut)) != 0; }
};

TEST_F(CarLeavingTest, BothDoorsBlockedPutThePlayerBesideTheCarWithoutTheExit)
{
	vehicle.leftClear = vehicle.rightClear = false;
	// Far outside the walkable square, so a position within 600 to 1400 afterwards can only come
	// from the handler placing him.
	player->LevelObject::setPosition(vector3df(5000.0f, 5000.0f, 0.0f));
	button(CCarControlHandler::kLeaveButton, BUTTON_PRESSED);
	EXPECT_EQ(player->LevelObject::getPosition(), vector3df(5000.0f, 5000.0f, 0.0f)) << "only the release leaves";
	button(CCarControlHandler::kLeaveButton, BUTTON_RELEASED);
	const vector3df at = player->LevelObject::getPosition();
	EXPECT_GE(at.X, 600.0f);
	EXPECT_LE(at.X, 1400.0f);
	EXPECT_GE(at.Y, 600.0f);
	EXPECT_LE(at.Y, 1400.0f);
	EXPECT_FALSE(leaveStarted()) << "no exit animation";

	// A vehicle without door nodes has no clear door either. Put beside the car he left it: seat
	// him again.
	vehicle.setDriver(player.get());
	player->setVehicle(&vehicle);
	player->flags |= Character::kDriverFlag;
	// Switches from the blocked flags to the vehicle's own door test, which finds no nodes and
	// logs the warning checked below.
	vehicle.realDoors = true;
	player->LevelObject::setPosition(vector3df(5000.0f, 5000.0f, 0.0f));
	LogCapture log(lumora::ELL_WARNING);
	button(CCarControlHandler::kLeaveButton, BUTTON_RELEASED);
	EXPECT_TRUE(log.contains("no door nodes")) << log.text();
	EXPECT_LE(player->LevelObject::getPosition().X, 1400.0f);
	EXPECT_FALSE(leaveStarted());
}

// Starts with the left door blocked, so the exit has to fall back to the right one; once both are
// clear the left is preferred.
TEST_F(CarLeavingTest, AClearDoorLeavesThroughTheExitStepsUnlessTheCarStandsTooHigh)
{
	vehicle.leftClear = false;
	vehicle.exitHeightFlag = 1;
	button(CCarControlHandler::kLeaveButton, BUTTON_RELEASED);
	EXPECT_FALSE(leaveStarted()) << "above the height its physics give";
	vehicle.exitHeightFlag = 0;
	button(CCarControlHandler::kLeaveButton, BUTTON_RELEASED);
	EXPECT_TRUE(leaveStarted()) << "the passenger door is clear";
	EXPECT_EQ(player->seatSide, 2) << "out on the passenger side";
	vehicle.leftClear = true;
	// The player is still the driver while the exit has merely started, so this release is heard
	// and the side is chosen anew.
	button(CCarControlHandler::kLeaveButton, BUTTON_RELEASED);
	EXPECT_EQ(player->seatSide, 1) << "the driver's door first";
}

} // namespace carcontrolstest

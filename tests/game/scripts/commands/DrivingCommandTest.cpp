// The vehicle driving commands on a real driver and vehicle: the drive state and value each one
// leaves, the steering, the speed cap and the wheels; names that give nothing to drive.
#include <cmath>
#include <string>

#include <gtest/gtest.h>

#include "Game/Scripts/ScriptCommandsDriving.h"
#include "Game/World/Path.h"
#include "fixtures/LogCapture.h"
#include "game/scripts/commands/DriverCommandWorld.h"

namespace drivingcommandtest
{
using lumora::core::vector3df;

// Enters each driving command on a real driver seated in a vehicle of the physics world, then
// reads the outcome from the vehicle's drive flags, throttle, reverse value and steering and from
// the driver's follow state. Commands find whom to act on through the script's subject, so a test
// redirects them by changing that subject. Table tests reuse one car and one driver, so each row
// clears what the previous row left before it enters a new command. The last test covers subjects
// that give nothing to drive, where commands must change nothing and warn once.
class DrivingCommands : public DriverCommandWorld
{
protected:
	// Fits only commands that keep their name in m_field1. The speed limit command keeps it in
	// m_field2 and the wheel command in m_field3, so tests build those with make and setText.
	template <class Command>
	Command* makeFor(const char* name)
	{
		Command* command = make<Command>();
		setText(command->m_field1, name);
		return command;
	}
	// The mask covers the steering bit as well as the drive bits, so a steered car compares equal
	// to a drive state combined with kSteerGiven. kCatchUp lies outside it and needs its own
	// check.
	static std::uint32_t driveState(const Vehicle& v) { return v.vehicleFlags & Vehicle::kDriveStateMask; }
};

TEST_F(DrivingCommands, BrakeNearDestinationByDistanceSpeedAndScriptedCharacter)
{
	struct SCase
	{
		const char* what;
		float distance;
		float kmh;
		bool scriptedCharacterSet;
		bool locked;
		std::uint32_t state; // 0: no drive state given
		float value;         // reverse value, or throttle for the forward drive
		int arrivals;
		bool holdEvent;
	};
	// d2 in the row names is the squared distance to the destination, for example 600 * 600 =
	// 360000.
	const SCase cases[] = {
		{"standing still", 1000.0f, 0.0f, false, false, 0, 0.0f, 0, true},
		{"standing still, scripted character set", 1000.0f, 0.0f, true, false, 0, 0.0f, 0, false},
		{"d2 360000", 600.0f, 3.0f, false, false, Vehicle::kDriveReverse, 1.0f, 0, false},
		{"d2 1000000: -3.0 computed, 0 driven", 1000.0f, 3.0f, false, false, Vehicle::kDriveReverse, 0.0f, 0, false},
		{"d2 250000: 1.6875 computed, 1 driven", 500.0f, 3.0f, false, false, Vehicle::kDriveReverse, 1.0f, 0, false},
		// The arrival halts the vehicle, which drops the drive state the brake gave.
		{"arrival circle above 5 km/h", 540.0f, 6.0f, false, false, 0, 0.0f, 1, false},
		{"arrival circle at 5 km/h", 499.0f, 5.0f, false, false, Vehicle::kDriveReverse, 1.0f, 0, false},
		{"d2 2000000 free", std::sqrt(2000000.0f), 30.0f, false, false, Vehicle::kDriveForward, 0.5f, 0, false},
		{"d2 2000000 locked for exit", std::sqrt(2000000.0f), 30.0f, false, true, Vehicle::kDriveForward, 1.0f, 0, false},
	};
	DriveTestVehicle& car = seatDriver();
	CommandTestDriver other;
	for (const SCase& c : cases)
	{
		SCOPED_TRACE(c.what);
		car.vehicleFlags = 0;
		// -9 lies outside every expected value, so a throttle or reverse value that the command
		// failed to write cannot pass as a result.
		car.throttle = car.reverseValue = -9.0f;
		driver.arrivals = 0;
		driver.events.clear();
		// The flags are rewritten whole: the driver bit must stay for the car to count as driven,
		// and the lock bit of an earlier row must go.
		driver.flags = Character::kDriverFlag | (c.locked ? Character::kFlagBoundToControls : 0u);
		// Only whether a scripted character is set matters here: with one set, the standing car
		// gets no hold event. The last row sets null again, so no pointer to the local outlives
		// the test.
		Character::setScriptedCharacter(c.scriptedCharacterSet ? &other : nullptr);
		setSpeedKmh(car, c.kmh);
		driver.destination = car.getPosition() + vector3df(c.distance, 0.0f, 0.0f);
		BrakeNearDestinationCommand* command = makeFor<BrakeNearDestinationCommand>("Subject");
		command->enter();
		EXPECT_TRUE(command->poll(40));
		EXPECT_EQ(driveState(car), c.state);
		if (c.state == Vehicle::kDriveForward)
		{
			EXPECT_EQ(car.throttle, c.value);
		}
		else if (c.state == Vehicle::kDriveReverse)
		{
			EXPECT_EQ(car.reverseValue, c.value);
		}
		EXPECT_EQ(driver.arrivals, c.arrivals);
		// Each arrival must halt the car exactly once. The counter is cleared right after, since
		// the reset at the top of the row leaves it out.
		EXPECT_EQ(car.halts, c.arrivals);
		car.halts = 0;
		const bool sent = !driver.events.empty() && driver.events[0] == std::make_pair(85, 0);
		EXPECT_EQ(sent, c.holdEvent);
		// Checking the size as well rules out a second event after the expected one, and any event
		// at all in the other rows.
		EXPECT_EQ(driver.events.size(), c.holdEvent ? 1u : 0u);
	}
	// The eased value itself leaves 0..1 on both sides; only the drive is held to it.
	EXPECT_FLOAT_EQ(Character::distanceBrakeValue(1000000.0f), -3.0f);
	// The three checked points lie on one line, 1 - (d2 - 360000) / 160000. For 250000 that is 1 +
	// 110000 / 160000 = 1.6875, and for 1000000 it is 1 - 4 = -3.
	EXPECT_FLOAT_EQ(Character::distanceBrakeValue(360000.0f), 1.0f);
	EXPECT_FLOAT_EQ(Character::distanceBrakeValue(250000.0f), 1.6875f);
}

// The amount is the angle between heading and point divided by 90 degrees, capped at 1: 60 / 90
// gives 2/3, and the point 135 degrees round gives 1. Direction 1 is the -x side of a car facing
// -y. A point 0.1 units away steers by 0 although it lies square to the side.
TEST_F(DrivingCommands, SteerToStoredPointTurnsByTheAngleOverAQuarterTurnToTheSide)
{
	struct SCase
	{
		vector3df offset; // from the car, which faces -y
		std::uint8_t direction;
		float amount;
	};
	const SCase cases[] = {
		{{0.0f, -1000.0f, 0.0f}, 1, 0.0f},            // ahead
		{{-1000.0f, -1000.0f, 0.0f}, 1, 0.5f},        // 45 degrees, one side
		{{1000.0f, -1000.0f, 0.0f}, 0, 0.5f},         // and the other
		{{-1000.0f, -577.35027f, 0.0f}, 1, 2.0f / 3.0f}, // 60 degrees
		{{1000.0f, 1000.0f, 0.0f}, 0, 1.0f},          // behind: full
		{{0.1f, 0.0f, 0.0f}, 0, 0.0f},                // at the point
	};
	DriveTestVehicle& car = seatDriver();
	for (const SCase& c : cases)
	{
		car.vehicleFlags = 0;
		driver.setDestination(car.getPosition() + c.offset, 500);
		makeFor<SteerToStoredPointCommand>("Subject")->enter();
		EXPECT_EQ(car.steerDirection, c.direction) << c.offset.X << " " << c.offset.Y;
		EXPECT_NEAR(car.steerAmount, c.amount, 1e-5f) << c.offset.X << " " << c.offset.Y;
		// The steering bit is expected even where the amount is 0, so it means that steering was
		// given, not that the wheels are turned.
		EXPECT_EQ(driveState(car), Vehicle::kDriveForward | Vehicle::kSteerGiven);
		EXPECT_EQ(car.throttle, 0.5f);
	}
	// Without a destination the stored point is stale (the path ended): it neither drives nor steers.
	car.vehicleFlags = 0;
	car.steerAmount = 0.0f;
	// Only the flag is cleared; the coordinates stay, so the test shows that the command goes by
	// the flag.
	driver.hasDestination = 0;
	makeFor<SteerToStoredPointCommand>("Subject")->enter();
	EXPECT_EQ(driveState(car), 0u);
	EXPECT_EQ(car.steerAmount, 0.0f);
	driver.hasDestination = 1;
	// Move mode 4 leaves the throttle alone; the catch-up bit needs the flag and a player in a vehicle.
	car.vehicleFlags = 0;
	driver.moveMode = 4;
	Player player;
	DriveTestVehicle& own = addVehicle(0.0f, 0.0f, false);
	player.setVehicle(&own);
	Player::currentPlayer = &player;
	driver.flags |= Character::kFlagScript;
	makeFor<SteerToStoredPointCommand>("Subject")->enter();
	EXPECT_EQ(driveState(car), Vehicle::kSteerGiven);
	EXPECT_NE(car.vehicleFlags & Vehicle::kCatchUp, 0u);
	// The player is a local, so it leaves the vehicle before it is destroyed. TearDown clears
	// currentPlayer.
	player.setVehicle(nullptr);
}

TEST_F(DrivingCommands, SteerAlongStoredPointSteersOnlyWhenLockedOrOnAPath)
{
	DriveTestVehicle& car = seatDriver();
	driver.destination = car.getPosition() + vector3df(-1000.0f, -1000.0f, 0.0f);
	Path route;
	struct SCase
	{
		bool locked;
		bool onPath;
		bool steers;
	};
	for (const SCase& c : {SCase{false, false, false}, SCase{true, false, true}, SCase{false, true, true}})
	{
		car.vehicleFlags = 0;
		// Cleared so that a row that must not steer reads 0 and not the 0.5 of a row before it.
		car.steerAmount = 0.0f;
		driver.flags = Character::kDriverFlag | (c.locked ? Character::kFlagBoundToControls : 0u);
		driver.path = c.onPath ? &route : nullptr;
		// The record's name is not read: the command works on the subject.
		makeFor<SteerAlongStoredPointCommand>("Nobody")->enter();
		EXPECT_EQ(driveState(car), Vehicle::kDriveForward | (c.steers ? Vehicle::kSteerGiven : 0u)) << c.locked << c.onPath;
		// Being locked to the controls doubles the throttle; being on a path enables steering but
		// leaves it at 0.5.
		EXPECT_EQ(car.throttle, c.locked ? 1.0f : 0.5f);
		EXPECT_NEAR(car.steerAmount, c.steers ? 0.5f : 0.0f, 1e-5f);
	}
	// The route is a local and the driver belongs to the fixture, so the pointer must go before
	// the route does.
	driver.path = nullptr;
}

TEST_F(DrivingCommands, BrakeTowardsTargetSteersOnlyWhileTheTargetLiesAheadOfAMovingVehicle)
{
	struct SCase
	{
		const char* what;
		vector3df targetOffset;
		float kmh;
		bool steers;
	};
	const SCase cases[] = {
		{"ahead, moving", {0.0f, -500.0f, 0.0f}, 20.0f, true},
		{"behind, moving", {0.0f, 500.0f, 0.0f}, 20.0f, false},
		{"ahead, standing", {0.0f, -500.0f, 0.0f}, 0.0f, false},
	};
	DriveTestVehicle& car = seatDriver();
	DriveTestVehicle& other = addVehicle(0.0f, 0.0f, false);
	driver.target = &other;
	for (const SCase& c : cases)
	{
		SCOPED_TRACE(c.what);
		car.vehicleFlags = 0;
		// A row that does not steer ends with move mode 0 and the stopped flag set. Both are put
		// back so that the next row starts as a follower.
		driver.moveMode = 2;
		driver.followingVehicle = 0;
		// The qualified call runs LevelObject's own setPosition and bypasses any override in the
		// vehicle classes.
		other.LevelObject::setPosition(car.getPosition() + c.targetOffset);
		setSpeedKmh(car, c.kmh);
		makeFor<BrakeTowardsTargetCommand>("Subject")->enter();
		EXPECT_EQ(car.vehicleFlags & Vehicle::kDriveReverse, Vehicle::kDriveReverse);
		EXPECT_EQ(car.reverseValue, 1.0f);
		EXPECT_EQ((car.vehicleFlags & Vehicle::kSteerGiven) != 0, c.steers);
		if (c.steers)
		{
			// The target is straight ahead, yet the steering is full and to side 1: this command
			// does not grade it by angle as SteerToStoredPointCommand does.
			EXPECT_EQ(car.steerDirection, 1);
			EXPECT_EQ(car.steerAmount, 1.0f);
			EXPECT_EQ(driver.moveMode, 2);
		}
		else
		{
			EXPECT_EQ(driver.followingVehicle, 1) << "the stopped flag";
			EXPECT_EQ(driver.moveMode, 0);
		}
	}
}

TEST_F(DrivingCommands, DestinationsBesideAndAheadOfTheAttackTarget)
{
	DriveTestVehicle& car = seatDriver();
	// The followed character drives a vehicle at (0, 0) facing -y.
	CommandTestDriver followed;
	DriveTestVehicle& theirs = seatDriver(followed);
	// seatDriver puts every car at (1000, 1000), so this one is moved to the origin, which makes
	// the expected points plain offsets.
	theirs.LevelObject::setPosition(vector3df(0.0f, 0.0f, 0.0f));
	driver.target = &followed;
	for (const int mode : {2, 3})
	{
		driver.moveMode = mode;
		makeFor<DriveBesideTargetVehicleCommand>("Subject")->enter();
		// Mode picks the side: 2 gives 200 units towards -x, 3 the same towards +x. The target is
		// a character here, so the command has to go through the vehicle that character drives.
		EXPECT_NEAR(driver.destination.X, mode == 2 ? -200.0f : 200.0f, 1e-3f) << mode;
		EXPECT_NEAR(driver.destination.Y, 0.0f, 1e-3f) << mode;
		EXPECT_EQ(driver.moveMode, mode) << "far from the point";
	}
	// Ahead of a target vehicle; a point within 100 units of the own vehicle ends the follow mode.
	driver.target = &theirs;
	driver.moveMode = 3;
	makeFor<DriveAheadOfTargetCommand>("Subject")->enter();
	EXPECT_NEAR(driver.destination.Y, -300.0f, 1e-3f);
	EXPECT_EQ(driver.moveMode, 3);
	// The point ahead is (0, -300), so the car now stands 50 units from it, inside the 100 that
	// end the follow mode.
	car.LevelObject::setPosition(vector3df(50.0f, -300.0f, 0.0f));
	makeFor<DriveAheadOfTargetCommand>("Subject")->enter();
	EXPECT_EQ(driver.moveMode, 0);
	followed.setVehicle(nullptr);
}

TEST_F(DrivingCommands, ReverseOneForTheDriverAndTheSpeedFactorButNotForAPassenger)
{
	DriveTestVehicle& car = seatDriver();
	makeFor<SetVehicleDriveValueCommand>("Subject")->enter();
	EXPECT_EQ(driveState(car), Vehicle::kDriveReverse);
	EXPECT_EQ(car.reverseValue, 1.0f);

	car.vehicleFlags = 0;
	// Cleared so that the 1 checked below must come from the second command.
	car.reverseValue = 0.0f;
	makeFor<SetSpeedFactorOneCommand>("Subject")->enter();
	EXPECT_EQ(driveState(car), Vehicle::kDriveReverse);
	EXPECT_EQ(car.reverseValue, 1.0f);

	CommandTestDriver rider;
	// With the passenger flag seatDriver does not make the rider the car's driver, so the command
	// must leave this car untouched.
	DriveTestVehicle& ridden = seatDriver(rider, Character::kPassengerFlag);
	script.setSubject(&rider);
	makeFor<SetVehicleDriveValueCommand>("Subject")->enter();
	EXPECT_EQ(ridden.vehicleFlags, 0u);
	EXPECT_EQ(ridden.reverseValue, 0.0f);
	rider.setVehicle(nullptr);
}

TEST_F(DrivingCommands, SteerToDestinationBrakesWithTheDriveValueAndSteersFully)
{
	DriveTestVehicle& car = seatDriver();
	driver.flags |= Character::kFlagBoundToControls;
	// The point lies 90 degrees to the side of a car facing -y, and full steering is expected.
	driver.destination = driver.steerPoint = car.getPosition() + vector3df(1000.0f, 0.0f, 0.0f);
	makeFor<SteerVehicleToDestinationCommand>("Subject")->enter();
	EXPECT_EQ(driveState(car), Vehicle::kDriveBrake | Vehicle::kSteerGiven);
	EXPECT_EQ(car.reverseValue, 1.0f);
	EXPECT_EQ(car.steerAmount, 1.0f);
}

TEST_F(DrivingCommands, SpeedLimitStopAndWheelSprings)
{
	DriveTestVehicle& car = seatDriver();
	script.setSubject(&car);

	SetVehicleSpeedLimitCommand* limit = make<SetVehicleSpeedLimitCommand>();
	limit->m_field1 = 36;
	setText(limit->m_field2, "Subject");
	limit->enter();
	// The field is in km/h and the stored cap in metres per second: 36 / 3.6 = 10.
	EXPECT_FLOAT_EQ(car.cruiseSpeed, 10.0f);
	EXPECT_NE(car.vehicleFlags & Vehicle::kSpeedLimit, 0u);
	limit->m_field1 = -20;
	{
		LogCapture log;
		limit->enter();
		EXPECT_TRUE(log.contains("speed limit"));
	}
	EXPECT_FLOAT_EQ(car.cruiseSpeed, 10.0f) << "a negative cap is refused";

	driver.hasDestination = 1;
	makeFor<StopVehicleCommand>("Subject")->enter();
	// The command names the car, but it also clears the destination of the driver at its wheel.
	EXPECT_EQ(driver.hasDestination, 0);
	EXPECT_EQ(car.halts, 1);

	struct SCase
	{
		int wheels;
		std::vector<float> springs;
	};
	// The first half of the wheels, rounded down, takes m_field1 and the rest m_field2: of three
	// wheels, one gets 3 and two get -7.
	const SCase cases[] = {{4, {3.0f, 3.0f, -7.0f, -7.0f}}, {2, {3.0f, -7.0f}}, {3, {3.0f, -7.0f, -7.0f}}};
	for (const SCase& c : cases)
	{
		car.wheelCount = c.wheels;
		SetWheelParameterCommand* springs = make<SetWheelParameterCommand>();
		springs->m_field1 = 3;
		springs->m_field2 = -7;
		setText(springs->m_field3, "Subject");
		springs->enter();
		for (int i = 0; i < c.wheels; ++i)
			EXPECT_EQ(car.wheels[i].springOffset, c.springs[static_cast<std::size_t>(i)]) << c.wheels << " wheels, " << i;
	}
	car.wheelCount = 4;
}

// The driver stays at the wheel of the car throughout, so untouched flags also show that a command
// given the vehicle itself does not fall back on its driver.
TEST_F(DrivingCommands, NamesGivingNothingToDriveDoNothingAndLogOncePerCommand)
{
	DriveTestVehicle& car = seatDriver();
	CommandTestDriver walker;
	walker.setCategory(8);
	struct SCase
	{
		const char* what;
		LevelObject* subject;
	};
	const SCase cases[] = {{"a vehicle", &car}, {"a character on foot", &walker}, {"no subject", nullptr}};
	for (const SCase& c : cases)
	{
		SCOPED_TRACE(c.what);
		script.setSubject(c.subject);
		car.vehicleFlags = 0;
		LogCapture log(lumora::ELL_WARNING);
		// Each subject gets new commands, because a command that has warned once stays silent
		// afterwards.
		ScriptCommand* commands[] = {
			makeFor<BrakeNearDestinationCommand>("Subject"), makeFor<SteerVehicleToDestinationCommand>("Subject"),
			makeFor<DriveBesideTargetVehicleCommand>("Subject"), makeFor<DriveAheadOfTargetCommand>("Subject"),
			makeFor<BrakeTowardsTargetCommand>("Subject"), makeFor<SteerToStoredPointCommand>("Subject"),
			makeFor<SteerAlongStoredPointCommand>("Subject"), makeFor<SetVehicleDriveValueCommand>("Subject"),
			makeFor<DriveTowardCommand>("Subject"),
		};
		for (int pass = 0; pass < 3; ++pass)
			for (ScriptCommand* command : commands)
			{
				command->enter();
				// A command with nothing to drive still finishes at its first poll, so it cannot
				// hold up a script.
				EXPECT_TRUE(command->poll(40));
			}
		// Nine commands entered three times give nine warnings, not 27.
		EXPECT_EQ(log.count(lumora::ELL_WARNING), std::size(commands)) << log.text();
		EXPECT_EQ(car.vehicleFlags, 0u);
	}
	// The vehicle commands given a character, or nothing.
	script.setSubject(&driver);
	LogCapture log(lumora::ELL_WARNING);
	SetVehicleSpeedLimitCommand* limit = make<SetVehicleSpeedLimitCommand>();
	limit->m_field1 = 36;
	setText(limit->m_field2, "Subject");
	StopVehicleCommand* stop = makeFor<StopVehicleCommand>("NoSuchCar");
	SetWheelParameterCommand* springs = make<SetWheelParameterCommand>();
	for (int pass = 0; pass < 2; ++pass)
	{
		limit->enter();
		stop->enter();
		springs->enter();
	}
	EXPECT_EQ(log.count(lumora::ELL_WARNING), 3u) << log.text();
	// The subject is the driver of this car, yet a vehicle command given a character does not
	// reach through to the car.
	EXPECT_EQ(car.cruiseSpeed, 0.0f);
	EXPECT_EQ(car.halts, 0);
	// A vehicle without wheels.
	script.setSubject(&car);
	car.wheelCount = 0;
	// A new command is needed, since the earlier one has already used its single warning.
	SetWheelParameterCommand* bare = make<SetWheelParameterCommand>();
	setText(bare->m_field3, "Subject");
	bare->enter();
	EXPECT_TRUE(log.contains("vehicle with wheels"));
	car.wheelCount = 4;
}

} // namespace drivingcommandtest

/*
 * Checks how a vehicle turns its drive state into a force, a gear and engine values, one call at a
 * time. A test gets vehicles from the fixture's addVehicle, tunes them with tuneForDriving, sets
 * fields or the body's velocity by hand, calls one step and compares the fields that step wrote.
 * Where a step leaves state behind, the rows of a case table get a new vehicle each, so that no
 * row depends on the one before. Forward is -y, so a forward velocity has a negative y.
 */
#include <cmath>

#include "VehicleDriveFixture.h"

#include <physics/Box2D.h>

#include "Game/Player/Player.h"

namespace
{
constexpr float kDriveForwardForce = 1000.0f;
constexpr float kDriveTopKmh = 100.0f;
constexpr float kDriveForwardBrake = 40.0f;
constexpr float kDriveBrakeForce = 25.0f;
// Physics units per second for a speed in km/h.
float drivePhysicsSpeed(float kmh) { return kmh * 1000.0f / 3600.0f; }

// Both forms of the top speed have to agree, because the tests use one or the other: 100 km/h is
// 27.78 physics units per second. The two brake values differ, so an expected force also shows
// which of them was used.
void tuneForDriving(Vehicle& v, int table)
{
	v.gearTable = table;
	v.forwardForce = kDriveForwardForce;
	v.forwardBrakeForce = kDriveForwardBrake;
	v.brakeForce = kDriveBrakeForce;
	v.maxSpeedKmh = kDriveTopKmh;
	v.maxSpeed = drivePhysicsSpeed(kDriveTopKmh);
}
} // namespace

TEST_F(VehicleDriveTest, SettersKeepExactlyOneDriveStateAndTheSteering)
{
	DriveTestVehicle& v = addVehicle();
	v.steer(0, 0.25f);
	EXPECT_EQ(v.vehicleFlags, Vehicle::kSteerGiven);
	EXPECT_EQ(v.steerDirection, 0);
	EXPECT_FLOAT_EQ(v.steerAmount, 0.25f);
	v.setDriveStateForward(0.7f);
	EXPECT_EQ(v.vehicleFlags, Vehicle::kSteerGiven | Vehicle::kDriveForward);
	EXPECT_FLOAT_EQ(v.throttle, 0.7f);
	v.setDriveStateReverse(0.4f);
	EXPECT_EQ(v.vehicleFlags, Vehicle::kSteerGiven | Vehicle::kDriveReverse);
	EXPECT_FLOAT_EQ(v.reverseValue, 0.4f);
	// The speed limit is not a drive state, so the brake setter must leave this bit standing while
	// it swaps kDriveReverse for kDriveBrake.
	v.vehicleFlags |= Vehicle::kSpeedLimit;
	v.setDriveStateBrake(0.9f);
	EXPECT_EQ(v.vehicleFlags, Vehicle::kSteerGiven | Vehicle::kDriveBrake | Vehicle::kSpeedLimit);
	// Reverse and brake share reverseValue: the brake's 0.9 replaces the 0.4 of the reverse state.
	EXPECT_FLOAT_EQ(v.reverseValue, 0.9f);
	EXPECT_FLOAT_EQ(v.throttle, 0.7f) << "the forward value stays for the next forward state";
}

TEST_F(VehicleDriveTest, ForwardForceFollowsTheGearBands)
{
	struct Case
	{
		const char* name;
		int table, gear;
		float kmh, expected;
	};
	// The expected force is for full throttle. At 20 km/h it equals 1000 * 4 * (1 - 20 / 35),
	// where 35 km/h is the speed at which table 0 leaves gear 1; the top gears reach 0 at top
	// speed, while table 4 keeps its 1000 from standstill to the end.
	const Case cases[] = {
		{"table 0 gear 1 at 20 km/h", 0, 1, 20.0f, 1714.2857f},
		{"reverse gear drives as gear 1", 0, -1, 20.0f, 1714.2857f},
		{"table 0 top gear at top speed", 0, 5, 100.0f, 0.0f},
		{"table 1 top gear at top speed", 1, 5, 100.0f, 0.0f},
		{"table 2 top gear at top speed", 2, 6, 100.0f, 0.0f},
		{"table 3 top gear at top speed", 3, 5, 100.0f, 0.0f},
		{"table 5 top gear at top speed", 5, 3, 100.0f, 0.0f},
		{"table 6 top gear at top speed", 6, 4, 100.0f, 0.0f},
		{"table 4 standing", 4, 1, 0.0f, 1000.0f},
		{"table 4 at top speed", 4, 1, 100.0f, 1000.0f},
		{"a table outside the seven drives as table 0", 9, 1, 20.0f, 1714.2857f},
	};
	for (const Case& c : cases)
	{
		DriveTestVehicle& v = addVehicle();
		tuneForDriving(v, c.table);
		v.gear = c.gear;
		setVelocity(v, 0.0f, -drivePhysicsSpeed(c.kmh));
		v.moveDirection = c.kmh > 0.0f ? 1 : 0;
		v.setDriveStateForward(0.5f);
		v.driveForward(16.0f);
		// Half throttle halves the table's value, so 1714.2857 becomes 857.14.
		EXPECT_NEAR(v.driveForce, 0.5f * c.expected, 0.01f) << c.name;
	}
}

TEST_F(VehicleDriveTest, ForwardInputWhileRollingBackBrakesAndWakesTheBody)
{
	DriveTestVehicle& v = addVehicle();
	tuneForDriving(v, 0);
	v.moveDirection = 3;
	v.reverseLock = 85.0f;
	// The body is put to sleep first, so that finding it awake later proves driveForward woke it.
	v.body->PutToSleep();
	v.setDriveStateForward(0.5f);
	v.driveForward(300.0f);
	// While the vehicle rolls back (direction 3), forward input uses the forward brake instead of
	// the gear force: 0.5 * 40 = 20, positive because it pushes forward.
	EXPECT_FLOAT_EQ(v.driveForce, 0.5f * kDriveForwardBrake);
	// The lock falls by 0.01 per millisecond: 300 ms take 3 off the 85. The next call would take
	// 100 off the remaining 82.
	EXPECT_FLOAT_EQ(v.reverseLock, 82.0f);
	EXPECT_FALSE(v.body->IsSleeping());
	v.driveForward(10000.0f);
	EXPECT_FLOAT_EQ(v.reverseLock, 0.0f) << "the lock never goes below 0";
}

TEST_F(VehicleDriveTest, ReverseBrakesForwardMotionAndBacksOffByWhoDrives)
{
	Player player;
	Player* const before = Player::currentPlayer;
	Player::currentPlayer = &player;
	LevelObject computer;
	struct Case
	{
		const char* name;
		LevelObject* driver;
		int moveDirection;
		std::uint32_t flags;
		std::uint8_t collisionHold;
		float force;
		int halts;
	};
	// Motion is looked at before the driver: rolling forward brakes with 40 * 0.5 even when nobody
	// drives. Otherwise the player gets the brake force, 25 * 0.5, unless the stop mark holds it
	// at 0, and the other drivers halt unless collisionHold is 1.
	const Case cases[] = {
		{"rolling forward", nullptr, 1, 0, 0, -kDriveForwardBrake * 0.5f, 0},
		{"player standing", &player, 0, 0, 0, -kDriveBrakeForce * 0.5f, 0},
		{"player held by the stop mark", &player, 0, Vehicle::kStopMark, 0, 0.0f, 0},
		{"computer driver halts", &computer, 0, 0, 0, 0.0f, 1},
		{"no driver halts", nullptr, 3, 0, 0, 0.0f, 1},
		{"a collision holds it", &computer, 0, 0, 1, 0.0f, 0},
		{"a character hit does not", &computer, 0, 0, 2, 0.0f, 1},
	};
	for (const Case& c : cases)
	{
		DriveTestVehicle& v = addVehicle();
		tuneForDriving(v, 0);
		v.driver = c.driver;
		v.moveDirection = c.moveDirection;
		v.collisionHold = c.collisionHold;
		v.setDriveStateReverse(0.5f);
		// Added after the setter with an OR, since a plain assignment would wipe the reverse state
		// just set.
		v.vehicleFlags |= c.flags;
		v.driveReverse(16.0f);
		EXPECT_FLOAT_EQ(v.driveForce, c.force) << c.name;
		EXPECT_EQ(v.halts, c.halts) << c.name;
		EXPECT_FLOAT_EQ(v.reverseLock, 80.0f) << c.name;
		EXPECT_NE(v.vehicleFlags & Vehicle::kDriveReverse, 0u) << c.name << ": the state stays reverse";
		// The drivers are locals of this test, so the vehicle must not keep a pointer to them.
		v.driver = nullptr;
	}
	Player::currentPlayer = before;
}

TEST_F(VehicleDriveTest, BrakeAndTheSlowHalt)
{
	DriveTestVehicle& v = addVehicle();
	tuneForDriving(v, 0);
	v.setDriveStateBrake(0.8f);
	v.brake(16.0f);
	// Braking takes the brake force and not the forward brake: -25 * 0.8 = -20.
	EXPECT_FLOAT_EQ(v.driveForce, -kDriveBrakeForce * 0.8f);

	struct Case
	{
		const char* name;
		float speed;
		std::uint8_t coasting, hold;
		int halts;
	};
	// The halt needs three things together: coasting, a speed of at most 0.5, and no collision
	// hold.
	const Case cases[] = {
		{"coasting at walking pace", 0.5f, 1, 0, 1},
		{"coasting faster", 0.51f, 1, 0, 0},
		{"driving slowly", 0.1f, 0, 0, 0},
		{"held by a collision", 0.1f, 1, 1, 0},
	};
	for (const Case& c : cases)
	{
		DriveTestVehicle& slow = addVehicle();
		slow.speed = c.speed;
		slow.coasting = c.coasting;
		slow.collisionHold = c.hold;
		slow.haltWhenSlow();
		EXPECT_EQ(slow.halts, c.halts) << c.name;
	}
}

TEST_F(VehicleDriveTest, MoveDirectionFromTheBodyAgainstTheFacing)
{
	// Without a model the vehicle faces -y.
	struct Case
	{
		const char* name;
		float vx, vy;
		bool enabled;
		int expected;
	};
	// The result is 1 for forward, 2 for sideways, 3 for backward and 0 for no motion. In the
	// backward row the small x does not matter: against the facing (0, -1) the velocity (0.3, 2)
	// gives -2, which is backward.
	const Case cases[] = {
		{"forward", 0.0f, -2.0f, true, 1},
		{"backward", 0.3f, 2.0f, true, 3},
		{"exactly sideways", 2.0f, 0.0f, true, 2},
		{"below the threshold", 5e-6f, 0.0f, true, 0},
		{"standing", 0.0f, 0.0f, true, 0},
		{"disabled", 0.0f, -2.0f, false, 0},
	};
	for (const Case& c : cases)
	{
		DriveTestVehicle& v = addVehicle();
		setVelocity(v, c.vx, c.vy);
		if (!c.enabled)
			v.setFlags(0);
		EXPECT_EQ(v.getMoveDirection(), c.expected) << c.name;
	}
	DriveTestVehicle& bodiless = addVehicle(0.0f, 0.0f, false);
	EXPECT_EQ(bodiless.getMoveDirection(), 0);
}

TEST_F(VehicleDriveTest, GearsShiftOneStepPerUpdateAndReverseAtOnce)
{
	DriveTestVehicle& v = addVehicle();
	tuneForDriving(v, 0);
	setVelocity(v, 0.0f, -drivePhysicsSpeed(35.0f));
	v.updateGear(35);
	EXPECT_EQ(v.gear, 2) << "up at exactly the threshold";
	v.updateGear(34);
	EXPECT_EQ(v.gear, 1) << "down one km/h below";

	v.updateGear(60);
	EXPECT_EQ(v.gear, 2);
	v.updateGear(60);
	EXPECT_EQ(v.gear, 3) << "0 to 60 km/h takes two updates";

	// The direction comes from the body and the band from the argument. Rolling back therefore
	// goes from gear 3 straight to -1, without a step through 2 and 1.
	setVelocity(v, 0.0f, 1.0f);
	v.updateGear(4);
	EXPECT_EQ(v.gear, -1) << "pushed backward";
	setVelocity(v, 0.0f, -drivePhysicsSpeed(60.0f));
	v.updateGear(20);
	EXPECT_EQ(v.gear, 1);
	// The third update repeats 60 km/h to show that the gear settles at 3.
	const int expected[] = {2, 3, 3};
	for (int g : expected)
	{
		v.updateGear(60);
		EXPECT_EQ(v.gear, g);
	}

	// A disabled vehicle does not know it rolls back.
	DriveTestVehicle& parked = addVehicle();
	tuneForDriving(parked, 0);
	setVelocity(parked, 0.0f, 1.0f);
	parked.setFlags(0);
	parked.updateGear(0);
	EXPECT_EQ(parked.gear, 1);
}

TEST_F(VehicleDriveTest, EngineRpmSetsTheEngineSpeedAndTheGearShare)
{
	DriveTestVehicle& v = addVehicle();
	tuneForDriving(v, 0);
	v.gear = 1;
	// An integer speed of 17 km/h is a share of 17 / 35 of gear 1's band.
	const float share = 17.0f / 35.0f;
	EXPECT_NEAR(v.computeEngineRpm(17), 1.0f - share, 1e-5f);
	EXPECT_NEAR(v.rpmFraction, share, 1e-5f);
	// With the share 0.4857 this is 3.4 + 60 * 0.7269, about 47.01.
	EXPECT_NEAR(v.engineSpeed, 17.0f * 0.2f + 100.0f * (0.28f + share * 0.92f) * 0.6f, 1e-3f);
	v.gear = 2;
	// Gear 2 does not follow gear 1's 1 - share: in the middle of its band, at a share of 0.5, the
	// result is 0.
	EXPECT_NEAR(v.computeEngineRpm(45), 0.0f, 1e-6f);
	EXPECT_NEAR(v.engineSpeed, 67.32f, 1e-3f);
	EXPECT_NEAR(v.rpmFraction, 0.5f, 1e-5f);

	// The one-gear box follows the squared speed share.
	tuneForDriving(v, 4);
	v.gear = 1;
	// Velocity and argument both describe half the top speed, so the squared share is 0.5 * 0.5 =
	// 0.25.
	v.velocity.set(0.0f, -v.maxSpeed * 0.5f, 0.0f);
	EXPECT_FLOAT_EQ(v.computeEngineRpm(50), 1.0f);
	EXPECT_NEAR(v.rpmFraction, 0.25f, 1e-5f);
}

TEST_F(VehicleDriveTest, StoppedWheelsAndApproach)
{
	DriveTestVehicle& v = addVehicle();
	struct StopCase
	{
		float x, y, z;
		bool stopped;
	};
	// The limit lies just above 1e-6: that much on all three axes still counts as stopped, 2e-6 on
	// one axis does not. A negative component counts by its size.
	const StopCase stops[] = {{0, 0, 0, true}, {1e-6f, -1e-6f, 1e-6f, true}, {0, 0, 2e-6f, false}, {-0.1f, 0, 0, false}};
	for (const StopCase& c : stops)
	{
		v.velocity.set(c.x, c.y, c.z);
		EXPECT_EQ(v.isStopped(), c.stopped) << c.x << ", " << c.y << ", " << c.z;
	}

	struct WheelCase
	{
		std::uint8_t grounded[4];
		bool airborne, all, any;
	};
	const WheelCase wheels[] = {
		{{0, 0, 0, 0}, true, false, false}, {{1, 0, 0, 0}, false, false, true}, {{1, 1, 1, 1}, false, true, true}};
	for (const WheelCase& c : wheels)
	{
		for (int i = 0; i < 4; ++i)
			v.wheels[i].grounded = c.grounded[i];
		EXPECT_EQ(v.isAirborne(), c.airborne);
		EXPECT_EQ(v.allWheelsGrounded(), c.all);
		EXPECT_EQ(v.anyWheelGrounded(), c.any);
	}
	EXPECT_EQ(v.getWheel(0), &v.wheels[0]);
	EXPECT_EQ(v.getWheel(3), &v.wheels[3]);
	EXPECT_EQ(v.getWheel(4), nullptr);
	EXPECT_EQ(v.getWheel(-1), nullptr);

	struct ApproachCase
	{
		float a, t, r, step, expected;
	};
	// The value moves by rate * step towards the target and stops there: 0 + 3 * 0.1 gives 0.3,
	// while 0.9 + 0.3 would pass 1 and is held at 1.
	const ApproachCase approaches[] = {
		{0.0f, 1.0f, 3.0f, 0.1f, 0.3f}, {0.9f, 1.0f, 3.0f, 0.1f, 1.0f}, {1.0f, -1.0f, 2.0f, 0.25f, 0.5f},
		{-0.9f, -1.0f, 2.0f, 0.25f, -1.0f}, {0.4f, 0.4f, 5.0f, 1.0f, 0.4f}};
	for (const ApproachCase& c : approaches)
		EXPECT_NEAR(Vehicle::approachValue(c.a, c.t, c.r, c.step), c.expected, 1e-6f) << c.a << " -> " << c.t;
}

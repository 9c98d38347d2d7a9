// A character at the wheel: the drive value, the forward drive the steering steps set or leave
// alone, the steering side it decides once, and the braking near its destination.
#include <cmath>
#include <functional>

#include <gtest/gtest.h>

#include "Game/Characters/Character.h"
#include "Game/Player/Player.h"
#include "game/vehicles/VehicleDriveFixture.h"

namespace driverstest
{
using lumora::core::vector3df;

//! A driver that counts its arrival notifications.
class CountingDriver : public Character
{
public:
	void onEvent(int code) override
	{
		++arrivals;
		Character::onEvent(code);
	}
	int arrivals = 0;
};

class DriversTest : public VehicleDriveTest
{
protected:
	void SetUp() override
	{
		VehicleDriveTest::SetUp();
		Player::currentPlayer = nullptr;
	}
	void TearDown() override
	{
		driver.setVehicle(nullptr);
		VehicleDriveTest::TearDown();
	}

	//! A vehicle at (1000, 1000) facing -y with the driver in it.
	DriveTestVehicle& seat()
	{
		DriveTestVehicle& car = addVehicle(1000.0f, 1000.0f, false);
		driver.setVehicle(&car);
		car.setDriver(&driver);
		return car;
	}
	//! The vehicle's speed reading, in km/h.
	static void setSpeedReading(Vehicle& v, float kmh) { v.speed = kmh / 3.6f; }

	CountingDriver driver;
};

TEST_F(DriversTest, TheSteeringStepsDriveForwardWithTheDriveValueUnlessTheMoveModeIsFour)
{
	struct SStep
	{
		const char* name;
		std::function<void(Character&)> run;
		bool steers;
	};
	const SStep steps[] = {
		{"default", [](Character& c) { c.driveForwardDefault(); }, false},
		{"wheel heights", [](Character& c) { c.driveVehicleToward(); }, false},
		{"proportional", [](Character& c) { c.steerVehicleProportional(); }, true},
	};
	DriveTestVehicle& car = seat();
	driver.destination = vector3df(0.0f, 0.0f, 0.0f);
	for (const SStep& step : steps)
		for (const bool locked : {false, true})
			for (const int mode : {0, 4})
			{
				car.vehicleFlags = 0;
				car.throttle = 0.0f;
				driver.moveMode = mode;
				driver.flags = locked ? Character::kFlagBoundToControls : 0;
				step.run(driver);
				if (mode == 4)
				{
					EXPECT_EQ(car.vehicleFlags & Vehicle::kDriveForward, 0u) << step.name << " never drives in mode 4";
					EXPECT_EQ(car.throttle, 0.0f) << step.name;
				}
				else
				{
					EXPECT_NE(car.vehicleFlags & Vehicle::kDriveForward, 0u) << step.name;
					EXPECT_EQ(car.throttle, locked ? 1.0f : 0.5f) << step.name << (locked ? " locked" : " free");
				}
				if (step.steers)
				{
					EXPECT_NE(car.vehicleFlags & Vehicle::kSteerGiven, 0u) << step.name << " steers in every mode";
				}
			}
}

TEST_F(DriversTest, TheFirstSteerToTheDestinationDecidesTheSideAndALaterFlipReleasesTheHeldDirection)
{
	DriveTestVehicle& car = seat();
	// The steering point lies square to the facing, so only a flip releases the held direction.
	driver.steerPoint = vector3df(0.0f, 1000.0f, 0.0f);
	driver.destination = vector3df(0.0f, 1000.0f, 0.0f); // west of a car facing -y
	car.vehicleFlags = Vehicle::kCollisionDirectionHeld;
	ASSERT_EQ(driver.steerSide, 2);
	driver.steerVehicleToDestination();
	EXPECT_EQ(driver.steerSide, 1);
	EXPECT_EQ(car.steerDirection, 0);
	EXPECT_EQ(car.steerAmount, 1.0f);
	EXPECT_NE(car.vehicleFlags & Vehicle::kDriveBrake, 0u) << "the third drive state";
	EXPECT_EQ(car.reverseValue, 0.5f);
	EXPECT_NE(car.vehicleFlags & Vehicle::kCollisionDirectionHeld, 0u) << "no flip on the deciding call";

	// The destination crosses to the east: the side stays decided, the steering turns, the held
	// direction goes.
	driver.destination = vector3df(2000.0f, 1000.0f, 0.0f);
	driver.steerVehicleToDestination();
	EXPECT_EQ(driver.steerSide, 1);
	EXPECT_EQ(car.steerDirection, 1);
	EXPECT_EQ(car.vehicleFlags & Vehicle::kCollisionDirectionHeld, 0u);

	// Steering straight at the point releases it as well.
	car.vehicleFlags |= Vehicle::kCollisionDirectionHeld;
	driver.steerSide = 0;
	driver.steerPoint = vector3df(1000.0f, 0.0f, 0.0f);
	driver.steerVehicleToDestination();
	EXPECT_EQ(car.vehicleFlags & Vehicle::kCollisionDirectionHeld, 0u);
}

TEST_F(DriversTest, ProportionalSteeringTurnsByTheAngleToTheDestination)
{
	struct SCase
	{
		vector3df offset; // from the car, which faces -y
		std::uint8_t side;
		float amount;
	};
	const SCase cases[] = {
		{{0.0f, -1000.0f, 0.0f}, 1, 0.0f},	 // straight ahead
		{{-1000.0f, -1000.0f, 0.0f}, 1, 0.5f}, // 45 degrees to the west
		{{1000.0f, -1000.0f, 0.0f}, 0, 0.5f},	 // and to the east
		{{1000.0f, 0.0f, 0.0f}, 0, 1.0f},		 // square to it
		{{1000.0f, 1000.0f, 0.0f}, 0, 1.0f},	 // behind: full
		{{0.1f, 0.0f, 0.0f}, 0, 0.0f},		 // there already
	};
	DriveTestVehicle& car = seat();
	for (const SCase& c : cases)
	{
		driver.destination = car.getPosition() + c.offset;
		driver.steerVehicleProportional();
		EXPECT_EQ(car.steerDirection, c.side) << c.offset.X << " " << c.offset.Y;
		EXPECT_NEAR(car.steerAmount, c.amount, 1e-5f) << c.offset.X << " " << c.offset.Y;
	}
	EXPECT_EQ(car.vehicleFlags & Vehicle::kCatchUp, 0u);

	// A scripted driver while the player drives: the catch-up driving.
	Player player;
	DriveTestVehicle& own = addVehicle(0.0f, 0.0f, false);
	player.setVehicle(&own);
	driver.steerVehicleProportional();
	EXPECT_EQ(car.vehicleFlags & Vehicle::kCatchUp, 0u) << "not scripted";
	driver.flags |= Character::kFlagScript;
	driver.steerVehicleProportional();
	EXPECT_NE(car.vehicleFlags & Vehicle::kCatchUp, 0u);
	player.setVehicle(nullptr);
}

TEST_F(DriversTest, BrakingNearTheDestinationEasesOffWithTheDistanceWithinZeroToOne)
{
	struct SCase
	{
		float distance;
		float kmh;
		float reverse; // -1: drives forward instead
		int arrivals;
	};
	const SCase cases[] = {
		{499.0f, 3.0f, 1.0f, 0},      // s2 249001, slow: full brake, no arrival
		{499.0f, 10.0f, 1.0f, 1},     // fast and near: arrival
		{500.0f, 3.0f, 1.0f, 0},      // s2 250000: eased, 1.6875 held to 1
		{550.0f, 10.0f, 1.0f, 0},     // s2 302500: past the arrival circle, 1.359375 held to 1
		{600.0f, 3.0f, 1.0f, 0},      // s2 360000
		{750.0f, 3.0f, 0.0f, 0},      // s2 562500 would give -0.265625
		{1000.0f, 3.0f, 0.0f, 0},     // s2 1000000
		{1500.0f, 3.0f, -1.0f, 0},    // s2 2250000: cruises at 0.5
	};
	DriveTestVehicle& car = seat();
	for (const SCase& c : cases)
	{
		car.vehicleFlags = 0;
		car.reverseValue = car.throttle = -9.0f;
		driver.arrivals = 0;
		setSpeedReading(car, c.kmh);
		driver.destination = car.getPosition() + vector3df(c.distance, 0.0f, 0.0f);
		driver.brakeNearDestination();
		EXPECT_EQ(driver.arrivals, c.arrivals) << c.distance << " at " << c.kmh;
		if (c.reverse < 0.0f)
		{
			EXPECT_EQ(car.vehicleFlags & Vehicle::kDriveStateMask, Vehicle::kDriveForward) << c.distance;
			EXPECT_EQ(car.throttle, 0.5f) << c.distance;
			continue;
		}
		EXPECT_EQ(car.vehicleFlags & Vehicle::kDriveStateMask, Vehicle::kDriveReverse) << c.distance;
		EXPECT_FLOAT_EQ(car.reverseValue, c.reverse) << c.distance << " at " << c.kmh;
	}
}

TEST_F(DriversTest, BrakingBehindATargetSteersWhileItIsAheadAndFollowsOnceItIsNot)
{
	DriveTestVehicle& car = seat();
	Character ahead;
	ahead.LevelObject::setPosition(car.getPosition() + vector3df(0.0f, -500.0f, 0.0f));
	driver.target = &ahead;
	driver.moveMode = 3;
	car.vehicleFlags = 0;
	setSpeedReading(car, 20.0f);
	driver.brakeWhileTargetAhead();
	EXPECT_EQ(car.vehicleFlags & Vehicle::kDriveStateMask, Vehicle::kDriveReverse | Vehicle::kSteerGiven);
	EXPECT_EQ(car.reverseValue, 1.0f);
	EXPECT_EQ(car.steerDirection, 1);
	EXPECT_EQ(driver.followingVehicle, 0);
	EXPECT_EQ(driver.moveMode, 3);

	ahead.LevelObject::setPosition(car.getPosition() + vector3df(0.0f, 500.0f, 0.0f));
	driver.brakeWhileTargetAhead();
	EXPECT_EQ(driver.followingVehicle, 1) << "behind the car now";
	EXPECT_EQ(driver.moveMode, 0);
	driver.target = nullptr;
}

TEST_F(DriversTest, TheInputsReachTheVehicleAndWithoutOneOnlyTheFieldsChange)
{
	DriveTestVehicle& car = seat();
	driver.setDriveForwardInput(0.75f);
	EXPECT_EQ(car.throttle, 0.75f) << "a pedal's amount is kept whole";
	EXPECT_EQ(car.vehicleFlags & Vehicle::kDriveStateMask, Vehicle::kDriveForward);
	driver.setDriveReverseInput(1.0f);
	EXPECT_EQ(car.reverseValue, 1.0f);
	EXPECT_EQ(driver.driveReverse, 1);
	driver.setSteerInput(true, 0.25f);
	EXPECT_EQ(car.steerDirection, 1);
	EXPECT_EQ(car.steerAmount, 0.25f);
	driver.setDriveForwardInput(std::nanf(""));
	EXPECT_EQ(car.throttle, 0.0f) << "a value that is not finite drives nothing";

	// Without a vehicle, or with an object that only carries a vehicle's category, nothing breaks.
	LevelObject notACar;
	notACar.setCategory(3);
	for (LevelObject* ride : {static_cast<LevelObject*>(nullptr), &notACar})
	{
		driver.setVehicle(ride);
		driver.setDriveForward(1);
		driver.driveForwardDefault();
		driver.driveVehicleToward();
		driver.steerVehicleToDestination();
		driver.steerVehicleProportional();
		driver.brakeNearDestination();
		driver.brakeWhileTargetAhead();
		EXPECT_EQ(driver.driveForward, 1);
		EXPECT_EQ(driver.steerSide, 2) << "nothing was decided";
	}
	driver.setVehicle(nullptr);
	car.setDriver(nullptr);
}

} // namespace driverstest

// What every vehicle answers through the base: the kinds' constants, the queries and AI events,
// the halt, and the engine-sound operation table.
#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>

#include "Game/Vehicles/Boat.h"
#include "Game/Vehicles/Car.h"
#include "Game/Vehicles/Helicopter.h"
#include "Game/Vehicles/Moto.h"
#include "Game/States/GS3DStuff.h"
#include "Game/World/PhysicAttributes.h"
#include "IO/Audio/CarSounds.h"
#include "lumora/scene/CEmptySceneNode.h"
#include "physics/b2Body.h"
#include "physics/b2ShapeDef.h"
#include "physics/b2World.h"

namespace
{
// Type numbers without their own case get a Helicopter, which is how 6 in the tables below is
// built. A mistyped number would therefore test a helicopter instead of failing.
std::unique_ptr<Vehicle> makeKind(int type)
{
	switch (type)
	{
	case 3:
		return std::make_unique<Car>();
	case 4:
		return std::make_unique<Moto>();
	case 5:
		return std::make_unique<Boat>();
	default:
		return std::make_unique<Helicopter>();
	}
}

class VehicleBaseTest : public ::testing::Test
{
protected:
	void SetUp() override { PhysicAttributes::createWorld(); }
	// The body belongs to the physics world, so it is destroyed while the world still exists. The
	// pointer is then cleared because car is a fixture member and is destructed after TearDown,
	// when the world is gone.
	void TearDown() override
	{
		if (car.body != nullptr)
			PhysicAttributes::world()->DestroyBody(car.body);
		car.body = nullptr;
		PhysicAttributes::destroyWorld();
	}

	//! A moving box body for the car, in physics units.
	void giveMovingBody()
	{
		physics::b2BodyDef def;
		car.body = PhysicAttributes::world()->CreateBody(&def);
		physics::b2PolygonDef box;
		// SetAsBox takes half extents, so this box is 1.8 units wide and 4.5 units long.
		box.SetAsBox(0.9f, 2.25f);
		// SetMassFromShapes derives the mass from the density; with a density of 0 Box2D would
		// treat the body as static.
		box.density = 1.0f;
		car.body->CreateShape(&box);
		car.body->SetMassFromShapes();
		car.body->SetLinearVelocity(physics::b2Vec2(3.0f, -4.0f));
		car.body->SetAngularVelocity(1.5f);
	}

	Car car;
};
} // namespace

TEST(VehicleKinds, EachKindAnswersItsDoorsWheelsAndAnimations)
{
	const struct
	{
		int type;
		int doors;
		int wheels;
		int enterDriver, enterPassenger, exitDriver, exitPassenger;
		bool skidMarks;
		bool motorbike;
	} cases[] = {
		{3, 1, 4, 149, 150, 151, 152, true, false},
		{4, 0, 2, 149, 150, 151, 152, true, true},
		{5, 0, 4, -1, -1, -1, -1, false, false},
		{6, 1, 4, 149, 150, 151, 152, false, false},
	};
	for (const auto& c : cases)
	{
		SCOPED_TRACE(c.type);
		std::unique_ptr<Vehicle> v = makeKind(c.type);
		// The same fact is read three ways, as the field, the slot and query 143, so that they
		// cannot drift apart.
		EXPECT_EQ(v->hasDoors, c.doors);
		EXPECT_EQ(v->hasDoorsSlot(), c.doors == 1);
		EXPECT_EQ(v->queryValue(143), c.doors);
		// Asserted rather than expected, because the loop below indexes the wheels by this count.
		ASSERT_EQ(v->wheelCount, c.wheels);
		for (int i = 0; i < c.wheels; ++i)
		{
			ASSERT_NE(v->getWheel(i), nullptr);
			EXPECT_EQ(v->getWheel(i)->node, nullptr);
			EXPECT_EQ(v->getWheel(i)->grounded, 0);
			EXPECT_EQ(v->getWheel(i)->load, 0.0f);
		}
		// The valid range is 0 to wheelCount - 1. Both neighbours of that range are tried, for
		// example -1 and 2 on the motorbike, and must give null.
		EXPECT_EQ(v->getWheel(-1), nullptr);
		EXPECT_EQ(v->getWheel(c.wheels), nullptr);
		EXPECT_EQ(v->getDriverEnterAnimation(), c.enterDriver);
		EXPECT_EQ(v->getPassengerEnterAnimation(), c.enterPassenger);
		EXPECT_EQ(v->getDriverExitAnimation(), c.exitDriver);
		EXPECT_EQ(v->getPassengerExitAnimation(), c.exitPassenger);
		EXPECT_EQ(v->leavesSkidMarks(), c.skidMarks);
		EXPECT_EQ(v->isMotorbike(), c.motorbike);
		EXPECT_FALSE(v->isSpecialRide());
		EXPECT_EQ(v->getOptionalIndex(), -1);
		// The second base answers -1 for every kind, through the base pointer too.
		VehicleAuxInterface* aux = v.get();
		EXPECT_EQ(aux->getAuxValue(), -1);
		EXPECT_EQ(v->getHealthScale(), 100);
		EXPECT_EQ(v->getCountedCategory(), -1);
		v->setCountedCategory(4);
		EXPECT_EQ(v->getCountedCategory(), 4);
	}
}

TEST_F(VehicleBaseTest, TheQueriesAnswerFromTheVehiclesState)
{
	// 145 reads the door bytes, 146 the driver, 147 the speed, 148 the fire node of a dead vehicle.
	EXPECT_EQ(car.queryValue(145), 0);
	// The bytes say closed while the answer counts open doors: the left one adds 1 and the right
	// one adds 2, so both open give 3. A fresh car has both closed, hence the 0 above.
	car.leftDoorClosed = 0;
	EXPECT_EQ(car.queryValue(145), 1);
	car.rightDoorClosed = 0;
	car.leftDoorClosed = 1;
	EXPECT_EQ(car.queryValue(145), 2);
	car.leftDoorClosed = 0;
	EXPECT_EQ(car.queryValue(145), 3);

	EXPECT_EQ(car.queryValue(146), 0);
	LevelObject driver;
	car.setDriver(&driver);
	EXPECT_EQ(car.queryValue(146), 1);
	EXPECT_TRUE(car.queryProperty(146));

	car.speed = 12.5f; // 45 km/h
	EXPECT_EQ(car.queryValue(147), 45);
	// Rounding would turn 0.72 into 1, so the expected 0 tells truncation from rounding.
	car.speed = 0.2f; // 0.72 km/h: truncated
	EXPECT_EQ(car.queryValue(147), 0);

	auto* fire = new lumora::scene::CEmptySceneNode();
	// The node alone is not enough: query 148 stays 0 until the health is 0 too, and falls back to
	// 0 when the node is taken away from the dead car.
	car.fireNode = fire;
	EXPECT_EQ(car.queryValue(148), 0);
	car.setHealth(0);
	EXPECT_EQ(car.queryValue(148), 1);
	// Cleared before the test gives up its reference below, so the car is not left pointing at a
	// freed node.
	car.fireNode = nullptr;
	EXPECT_EQ(car.queryValue(148), 0);
	fire->drop();

	EXPECT_EQ(car.queryValue(149), 0);
	EXPECT_FALSE(car.queryProperty(149));

	// 150: movable, touched (contact bit 0) and moving.
	const struct
	{
		std::uint8_t immovable;
		std::uint8_t contact;
		float speed;
		int answer;
	} moving[] = {{0, 1, 1.0f, 1}, {1, 1, 1.0f, 0}, {0, 2, 1.0f, 0}, {0, 3, 1.0f, 1}, {0, 1, 0.0f, 0}};
	// The first row meets all three conditions. Contact 2 has bit 0 clear and answers 0, while
	// contact 3 has it set beside another bit and answers 1, so the bit is masked and not
	// compared.
	for (const auto& c : moving)
	{
		car.immovable = c.immovable;
		car.contactFlags = c.contact;
		car.speed = c.speed;
		EXPECT_EQ(car.queryValue(150), c.answer) << int(c.immovable) << " " << int(c.contact) << " " << c.speed;
	}

	// Ids outside the table get the base answer: 80 is the destination (the target object).
	EXPECT_FALSE(car.queryProperty(80));
	car.setDestinationObject(&driver);
	EXPECT_EQ(car.getDestinationObject(), &driver);
	EXPECT_TRUE(car.queryProperty(80));
	EXPECT_EQ(car.queryValue(80), 1);
	EXPECT_FALSE(car.queryProperty(999));
}

TEST(VehicleEvents, TheSignalAndEvent144FollowTheAiEvents)
{
	const struct
	{
		int type;
		// Expected flag after event 144: 1 for the car and the helicopter, 0 for the motorbike and
		// the boat, which have no doors.
		int flag144;
	} cases[] = {{3, 1}, {4, 0}, {5, 0}, {6, 1}};
	for (const auto& c : cases)
	{
		SCOPED_TRACE(c.type);
		std::unique_ptr<Vehicle> v = makeKind(c.type);
		// The values 5 here and 2 below are deliberately not 1: both read back as 1, so a nonzero
		// value is kept as a flag and not as a number.
		v->setProperty(70, 5);
		EXPECT_NE(v->vehicleFlags & Vehicle::kSignal, 0u);
		EXPECT_EQ(v->queryValue(70), 1);
		v->setProperty(70, 0);
		EXPECT_EQ(v->vehicleFlags, 0u);
		EXPECT_EQ(v->queryValue(70), 0);
		// Only a vehicle with doors takes event 144.
		v->setProperty(144, 2);
		EXPECT_EQ(v->eventFlag144, c.flag144);
		EXPECT_EQ(v->queryValue(144), c.flag144);
		v->setProperty(144, 0);
		EXPECT_EQ(v->eventFlag144, 0);
		// Other events change nothing.
		v->setProperty(71, 1);
		EXPECT_EQ(v->vehicleFlags, 0u);
	}
}

TEST_F(VehicleBaseTest, TheHaltStopsAnEnabledVehicleAndKeepsItsBrake)
{
	giveMovingBody();
	const std::uint32_t before = Vehicle::kDriveForward | Vehicle::kDriveReverse | Vehicle::kSteerGiven |
								 Vehicle::kDriveBrake | Vehicle::kDriven | Vehicle::kSignal;
	// Restores the flags, the cached velocity and the inputs before every pass, so that a later
	// pass cannot succeed on zeros left by an earlier halt. The body's own velocity is set
	// separately in the loop.
	const auto prime = [&] {
		car.vehicleFlags = before;
		car.velocity.set(3.0f, -4.0f, 0.0f);
		car.throttleInput = 0.8f;
		car.steerInput = -0.5f;
	};

	// Disabled: left alone.
	prime();
	car.onEvent(0);
	EXPECT_EQ(car.vehicleFlags, before);
	EXPECT_EQ(car.velocity, lumora::core::vector3df(3.0f, -4.0f, 0.0f));
	EXPECT_FLOAT_EQ(car.body->GetLinearVelocity().x, 3.0f);
	EXPECT_FLOAT_EQ(car.throttleInput, 0.8f);

	// Enabled: the drive bits but the brake go, every velocity and input is zero.
	car.setFlags(LevelObject::kFlagEnabled);
	// Two ways into the halt are tried: callOnEvent on the first pass and onEvent with a nonzero
	// code on the second. Both must end in the same state.
	for (int code : {0, 7})
	{
		prime();
		car.body->SetLinearVelocity(physics::b2Vec2(3.0f, -4.0f));
		car.body->SetAngularVelocity(1.5f);
		if (code == 0)
			car.callOnEvent();
		else
			car.onEvent(code);
		EXPECT_EQ(car.vehicleFlags, Vehicle::kDriveBrake | Vehicle::kDriven | Vehicle::kSignal) << code;
		EXPECT_EQ(car.velocity, lumora::core::vector3df(0.0f, 0.0f, 0.0f));
		EXPECT_EQ(car.body->GetLinearVelocity().x, 0.0f);
		EXPECT_EQ(car.body->GetLinearVelocity().y, 0.0f);
		EXPECT_EQ(car.body->GetAngularVelocity(), 0.0f);
		EXPECT_EQ(car.throttleInput, 0.0f);
		EXPECT_EQ(car.steerInput, 0.0f);
	}
}

TEST_F(VehicleBaseTest, SpeedVelocityAndHeightComeFromTheBodyAndTheGround)
{
	// Without a body the velocity is zero rather than an error; this has to be checked before
	// giveMovingBody.
	EXPECT_EQ(car.getVelocity(), lumora::core::vector3df(0.0f, 0.0f, 0.0f));
	giveMovingBody();
	EXPECT_EQ(car.getPhysicsBody(), car.body);
	EXPECT_EQ(car.getVelocity(), lumora::core::vector3df(3.0f, -4.0f, 0.0f));
	// 5 units per second times 3.6 is 18 km/h. It also agrees with the body, whose velocity (3,
	// -4) has length 5.
	car.speed = 5.0f;
	EXPECT_EQ(car.getSpeed(), 18.0f);
	EXPECT_EQ(car.getSpeedReading(), 18.0f);
	car.setPosition(lumora::core::vector3df(10.0f, 20.0f, 130.0f));
	car.groundHeight = 100.0f;
	// The height above the ground: 130 - 100 = 30.
	EXPECT_FLOAT_EQ(car.getBaseHeight(), 30.0f);
	EXPECT_FALSE(car.isDead());
	car.setHealth(0);
	EXPECT_TRUE(car.isDead());
}

TEST_F(VehicleBaseTest, TheDebugOutlineIsFourLinesOfAnEnabledVehicle)
{
	car.chassisLength = 450.0f;
	car.chassisWidth = 180.0f;
	// The vertex count is shared by everything that draws debug lines, so the test compares with
	// its value beforehand. Four lines of two vertices each add 8.
	const std::uint32_t before = GS3DStuff::GetDebugLineVertexCount();
	car.debugDraw();
	EXPECT_EQ(GS3DStuff::GetDebugLineVertexCount(), before);
	car.setFlags(LevelObject::kFlagEnabled);
	car.debugDraw();
	EXPECT_EQ(GS3DStuff::GetDebugLineVertexCount(), before + 8);
	GS3DStuff::DrawDebugLines();
}

TEST(VehicleSteering, SteerKeepsTheInputsAndMarksTheFrame)
{
	Car car;
	// A direction of 0 must not wipe the amount, and it still counts as steering given this frame.
	car.steer(0, 0.4f);
	EXPECT_EQ(car.getSteerDirection(), 0.0f);
	EXPECT_FLOAT_EQ(car.getSteerAmount(), 0.4f);
	EXPECT_EQ(car.vehicleFlags, Vehicle::kSteerGiven);
	car.setAuxInput(0.25f);
	EXPECT_EQ(car.auxInput, 0.25f);
	// stopDriving leaves the steering and the brake, clears forward and reverse.
	car.vehicleFlags |= Vehicle::kDriveForward | Vehicle::kDriveReverse | Vehicle::kDriveBrake;
	car.engineSpeed = 40.0f;
	car.drift = 0.5f;
	car.stopDriving();
	EXPECT_EQ(car.vehicleFlags, Vehicle::kSteerGiven | Vehicle::kDriveBrake);
	EXPECT_EQ(car.engineSpeed, 0.0f);
	EXPECT_EQ(car.drift, 0.0f);
}

TEST(VehicleWheels, TheCopiedArraysHoldEachWheelsTrailAndEffect)
{
	Car car;
	auto* effect = new lumora::scene::CEmptySceneNode();
	car.wheels[2].effectNode = effect;
	// The car's address merely marks wheel 1 with a pointer that is not null. No Trail lies behind
	// it, so it may be compared but not dereferenced.
	car.wheels[1].skidTrail = reinterpret_cast<Trail*>(&car);
	// The caller owns both returned arrays and releases them with std::free, not delete[]. Freeing
	// them leaves the trails and nodes they point to alone.
	Trail** trails = car.copyWheelTrails();
	lumora::scene::ISceneNode** effects = car.copyWheelEffectNodes();
	ASSERT_NE(trails, nullptr);
	ASSERT_NE(effects, nullptr);
	for (int i = 0; i < Car::kWheelCount; ++i)
	{
		EXPECT_EQ(trails[i], i == 1 ? reinterpret_cast<Trail*>(&car) : nullptr) << i;
		EXPECT_EQ(effects[i], i == 2 ? effect : nullptr) << i;
	}
	std::free(trails);
	std::free(effects);
	effect->drop();
}

TEST(VehicleCrashSounds, EachWeightPicksOneOfItsThree)
{
	Car car;
	const struct
	{
		int (Vehicle::*pick)();
		int first;
	} cases[] = {{&Vehicle::getLightCrashSound, 295}, {&Vehicle::getMediumCrashSound, 292}, {&Vehicle::getHeavyCrashSound, 289}};
	for (const auto& c : cases)
	{
		bool seen[3] = {false, false, false};
		// The pick is random. If the three sounds are equally likely, a given one is missed in all
		// 300 draws with probability (2/3)^300, below 1e-50, so the check on seen does not fail by
		// chance.
		for (int i = 0; i < 300; ++i)
		{
			const int id = (car.*c.pick)();
			// Both bounds are asserted because the difference from c.first indexes the
			// three-element array.
			ASSERT_GE(id, c.first);
			ASSERT_LE(id, c.first + 2);
			seen[id - c.first] = true;
		}
		EXPECT_TRUE(seen[0] && seen[1] && seen[2]) << c.first;
	}
}

namespace
{
int playedId = 0;
// Stands in for the play operation: it keeps the id where the test can read it and returns 3,
// which cannot be mistaken for the -1 of the default.
int fakePlay(int soundId, bool, float, float)
{
	playedId = soundId;
	return 3;
}
} // namespace

TEST(CarSoundsOps, TheSharedTableTakesOperationsAndGoesBackToTheDefaults)
{
	CarSoundOps defaults;
	// The table is shared by all users of CarSounds, so the defaults are set first; resetOps and
	// shutdown return to them.
	CarSounds::setDefaultOps(defaults);
	EXPECT_FALSE(defaults.isPlaying(1, 0));
	EXPECT_EQ(defaults.play(1, true, 100.0f, 1.0f), -1);

	// Copied from the defaults so that replacing play leaves the other operations usable.
	CarSoundOps mine = defaults;
	mine.play = fakePlay;
	CarSounds::setOps(mine);
	EXPECT_EQ(CarSounds::ops().play(299, false, 50.0f, 1.0f), 3);
	EXPECT_EQ(playedId, 299);
	const CarSoundOps& reset = CarSounds::resetOps();
	EXPECT_EQ(reset.play(299, false, 50.0f, 1.0f), -1);
	// Installed again because resetOps has just removed it; otherwise the check after shutdown
	// would pass without shutdown doing anything.
	CarSounds::setOps(mine);
	CarSounds::shutdown();
	EXPECT_EQ(CarSounds::ops().play(1, false, 50.0f, 1.0f), -1);

	// The model is described once; a later description is ignored.
	CarSounds sounds;
	CarSoundsDesc first;
	first.maxRpm = 6000;
	sounds.init(first);
	CarSoundsDesc second;
	second.maxRpm = 9000;
	sounds.init(second);
	EXPECT_EQ(sounds.getDescription().maxRpm, 6000);
}

/*
 * Runs stepDriving on cars in a small flat world and checks what it does to the body's velocity,
 * the wheels, the drift and the timers. addCar builds a car that is ready to step; a test then
 * seats a driver, sets the motion with move and changes the values its case is about. Grip and the
 * wall push alter the body's velocity at once, while drive and drag are forces that show up after
 * the physics world has been stepped too. The cars of one test share that world until TearDown, so
 * the cases that step it place them apart.
 */
#include <cmath>
#include <memory>
#include <vector>

#include "VehicleDriveFixture.h"

#include <physics/Box2D.h>

#include "Game/Characters/Character.h"
#include "Game/Player/Player.h"
#include "Game/Vehicles/Car.h"
#include "Game/World/NavMesh.h"
#include "Game/World/PhysicAttributes.h"
#include "fixtures/NavMeshWriter.h"
#include "game/world/NavMeshFixtures.h"
#include "lumora/scene/CEmptySceneNode.h"

namespace
{
constexpr float kDt = 1.0f / 60.0f;
constexpr float kGravityStep = -1961.33f * kDt;
// Wheel attach points of a 1.8 x 2.7 chassis; the front is -y.
const float kAttach[4][2] = {{-90.0f, -135.0f}, {90.0f, -135.0f}, {-90.0f, 135.0f}, {90.0f, 135.0f}};

// A flat road square around the origin and a water square east of it.
NavMeshWriter roadAndWater()
{
	// The mesh leaves x from 4000 to 8000 and everything beyond 16000 without a triangle; the test
	// of a car off the mesh stands at 30000 for that reason.
	NavMeshWriter w;
	nav_fixtures::setTownKinds(w);
	const std::int32_t a[3] = {-4000, -4000, 0}, b[3] = {4000, -4000, 0}, c[3] = {4000, 4000, 0},
					   d[3] = {-4000, 4000, 0};
	w.addQuad(nav_fixtures::kRoad, a, b, c, d);
	// Depths in the tests count from height 0, not from the -100 of this square: a car at z = -75
	// is 75 under.
	const std::int32_t e[3] = {8000, -4000, -100}, f[3] = {16000, -4000, -100}, g[3] = {16000, 4000, -100},
					   h[3] = {8000, 4000, -100};
	w.addQuad(nav_fixtures::kWater, e, f, g, h);
	return w;
}

// Who sits at the wheel in a case; seat turns it into the fixture's player, its computer character
// or no driver.
enum E_DRIVER
{
	NOBODY,
	COMPUTER,
	PLAYER
};
} // namespace

//! Enabled cars with the sedan's chassis on the road, their wheels grounded under a node at the
//! car's position; the player and a computer character to put at the wheel.
class CarDrivingTest : public VehicleDriveTest
{
protected:
	void SetUp() override
	{
		VehicleDriveTest::SetUp();
		// The mesh must be loaded before a car is added, since addCar looks up a triangle for each
		// of its records.
		loadRoad(roadAndWater());
		Player::currentPlayer = &mPlayer;
	}

	void TearDown() override
	{
		// The bodies go while the physics world still exists, which is why the base TearDown comes
		// last. Clearing the pointer leaves the car's destructor no body that is already
		// destroyed.
		for (std::unique_ptr<Car>& car : mCars)
		{
			if (car->body != nullptr)
				PhysicAttributes::world()->DestroyBody(car->body);
			car->body = nullptr;
		}
		mCars.clear();
		// The player is a member of the fixture, so the global pointer must not outlive it.
		Player::currentPlayer = nullptr;
		VehicleDriveTest::TearDown();
	}

	// Builds a car at rest with one body, one scene node, five mesh records and four grounded
	// wheels, all agreeing on the position. The fixture owns it, and the reference stays good when
	// more cars are added because the vector holds pointers.
	Car& addCar(float x = 0.0f, float y = 0.0f, float z = 0.0f)
	{
		mCars.push_back(std::make_unique<Car>());
		Car& car = *mCars.back();
		car.setFlags(LevelObject::kFlagEnabled);
		car.LevelObject::setPosition(lumora::core::vector3df(x, y, z));
		physics::b2BodyDef def;
		// Level positions are a hundred times the physics ones: x = 1000 puts the body at 10. The
		// half extents 0.9 and 1.35 below match the wheel offsets of 90 and 135.
		def.position.Set(x / 100.0f, y / 100.0f);
		// Box2D would otherwise put a resting body to sleep and stop integrating it.
		def.allowSleep = false;
		car.body = PhysicAttributes::world()->CreateBody(&def);
		physics::b2PolygonDef box;
		box.SetAsBox(0.9f, 1.35f);
		box.density = 1.0f;
		car.body->CreateShape(&box);
		// The mass is given outright, not worked out from the box and its density, so the tests
		// can divide forces by kMass.
		car.savedMass = {kMass, physics::b2Vec2(0.0f, 0.0f), kInertia};
		car.body->SetMass(&car.savedMass);
		car.mass = static_cast<std::uint32_t>(kMass);

		lumora::scene::CEmptySceneNode* node = new lumora::scene::CEmptySceneNode();
		node->setPosition(lumora::core::vector3df(x, y, z));
		// No scene is being drawn that would bring the absolute position up to date, so it is done
		// by hand.
		node->updateAbsolutePosition(false);
		car.setSceneNode(node);
		// Gives up the reference held since creation. It comes after the hand-over, as dropping
		// the sole reference earlier would delete the node.
		node->drop();

		auto* attributes = new PhysicAttributes;
		// Record 0 belongs to the car's centre and records 1 to 4 to the wheels, so wheel j is
		// found in record j + 1.
		attributes->create(5, car.body, false);
		for (int i = 0; i < 5; ++i)
		{
			const float at[3] = {x + (i > 0 ? kAttach[i - 1][0] : 0.0f), y + (i > 0 ? kAttach[i - 1][1] : 0.0f), z};
			PhysicAttributes::navMesh().locate(attributes->records[i], at);
		}
		car.setPhysicAttributes(attributes);
		for (int j = 0; j < 4; ++j)
		{
			WheelRecord& wheel = car.wheels[j];
			wheel.attachPoint.set(kAttach[j][0], kAttach[j][1], 0.0f);
			wheel.contactPoint.set(x + kAttach[j][0], y + kAttach[j][1], z);
			wheel.load = kMass * 0.25f;
			wheel.grounded = 1;
		}
		// Limits far above the speeds of most cases, so neither the cruise cap nor the speed limit
		// interferes unless a test lowers it.
		car.cruiseSpeed = car.maxSpeed = 100.0f;
		car.driftThreshold = 100.0f; // no drift unless a test asks
		car.maxCompression = car.maxExtension = 20.0f;
		car.maxSteerAngle = 30.0f;
		car.settleTimer = 0.0f;
		return car;
	}

	void seat(Car& car, E_DRIVER driver)
	{
		car.setDriver(driver == PLAYER ? static_cast<LevelObject*>(&mPlayer)
					  : driver == COMPUTER ? static_cast<LevelObject*>(&mComputer)
										   : nullptr);
	}

	// Sets the body and the car's own copies of its motion together. The previous velocity is made
	// equal as well, so the step sees no sudden change of speed. The values are in physics units,
	// not level units.
	static void move(Car& car, float vx, float vy)
	{
		car.body->SetLinearVelocity(physics::b2Vec2(vx, vy));
		car.body->SetAngularVelocity(0.0f);
		car.velocity.set(vx, vy, 0.0f);
		car.prevVelocity = car.velocity;
		car.speed = std::sqrt(vx * vx + vy * vy);
	}

	Player mPlayer;
	Character mComputer;
	std::vector<std::unique_ptr<Car>> mCars;
};

TEST_F(CarDrivingTest, ContactPointsFollowTheNodeOnlyWhileMovingOrSettling)
{
	struct SCase
	{
		const char* what;
		float speed;
		float settle;
		bool twisted;
		bool follows;
		// The timer counts milliseconds: one step takes 16.67 off, so 500 becomes 483.33, while 10
		// stops at 0.
		float settleAfter;
	} const cases[] = {
		{"standing, settled", 0.0f, 0.0f, false, false, 0.0f},
		{"rolling", 1.0f, 0.0f, false, true, 0.0f},
		{"standing, settling", 0.0f, 500.0f, false, true, 500.0f - kDt * 1000.0f},
		{"settle timer runs out, not below 0", 0.0f, 10.0f, false, true, 0.0f},
		{"rolling but twisted", 1.0f, 0.0f, true, false, 0.0f},
	};
	for (const SCase& c : cases)
	{
		Car& car = addCar(1000.0f, 2000.0f);
		car.speed = c.speed;
		car.settleTimer = c.settle;
		for (int j = 0; j < 4; ++j)
		{
			// A spot far from the car, so a contact point that was moved can be told from one left
			// alone. Wheel 0 should go to (910, 1865).
			car.wheels[j].contactPoint.set(5.0f, 5.0f, 0.0f);
			// Twisted means that the two diagonals are sprung in opposite directions: wheels 0 and
			// 3 against wheels 1 and 2.
			car.wheels[j].prevCompression = c.twisted ? (j == 0 || j == 3 ? -1.0f : 1.0f) : 0.0f;
		}
		car.stepDriving(kDt);
		for (int j = 0; j < 4; ++j)
		{
			const float x = c.follows ? 1000.0f + kAttach[j][0] : 5.0f;
			const float y = c.follows ? 2000.0f + kAttach[j][1] : 5.0f;
			EXPECT_FLOAT_EQ(car.wheels[j].contactPoint.X, x) << c.what << ", wheel " << j;
			EXPECT_FLOAT_EQ(car.wheels[j].contactPoint.Y, y) << c.what << ", wheel " << j;
		}
		EXPECT_NEAR(car.settleTimer, c.settleAfter, 1e-3f) << c.what;
	}
}

TEST_F(CarDrivingTest, GripPushesBackTheLateralSpeedHarderForAComputerDriver)
{
	// A sideways slide of 1 unit/s: the velocity loses (front + rear factor) x 0.15 of it.
	struct SCase
	{
		const char* what;
		E_DRIVER driver;
		float steer;
		// The speeds left of 1 are 0.71875 for nobody or the player, 0.55 for a computer driver
		// and 0.775 with the front wheels turned.
		float dv;
	} const cases[] = {
		{"nobody: front -0.375, rear -1.5", NOBODY, 0.0f, (-0.375f - 1.5f) * 0.15f},
		{"player: front -0.375, rear -1.5", PLAYER, 0.0f, (-0.375f - 1.5f) * 0.15f},
		{"computer: front -1.5, rear -1.5", COMPUTER, 0.0f, (-1.5f - 1.5f) * 0.15f},
		{"front wheels turned along the slide: rear only", COMPUTER, 1.5707964f, -1.5f * 0.15f},
	};
	for (const SCase& c : cases)
	{
		Car& car = addCar();
		seat(car, c.driver);
		// A quarter turn points the front wheels along the slide, so for them it is rolling and
		// not lateral speed.
		car.frontSteerAngle = c.steer;
		move(car, 1.0f, 0.0f);
		car.stepDriving(kDt);
		// Read without stepping the world: grip changes the velocity directly.
		EXPECT_NEAR(car.body->GetLinearVelocity().x, 1.0f + c.dv, 1e-4f) << c.what;
		EXPECT_NEAR(car.body->GetLinearVelocity().y, 0.0f, 1e-4f) << c.what;
	}
}

TEST_F(CarDrivingTest, ADriftStartsByTheSlideGrowsToFullAndLeavesThirtyPercentFrontGrip)
{
	struct SCase
	{
		const char* what;
		float slide;
		bool reverse;
		// With the threshold at 1, a slide of 1 starts the drift at a half and one of 0.5 starts
		// none; in reverse both start it in full.
		float start;
	} const cases[] = {
		{"hard slide", 1.0f, false, 0.5f},
		{"hard slide in reverse", 1.0f, true, 1.0f},
		{"light slide", 0.5f, false, 0.0f},
		{"light slide in reverse", 0.5f, true, 1.0f},
	};
	for (const SCase& c : cases)
	{
		Car& car = addCar();
		seat(car, PLAYER);
		car.driftThreshold = 1.0f;
		if (c.reverse)
			car.vehicleFlags |= Vehicle::kDriveReverse;
		move(car, c.slide, 0.0f);
		car.stepDriving(kDt);
		EXPECT_FLOAT_EQ(car.drift, c.start) << c.what;
	}

	// Held in the slide, the drift is full within a second; the front then grips at 30 %.
	Car& car = addCar();
	seat(car, PLAYER);
	car.driftThreshold = 1.0f;
	car.driftRearGrip = 0.0f; // the rear lets go entirely: the front alone is measured
	int steps = 0;
	for (; steps < 60 && car.drift < 1.0f; ++steps)
	{
		// The slide is renewed before every step, because the grip would otherwise slow it below
		// the threshold and end the drift.
		move(car, 1.0f, 0.0f);
		car.stepDriving(kDt);
	}
	EXPECT_LE(steps, 60);
	EXPECT_FLOAT_EQ(car.drift, 1.0f);
	move(car, 1.0f, 0.0f);
	car.stepDriving(kDt);
	// The front takes 0.375 x 0.15 x 0.3 = 0.016875 of the speed and the rear nothing, leaving
	// 0.983125.
	EXPECT_NEAR(car.body->GetLinearVelocity().x, 1.0f - 0.375f * 0.15f * 0.3f, 1e-5f);
	EXPECT_FLOAT_EQ(car.drift, 1.0f);

	// A slide that eases off ends it.
	move(car, 0.1f, 0.0f);
	car.stepDriving(kDt);
	EXPECT_EQ(car.drift, 0.0f);
}

TEST_F(CarDrivingTest, ThePlayersSteeringFollowsACurveAndFadesWithSpeed)
{
	// The 30 degrees that addCar sets as the largest steer angle, in radians: about 0.5236.
	const float full = 30.0f * 0.017453292f;
	const float kHalfShare = 0.3257791f; // 0.5 ^ 1.6180340051651
	struct SCase
	{
		const char* what;
		E_DRIVER driver;
		float amount;
		std::uint8_t direction;
		float speed;
		// The share of the full angle. Speed 50 is half of the 100 that addCar sets, so a factor
		// of 0.5 takes off a quarter: 1 - 0.5 x 0.5 = 0.75. The computer's row has the same speed
		// and keeps its plain half.
		float share;
	} const cases[] = {
		{"player, half input", PLAYER, 0.5f, 1, 0.0f, kHalfShare},
		{"player, full input", PLAYER, 1.0f, 1, 0.0f, 1.0f},
		{"player, half input the other way", PLAYER, 0.5f, 0, 0.0f, -kHalfShare},
		{"player, half input at half speed, factor 0.5", PLAYER, 0.5f, 1, 50.0f, kHalfShare * 0.75f},
		{"computer, half input: linear", COMPUTER, 0.5f, 1, 50.0f, 0.5f},
		{"nobody: no input", NOBODY, 0.5f, 1, 0.0f, 0.0f},
	};
	for (const SCase& c : cases)
	{
		Car& car = addCar();
		seat(car, c.driver);
		car.steerSpeedFactor = 0.5f;
		car.steerAmount = c.amount;
		car.steerDirection = c.direction;
		car.speed = c.speed;
		car.stepDriving(kDt);
		// Direction 1 gives a negative angle: the player's half input ends at about -0.1706, the
		// computer's at -0.2618.
		EXPECT_NEAR(car.frontSteerAngle, -full * c.share, 1e-5f) << c.what;
	}
}

TEST_F(CarDrivingTest, DeepUnderWaterTheCarSinksWithNoDriveAndFiveTimesTheDrag)
{
	struct SCase
	{
		const char* what;
		float z;
		std::uint8_t sunk;
		float share; // of the drag, and what is taken from the speed limit
	} const cases[] = {
		{"200 under", -200.0f, 1, 1.0f},
		{"75 under", -75.0f, 0, 0.5f},
	};
	float x = 10000.0f;
	for (const SCase& c : cases)
	{
		// The cars stand at x = 11000 and 12000, both inside the water square and apart from each
		// other.
		Car& car = addCar(x += 1000.0f, 0.0f, c.z);
		seat(car, COMPUTER);
		PhysicAttributes* attributes = car.getPhysicAttributes();
		// Makes sure that the car really is over water; without it the rest of the case would test
		// the road.
		ASSERT_EQ(attributes->records[0].navGroup, PhysicAttributes::navMesh().groupOfKind(NavMesh::ENK_WATER));
		car.dragForce = 600.0f;
		car.driveForce = 1000.0f;
		move(car, 0.0f, -1.0f);
		car.stepDriving(kDt);
		EXPECT_EQ(car.sunk, c.sunk) << c.what;
		// Drag and drive are applied as forces, so the velocity shows them only after this step.
		PhysicAttributes::world()->Step(kDt, 10);
		// The drag holds the car back; when sunk no drive force pushes it on.
		// The waves move the surface by up to 15: the share of a car 75 under is 0.4 to 0.6.
		const float drag = 5.0f * 600.0f * c.share / kMass * kDt;
		// The drive force counts twice in the expected push, here as in the other tests of this
		// fixture.
		const float drive = c.sunk != 0 ? 0.0f : 2.0f * 1000.0f / kMass * kDt;
		EXPECT_NEAR(car.body->GetLinearVelocity().y, -1.0f + drag - drive, 0.01f) << c.what;
	}
}

TEST_F(CarDrivingTest, TheCruiseSpeedCapsTheBodyByTheRatioOfTheSquares)
{
	struct SCase
	{
		const char* what;
		float v;
		// Above the limit the speed does not land on the cruise speed but on its square divided by
		// the speed: 100 / 20 = 5, half of the 10 allowed.
		float after;
	} const cases[] = {
		{"below: the drive force pushes", 5.0f, 5.0f + 2.0f * 1000.0f / kMass * kDt},
		{"exactly at it: no force", 10.0f, 10.0f},
		{"above: scaled by cruise^2 / |v|^2", 20.0f, 20.0f * 100.0f / 400.0f},
	};
	float x = -3000.0f;
	for (const SCase& c : cases)
	{
		// Apart: the bodies of the cases must not meet.
		Car& car = addCar(x += 1000.0f);
		seat(car, COMPUTER);
		car.cruiseSpeed = 10.0f;
		car.driveForce = 1000.0f;
		move(car, 0.0f, -c.v);
		car.stepDriving(kDt);
		PhysicAttributes::world()->Step(kDt, 10);
		EXPECT_NEAR(-car.body->GetLinearVelocity().y, c.after, 1e-4f) << c.what;
	}
}

TEST_F(CarDrivingTest, SqueezedIntoTheCeilingSlopeTheCarStopsDead)
{
	struct SCase
	{
		const char* what;
		float driveForce;
		bool stops;
	} const cases[] = {
		{"driving into the slope", 1000.0f, true},
		{"driving out of it", -1000.0f, false},
	};
	float x = -3000.0f;
	for (const SCase& c : cases)
	{
		Car& car = addCar(x += 1000.0f);
		seat(car, COMPUTER);
		PhysicAttributes* attributes = car.getPhysicAttributes();
		// The step takes this flag back whether or not the car is stopped, as the check after it
		// shows for both cases.
		attributes->squeezed = 1;
		// The ceiling slopes down towards -y: it pushes out towards +y.
		const float ceiling[3] = {0.0f, -0.6f, -0.8f};
		for (int i = 0; i < 3; ++i)
			attributes->records[0].ceilingNormal[i] = ceiling[i];
		car.driveForce = c.driveForce;
		move(car, 0.0f, 0.0f);
		for (int j = 0; j < 4; ++j)
			car.wheels[j].verticalSpeed = 300.0f;
		car.stepDriving(kDt);
		EXPECT_EQ(attributes->squeezed, 0) << c.what;
		for (int j = 0; j < 4; ++j)
			EXPECT_EQ(car.wheels[j].verticalSpeed == 0.0f, c.stops) << c.what << ", wheel " << j;
		PhysicAttributes::world()->Step(kDt, 10);
		// A negative drive force pushes towards +y, away from the facing direction, so the car
		// that gets out gains speed with a plus sign.
		const float expected = c.stops ? 0.0f : 2.0f * 1000.0f / kMass * kDt;
		EXPECT_NEAR(car.body->GetLinearVelocity().y, expected, 1e-5f) << c.what;
		// The car's own velocity stays at 0 in both cases; the push is in the body alone.
		EXPECT_EQ(car.velocity.getLengthSQ(), 0.0f) << c.what;
	}
}

// A diagonal twist clears all four wheels, while a tilt to one side clears just the two of the
// other side.
TEST_F(CarDrivingTest, TwistPatternsClearTheVerticalSpeedsInTheirOrder)
{
	struct SCase
	{
		const char* what;
		float compression[4]; // FL, FR, BL, BR
		bool cleared[4];
	} const cases[] = {
		{"diagonal FL-BR down", {-1, 1, 1, -1}, {true, true, true, true}},
		{"diagonal FR-BL down", {1, -1, -1, 1}, {true, true, true, true}},
		{"left side down", {-1, 1, -1, 1}, {false, true, false, true}},
		{"right side down", {1, -1, 1, -1}, {true, false, true, false}},
		{"level", {1, 1, 1, 1}, {false, false, false, false}},
	};
	for (const SCase& c : cases)
	{
		Car& car = addCar();
		for (int j = 0; j < 4; ++j)
		{
			WheelRecord& wheel = car.wheels[j];
			// Lifted 500 above the road, so no ground contact changes the vertical speeds and
			// gravity is all that acts on an uncleared wheel.
			wheel.grounded = 0;
			wheel.contactPoint.Z = 500.0f;
			wheel.compression = c.compression[j];
			wheel.verticalSpeed = 100.0f;
		}
		car.stepDriving(kDt);
		for (int j = 0; j < 4; ++j)
			EXPECT_NEAR(car.wheels[j].verticalSpeed, c.cleared[j] ? 0.0f : 100.0f + kGravityStep, 1e-3f)
				<< c.what << ", wheel " << j;
	}
}

TEST_F(CarDrivingTest, OnlyRealWaterLiftsAWheelBelowTheWaves)
{
	// A wheel 20 below the level is under any wave; on the road (no water level) it only falls.
	struct SCase
	{
		const char* what;
		float x;
		bool water;
	} const cases[] = {
		{"road", 0.0f, false},
		{"water", 12000.0f, true},
	};
	for (const SCase& c : cases)
	{
		Car& car = addCar(c.x, 0.0f);
		car.waterFactor = 10.0f;
		WheelRecord& wheel = car.wheels[0];
		wheel.grounded = 0;
		wheel.contactPoint.Z = -20.0f;
		wheel.verticalSpeed = 0.0f;
		car.stepDriving(kDt);
		if (c.water)
			EXPECT_LT(wheel.verticalSpeed, kGravityStep - 1.0f) << c.what;
		else
			EXPECT_NEAR(wheel.verticalSpeed, kGravityStep, 1e-3f) << c.what;
	}
}

TEST_F(CarDrivingTest, WheelsSettleOnTheGroundAndSpringsIntegrate)
{
	Car& car = addCar();
	// Half a unit above the road, close enough for a single step to set the wheels down on it.
	for (int j = 0; j < 4; ++j)
		car.wheels[j].contactPoint.Z = 0.5f;
	car.stepDriving(kDt);
	for (int j = 0; j < 4; ++j)
	{
		EXPECT_EQ(car.wheels[j].grounded, 1) << j;
		EXPECT_FLOAT_EQ(car.wheels[j].contactPoint.Z, 0.0f) << j;
		EXPECT_FLOAT_EQ(car.wheels[j].groundHeight, 0.0f) << j;
		// A spring at rest gains -9.8 / 60, about -0.163, in one step.
		EXPECT_NEAR(car.wheels[j].springSpeed, -9.8f * kDt, 1e-5f) << j;
	}
	EXPECT_EQ(car.firstEngineFrame, 0);
	EXPECT_EQ(car.wasAirborne, 0);

	// High above the road: airborne, then landed.
	for (int j = 0; j < 4; ++j)
	{
		// All wheels get the same height, so they land in the same step; the loop below ends at
		// the first contact and the check after it asks for all four.
		car.wheels[j].grounded = 0;
		car.wheels[j].contactPoint.Z = 100.0f;
		car.wheels[j].verticalSpeed = 0.0f;
	}
	car.stepDriving(kDt);
	EXPECT_EQ(car.wasAirborne, 1);
	EXPECT_FALSE(car.anyWheelGrounded());
	// A free fall from 100 takes sqrt(200 / 1961.33), about 0.32 s or 20 steps, so 120 steps leave
	// ample room.
	for (int step = 0; step < 120 && !car.anyWheelGrounded(); ++step)
		car.stepDriving(kDt);
	EXPECT_TRUE(car.allWheelsGrounded());
	EXPECT_EQ(car.wasAirborne, 0);
}

TEST_F(CarDrivingTest, AHitCarCoastsToRestAndACarOffTheGroundGetsNoDrive)
{
	// Hit: the grounded wheels slow it by 1 - 4 x 0.25 x dt x 1.5 a step, no drive, then the halt.
	Car& hit = addCar(-2000.0f);
	seat(hit, COMPUTER);
	hit.collisionHold = 1;
	hit.driveForce = 1000.0f;
	move(hit, 0.0f, -1.0f);
	hit.stepDriving(kDt);
	// One step takes off 4 x 0.25 x 1.5 / 60 = 0.025, leaving 0.975 of the speed.
	EXPECT_NEAR(hit.body->GetLinearVelocity().y, -(1.0f - 1.5f * kDt), 1e-5f);
	for (int step = 0; step < 3000 && hit.collisionHold != 0; ++step)
	{
		// The slowed body's velocity is copied back to the car by hand, so that each step works
		// from the speed the last one left.
		hit.velocity.set(hit.body->GetLinearVelocity().x, hit.body->GetLinearVelocity().y, 0.0f);
		hit.stepDriving(kDt);
	}
	EXPECT_EQ(hit.collisionHold, 0) << "it came to rest";
	// Exactly 0: losing a fixed share per step never gets there by itself, so this proves the
	// final halt.
	EXPECT_EQ(hit.body->GetLinearVelocity().y, 0.0f) << "and was halted";

	// Every wheel in the air: neither drive nor grip.
	Car& flying = addCar(2000.0f);
	seat(flying, COMPUTER);
	flying.driveForce = 1000.0f;
	for (int j = 0; j < 4; ++j)
	{
		flying.wheels[j].grounded = 0;
		flying.wheels[j].contactPoint.Z = 300.0f;
	}
	move(flying, 1.0f, 0.0f);
	flying.stepDriving(kDt);
	PhysicAttributes::world()->Step(kDt, 10);
	// The sideways speed of 1 is kept whole, where grounded wheels would have gripped and reduced
	// it.
	EXPECT_FLOAT_EQ(flying.body->GetLinearVelocity().x, 1.0f);
	EXPECT_FLOAT_EQ(flying.body->GetLinearVelocity().y, 0.0f);
}

TEST_F(CarDrivingTest, ACarOffTheMeshKeepsItsHeight)
{
	// Placed by the level where no triangle has been found for it: its records answer 999999.
	Car& car = addCar(30000.0f, 0.0f, 40.0f);
	// The records matter here: with no triangle under them there is no ground height to settle on.
	PhysicAttributes* attributes = car.getPhysicAttributes();
	for (int i = 0; i < 5; ++i)
		ASSERT_EQ(attributes->records[i].navTriangle, physics_sentinel::kNoTriangle);
	// Two seconds of steps, long enough for any falling or snapping to a false height to show.
	for (int step = 0; step < 120; ++step)
		car.stepDriving(kDt);
	for (int j = 0; j < 4; ++j)
	{
		EXPECT_FLOAT_EQ(car.wheels[j].contactPoint.Z, 40.0f) << j;
		EXPECT_EQ(car.wheels[j].grounded, 1) << j;
	}
	EXPECT_FLOAT_EQ(car.groundHeight, 40.0f);
}

TEST_F(CarDrivingTest, BrakingAtSpeedSmokesTheGroundedTyresOfThePlayersCarUntilTheBrakeIsOff)
{
	// These nodes live on the stack, whereas the cars last until TearDown. Each case therefore
	// takes them off the wheels again before it ends.
	lumora::scene::CEmptySceneNode effects[4];
	struct SCase
	{
		const char* what;
		E_DRIVER driver;
		float speed;
		bool smoke;
	} const cases[] = {
		{"the player braking at speed", PLAYER, 10.0f, true},
		{"the player braking slower than the threshold", PLAYER, 5.0f, false},
		{"a computer driver braking at speed", COMPUTER, 10.0f, false},
	};
	float x = -3000.0f;
	for (const SCase& c : cases)
	{
		SCOPED_TRACE(c.what);
		Car& car = addCar(x += 1500.0f);
		seat(car, c.driver);
		// Lies between the speeds 5 and 10 of the cases, so they fall on either side of it.
		car.cruiseSpeedThreshold = 5.5556f;
		// The last wheel is in the air and must not smoke even when the others do.
		car.wheels[3].grounded = 0;
		for (int j = 0; j < 4; ++j)
		{
			effects[j].setVisible(false);
			car.wheels[j].effectNode = &effects[j];
		}
		move(car, 0.0f, -c.speed);
		// Reverse drive on a car that is moving forwards is what counts as braking here.
		car.vehicleFlags |= Vehicle::kDriveReverse;
		car.moveDirection = 1;
		car.stepDriving(kDt);
		for (int j = 0; j < 4; ++j)
		{
			const bool smokes = c.smoke && j != 3;
			EXPECT_EQ(car.wheels[j].effectOn, smokes ? 1 : 0) << "wheel " << j;
			EXPECT_EQ(effects[j].isVisible(), smokes) << "wheel " << j;
		}
		if (c.smoke)
		{
			// Off the brake: the smoke stops, its node stays shown.
			car.vehicleFlags &= ~Vehicle::kDriveReverse;
			// The full speed is restored so that the released brake is the one thing that differs
			// from the smoking step.
			move(car, 0.0f, -c.speed);
			car.stepDriving(kDt);
			EXPECT_EQ(car.wheels[0].effectOn, 0);
			EXPECT_TRUE(effects[0].isVisible());
		}
		for (int j = 0; j < 4; ++j)
			car.wheels[j].effectNode = nullptr;
	}
}

TEST_F(CarDrivingTest, ADamagedOrCatchingUpCarDrivesOnlyBelowItsSpeedLimit)
{
	// The drive force pushes while the speed is below the limit: max speed 50 at health above 30 %,
	// else twice the max speed times the health share but at least 15; catching up, the limit
	// shrinks with the steering and grows or shrinks by 80 % with the player's car 1,500 ahead or
	// behind. (Box2D moves a body at most 120 units a second, so the speeds stay below that.)
	Car& chased = addCar(0.0f, 3000.0f);
	// The catch-up limit depends on where the player's vehicle is, so he needs one of his own.
	mPlayer.currentVehicle = &chased;
	struct SCase
	{
		const char* what;
		int health;
		bool catchUp;
		float steer;
		float playerAhead;
		float speed;
		// The limits worked out: 2 x 50 x 0.2 = 20 at 20 percent; 2 x 50 x 0.05 = 5, raised to 15,
		// at 5 percent; 50 x 1.8 = 90 and 50 x 0.2 = 10 when catching up; 15 x 1.8 = 27 in a full
		// turn.
		bool pushed;
	} const cases[] = {
		{"healthy below the max speed", 100, false, 0.0f, 0.0f, 45.0f, true},
		{"at 31 percent", 31, false, 0.0f, 0.0f, 45.0f, true},
		{"at 20 percent: limit 20", 20, false, 0.0f, 0.0f, 22.0f, false},
		{"at 20 percent below 20", 20, false, 0.0f, 0.0f, 18.0f, true},
		{"at 5 percent: the floor of 15", 5, false, 0.0f, 0.0f, 13.0f, true},
		{"at 5 percent above the floor", 5, false, 0.0f, 0.0f, 16.0f, false},
		{"catching up, the player far ahead: limit 90", 100, true, 0.0f, 3000.0f, 80.0f, true},
		{"catching up, the player far behind: limit 10", 100, true, 0.0f, -3000.0f, 12.0f, false},
		{"catching up in a full turn: limit 15 x 1.8", 100, true, 1.0f, 3000.0f, 30.0f, false},
	};
	float x = -6000.0f;
	for (const SCase& c : cases)
	{
		SCOPED_TRACE(c.what);
		Car& car = addCar(x += 1500.0f, 0.0f);
		seat(car, COMPUTER);
		car.maxSpeed = 50.0f;
		car.maxHealth = 100;
		car.health = c.health;
		// Set out of reach, so the cruise cap cannot scale the speed and hide what the limit does.
		car.cruiseSpeed = 1000.0f;
		car.driveForce = 1000.0f;
		car.steerAmount = c.steer;
		car.vehicleFlags = c.catchUp ? Vehicle::kCatchUp : 0;
		// The car faces -y: the player's car ahead lies at lower y.
		chased.LevelObject::setPosition(lumora::core::vector3df(x, -c.playerAhead, 0.0f));
		move(car, 0.0f, -c.speed);
		car.stepDriving(kDt);
		PhysicAttributes::world()->Step(kDt, 10);
		const float gained = -car.body->GetLinearVelocity().y - c.speed;
		if (c.pushed)
			EXPECT_NEAR(gained, 2.0f * 1000.0f / kMass * kDt, 1e-3f);
		else
			EXPECT_NEAR(gained, 0.0f, 1e-3f);
	}
	// TearDown destroys the chased car before the player goes, so his pointer to it is cleared
	// here.
	mPlayer.currentVehicle = nullptr;
}

TEST_F(CarDrivingTest, ACoastingCarIsDraggedBackAlongItsMotion)
{
	struct SCase
	{
		const char* what;
		bool coasting;
		float speed;
		// The drag acts once here, not five times as under water, and stops altogether at a speed
		// of 0.4.
		float lost;
	} const cases[] = {
		{"coasting", true, 5.0f, 500.0f / kMass * kDt},
		{"coasting at walking pace: no drag", true, 0.4f, 0.0f},
		{"driven", false, 5.0f, 0.0f},
	};
	float x = -3000.0f;
	for (const SCase& c : cases)
	{
		SCOPED_TRACE(c.what);
		Car& car = addCar(x += 1500.0f);
		seat(car, COMPUTER);
		car.dragForce = 500.0f;
		car.coasting = c.coasting ? 1 : 0;
		move(car, 0.0f, -c.speed);
		car.stepDriving(kDt);
		PhysicAttributes::world()->Step(kDt, 10);
		EXPECT_NEAR(-car.body->GetLinearVelocity().y, c.speed - c.lost, 1e-3f);
	}
}

TEST_F(CarDrivingTest, AGroundedWheelOnAWallFacePushesTheCarOffIt)
{
	const int walls = PhysicAttributes::navMesh().groupOfKind(NavMesh::ENK_WALL_FACES);
	// The mesh must have a group for wall faces, as the record below is given its index.
	ASSERT_GE(walls, 0);
	struct SCase
	{
		const char* what;
		bool grounded;
		float push;
	} const cases[] = {{"a grounded wheel against the wall", true, 0.5f}, {"an airborne wheel over it", false, 0.0f}};
	float x = -3000.0f;
	for (const SCase& c : cases)
	{
		SCOPED_TRACE(c.what);
		Car& car = addCar(x += 1500.0f);
		seat(car, COMPUTER);
		// Record 2 belongs to wheel 1, because record 0 is the car's own.
		BodyRecord& record = car.getPhysicAttributes()->records[2];
		record.navGroup = static_cast<std::int16_t>(walls);
		// Points along +x with a length of 0.5; the car gains exactly that as speed, so the normal
		// is used as it is, without scaling.
		record.normal[0] = 0.5f;
		record.normal[1] = 0.0f;
		record.normal[2] = 0.0f;
		car.wheels[1].grounded = c.grounded ? 1 : 0;
		move(car, 0.0f, 0.0f);
		car.stepDriving(kDt);
		// Read straight after stepDriving: the push goes into the velocity itself and needs no
		// world step.
		EXPECT_NEAR(car.body->GetLinearVelocity().x, c.push, 1e-4f);
	}
}

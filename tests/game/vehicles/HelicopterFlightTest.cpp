#include <cmath>
#include <limits>
#include <memory>
#include <vector>

#include "VehicleDriveFixture.h"

#include <physics/Box2D.h>

#include "Game/Characters/Character.h"
#include "Game/Player/Player.h"
#include "Game/Vehicles/Helicopter.h"
#include "Game/World/NavMesh.h"
#include "Game/World/PhysicAttributes.h"
#include "fixtures/NavMeshWriter.h"
#include "game/world/NavMeshFixtures.h"
#include "lumora/scene/CEmptySceneNode.h"


//! Helicopters with a 1000-unit chassis, no drag force and the rotor running, over the road or
//! the water; a computer pilot and the player to put at the stick. Each sub-step runs as the game
//! runs it: the flight step, the world's step, the chassis frame.
class HelicopterFlightTest : public VehicleDriveTest
{
protected:
	static constexpr float kDt = 1.0f / 60.0f;
	static constexpr float kG = 1961.33f;
	static constexpr float kMass = 1000.0f;
	static constexpr float kNotChecked = std::numeric_limits<float>::quiet_NaN();
	static constexpr float kWaterX = 12000.0f;
	// Landing points of a 900 x 250 body; the front is -y and the left +x.
	static constexpr float kAttach[4][2] = {{100.0f, -300.0f}, {-100.0f, -300.0f}, {100.0f, 300.0f}, {-100.0f, 300.0f}};

	enum E_PILOT
	{
		NOBODY,
		PILOT,
		PLAYER
	};

	// A flat road square around the origin and deep water east of it.
	static NavMeshWriter roadAndWater()
	{
		NavMeshWriter w;
		nav_fixtures::setTownKinds(w);
		const std::int32_t a[3] = {-4000, -4000, 0}, b[3] = {4000, -4000, 0}, c[3] = {4000, 4000, 0},
						   d[3] = {-4000, 4000, 0};
		w.addQuad(nav_fixtures::kRoad, a, b, c, d);
		const std::int32_t e[3] = {8000, -4000, -300}, f[3] = {16000, -4000, -300}, g[3] = {16000, 4000, -300},
						   h[3] = {8000, 4000, -300};
		w.addQuad(nav_fixtures::kWater, e, f, g, h);
		return w;
	}

	void SetUp() override
	{
		VehicleDriveTest::SetUp();
		loadRoad(roadAndWater());
		Player::currentPlayer = &mPlayer;
	}

	void TearDown() override
	{
		for (std::unique_ptr<Helicopter>& heli : mHelis)
		{
			if (heli->body != nullptr)
				PhysicAttributes::world()->DestroyBody(heli->body);
			heli->body = nullptr;
			heli->setDriver(nullptr);
		}
		mHelis.clear();
		Player::currentPlayer = nullptr;
		VehicleDriveTest::TearDown();
	}

	Helicopter& addHeli(float x, float z, E_PILOT pilot = PILOT)
	{
		mHelis.push_back(std::make_unique<Helicopter>());
		Helicopter& heli = *mHelis.back();
		heli.setFlags(LevelObject::kFlagEnabled);
		heli.LevelObject::setPosition(lumora::core::vector3df(x, 0.0f, z));
		physics::b2BodyDef def;
		def.position.Set(x / 100.0f, 0.0f);
		def.allowSleep = false;
		heli.body = PhysicAttributes::world()->CreateBody(&def);
		physics::b2PolygonDef box;
		box.SetAsBox(1.25f, 4.5f);
		box.density = 1.0f;
		heli.body->CreateShape(&box);
		heli.savedMass = {kMass, physics::b2Vec2(0.0f, 0.0f), 10000.0f};
		heli.body->SetMass(&heli.savedMass);

		auto* node = new lumora::scene::CEmptySceneNode();
		node->setPosition(lumora::core::vector3df(x, 0.0f, z));
		node->updateAbsolutePosition(false);
		heli.setSceneNode(node);
		node->drop();

		auto* attributes = new PhysicAttributes;
		attributes->create(5, heli.body, false);
		for (int i = 0; i < 5; ++i)
		{
			const float at[3] = {x + (i > 0 ? kAttach[i - 1][0] : 0.0f), i > 0 ? kAttach[i - 1][1] : 0.0f, z};
			PhysicAttributes::navMesh().locate(attributes->records[i], at);
		}
		heli.setPhysicAttributes(attributes);
		for (int j = 0; j < 4; ++j)
		{
			WheelRecord& point = heli.wheels[j];
			point.attachPoint.set(kAttach[j][0], kAttach[j][1], 0.0f);
			point.contactPoint.set(x + kAttach[j][0], kAttach[j][1], z);
			point.grounded = z <= 5.0f ? 1 : 0;
		}
		heli.maxSpeed = 20.0f;
		heli.maxCompression = heli.maxExtension = 20.0f;
		heli.waterFactor = 4.0f;
		heli.rotorState = Helicopter::ERS_RUNNING;
		heli.rotorRate = heli.rotorMaxRate;
		heli.setDriver(pilot == PLAYER ? static_cast<LevelObject*>(&mPlayer)
					   : pilot == PILOT ? static_cast<LevelObject*>(&mPilot)
										: nullptr);
		return heli;
	}

	//! The water surface under the helicopter's chassis.
	static float surface(Helicopter& heli)
	{
		const lumora::core::vector3df p = heli.getPosition();
		const float at[3] = {p.X, p.Y, p.Z};
		return heli.getPhysicAttributes()->getWaterHeight(at);
	}

	//! Moves the helicopter, its node and its points to a height.
	static void lift(Helicopter& heli, float z)
	{
		lumora::scene::ISceneNode* node = heli.getSceneNode();
		node->setPosition(lumora::core::vector3df(node->getPosition().X, node->getPosition().Y, z));
		node->updateAbsolutePosition(false);
		heli.LevelObject::setPosition(node->getPosition());
		for (int j = 0; j < 4; ++j)
		{
			heli.wheels[j].contactPoint.Z = z;
			heli.wheels[j].grounded = 0;
		}
	}

	static void subStep(Helicopter& heli)
	{
		heli.stepDriving(kDt);
		PhysicAttributes::world()->Step(kDt, 10);
		heli.updateChassisFrame();
		heli.LevelObject::setPosition(heli.getSceneNode()->getPosition());
	}

	Player mPlayer;
	Character mPilot;
	std::vector<std::unique_ptr<Helicopter>> mHelis;
};

TEST_F(HelicopterFlightTest, LiftThrustLeanAndWaterFollowTheEngineFactorAndTheDepth)
{
	// Each case from rest unless it says; z is the height (over the road) or the depth below the
	// surface (over the water). The checked values are those after the steps.
	struct SCase
	{
		const char* what;
		E_PILOT pilot;
		bool water;
		float z;
		int rotor;
		float throttle, reverse, stickX, stickY;
		float vz0;
		float prevTilt;
		float vy0;
		int steps;
		float vz;       // point 0's vertical speed
		float vzTol;
		float dvx, dvy; // the body's change of velocity (physics units per second)
		float tilt;
		int rotorAfter;
		float zMax;     // no point above
		float speedMax; // the body's speed after the cap
	} const cases[] = {
		{"hovering: lift equals gravity, nothing moves", PILOT, false, 1000, 2, 0, 0, 0, 0, 0, 0, 0, 60, 0, 1e-3f, 0, 0,
		 0, 2, 1000.01f, kNotChecked},
		{"hovering: vertical speeds decay by 100 a second", PILOT, false, 1000, 2, 0, 0, 0, 0, 300, 0, 0, 60, 200, 0.5f,
		 0, 0, 0, 2, kNotChecked, kNotChecked},
		{"full climb doubles the lift and levels at 1000", PILOT, false, 1000, 2, 1, 0, 0, 0, 0, 0, 0, 180, 1000, 2,
		 kNotChecked, kNotChecked, 0, 2, kNotChecked, kNotChecked},
		{"full descent leaves 0.4 of the lift", PILOT, false, 1000, 2, 0, 1, 0, 0, 0, 0, 0, 1, (-0.6f * kG + 100) * kDt,
		 1e-3f, kNotChecked, kNotChecked, 0, 2, kNotChecked, kNotChecked},
		{"full stick on a level body: thrust 3 g sin 35 along -y, lift g cos 35", PILOT, false, 1000, 2, 0, 0, 1, 0, 0,
		 0, 0, 1, (1606.63f - kG + 100) * kDt, 0.01f, 0, -3374.97f / kMass * kDt, 1, 2, kNotChecked, kNotChecked},
		{"on the ground the lean cannot grow", PILOT, false, 0, 2, 0, 0, 0, 1, 0, 0.2f, 0, 1, kNotChecked, 0,
		 kNotChecked, kNotChecked, 0.2f, 2, kNotChecked, kNotChecked},
		{"no point rises above 10000", PILOT, false, 9990, 2, 1, 0, 0, 0, 1000, 0, 0, 30, kNotChecked, 0, kNotChecked,
		 kNotChecked, 0, 2, 10000, kNotChecked},
		{"an empty helicopter gets 0.75 of the lift", NOBODY, false, 1000, 2, 0, 0, 0, 0, 0, 0, 0, 1,
		 (-0.25f * kG + 100) * kDt, 1e-3f, kNotChecked, kNotChecked, 0, 2, kNotChecked, kNotChecked},
		{"shallow water restarts a stopped rotor with a pilot", PILOT, true, -20, 0, 0, 0, 0, 0, 0, 0, 0, 1,
		 kNotChecked, 0, kNotChecked, kNotChecked, 0, 1, kNotChecked, kNotChecked},
		{"deeper than 37.5 the rotor stops and the cap loses the depth's share", PILOT, true, -60, 2, 0, 0, 0, 0, 0, 0,
		 -20, 1, kNotChecked, 0, kNotChecked, kNotChecked, 0, 3, kNotChecked, 20.0f * (1.0f - 60.0f / 150.0f) + 1e-3f},
		{"at 150 the cap and the thrust are 0 and the stick keeps 5 %", NOBODY, true, -200, 0, 0, 0, 0, 1, 0, 0, -5,
		 1, kNotChecked, 0, 0, 5, 0.05f, 0, kNotChecked, 1e-4f},
	};
	float road = -3500.0f, water = kWaterX - 3000.0f;
	for (const SCase& c : cases)
	{
		Helicopter& heli = addHeli(c.water ? water += 1000.0f : road += 700.0f, c.z, c.pilot);
		if (c.water)
		{
			ASSERT_EQ(heli.getPhysicAttributes()->records[0].navGroup,
					  PhysicAttributes::navMesh().groupOfKind(NavMesh::ENK_WATER));
			lift(heli, surface(heli) + c.z);
		}
		heli.rotorState = c.rotor;
		heli.rotorRate = c.rotor == Helicopter::ERS_RUNNING ? heli.rotorMaxRate : 0.0f;
		heli.prevTilt = c.prevTilt;
		heli.body->SetLinearVelocity(physics::b2Vec2(0.0f, c.vy0));
		heli.speed = std::fabs(c.vy0);
		for (int j = 0; j < 4; ++j)
			heli.wheels[j].verticalSpeed = c.vz0;
		float zMax = -1e9f;
		for (int i = 0; i < c.steps; ++i)
		{
			heli.throttle = c.throttle;
			heli.reverseValue = c.reverse;
			heli.steerInput2 = c.stickX;
			heli.auxInputValue = c.stickY;
			heli.stepDriving(kDt);
			if (i == 0)
			{
				EXPECT_NEAR(heli.tilt, c.tilt, 1e-5f) << c.what;
				EXPECT_EQ(heli.rotorState, c.rotorAfter) << c.what;
				if (!std::isnan(c.speedMax))
				{
					EXPECT_LE(heli.body->GetLinearVelocity().Length(), c.speedMax) << c.what;
				}
			}
			PhysicAttributes::world()->Step(kDt, 10);
			if (i == 0 && !std::isnan(c.dvx))
			{
				EXPECT_NEAR(heli.body->GetLinearVelocity().x, c.dvx, 1e-5f) << c.what;
				EXPECT_NEAR(heli.body->GetLinearVelocity().y - c.vy0, c.dvy, 1e-5f) << c.what;
			}
			heli.updateChassisFrame();
			heli.LevelObject::setPosition(heli.getSceneNode()->getPosition());
			for (int j = 0; j < 4; ++j)
				zMax = std::fmax(zMax, heli.wheels[j].contactPoint.Z);
		}
		if (!std::isnan(c.vz))
		{
			EXPECT_NEAR(heli.wheels[0].verticalSpeed, c.vz, c.vzTol) << c.what;
		}
		if (!std::isnan(c.zMax))
		{
			EXPECT_LE(zMax, c.zMax) << c.what;
		}
	}
}

TEST_F(HelicopterFlightTest, PointsStopAtTheirCeilingAndTheGround)
{
	// A climb under a roof at 3000 stops there; an empty helicopter settles on the road.
	Helicopter& roofed = addHeli(-2000.0f, 2990.0f);
	PhysicAttributes* attributes = roofed.getPhysicAttributes();
	for (int i = 0; i < 5; ++i)
		attributes->records[i].ceiling = 3000.0f;
	Helicopter& empty = addHeli(2000.0f, 300.0f, NOBODY);
	for (int i = 0; i < 300; ++i)
	{
		roofed.throttle = 1.0f;
		subStep(roofed);
		subStep(empty);
		for (int j = 0; j < 4; ++j)
			ASSERT_LE(roofed.wheels[j].contactPoint.Z, 3000.0f) << "step " << i << ", point " << j;
	}
	for (int j = 0; j < 4; ++j)
	{
		EXPECT_NEAR(roofed.wheels[j].contactPoint.Z, 3000.0f, 1e-3f) << j;
		EXPECT_NEAR(empty.wheels[j].contactPoint.Z, 0.0f, 1e-3f) << j;
		EXPECT_EQ(empty.wheels[j].grounded, 1) << j;
	}
}

TEST_F(HelicopterFlightTest, DragOpposesTheMotionAndTheGroundHoldsLandedPoints)
{
	// Along -y: 6 x 3 x 0.45 x v^2 in the air, 4 x 6000 more on the ground, which at a crawl stops
	// the body and no more.
	struct SCase
	{
		const char* what;
		float z;
		float dragForce;
		float v;
		float vAfter;
	} const cases[] = {
		{"in the air", 1000.0f, 0.0f, -10.0f, -10.0f + 810.0f / kMass * kDt},
		{"landed", 0.0f, 0.0f, -10.0f, -10.0f + (810.0f + 24000.0f) / kMass * kDt},
		{"the drag force without a lean", 1000.0f, 600.0f, -10.0f, -10.0f + (810.0f + 600.0f) / kMass * kDt},
		{"landed at a crawl: stopped, not thrown back", 0.0f, 0.0f, -0.3f, 0.0f},
	};
	float x = -3000.0f;
	for (const SCase& c : cases)
	{
		Helicopter& heli = addHeli(x += 1500.0f, c.z);
		heli.dragForce = c.dragForce;
		heli.body->SetLinearVelocity(physics::b2Vec2(0.0f, c.v));
		heli.speed = std::fabs(c.v);
		heli.stepDriving(kDt);
		PhysicAttributes::world()->Step(kDt, 10);
		// The drag force also adds to the thrust, which a level body without stick does not use.
		EXPECT_NEAR(heli.body->GetLinearVelocity().y, c.vAfter, 1e-4f) << c.what;
	}
}

TEST_F(HelicopterFlightTest, YawIsExplicitOrTurnsTheNoseTowardsTheLean)
{
	// The body leans along (-1, -1) / sqrt 2, 45 degrees off the nose (0, -1) towards the side
	// (-1, 0): the target is -(0.5 x tilt), reached within one step for a small stick.
	struct SCase
	{
		const char* what;
		float steer;
		std::uint8_t direction;
		float stick;
		bool water;
		float omega;
	} const cases[] = {
		{"explicit yaw to the right", 1.0f, 1, 0.0f, false, -3.0f * kDt},
		{"explicit yaw to the left", 1.0f, 0, 0.0f, false, 3.0f * kDt},
		{"towards the lean", 0.0f, 1, 0.02f, false, -0.5f * 0.02f},
		{"afloat without yaw input: no spin", 0.0f, 1, 0.0f, true, 0.0f},
	};
	float x = -3500.0f;
	for (const SCase& c : cases)
	{
		Helicopter& heli = addHeli(c.water ? kWaterX : x += 1000.0f, 1000.0f);
		if (c.water)
			lift(heli, surface(heli) - 10.0f);
		heli.body->SetAngularVelocity(c.water ? 1.0f : 0.0f);
		heli.rotationDegrees.Z = 0.3f;
		heli.rotationDegrees.Y = -std::asin(std::sin(0.3f) / std::cos(0.3f));
		heli.steerAmount = c.steer;
		heli.steerDirection = c.direction;
		heli.auxInputValue = c.stick;
		heli.stepDriving(kDt);
		EXPECT_NEAR(heli.body->GetAngularVelocity(), c.omega, 1e-4f) << c.what;
	}
}

TEST_F(HelicopterFlightTest, TheLeanFollowsTheStickWithItsLagAndAFloatingBodyListsRight)
{
	// A full stick along +y leans the body towards its nose (0, -1): 35 degrees, approached with a
	// 0.75-s time constant.
	Helicopter& heli = addHeli(0.0f, 1000.0f, PLAYER);
	const float full = 0.61086524f;
	float lean = 0.0f;
	for (int i = 0; i < 180; ++i)
	{
		heli.auxInputValue = 1.0f;
		subStep(heli);
		const float p = heli.rotationDegrees.Y, r = heli.rotationDegrees.Z;
		const float now = std::sqrt(p * p + r * r);
		if (i == 0)
		{
			EXPECT_NEAR(now, full * kDt / 0.75f, 1e-5f);
		}
		EXPECT_GT(now, lean) << "step " << i;
		lean = now;
		// Up axis along the nose.
		EXPECT_NEAR(-std::sin(r), 0.0f, 1e-5f) << "step " << i;
		EXPECT_LT(std::sin(p) * std::cos(r), 0.0f) << "step " << i;
	}
	EXPECT_NEAR(lean, full * (1.0f - std::pow(1.0f - kDt / 0.75f, 180.0f)), 1e-4f);
	// The chassis sits at the points' mean where the body is, and the player's flight counts.
	const physics::b2Vec2 p = heli.body->GetPosition();
	EXPECT_FLOAT_EQ(heli.getSceneNode()->getPosition().X, p.x * 100.0f);
	EXPECT_FLOAT_EQ(heli.getSceneNode()->getPosition().Y, p.y * 100.0f);
	float mean = 0.0f;
	for (int j = 0; j < 4; ++j)
		mean += heli.wheels[j].contactPoint.Z * 0.25f;
	EXPECT_FLOAT_EQ(heli.getSceneNode()->getPosition().Z, mean);
	EXPECT_GT(mPlayer.distanceCounters[2], 0);
	EXPECT_EQ(mPlayer.distanceCounters[1], 0);
}

TEST_F(HelicopterFlightTest, WaterLiftsLeftPointsUpTo50AboveTheSurfaceAndRightOnesTo50Below)
{
	// A point below its reference (surface + 50 on the left, surface - 50 on the right) is lifted
	// by its depth there over the water factor; one above it only settles. 60 under, the rotor
	// drowns and lifts nothing.
	struct SCase
	{
		const char* what;
		E_PILOT pilot;
		float z;         // above the surface under the chassis
		float liftShare; // of gravity
	} const cases[] = {
		{"empty, 20 above the waves", NOBODY, 20.0f, 0.75f},
		{"piloted, 60 under: drowned", PILOT, -60.0f, 0.0f},
	};
	float x = kWaterX - 2000.0f;
	for (const SCase& c : cases)
	{
		Helicopter& heli = addHeli(x += 2000.0f, 0.0f, c.pilot);
		const float z = surface(heli) + c.z;
		lift(heli, z);
		heli.stepDriving(kDt);
		for (int j = 0; j < 4; ++j)
		{
			const WheelRecord& point = heli.wheels[j];
			const float at[3] = {point.contactPoint.X, point.contactPoint.Y, z};
			const float reference = heli.getPhysicAttributes()->getWaterHeight(at) + (j % 2 == 0 ? 50.0f : -50.0f);
			const float depth = reference - z;
			const float vz = depth > 0.0f ? kG * kDt * (depth / heli.waterFactor - 1.0f + c.liftShare)
										  : (-(1.0f - c.liftShare) * kG + 100.0f) * kDt;
			EXPECT_NEAR(point.verticalSpeed, vz, 0.05f) << c.what << ", point " << j;
		}
	}
}

TEST_F(HelicopterFlightTest, AFloatingBodyListsTowardsItsLowerRightSide)
{
	// Under the surface with its right points 100 lower than its left ones (200 apart): the body
	// rolls towards the target of 26.6 degrees to its right, the side the stick's +x leans it to,
	// and its right side comes down.
	Helicopter& heli = addHeli(kWaterX, 0.0f, NOBODY);
	lift(heli, surface(heli) - 100.0f);
	heli.stepDriving(kDt);
	ASSERT_EQ(heli.sunk, 1);
	for (int j = 1; j < 4; j += 2)
		heli.wheels[j].contactPoint.Z = heli.wheels[j - 1].contactPoint.Z - 100.0f;
	heli.updateChassisFrame();
	EXPECT_NEAR(heli.rotationDegrees.Z, std::atan(0.5f) * kDt / 0.75f, 1e-5f);
	EXPECT_EQ(heli.rotationDegrees.Y, 0.0f);
	lumora::core::vector3df left, right;
	heli.getSceneNode()->getAbsoluteTransformation().transformVect(left, heli.wheels[0].attachPoint);
	heli.getSceneNode()->getAbsoluteTransformation().transformVect(right, heli.wheels[1].attachPoint);
	EXPECT_LT(right.Z, left.Z);
}

TEST_F(HelicopterFlightTest, TheChassisFacesTheWayTheBodyPoints)
{
	// A body turned by 0.5 rad points along (sin 0.5, -cos 0.5); the node's direction follows.
	Helicopter& heli = addHeli(0.0f, 1000.0f);
	heli.body->SetXForm(heli.body->GetPosition(), 0.5f);
	heli.updateChassisFrame();
	const lumora::core::vector3df d = heli.getDirection();
	EXPECT_NEAR(d.X, std::sin(0.5f), 1e-5f);
	EXPECT_NEAR(d.Y, -std::cos(0.5f), 1e-5f);
}

TEST_F(HelicopterFlightTest, InputsThatAreNotNumbersCountAsNone)
{
	Helicopter& heli = addHeli(0.0f, 1000.0f);
	heli.steerInput2 = std::numeric_limits<float>::quiet_NaN();
	heli.auxInputValue = std::numeric_limits<float>::infinity();
	subStep(heli);
	EXPECT_EQ(heli.tilt, 0.0f);
	EXPECT_EQ(heli.stickAngle, 0.0f);
	EXPECT_TRUE(std::isfinite(heli.rotationDegrees.Y) && std::isfinite(heli.rotationDegrees.Z));
	EXPECT_TRUE(std::isfinite(heli.body->GetLinearVelocity().x) && std::isfinite(heli.body->GetLinearVelocity().y));
}

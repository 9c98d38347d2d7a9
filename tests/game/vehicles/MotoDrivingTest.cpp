/*
 * Runs the driving code of motorbikes on a small navigation mesh in a Box2D world and checks what
 * it leaves in the bike's fields, the body's velocity, the statistics, the sound input and the
 * menus. The fixture builds a bike ready to drive; a test then seats a rider, sets inputs and
 * motion by hand and calls stepDriving or one of the smaller methods. Forces show in the velocity
 * only after a world Step, so tests of pushes and drag step the world once and compare. Bike
 * positions are a hundred times the body's coordinates. The current player, first-ride marker,
 * story flags and menu states are shared, so TearDown resets them.
 */
#include <cmath>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "VehicleDriveFixture.h"

#include <physics/Box2D.h>

#include "Game/Characters/Character.h"
#include "Game/Player/Player.h"
#include "Game/Vehicles/Moto.h"
#include "Game/Menus/MenuManager.h"
#include "Game/Story/StoryManager.h"
#include "Game/World/NavMesh.h"
#include "Game/World/PhysicAttributes.h"
#include "Game/World/ObjectRecordReader.h"
#include "Generated/VehicleRecord.h"
#include "IO/Audio/CarSounds.h"
#include "StateMachine/StateMachine.h"
#include "fixtures/LogCapture.h"
#include "fixtures/NavMeshWriter.h"
#include "fixtures/RecordWriter.h"
#include "fixtures/VehicleRecordWriter.h"
#include "game/support/RecordedCalls.h"
#include "game/support/RecordedMenuSteps.h"
#include "game/support/StatTable.h"
#include "game/world/NavMeshFixtures.h"
#include "lumora/scene/CEmptySceneNode.h"

namespace motodrivingtest
{
constexpr float kStep = 1.0f / 60.0f;
constexpr float kBikeMass = 200.0f;
constexpr float kBikeInertia = 40.0f;
// The wheels' attach points: the front is -y.
constexpr float kFrontY = -70.0f;
constexpr float kBackY = 70.0f;

// A flat road square around the origin and a water square east of it, 100 below the road.
NavMeshWriter bikeRoadAndWater()
{
	// The corners run counter-clockwise seen along -z, each as x, y, height. The strip from x =
	// 4000 to 8000 belongs to neither square.
	NavMeshWriter w;
	nav_fixtures::setTownKinds(w);
	const std::int32_t a[3] = {-4000, -4000, 0}, b[3] = {4000, -4000, 0}, c[3] = {4000, 4000, 0},
					   d[3] = {-4000, 4000, 0};
	w.addQuad(nav_fixtures::kRoad, a, b, c, d);
	const std::int32_t e[3] = {8000, -4000, -100}, f[3] = {16000, -4000, -100}, g[3] = {16000, 4000, -100},
					   h[3] = {8000, 4000, -100};
	w.addQuad(nav_fixtures::kWater, e, f, g, h);
	return w;
}

// Who sits on the bike: nobody, the fixture's computer character or its player. The driving code
// tells the last two apart, for example in the steering curve.
enum E_RIDER
{
	NO_RIDER,
	COMPUTER_RIDER,
	PLAYER_RIDER
};


//! Enabled bikes on the road, both wheels grounded, a front wheel node under the bike's node; the
//! player and a computer character to put on the seat.
class MotoDrivingTest : public VehicleDriveTest
{
protected:
	void SetUp() override
	{
		VehicleDriveTest::SetUp();
		loadRoad(bikeRoadAndWater());
		Player::currentPlayer = &mPlayer;
	}

	// Joints go before their bodies, because Box2D destroys a body's joints along with it and the
	// stored pointer would then be stale. The pointers are cleared before the bikes are destroyed,
	// so nothing is released twice.
	void TearDown() override
	{
		for (std::unique_ptr<Moto>& moto : mMotos)
		{
			if (moto->pivotJoint != nullptr)
				PhysicAttributes::world()->DestroyJoint(moto->pivotJoint);
			moto->pivotJoint = nullptr;
			if (moto->body != nullptr)
				PhysicAttributes::world()->DestroyBody(moto->body);
			moto->body = nullptr;
		}
		mMotos.clear();
		Player::currentPlayer = nullptr;
		// The marker is static: left at 1, it would suppress the tutorial in a later test.
		Moto::firstRideMarker = 0;
		StoryManager::getInstance()->firstFlags = 0;
		StateMachine& machine = StateMachine::GetInstance();
		while (machine.GetStateCount() > 0)
			machine.PopState();
		MenuManager::getInstance().setTutorialTexts(-1, -1);
		VehicleDriveTest::TearDown();
	}

	// Builds a standing bike at the given position with body, scene nodes, mesh records and two
	// grounded wheels. The reference stays valid when more bikes are added, since the vector holds
	// pointers and only those move when it grows.
	Moto& addMoto(float x = 0.0f, float y = 0.0f, float z = 0.0f)
	{
		mMotos.push_back(std::make_unique<Moto>());
		Moto& moto = *mMotos.back();
		moto.setFlags(LevelObject::kFlagEnabled);
		moto.LevelObject::setPosition(lumora::core::vector3df(x, y, z));
		physics::b2BodyDef def;
		def.position.Set(x / 100.0f, y / 100.0f);
		// Many tests leave the bike standing; without this the world could put its body to sleep
		// and stop moving it.
		def.allowSleep = false;
		moto.body = PhysicAttributes::world()->CreateBody(&def);
		physics::b2PolygonDef box;
		box.SetAsBox(0.35f, 0.95f);
		box.density = 1.0f;
		moto.body->CreateShape(&box);
		// Mass, centre and inertia are given outright instead of being computed from the box, so
		// the tests can work out velocities from a mass of exactly 200.
		moto.savedMass = {kBikeMass, physics::b2Vec2(0.0f, 0.0f), kBikeInertia};
		moto.body->SetMass(&moto.savedMass);
		moto.mass = static_cast<std::uint32_t>(kBikeMass);

		lumora::scene::CEmptySceneNode* node = new lumora::scene::CEmptySceneNode();
		node->setPosition(lumora::core::vector3df(x, y, z));
		moto.setSceneNode(node);
		lumora::scene::CEmptySceneNode* frontWheel = new lumora::scene::CEmptySceneNode();
		frontWheel->setPosition(lumora::core::vector3df(0.0f, kFrontY, 0.0f));
		node->addChild(frontWheel);
		// The creating reference is given up once the parent holds the node. The wheel record goes
		// on using the pointer, so the parent has to keep the node alive.
		frontWheel->drop();
		// No scene is drawn here, so the absolute positions are brought up to date by hand.
		node->updateAbsolutePosition(true);
		node->drop();
		moto.wheels[0].node = frontWheel;

		auto* attributes = new PhysicAttributes;
		attributes->create(3, moto.body, false);
		// Point 0 is the bike's centre, 1 the front wheel and 2 the back one, so wheel j takes
		// entry j + 1 below.
		const float ys[3] = {0.0f, kFrontY, kBackY};
		for (int i = 0; i < 3; ++i)
		{
			const float at[3] = {x, y + ys[i], z};
			// Places each point on the mesh at its starting position; the sinking test relies on
			// the group found for point 0.
			PhysicAttributes::navMesh().locate(attributes->records[i], at);
		}
		moto.setPhysicAttributes(attributes);
		for (int j = 0; j < 2; ++j)
		{
			WheelRecord& wheel = moto.wheels[j];
			wheel.attachPoint.set(0.0f, ys[j + 1], 0.0f);
			wheel.contactPoint.set(x, y + ys[j + 1], z);
			wheel.load = kBikeMass * 0.5f;
			wheel.grounded = 1;
		}
		moto.cruiseSpeed = moto.maxSpeed = 100.0f;
		moto.driftThreshold = 100.0f; // no drift unless a test asks
		moto.maxCompression = moto.maxExtension = 20.0f;
		moto.maxSteerAngle = 30.0f;
		moto.settleTimer = 0.0f;
		// The test of the reverse limit puts its speeds of 4 and 6 on either side of this value.
		moto.reverseSpeedLimit = 5;
		return moto;
	}

	void seat(Moto& moto, E_RIDER driver)
	{
		moto.setDriver(driver == PLAYER_RIDER ? static_cast<LevelObject*>(&mPlayer)
					   : driver == COMPUTER_RIDER ? static_cast<LevelObject*>(&mComputer)
											: nullptr);
	}

	// Sets the body and the bike's own copies alike, in the body's units. The previous velocity
	// equals the new one, so the speed given here does not look like a sudden change.
	static void move(Moto& moto, float vx, float vy)
	{
		moto.body->SetLinearVelocity(physics::b2Vec2(vx, vy));
		moto.body->SetAngularVelocity(0.0f);
		moto.velocity.set(vx, vy, 0.0f);
		moto.prevVelocity = moto.velocity;
		moto.speed = std::sqrt(vx * vx + vy * vy);
	}

	//! A standing bike of the player with the auxiliary input back and full throttle.
	Moto& burningOut()
	{
		Moto& moto = addMoto();
		seat(moto, PLAYER_RIDER);
		moto.auxInputValue = -1.0f;
		moto.throttle = 1.0f;
		moto.moveDirection = 0;
		return moto;
	}

	Player mPlayer;
	Character mComputer;
	std::vector<std::unique_ptr<Moto>> mMotos;
};

// The first row meets every condition and each other row breaks just one, so a failure names the
// condition at fault.
TEST_F(MotoDrivingTest, ABurnoutNeedsTheAuxiliaryInputBackAndThrottleAtAStandstill)
{
	struct SCase
	{
		const char* what;
		float aux;
		float throttle;
		std::int32_t moveDirection;
		std::uint8_t burnout;
	} const cases[] = {
		{"standing, aux back, throttle", -1.0f, 1.0f, 0, 1},
		{"rolling forward", -1.0f, 1.0f, 1, 0},
		{"rolling backward", -1.0f, 1.0f, 3, 0},
		{"no throttle", -1.0f, 0.0f, 0, 0},
		{"aux forward", 1.0f, 1.0f, 0, 0},
		{"aux not finite", NAN, 1.0f, 0, 0},
	};
	for (const SCase& c : cases)
	{
		// The count is read before the new bike is added, so the bikes stand at 0, 500, 1000 and
		// so on, clear of each other.
		Moto& moto = addMoto(static_cast<float>(mMotos.size()) * 500.0f);
		seat(moto, PLAYER_RIDER);
		moto.auxInputValue = c.aux;
		moto.throttle = c.throttle;
		moto.moveDirection = c.moveDirection;
		moto.stepDriving(kStep);
		EXPECT_EQ(moto.burnout, c.burnout) << c.what;
		// The joint must exist exactly while the burnout flag is set.
		EXPECT_EQ(moto.pivotJoint != nullptr, c.burnout != 0) << c.what;
	}
}

TEST_F(MotoDrivingTest, TheBurnoutPivotsOnAGroundJointAtTheFrontWheelAndPushesSidewaysAtFullSteering)
{
	Moto& moto = burningOut();
	moto.steerAmount = 1.0f;
	moto.steerDirection = 1;
	moto.stepDriving(kStep);
	physics::b2Joint* joint = moto.pivotJoint;
	ASSERT_NE(joint, nullptr);
	physics::b2World* world = PhysicAttributes::world();
	EXPECT_EQ(world->GetJointCount(), 1);
	// Either order of the two bodies is accepted; what counts is that the joint ties the bike to
	// the ground.
	EXPECT_TRUE((joint->GetBody1() == moto.body && joint->GetBody2() == world->GetGroundBody()) ||
				(joint->GetBody2() == moto.body && joint->GetBody1() == world->GetGroundBody()));
	EXPECT_NEAR(joint->GetAnchor1().x, 0.0f, 1e-4f);
	EXPECT_NEAR(joint->GetAnchor1().y, kFrontY / 100.0f, 1e-4f);
	EXPECT_FLOAT_EQ(moto.drift, 1.0f);

	// Without the joint one world step shows the pushed velocity: 5000 × dt across the chassis.
	world->DestroyJoint(joint);
	// The world has already freed the joint, so the pointer is cleared or TearDown would destroy
	// it a second time.
	moto.pivotJoint = nullptr;
	world->Step(kStep, 10);
	const physics::b2Vec2 v = moto.body->GetLinearVelocity();
	const physics::b2Vec2 along = moto.body->GetXForm().R.col2;
	// The force is 5000 / 60 = 83.3; divided by the mass of 200 and multiplied by 1/60 s it gives
	// a speed of about 0.0069.
	EXPECT_NEAR(std::sqrt(v.x * v.x + v.y * v.y), 5000.0f * kStep / kBikeMass * kStep, 1e-4f);
	// The second column is the body's y axis, along the bike, so a zero product means the push is
	// purely sideways.
	EXPECT_NEAR(physics::b2Dot(v, along), 0.0f, 1e-5f);
}

TEST_F(MotoDrivingTest, ThePivotGoesTheStepAfterTheBurnoutEndsAndNeverTwice)
{
	physics::b2World* world = PhysicAttributes::world();
	{
		// The bikes of these blocks all stand at the origin. That does not matter, as the world is
		// never stepped here and they cannot push each other.
		Moto& moto = burningOut();
		moto.stepDriving(kStep);
		moto.stepDriving(kStep);
		EXPECT_EQ(world->GetJointCount(), 1) << "one joint for the whole burnout";
		moto.auxInputValue = 0.0f;
		// The step that finds the input gone must clear the flag and remove the joint together.
		moto.stepDriving(kStep);
		EXPECT_EQ(moto.burnout, 0);
		EXPECT_EQ(moto.pivotJoint, nullptr);
		EXPECT_EQ(world->GetJointCount(), 0);
	}
	{
		// The back wheel off the ground ends it as well.
		Moto& moto = burningOut();
		moto.stepDriving(kStep);
		moto.wheels[1].grounded = 0;
		moto.stepDriving(kStep);
		EXPECT_EQ(moto.burnout, 0);
		EXPECT_EQ(moto.pivotJoint, nullptr);
	}
	{
		// The body going first takes the joint along: the bike forgets it, so nothing destroys it again.
		Moto& moto = burningOut();
		moto.stepDriving(kStep);
		ASSERT_NE(moto.pivotJoint, nullptr);
		// Box2D destroys the attached joints with the body. The bike's pointer has to be null
		// straight afterwards, with no driving step in between.
		world->DestroyBody(moto.body);
		moto.body = nullptr;
		EXPECT_EQ(moto.pivotJoint, nullptr);
		EXPECT_EQ(world->GetJointCount(), 0);
	}
	{
		// Releasing the physics destroys the joint before the body.
		Moto& moto = burningOut();
		moto.stepDriving(kStep);
		ASSERT_NE(moto.pivotJoint, nullptr);
		// The bike is left without a body or a joint, so the null checks in TearDown skip it.
		moto.destroyPhysics();
		EXPECT_EQ(moto.pivotJoint, nullptr);
		EXPECT_EQ(moto.body, nullptr);
		EXPECT_EQ(world->GetJointCount(), 0);
	}
}

// Nobody is seated here, so the step itself has to clear the stored torque.
TEST_F(MotoDrivingTest, ThePushOfTheLastBalancingStepDoesNotOutliveTheRider)
{
	Moto& moto = addMoto(500.0f);
	moto.pitchTorque = 50000.0f; // the last push while the player balanced it
	moto.stepDriving(kStep);
	EXPECT_EQ(moto.pitchTorque, 0.0f) << "no rider: no push";
}

TEST_F(MotoDrivingTest, RollingBackBeforeAnyForwardDriveIsCappedAtTheReverseLimit)
{
	// The limit is 5, so 4 is still pushed and 6 is not. The third row repeats 6 with the riding
	// pose set, where the reverse limit does not apply.
	struct SCase
	{
		const char* what;
		std::uint8_t ridePoseSet;
		float speed;
		bool pushed;
	} const cases[] = {
		{"below the reverse limit", 0, 4.0f, true},
		{"above the reverse limit", 0, 6.0f, false},
		{"riding pose: the health limit", 1, 6.0f, true},
	};
	float x = 0.0f;
	for (const SCase& c : cases)
	{
		Moto& moto = addMoto(x += 500.0f);
		seat(moto, PLAYER_RIDER);
		moto.ridePoseSet = c.ridePoseSet;
		move(moto, 0.0f, c.speed); // the bike faces -y: this rolls it backwards
		moto.driveForce = -500.0f;
		moto.stepDriving(kStep);
		PhysicAttributes::world()->Step(kStep, 10);
		// The expected gain is twice the drive force: 2 × 500 / 200 / 60 = 0.083, towards +y, the
		// bike's rear. Above the limit the speed stays as it was.
		const float push = c.pushed ? 2.0f * 500.0f / kBikeMass * kStep : 0.0f;
		EXPECT_NEAR(moto.body->GetLinearVelocity().y, c.speed + push, 1e-3f) << c.what;
	}
}

TEST_F(MotoDrivingTest, TheLeanTakesThePlayersCurveTheWheelTheRawAmountAndPitchFadesBoth)
{
	// The steering limit of 30 degrees from addMoto in radians, about 0.524.
	const float full = 30.0f * 0.017453292f;
	const float kHalfShare = 0.3257791f; // 0.5 ^ 1.6180340051651
	// The pitch fades the amount before the player's curve is applied. Full input at a pitch
	// square of 1 becomes 0.5 for the wheel, and the curve turns that into a share of 0.326; at
	// 0.25 nothing is lost yet. A computer rider has no curve, so 0.5 faded to 0.25 gives 0.25 for
	// both.
	struct SCase
	{
		const char* what;
		E_RIDER driver;
		float amount;
		float pitchSquare;
		float share;
		float wheel;
	} const cases[] = {
		{"player, half input", PLAYER_RIDER, 0.5f, 0.0f, kHalfShare, 0.5f},
		{"player, full input", PLAYER_RIDER, 1.0f, 0.0f, 1.0f, 1.0f},
		{"player, full input pitched upright: halved", PLAYER_RIDER, 1.0f, 1.0f, kHalfShare, 0.5f},
		{"player, full input, a quarter pitched", PLAYER_RIDER, 1.0f, 0.25f, 1.0f, 1.0f},
		{"computer, half input", COMPUTER_RIDER, 0.5f, 0.0f, 0.5f, 0.5f},
		{"computer, pitched upright", COMPUTER_RIDER, 0.5f, 1.0f, 0.25f, 0.25f},
	};
	float x = 0.0f;
	for (const SCase& c : cases)
	{
		Moto& moto = addMoto(x += 500.0f);
		seat(moto, c.driver);
		moto.steerAmount = c.amount;
		moto.steerDirection = 1;
		moto.pitchSquare = c.pitchSquare;
		moto.stepDriving(kStep);
		EXPECT_NEAR(moto.steerShare, c.share, 1e-5f) << c.what;
		// Steering direction 1 gives a negative wheel angle: half input is -0.262.
		EXPECT_NEAR(moto.frontSteerAngle, -full * c.wheel, 1e-5f) << c.what;
	}
}

TEST_F(MotoDrivingTest, SinkingReadsTheBikesHeightNotTheWaterSurface)
{
	struct SCase
	{
		const char* what;
		float z;
		std::uint8_t sunk;
		float share; // of the speed limit taken, and of five times the drag
	} const cases[] = {
		// The surface lies near 0 and the water floor at -100: a car 60 under it would float.
		{"60 under the surface", -60.0f, 0, 0.4f},
		{"200 under", -200.0f, 1, 1.0f},
		{"above 0", 10.0f, 0, 0.0f},
	};
	// The bikes stand at x = 10000, 11000 and 12000, all within the water square from 8000 to
	// 16000.
	float x = 9000.0f;
	for (const SCase& c : cases)
	{
		Moto& moto = addMoto(x += 1000.0f, 0.0f, c.z);
		seat(moto, COMPUTER_RIDER);
		// Makes sure the bike really is over water; elsewhere the row that expects no drag could
		// pass for the wrong reason.
		ASSERT_EQ(moto.getPhysicAttributes()->records[0].navGroup,
				  PhysicAttributes::navMesh().groupOfKind(NavMesh::ENK_WATER));
		moto.dragForce = 600.0f;
		move(moto, 0.0f, -1.0f);
		moto.stepDriving(kStep);
		EXPECT_EQ(moto.sunk, c.sunk) << c.what;
		PhysicAttributes::world()->Step(kStep, 10);
		// For a share of 0.4 this is 5 × 600 × 0.4 / 200 / 60 = 0.1, so the speed of -1 drops to
		// -0.9. The full share takes off 0.25.
		const float drag = 5.0f * 600.0f * c.share / kBikeMass * kStep;
		EXPECT_NEAR(moto.body->GetLinearVelocity().y, -1.0f + drag, 1e-3f) << c.what;
	}
}

TEST_F(MotoDrivingTest, AWheelieReportsItsDistanceEveryStepItLastsAndEndsAtZero)
{
	StatTable stats;
	// The statistic keeps the longest: zeroed after each step, it shows whether that step reported.
	StatRecord& wheelie = *Achievements::getStat(Achievements::kStatWheelie);
	Moto& moto = addMoto();
	seat(moto, COMPUTER_RIDER);
	// The bike stands still, so the distance does not grow and each step of the wheelie reports
	// the same 10.
	moto.wheelieDistance = 10.0f;
	moto.wheels[0].grounded = 0;
	moto.wheels[0].verticalSpeed = 3000.0f; // the front wheel thrown up, falling for a while
	for (int i = 0; i < 3; ++i)
	{
		moto.stepDriving(kStep);
		EXPECT_EQ(wheelie.value, 10) << "step " << i;
		wheelie.value = 0;
	}
	// The step after the landing still reports the distance and the one after that must not, so
	// the value is zeroed between the two.
	moto.wheels[0].verticalSpeed = 0.0f; // down again
	moto.stepDriving(kStep);
	EXPECT_EQ(wheelie.value, 10) << "the last value once";
	wheelie.value = 0;
	moto.stepDriving(kStep);
	EXPECT_EQ(wheelie.value, 0) << "nothing after";
	EXPECT_FLOAT_EQ(moto.wheelieDistance, 0.0f);

	// Riding on the front wheel alone counts the stoppie by the distance travelled.
	move(moto, 0.0f, -60.0f);
	moto.wheels[1].grounded = 0;
	moto.wheels[1].verticalSpeed = 3000.0f;
	moto.stepDriving(kStep);
	// One step at 60 covers 60 × 1/60 = 1, the distance expected here.
	EXPECT_EQ(stats.value(StatTable::kStoppie), 1);
}

TEST_F(MotoDrivingTest, TheLeanFollowsTheSteeringSideWithALagAndStaysWithinItsLimit)
{
	Moto& moto = addMoto();
	seat(moto, COMPUTER_RIDER);
	move(moto, 0.0f, -100.0f);
	moto.moveDirection = 1;
	// updateChassisFrame is called without a driving step, so the fields for the motion, the pose
	// and the step time are filled in by hand.
	moto.ridePoseSet = 1;
	moto.lastStepTime = kStep;
	float previous = 0.0f;
	for (std::uint8_t side : {1, 0})
	{
		moto.rotationDegrees.Z = 0.0f;
		moto.steerDirection = side;
		moto.steerShare = 1.0f;
		moto.updateChassisFrame();
		const float first = moto.rotationDegrees.Z;
		// One step of 1/60 s towards the target of 1.25 with the 0.75-s lag.
		EXPECT_NEAR(std::fabs(first), kStep * 1.25f / 0.75f, 1e-4f);
		// In the first pass the previous lean is 0, so side 1 has to give a positive angle; in the
		// second pass side 0 has to give a negative one.
		EXPECT_NE(first > 0.0f, previous > 0.0f) << "the other side leans the other way";
		previous = first;
		// Six hundred steps are 10 s, over thirteen times the lag, so the lean would all but reach
		// its target of 1.25 if the limit of 1.15 did not stop it.
		for (int i = 0; i < 600; ++i)
			moto.updateChassisFrame();
		EXPECT_NEAR(std::fabs(moto.rotationDegrees.Z), 1.15f, 1e-5f);
		EXPECT_EQ(moto.rotationDegrees.Z > 0.0f, first > 0.0f);
	}
	moto.burnout = 1;
	moto.updateChassisFrame();
	EXPECT_EQ(moto.rotationDegrees.Z, 0.0f) << "a burnout stands the bike upright";
}

TEST_F(MotoDrivingTest, CrashSoundsAndWheelKicks)
{
	Moto& moto = addMoto();
	std::set<int> alone;
	// With 200 random picks each of the three sounds is practically certain to turn up, so the set
	// can be compared as a whole.
	for (int i = 0; i < 200; ++i)
		alone.insert(moto.chooseCrashSound(50.0f, -1, nullptr));
	EXPECT_EQ(alone, (std::set<int>{270, 271, 272}));
	Moto& other = addMoto(500.0f);
	// Each family is three sounds picked at random: medium 292 to 294, light 295 to 297.
	const int medium = moto.chooseCrashSound(31.0f, 4, &other);
	// A strength of exactly 30 still counts as light, while the 31 above is already medium.
	const int light = moto.chooseCrashSound(30.0f, 4, &other);
	EXPECT_TRUE(medium >= 292 && medium <= 294) << medium;
	EXPECT_TRUE(light >= 295 && light <= 297) << light;

	// A hit from ahead kicks the front wheel up, capped at 500; the back one not at all.
	const lumora::core::vector3df ahead = moto.getDirection() * -100.0f;
	moto.applyImpactToWheels(ahead, 100.0f);
	EXPECT_FLOAT_EQ(moto.wheels[0].verticalSpeed, 500.0f);
	EXPECT_FLOAT_EQ(moto.wheels[1].verticalSpeed, 0.0f);
	// Both wheels leave the ground, although only the front one is given a speed.
	EXPECT_EQ(moto.wheels[0].grounded + moto.wheels[1].grounded, 0);
}

// The tutorial has three conditions, tried in turn: bit 0 of the story flags is set, the rider is
// the player, and the marker is still 0.
TEST_F(MotoDrivingTest, TheFirstRideOfThePlayerShowsTheTutorialOnce)
{
	RecordedCalls calls;
	RecordedMenuSteps menuSteps;
	MenuManager& menus = MenuManager::getInstance();
	menus.setTutorialTexts(-1, -1);
	Moto& moto = addMoto();
	seat(moto, PLAYER_RIDER);
	StoryManager::getInstance()->firstFlags = 0; // tutorials off
	moto.onDriverEnter();
	EXPECT_EQ(Moto::firstRideMarker, 0);

	StoryManager::getInstance()->firstFlags = 0x1;
	seat(moto, COMPUTER_RIDER);
	moto.onDriverEnter();
	EXPECT_EQ(Moto::firstRideMarker, 0) << "a computer rider shows nothing";
	EXPECT_EQ(menus.getTutorialTitleId(), -1);
	seat(moto, PLAYER_RIDER);
	moto.onDriverEnter();
	EXPECT_EQ(menus.getTutorialTitleId(), 12451);
	EXPECT_EQ(menus.getTutorialBodyId(), 12452);
	// The texts are cleared so that a second showing would be noticed by ids other than -1.
	menus.setTutorialTexts(-1, -1);
	moto.onDriverEnter();
	EXPECT_EQ(Moto::firstRideMarker, 1);
	EXPECT_EQ(menus.getTutorialTitleId(), -1) << "once";
	EXPECT_EQ(menuSteps.count("push BlockingTutorial"), 1);
}

TEST_F(MotoDrivingTest, TheEngineRoarsThroughABurnoutAndABackingBikeSoundsInFirstGearOffLoad)
{
	struct SCase
	{
		const char* what;
		std::uint8_t burnout;
		std::int32_t gear;
		std::int32_t rpm;
		std::int32_t inputGear;
		std::int32_t load;
	} const cases[] = {
		{"burnout: full engine speed, on load", 1, 2, 7000, 2, 1},
		{"rolling forward at half speed, pulling", 0, 2, 1000 + 2500, 2, 1},
		{"backing: first gear at the last engine speed, off load", 0, -1, 1800, 1, 0},
	};
	for (const SCase& c : cases)
	{
		Moto& moto = addMoto(static_cast<float>(mMotos.size()) * 500.0f);
		CarSoundsInput input;
		moto.carSoundsInput = &input;
		moto.engineSoundCommand = 1;
		moto.engineStarting = 0;
		moto.burnout = c.burnout;
		moto.gear = c.gear;
		moto.gearShown = static_cast<float>(c.gear);
		moto.vehicleFlags |= Vehicle::kDriveForward;
		moto.maxRpm = 7000;
		moto.idleRpm = 1000;
		moto.rpmSpan = 5000;
		moto.startRpm = 1800;
		// Half the top speed adds half of the 5000 span to the idle 1000, giving the 3500 of the
		// second row.
		moto.engineSpeed = 50.0f;
		moto.maxSpeedKmh = 100.0f;
		moto.updateEngineSound();
		EXPECT_EQ(input.rpm, c.rpm) << c.what;
		EXPECT_EQ(input.gear, c.inputGear) << c.what;
		EXPECT_EQ(input.throttle, c.load) << c.what;
		// The engine speed sent is stored as the last one, which is the value a backing bike
		// sounds at: 1800 in the third row.
		EXPECT_EQ(moto.startRpm, c.rpm) << c.what;
		// The input is local to this pass while the bike lives until TearDown, so the pointer must
		// not stay behind.
		moto.carSoundsInput = nullptr;
	}
}

TEST(MotoRecord, ANegativeReverseLimitIsTakenAsNoneWithALogLine)
{
	level_object_writer::SHead head;
	head.Type = 4;
	head.Name = "Bike_09";
	const std::string bytes = level_object_writer::vehicle(head, level_object_writer::SVehicle(), {-3});
	ObjectRecordReader reader(reinterpret_cast<const unsigned char*>(bytes.data()), static_cast<int>(bytes.size()),
							  "bike.test", 1);
	SVehicleRecord record;
	// Head, vehicle part and the bike's own part are read from the same reader in this order; each
	// starts where the one before it stopped.
	ASSERT_TRUE(record.head.read(reader));
	ASSERT_TRUE(readstrct_Vehicles(reader, record));
	LogCapture log(lumora::ELL_WARNING);
	Moto bike;
	// Starts at neither 0 nor the record's value, so a 0 afterwards shows that the limit was
	// written.
	bike.reverseSpeedLimit = 99;
	ASSERT_TRUE(bike.initFromExtendedRecord(record, reader));
	EXPECT_EQ(bike.reverseSpeedLimit, 0u) << "not wrapped to a huge limit";
	EXPECT_EQ(log.count(lumora::ELL_WARNING), 1u) << log.text();
}

TEST_F(MotoDrivingTest, BackingOffWaitsForTheRidingPoseToEndAndAHaltEndsIt)
{
	// While rolling forward the force is 300 × the reverse input of 0.5 = 150 against the motion.
	// Backing off from a halt takes the whole brake force of 40, whatever the input. Where the
	// bike may not back off yet, it coasts without any force.
	struct SCase
	{
		const char* what;
		E_RIDER rider;
		std::int32_t moveDirection;
		std::uint8_t ridePoseSet;
		std::uint8_t collisionHold;
		float driveForce;
		std::uint8_t coasting;
		bool reverseBit;
	} const cases[] = {
		{"rolling forward: the reverse brakes", PLAYER_RIDER, 1, 1, 0, -300.0f * 0.5f, 0, false},
		{"player still in the riding pose: coasts", PLAYER_RIDER, 0, 1, 0, 0.0f, 1, false},
		{"player off the pose: backs off at the brake force", PLAYER_RIDER, 0, 0, 0, -40.0f, 0, false},
		{"computer held by a hit: coasts", COMPUTER_RIDER, 0, 0, 1, 0.0f, 1, true},
	};
	float x = 0.0f;
	for (const SCase& c : cases)
	{
		Moto& moto = addMoto(x += 500.0f);
		seat(moto, c.rider);
		moto.forwardBrakeForce = 300.0f;
		moto.brakeForce = 40.0f;
		moto.reverseValue = 0.5f;
		moto.moveDirection = c.moveDirection;
		moto.ridePoseSet = c.ridePoseSet;
		moto.collisionHold = c.collisionHold;
		moto.driveForce = 0.0f;
		moto.coasting = 0;
		moto.vehicleFlags = 0;
		moto.driveReverse(16.0f);
		EXPECT_FLOAT_EQ(moto.driveForce, c.driveForce) << c.what;
		EXPECT_EQ(moto.coasting, c.coasting) << c.what;
		EXPECT_EQ((moto.vehicleFlags & Vehicle::kDriveReverse) != 0, c.reverseBit) << c.what;
		// The lock is set in every row, in the coasting ones too.
		EXPECT_GE(moto.reverseLock, 80.0f) << c.what;
	}

	// Slow and coasting the bike halts and leaves its riding pose, unless a burnout runs.
	Moto& moto = addMoto(x += 500.0f);
	seat(moto, PLAYER_RIDER);
	moto.speed = 0.3f;
	moto.coasting = 1;
	moto.ridePoseSet = 1;
	moto.burnout = 1;
	moto.haltWhenSlow();
	EXPECT_EQ(moto.ridePoseSet, 1);
	moto.burnout = 0;
	moto.moveDirection = 1;
	// The body is given a small speed as well, so the halt can be seen in the physics and not only
	// in the bike's fields.
	move(moto, 0.0f, -0.3f);
	moto.haltWhenSlow();
	EXPECT_EQ(moto.ridePoseSet, 0);
	EXPECT_FLOAT_EQ(moto.body->GetLinearVelocity().y, 0.0f) << "halted";
}
} // namespace motodrivingtest

/*
 * Tests Car by calling its methods directly on models made of empty named nodes, with no game
 * loop. The fixture's addCar builds a car with its chassis, a test then sets wheel heights, speeds
 * or a driver by hand, and a single update such as animateParts, updateChassisFrame or
 * syncFromPhysics is run and its effect read from the nodes, the wheel records or the body. An
 * unturned car faces -y with its left side at +x. The current player is a static shared with other
 * tests, so the fixture saves and restores it.
 */
#include <cmath>
#include <cstring>
#include <memory>
#include <span>
#include <vector>

#include <gtest/gtest.h>

#include <physics/Box2D.h>

#include "Game/Player/Player.h"
#include "Game/Vehicles/Car.h"
#include "Game/Vehicles/VehicleRotation.h"
#include "VehicleDriveFixture.h"
#include "fixtures/LogCapture.h"
#include "lumora/core/quaternion.h"
#include "lumora/scene/CEmptySceneNode.h"

// Cars over a model of plain named nodes, their chassis in the test's physics world.
namespace cartest
{
using lumora::core::quaternion;
using lumora::core::vector3df;

// The left wheels sit at x = 80 and the right ones at -80. With the front at y = -140 and the back
// at 160 the wheelbase is 300 and the middle lies at y = 10, not at the origin.
constexpr float kHalfTrack = 80.0f;
constexpr float kFrontY = -140.0f;
constexpr float kBackY = 160.0f;

class CarTest : public VehicleDriveTest
{
protected:
	void TearDown() override
	{
		// The order matters: the static must stop pointing at mPlayer before the fixture dies, and
		// the cars must go while the base still has the physics world their bodies live in.
		Player::currentPlayer = mPlayerBefore;
		mCars.clear();
		VehicleDriveTest::TearDown();
	}

	//! A named child of the parent at the point; the parent keeps it.
	static lumora::scene::ISceneNode* child(lumora::scene::ISceneNode* parent, const char* name, const vector3df& at)
	{
		// The new node starts with one reference held here. The parent takes its own in addChild,
		// so the drop leaves the parent as owner and the returned pointer is good only as long as
		// the parent keeps the node.
		auto* node = new lumora::scene::CEmptySceneNode();
		node->setName(name);
		node->setPosition(at);
		parent->addChild(node);
		node->drop();
		return node;
	}

	//! An enabled car at the origin, facing -y, with its chassis. The right wheel nodes sit where
	//! the caller says (a model need not be symmetric); without wheels the model has none.
	Car& addCar(bool withWheels = true, const vector3df& frontRight = {-kHalfTrack, kFrontY, 35.0f},
				const vector3df& backRight = {-kHalfTrack, kBackY, 35.0f})
	{
		// Each car is held by pointer, so the reference returned stays valid when a later addCar
		// makes the vector grow.
		mCars.push_back(std::make_unique<Car>());
		Car& car = *mCars.back();
		car.setFlags(LevelObject::kFlagEnabled);
		auto* model = new lumora::scene::CEmptySceneNode();
		car.setSceneNode(model);
		model->drop();
		lumora::scene::ISceneNode* root = child(model, Car::kRootNodeName, {0.0f, 0.0f, 0.0f});
		if (withWheels)
		{
			// Wheel order is front left, front right, back left, back right: an even index is a
			// left wheel and an index below 2 a front one.
			const vector3df at[Car::kWheelCount] = {
				{kHalfTrack, kFrontY, 35.0f}, frontRight, {kHalfTrack, kBackY, 35.0f}, backRight};
			for (int i = 0; i < Car::kWheelCount; ++i)
				child(root, Car::kWheelNodeNames[i], at[i]);
		}
		// The nodes' absolute positions are brought up to date before the car binds to them, as
		// the wheels were only just placed.
		model->updateAbsolutePosition(true);
		car.bindModelNodes();
		// Mass and spring travel would otherwise have no values from a record; they are set before
		// the chassis is created.
		car.mass = 1000;
		car.maxCompression = 10.0f;
		car.maxExtension = 10.0f;
		car.createPhysics();
		return car;
	}

	//! The test's player, current until the test ends.
	Player& player()
	{
		Player::currentPlayer = &mPlayer;
		return mPlayer;
	}

	// Puts each contact straight below or above its attach point at the given height, in the wheel
	// order above, as if the ground had been found there.
	static void placeWheels(Car& car, const float (&heights)[Car::kWheelCount])
	{
		for (int i = 0; i < Car::kWheelCount; ++i)
		{
			car.wheels[i].contactPoint = car.wheels[i].attachPoint;
			car.wheels[i].contactPoint.Z = heights[i];
		}
	}

	static std::span<WheelRecord> wheelsOf(Car& car)
	{
		return {car.wheels, static_cast<std::size_t>(car.wheelCount)};
	}

	// For unit quaternions the dot product is the cosine of half the angle between them, so 1 or
	// -1 means the same turn. The tolerance of 1e-5 lets about half a degree pass.
	static bool sameRotation(const quaternion& a, const quaternion& b)
	{
		// q and -q turn alike.
		return std::fabs(std::fabs(a.dotProduct(b)) - 1.0f) < 1e-5f;
	}

	std::vector<std::unique_ptr<Car>> mCars;
	Player mPlayer;
	// Read when the fixture is built, before a test can call player().
	Player* mPlayerBefore = Player::currentPlayer;
	// A driver that is not the current player, for the cases where the computer drives.
	LevelObject mComputer;
};

TEST_F(CarTest, AttachPointsMirrorTheLeftWheelsWhateverTheRightNodesSay)
{
	struct Case
	{
		const char* name;
		bool wheels;
		vector3df frontRight, backRight;
	};
	const Case cases[] = {
		{"symmetric model", true, {-kHalfTrack, kFrontY, 35.0f}, {-kHalfTrack, kBackY, 35.0f}},
		{"right nodes elsewhere", true, {-50.0f, -100.0f, 20.0f}, {-120.0f, 300.0f, 10.0f}},
	};
	for (const Case& c : cases)
	{
		Car& car = addCar(c.wheels, c.frontRight, c.backRight);
		// Only the left nodes count: the right points are theirs with x negated, and the node
		// height of 35 becomes 0. In the second case the front right node at (-50, -100, 20) still
		// gives (-80, -140, 0).
		const vector3df expected[Car::kWheelCount] = {
			{kHalfTrack, kFrontY, 0.0f}, {-kHalfTrack, kFrontY, 0.0f}, {kHalfTrack, kBackY, 0.0f}, {-kHalfTrack, kBackY, 0.0f}};
		for (int i = 0; i < Car::kWheelCount; ++i)
			EXPECT_EQ(car.wheels[i].attachPoint, expected[i]) << c.name << " wheel " << i;
		EXPECT_EQ(car.wheelCentroid, vector3df(0.0f, (kFrontY + kBackY) / 2.0f, 0.0f)) << c.name;

		// A placement rebuilds them the same way and lets the wheels settle again.
		car.wheels[1].attachPoint.set(1.0f, 2.0f, 3.0f);
		// The timer is cleared and wheel 1 was spoiled, so the values found after the call can
		// only come from the placement.
		car.settleTimer = 0.0f;
		car.syncPhysicsToNode();
		EXPECT_EQ(car.wheels[1].attachPoint, expected[1]) << c.name;
		EXPECT_FLOAT_EQ(car.settleTimer, 1000.0f) << c.name;
	}
}

TEST_F(CarTest, AModelWithoutWheelNodesKeepsItsWheelsAtTheChassis)
{
	LogCapture log(lumora::ELL_WARNING);
	Car& car = addCar(false);
	for (int i = 0; i < Car::kWheelCount; ++i)
		EXPECT_EQ(car.wheels[i].attachPoint, vector3df(0.0f, 0.0f, 0.0f)) << i;
	EXPECT_EQ(car.wheelCentroid, vector3df(0.0f, 0.0f, 0.0f));
	EXPECT_TRUE(log.contains("no wheel nodes")) << log.text();
	// These calls have to get through without wheel nodes to turn or a wheelbase to take a lean
	// from.
	car.syncFromPhysics();
	car.animateParts(16.0f);
	car.updateChassisFrame();
	EXPECT_EQ(car.getSceneNode()->getPosition(), vector3df(0.0f, 0.0f, 0.0f)) << "no lean from a car without wheels";
}

TEST_F(CarTest, AParkedCarShowsSteeringOnlyWhenThePlayerDrivesOrItMoves)
{
	Player& me = player();
	struct Case
	{
		const char* name;
		LevelObject* driver;
		bool moving;
		bool steered;
	};
	const Case cases[] = {
		{"parked, nobody", nullptr, false, false},
		{"parked, computer", &mComputer, false, false},
		{"parked, player", &me, false, true},
		{"rolling, computer", &mComputer, true, true},
	};
	const float steer = 0.4f;
	for (const Case& c : cases)
	{
		Car& car = addCar();
		car.driver = c.driver;
		car.frontSteerAngle = steer;
		// The speed is along x while the car faces -y, so movement in any direction, not just
		// ahead, is enough to show the steering.
		car.velocity.set(c.moving ? 0.5f : 0.0f, 0.0f, 0.0f);
		car.animateParts(16.0f);
		// The steering angle appears on the node as a turn about z with its sign reversed. An
		// unsteered wheel has to return to no turn at all.
		const quaternion expected = c.steered ? quaternion(0.0f, 0.0f, -steer) : quaternion();
		for (int i = 0; i < 2; ++i)
			EXPECT_TRUE(sameRotation(car.wheels[i].node->getRotation(), expected)) << c.name << " wheel " << i;
		car.driver = nullptr;
	}
}

TEST_F(CarTest, APlacedCarDrivesWhereItFacesAndKeepsItsHeadingThroughItsChassis)
{
	for (const float degrees : {0.0f, 30.0f, 90.0f, 180.0f, 270.0f})
	{
		Car& car = addCar();
		car.getSceneNode()->setRotation(LevelObject::eulerToQuaternion(vector3df(0.0f, 0.0f, degrees)));
		// The facing is read on the next line, so the new rotation has to reach the absolute
		// transformation first.
		car.getSceneNode()->updateAbsolutePosition(false);
		const vector3df facing = car.getDirection();
		car.syncPhysicsToNode();
		// A body angle a faces (sin a, -cos a): 0 gives (0, -1), the model's own -y, and 90
		// degrees gives (1, 0).
		const float a = car.body->GetAngle();
		EXPECT_NEAR(std::sin(a), facing.X, 1e-4f) << degrees << ": the body's forward is the node's";
		EXPECT_NEAR(-std::cos(a), facing.Y, 1e-4f) << degrees;
		car.updateChassisFrame();
		EXPECT_TRUE(car.getDirection().equals(facing, 1e-4f)) << degrees << ": the chassis frame keeps the facing";
		car.syncPhysicsToNode();
		// The remainder removes whole turns, so angles a full circle apart count as equal. A
		// second placement must not add to the first.
		EXPECT_NEAR(std::remainder(car.body->GetAngle() - a, 6.2831853f), 0.0f, 1e-4f) << degrees << ": placed again";
		// The frame's read-back keeps the heading as the node's Euler z, the basis its forward.
		car.syncFromPhysics();
		// The X of these rotation triples is the heading, although it comes from the node's turn
		// about z.
		const float eulerZ = vehicleRotationDegrees(car.getSceneNode()->getRotation()).X;
		EXPECT_NEAR(std::remainder(car.rotationDegrees.X - eulerZ, 360.0f), 0.0f, 1e-3f) << degrees;
		EXPECT_TRUE(car.headingVector.equals(facing, 1e-4f)) << degrees;
	}
}

TEST_F(CarTest, TheBackWheelsRollOnWithTheFrontOnes)
{
	Car& car = addCar();
	placeWheels(car, {0.0f, 0.0f, 0.0f, 0.0f});
	// The speed is set both on the body and in the car's own copy, so the two agree whichever one
	// the update reads.
	car.body->SetLinearVelocity(physics::b2Vec2(0.0f, -5.0f));
	car.velocity.set(0.0f, -5.0f, 0.0f);
	car.moveDirection = 1;
	for (int frame = 0; frame < 3; ++frame)
		car.animateParts(16.666666f);
	// 5 units a second over 25, a frame each: 0.2 a frame, backwards while rolling forward.
	const quaternion rolled(-0.6f, 0.0f, 0.0f);
	for (int i = 0; i < Car::kWheelCount; ++i)
		EXPECT_TRUE(sameRotation(car.wheels[i].node->getRotation(), rolled)) << "wheel " << i;
}

TEST_F(CarTest, ACarOnItsNoseLosesEveryWheelAndSettlesAgain)
{
	struct Case
	{
		const char* name;
		float backHeight;
		bool onNose;
	};
	// Wheelbase 300: |F z| = h / sqrt(300^2 + h^2); 0.95 at h of about 913.
	const Case cases[] = {{"flat", 0.0f, false}, {"on a steep ramp", 900.0f, false}, {"on its nose", 1000.0f, true}};
	// At 900 the value is 900 / 948.7 = 0.949, just under the limit, and the wheels stay down; at
	// 1000 it is 1000 / 1044 = 0.958 and all four are lost.
	for (const Case& c : cases)
	{
		Car& car = addCar();
		placeWheels(car, {0.0f, 0.0f, c.backHeight, c.backHeight});
		for (WheelRecord& w : wheelsOf(car))
			w.grounded = 1;
		// Starting from zero, a timer of 1000 afterwards shows that settling was started again,
		// and zero that it was left alone.
		car.settleTimer = 0.0f;
		car.updateChassisFrame();
		for (int i = 0; i < Car::kWheelCount; ++i)
			EXPECT_EQ(car.wheels[i].grounded, c.onNose ? 0 : 1) << c.name << " wheel " << i;
		EXPECT_FLOAT_EQ(car.settleTimer, c.onNose ? 1000.0f : 0.0f) << c.name;
		// The chassis takes the mean of the wheel heights: with the front at 0 and the back at 900
		// it stands at 450. Losing the wheels does not stop that move.
		EXPECT_FLOAT_EQ(car.getSceneNode()->getPosition().Z, c.backHeight / 2.0f) << c.name;
	}
}

TEST_F(CarTest, ADeadCarsRootSitsAtTheOriginWithoutLean)
{
	for (const bool dead : {false, true})
	{
		Car& car = addCar();
		placeWheels(car, {0.0f, 0.0f, 0.0f, 0.0f});
		// The mean is (4 + 4 - 2 - 2) / 4 = 1, the root's lift. Front and back differ by 6 over a
		// wheelbase of 300, which makes a pitch of about 0.02.
		const float springs[Car::kWheelCount] = {4.0f, 4.0f, -2.0f, -2.0f};
		for (int i = 0; i < Car::kWheelCount; ++i)
			car.wheels[i].springOffset = springs[i];
		// An odd starting place shows that the root is really written in both cases, not merely
		// left at zero.
		car.rootNode->setPosition(vector3df(5.0f, 6.0f, 7.0f));
		car.setHealth(dead ? 0 : 100);
		car.syncFromPhysics();
		const vector3df at = car.rootNode->getPosition();
		if (dead)
		{
			EXPECT_EQ(at, vector3df(0.0f, 0.0f, 0.0f));
			EXPECT_TRUE(sameRotation(car.rootNode->getRotation(), quaternion()));
		}
		else
		{
			// At rest the load transfer leaves the springs; the nose is up by their difference.
			EXPECT_NEAR(at.X, 0.0f, 1e-6f);
			EXPECT_NEAR(at.Y, 0.0f, 1e-6f);
			EXPECT_NEAR(at.Z, 1.0f, 1e-4f) << "the mean of the springs";
			// The expected value is atan2's, so this pitch is in radians despite the field's name;
			// the heading in X is in degrees.
			EXPECT_NEAR(car.rotationDegrees.Y, std::atan2(6.0f, -kFrontY + kBackY), 1e-4f) << "pitch, nose up";
			EXPECT_NEAR(car.rotationDegrees.Z, 0.0f, 1e-6f) << "roll";
			EXPECT_FALSE(sameRotation(car.rootNode->getRotation(), quaternion()));
		}
		for (const WheelRecord& w : wheelsOf(car))
			EXPECT_FLOAT_EQ(w.groundHeight, 0.0f);
	}
}

TEST_F(CarTest, ANonFiniteWheelHeightLeavesTheChassisWhereItWas)
{
	Car& car = addCar();
	placeWheels(car, {0.0f, 0.0f, 0.0f, 0.0f});
	// One bad wheel is enough: a mean or a difference that includes NaN is NaN, and would carry
	// into the node's position and rotation.
	car.wheels[2].contactPoint.Z = NAN;
	car.updateChassisFrame();
	const vector3df at = car.getSceneNode()->getPosition();
	EXPECT_TRUE(std::isfinite(at.X) && std::isfinite(at.Y) && std::isfinite(at.Z));
	EXPECT_TRUE(sameRotation(car.getSceneNode()->getRotation(), quaternion())) << "no lean from a broken wheel";
}

TEST_F(CarTest, TyreLandingAndRpmUpdatesRunOnlyForThePlayersCar)
{
	Player& me = player();
	struct Case
	{
		const char* name;
		LevelObject* driver;
		bool atTheWheel;
		bool updated;
	};
	// Both conditions are needed: the driver must be the current player and the kDriven flag must
	// be set. Each of the last two cases lacks one of them.
	const Case cases[] = {
		{"player at the wheel", &me, true, true},
		{"player not yet at the wheel", &me, false, false},
		{"computer at the wheel", &mComputer, true, false},
	};
	for (const Case& c : cases)
	{
		Car& car = addCar();
		car.driver = c.driver;
		if (c.atTheWheel)
			car.vehicleFlags |= Vehicle::kDriven;
		car.gearTable = 0;
		car.maxSpeedKmh = 120.0f;
		car.maxSpeed = 120.0f / 3.6f;
		car.velocity.set(10.0f, 0.0f, 0.0f);
		// An impossible engine speed serves as a mark: any other value afterwards shows that the
		// rpm update ran.
		car.engineSpeed = -1.0f;
		car.tyreSound1 = 1; // a fade that ended: the loop is not playing
		car.firstEngineFrame = 0;
		// Every wheel in the air: the landing is due.
		car.updateTyreSounds(36);
		EXPECT_EQ(car.landingSoundDue, c.updated ? 1 : 0) << c.name;
		EXPECT_EQ(car.tyreSound1, c.updated ? 0 : 1) << c.name;
		EXPECT_EQ(car.engineSpeed != -1.0f, c.updated) << c.name;
		// The driver is taken off again, so the car is not torn down with one.
		car.driver = nullptr;
	}
}

TEST_F(CarTest, ImpactsKickTheWheelsOnTheStruckSideUp)
{
	struct Case
	{
		const char* name;
		vector3df relative;
		float kmh;
		// The wheels that rise lie opposite to the way the relative velocity points: ahead lifts
		// the back pair, along the side axis (-x) lifts the left pair.
		float kicks[Car::kWheelCount];
		// A kick takes all four wheels off the ground, also those whose own vertical speed stays
		// 0. Without a speed, or with NaN in the velocity, nothing changes.
		bool airborne;
	};
	// Facing -y: forward (0, -1, 0), the side axis (-1, 0, 0).
	const Case cases[] = {
		{"along the heading", {0.0f, -10.0f, 0.0f}, 10.0f, {0.0f, 0.0f, 150.0f, 150.0f}, true},
		{"along the side axis", {-10.0f, 0.0f, 0.0f}, 10.0f, {150.0f, 0.0f, 150.0f, 0.0f}, true},
		{"hard, clamped", {0.0f, -100.0f, 0.0f}, 100.0f, {0.0f, 0.0f, 700.0f, 700.0f}, true},
		{"no speed", {0.0f, -10.0f, 0.0f}, 0.0f, {0.0f, 0.0f, 0.0f, 0.0f}, false},
		{"not a number", {NAN, 0.0f, 0.0f}, 10.0f, {0.0f, 0.0f, 0.0f, 0.0f}, false},
	};
	for (const Case& c : cases)
	{
		Car& car = addCar();
		// All wheels start on the ground, so a cleared flag can only come from the impact.
		for (WheelRecord& w : wheelsOf(car))
			w.grounded = 1;
		car.applyImpactToWheels(c.relative, c.kmh);
		for (int i = 0; i < Car::kWheelCount; ++i)
		{
			EXPECT_NEAR(car.wheels[i].verticalSpeed, c.kicks[i], 1e-3f) << c.name << " wheel " << i;
			EXPECT_EQ(car.wheels[i].grounded, c.airborne ? 0 : 1) << c.name << " wheel " << i;
		}
	}
}

TEST_F(CarTest, AnInstanceKeepsTheCarsNodesInItsWordsAndDrawsThemOnTheirLayer)
{
	auto* root = new lumora::scene::CEmptySceneNode();
	lumora::scene::ISceneNode* model = child(root, Car::kRootNodeName, {0.0f, 0.0f, 0.0f});
	lumora::scene::ISceneNode* wheels[Car::kWheelCount];
	for (int i = 0; i < Car::kWheelCount; ++i)
		wheels[i] = child(model, Car::kWheelNodeNames[i], {0.0f, 0.0f, 0.0f});
	// The hub and the decal below test how far the layer reaches: a wheel passes it on to its
	// children, the skin does not.
	lumora::scene::ISceneNode* hub = child(wheels[3], "hub", {0.0f, 0.0f, 0.0f});
	lumora::scene::ISceneNode* interior = child(model, Car::kInteriorNodeName, {0.0f, 0.0f, 0.0f});
	lumora::scene::ISceneNode* skin = child(model, Car::kSkinNodeName, {0.0f, 0.0f, 0.0f});
	lumora::scene::ISceneNode* underSkin = child(skin, "decal", {0.0f, 0.0f, 0.0f});
	lumora::scene::ISceneNode* collision = child(model, Car::kCollisionMeshNodeName, {0.0f, 0.0f, 0.0f});
	// Only 60 has a signal light, so the pair covers both outcomes for that word.
	for (const int metatype : {20, 60})
	{
		Car car;
		car.setMetatype(metatype);
		// The words start at 0, which would count as a registered model below, so a car without a
		// signal light has to write a negative value.
		InstanceWord words[Car::kCarInstanceWords] = {};
		car.initInstanceData(0, root, Car::kCarInstanceWords, words);
		// The words are integers that hold the node pointers, so they are cast back before
		// comparing.
		const auto at = [&words](int i) { return reinterpret_cast<lumora::scene::ISceneNode*>(words[i]); };
		EXPECT_EQ(at(Car::ECW_ROOT), model);
		for (int i = 0; i < Car::kWheelCount; ++i)
			EXPECT_EQ(at(Car::ECW_WHEEL_FRONT_LEFT + i), wheels[i]) << i;
		EXPECT_EQ(at(Car::ECW_INTERIOR), interior);
		EXPECT_EQ(at(Car::ECW_SKIN), skin);
		EXPECT_EQ(at(Car::ECW_COLLISION_MESH), collision);
		EXPECT_GE(words[Car::ECW_SMOKE_MODEL], 0) << "the smoke is registered";
		EXPECT_EQ(words[Car::ECW_SIGNAL_LIGHT_MODEL] >= 0, metatype == 60) << metatype;
	}
	for (lumora::scene::ISceneNode* drawn : {wheels[0], wheels[3], hub, interior, skin})
		EXPECT_EQ(drawn->getRenderingLayer(), static_cast<std::int32_t>(Car::kWheelLayer)) << drawn->getName();
	EXPECT_NE(underSkin->getRenderingLayer(), static_cast<std::int32_t>(Car::kWheelLayer)) << "the skin alone";
	EXPECT_NE(model->getRenderingLayer(), static_cast<std::int32_t>(Car::kWheelLayer));
	EXPECT_FALSE(collision->isVisible()) << "the collision mesh is hidden";

	// Too few words: the base's alone, the car's untouched.
	Car car;
	// The array has the full size although the smaller count is passed, so a word written beyond
	// that count would show up in the check instead of running past the end.
	InstanceWord few[Car::kCarInstanceWords] = {};
	car.initInstanceData(0, root, Vehicle::kInstanceWords, few);
	EXPECT_EQ(few[Car::ECW_ROOT], 0);
	// Gives up the test's own reference last, as the checks above still use the nodes below this
	// root.
	root->drop();
}

TEST(CarSignalLight, OnlyThePoliceLikeMetatypesHaveOne)
{
	struct Case
	{
		int metatype;
		const char* file;
	};
	// Besides the metatypes with a light, the table tries the neighbours 59 and 193 just outside
	// their ranges, an ordinary car and a negative number. Two metatypes may share one file, as
	// 191 and 192 do.
	const Case cases[] = {{59, nullptr},
						  {60, "./light_car_police_rich.bdae"},
						  {61, "./light_car_suv_cop.bdae"},
						  {92, "./light_car_suv_fbi.bdae"},
						  {191, "./light_car_bearcat.bdae"},
						  {192, "./light_car_bearcat.bdae"},
						  {20, nullptr},
						  {193, nullptr},
						  {-1, nullptr}};
	for (const Case& c : cases)
	{
		const char* file = Car::signalLightFileFor(c.metatype);
		// A missing light is checked as a null pointer, a present one by its text, since equal
		// names need not share an address. An unexpected null becomes an empty text and fails the
		// comparison.
		if (c.file == nullptr)
			EXPECT_EQ(file, nullptr) << c.metatype;
		else
			EXPECT_STREQ(file != nullptr ? file : "", c.file) << c.metatype;
	}
}
} // namespace cartest

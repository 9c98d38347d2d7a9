// Destinations, steering and the arrival and progress tests of characters, over the walking
// figure and a physics world built here.
#include <gtest/gtest.h>

#include <cstdlib>

#include "CharacterMovementRig.h"
#include "Game/Characters/FactionsManager.h"
#include "Game/Vehicles/Car.h"
#include "Game/World/NavMesh.h"
#include "game/vehicles/VehicleDoorNodes.h"
#include "game/world/NavMeshFixtures.h"
#include "lumora/scene/CEmptySceneNode.h"

namespace charactermovementtest
{
using lumora::core::vector3df;
namespace rig = movementrig;

// Each test gets its own physics world and its own rig of characters. Cars are kept in a list of
// raw pointers that the fixture owns, because tests hold references to them until the end.
class CharacterMovementTest : public ::testing::Test
{
protected:
	void SetUp() override
	{
		PhysicAttributes::createWorld();
		rig::registerCategories();
		figures = std::make_unique<rig::Rig>();
	}
	void TearDown() override
	{
		// Characters and cars go before the world. Box2D frees its remaining bodies together with
		// the world, so an object torn down later could still hold a pointer to a body that is
		// gone.
		figures.reset();
		for (Vehicle* car : cars)
			delete car;
		PhysicAttributes::unloadNavMesh();
		PhysicAttributes::destroyWorld();
		LevelObject::resetModelTables();
	}

	Character& add(const vector3df& at, int metatype = rig::kNpcMetatype) { return figures->add(at, metatype); }

	//! A car with a model at `at` facing the unit vector `facing` (in the plane).
	Vehicle& car(const vector3df& at, const vector3df& facing = vector3df(0, -1, 0))
	{
		// The list stores pointers, so the reference handed back stays valid when later calls make
		// the vector grow.
		cars.push_back(new Car);
		Vehicle& v = *cars.back();
		rig::setKind(v, rig::kCarMetatype);
		auto* node = new lumora::scene::CEmptySceneNode();
		v.setSceneNode(node);
		// Gives up the creator's reference. The node is still used below, so the vehicle must hold
		// a reference of its own by this point.
		node->drop();
		// The model's forward axis is (0, -1, 0); its rotation mirrors x as the characters' turns do.
		lumora::core::quaternion q;
		// For a facing of (1, 0, 0) the rotation is built towards (-1, 0, 0), and getDirection()
		// then answers (1, 0, 0), which the test of the target's vehicle asserts before it relies
		// on it.
		lumora::core::quaternion::setFromTwoDirections(q, vector3df(0, -1, 0), vector3df(-facing.X, facing.Y, 0));
		q.normalize();
		node->setRotation(q);
		v.setPosition(at);
		node->updateAbsolutePosition(false);
		return v;
	}

	//! The character drives (or, with the passenger bit, rides) the vehicle.
	static void seat(Character& character, Vehicle& ride, std::uint32_t bit = Character::kDriverFlag)
	{
		// Both steps are needed: with the vehicle set but neither seat bit, a character still
		// counts as being on foot and answers with its own position and speed.
		character.setVehicle(&ride);
		character.flags |= bit;
	}

	std::unique_ptr<rig::Rig> figures;
	std::vector<Vehicle*> cars;
};

TEST_F(CharacterMovementTest, FleeingGoesAwayOnTheSideTheCharacterFaces)
{
	// The figure faces (0, -1, 0).
	struct SCase
	{
		const char* what;
		vector3df direction;
	};
	// Both directions must end at the same point, 500 units along the facing: (100, 200 - 500) =
	// (100, -300). The direction pointing behind the figure is turned round first.
	const SCase cases[] = {{"along the facing", {0, -1, 0}}, {"behind", {0, 1, 0}}};
	for (const SCase& c : cases)
	{
		SCOPED_TRACE(c.what);
		Character& walker = add({100, 200, 0});
		// Starts from an arrived character with a tiny radius, so the checks below show that
		// fleeing clears the flag and sets the squared radius to 100 * 100.
		walker.arrived = 1;
		walker.arrivalRadiusSq = 5;
		walker.fleeAlongDirection(c.direction);
		EXPECT_EQ(walker.hasDestination, 1);
		EXPECT_EQ(walker.arrived, 0);
		EXPECT_EQ(walker.arrivalRadiusSq, 10000);
		EXPECT_NEAR(walker.destination.X, 100.0f, 1e-3f);
		EXPECT_NEAR(walker.destination.Y, -300.0f, 1e-3f);
	}
}

TEST_F(CharacterMovementTest, TheFirstAvoidancePushOnlyStoresTheSecondSetsTheDestination)
{
	Character& walker = add({100, 200, 0});
	// A single push is only remembered. The destination stays at its initial zero vector until
	// another push is added to it.
	walker.addAvoidanceVector({1, 0, 0});
	EXPECT_EQ(walker.avoidVector, vector3df(1, 0, 0));
	EXPECT_EQ(walker.hasDestination, 0);
	EXPECT_EQ(walker.destination, vector3df());

	walker.arrived = 1;
	// The sum (1, 1, 0) is scaled by 500 without being normalised first, so the destination is
	// (100 + 500, 200 + 500) = (600, 700).
	walker.addAvoidanceVector({0, 1, 0});
	EXPECT_EQ(walker.avoidVector, vector3df(1, 1, 0));
	EXPECT_EQ(walker.hasDestination, 1);
	EXPECT_EQ(walker.arrived, 0);
	EXPECT_EQ(walker.arrivalRadiusSq, 10000);
	EXPECT_NEAR(walker.destination.X, 600.0f, 1e-3f);
	EXPECT_NEAR(walker.destination.Y, 700.0f, 1e-3f);
}

TEST_F(CharacterMovementTest, BesideTheTargetsVehicleByMode)
{
	// The target's car at P faces (1, 0): rotated a quarter turn from (0, -1).
	const vector3df p(1000, 2000, 50);
	// With the car facing +x, mode 2 picks the point 200 units towards -y (2000 - 200 = 1800),
	// while modes 1 and 3 pick the one 200 units towards +y (2200).
	struct SCase
	{
		const char* what;
		int mode;
		bool ownCarThere;
		vector3df destination;
		int modeAfter;
	};
	const SCase cases[] = {
		{"mode 2", 2, false, {1000, 1800, 50}, 2},
		{"mode 1", 1, false, {1000, 2200, 50}, 1},
		{"mode 3", 3, false, {1000, 2200, 50}, 3},
		{"own car at the spot", 2, true, {1000, 1800, 50}, 0},
	};
	for (const SCase& c : cases)
	{
		SCOPED_TRACE(c.what);
		Character& followed = add({0, 0, 0});
		Vehicle& ride = car(p, vector3df(1, 0, 0));
		const vector3df facing = ride.getDirection();
		// Stops the test if the car was not turned as intended, since every expected point below
		// depends on this facing.
		ASSERT_NEAR(facing.X, 1.0f, 1e-5f);
		ASSERT_NEAR(facing.Y, 0.0f, 1e-5f);
		seat(followed, ride);
		Character& follower = add({0, 0, 0});
		// The follower's own car stands at y 1850, 50 units from the spot at y 1800. That drops
		// the mode to 0, though the destination is still written. No seat bit is set, so the
		// follower is not sitting in it.
		if (c.ownCarThere)
			follower.setVehicle(&car({1000, 1850, 50}));
		follower.target = &followed;
		follower.moveMode = c.mode;
		follower.moveBesideLinkedVehicle();
		EXPECT_NEAR(follower.destination.X, c.destination.X, 1e-3f);
		EXPECT_NEAR(follower.destination.Y, c.destination.Y, 1e-3f);
		EXPECT_NEAR(follower.destination.Z, c.destination.Z, 1e-3f);
		EXPECT_EQ(follower.moveMode, c.modeAfter);
	}
}

TEST_F(CharacterMovementTest, TheTargetItselfOrThePointAheadOfIt)
{
	// The target faces (1, 0).
	Vehicle& targetCar = car({1000, 2000, 50}, vector3df(1, 0, 0));
	Character& follower = add({0, 0, 0});
	follower.target = &targetCar;
	follower.moveMode = 2;
	follower.arrivalRadiusSq = 900;
	// The point lies 300 units along the target's facing: 1000 + 300 = 1300 in x. Mode and radius
	// keep the values set above.
	follower.moveAheadOfLinkedObject();
	EXPECT_NEAR(follower.destination.X, 1300.0f, 1e-3f);
	EXPECT_NEAR(follower.destination.Y, 2000.0f, 1e-3f);
	EXPECT_EQ(follower.moveMode, 2);
	EXPECT_EQ(follower.arrivalRadiusSq, 900);

	follower.moveToLinkedObject();
	EXPECT_EQ(follower.destination, vector3df(1000, 2000, 50));
	EXPECT_EQ(follower.moveMode, 2);
	// The same call that left mode 2 alone changes it to 4 once this flag is set; the destination
	// is the target's own position in the first call.
	follower.flags |= Character::kFlagEveryFrame;
	follower.moveToLinkedObject();
	EXPECT_EQ(follower.moveMode, 4);
}

TEST_F(CharacterMovementTest, AnAlliedDriverSendsAnNpcToThePassengerSideNeverThePlayer)
{
	FactionsManager* factions = FactionsManager::getInstance();
	// Makes factions 3 and 5 enemies for the enemy driver's case. The allied cases use faction 3
	// on both sides.
	factions->setRelation(3, 5, -100);
	struct SCase
	{
		const char* what;
		int metatype;
		int faction;
		bool driver;
		int side;
	};
	// The car itself would open the driver's door.
	const SCase cases[] = {
		{"npc, driver of its faction", rig::kNpcMetatype, 3, true, 2},
		{"player, driver of its faction", rig::kPlayerMetatype, 3, true, 1},
		{"npc, enemy driver", rig::kNpcMetatype, 5, true, 1},
		{"npc, empty car", rig::kNpcMetatype, 3, false, 1},
	};
	for (const SCase& c : cases)
	{
		SCOPED_TRACE(c.what);
		Vehicle& ride = car({500, 0, 0});
		VehicleDoorNodes doors;
		// The driver's door is at x 450 and the passenger's at x 550, so the destination alone
		// tells which side was chosen: seat side 1 leads to 450, side 2 to 550.
		doors.place(ride, {450, 0, 0}, {550, 0, 0});
		Character& driver = add({500, 0, 0});
		driver.faction = 3;
		// Only the car's driver pointer is set. The driver character gets neither a vehicle nor a
		// seat bit, so the choice of side has to come from the car.
		if (c.driver)
			ride.driver = &driver;
		Character& walker = add({0, 0, 0}, c.metatype);
		walker.faction = c.faction;
		walker.approachObject(&ride);
		EXPECT_EQ(walker.seatSide, c.side);
		EXPECT_EQ(walker.hasDestination, 1);
		EXPECT_NEAR(walker.destination.X, c.side == 2 ? 550.0f : 450.0f, 1e-3f);
	}

	// A side already taken stays; a car without a door there, or that offers no door, gives none.
	Vehicle& ride = car({500, 0, 0});
	VehicleDoorNodes doors;
	doors.place(ride, true, {450, 0, 0});
	Character& walker = add({0, 0, 0});
	// Side 2 was chosen beforehand, but this car has no door placed there. The choice is kept and
	// no destination results, instead of falling back to the other side.
	walker.seatSide = 2;
	walker.approachObject(&ride);
	EXPECT_EQ(walker.seatSide, 2);
	EXPECT_EQ(walker.hasDestination, 0);
	walker.seatSide = 0;
	walker.approachObject(&ride);
	EXPECT_EQ(walker.seatSide, 0);
	EXPECT_EQ(walker.hasDestination, 0);
}

TEST_F(CharacterMovementTest, DestinationObjectsSetTheirArrivalRadius)
{
	Vehicle& ride = car({500, 0, 0});
	Vehicle& bare = car({700, 0, 0});
	// Without a scene node there is no point to walk to. The object is still remembered as the
	// destination object, but hasDestination becomes 0.
	bare.setSceneNode(nullptr);
	Character& other = add({300, 0, 0});
	Character& driver = add({900, 0, 0});
	Vehicle& driven = car({900, 0, 0});
	seat(driver, driven);
	LevelObject prop;
	rig::setKind(prop, rig::kPropMetatype);
	struct SCase
	{
		const char* what;
		LevelObject* object;
		bool driving;
		std::uint8_t has;
		std::int32_t radiusSq;
		LevelObject* destinationObject;
		int seatSide;
	};
	// The squared radii stand for 85 (7225), 30 (900), 15 (225) and 250 (62500) units. A character
	// at the wheel is replaced by the vehicle it drives, with that vehicle's radius and seat side
	// 1. The two cases without a destination keep the seeded radius of 1.
	const SCase cases[] = {
		{"a character", &other, false, 1, 7225, &other, 0},
		{"a vehicle", &ride, false, 1, 900, &ride, 0},
		{"an object on foot", &prop, false, 1, 225, &prop, 0},
		{"an object while driving", &prop, true, 1, 62500, &prop, 0},
		{"a character at the wheel", &driver, false, 1, 900, &driven, 1},
		{"a vehicle without a model", &bare, false, 0, 1, &bare, 0},
		{"none", nullptr, false, 0, 1, nullptr, 0},
	};
	for (const SCase& c : cases)
	{
		SCOPED_TRACE(c.what);
		Character& walker = add({0, 0, 0});
		if (c.driving)
			seat(walker, car({0, 0, 0}));
		// Seeded so that both effects show: the arrival flag is cleared even for a null object,
		// while the radius changes only when a destination was found.
		walker.arrived = 1;
		walker.arrivalRadiusSq = 1;
		walker.setDestinationObject(c.object);
		EXPECT_EQ(walker.hasDestination, c.has);
		EXPECT_EQ(walker.arrived, 0);
		EXPECT_EQ(walker.arrivalRadiusSq, c.radiusSq);
		EXPECT_EQ(walker.getDestinationObject(), c.destinationObject);
		EXPECT_EQ(walker.seatSide, c.seatSide);
	}
}

TEST_F(CharacterMovementTest, CheckProgressTestsTheDistanceEveryFifthCall)
{
	Character& walker = add({0, 0, 0});
	// Makes the four calls that must answer true without looking at the distance, which leaves the
	// measuring call to the caller. It stops at the first false, so a wrong count shows up at
	// once.
	auto fourTrue = [&] {
		for (int i = 0; i < 4; ++i)
			if (!walker.checkProgress())
				return false;
		return true;
	};
	EXPECT_TRUE(fourTrue());
	EXPECT_FALSE(walker.checkProgress()); // not moved since the start
	walker.setPosition({0, 19, 0});
	EXPECT_TRUE(fourTrue());
	EXPECT_FALSE(walker.checkProgress()); // 19 units
	// The step is measured from y 19, where the previous measurement was made: 39 - 19 = 20. A
	// distance equal to the limit counts as progress.
	walker.setPosition({0, 39, 0});
	EXPECT_TRUE(fourTrue());
	EXPECT_TRUE(walker.checkProgress()); // exactly 20 units
	// After a passed check the call counter starts again at 0 and the current position becomes the
	// reference for the next round.
	EXPECT_EQ(walker.progressFrames, 0);
	EXPECT_EQ(walker.progressPosition, vector3df(0, 39, 0));
}

TEST_F(CharacterMovementTest, WalkTowardsArrivesExactlyAtTheRadius)
{
	Character& walker = add({0, 0, 0});
	walker.setDestination({100, 0, 80}, 100);
	// Taken as a copy because walkTowards() writes to the point it is given, replacing its height
	// of 80 with the walker's 0.
	vector3df point = walker.destination;
	// Distance counts in the plane only. With the height included it would be about 128 (the root
	// of 100² + 80²), beyond the radius of 100.
	EXPECT_TRUE(walker.walkTowards(point));
	EXPECT_EQ(point.Z, 0.0f);
	point = vector3df(101, 0, 80);
	EXPECT_FALSE(walker.walkTowards(point));
	EXPECT_EQ(point.Z, 0.0f);
}

TEST_F(CharacterMovementTest, AtRestOnFootOnlyWhileTheIdlePlays)
{
	Character& walker = add({0, 0, 0});
	ASSERT_TRUE(rig::Rig::play(walker, 83));
	EXPECT_TRUE(walker.isAtRest());
	ASSERT_TRUE(rig::Rig::play(walker, 5));
	EXPECT_FALSE(walker.isAtRest());
	// With a destination the arrival flag answers, whatever plays.
	walker.setDestination({500, 0, 0}, 100);
	// Clip 5 is still playing and the character has not arrived. Setting the flag next turns the
	// answer to true under the same clip.
	EXPECT_FALSE(walker.isAtRest());
	walker.arrived = 1;
	EXPECT_TRUE(walker.isAtRest());
	// In a vehicle: the vehicle standing still (a car without a body does).
	walker.hasDestination = 0;
	// Clip 5 would mean not at rest on foot, so a true answer here comes from the vehicle. The
	// destination is cleared first because the arrival flag is still 1 and would give the same
	// result.
	seat(walker, car({0, 0, 0}), Character::kPassengerFlag);
	EXPECT_TRUE(walker.isAtRest());
}

TEST_F(CharacterMovementTest, SteeringGoesRoundABoxAndArrivesWithinTheRadius)
{
	// A box 400 x 100 across the way from (0, -600) to (0, 600).
	rig::staticBox(0, 0, 200, 50);
	Character& walker = add({0, -600, 0});
	walker.setDestination({0, 600, 0}, 50);
	walker.updateScriptedMovement();
	EXPECT_EQ(walker.arrived, 0);
	// Past one of the near corners, outside the box and its disc's reach.
	EXPECT_GT(std::fabs(walker.steerPoint.X), 230.0f);
	// The box's near face is at y -50, so the steering point must still lie on the walker's side
	// of it. In x the half width of 200 plus the disc's 30 gives the bound of 230.
	EXPECT_LT(walker.steerPoint.Y, -50.0f);

	// Nothing in the way: straight to the destination; within the radius it has arrived.
	walker.setPosition({0, 560, 0});
	walker.getSceneNode()->updateAbsolutePosition(true);
	walker.updateScriptedMovement();
	// From y 560 the destination is 40 units away, inside the radius of 50.
	EXPECT_EQ(walker.steerPoint, walker.destination);
	EXPECT_EQ(walker.arrived, 1);
	// Now 51 units away, just outside. The flag falls back to 0, so arrival is judged anew by each
	// update and does not latch.
	walker.setPosition({0, 549, 0});
	walker.getSceneNode()->updateAbsolutePosition(true);
	walker.updateScriptedMovement();
	EXPECT_EQ(walker.arrived, 0);
}

TEST_F(CharacterMovementTest, GridDestinationsFollowTheNavigationMesh)
{
	const std::string bytes = nav_fixtures::bytesOf(nav_fixtures::corridor(false));
	ASSERT_TRUE(PhysicAttributes::navMesh().loadFromMemory(bytes.data(), bytes.size(), "corridor"));
	// Puts a character on triangle 0 of the walkway. The record is allocated here and released
	// with destroy() at the end of the test.
	auto placed = [&](Character& walker) {
		auto* attributes = new PhysicAttributes;
		attributes->create(1, nullptr, false);
		walker.setPhysicAttributes(attributes);
		const float at[3] = {100, 100, 0};
		attributes->setNavTriangle(nav_fixtures::kWalkway, 0, at);
	};
	Character& walker = add({100, 100, 0});
	placed(walker);
	// The twin stands on the same triangle, so the expected step can be computed without touching
	// the walker's own record.
	Character& twin = add({100, 100, 0});
	placed(twin);
	float expected[3];
	const float from[3] = {100, 100, 0};
	// The step picks its exit edge at random: both calls draw from the same state.
	std::srand(7);
	PhysicAttributes::navMesh().stepAlongNavMesh(expected, *twin.getPhysicAttributes(), 0, 0, from);

	// Seeding again replays the same random sequence. Without it the walker could leave through
	// another edge than the twin did.
	std::srand(7);
	walker.setDestinationFromGrid();
	EXPECT_EQ(walker.hasDestination, 1);
	EXPECT_EQ(walker.arrivalRadiusSq, 10000);
	EXPECT_EQ(walker.destination, vector3df(expected[0], expected[1], expected[2]));

	// Without a physics record the character stays where it is.
	Character& lost = add({300, 50, 0});
	lost.setDestinationFromGrid();
	EXPECT_EQ(lost.destination, vector3df(300, 50, 0));
	for (Character* c : {&walker, &twin})
		c->getPhysicAttributes()->destroy();
}

TEST_F(CharacterMovementTest, TheBodyStopsWhenAClipWithoutRootMotionFollowsTheWalk)
{
	Character& walker = add({0, 0, 0});
	physics::b2BodyDef def;
	walker.body = PhysicAttributes::world()->CreateBody(&def);
	physics::b2CircleDef disc;
	disc.radius = 0.3f;
	disc.density = 1.0f;
	walker.body->CreateShape(&disc);
	// Box2D derives the mass from the shape's density. A body left without mass counts as static
	// and would not be moved by the simulation.
	walker.body->SetMassFromShapes();
	ASSERT_TRUE(rig::Rig::play(walker, 5));
	for (int i = 0; i < 5; ++i)
		walker.animation.update(16);
	// 150 units a second along the facing (0, -1).
	EXPECT_NEAR(walker.body->GetLinearVelocity().y, -1.5f, 1e-3f);
	ASSERT_TRUE(rig::Rig::play(walker, 6));
	// No animation update runs in between, so starting the clip must itself clear the velocity.
	// Otherwise the body would keep sliding at the walk's last speed.
	EXPECT_EQ(walker.body->GetLinearVelocity().x, 0.0f);
	EXPECT_EQ(walker.body->GetLinearVelocity().y, 0.0f);
	PhysicAttributes::world()->DestroyBody(walker.body);
	walker.body = nullptr;
}

//! A dynamic disc of 0.3 physics units at a world position.
physics::b2Body* disc(const vector3df& at)
{
	physics::b2BodyDef def;
	// One physics unit is 100 world units, so (800, 300) is placed at (8, 3). Height has no place
	// in the 2D world.
	def.position.Set(at.X / 100.0f, at.Y / 100.0f);
	physics::b2Body* body = PhysicAttributes::world()->CreateBody(&def);
	physics::b2CircleDef shape;
	shape.radius = 0.3f;
	shape.density = 1.0f;
	body->CreateShape(&shape);
	body->SetMassFromShapes();
	return body;
}

TEST_F(CharacterMovementTest, ASeatedCharacterIsWhereItsVehicleIsAndDrivesIt)
{
	Vehicle& ride = car({800, 300, 40});
	// getSpeed() of a seated character answers 3.6 times this field: 42 / 3.6 is stored and 42
	// comes back.
	ride.speed = 42.0f / 3.6f;
	ride.body = disc({800, 300, 0});
	ride.getPhysicsBody()->SetLinearVelocity(physics::b2Vec2(3, 4));
	Character& driver = add({0, 0, 0});
	driver.body = disc({0, 0, 0});
	driver.body->SetLinearVelocity(physics::b2Vec2(1, 2));
	// Speed, position and velocity all differ from the car's, so each getter shows which of the
	// two it reads.
	driver.speedValue = 7.0f;
	// On foot: its own place, speed value and body.
	driver.setVehicle(&ride);
	EXPECT_EQ(driver.getPosition(), vector3df(0, 0, 0));
	EXPECT_EQ(driver.getSpeed(), 7.0f);
	EXPECT_EQ(driver.getVelocity(), vector3df(1, 2, 0));
	for (std::uint32_t bit : {Character::kDriverFlag, Character::kPassengerFlag})
	{
		// Assigned rather than or-ed, so that just one seat bit is set in each pass and either one
		// alone has to be enough.
		driver.flags = bit;
		EXPECT_EQ(driver.getPosition(), vector3df(800, 300, 40));
		EXPECT_FLOAT_EQ(driver.getSpeed(), 42.0f);
		EXPECT_EQ(driver.getVelocity(), vector3df(3, 4, 0));
	}
	// The passenger bit is the one left over from the loop. The input is kept on the character and
	// also reaches the vehicle.
	driver.setSteer(1, 60);
	driver.setThrottle(0.5f);
	EXPECT_EQ(driver.steerSideByte, 1);
	EXPECT_EQ(driver.steerValue, 60);
	EXPECT_EQ(ride.getSteerDirection(), 1.0f);
	EXPECT_EQ(ride.getSteerAmount(), 60.0f);
	EXPECT_EQ(ride.getThrottleInput(), 0.5f);
	for (physics::b2Body* body : {driver.body, ride.getPhysicsBody()})
		PhysicAttributes::world()->DestroyBody(body);
	driver.body = nullptr;
	ride.body = nullptr;
}

TEST_F(CharacterMovementTest, LeavingAVehicleJumpsOutOfAFastOrFlyingOne)
{
	struct SCase
	{
		const char* what;
		float speed;
		float height;
		std::uint32_t aiFlag;
	};
	// The limit itself still belongs to the ordinary exit: 18 leaves normally and 18.5 jumps.
	// Height alone is also enough, as the standing car at 301 shows.
	const SCase cases[] = {
		{"standing", 0.0f, 0.0f, Character::kAiLeaveVehicle},
		{"at 18", 18.0f, 0.0f, Character::kAiLeaveVehicle},
		{"faster than 18", 18.5f, 0.0f, Character::kAiJumpOut},
		{"high above the ground", 0.0f, 301.0f, Character::kAiJumpOut},
	};
	for (const SCase& c : cases)
	{
		SCOPED_TRACE(c.what);
		Vehicle& ride = car({500, 200, c.height});
		ride.speed = c.speed / 3.6f;
		VehicleDoorNodes doors;
		doors.place(ride, true, {450, 180, c.height});
		Character& rider = add({0, 0, 0});
		rider.body = disc({0, 0, 0});
		seat(rider, ride);
		rider.leaveVehicle();
		// Compared as a whole value, so the flag must be the only one set; leaving and jumping out
		// exclude each other.
		EXPECT_EQ(rider.aiFlags, c.aiFlag);
		EXPECT_EQ(rider.getVehicleTarget(), &ride);
		// The disc waits at the driver's seat.
		EXPECT_NEAR(rider.body->GetPosition().x, 4.5f, 1e-5f);
		EXPECT_NEAR(rider.body->GetPosition().y, 1.8f, 1e-5f);
		PhysicAttributes::world()->DestroyBody(rider.body);
		rider.body = nullptr;
	}
}

TEST_F(CharacterMovementTest, ARandomNavigationPointPutsTheCharacterOnWalkableGround)
{
	const std::string bytes = nav_fixtures::bytesOf(nav_fixtures::corridor(false));
	ASSERT_TRUE(PhysicAttributes::navMesh().loadFromMemory(bytes.data(), bytes.size(), "corridor"));
	Character& lost = add({5000, 5000, 0});
	auto* attributes = new PhysicAttributes;
	attributes->create(1, nullptr, false);
	lost.setPhysicAttributes(attributes);
	const std::int16_t triangle = lost.placeOnRandomNavPoint(nav_fixtures::kWalkway);
	ASSERT_GE(triangle, 0);
	// The returned value is three times the triangle's number, so it is divided by 3 for the
	// centroid: 6 would mean triangle 2. The record stores the undivided value.
	EXPECT_EQ(triangle % 3, 0);
	float centroid[3];
	PhysicAttributes::navMesh().centroid(nav_fixtures::kWalkway, triangle / 3, centroid);
	EXPECT_EQ(lost.getPosition(), vector3df(centroid[0], centroid[1], centroid[2]));
	EXPECT_EQ(attributes->records[0].navGroup, nav_fixtures::kWalkway);
	EXPECT_EQ(attributes->records[0].navTriangle, static_cast<std::uint16_t>(triangle));
	EXPECT_FALSE(lost.isInSpecialNavGroup());
	Character::specialNavGroup = nav_fixtures::kWalkway;
	EXPECT_TRUE(lost.isInSpecialNavGroup());
	// The group is a static shared by all characters, so the walkway must not stay in it for later
	// tests.
	Character::specialNavGroup = 6;

	// A group without triangles: nothing moves.
	EXPECT_EQ(lost.placeOnRandomNavPoint(nav_fixtures::kWater), -1);
	// The character is still at the centroid from the first placement, not back at its starting
	// point.
	EXPECT_EQ(lost.getPosition(), vector3df(centroid[0], centroid[1], centroid[2]));
	attributes->destroy();
}

TEST_F(CharacterMovementTest, PointsThatAreNotFiniteAreRefused)
{
	Character& walker = add({0, 0, 0});
	walker.setDestination({10, 20, 0}, 30);
	// One bad coordinate rejects the whole call: the radius also stays at 30 * 30 = 900 instead of
	// becoming 10000.
	walker.setDestination({std::nanf(""), 0, 0}, 100);
	EXPECT_EQ(walker.destination, vector3df(10, 20, 0));
	EXPECT_EQ(walker.arrivalRadiusSq, 900);
}
} // namespace charactermovementtest

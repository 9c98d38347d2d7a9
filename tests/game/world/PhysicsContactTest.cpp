// The contact filter, the contact listener and the destruction listener over real Box2D bodies
// whose records name characters, vehicles and projectiles: the bit rules, the game's pass-through
// rules, the height tests and the contact-pair list, the contact events, the knock-off slots and
// what a destroyed shape leaves behind.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <limits>
#include <memory>
#include <string>
#include <vector>

#include <physics/Box2D.h>

#include "Game/Characters/Character.h"
#include "Game/Player/Player.h"
#include "Game/Vehicles/Helicopter.h"
#include "Game/LumoraExtensions/SegmentGameData.h"
#include "Game/States/GS3DStuff.h"
#include "Game/Weapon/Grenade.h"
#include "Game/Weapon/Rocket.h"
#include "Game/World/ContactPairList.h"
#include "Game/World/ObjectTypes.h"
#include "Game/World/PhysicsBodyData.h"
#include "Game/World/PhysicsContactFilter.h"
#include "Game/World/PhysicsContactListener.h"
#include "Game/World/PhysicsDestructionListener.h"
#include "Utils/Tweak/TweakGlobals.h"
#include "fixtures/LogCapture.h"
#include "game/vehicles/VehicleDriveFixture.h"
#include "game/weapons/ProjectileWorld.h"
#include "lumora/scene/CBatchMesh.h"

namespace
{
using lumora::core::vector3df;

// A height of this size means an open end. The static-shape test below expects a pair to be marked
// as a slab only when its bottom lies above -kAll and its top below kAll.
constexpr float kAll = 999999.0f;

// The recipe that shape() turns into one body with one shape. Positions and heights are in game
// units, and shape() divides positions by 100 for Box2D, while the half extents are already in
// Box2D units. The default box is therefore 100 game units wide.
struct SShape
{
	float x = 0.0f, y = 0.0f;
	float bottom = -kAll, top = kAll;
	// Category 1, a mask that takes everything and group 0, so two default shapes pass the bit
	// rules and a refusal must come from their records.
	physics::b2FilterData filter = {0x0001, 0xFFFF, 0};
	bool sensor = false;
	bool circle = false;
	float mass = 0.0f; // non-zero: a dynamic body
	std::int32_t segment = -1;
	bool withData = true;
	float hx = 0.5f, hy = 0.5f; // the box's half extents, Box2D units
	float heights[4] = {0.0f, 0.0f, 0.0f, 0.0f}; // of the box's corners, counter-clockwise from (-x, -y)
};

//! The projectiles' world (walkway, clock, weapon, recorded calls) plus bodies made to measure,
//! characters and vehicles, and a batch mesh whose segments have physics kinds.
class PhysicsContact : public ProjectileWorld
{
protected:
	// The order matters. Queued contacts can name this test's characters and vehicles, so they run
	// while those still exist. The pair list and the knock-off slots are shared by the whole
	// program and would otherwise carry shapes of this world into the next test.
	void TearDown() override
	{
		PhysicsContactListener::runQueued();
		ContactPairList::clear();
		for (int i = 0; i < PhysicAttributes::kKnockOffSlots; ++i)
			PhysicAttributes::knockOffSlots()[i].segment = -1;
		// GS3DStuff was given plain pointers to the fixture's mesh and table, so both are taken
		// back before the fixture goes.
		GS3DStuff::SetLevelBatchMesh(nullptr);
		GS3DStuff::SetSegmentGameData(nullptr);
		// The collision view's lines wait for a frame this test never draws; without a driver
		// drawing them only empties the queue.
		GS3DStuff::DrawDebugLines();
		characters.clear();
		vehicles.clear();
		ProjectileWorld::TearDown();
	}

	// Makes one body per shape and lists it in bodies. A null owner makes a static shape that
	// belongs to no object. The record is allocated here, and forget() deletes it when a test
	// removes the shape early.
	physics::b2Shape* shape(LevelObject* owner, const SShape& s)
	{
		physics::b2BodyDef definition;
		definition.position.Set(s.x / 100.0f, s.y / 100.0f);
		physics::b2Body* body = PhysicAttributes::world()->CreateBody(&definition);
		// Without a record the body's user data stays null, which is how the tests ask for a shape
		// that has bits alone.
		if (s.withData)
			body->SetUserData(new PhysicsBodyData(owner, s.bottom, s.top, s.heights[0], s.heights[1], 0, s.segment,
				s.heights[2], s.heights[3]));
		physics::b2Shape* made = nullptr;
		// A circle has a fixed radius of 0.5, that is 50 game units, and ignores hx and hy.
		if (s.circle)
		{
			physics::b2CircleDef circle;
			circle.radius = 0.5f;
			circle.density = 1.0f;
			circle.isSensor = s.sensor;
			circle.filter = s.filter;
			made = body->CreateShape(&circle);
		}
		else
		{
			physics::b2PolygonDef box;
			box.SetAsBox(s.hx, s.hy);
			box.density = 1.0f;
			box.isSensor = s.sensor;
			box.filter = s.filter;
			made = body->CreateShape(&box);
		}
		// Density alone does not make this kind of body move: it stays static until it is given a
		// mass. The mass is therefore set after the shape is made, and the same number serves as
		// its rotational inertia.
		if (s.mass > 0.0f)
		{
			const physics::b2MassData data = {s.mass, physics::b2Vec2(0.0f, 0.0f), s.mass};
			body->SetMass(&data);
		}
		bodies.push_back(body);
		return made;
	}
	//! Shapes far apart, so Box2D pairs none of them by itself.
	SShape at(float bottom = -kAll, float top = kAll)
	{
		SShape s;
		s.x = next;
		// 1000 game units are 10 Box2D units and a default box is 1 unit wide, which leaves a gap
		// of 9 between neighbours. Tests that want a real touch set the positions themselves.
		next += 1000.0f;
		s.bottom = bottom;
		s.top = top;
		return s;
	}
	Character& character(int category = EOT_NPC)
	{
		// Held by pointer, so references handed out earlier stay valid when the vector grows.
		characters.push_back(std::make_unique<Character>());
		characters.back()->setCategory(category);
		return *characters.back();
	}
	DriveTestVehicle& vehicle(int category = EOT_CAR)
	{
		vehicles.push_back(std::make_unique<DriveTestVehicle>());
		vehicles.back()->setCategory(category);
		// All vehicles write to one log, so a test can read which car was told of a crash first.
		vehicles.back()->crashLog = &crashes;
		return *vehicles.back();
	}
	// Removes a shape in the middle of a test together with its body and record. The shape pointer
	// must not be followed afterwards. Tests whose owner is a local object call this before that
	// object goes out of scope.
	void forget(physics::b2Shape* gone)
	{
		std::erase(bodies, gone->GetBody());
		delete static_cast<PhysicsBodyData*>(gone->GetBody()->GetUserData());
		// Box2D reports the body's shapes to the destruction listener from inside DestroyBody, so
		// the body must not still point at the deleted record by then.
		gone->GetBody()->SetUserData(nullptr);
		PhysicAttributes::world()->DestroyBody(gone->GetBody());
	}
	//! Segments 0..count-1 of a batch mesh, each with a record of the kind.
	void segments(std::initializer_list<std::uint16_t> kinds)
	{
		// The ids returned by addSegment are what SShape::segment refers to, so the position of a
		// kind in the list is the segment number a test uses.
		mesh = new lumora::scene::CBatchMesh(48);
		mesh->addBatch();
		for (std::uint16_t kind : kinds)
		{
			const std::uint32_t id = mesh->addSegment(4, 6, 0);
			records.push_back(std::make_unique<BatchSegmentInfo>());
			records.back()->type = kind;
			// The segment's extension stores only a handle into the table. The table is given a
			// plain pointer, and the records vector keeps the record itself alive.
			SegmentGameDataTable::writeHandle(mesh->getSegmentExtension(id), table.add(records.back().get()));
		}
		GS3DStuff::SetLevelBatchMesh(mesh.get());
		GS3DStuff::SetSegmentGameData(&table);
	}
	// Builds a contact by hand, so the listener can be called without stepping the world. As in
	// Box2D, the normal points from a to b and the velocity is that of b relative to a. Fields not
	// set here are zero.
	static physics::b2ContactPoint contact(physics::b2Shape* a, physics::b2Shape* b, float nx, float ny, float vx = 0.0f,
		float vy = 0.0f)
	{
		physics::b2ContactPoint point{};
		point.shape1 = a;
		point.shape2 = b;
		point.normal.Set(nx, ny);
		point.velocity.Set(vx, vy);
		return point;
	}
	static int slotsTaken()
	{
		int taken = 0;
		// A slot is free when its segment is -1, whatever its other fields still hold.
		for (int i = 0; i < PhysicAttributes::kKnockOffSlots; ++i)
			taken += PhysicAttributes::knockOffSlots()[i].segment != -1;
		return taken;
	}

	// The filter and the listener are called directly in most tests, which makes each answer
	// depend on the two shapes given and not on Box2D's own pairing.
	PhysicsContactFilter filter;
	PhysicsContactListener listener;
	PhysicsDestructionListener destruction;
	std::vector<std::unique_ptr<Character>> characters;
	// Declared before vehicles, because each vehicle keeps a pointer to it.
	std::vector<DriveTestVehicle::SCrash> crashes;
	std::vector<std::unique_ptr<DriveTestVehicle>> vehicles;
	boost::intrusive_ptr<lumora::scene::CBatchMesh> mesh;
	SegmentGameDataTable table;
	std::vector<std::unique_ptr<BatchSegmentInfo>> records;
	// The x of the next shape made through at(). Starting at -60000 puts the first one 600 Box2D
	// units left of the origin, and 60 more calls bring the row to 0.
	float next = -60000.0f;
};

// Covers the decision when no body has a record, so that only category, mask and group count. Each
// pair is asked in both orders because Box2D gives no promise about which shape comes first.
TEST_F(PhysicsContact, TheBitRulesDecideForShapesWithoutRecords)
{
	struct SCase
	{
		physics::b2FilterData a, b;
		bool meet;
		const char* what;
	};
	const std::uint16_t none = 0;
	// Category 0 marks a wall here. In the excluding case 0x1 & 0x8 and 0x4 & 0x2 are both 0, so
	// neither side takes the other and only group 999 overrides that. In the last case the groups
	// 5 and 6 differ, which does not matter to shapes that are not walls.
	for (const SCase c : {
			 SCase{{0, 0xFFFF, 3}, {0x2, none, 3}, true, "a wall meets its own object's shape whatever its mask"},
			 SCase{{0, 0xFFFF, 3}, {0x2, 0xFFFF, 4}, false, "a wall meets no shape of another object"},
			 SCase{{0, 0xFFFF, 3}, {0x2, 0xFFFF, 999}, true, "unless the other's group is 999"},
			 SCase{{0, 0, 0}, {0x2, 0xFFFF, 999}, false, "an all-zero filter meets nothing, even group 999"},
			 SCase{{0x1, 0x2, 5}, {0x4, 0x8, 6}, false, "masks that exclude each other"},
			 SCase{{0x1, 0x2, 999}, {0x4, 0x8, 6}, true, "excluding masks meet when one group is 999"},
			 SCase{{0x1, 0xFFFF, 5}, {0x1, 0xFFFF, 6}, true, "masks that take each other"},
		 })
	{
		SShape s1 = at(), s2 = at();
		s1.filter = c.a;
		s2.filter = c.b;
		s1.withData = s2.withData = false;
		physics::b2Shape* a = shape(nullptr, s1);
		physics::b2Shape* b = shape(nullptr, s2);
		EXPECT_EQ(filter.ShouldCollide(a, b), c.meet) << c.what;
		EXPECT_EQ(filter.ShouldCollide(b, a), c.meet) << c.what << ", the other way round";
	}
	EXPECT_EQ(ContactPairList::count(), 0) << "shapes without records are no pairs";
}

// The height ranges overlap in every pair of this test and the default bits let everything meet,
// so each refusal comes from a rule about the owners.
TEST_F(PhysicsContact, OwnersPassThroughWhereTheGameSaysSo)
{
	Character& rider = character();
	DriveTestVehicle& car = vehicle();
	DriveTestVehicle& other = vehicle();
	rider.setVehicle(&car);
	rider.flags |= Character::kDriverFlag;
	physics::b2Shape* riderShape = shape(&rider, at(0, 180));
	physics::b2Shape* carShape = shape(&car, at(0, 150));
	physics::b2Shape* otherShape = shape(&other, at(0, 150));
	EXPECT_FALSE(filter.ShouldCollide(riderShape, carShape)) << "a seated character passes through its car";
	EXPECT_TRUE(filter.ShouldCollide(otherShape, riderShape)) << "but not through another";

	// Its range 100 to 280 still overlaps the parked car's 0 to 150, so height alone would let the
	// two meet.
	Character& climber = character(EOT_PLAYER);
	physics::b2Shape* climberShape = shape(&climber, at(100, 280));
	DriveTestVehicle& parked = vehicle();
	parked.hasCollisionMesh = 1;
	physics::b2Shape* parkedShape = shape(&parked, at(0, 150));
	climber.onVehicleRoof = 1;
	EXPECT_FALSE(filter.ShouldCollide(climberShape, parkedShape)) << "on the roof of a parked car without a driver";
	// The roof rule holds only for a car without a driver. Nothing else changes between the two
	// questions, so the driver alone turns the answer round.
	Character driver;
	parked.driver = &driver;
	EXPECT_TRUE(filter.ShouldCollide(climberShape, parkedShape)) << "once the car has a driver";

	Character& thrower = character();
	Grenade& grenade = make<Grenade>(vector3df(0, -500, 0));
	grenade.setCategory(EOT_GRENADE);
	grenade.setOwner(&thrower);
	// The grenade's range is open at both ends and reaches every character, so passing its thrower
	// cannot be a matter of height.
	physics::b2Shape* grenadeShape = shape(&grenade, at());
	physics::b2Shape* throwerShape = shape(&thrower, at(0, 180));
	EXPECT_FALSE(filter.ShouldCollide(grenadeShape, throwerShape));
	EXPECT_FALSE(filter.ShouldCollide(throwerShape, grenadeShape)) << "a grenade never meets its thrower";
	EXPECT_TRUE(filter.ShouldCollide(grenadeShape, riderShape));

	Character& placed = character();
	placed.justPlaced = 1;
	physics::b2Shape* placedShape = shape(&placed, at(0, 180));
	EXPECT_FALSE(filter.ShouldCollide(placedShape, otherShape)) << "a just-placed character meets no owned shape";
	EXPECT_FALSE(filter.ShouldCollide(shape(nullptr, at(-999999, 100)), placedShape)) << "nor a static one";
	// The owner rules are reached through the record. With none on one side the default bits
	// decide, and they let the two meet even though the character was just placed.
	SShape bare = at();
	bare.withData = false;
	EXPECT_TRUE(filter.ShouldCollide(placedShape, shape(nullptr, bare))) << "a shape without a record keeps the bits";
}

// Checks how height decides between a shape without an owner and an object, and that the pair is
// kept in the list even when the answer is no.
TEST_F(PhysicsContact, StaticShapesAreJudgedByHeightAndRecordedOnce)
{
	struct SCase
	{
		float staticBottom, staticTop, objectBottom, objectTop;
		int category;
		bool meet;
		const char* what;
	};
	// For a vehicle the slab blocks while its bottom is below the slab's top: 1499 < 1500 meets,
	// 1500 does not. A character gets a step of grace: a top 100 - 60 = 40 above the feet blocks,
	// while 100 - 61 = 39 is stepped onto.
	for (const SCase c : {
			 SCase{1400, 1500, 1499, 1700, EOT_CAR, true, "a vehicle with bottom 1499 meets a slab of top 1500"},
			 SCase{1400, 1500, 1500, 1700, EOT_CAR, false, "with bottom 1500 it passes over it"},
			 SCase{1400, 1550, 1500, 1700, EOT_CAR, true, "and meets one of top 1550"},
			 SCase{0, 100, 60, 240, EOT_NPC, true, "a character meets a slab more than a step above its feet"},
			 SCase{0, 100, 61, 240, EOT_NPC, false, "and steps onto one within a step"},
			 SCase{300, 400, 0, 180, EOT_NPC, false, "a slab overhead that the range does not reach"},
			 SCase{-kAll, kAll, 0, 300, EOT_HELICOPTER, false, "a helicopter passes a shape of top 999999"},
		 })
	{
		// Each case counts its own pair, so the list must start empty.
		ContactPairList::clear();
		std::unique_ptr<LevelObject> owner;
		if (c.category == EOT_HELICOPTER)
			owner = std::make_unique<Helicopter>();
		else if (c.category == EOT_CAR)
			owner = std::make_unique<DriveTestVehicle>();
		else
			owner = std::make_unique<Character>();
		owner->setCategory(c.category);
		// The qualified call runs the base class's setter and no override of it. The position's z
		// is the bottom of the record's range, so both say the same about the feet.
		owner->LevelObject::setPosition(vector3df(0.0f, 0.0f, c.objectBottom));
		physics::b2Shape* wall = shape(nullptr, at(c.staticBottom, c.staticTop));
		physics::b2Shape* body = shape(owner.get(), at(c.objectBottom, c.objectTop));
		EXPECT_EQ(filter.ShouldCollide(wall, body), c.meet) << c.what;
		// The count is 1 for refused pairs as well, since the pair is recorded whatever the
		// answer.
		ASSERT_EQ(ContactPairList::count(), 1) << c.what;
		EXPECT_EQ(filter.ShouldCollide(body, wall), c.meet) << c.what << ", asked again";
		EXPECT_EQ(ContactPairList::count(), 1) << "the second question adds no node: " << c.what;
		// The pair is looked up with the static shape first, although the filter was asked in both
		// orders.
		const SContactPair* pair = ContactPairList::find(wall, body);
		ASSERT_NE(pair, nullptr);
		EXPECT_FLOAT_EQ(pair->objectBox[2], c.objectBottom);
		EXPECT_EQ(pair->slab != 0, c.staticBottom > -kAll && c.staticTop < kAll) << c.what;
		// The owner dies at the end of this pass, so its body goes first. A body left behind would
		// have a record naming a destroyed object.
		forget(body);
		forget(wall);
	}
}

// The first question about a character and a static shape also writes the floor or ceiling into
// the character's physics attributes. The cases check both that side effect and the answer.
TEST_F(PhysicsContact, ANewPairGivesItsObjectAFloorOrACeiling)
{
	struct SCase
	{
		// Corner heights {0, 100, 100, 0} run counter-clockwise from (-x, -y), so both corners at
		// +x are high and the top rises along x.
		float bottom, top, heights[4];
		float z; // the character's feet; its range reaches 180 above them
		float floor, ceiling;
		bool meet;
		const char* what;
	};
	const float none = physics_sentinel::kNoFloor, open = physics_sentinel::kNoCeiling;
	// Over its middle the ramp's top stands at 50. Feet at 40 are 10 below it and get a floor,
	// feet at 20 are 30 below it and pass without one, and feet at 0 are 50 below it and are
	// blocked. The passage starts at 300, above the 180 the character reaches, so it gives a
	// ceiling and does not block.
	for (const SCase c : {
			 SCase{-kAll, 100, {0, 100, 100, 0}, 40, 40, open, false, "a ramp under the feet: its floor, stepped onto"},
			 SCase{-kAll, 100, {100, 100, 100, 100}, 0, none, open, true, "a block too high to step onto"},
			 SCase{300, kAll, {300, 300, 300, 300}, 0, none, 300, false, "a passage overhead: its ceiling"},
			 SCase{0, 100, {0, 100, 100, 0}, 20, none, open, false, "a sloped slab whose top is a step above the feet"},
			 SCase{0, 100, {0, 100, 100, 0}, 0, none, open, true, "a sloped slab whose top is higher blocks"},
		 })
	{
		Character& walker = character();
		auto* attributes = new PhysicAttributes();
		attributes->create(1, nullptr, false);
		walker.setPhysicAttributes(attributes);
		SShape ground = at(c.bottom, c.top);
		std::copy(std::begin(c.heights), std::end(c.heights), ground.heights);
		// The character's position is put over the middle of the surface, while its Box2D body,
		// made with the next at(), stands 1000 further along x. The heights are thus taken where
		// the character is, not where its body is.
		walker.LevelObject::setPosition(vector3df(ground.x, 0.0f, c.z));
		SShape body = at(c.z, c.z + 180.0f);
		physics::b2Shape* surface = shape(nullptr, ground);
		EXPECT_EQ(filter.ShouldCollide(shape(&walker, body), surface), c.meet) << c.what;
		EXPECT_FLOAT_EQ(attributes->floor, c.floor) << c.what;
		EXPECT_FLOAT_EQ(attributes->ceiling, c.ceiling) << c.what;
		// Only the ramp case expects a floor, and only then is there a normal to check.
		if (c.floor != none)
		{
			// The ramp rises along x: its top's normal leans back against the slope.
			EXPECT_NEAR(attributes->floorNormal[0], -std::sqrt(0.5f), 1e-5f) << c.what;
			// The ramp rises 100 over a width of 100, which is 45 degrees, so the normal is about
			// (-0.707, 0, 0.707).
			EXPECT_NEAR(attributes->floorNormal[2], std::sqrt(0.5f), 1e-5f) << c.what;
		}
	}
}

// Measures a distance with the debug view off and on. The result must be the same both times, and
// only the second run may add lines.
TEST_F(PhysicsContact, TheCollisionViewDrawsTheTopTriangleAndTheProbe)
{
	SShape ramp = at(-kAll, 100);
	const float heights[4] = {0, 100, 100, 0};
	std::copy(std::begin(heights), std::end(heights), ramp.heights);
	Character& walker = character();
	physics::b2Shape* top = shape(nullptr, ramp);
	physics::b2Shape* body = shape(&walker, at(0, 180));
	// The pair is appended directly, so no filter rule takes part and the pair holds just the two
	// shapes.
	SContactPair* pair = ContactPairList::append(top, body);
	ASSERT_NE(pair, nullptr);
	const float point[3] = {ramp.x, 0.0f, 40.0f};
	const bool was = gDebugCollision;
	for (const bool on : {false, true})
	{
		gDebugCollision = on;
		// The count is taken anew in each pass, because lines queued earlier stay in the queue
		// until they are drawn.
		const std::uint32_t before = GS3DStuff::GetDebugLineVertexCount();
		// The top rises along x and stands at 50 over the middle: 40 lies 10 below it, straight down.
		EXPECT_NEAR(ContactPairList::distanceToShapeTop(*pair, point), -10.0f * std::sqrt(0.5f), 1e-3f);
		// Four lines of two vertices each make 8: three edges of the triangle and one probe.
		EXPECT_EQ(GS3DStuff::GetDebugLineVertexCount() - before, on ? 8u : 0u) << "three edges and the probe";
	}
	// The flag is global. The checks in the loop do not leave the test when they fail, so this
	// line is reached and later tests see the old value.
	gDebugCollision = was;
}

// The reserved nodes serve the first pairs; a node given back serves the next pair; past the
// reserve pairs come from the heap with one log line.
TEST_F(PhysicsContact, PairsComeFromTheReservedNodesAndPastThemWithOneLogLine)
{
	ContactPairList::clear();
	ContactPairList::reserveSpares(3);
	physics::b2Shape* wall = shape(nullptr, at(-kAll, 100));
	physics::b2Shape* body = shape(&character(), at(0, 180));
	LogCapture log;
	std::vector<SContactPair*> pairs;
	// Appending does not look for an existing pair: the same two shapes take a new node each time,
	// which uses up the reserve of three.
	for (int i = 0; i < 3; ++i)
		pairs.push_back(ContactPairList::append(wall, body));
	EXPECT_FALSE(log.contains("spare pairs")) << log.text();
	// The returned pointer is kept only to compare addresses. The next append must hand out this
	// very node.
	ContactPairList::remove(pairs.back());
	EXPECT_EQ(ContactPairList::append(wall, body), pairs.back()) << "the node given back";
	// The reserve is full again after the reuse, so both of these come from the heap. That makes 3
	// + 2 = 5 pairs, and the log line appears for the first of them only.
	for (int i = 0; i < 2; ++i)
		ASSERT_NE(ContactPairList::append(wall, body), nullptr);
	EXPECT_EQ(ContactPairList::count(), 5);
	ASSERT_EQ(log.count(), 1u) << log.text();
	EXPECT_TRUE(log.contains("the 3 spare pairs are used up"));
}

// The wall gets three pairs and the other static shape one. Removing the wall must leave exactly
// that one, and removing its character must then empty the list.
TEST_F(PhysicsContact, DestroyingAShapeForgetsItsPairsAndItsKnockOffSlots)
{
	physics::b2Shape* wall = shape(nullptr, at(0, 120));
	Character& a = character();
	Character& b = character();
	DriveTestVehicle& c = vehicle();
	physics::b2Shape* shapes[3] = {shape(&a, at(0, 180)), shape(&b, at(0, 180)), shape(&c, at(0, 150))};
	physics::b2Shape* elsewhere = shape(nullptr, at(0, 120));
	for (physics::b2Shape* s : shapes)
		filter.ShouldCollide(wall, s);
	filter.ShouldCollide(elsewhere, shapes[0]);
	ASSERT_EQ(ContactPairList::count(), 4);

	// Two slots share a hitter and a third names the wall as its prop, so both ways of losing a
	// shape are covered, as is a hitter that appears in more than one slot.
	SKnockOffSlot* slots = PhysicAttributes::knockOffSlots();
	slots[0].segment = 4, slots[0].hitterShape = shapes[0], slots[0].propShape = elsewhere;
	slots[1].segment = 5, slots[1].hitterShape = shapes[0], slots[1].propShape = elsewhere;
	slots[2].segment = 6, slots[2].hitterShape = shapes[1], slots[2].propShape = wall;
	// Nothing here calls the pair list or the slots directly. The clean-up has to follow from
	// destroying the body.
	forget(wall);
	EXPECT_EQ(ContactPairList::count(), 1) << "every pair of the static shape went";
	EXPECT_EQ(slots[2].segment, -1) << "a slot whose prop went is free";
	EXPECT_EQ(slots[2].propShape, nullptr);
	forget(shapes[0]);
	EXPECT_EQ(ContactPairList::count(), 0);
	EXPECT_EQ(slotsTaken(), 0) << "every slot naming the hitter is free, not only the first";
}

TEST_F(PhysicsContact, HardHitsKnockPropsLooseWhileASlotIsFree)
{
	// Segment 0 gets kind 3, which can be knocked loose, and segment 1 gets kind 0, which cannot.
	segments({3, 0});
	struct SCase
	{
		float speed;
		std::int32_t segment;
		bool loose;
		const char* what;
	};
	// The square of the speed is what the limit falls between: 5.6 gives 31.36 and knocks the prop
	// loose, 5.5 gives 30.25 and does not, both with mass 1000. The last case is far faster, at
	// 64, so only the segment's kind holds it back.
	for (const SCase c : {SCase{5.6f, 0, true, "mass 1000 at 5.6 (31.36)"}, SCase{5.5f, 0, false, "at 5.5 (30.25)"},
			 SCase{8.0f, 1, false, "a segment of another kind"}})
	{
		SShape prop = at(0, 100);
		prop.segment = c.segment;
		physics::b2Shape* bench = shape(nullptr, prop);
		SShape hitter = at(0, 150);
		hitter.mass = 1000.0f;
		// The car's centre lies 300 before the prop's on x. The bodies do not touch, but the
		// launch direction is worked out from these positions.
		hitter.x = prop.x - 300.0f;
		DriveTestVehicle& car = vehicle();
		physics::b2Shape* carShape = shape(&car, hitter);
		// The contact point built below has zero velocity, so the speed of the hit must come from
		// the car's body.
		carShape->GetBody()->SetLinearVelocity(physics::b2Vec2(c.speed, 0.0f));
		const physics::b2ContactPoint point = contact(carShape, bench, 1.0f, 0.0f);
		listener.Add(&point);
		EXPECT_EQ(slotsTaken(), c.loose ? 1 : 0) << c.what;
		if (c.loose)
		{
			const SKnockOffSlot& slot = PhysicAttributes::knockOffSlots()[0];
			EXPECT_EQ(slot.propShape, bench);
			EXPECT_EQ(slot.hitterShape, carShape);
			EXPECT_EQ(slot.timeLeft, 2000);
			EXPECT_FLOAT_EQ(slot.hitterVelocity[0], c.speed);
			// Away from the hitter and up: (300, 0, 50) scaled to the hitter's speed.
			const float length = std::sqrt(300.0f * 300.0f + 50.0f * 50.0f);
			// For speed 5.6 the length is about 304.14, which gives roughly 5.52 along x and 0.92
			// upwards.
			EXPECT_NEAR(slot.launchVelocity[0], 300.0f / length * c.speed, 1e-4f);
			EXPECT_NEAR(slot.launchVelocity[2], 50.0f / length * c.speed, 1e-4f);
			EXPECT_NE(records[0]->flags & 0x10, 0) << "the segment is marked moved";
		}
		// Frees the slot again, so the next case starts with none taken.
		PhysicAttributes::knockOffSlots()[0].segment = -1;
	}

	SShape prop = at(0, 100);
	prop.segment = 0;
	physics::b2Shape* bench = shape(nullptr, prop);
	SShape hitter = at(0, 150);
	hitter.mass = 1000.0f;
	physics::b2Shape* carShape = shape(&vehicle(), hitter);
	// A speed of 9 squares to 81, well over the limit, so only the lack of a free slot can keep
	// this prop in place.
	carShape->GetBody()->SetLinearVelocity(physics::b2Vec2(0.0f, 9.0f));
	// Each slot gets a number of its own, so an overwritten slot would show up by its segment.
	for (int i = 0; i < PhysicAttributes::kKnockOffSlots; ++i)
		PhysicAttributes::knockOffSlots()[i].segment = 40 + i;
	const physics::b2ContactPoint point = contact(bench, carShape, 0.0f, 1.0f);
	listener.Add(&point);
	for (int i = 0; i < PhysicAttributes::kKnockOffSlots; ++i)
		EXPECT_EQ(PhysicAttributes::knockOffSlots()[i].segment, 40 + i) << "a sixth hit leaves its prop";
}

// Follows a rocket's contact from Add, which only queues it, to runQueued, which makes it explode.
// The contacts a rocket ignores must not reach the queue at all.
TEST_F(PhysicsContact, RocketsExplodeAfterTheStepAndIgnoreTheirLauncherAndSensors)
{
	Character& launcher = character();
	physics::b2Shape* launcherShape = shape(&launcher, at(0, 180));
	DriveTestVehicle& wreck = vehicle();
	// No health left makes this the dead vehicle. The other one keeps its starting health for
	// comparison.
	wreck.health = 0;
	physics::b2Shape* wreckShape = shape(&wreck, at(0, 150));
	DriveTestVehicle& live = vehicle();
	physics::b2Shape* liveShape = shape(&live, at(0, 150));
	SShape sensorBox = at(0, 150);
	sensorBox.sensor = true;
	physics::b2Shape* sensorShape = shape(&vehicle(), sensorBox);

	// Makes a rocket fired by the launcher, hands it back through the reference and returns its
	// shape. Each rocket explodes once, so every part of the test needs a fresh one.
	auto rocketAt = [&](Rocket*& made) {
		made = &make<Rocket>(vector3df(0, -500, 0));
		made->setCategory(EOT_ROCKET);
		made->setOwner(&launcher);
		return shape(made, at());
	};
	Rocket* rocket = nullptr;
	physics::b2Shape* rocketShape = rocketAt(rocket);
	for (physics::b2Shape* ignored : {launcherShape, sensorShape})
	{
		const physics::b2ContactPoint point = contact(rocketShape, ignored, 1.0f, 0.0f);
		listener.Add(&point);
		// The same contact with the shapes swapped, and so with the normal turned round. The
		// rocket must be recognised on either side.
		const physics::b2ContactPoint reversed = contact(ignored, rocketShape, -1.0f, 0.0f);
		listener.Add(&reversed);
	}
	EXPECT_EQ(PhysicsContactListener::queuedCount(), 0);
	PhysicsContactListener::runQueued();
	EXPECT_FALSE(rocket->isExploded()) << "its launcher and sensors are ignored";

	const physics::b2ContactPoint hit = contact(wreckShape, rocketShape, 1.0f, 0.0f);
	// Box2D does not allow bodies to be created or destroyed while it steps, and contact callbacks
	// arrive during the step. Add therefore leaves the explosion to runQueued.
	listener.Add(&hit);
	EXPECT_FALSE(rocket->isExploded()) << "nothing explodes inside the step";
	EXPECT_EQ(PhysicsContactListener::queuedCount(), 1);
	PhysicsContactListener::runQueued();
	EXPECT_TRUE(rocket->isExploded());
	EXPECT_EQ(wreck.burnTime, 6000) << "a rocket on a dead vehicle blows it up at once";

	crashes.clear();
	// What a vehicle keeps of a touch, so that one untouched shows as unchanged.
	const auto touched = [](const DriveTestVehicle& v) {
		return std::to_string(v.health) + " " + std::to_string(v.burnTime) + " " + std::to_string(v.contactFlags) +
			   " " + std::to_string(v.burning) + " " + std::to_string(v.exploded) + " " + std::to_string(v.wrecked);
	};
	// Taken after the first explosion has marked the wreck, so any difference later comes from the
	// contact with the launcher.
	const std::string wreckBefore = touched(wreck);
	const std::string liveBefore = touched(live);
	const physics::b2ContactPoint again = contact(rocketShape, launcherShape, 1.0f, 0.0f);
	listener.Add(&again);
	PhysicsContactListener::runQueued();
	EXPECT_EQ(touched(wreck), wreckBefore) << "an exploded rocket still ignores its launcher";
	EXPECT_EQ(touched(live), liveBefore);
	EXPECT_TRUE(crashes.empty());

	Rocket* second = nullptr;
	physics::b2Shape* secondShape = rocketAt(second);
	const physics::b2ContactPoint onLive = contact(secondShape, liveShape, 1.0f, 0.0f);
	listener.Add(&onLive);
	PhysicsContactListener::runQueued();
	EXPECT_TRUE(second->isExploded());
	EXPECT_EQ(live.burnTime, 0) << "a live vehicle is not set burning";

	Rocket* third = nullptr;
	physics::b2Shape* thirdShape = rocketAt(third);
	const physics::b2ContactPoint beforeGoing = contact(thirdShape, wreckShape, 1.0f, 0.0f);
	listener.Add(&beforeGoing);
	// The wreck's shape and body go while the contact is still queued. Running the queue must then
	// manage without the target and still set off the rocket.
	forget(wreckShape);
	PhysicsContactListener::runQueued();
	EXPECT_TRUE(third->isExploded()) << "a rocket whose target went during the step still explodes";
}

TEST_F(PhysicsContact, CharactersBumpingHardEnoughBothSpeak)
{
	struct SCase
	{
		float vn;
		bool voice;
	};
	// The speed along the normal counts without its sign: 5.0 and -5.0 both make them speak, 4.9
	// does not.
	for (const SCase c : {SCase{5.0f, true}, SCase{4.9f, false}, SCase{-5.0f, true}})
	{
		Character& a = character();
		Character& b = character();
		// Both characters are new and start with the same voice time, so one stored value serves
		// for both comparisons.
		const std::int32_t before = a.lastVoiceTime;
		const physics::b2ContactPoint point =
			contact(shape(&a, at(0, 180)), shape(&b, at(0, 180)), 0.0f, 1.0f, 0.0f, c.vn);
		listener.Add(&point);
		EXPECT_EQ(a.lastVoiceTime != before, c.voice) << c.vn;
		EXPECT_EQ(b.lastVoiceTime != before, c.voice) << c.vn;
	}
}

// Runs the real Box2D step instead of a hand-made contact, so it also covers the way from the
// world to the listener and on to the vehicles.
TEST_F(PhysicsContact, AHeadOnCrashReachesBothCarsWithOppositeDirections)
{
	DriveTestVehicle& left = vehicle();
	DriveTestVehicle& right = vehicle();
	// Placed by hand and not through at(), because these two are meant to meet. The centres are 3
	// Box2D units apart and the boxes 1 wide, which leaves a gap of 2. Closing at 16 units per
	// second they touch after about 8 steps, well inside the 60 allowed.
	SShape a, b;
	a.x = -150.0f, b.x = 150.0f;
	a.bottom = b.bottom = 0.0f;
	a.top = b.top = 150.0f;
	a.mass = b.mass = 1000.0f;
	physics::b2Shape* sa = shape(&left, a);
	physics::b2Shape* sb = shape(&right, b);
	sa->GetBody()->SetLinearVelocity(physics::b2Vec2(8.0f, 0.0f));
	sb->GetBody()->SetLinearVelocity(physics::b2Vec2(-8.0f, 0.0f));
	physics::b2World* world = PhysicAttributes::world();
	for (int i = 0; i < 60 && crashes.size() < 2; ++i)
	{
		world->Step(1.0f / 60.0f, 10);
		PhysicsContactListener::runQueued();
	}
	// Each contact point of the step reaches both cars, the first car first.
	ASSERT_GE(crashes.size(), 2u);
	// Each contact point adds one entry per car, so an odd count would mean that one car was not
	// told.
	EXPECT_EQ(crashes.size() % 2, 0u);
	EXPECT_EQ(crashes[0].vehicle, &left);
	EXPECT_EQ(crashes[1].vehicle, &right);
	const vector3df& first = crashes[0].relativeVelocity;
	const vector3df& second = crashes[1].relativeVelocity;
	EXPECT_FLOAT_EQ(first.X, -second.X) << "opposite directions, equal speed";
	EXPECT_GT(std::fabs(first.X), 10.0f) << "the closing speed of both";
	EXPECT_FLOAT_EQ(first.Y, -second.Y);
	EXPECT_EQ(crashes[0].otherType, EOT_CAR);
	EXPECT_EQ(crashes[1].otherType, EOT_CAR);
}

// Calls the probes directly for an obstacle whose near face is 20 ahead of the player, and varies
// the wall behind it, its thickness and what lies beyond it.
TEST_F(PhysicsContact, TheClimbProbesLookOverTheObstacleAndBeyondIt)
{
	struct SCase
	{
		float wallAt; // face of a wall in front of the player at head height; 0: none
		float thickness;
		bool dropBeyond; // something where probe 3 looks down past the obstacle
		const char* expect; // "climb", "away" or "none"
	};
	// A wall face at 80 stops the climb and one at 81 is out of the probe's reach. Something
	// beyond the obstacle matters only for the thinner one: at 1.2 the player still climbs, at 1.1
	// it turns away, and at 1.1 with nothing beyond it climbs.
	for (const SCase c : {
			 SCase{80.0f, 1.2f, false, "none"},
			 SCase{81.0f, 1.2f, false, "climb"},
			 SCase{0.0f, 1.2f, true, "climb"},
			 SCase{0.0f, 1.1f, true, "away"},
			 SCase{0.0f, 1.1f, false, "climb"},
		 })
	{
		const float x0 = next;
		// Shapes of earlier cases stay in the world, so each case gets a stretch of its own that
		// their walls do not reach.
		next += 2000.0f;
		Character& player = character(EOT_PLAYER);
		player.LevelObject::setPosition(vector3df(x0, 0.0f, 0.0f));
		player.flashPhaseStart = static_cast<std::int32_t>(now()) - 200;
		SShape obstacle;
		// The thickness is in Box2D units, so half of it is thickness * 50 game units. With 1.2
		// the centre is at x0 + 80 and the box runs from x0 + 20 to x0 + 140.
		obstacle.x = x0 + 20.0f + c.thickness * 50.0f;
		obstacle.bottom = 0.0f;
		obstacle.top = 80.0f;
		obstacle.hx = c.thickness / 2.0f;
		physics::b2Shape* x = shape(nullptr, obstacle);
		SShape wall;
		wall.bottom = -100.0f;
		wall.top = 1000.0f;
		if (c.wallAt > 0.0f)
		{
			// The wall's box is 100 wide, and adding its half width of 50 puts the near face
			// exactly at wallAt.
			wall.x = x0 + c.wallAt + 50.0f;
			shape(nullptr, wall);
		}
		if (c.dropBeyond)
		{
			wall.x = x0 + 170.0f + 50.0f;
			shape(nullptr, wall);
		}
		PhysicsContactListener::climbProbes(player, x, vector3df(1.0f, 0.0f, 0.0f), c.thickness, true);
		const std::string got = player.climbing != 0 ? "climb" : (player.turnedAway != 0 ? "away" : "none");
		EXPECT_EQ(got, c.expect) << "wall " << c.wallAt << ", thickness " << c.thickness;
		if (got == "climb")
		{
			// The obstacle's top is at 80 and the feet are at 0, so every climb here is a high
			// one.
			EXPECT_EQ(player.climbHigh, 1) << "an obstacle 60 or more above the feet";
		}
	}
}

// Persist is the call for a contact that goes on. It marks vehicles with 1 for touching a vehicle
// and 2 for touching a character, and a sensor on either vehicle leaves both unmarked.
TEST_F(PhysicsContact, LastingContactsMarkTheVehiclesTheyTouch)
{
	DriveTestVehicle& car = vehicle();
	DriveTestVehicle& van = vehicle();
	Character& walker = character();
	physics::b2Shape* carShape = shape(&car, at(0, 150));
	physics::b2Shape* vanShape = shape(&van, at(0, 150));
	physics::b2Shape* walkerShape = shape(&walker, at(0, 180));
	SShape sensorBox = at(0, 150);
	sensorBox.sensor = true;
	physics::b2Shape* sensorShape = shape(&van, sensorBox);
	struct SCase
	{
		physics::b2Shape *a, *b;
		int expected;
		const char* what;
	};
	for (const SCase c : {SCase{carShape, vanShape, 2, "two vehicles: 1 on both"},
			 SCase{walkerShape, carShape, 1, "a character: 2 on the vehicle"},
			 SCase{carShape, sensorShape, 0, "a sensor marks nothing"}})
	{
		// Each case's marks on clear flags; the earlier ones are put back after.
		const std::uint8_t kept[] = {car.contactFlags, van.contactFlags};
		car.contactFlags = van.contactFlags = 0;
		const physics::b2ContactPoint point = contact(c.a, c.b, 1.0f, 0.0f);
		listener.Persist(&point);
		int marked = 0;
		// Counts the vehicles with a mark and checks its value. The walker's case must mark one
		// vehicle with 2, and the two-vehicle case both with 1.
		for (const DriveTestVehicle* v : {&car, &van})
			if (v->contactFlags != 0)
			{
				++marked;
				EXPECT_EQ(v->contactFlags, c.a == walkerShape ? 2u : 1u) << c.what;
			}
		EXPECT_EQ(marked, c.expected) << c.what;
		// The marks kept from earlier cases are joined in again, so the car ends with 1 | 2 = 3.
		car.contactFlags |= kept[0];
		van.contactFlags |= kept[1];
	}
	EXPECT_EQ(car.contactFlags, 3u) << "both marks stay set";
}

TEST_F(PhysicsContact, ThePlayerIsHeardByDriversAndMarksTheDriversItHits)
{
	Player player;
	player.setCategory(EOT_PLAYER);
	// The current player is a global pointer and this player is a local, so it has to be cleared
	// before the test returns.
	Player::currentPlayer = &player;
	DriveTestVehicle& own = vehicle();
	player.setVehicle(&own);
	Character& driver = character();
	DriveTestVehicle& van = vehicle();
	van.driver = &driver;
	SShape sensorBox = at(0, 150);
	// The sensor and the solid shape belong to the same van. The first drives the voice cases, the
	// second the crash at the end.
	sensorBox.sensor = true;
	physics::b2Shape* vanSensor = shape(&van, sensorBox);
	physics::b2Shape* vanShape = shape(&van, at(0, 150));
	physics::b2Shape* ownShape = shape(&own, at(0, 150));
	physics::b2Shape* playerShape = shape(&player, at(0, 180));
	physics::b2Shape* walkerShape = shape(&character(), at(0, 180));

	struct SCase
	{
		physics::b2Shape* other;
		int health;
		int voices;
		const char* what;
	};
	// The player is recognised on foot and through the vehicle it sits in. The last case repeats
	// the first with a van of no health, so health alone silences the driver.
	for (const SCase c : {SCase{playerShape, 100, 1, "the player at the sensor"},
			 SCase{ownShape, 100, 1, "the player's vehicle at the sensor"},
			 SCase{walkerShape, 100, 0, "another character"}, SCase{playerShape, 0, 0, "a dead van says nothing"}})
	{
		calls.clear();
		crashes.clear();
		van.health = c.health;
		// Reset for each case, so that a reaction left from the one before does not count as this
		// one's.
		van.contactReaction = 0;
		const physics::b2ContactPoint point = contact(c.other, vanSensor, 1.0f, 0.0f);
		listener.Add(&point);
		EXPECT_EQ(static_cast<int>(van.contactReaction), c.voices) << "the driver spoke: " << c.what;
		EXPECT_TRUE(crashes.empty()) << "a sensor stops the rules: " << c.what;
	}
	van.health = 100;

	// The relative velocity of -9 along the normal means the two vehicles are closing.
	const physics::b2ContactPoint crash = contact(ownShape, vanShape, 1.0f, 0.0f, -9.0f, 0.0f);
	listener.Add(&crash);
	EXPECT_NE(driver.flags & 0x40u, 0u) << "the van's driver was hit by the player";
	// One entry for each vehicle. The sensor cases had left the log empty.
	EXPECT_EQ(crashes.size(), 2u);
	// The player is about to go out of scope, ahead of TearDown. The links to it are cleared,
	// waiting contacts are run and its body is removed while it still exists.
	player.setVehicle(nullptr);
	Player::currentPlayer = nullptr;
	PhysicsContactListener::runQueued();
	forget(playerShape);
}

TEST_F(PhysicsContact, ThePlayerClimbsOntoAParkedCarWhoseRoofItFindsAheadAndBelow)
{
	struct SCase
	{
		bool roof, wall, driven;
		bool climbs;
		const char* what;
	};
	// Only the first case has all that a climb needs. Each of the others changes one thing, so a
	// refusal points to that condition.
	for (const SCase c : {SCase{true, false, false, true, "a roof within reach"},
			 SCase{true, true, false, false, "something in front of the roof"},
			 SCase{true, false, true, false, "a car with a driver"},
			 SCase{false, false, false, false, "nothing to stand on"}})
	{
		const float x0 = next;
		next += 2000.0f;
		Player player;
		player.setCategory(EOT_PLAYER);
		Player::currentPlayer = &player;
		player.LevelObject::setPosition(vector3df(x0, 0.0f, 0.0f));
		player.flags |= Character::kFlagProperty62;
		player.flashPhaseStart = static_cast<std::int32_t>(now()) - 200;
		DriveTestVehicle& car = vehicle();
		Character driver;
		if (c.driven)
			car.driver = &driver;
		car.hasCollisionMesh = 1;
		// The player faces -y; the roof lies ahead at 100, a wall would stand between.
		if (c.roof)
		{
			// A flat square at height 100, from 20 to 200 ahead of the player, made of two
			// triangles that share the diagonal from corner 0 to corner 2.
			const float roof[12] = {x0 - 100, -200, 100, x0 + 100, -200, 100, x0 + 100, -20, 100, x0 - 100, -20, 100};
			const std::uint16_t quad[6] = {0, 1, 2, 0, 2, 3};
			car.collisionMesh.append(roof, 4, quad, 6);
		}
		if (c.wall)
		{
			// An upright square at y = -10, between the player at 0 and the roof's near edge at
			// -20. It reaches from the ground to 200 and so stands above the roof.
			const float wall[12] = {x0 - 100, -10, 0, x0 + 100, -10, 0, x0 + 100, -10, 200, x0 - 100, -10, 200};
			const std::uint16_t quad[6] = {0, 1, 2, 0, 2, 3};
			car.collisionMesh.append(wall, 4, quad, 6);
		}
		// The points above are already world coordinates, so the matrix is passed as built, with
		// nothing set in it.
		car.collisionMesh.transform(lumora::core::CMatrix4<float>());
		SShape end = at(0, 150);
		end.circle = true;
		// This shape stands away from x0, where the player and the mesh are. It only tells the
		// listener which car is touched, and the roof is looked for in the car's collision mesh.
		physics::b2Shape* carEnd = shape(&car, end);
		physics::b2Shape* playerShape = shape(&player, at(0, 180));
		const physics::b2ContactPoint point = contact(playerShape, carEnd, 0.0f, -1.0f);
		// The climb starts from a lasting contact, so Persist is called and not Add.
		listener.Persist(&point);
		EXPECT_EQ(player.onVehicleRoof != 0, c.climbs) << c.what;
		EXPECT_EQ(player.climbing != 0 && player.climbHigh != 0, c.climbs) << c.what;
		EXPECT_EQ(player.roofVehicle, c.climbs ? &car : nullptr) << c.what;
		// The player and the driver are locals of this pass, so the body, the car and the global
		// pointer must let go of them before the next one.
		forget(playerShape);
		car.driver = nullptr;
		Player::currentPlayer = nullptr;
	}
}

TEST_F(PhysicsContact, APointThatIsNotFiniteIsDropped)
{
	LogCapture log(lumora::ELL_WARNING);
	Character& a = character();
	Character& b = character();
	// A speed of 9 is above the 5 that makes two characters speak, so silence here shows that the
	// point was dropped and not merely too slow.
	physics::b2ContactPoint point = contact(shape(&a, at(0, 180)), shape(&b, at(0, 180)), 1.0f, 0.0f, 9.0f, 0.0f);
	// One component is enough to spoil the point. Every ordered comparison with NaN is false, so a
	// plain speed limit would not reliably catch it.
	point.normal.x = std::numeric_limits<float>::quiet_NaN();
	const std::int32_t before = a.lastVoiceTime;
	listener.Add(&point);
	// Both ways into the listener get the same bad point.
	listener.Persist(&point);
	EXPECT_EQ(a.lastVoiceTime, before);
	EXPECT_TRUE(log.contains("not finite"));
}

} // namespace

/*
 * Checks what PhysicsUpdate::updateAll makes of a hand-built contact pair list. A test creates
 * static boxes and characters or vehicles as Box2D bodies, links their shapes with pair(), runs
 * updateAll and reads the results from the objects' PhysicAttributes, the scene node or the list
 * itself. updateAll drops pairs whose boxes have parted, refilters those whose collide state
 * changes and derives floors, supports and water levels from the others. Bodies, records and pairs
 * refer to one another, so the fixture keeps a fixed order when it lets them go.
 */
#include <memory>
#include <vector>

#include <gtest/gtest.h>
#include <memory/TrackedAllocator.h>
#include <physics/Box2D.h>

#include "Game/Characters/Character.h"
#include "Game/Player/Player.h"
#include "Game/LumoraExtensions/SegmentGameData.h"
#include "Game/States/GS3DStuff.h"
#include "Game/World/ContactPairList.h"
#include "Game/World/PhysicAttributes.h"
#include "Game/World/PhysicsBodyData.h"
#include "Game/World/PhysicsUpdate.h"
#include "game/vehicles/VehicleDriveFixture.h"
#include "lumora/scene/CBatchMesh.h"
#include "lumora/scene/CEmptySceneNode.h"

namespace
{
//! A character whose height range the test sets.
class BoxCharacter : public Character
{
public:
	const lumora::core::aabbox3df* getBoundingBox() override { return &box; }
	lumora::core::aabbox3df box{-20.0f, -20.0f, 0.0f, 20.0f, 20.0f, 180.0f};
};

//! Shapes of these bits meet nothing by the bit rules, so the pairs are the test's alone.
constexpr std::uint16_t kCategory = 0x0002;
constexpr std::uint16_t kMask = 0x0000;
constexpr int kPedestrian = 201;
constexpr int kSedan = 202;

class PhysicsUpdateAll : public VehicleDriveTest
{
protected:
	void SetUp() override
	{
		VehicleDriveTest::SetUp();
		// The model tables are static and would carry over between tests, so they are reset here
		// and again in TearDown.
		LevelObject::resetModelTables();
		LevelObject::setCategoryOf(kPedestrian, 8);
		LevelObject::setCategoryOf(kSedan, 3);
	}
	// Objects let go of their records and bodies first, and the pairs, which hold shape pointers,
	// are cleared before the base TearDown. mCharacters is emptied only after it, because the
	// bodies' user data points at the characters.
	void TearDown() override
	{
		GS3DStuff::SetLevelBatchMesh(nullptr);
		GS3DStuff::SetSegmentGameData(nullptr);
		Player::currentPlayer = nullptr;
		for (auto& c : mCharacters)
		{
			c->setPhysicAttributes(nullptr);
			c->body = nullptr;
		}
		for (auto& v : mVehicles)
		{
			v->setPhysicAttributes(nullptr);
			v->setSceneNode(nullptr);
		}
		ContactPairList::clear();
		VehicleDriveTest::TearDown();
		mCharacters.clear();
		LevelObject::resetModelTables();
	}

	//! A body whose data the world deletes with it.
	physics::b2Body* body(float x, float y, PhysicsBodyData* data)
	{
		physics::b2BodyDef def;
		// Positions come in game units, 100 to one Box2D unit: x 1000 becomes 10.
		def.position.Set(x / 100.0f, y / 100.0f);
		def.userData = data;
		return PhysicAttributes::world()->CreateBody(&def);
	}
	//! A static box (game units) with its heights; corners 0..2 of the polygon carry h0..h2.
	physics::b2Shape* staticBox(float x, float y, float half, float bottom, float top, float h0, float h1, float h2,
		std::int32_t segment = -1)
	{
		// A bottom of -999999 makes the shape bottomless, as the ground and most ramps are here;
		// segment -1, the default, ties it to no mesh segment.
		physics::b2Body* b = body(x, y, new PhysicsBodyData(nullptr, bottom, top, h0, h1, 0, segment, h2, h2));
		physics::b2PolygonDef box;
		box.SetAsBox(half / 100.0f, half / 100.0f);
		box.filter.categoryBits = kCategory;
		box.filter.maskBits = kMask;
		return b->CreateShape(&box);
	}
	BoxCharacter& character(float x, float y, float top)
	{
		mCharacters.push_back(std::make_unique<BoxCharacter>());
		BoxCharacter& c = *mCharacters.back();
		c.setMetatype(kPedestrian);
		// The qualified call goes straight to LevelObject and passes over any override. The box
		// and the disc both reach 20 units from this point, 0.2 in Box2D units.
		c.LevelObject::setPosition(lumora::core::vector3df(x, y, 0.0f));
		c.box = lumora::core::aabbox3df(x - 20.0f, y - 20.0f, 0.0f, x + 20.0f, y + 20.0f, top);
		c.body = body(x, y, new PhysicsBodyData(&c, 0, 0, 0, 0, 0, -1, 0, 0));
		physics::b2CircleDef disc;
		disc.radius = 0.2f;
		disc.filter.categoryBits = kCategory;
		disc.filter.maskBits = kMask;
		c.body->CreateShape(&disc);
		PhysicAttributes& a = attributes(1);
		a.mainBody = c.body;
		c.setPhysicAttributes(&a);
		return c;
	}
	//! Records for an object, which owns (and deletes) them.
	static PhysicAttributes& attributes(int records)
	{
		auto* a = new PhysicAttributes;
		a->create(records, nullptr, false);
		return *a;
	}
	SContactPair& pair(physics::b2Shape* staticShape, physics::b2Shape* objectShape)
	{
		SContactPair* p = ContactPairList::append(staticShape, objectShape);
		EXPECT_NE(p, nullptr);
		return *p;
	}

	std::vector<std::unique_ptr<BoxCharacter>> mCharacters;
};
} // namespace

TEST_F(PhysicsUpdateAll, BoxesThatTouchStayAndBoxesOneUnitApartGo)
{
	BoxCharacter& c = character(1000.0f, 0.0f, 180.0f);
	physics::b2Shape* ground = staticBox(0.0f, 0.0f, 100.0f, -999999.0f, 0.0f, 0, 0, 0);
	float objectBox[6];
	// Index 0 is min x and 3 max x, 1 is min y and 4 max y.
	ContactPairList::shapeBox(c.body->GetShapeList(), objectBox);
	struct SCase
	{
		float gap;
		bool stays;
	} cases[] = {{0.0f, true}, {1.0f, false}};
	for (const SCase& k : cases)
	{
		SContactPair& p = pair(ground, c.body->GetShapeList());
		// updateAll compares the box stored in the pair, so the edge can be placed here without
		// moving the body. A gap of 0 counts as touching.
		p.staticBox[3] = objectBox[0] - k.gap; // static max x against object min x
		PhysicsUpdate::updateAll({});
		EXPECT_EQ(ContactPairList::find(ground, c.body->GetShapeList()) != nullptr, k.stays) << k.gap;
		ContactPairList::clear();
	}
	// The same on y, from the other side.
	SContactPair& p = pair(ground, c.body->GetShapeList());
	// Wide open on x, so only y can separate the boxes now.
	p.staticBox[0] = -5000.0f;
	p.staticBox[3] = 5000.0f;
	p.staticBox[1] = objectBox[4] + 1.0f; // static min y beyond object max y
	PhysicsUpdate::updateAll({});
	EXPECT_EQ(ContactPairList::count(), 0);
}

TEST_F(PhysicsUpdateAll, DroppedPairsAreReusedWithoutTheHeapAndTheWorldsEndFreesThem)
{
	BoxCharacter& c = character(1000.0f, 0.0f, 180.0f);
	physics::b2Shape* ground = staticBox(0.0f, 0.0f, 100.0f, -999999.0f, 0.0f, 0, 0, 0);
	physics::b2Shape* wall = staticBox(500.0f, 0.0f, 100.0f, 0.0f, 300.0f, 0, 0, 0);
	physics::b2Shape* object = c.body->GetShapeList();
	ContactPairList::clear(); // the world's reserved nodes too: what follows counts its own
	SMemStats before;
	MemGetStats(&before);
	SContactPair* first = ContactPairList::append(ground, object);
	ASSERT_NE(first, nullptr);
	// A value that the reused node must not bring back with it.
	first->collide = 1;
	ContactPairList::remove(first);
	EXPECT_EQ(ContactPairList::count(), 0);

	// An object walking between two static shapes, frame after frame.
	const std::uint64_t allocations = MemThreadAllocationCount();
	// Even frames pair the wall and odd ones the ground, so the reused node needs a new static
	// shape and new boxes each time; of the two only the ground is bottomless.
	for (int frame = 0; frame < 10; ++frame)
	{
		SContactPair* p = ContactPairList::append(frame % 2 == 0 ? wall : ground, object);
		ASSERT_NE(p, nullptr);
		EXPECT_EQ(p, first) << "the dropped node comes back";
		EXPECT_EQ(p->collide, 0) << "as a new pair";
		EXPECT_EQ(p->bottomless != 0, frame % 2 != 0) << "its boxes worked out for its shapes";
		EXPECT_EQ(ContactPairList::find(p->staticShape, object), p);
		ContactPairList::remove(p);
	}
	// The count was read after the first node existed, so all ten appends must have lived off that
	// one node.
	EXPECT_EQ(MemThreadAllocationCount(), allocations);

	// Two pairs at once need a second node, as only one was kept; clear() must then release both
	// to bring liveBlocks back to its start.
	pair(ground, object);
	pair(wall, object);
	EXPECT_EQ(ContactPairList::count(), 2);
	ContactPairList::clear();
	EXPECT_EQ(ContactPairList::count(), 0);
	SMemStats after;
	MemGetStats(&after);
	EXPECT_EQ(after.liveBlocks, before.liveBlocks) << "the kept nodes go with the world";
}

TEST_F(PhysicsUpdateAll, ASlabBelowTheMiddleOfTheHeightRangeGivesTheFloor)
{
	// The slab's top of 50 must lie strictly below the middle of the character's range, which
	// starts at 0. Tops of 180 and 101 give 90 and 50.5, so the floor counts; 80 gives 40 and 100
	// gives exactly 50, so it does not.
	struct SCase
	{
		float top;
		float floor;
	} cases[] = {{180.0f, 50.0f}, {80.0f, physics_sentinel::kNoFloor}, {101.0f, 50.0f}, {100.0f, physics_sentinel::kNoFloor}};
	for (const SCase& k : cases)
	{
		BoxCharacter& c = character(0.0f, 0.0f, k.top);
		physics::b2Shape* slab = staticBox(0.0f, 0.0f, 200.0f, 0.0f, 50.0f, 50, 50, 50);
		SContactPair& p = pair(slab, c.body->GetShapeList());
		ASSERT_TRUE(p.slab);
		PhysicsUpdate::updateAll({});
		const BodyRecord& r = c.getPhysicAttributes()->records[0];
		EXPECT_EQ(r.floor, k.floor) << k.top;
		EXPECT_EQ(c.getPhysicAttributes()->floor, k.floor) << k.top;
		EXPECT_EQ(r.supportIsSlab, k.floor == 50.0f ? 1 : 0) << k.top;
		// Characters of earlier rounds live on until TearDown; clearing the pairs keeps them out
		// of the next round.
		ContactPairList::clear();
	}
}

TEST_F(PhysicsUpdateAll, ARampGivesItsSlopedHeightAndSupportUnlessTheCharacterClimbs)
{
	// Corners of SetAsBox: (-h,-h), (h,-h), (h,h): heights 0 at x -100, 200 at x +100, along x.
	// A sloped slab (a jump ramp with a bottom) gives the same: its plane, not its top.
	struct SCase
	{
		// Along x the plane's height is 100 + x, so x -50 gives 50. The fourth case has a real
		// bottom and a top of 200, yet still takes 50 from the plane.
		float x;
		bool climbing;
		float floor;
		float bottom;
	} cases[] = {{0.0f, false, 100.0f, -999999.0f},
				 {-50.0f, false, 50.0f, -999999.0f},
				 {0.0f, true, physics_sentinel::kNoFloor, -999999.0f},
				 {-50.0f, false, 50.0f, 0.0f}};
	for (const SCase& k : cases)
	{
		BoxCharacter& c = character(k.x, 0.0f, 400.0f);
		// While the character climbs, the ramp is passed over: no floor is set and the support
		// stays zero.
		c.climbHigh = k.climbing ? 1 : 0;
		physics::b2Shape* ramp = staticBox(0.0f, 0.0f, 100.0f, k.bottom, 200.0f, 0.0f, 200.0f, 200.0f);
		pair(ramp, c.body->GetShapeList());
		PhysicsUpdate::updateAll({});
		const BodyRecord& r = c.getPhysicAttributes()->records[0];
		EXPECT_NEAR(r.floor, k.floor, 1e-3f) << k.x;
		if (!k.climbing)
		{
			EXPECT_FLOAT_EQ(r.support[0], -1.0f); // corner 0 in Box2D units
			EXPECT_FLOAT_EQ(r.support[3], 1.0f);
			// A support corner keeps x in Box2D units but its height in game units: corner 1 has x
			// 1 and height 200.
			EXPECT_FLOAT_EQ(r.support[5], 200.0f);
			EXPECT_EQ(r.supportIsSlab, 0);
			EXPECT_GT(r.normal[2], 0.0f);
			EXPECT_LT(r.normal[0], 0.0f); // rising eastwards
		}
		else
			EXPECT_EQ(r.support[0], 0.0f);
		ContactPairList::clear();
	}
}

TEST_F(PhysicsUpdateAll, AWheelUnderARaisedFloorRisesAndTheModelTakesTheMean)
{
	DriveTestVehicle& v = addVehicle(0.0f, 0.0f);
	v.setMetatype(kSedan);
	PhysicsBodyData data(&v, 0, 0, 0, 0, 0, -1, 0, 0);
	v.body->SetUserData(&data);
	// Wheel j uses record j + 1, hence five records for four wheels.
	PhysicAttributes& a = attributes(5);
	v.setPhysicAttributes(&a);
	// Wheels inside the chassis box, as the chassis shape's box must cover them.
	const float wx[4] = {-80.0f, 80.0f, -80.0f, 80.0f};
	const float wy[4] = {-120.0f, -120.0f, 120.0f, 120.0f};
	for (int j = 0; j < 4; ++j)
		v.getWheel(j)->contactPoint = lumora::core::vector3df(wx[j], wy[j], 100.0f);
	v.wheelCentroidWorld = lumora::core::vector3df(0.0f, 0.0f, -20.0f);
	auto* node = new lumora::scene::CEmptySceneNode();
	v.setSceneNode(node);
	// The vehicle holds its own reference, so the test gives up the one from new and node stays
	// usable below.
	node->drop();
	// A slab of top 120 under wheel 0 only.
	physics::b2Shape* kerb = staticBox(-80.0f, -120.0f, 20.0f, 0.0f, 120.0f, 120, 120, 120);
	// The kerb spans x -100 to -60 and y -140 to -100, so of the four contact points only wheel
	// 0's lies over it. The pair itself is made with the chassis shape.
	pair(kerb, v.body->GetShapeList());
	PhysicsUpdate::updateAll({&v});
	EXPECT_FLOAT_EQ(a.records[1].floor, 120.0f);
	EXPECT_FLOAT_EQ(a.records[2].floor, physics_sentinel::kNoFloor);
	EXPECT_FLOAT_EQ(v.getWheel(0)->contactPoint.Z, 120.0f);
	EXPECT_FLOAT_EQ(v.getWheel(1)->contactPoint.Z, 100.0f);
	// The mean wheel height, (120 + 3 * 100) / 4 = 105, less the centroid's -20 gives 125.
	EXPECT_FLOAT_EQ(node->getPosition().Z, (120.0f + 300.0f) / 4.0f + 20.0f);
	EXPECT_EQ(ContactPairList::count(), 1);
	EXPECT_FLOAT_EQ(node->getPosition().X, 0.0f);
	// data ends with this scope while the body lives on until TearDown, so the body must not keep
	// the pointer.
	v.body->SetUserData(nullptr);
}

TEST_F(PhysicsUpdateAll, AWaterPairIsRefilteredCollidingAndOnlySetsTheWaterLevel)
{
	lumora::scene::CBatchMesh mesh(48);
	mesh.addBatch();
	const std::uint32_t id = mesh.addSegment(4, 6, 0);
	lumora::scene::CBatchMesh::SSegment* segment = mesh.getSegmentById(id);
	ASSERT_NE(segment, nullptr);
	segment->Box = lumora::scene::CBatchMesh::takeBox();
	segment->OwnsBox = 1;
	*segment->Box = lumora::core::aabbox3df(-500.0f, -500.0f, 300.0f, 500.0f, 500.0f, 340.0f);
	SegmentGameDataTable table;
	BatchSegmentInfo water;
	water.type = 10;
	// The handle in the segment's extension links it to its water data; segmentKind reads 10
	// through this link below.
	SegmentGameDataTable::writeHandle(mesh.getSegmentExtension(id), table.add(&water));
	GS3DStuff::SetLevelBatchMesh(&mesh);
	GS3DStuff::SetSegmentGameData(&table);

	BoxCharacter& swimmer = character(0.0f, 0.0f, 180.0f);
	// This nav group is what marks a character as in water; the walker goes without it.
	swimmer.getPhysicAttributes()->records[0].navGroup = std::int16_t(Character::specialNavGroup);
	BoxCharacter& walker = character(10.0f, 0.0f, 180.0f);
	physics::b2Shape* pool = staticBox(0.0f, 0.0f, 400.0f, 0.0f, 100.0f, 100, 100, 100, std::int32_t(id));
	SContactPair& a = pair(pool, swimmer.body->GetShapeList());
	SContactPair& b = pair(pool, walker.body->GetShapeList());
	ASSERT_EQ(ContactPairList::segmentKind(a), 10);
	// Starting from 0 makes both pairs change to 1, at one refilter each; the second updateAll
	// finds them at 1 already.
	a.collide = b.collide = 0;
	const int refilters = PhysicAttributes::world()->GetRefilterCount();
	PhysicsUpdate::updateAll({});
	EXPECT_EQ(a.collide, 1);
	EXPECT_EQ(b.collide, 1);
	EXPECT_EQ(PhysicAttributes::world()->GetRefilterCount(), refilters + 2);
	// Halfway up the segment's box: (300 + 340) / 2. The pool shape's own top of 100 plays no
	// part.
	EXPECT_FLOAT_EQ(swimmer.getPhysicAttributes()->waterLevel, 320.0f);
	EXPECT_FLOAT_EQ(walker.getPhysicAttributes()->waterLevel, 0.0f); // not in water
	// The pool's shape has a level top like the slabs above, yet neither character may get a
	// floor, ceiling or support from it.
	for (BoxCharacter* c : {&swimmer, &walker})
	{
		const BodyRecord& r = c->getPhysicAttributes()->records[0];
		EXPECT_EQ(r.floor, physics_sentinel::kNoFloor);
		EXPECT_EQ(r.ceiling, physics_sentinel::kNoCeiling);
		EXPECT_EQ(r.support[0], 0.0f);
		EXPECT_EQ(c->getPhysicAttributes()->floor, physics_sentinel::kNoFloor);
	}
	// No change, no refilter.
	PhysicsUpdate::updateAll({});
	EXPECT_EQ(PhysicAttributes::world()->GetRefilterCount(), refilters + 2);
}

TEST_F(PhysicsUpdateAll, ThePlayerOnAParkedCarsRoofKeepsItsHeightUntilTheCarHasADriver)
{
	DriveTestVehicle& car = addVehicle(0.0f, 0.0f);
	car.setMetatype(kSedan);
	// A roof at 140 over a 200 x 300 footprint: two triangles.
	const float roof[] = {-100, -150, 140, 100, -150, 140, 100, 150, 140, -100, 150, 140};
	const std::uint16_t triangles[] = {0, 1, 2, 0, 2, 3};
	car.collisionMesh.append(roof, 4, triangles, 6);
	// The car stands at the origin, so the identity leaves the roof where it was defined.
	car.collisionMesh.transform(lumora::core::CMatrix4<float>());
	car.hasCollisionMesh = 1;

	Player player;
	BoxCharacter& c = character(20.0f, 30.0f, 320.0f);
	// character() puts the feet at 0; here they are lifted to the roof at 140, and the box with
	// them.
	c.LevelObject::setPosition(lumora::core::vector3df(20.0f, 30.0f, 140.0f));
	c.box = lumora::core::aabbox3df(0.0f, 10.0f, 140.0f, 40.0f, 50.0f, 320.0f);
	player.setCharacter(&c);
	Player::currentPlayer = &player;
	c.onVehicleRoof = 1;
	c.roofVehicle = &car;

	PhysicsUpdate::updateAll({&car});
	EXPECT_FLOAT_EQ(c.getPhysicAttributes()->records[0].minHeight, 140.0f);
	EXPECT_EQ(c.onVehicleRoof, 1);

	Character driver;
	car.setDriver(&driver);
	PhysicsUpdate::updateAll({&car});
	EXPECT_FLOAT_EQ(c.getPhysicAttributes()->records[0].minHeight, physics_sentinel::kNoFloor);
	// driver is a local and must not stay in the car. With the seat empty again, only the roof's
	// edge can cause the next change.
	car.setDriver(nullptr);

	// Stepped off the roof's edge: let go, and its shapes are judged again.
	c.LevelObject::setPosition(lumora::core::vector3df(110.0f, 30.0f, 140.0f));
	// The box still covers the roof from x 90 to 100, but the character's centre at 110 is past
	// the edge, and that decides.
	c.box = lumora::core::aabbox3df(90.0f, 10.0f, 140.0f, 130.0f, 50.0f, 320.0f);
	const int refilters = PhysicAttributes::world()->GetRefilterCount();
	PhysicsUpdate::updateAll({&car});
	EXPECT_EQ(c.onVehicleRoof, 0);
	EXPECT_EQ(c.roofVehicle, nullptr);
	EXPECT_FLOAT_EQ(c.getPhysicAttributes()->records[0].minHeight, physics_sentinel::kNoFloor);
	EXPECT_EQ(PhysicAttributes::world()->GetRefilterCount(), refilters + 1);
	// Detached while both still exist, since player is a local and the character lives on until
	// TearDown.
	player.setCharacter(nullptr);
}

/*
 * Checks the records a PhysicAttributes object keeps for its bodies (slots, positions, heights)
 * and the walls built around them from the mesh's wall faces. Typically a test loads a level or
 * creates the bare world, makes objects, places a record with setNavTriangle and moves it with
 * setPosition. Placing a record also builds its walls, so whatever affects or observes them has to
 * be set up before that call. The world, the mesh and the slot count are reached through static
 * members, so tests that load a level per case tear it down between cases.
 */
#include <algorithm>
#include <cmath>
#include <cstring>
#include <memory>
#include <vector>

#include <gtest/gtest.h>

#include <physics/Box2D.h>

#include "Game/States/GS3DStuff.h"
#include "Game/World/NavMesh.h"
#include "NavMeshFixtures.h"
#include "PhysicsWorldFixture.h"
#include "fixtures/LogCapture.h"

namespace
{
using namespace nav_fixtures;
using physics_sentinel::kNoCeiling;
using physics_sentinel::kNoFloor;
using physics_sentinel::kNoTriangle;

class BodyRecords : public PhysicsWorldTest
{
};

TEST_F(BodyRecords, SlotsTable)
{
	PhysicAttributes::createWorld();
	// No slot asked: -1, and destroy touches no flag.
	{
		PhysicAttributes held;
		held.create(1, nullptr, true);
		EXPECT_EQ(0, held.slot);
		PhysicAttributes none;
		none.create(3, nullptr, false);
		EXPECT_EQ(-1, none.slot);
		none.destroy();
		EXPECT_EQ(nullptr, none.records);
		// Still 1: destroying the object without a slot must not release the one that held has.
		EXPECT_EQ(1, PhysicAttributes::slotsInUse());
		held.destroy();
		EXPECT_EQ(0, PhysicAttributes::slotsInUse());
	}
	// The 51st gets -1; after a destroy the next one gets the freed lowest slot.
	{
		std::vector<std::unique_ptr<PhysicAttributes>> objects;
		for (int i = 0; i < 51; ++i)
		{
			objects.emplace_back(new PhysicAttributes);
			objects.back()->create(1, nullptr, true);
			// There are 50 slots, handed out in order from 0; with none left, create still works
			// but leaves the slot at -1.
			EXPECT_EQ(i < 50 ? i : -1, objects.back()->slot);
		}
		// Slot 7 is freed before slot 3, so getting 3 next shows that the lowest free slot wins,
		// not the one freed first.
		objects[7]->destroy();
		objects[3]->destroy();
		PhysicAttributes next;
		next.create(1, nullptr, true);
		EXPECT_EQ(3, next.slot);
		next.destroy();
		// Objects 3 and 7 are destroyed a second time here, and the count must still end at
		// exactly 0.
		for (auto& o : objects)
			o->destroy();
		EXPECT_EQ(0, PhysicAttributes::slotsInUse());
	}
	// destroyWorld clears every flag.
	{
		PhysicAttributes o;
		o.create(1, nullptr, true);
		PhysicAttributes::destroyWorld();
		EXPECT_EQ(0, PhysicAttributes::slotsInUse());
		// The world has already released the flag, so the object forgets its slot before destroy
		// and has none to give back.
		o.slot = -1;
		o.destroy();
	}
}

TEST_F(BodyRecords, FreshRecordsAndResets)
{
	PhysicAttributes::createWorld();
	PhysicAttributes& o = object(3);
	EXPECT_EQ(-1, o.junctionTimer);
	EXPECT_EQ(kNoFloor, o.floor);
	for (int i = 0; i < 3; ++i)
	{
		const BodyRecord& r = o.records[i];
		EXPECT_EQ(-1, r.navGroup);
		EXPECT_EQ(kNoTriangle, r.navTriangle);
		EXPECT_EQ(kNoCeiling, r.position[2]);
		EXPECT_EQ(kNoFloor, r.minHeight);
		EXPECT_EQ(1, r.lane);
		EXPECT_EQ(1, r.wallsActive);
	}
	// Without a triangle: 999999, and the first call sets the position.
	const float p[3] = {10, 20, 30};
	// setPosition returns the height held before the call when there is no triangle. A fresh
	// record holds kNoCeiling there, so the first call gives that and the second gives the 30 just
	// stored.
	EXPECT_EQ(kNoCeiling, o.setPosition(p, 50.0f, 0, 0));
	EXPECT_EQ(10.0f, o.records[0].position[0]);
	EXPECT_EQ(30.0f, o.records[0].position[2]);
	const float q[3] = {40, 50, 60};
	EXPECT_EQ(30.0f, o.setPosition(q, 50.0f, 0, 0));
	EXPECT_EQ(10.0f, o.records[0].position[0]); // kept without a triangle
	// The target follows each request even though the position stays put.
	EXPECT_EQ(40.0f, o.records[0].target[0]);
	o.resetRecords();
	EXPECT_EQ(1, o.records[0].wallsActive);
	// After a reset only record 0 keeps its walls active.
	EXPECT_EQ(0, o.records[1].wallsActive);
	EXPECT_EQ(0, o.records[2].wallsWereActive);
	o.setBodyActive(1, 1);
	// setBodyActive moves the old state into wallsWereActive before storing the new one, so a
	// change from 0 to 1 can be seen.
	EXPECT_EQ(0, o.records[1].wallsWereActive);
	EXPECT_EQ(1, o.records[1].wallsActive);
}

TEST_F(BodyRecords, HeightsTable)
{
	struct SCase
	{
		const char* name;
		float ground;
		float support;       // flat support height, or -1 none
		bool slab;
		float floor, ceiling, step;
		float minHeight;
		float expectHeight;
		bool expectSqueezed;
	};
	// The sentinels switch a limit off. The two squeezed rows differ only in the floor: ground 120
	// is above the ceiling of 100 in both, but the flag is set for a floor of 60, below that
	// ceiling, and not for 160, above it.
	const SCase cases[] = {
		{"ground only", 20, -1, false, kNoFloor, kNoCeiling, 50, kNoFloor, 20, false},
		{"support above ground", 20, 50, false, kNoFloor, kNoCeiling, 50, kNoFloor, 50, false},
		{"support below ground", 20, 10, false, kNoFloor, kNoCeiling, 50, kNoFloor, 20, false},
		{"slab takes the floor", 20, 50, true, 70, kNoCeiling, 50, kNoFloor, 70, false},
		{"squeezed", 120, -1, false, 60, 100, 50, kNoFloor, 120, true},
		{"not squeezed over a high floor", 120, -1, false, 160, 100, 50, kNoFloor, 120, false},
		{"min height", 20, -1, false, kNoFloor, kNoCeiling, 50, 300, 300, false},
	};
	for (const SCase& c : cases)
	{
		SCOPED_TRACE(c.name);
		NavMeshWriter w;
		setTownKinds(w);
		// All three corners share one height, so the ground is the same wherever the body moves on
		// the triangle.
		const std::int32_t a[3] = {0, 0, int(c.ground)}, b[3] = {800, 0, int(c.ground)}, d[3] = {0, 800, int(c.ground)};
		w.addTriangleAt(kWalkway, a, b, d);
		loadLevel(w);
		PhysicAttributes& o = object();
		const float start[3] = {100, 100, 0};
		o.setNavTriangle(kWalkway, 0, start);
		BodyRecord& r = o.records[0];
		if (c.support >= 0)
		{
			// Three corners of x, y, z at one height, so the support is flat too.
			const float support[9] = {-10, -10, c.support, 10, -10, c.support, -10, 10, c.support};
			std::memcpy(r.support, support, sizeof support);
		}
		// With a slab the support's own height is passed over: support 50 with floor 70 gives 70.
		r.supportIsSlab = c.slab;
		r.floor = c.floor;
		r.ceiling = c.ceiling;
		r.minHeight = c.minHeight;
		const float to[3] = {200, 200, 0};
		EXPECT_FLOAT_EQ(c.expectHeight, o.setPosition(to, c.step, 0, 0));
		EXPECT_EQ(c.expectSqueezed, o.squeezed != 0);
		TearDown();
	}
}

TEST_F(BodyRecords, WaterHeightTable)
{
	struct SCase
	{
		float clock, x, expect;
	};
	// The values fit a wave 15 high, 2500 long and 6 clock units in period: a quarter of the
	// length (625) or of the period (1.5) gives the crest, half the length gives 0. The height at
	// -625 equals that at 625, where a plain sine would give -15.
	const SCase cases[] = {
		{0.0f, 625, 15}, {0.0f, -625, 15}, {0.0f, 1250, 0}, {0.0f, 1875, -15}, {1.5f, 0, 15}, {6.0f, 625, 15},
	};
	PhysicAttributes::createWorld();
	PhysicAttributes& o = object();
	for (const SCase& c : cases)
	{
		gWaveTime = c.clock;
		const float p[3] = {c.x, 0, 0};
		EXPECT_NEAR(c.expect, o.getWaterHeight(p), 1e-4) << c.clock << " " << c.x;
	}
	// The level is added to the wave: 100 + 15.
	o.waterLevel = 100;
	gWaveTime = 0.0f;
	const float p[3] = {625, 0, 0};
	EXPECT_NEAR(115.0f, o.getWaterHeight(p), 1e-4);
}

TEST_F(BodyRecords, CopyAndSetPositionFrom)
{
	loadLevel(corridor(false));
	PhysicAttributes& car = object(3);
	const float start[3] = {300, 100, 0};
	car.setNavTriangle(kWalkway, 0, start);
	const float wheel[3] = {500, 300, 0};
	// Record 2 has no triangle of its own yet, so its walk starts from record 0's, which must stay
	// unchanged. Point (500, 300) is in the upper half of cell 1, triangle 3, stored as the index
	// position 3 * 3 = 9.
	EXPECT_EQ(0.0f, car.setPositionFrom(0, 50.0f, wheel, 2));
	EXPECT_EQ(9, car.records[2].navTriangle);
	EXPECT_EQ(0, car.records[0].navTriangle);
	PhysicAttributes& rider = object(1);
	rider.copyBodyFrom(car, 2, 0);
	EXPECT_EQ(9, rider.records[0].navTriangle);
	// The rider had no triangle before, so the copy counts as a change of triangle.
	EXPECT_EQ(1, rider.records[0].triangleChanged);
	EXPECT_EQ(500.0f, rider.records[0].position[0]);
}

TEST_F(BodyRecords, WithoutAMeshTheLevelRunsOnPositionsAlone)
{
	NavMeshWriter broken = corridor(true);
	broken.setFault(NavMeshWriter::ENF_NEIGHBOUR);
	const std::string bytes = broken.bytes();
	{
		// The capture ends with this block, keeping the loader's warning out of the count taken
		// below.
		LogCapture log(lumora::ELL_WARNING);
		EXPECT_FALSE(PhysicAttributes::navMesh().loadFromMemory(bytes.data(), bytes.size(), "./nav_mesh_arrays.bin"));
	}
	PhysicAttributes::createWorld();
	PhysicAttributes& o = object();
	const float p[3] = {300, 100, 7};
	LogCapture log(lumora::ELL_WARNING);
	// No group exists to hold the triangle: the call warns and leaves the record without one, but
	// still places it at p.
	o.setNavTriangle(kWalkway, 0, p);
	EXPECT_EQ(1u, log.count(lumora::ELL_WARNING));
	EXPECT_EQ(kNoTriangle, o.records[0].navTriangle);
	EXPECT_EQ(300.0f, o.records[0].position[0]);
	EXPECT_EQ(0u, walls().size());
	const float q[3] = {500, 300, 9};
	EXPECT_EQ(7.0f, o.setPosition(q, 50.0f, 0, 0));
	EXPECT_EQ(300.0f, o.records[0].position[0]);
	float hit[3], normal[3];
	// 1 is the whole length of the line, meaning nothing was hit.
	EXPECT_EQ(1.0f, PhysicAttributes::intersectLineWithNavMesh(o, p, q, hit, normal));
}

class Walls : public PhysicsWorldTest
{
};

TEST_F(Walls, EdgeLengthThreshold)
{
	// The limit itself is too short: a length of exactly 2 fails and 2.01 passes.
	EXPECT_FALSE(PhysicAttributes::wallEdgeLongEnough(2.0f, 0.0f));
	EXPECT_FALSE(PhysicAttributes::wallEdgeLongEnough(0.0f, -2.0f));
	EXPECT_TRUE(PhysicAttributes::wallEdgeLongEnough(2.01f, 0.0f));
	EXPECT_TRUE(PhysicAttributes::wallEdgeLongEnough(0.0f, 2.01f));
}

TEST_F(Walls, OneFaceGivesOneSlabBehindIt)
{
	struct SCase
	{
		int records;
		float thickness;
	};
	// An object with three records gets a thicker slab than one with a single record.
	for (const SCase& c : {SCase{1, 2.0f}, SCase{3, 3.0f}})
	{
		SCOPED_TRACE(c.records);
		loadLevel(wallSquare());
		PhysicAttributes& o = object(c.records);
		const float start[3] = {800, 200, 0};
		o.setNavTriangle(kWalkway, 0, start);
		const std::vector<SWall> all = walls();
		ASSERT_EQ(1u, all.size());
		const SWall& w = all[0];
		// Physics units are mesh units divided by 100. The wall is anchored at the far end of the
		// face's bottom edge, (1000, 0), giving (10, 0).
		EXPECT_FLOAT_EQ(10.0f, w.x);
		EXPECT_FLOAT_EQ(0.0f, w.y);
		// Corners are relative to the anchor: the slab extends towards +x, behind the face, and 8
		// along it for the face's 800 units.
		const std::vector<float> corners = {0, 0, c.thickness, 0, c.thickness, 8, 0, 8};
		ASSERT_EQ(corners.size(), w.corners.size());
		for (std::size_t i = 0; i < corners.size(); ++i)
			EXPECT_NEAR(corners[i], w.corners[i], 1e-5) << i;
		// Under Box2D's default filter, category 0 matches no mask, so shapes outside the group
		// pass through. Shapes sharing the same positive group always collide; slot + 1 keeps the
		// number above 0 for slot 0, as 0 would mean no group.
		EXPECT_EQ(0, w.category);
		EXPECT_EQ(0xFFFF, w.mask);
		EXPECT_EQ(o.slot + 1, w.group);
		EXPECT_FLOAT_EQ(0.2f, w.friction);
		EXPECT_FLOAT_EQ(1.0f, w.density);
		// The vertical extent stays in mesh units, not divided by 100.
		EXPECT_EQ(0.0f, w.bottom);
		EXPECT_EQ(600.0f, w.top);
		// Another call keeps the wall and makes no copy.
		const std::uint16_t* own = PhysicAttributes::navMesh().indices(kWalkway);
		// own[2] is triangle 0's third corner, (1000, 800), which the face touches, so this call
		// meets the same face again.
		o.createWallsAtVertex(0, own[2]);
		EXPECT_EQ(1u, walls().size());
		EXPECT_EQ(1, o.wallCount(0));
		// A body behind the face gets none.
		o.records[0].target[0] = 1200;
		// The rebuild judges the side by the target: 1200 is past the face at x 1000, though the
		// record's position has not moved.
		o.rebuildWalls(0);
		EXPECT_EQ(0u, walls().size());
		// Destroy removes them.
		o.records[0].target[0] = 800;
		o.rebuildWalls(0);
		EXPECT_EQ(1u, walls().size());
		o.destroy();
		EXPECT_EQ(0u, walls().size());
		// The next case loads a fresh level, so this one is torn down by hand; the framework runs
		// TearDown once more at the end.
		TearDown();
	}
}

TEST_F(Walls, ABodyMovingAwayFromAFaceGetsNoWall)
{
	loadLevel(wallSquare());
	physics::b2BodyDef def;
	// A body without mass is static in Box2D; the chassis needs some to count as moving.
	def.massData.mass = 1.0f;
	def.massData.I = 1.0f;
	physics::b2Body* chassis = PhysicAttributes::world()->CreateBody(&def);
	struct SCase
	{
		float vx;
		std::size_t walls;
	};
	for (const SCase& c : {SCase{-1.0f, 0}, SCase{1.0f, 1}})
	{
		// Set before setNavTriangle, because that call builds the walls. The face is at x 1000, so
		// a body at 800 moving by -1 leaves it and one moving by +1 approaches it.
		chassis->SetLinearVelocity(physics::b2Vec2(c.vx, 0.0f));
		PhysicAttributes car;
		car.create(1, chassis, true);
		const float start[3] = {800, 200, 0};
		car.setNavTriangle(kWalkway, 0, start);
		EXPECT_EQ(c.walls, walls().size()) << c.vx;
		car.destroy();
	}
	PhysicAttributes::world()->DestroyBody(chassis);
}

TEST_F(Walls, CorridorWallsFromTheFanWalk)
{
	loadLevel(corridor(true));
	PhysicAttributes& o = object();
	// Cell 1's upper triangle: corners (400, 0), (800, 400), (400, 400). The faces on y 400 face -y;
	// the fan walk reaches the vertices (0, 400), (800, 0), (1200, 400) and (0, 0), (400, 0) ... and
	// each face over them gives its bottom edge's wall, anchored at the edge's far end.
	const float start[3] = {500, 300, 0};
	o.setNavTriangle(kWalkway, 9, start);
	std::vector<SWall> all = walls();
	std::vector<std::pair<float, float>> anchors;
	for (const SWall& w : all)
	{
		anchors.emplace_back(w.x, w.y);
		ASSERT_EQ(8u, w.corners.size());
		EXPECT_FLOAT_EQ(0.0f, w.corners[0]);
		EXPECT_FLOAT_EQ(0.0f, w.corners[1]);
		EXPECT_NEAR(0.0f, w.corners[2], 1e-6); // slab behind the face: +y
		EXPECT_NEAR(2.0f, w.corners[3], 1e-6);
		EXPECT_NEAR(-4.0f, w.corners[6], 1e-6); // the edge runs -x, from B0 back to A0
		EXPECT_NEAR(0.0f, w.corners[7], 1e-6);
	}
	// Sorted so that the order in which the walk meets the faces does not matter.
	std::sort(anchors.begin(), anchors.end());
	// Faces (0..400), (400..800), (800..1200) on y 400: the walls start at each face's east end.
	const std::vector<std::pair<float, float>> expected = {{4.0f, 4.0f}, {8.0f, 4.0f}, {12.0f, 4.0f}};
	EXPECT_EQ(expected, anchors);
	// Three faces are six wall triangles, yet each face yields one wall, from its bottom edge.
	EXPECT_EQ(3, o.wallCount(0));
}

TEST_F(Walls, AThirteenthWallIsNotMade)
{
	// Thirteen faces around one vertex of a walkway triangle, each long enough and facing it.
	NavMeshWriter w;
	setTownKinds(w);
	const std::int32_t a[3] = {0, 0, 0}, b[3] = {4000, 0, 0}, c[3] = {0, 4000, 0};
	w.addTriangleAt(kWalkway, a, b, c);
	for (int i = 0; i < 13; ++i)
		w.addWallFace(kWalls, 0, 0, 400 + 100 * i, 2000, 0, 300 + 4 * i); // from the origin, facing the triangle
	loadLevel(w);
	PhysicAttributes& o = object();
	const float start[3] = {1000, 1000, 0};
	LogCapture log(lumora::ELL_WARNING);
	o.setNavTriangle(kWalkway, 0, start);
	EXPECT_EQ(1u, log.count(lumora::ELL_WARNING)) << log.text();
	o.rebuildWalls(0);
	EXPECT_EQ(1u, log.count(lumora::ELL_WARNING)) << log.text(); // once per record
	EXPECT_EQ(12, o.wallCount(0));
	EXPECT_EQ(12u, walls().size()); // no body outside the record
}

} // namespace

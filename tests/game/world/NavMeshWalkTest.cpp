#include <cmath>
#include <cstdlib>
#include <vector>

#include <gtest/gtest.h>

#include "Game/World/NavMesh.h"
#include "NavMeshFixtures.h"
#include "PhysicsWorldFixture.h"
#include "fixtures/LogCapture.h"

namespace
{
using namespace nav_fixtures;
using physics_sentinel::kNoCeiling;

class NavMeshWalk : public PhysicsWorldTest
{
protected:
	static void countCrossing(void* context, int group, int tri)
	{
		static_cast<std::vector<int>*>(context)->push_back(group * 8192 + tri);
	}
	NavMesh& mesh() { return PhysicAttributes::navMesh(); }
};

TEST_F(NavMeshWalk, WalksTable)
{
	struct SCase
	{
		const char* name;
		int cellBlocked;       // -1 none
		float from[2];
		float to[2];
		int index;             // record walked
		int guard;
		float expectHeight;    // kNoCeiling for a failed walk
		int expectCrossings;
		int expectTriangle;    // triangle number the record ends on
		bool expectChanged;
	};
	const SCase cases[] = {
		{"same triangle", -1, {300, 100}, {350, 50}, 0, 0, 0.0f, 0, 0, false},
		{"two crossings", -1, {300, 100}, {700, 100}, 0, 0, 0.0f, 2, 2, true},
		{"one crossing", -1, {300, 100}, {500, 300}, 0, 0, 0.0f, 1, 3, true},
		// The neighbour is blocked and there is no link; record 0 is placed by the whole-mesh search.
		{"blocked, record 0 located", 1, {300, 100}, {1100, 100}, 0, 1, 0.0f, 0, 4, true},
		// A guarded record other than 0 stays where it was.
		{"blocked, guarded record 1", 1, {300, 100}, {1100, 100}, 1, 1, kNoCeiling, 0, 0, false},
		// A point inside the blocked cell: no open triangle holds it.
		{"into the blocked cell", 1, {300, 100}, {700, 100}, 0, 1, kNoCeiling, 0, 0, false},
	};
	for (const SCase& c : cases)
	{
		SCOPED_TRACE(c.name);
		loadLevel(c.cellBlocked < 0 ? corridor(true) : blockedRow());
		PhysicAttributes& o = object(2);
		const float start[3] = {c.from[0], c.from[1], 0.0f};
		o.setNavTriangle(kWalkway, 0, start);
		if (c.index == 1)
			o.setPositionFrom(0, 50.0f, start, 1);
		std::vector<int> crossings;
		mesh().setCrossingObserver(&NavMeshWalk::countCrossing, &crossings);
		const int rebuildsBefore = PhysicAttributes::wallRebuilds();
		const float to[3] = {c.to[0], c.to[1], 0.0f};
		const float h = o.setPosition(to, 50.0f, c.index, c.guard);
		mesh().setCrossingObserver(nullptr, nullptr);
		const BodyRecord& r = o.records[c.index];
		if (c.expectHeight == kNoCeiling)
			EXPECT_EQ(0.0f, h); // the old position's height
		else
			EXPECT_EQ(c.expectHeight, h);
		EXPECT_EQ(std::size_t(c.expectCrossings), crossings.size());
		EXPECT_EQ(3 * c.expectTriangle, r.navTriangle);
		EXPECT_EQ(c.expectChanged, r.triangleChanged != 0);
		EXPECT_EQ(c.expectChanged ? 1 : 0, PhysicAttributes::wallRebuilds() - rebuildsBefore);
		if (c.expectHeight == kNoCeiling)
			EXPECT_EQ(c.from[0], r.position[0]);
		else
			EXPECT_EQ(c.to[0], r.position[0]);
		TearDown();
	}
}

TEST_F(NavMeshWalk, APointInTheTriangleStampsOnlyIt)
{
	loadLevel(corridor(false));
	PhysicAttributes& o = object();
	const float start[3] = {300, 100, 0};
	o.setNavTriangle(kWalkway, 0, start);
	const float to[3] = {320, 60, 0};
	EXPECT_EQ(0.0f, o.setPosition(to, 50.0f, 0, 0));
	for (int t = 0; t < mesh().triangleCount(kWalkway); ++t)
		EXPECT_EQ(t == 0, mesh().isVisited(kWalkway, t)) << t;
}

TEST_F(NavMeshWalk, PlaneHeightOnASlope)
{
	NavMeshWriter w;
	setTownKinds(w);
	const std::int32_t a[3] = {0, 0, 0}, b[3] = {800, 0, 200}, c[3] = {0, 800, 0};
	w.addTriangleAt(kWalkway, a, b, c);
	loadLevel(w);
	PhysicAttributes& o = object();
	const float start[3] = {100, 100, 0};
	o.setNavTriangle(kWalkway, 0, start);
	const float to[3] = {400, 200, 0};
	EXPECT_FLOAT_EQ(100.0f, o.setPosition(to, 50.0f, 0, 0));
}

TEST_F(NavMeshWalk, AStampThatWrapsClearsTheOldMarks)
{
	loadLevel(corridor(false));
	mesh().advanceStamp();
	mesh().markVisited(kWalkway, 3);
	for (int i = 0; i < 16384; ++i)
		mesh().advanceStamp();
	EXPECT_FALSE(mesh().isVisited(kWalkway, 3));
	// And a walk through it still succeeds.
	PhysicAttributes& o = object();
	const float start[3] = {300, 100, 0};
	o.setNavTriangle(kWalkway, 0, start);
	const float to[3] = {500, 300, 0};
	EXPECT_EQ(0.0f, o.setPosition(to, 50.0f, 0, 1));
	EXPECT_EQ(9, o.records[0].navTriangle);
}

TEST_F(NavMeshWalk, NonFinitePointsChangeNothing)
{
	loadLevel(corridor(false));
	PhysicAttributes& o = object();
	const float start[3] = {300, 100, 0};
	o.setNavTriangle(kWalkway, 0, start);
	const float bad[3] = {NAN, 100, 0};
	LogCapture log(lumora::ELL_WARNING);
	EXPECT_EQ(0.0f, o.setPosition(bad, 50.0f, 0, 0));
	EXPECT_EQ(300.0f, o.records[0].position[0]);
	EXPECT_EQ(300.0f, o.records[0].target[0]);
	EXPECT_EQ(1u, log.count(lumora::ELL_WARNING));
	float hit[3], normal[3];
	const float end[3] = {INFINITY, 0, 0};
	EXPECT_EQ(1.0f, PhysicAttributes::intersectLineWithNavMesh(o, start, end, hit, normal));
}

TEST_F(NavMeshWalk, RandomPointWithZeroRadiiIsTheNearestCentroid)
{
	loadLevel(corridor(false));
	for (unsigned seed = 1; seed < 20; ++seed)
	{
		std::srand(seed);
		float out[3];
		std::uint16_t position = 0;
		const float centre[3] = {700, 120, 0}; // nearest: cell 1's lower triangle
		ASSERT_TRUE(mesh().randomNavPoint(out, kWalkway, &position, centre, 0, 0));
		EXPECT_EQ(6, position);
	}
	// Within a ring the first centroid found in it is taken.
	float out[3];
	std::uint16_t position = 0;
	const float centre[3] = {0, 0, 0};
	ASSERT_TRUE(mesh().randomNavPoint(out, kWalkway, &position, centre, 0, 1e6f));
	EXPECT_EQ(0, position % 3);
	LogCapture log(lumora::ELL_WARNING);
	EXPECT_FALSE(mesh().randomNavPoint(out, kJunction, &position, centre, 0, 0)); // empty group
	EXPECT_EQ(1u, log.count(lumora::ELL_WARNING));
}

TEST_F(NavMeshWalk, StepAlongTable)
{
	// Without a triangle the from point comes back and nothing changes.
	{
		loadLevel(roadQuad());
		PhysicAttributes& o = object();
		float q[3];
		const float from[3] = {1, 2, 3};
		o.records[0].lane = 3;
		mesh().stepAlongNavMesh(q, o, 0, 1, from);
		EXPECT_EQ(1.0f, q[0]);
		EXPECT_EQ(2.0f, q[1]);
		EXPECT_EQ(3.0f, q[2]);
		EXPECT_EQ(3, o.records[0].lane);
		EXPECT_EQ(physics_sentinel::kNone, o.records[0].routeEdge);
		TearDown();
	}
	// Lane 3 on a two-lane road becomes 2; across the cross-over the waypoint is 3/4 along the exit.
	{
		loadLevel(roadQuad());
		PhysicAttributes& o = object();
		const float start[3] = {800, 200, 0};
		o.setNavTriangle(kRoad, 0, start);
		o.records[0].lane = 3;
		float q[3];
		mesh().stepAlongNavMesh(q, o, 0, 1, start);
		EXPECT_EQ(2, o.records[0].lane);
		EXPECT_EQ(3, o.records[0].routeTriangle); // the partner triangle
		EXPECT_EQ(1, o.records[0].routeEdge);     // its edge c -> d
		EXPECT_FLOAT_EQ(250.0f, q[0]);            // c + 0.75 (d - c)
		EXPECT_FLOAT_EQ(800.0f, q[1]);
		// The next step crosses an edge with no neighbour: the route ends.
		mesh().stepAlongNavMesh(q, o, 0, 1, start);
		EXPECT_EQ(physics_sentinel::kNone, o.records[0].routeEdge);
		EXPECT_EQ(start[0], q[0]);
		TearDown();
	}
	// Into the junction: a 5000 ms stop, and none again until the timer has run down.
	{
		loadLevel(roadJunctionWater());
		PhysicAttributes& o = object();
		const float start[3] = {600, 200, 0};
		o.setNavTriangle(kRoad, 0, start);
		float q[3];
		mesh().stepAlongNavMesh(q, o, 0, 1, start);
		EXPECT_EQ(1, o.records[0].routeEdge);
		EXPECT_EQ(1, o.records[0].atJunction);
		EXPECT_EQ(5000, o.junctionTimer);
		EXPECT_FLOAT_EQ(800.0f, q[0]);
		EXPECT_FLOAT_EQ(400.0f, q[1]);
		o.records[0].atJunction = 0;
		o.records[0].routeEdge = physics_sentinel::kNone;
		o.updateJunctionTimer(4000);
		mesh().stepAlongNavMesh(q, o, 0, 1, start);
		EXPECT_EQ(0, o.records[0].atJunction);
		EXPECT_EQ(1000, o.junctionTimer);
		o.updateJunctionTimer(1000);
		o.records[0].routeEdge = physics_sentinel::kNone;
		mesh().stepAlongNavMesh(q, o, 0, 1, start);
		EXPECT_EQ(1, o.records[0].atJunction);
		EXPECT_EQ(5000, o.junctionTimer);
		TearDown();
	}
	// A pedestrian on the road finds no exit it may take and goes to the nearest walkway centroid;
	// with no walkway at all it stays.
	{
		loadLevel(roadJunctionWater());
		PhysicAttributes& o = object();
		const float start[3] = {600, 200, 0};
		o.setNavTriangle(kRoad, 0, start);
		float q[3];
		LogCapture log(lumora::ELL_WARNING);
		mesh().stepAlongNavMesh(q, o, 0, 0, start);
		EXPECT_EQ(start[0], q[0]);
		EXPECT_EQ(physics_sentinel::kNone, o.records[0].routeEdge);
	}
}

TEST_F(NavMeshWalk, SpawnPointsTable)
{
	// A lane along +x turns the car from +y to +x.
	{
		NavMeshWriter w;
		setTownKinds(w);
		const std::int32_t a[3] = {0, 0, 0}, b[3] = {800, 0, 0}, c[3] = {800, 400, 0};
		w.addTriangleAt(kRoad, a, b, c, 0, 0x01);
		loadLevel(w);
		std::vector<SNavSpawnPoint> points;
		const float box[6] = {-1e5f, -1e5f, -1e5f, 1e5f, 1e5f, 1e5f};
		mesh().collectSpawnPoints(3, box, points);
		ASSERT_EQ(1u, points.size());
		EXPECT_EQ(kRoad, points[0].group);
		EXPECT_EQ(1, points[0].valid);
		EXPECT_NEAR(0.0f, points[0].rotation[0], 1e-6);
		EXPECT_NEAR(0.0f, points[0].rotation[1], 1e-6);
		EXPECT_NEAR(-0.70711f, points[0].rotation[2], 1e-5);
		EXPECT_NEAR(0.70711f, points[0].rotation[3], 1e-5);
		TearDown();
	}
	// Characters: eight second-walkway matches keep the 4th and the 8th.
	{
		NavMeshWriter w;
		setTownKinds(w);
		w.setGroupOfKind(NavMesh::ENK_SECOND_WALKWAY, 2);
		const std::int32_t far0[3] = {40000, 40000, 0}, far1[3] = {40400, 40000, 0}, far2[3] = {40000, 40400, 0};
		w.addTriangleAt(kWalkway, far0, far1, far2);
		for (int i = 0; i < 4; ++i)
		{
			const std::int32_t a[3] = {400 * i, 0, 0}, b[3] = {400 * i + 400, 0, 0}, c[3] = {400 * i + 400, 400, 0},
							   d[3] = {400 * i, 400, 0};
			w.addQuad(2, a, b, c, d);
		}
		loadLevel(w);
		std::vector<SNavSpawnPoint> points;
		const float box[6] = {0, 0, -10, 1600, 400, 10};
		mesh().collectSpawnPoints(8, box, points);
		ASSERT_EQ(2u, points.size());
		EXPECT_EQ(3 * 3, points[0].triangle);
		EXPECT_EQ(3 * 7, points[1].triangle);
		EXPECT_EQ(0.0f, points[0].rotation[3]);
		points.clear();
		mesh().collectSpawnPoints(4, box, points); // no such type
		EXPECT_TRUE(points.empty());
		TearDown();
	}
	// Boats: the water group.
	{
		loadLevel(roadJunctionWater());
		std::vector<SNavSpawnPoint> points;
		const float box[6] = {-1e5f, -1e5f, -1e5f, 1e5f, 1e5f, 1e5f};
		mesh().collectSpawnPoints(5, box, points);
		ASSERT_EQ(2u, points.size());
		EXPECT_EQ(kWater, points[0].group);
		EXPECT_FLOAT_EQ(-100.0f, points[0].centroid[2]);
	}
}

} // namespace

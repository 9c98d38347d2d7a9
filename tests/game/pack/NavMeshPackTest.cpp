/*
 * Loads the pack's navigation mesh and checks it against the town's layout: the group that holds a
 * point, and the way stepAlongNavMesh leads a car along a lane and through a junction. Each test
 * gets a freshly loaded mesh and one object, whose record 0 carries the group and the route. The
 * driving tests clear those fields, locate the start point and only then step. Where
 * NAVMESHDUMP_PATH is defined, a further test runs the dump tool on the same mesh file.
 */
#include <cstdlib>
#include <string>
#include <utility>
#include <vector>

#include <gtest/gtest.h>

#include "Game/World/NavMesh.h"
#include "Game/World/PhysicAttributes.h"
#include "SamplePackRun.h"
#include "game/SamplePackFixture.h"
#include "samplepack/SampleTown.h"

namespace
{
namespace st = sample_town;

std::string packMeshPath()
{
	return std::string(samplePackDataDir()) + "/" + st::kPackFolder + "/" + st::kNavMeshFile;
}

class TownNavMesh : public ::testing::Test
{
protected:
	void SetUp() override
	{
		const std::string bytes = pack_test::readFileBytes(packMeshPath());
		ASSERT_FALSE(bytes.empty());
		ASSERT_TRUE(mMesh.loadFromMemory(bytes.data(), bytes.size(), st::kNavMeshFile));
		mObject.create(1, nullptr, false);
	}
	void TearDown() override { mObject.destroy(); }

	//! The group holding the point, or -1.
	int groupAt(float x, float y)
	{
		// Works on a copy, so a lookup leaves the object's own record as it was.
		BodyRecord r = mObject.records[0];
		const float p[3] = {x, y, 0};
		return mMesh.locate(r, p) ? r.navGroup : -1;
	}

	NavMesh mMesh;
	PhysicAttributes mObject;
};

TEST_F(TownNavMesh, GroupsFollowTheTown)
{
	for (int k = 0; k < 8; ++k)
		EXPECT_EQ(st::kNavGroupOfKind[k], mMesh.storedGroupOfKind(k));
	for (int i = 0; i < st::kAvenueCount; ++i)
		for (int j = 0; j < st::kStreetCount; ++j)
		{
			const st::SRect r = st::junction(i, j);
			EXPECT_EQ(st::kNavJunctionGroup, groupAt((r.X0 + r.X1) / 2.0f, (r.Y0 + r.Y1) / 2.0f)) << i << " " << j;
		}
	// Buildings are holes in the mesh, so locate has to fail at the middle of each footprint.
	for (const st::SBuilding& b : st::kBuildings)
		EXPECT_EQ(-1, groupAt((b.Footprint.X0 + b.Footprint.X1) / 2.0f, (b.Footprint.Y0 + b.Footprint.Y1) / 2.0f))
			<< b.Name;
	// The open sea south of the pier (the sea's own centre lies on the pier's end).
	EXPECT_EQ(st::kNavWaterGroup, groupAt((st::kSea.X0 + st::kSea.X1) / 2.0f, (st::kSea.Y0 + st::kPier.Y0) / 2.0f));
	EXPECT_EQ(st::kNavWalkwayGroup, groupAt(st::kSquareCentre.X, st::kSquareCentre.Y));
	EXPECT_EQ(st::kNavWalkwayGroup, groupAt(st::kPlayerStart.X, st::kPlayerStart.Y));
}

TEST_F(TownNavMesh, EveryLaneDrivesOnTheRight)
{
	// Sample each lane's centre line every 100 units between the junctions: the road triangle there
	// leads a car on along the lane, to the middle of the lane further on.
	struct SLane
	{
		bool avenue;
		int road;
		int lane;     // 1 west or south lane, 2 east or north lane
		int dx, dy;   // driving direction
	};
	std::vector<SLane> lanes;
	for (int i = 0; i < st::kAvenueCount; ++i)
	{
		// The west lane is driven south and the east lane north, which is traffic keeping right.
		lanes.push_back({true, i, 1, 0, -1});
		lanes.push_back({true, i, 2, 0, 1});
	}
	for (int j = 0; j < st::kStreetCount; ++j)
	{
		lanes.push_back({false, j, 1, 1, 0});
		lanes.push_back({false, j, 2, -1, 0});
	}
	int checked = 0;
	for (const SLane& lane : lanes)
	{
		const std::int32_t start = lane.avenue ? st::avenueWest(lane.road) : st::streetSouth(lane.road);
		// Lane 1 has its centre half a lane beyond the walkway, lane 2 one and a half lanes beyond
		// it.
		const float across = start + st::kWalkwayWidth + (lane.lane - 0.5f) * st::kLaneWidth;
		// From the first junction to the last: beyond them the carriageways end at the town's edge.
		const st::SRect first = st::junction(0, 0), last = st::junction(st::kAvenueCount - 1, st::kStreetCount - 1);
		const std::int32_t from = lane.avenue ? first.Y0 : first.X0;
		const std::int32_t to = lane.avenue ? last.Y1 : last.X1;
		for (std::int32_t along = from + 50; along < to; along += 100)
		{
			const float x = lane.avenue ? across : along, y = lane.avenue ? along : across;
			const float p[3] = {x, y, 0};
			BodyRecord& r = mObject.records[0];
			// Clears what the previous sample left, so the group read below comes from this
			// locate.
			r.navGroup = -1;
			ASSERT_TRUE(mMesh.locate(r, p)) << x << " " << y;
			// Inside a junction a route may turn off the lane, so those samples are passed over
			// here; the junction test covers them.
			if (r.navGroup == st::kNavJunctionGroup)
				continue;
			ASSERT_EQ(st::kNavRoadGroup, r.navGroup) << x << " " << y;
			// With no edge, triangle or group kept from the previous sample, each sample begins a
			// new route.
			r.routeEdge = r.routeTriangle = physics_sentinel::kNone;
			r.routeGroup = physics_sentinel::kNone;
			r.lane = 1;
			mObject.junctionTimer = 1; // no junction stops here
			float q[3];
			mMesh.stepAlongNavMesh(q, mObject, 0, 1, p);
			// The step projected on the driving direction: in a lane with direction (0, -1), a
			// move from y = 1000 to y = 900 gives +100.
			const float ahead = (q[0] - x) * lane.dx + (q[1] - y) * lane.dy;
			EXPECT_GT(ahead, 0.0f) << x << " " << y;
			// The coordinate across the lane must not change, so the car stays on the centre line.
			EXPECT_FLOAT_EQ(across, lane.avenue ? q[0] : q[1]) << x << " " << y;
			++checked;
		}
	}
	// Guards against a pass in which nearly every sample was skipped as a junction.
	EXPECT_GT(checked, 1000);
}

//! The directions of the lanes whose centre line holds the point (a junction's edge may hold two).
std::vector<std::pair<int, int>> laneDirectionsAt(float x, float y)
{
	// The coordinates are compared exactly, so a point even slightly off a centre line gets no
	// direction from that lane, and the caller's check on the way out fails.
	std::vector<std::pair<int, int>> found;
	for (int i = 0; i < st::kAvenueCount; ++i)
	{
		const float west = static_cast<float>(st::avenueWest(i) + st::kWalkwayWidth);
		if (x == west + 0.5f * st::kLaneWidth)
			found.push_back({0, -1}); // traffic keeps right: the west lane runs south
		if (x == west + 1.5f * st::kLaneWidth)
			found.push_back({0, 1});
	}
	for (int j = 0; j < st::kStreetCount; ++j)
	{
		const float south = static_cast<float>(st::streetSouth(j) + st::kWalkwayWidth);
		if (y == south + 0.5f * st::kLaneWidth)
			found.push_back({1, 0});
		if (y == south + 1.5f * st::kLaneWidth)
			found.push_back({-1, 0});
	}
	return found;
}

TEST_F(TownNavMesh, JunctionsLetACarTurnRightGoStraightOrTurnLeftButNeverLeaveAgainstALane)
{
	// Every lane that comes into a junction, 100 short of it: the route runs through the
	// junction's triangles and out onto the first road triangle beyond.
	struct SEntry
	{
		float x, y;
		int dx, dy;
	};
	int seen[3] = {0, 0, 0}; // right, straight, left
	int routes = 0;
	// A fixed seed makes any choice drawn from std::rand the same on every run with the same
	// library.
	std::srand(7);
	for (int i = 0; i < st::kAvenueCount; ++i)
		for (int j = 0; j < st::kStreetCount; ++j)
		{
			const st::SRect r = st::junction(i, j);
			// The four names are driving directions: south and north are the x of the avenue's
			// lanes, east and west the y of the street's lanes.
			const float south = r.X0 + 0.5f * st::kLaneWidth, north = r.X0 + 1.5f * st::kLaneWidth;
			const float east = r.Y0 + 0.5f * st::kLaneWidth, west = r.Y0 + 1.5f * st::kLaneWidth;
			const SEntry entries[] = {{south, r.Y1 + 100.0f, 0, -1}, {north, r.Y0 - 100.0f, 0, 1},
				{r.X0 - 100.0f, east, 1, 0}, {r.X1 + 100.0f, west, -1, 0}};
			for (const SEntry& in : entries)
				for (int attempt = 0; attempt < 4; ++attempt)
				{
					BodyRecord& rec = mObject.records[0];
					rec.navGroup = -1;
					const float p[3] = {in.x, in.y, 0};
					// Further attempts would start from the same point, so the loop ends at once
					// for this entry.
					if (!mMesh.locate(rec, p) || rec.navGroup != st::kNavRoadGroup)
						break; // the carriageway ends at the town's edge
					rec.routeEdge = rec.routeTriangle = rec.routeGroup = physics_sentinel::kNone;
					rec.lane = 1;
					mObject.junctionTimer = 1;
					bool inJunction = false, out = false;
					float last[2] = {in.x, in.y};
					// Every step passes the same p; progress along the route is kept in the object
					// and its record, not in the point. The limit of 40 ends a route that never
					// gets out.
					for (int step = 0; step < 40 && !out; ++step)
					{
						float q[3];
						mMesh.stepAlongNavMesh(q, mObject, 0, 1, p);
						ASSERT_NE(rec.routeEdge, physics_sentinel::kNone) << in.x << " " << in.y;
						// Stays set once the route has touched the junction, so the road triangle
						// the car starts on is not taken for the way out.
						inJunction |= rec.routeGroup == st::kNavJunctionGroup;
						if (inJunction && rec.routeGroup == st::kNavRoadGroup)
						{
							out = true;
							// The last leg alone gives the direction in which the car leaves.
							const float mx = q[0] - last[0], my = q[1] - last[1];
							bool along = false;
							int turn = -1;
							// At a point on two centre lines, the positive dot product picks the
							// lane that runs with the last leg; crossing and oncoming lanes give
							// zero or less.
							for (const auto& [dx, dy] : laneDirectionsAt(q[0], q[1]))
								if (mx * dx + my * dy > 0.0f)
								{
									along = true;
									// Coming in south (0, -1) and leaving west (-1, 0) gives 0 * 0
									// - (-1) * (-1) = -1, a right turn.
									const int cross = in.dx * dy - in.dy * dx; // > 0: a left turn
									turn = cross < 0 ? 0 : cross == 0 ? 1 : 2;
								}
							EXPECT_TRUE(along) << "from " << in.x << " " << in.y << " out at " << q[0] << " " << q[1];
							// turn is still -1 when no lane matched; that case has already failed
							// the check above and must not index seen.
							if (turn >= 0)
								++seen[turn];
						}
						last[0] = q[0];
						last[1] = q[1];
					}
					EXPECT_TRUE(out) << "a route from " << in.x << " " << in.y << " leaves the junction";
					++routes;
				}
		}
	EXPECT_GT(routes, 100);
	EXPECT_GT(seen[0], 0) << "right turns";
	EXPECT_GT(seen[1], 0) << "straight on";
	EXPECT_GT(seen[2], 0) << "left turns";
}

#ifdef NAVMESHDUMP_PATH
TEST(TownNavMeshDump, MarketAvenueRayAndLocates)
{
	const std::string dump = std::string(NAVMESHDUMP_PATH) + " " + pack_test::quoted(packMeshPath());
	const pack_test::SRun walk = pack_test::runCommand(dump + " --walk 61000 12300 61000 26300");
	ASSERT_EQ(0, walk.Exit) << walk.Err;
	const std::vector<std::string> lines = pack_test::lines(walk.Out);
	// At least a start line, one crossing and an end line, which the loop and the checks on front
	// and back rely on.
	ASSERT_GE(lines.size(), 3u);
	EXPECT_EQ(0u, lines.front().find("start group 0 (road)"));
	int junctions = 0;
	// Leaves out the first and last lines, which are checked on their own.
	for (std::size_t i = 1; i + 1 < lines.size(); ++i)
	{
		const bool road = lines[i].find("cross group 0 (road)") == 0;
		const bool junction = lines[i].find("cross group 2 (junction)") == 0;
		EXPECT_TRUE(road || junction) << lines[i];
		junctions += junction;
	}
	EXPECT_GT(junctions, 0);
	EXPECT_EQ(0u, lines.back().find("end group 0 ")) << lines.back();
	EXPECT_NE(std::string::npos, lines.back().find(" height 0")) << lines.back();

	// The ray falls from height 500 to -1, 501 units in all, and meets the ground at height 0
	// after 500 of them.
	const pack_test::SRun ray = pack_test::runCommand(dump + " --ray 61000 19300 500 61000 19300 -1");
	EXPECT_EQ("ray fraction 0.998004 point (61000, 19300, 0) normal (0, 0, 1)\n", ray.Out); // 500/501
	EXPECT_EQ("locate none\n", pack_test::runCommand(dump + " --locate 57200 18300").Out); // inside H01a
	EXPECT_EQ(0u, pack_test::runCommand(dump + " --locate 63400 6000").Out.find("locate group 4 (water)"));
}
#endif

} // namespace

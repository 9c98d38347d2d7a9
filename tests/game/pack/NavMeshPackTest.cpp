#include <string>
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
			r.navGroup = -1;
			ASSERT_TRUE(mMesh.locate(r, p)) << x << " " << y;
			if (r.navGroup == st::kNavJunctionGroup)
				continue;
			ASSERT_EQ(st::kNavRoadGroup, r.navGroup) << x << " " << y;
			r.routeEdge = r.routeTriangle = physics_sentinel::kNone;
			r.routeGroup = physics_sentinel::kNone;
			r.lane = 1;
			mObject.junctionTimer = 1; // no junction stops here
			float q[3];
			mMesh.stepAlongNavMesh(q, mObject, 0, 1, p);
			const float ahead = (q[0] - x) * lane.dx + (q[1] - y) * lane.dy;
			EXPECT_GT(ahead, 0.0f) << x << " " << y;
			EXPECT_FLOAT_EQ(across, lane.avenue ? q[0] : q[1]) << x << " " << y;
			++checked;
		}
	}
	EXPECT_GT(checked, 1000);
}

#ifdef NAVMESHDUMP_PATH
TEST(TownNavMeshDump, MarketAvenueRayAndLocates)
{
	const std::string dump = std::string(NAVMESHDUMP_PATH) + " " + pack_test::quoted(packMeshPath());
	const pack_test::SRun walk = pack_test::runCommand(dump + " --walk 61000 12300 61000 26300");
	ASSERT_EQ(0, walk.Exit) << walk.Err;
	const std::vector<std::string> lines = pack_test::lines(walk.Out);
	ASSERT_GE(lines.size(), 3u);
	EXPECT_EQ(0u, lines.front().find("start group 0 (road)"));
	int junctions = 0;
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

	const pack_test::SRun ray = pack_test::runCommand(dump + " --ray 61000 19300 500 61000 19300 -1");
	EXPECT_EQ("ray fraction 0.998004 point (61000, 19300, 0) normal (0, 0, 1)\n", ray.Out); // 500/501
	EXPECT_EQ("locate none\n", pack_test::runCommand(dump + " --locate 57200 18300").Out); // inside H01a
	EXPECT_EQ(0u, pack_test::runCommand(dump + " --locate 63400 6000").Out.find("locate group 4 (water)"));
}
#endif

} // namespace

// The sample pack's city container read as the level reads it: the town's pieces carry the game
// records their names call for, and each lamp post switches its own light.
#include <string>

#include <gtest/gtest.h>

#include "Game/LumoraExtensions/DayNightCycle.h"
#include "Game/LumoraExtensions/SegmentGameData.h"
#include "Game/States/GS3DStuff.h"
#include "game/SamplePackFixture.h"
#include "game/pack/SamplePackRun.h"
#include "game/segments/SegmentSceneFixture.h"
#include "samplepack/SampleTown.h"

namespace pack_segments_test
{
namespace st = sample_town;

// Loads the pack's saved city anew for each test. A constructor cannot use the ASSERT macros, so
// the outcome is kept in loaded, and each test asserts it before it looks anything up in the city.
struct PackSegments : ::testing::Test
{
	PackSegments()
	{
		SCityBatch compiled; // only for the names of its segments: the pack holds the same bytes
		EXPECT_TRUE(compileCityBatch(town_scene::cityScene(), compiled));
		const std::string bytes = pack_test::readFileBytes(std::string(samplePackDataDir()) + "/" + st::kPackFolder + "/" +
														   st::kCityBatchFile);
		// The names must stand in the order of the pack's segments, since idOf answers a name's
		// index as its segment id.
		loaded = city.load(bytes, compiled.SegmentNames);
	}
	segment_scene::CLoadedCity city;
	bool loaded = false;
};

TEST_F(PackSegments, TheTownsPiecesCarryTheRecordsOfTheirNames)
{
	ASSERT_TRUE(loaded);
	struct Row
	{
		std::string name;
		int type;
		bool drawn;
		bool collision;
	};
	// Type 0 means that no record is expected. The Plane_ pieces are the collision quads of the
	// pieces they belong to, so they are neither drawn nor given a record of their own.
	std::vector<Row> rows = {{"cell_11_ground-mesh", 0, true, false},     {"harbour_ground-mesh", 0, true, false},
							 {"bld_H12b-mesh", 0, true, false},           {"prop_fountain", 3, true, true},
							 {"Plane_circle_fountain-mesh", 0, false, false}, {"Jump_park_01", 1, false, true},
							 {"Swimming_sea", 10, false, true}};
	for (const st::SProp& b : st::kBenches)
	{
		rows.push_back({std::string("prop_bench_") + b.Name, 3, true, true});
		rows.push_back({std::string("Plane_bench_") + b.Name + "-mesh", 0, false, false});
	}
	// A lamp named 02 gives prop_lamppost_02-mesh, of type 3 with a collision, and light_02-mesh,
	// of type 8 without one.
	for (const st::SProp& l : st::kLamps)
	{
		rows.push_back({std::string("prop_lamppost_") + l.Name + "-mesh", 3, true, true});
		rows.push_back({std::string("light_") + l.Name + "-mesh", 8, true, false});
	}
	for (const st::SCoverWall& c : st::kCoverWalls)
	{
		rows.push_back({std::string("Cover_wall_") + c.Name, 4, true, true});
		rows.push_back({std::string("Plane_wall_") + c.Name + "-mesh", 0, false, false});
	}
	for (const st::SProp& t : st::kTrees)
	{
		rows.push_back({std::string("Billboard_tree_") + t.Name, 2, true, true});
		rows.push_back({std::string("Plane_trunk_") + t.Name + "-mesh", 0, false, false});
	}
	for (const Row& row : rows)
	{
		SCOPED_TRACE(row.name);
		const BatchSegmentInfo* record = city.recordOf(row.name);
		EXPECT_EQ(city.drawn(row.name), row.drawn);
		// A null record counts as type 0, so one comparison covers both kinds of row.
		EXPECT_EQ(record != nullptr ? int(record->type) : 0, row.type);
		if (record != nullptr)
		{
			EXPECT_EQ(record->collision != nullptr, row.collision);
		}
	}

	const SegmentCollisionInfo* fountain = city.recordOf("prop_fountain")->collision;
	ASSERT_NE(fountain->shape, nullptr);
	// The type is asserted before the cast below, which would otherwise read another shape's
	// fields as a circle's.
	ASSERT_EQ(fountain->shape->type, physics::e_circleShape);
	EXPECT_FLOAT_EQ(static_cast<const physics::b2CircleDef*>(fountain->shape)->radius, 3.0f);
	// Scene places are divided by 100 for physics: a centre at 2000 is expected at 20.
	EXPECT_FLOAT_EQ(fountain->x, st::kSquareCentre.X / 100.0f);
	EXPECT_FLOAT_EQ(fountain->y, st::kSquareCentre.Y / 100.0f);
	// A mesh collision has no shape; its triangles are kept in the record's entries.
	EXPECT_FALSE(city.recordOf("Swimming_sea")->entries.empty()) << "the sea's faces";
}

TEST_F(PackSegments, EachLampPostSwitchesItsOwnLight)
{
	ASSERT_TRUE(loaded);
	for (const st::SProp& l : st::kLamps)
	{
		SCOPED_TRACE(l.Name);
		const std::string light = std::string("light_") + l.Name + "-mesh";
		BatchSegmentInfo* post = city.recordOf(std::string("prop_lamppost_") + l.Name + "-mesh");
		ASSERT_NE(post, nullptr);
		// A record read from its stored form has the linked id but a null linkedSegment; the
		// pointer is set by the re-link at the end of the load, so both are checked.
		EXPECT_EQ(post->linkedSegment, city.recordOf(light));
		EXPECT_EQ(post->linkedId, city.idOf(light));
	}
	BatchSegmentInfo* post = city.recordOf("prop_lamppost_02-mesh");
	// Setting the bit on a post also switches off the light linked to it, and the lights of the
	// other posts must stay on.
	GS3DStuff::SetBatchSegmentBit(post);
	EXPECT_FALSE(city.drawn("light_02-mesh"));
	for (const char* other : {"light_01-mesh", "light_03-mesh", "light_04-mesh"})
		EXPECT_TRUE(city.drawn(other)) << other;
	// Clearing the bit brings the light back only at city-light level 5, so the clock goes to
	// midnight and update works out the level before the post is restored.
	gDayNightCycle.timeMs = 0;
	gDayNightCycle.update(0.0);
	ASSERT_EQ(gDayNightCycle.getCityLightLevel(), 5);
	GS3DStuff::ClearBatchSegmentBit(post);
	EXPECT_TRUE(city.drawn("light_02-mesh"));
	// The cycle is a global, so the midnight set here would carry over into later tests.
	gDayNightCycle.reset();
}

} // namespace pack_segments_test

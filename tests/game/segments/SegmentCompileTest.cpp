// A city compiled through the game's batch mesh with the game's segment callback, saved, and
// loaded back as the level loads a saved batch: each node's record by its name, the quad
// collisions, the faces of mesh collisions, the drawn flags and the lamp posts' links to their
// lights, in both byte orders of the container.
#include <cmath>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "Game/LumoraExtensions/DayNightCycle.h"
#include "Game/LumoraExtensions/SegmentGameData.h"
#include "Game/States/GS3DStuff.h"
#include "Game/World/PhysicsBodyData.h"
#include "game/segments/SegmentSceneFixture.h"

namespace segment_compile_test
{
using namespace segment_scene;
using town_scene::SNode;

//! Every kind of the naming rules once, and the cases around them.
SNode city()
{
	SNode root = node("city");
	root.Children = {
		// Two records first: the compile's sort makes one of the first of them segment 0.
		node("neon_bar-mesh", box(40, 5, 20)),
		node("roof_Capping-mesh", quad(100, 100, 500)),
		node("bench_01", {}, {node("prop_bench_01", box(100, 30, 50), {node("Plane_bench_01-mesh", quad(100, 30))})}, 1000, 2000),
		node("fountain", {},
			 {node("prop_fountain", box(300, 300, 150),
				   {node("Plane_circle_fountain-mesh", quadOf({300, 400, 0, -400, 300, 0, -300, -400, 0, 400, -300, 0}))})},
			 5000, 5000),
		node("sign", {}, {node("PropPlane_sign-mesh", box(50, 50, 300), {node("Plane_sign-mesh", quad(50, 50))})}),
		node("tree_02", {},
			 {node("Billboard_tree_02", quad(200, 1), {node("trunk", {}, {node("Plane_trunk_02-mesh", quad(20, 20))})})}),
		node("cover_01", {}, {node("Cover_wall_01", box(200, 50, 120), {node("Plane_wall_01-mesh", quad(200, 50, 0, true))})}),
		node("Jump_ramp_01", quadOf({-600, -300, 0, 600, -300, 200, 600, 300, 200, -600, 300, 0}), {}, 68600, 24100),
		node("roof_Hiddencap-mesh", flipped(quad(100, 100, 400))),
		node("stairs_Colimacon-mesh", quad(50, 50, 100)),
		node("Swimming_pool", quad(500, 500)),
		node("prop_lamp_01", {},
			 {node("prop_lamppost_01-mesh", box(10, 10, 500), {node("Plane_lamp_01-mesh", quad(10, 10))}),
			  node("light_01-mesh", box(20, 20, 40), {}, 0, 0, 460)},
			 2000, 3000),
		// The post of this light is an empty holder: no segment of that name exists.
		node("prop_lamp_02", {}, {node("prop_stand_02"), node("light_02-mesh", box(20, 20, 40), {}, 0, 0, 460)}, 3000, 3000),
		node("ground-mesh", quad(1000, 1000)),
	};
	return root;
}

enum E_COLLISION
{
	NONE,
	CIRCLE,
	POLYGON,
	FACES
};

TEST(SegmentCompile, EachNodeGetsTheRecordItsNameCallsForInBothByteOrders)
{
	struct Row
	{
		const char* name;
		int type; // 0: no record
		bool drawn;
		E_COLLISION collision;
	} rows[] = {
		{"prop_bench_01", 3, true, POLYGON},
		{"Plane_bench_01-mesh", 0, false, NONE},       // the prop's quad
		{"prop_fountain", 3, true, CIRCLE},
		{"Plane_circle_fountain-mesh", 0, false, NONE},
		// The prop test comes first; its quad search meets the prop itself and takes the quad below.
		{"PropPlane_sign-mesh", 3, true, POLYGON},
		{"Plane_sign-mesh", 0, false, NONE},
		{"Billboard_tree_02", 2, true, POLYGON},
		{"Plane_trunk_02-mesh", 0, false, NONE},       // a billboard grandparent owns it
		{"Cover_wall_01", 4, true, POLYGON},
		{"Plane_wall_01-mesh", 0, false, NONE},
		{"Jump_ramp_01", 1, false, POLYGON},
		{"roof_Capping-mesh", 6, true, FACES},
		{"roof_Hiddencap-mesh", 9, false, FACES},
		{"stairs_Colimacon-mesh", 9, true, FACES},
		{"Swimming_pool", 10, false, FACES},
		{"neon_bar-mesh", 7, true, NONE},
		{"prop_lamppost_01-mesh", 3, true, POLYGON},
		{"Plane_lamp_01-mesh", 0, false, NONE},
		{"light_01-mesh", 8, true, NONE},
		{"light_02-mesh", 8, true, NONE},
		{"ground-mesh", 0, true, NONE},
	};
	for (int endian : {0, 1})
	{
		SCOPED_TRACE(endian == 1 ? "big-endian" : "little-endian");
		CLoadedCity loaded;
		ASSERT_TRUE(loaded.compileAndLoad(city(), endian));
		EXPECT_EQ(loaded.mesh().getSegmentCount(), std::size(rows));
		for (const Row& row : rows)
		{
			SCOPED_TRACE(row.name);
			const BatchSegmentInfo* record = loaded.recordOf(row.name);
			EXPECT_EQ(loaded.drawn(row.name), row.drawn);
			if (row.type == 0)
			{
				EXPECT_EQ(record, nullptr);
				continue;
			}
			ASSERT_NE(record, nullptr);
			EXPECT_EQ(record->type, row.type);
			EXPECT_EQ(record->flags, 0);
			const SegmentCollisionInfo* collision = record->collision;
			switch (row.collision)
			{
			case NONE:
				EXPECT_EQ(collision, nullptr);
				EXPECT_TRUE(record->entries.empty());
				break;
			case CIRCLE:
			case POLYGON:
				ASSERT_NE(collision, nullptr);
				ASSERT_NE(collision->shape, nullptr);
				EXPECT_EQ(collision->shape->type, row.collision == CIRCLE ? physics::e_circleShape : physics::e_polygonShape);
				ASSERT_NE(collision->bodyData, nullptr);
				EXPECT_EQ(collision->enabled, 1);
				break;
			case FACES:
				ASSERT_NE(collision, nullptr);
				EXPECT_EQ(collision->shape, nullptr);
				EXPECT_EQ(record->entries.size(), 2u) << "one face per triangle";
				break;
			}
		}

		// The quads: places in physics units, bodies with their heights and segment, corners in
		// ring order whichever way the quad's triangles run.
		const auto& bench = *loaded.recordOf("prop_bench_01")->collision;
		EXPECT_FLOAT_EQ(bench.x, 10.0f);
		EXPECT_FLOAT_EQ(bench.y, 20.0f);
		EXPECT_FLOAT_EQ(bench.angle, 0.0f);
		EXPECT_EQ(bench.bodyData->segment, std::int32_t(loaded.idOf("prop_bench_01")));
		EXPECT_FLOAT_EQ(bench.bodyData->bottom, 0.0f);
		EXPECT_FLOAT_EQ(bench.bodyData->top, 0.0f);
		const float ring[4][2] = {{-1, -0.3f}, {1, -0.3f}, {1, 0.3f}, {-1, 0.3f}};
		const auto& benchShape = static_cast<const physics::b2PolygonDef&>(*bench.shape);
		ASSERT_EQ(benchShape.vertexCount, 4);
		for (int k = 0; k < 4; ++k)
		{
			EXPECT_NEAR(benchShape.vertices[k].x, ring[k][0], 1e-5f) << k;
			EXPECT_NEAR(benchShape.vertices[k].y, ring[k][1], 1e-5f) << k;
		}
		EXPECT_FLOAT_EQ(benchShape.density, 1.0f);
		EXPECT_FLOAT_EQ(benchShape.restitution, 0.0f);
		EXPECT_EQ(benchShape.filter.categoryBits, 1);
		EXPECT_EQ(benchShape.filter.maskBits, 0xFFFF);
		const auto& sign = static_cast<const physics::b2PolygonDef&>(*loaded.recordOf("Cover_wall_01")->collision->shape);
		const float zigzagRing[4][2] = {{-2, -0.5f}, {2, -0.5f}, {2, 0.5f}, {-2, 0.5f}};
		for (int k = 0; k < 4; ++k)
		{
			EXPECT_NEAR(sign.vertices[k].x, zigzagRing[k][0], 1e-5f) << k;
			EXPECT_NEAR(sign.vertices[k].y, zigzagRing[k][1], 1e-5f) << k;
		}
		const auto& fountain = static_cast<const physics::b2CircleDef&>(*loaded.recordOf("prop_fountain")->collision->shape);
		EXPECT_FLOAT_EQ(fountain.radius, 5.0f) << "vertex 0 at (300, 400)";
		EXPECT_FLOAT_EQ(fountain.localPosition.x, 0.0f);
		EXPECT_FLOAT_EQ(fountain.density, 0.0f);
		const auto& jump = *loaded.recordOf("Jump_ramp_01")->collision;
		EXPECT_FLOAT_EQ(jump.x, 686.0f);
		EXPECT_FLOAT_EQ(jump.y, 241.0f);
		EXPECT_EQ(jump.bodyData->segment, -1);
		EXPECT_FLOAT_EQ(jump.bodyData->bottom, 0.0f);
		EXPECT_FLOAT_EQ(jump.bodyData->top, 200.0f);
		// Its corners keep their heights, rising with x from 0 to 200, so that cars ride its slope.
		const auto& slope = static_cast<const physics::b2PolygonDef&>(*jump.shape);
		const float corners[4] = {jump.bodyData->height0, jump.bodyData->height1, jump.bodyData->height2,
								  jump.bodyData->height3};
		for (int k = 0; k < 4; ++k)
			EXPECT_NEAR(corners[k], 200.0f * (slope.vertices[k].x + 6.0f) / 12.0f, 1e-3f) << k;

		// Mesh collisions: faces counted from the segment's first vertex, up by their normal.
		for (const char* name : {"roof_Capping-mesh", "roof_Hiddencap-mesh"})
		{
			const std::vector<SCollisionFace>& faces = loaded.recordOf(name)->entries;
			ASSERT_EQ(faces.size(), 2u) << name;
			const bool up = std::string(name) == "roof_Capping-mesh";
			for (const SCollisionFace& face : faces)
			{
				EXPECT_EQ(face.Up, up ? 1 : 0) << name;
				EXPECT_FALSE(face.isQuad());
				EXPECT_LT(std::max({face.A, face.B, face.C}), 4) << name;
			}
			EXPECT_EQ(faces[0].A, 0);
			EXPECT_EQ(faces[1].C, up ? 3 : 2);
		}

		// Lamps: the post links to its light; a light whose post has no segment links nothing,
		// in particular not segment 0.
		BatchSegmentInfo* post = loaded.recordOf("prop_lamppost_01-mesh");
		BatchSegmentInfo* light = loaded.recordOf("light_01-mesh");
		EXPECT_EQ(post->linkedSegment, light);
		EXPECT_EQ(post->linkedId, loaded.idOf("light_01-mesh"));
		EXPECT_EQ(post->linkedBatchSegment, loaded.mesh().getSegmentById(loaded.idOf("light_01-mesh")));
		const std::string first = loaded.compiled().SegmentNames.at(0);
		ASSERT_NE(first, "prop_lamppost_01-mesh");
		ASSERT_NE(loaded.recordOf(first), nullptr) << first << " is segment 0: the absent post would have linked it";
		EXPECT_EQ(loaded.recordOf(first)->linkedSegment, nullptr) << first;
		EXPECT_EQ(loaded.recordOf(first)->linkedId, 0u) << first;
		for (const char* name : {"light_01-mesh", "light_02-mesh", "prop_fountain"})
			EXPECT_EQ(loaded.recordOf(name)->linkedSegment, nullptr) << name;
	}
}

TEST(SegmentCompile, KnockingALampPostSwitchesItsLightOffUntilItIsRestoredAtNight)
{
	CLoadedCity loaded;
	ASSERT_TRUE(loaded.compileAndLoad(city()));
	BatchSegmentInfo* post = loaded.recordOf("prop_lamppost_01-mesh");
	BatchSegmentInfo* light = loaded.recordOf("light_01-mesh");
	ASSERT_NE(post, nullptr);
	ASSERT_TRUE(loaded.drawn("light_01-mesh"));

	GS3DStuff::SetBatchSegmentBit(post);
	EXPECT_EQ(post->flags, 0x10);
	EXPECT_EQ(light->flags, 0x10);
	EXPECT_FALSE(loaded.drawn("light_01-mesh"));

	// By day the light stays off; at night (city-light level 5) it comes on again.
	gDayNightCycle.reset();
	ASSERT_NE(gDayNightCycle.getCityLightLevel(), 5);
	GS3DStuff::ClearBatchSegmentBit(post);
	EXPECT_EQ(post->flags, 0);
	EXPECT_EQ(light->flags, 0);
	EXPECT_FALSE(loaded.drawn("light_01-mesh"));

	GS3DStuff::SetBatchSegmentBit(post);
	gDayNightCycle.timeMs = 0; // midnight
	gDayNightCycle.update(0.0);
	ASSERT_EQ(gDayNightCycle.getCityLightLevel(), 5);
	GS3DStuff::ClearBatchSegmentBit(post);
	EXPECT_TRUE(loaded.drawn("light_01-mesh"));
	gDayNightCycle.reset();

	// A record without a link only changes its own flag.
	BatchSegmentInfo* bench = loaded.recordOf("prop_bench_01");
	GS3DStuff::SetBatchSegmentBit(bench);
	EXPECT_EQ(bench->flags, 0x10);
	EXPECT_TRUE(loaded.drawn("ground-mesh"));
	GS3DStuff::SetBatchSegmentBit(nullptr);
	GS3DStuff::ClearBatchSegmentBit(nullptr);
}

} // namespace segment_compile_test

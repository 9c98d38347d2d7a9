// Shadow volumes built over meshes of known winding, for lights set straight into the driver.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <set>

#include "fixtures/LogCapture.h"
#include "lumora/scene/CMeshConnectivity.h"
#include "lumora_scene/shadows/ShadowTestSupport.h"

using namespace lumora;
using shadowtest::ShadowScene;

namespace
{
using Triangle = std::array<std::uint32_t, 3>;

// Mesh vertex i becomes volume vertex 2i (near) and 2i + 1 (far). A cap stays on one side, so its
// indices share their parity, as in (0, 4, 2); a side triangle such as (0, 1, 2) mixes both.
bool isCap(const Triangle& t) { return t[0] % 2 == t[1] % 2 && t[1] % 2 == t[2] % 2; }

float distance(const core::vector3d<float>& a, const core::vector3d<float>& b) { return (a - b).getLength(); }
} // namespace

TEST(ShadowVolume, TypeBitsGiveTheThreeProperties)
{
	ShadowScene s;
	struct Case
	{
		std::uint32_t type;
		bool isStatic, zfail, silhouette;
	};
	// Each type is a single bit: the low four are static and the high four dynamic. Within each
	// group the order is plain, depth fail, silhouette, then both.
	for (const Case& c : {Case{1, true, false, false}, Case{2, true, true, false}, Case{4, true, false, true},
						  Case{8, true, true, true}, Case{16, false, false, false}, Case{32, false, true, false},
						  Case{64, false, false, true}, Case{128, false, true, true}})
	{
		// A null mesh is accepted at construction, and the flags depend on the type alone.
		scene::CShadowVolumeSceneNode* node = s.addShadow(nullptr, c.type);
		EXPECT_EQ(node->isStatic(), c.isStatic) << c.type;
		EXPECT_EQ(node->usesZFail(), c.zfail) << c.type;
		EXPECT_EQ(node->usesSilhouette(), c.silhouette) << c.type;
		EXPECT_EQ(node->getAutomaticCulling(), scene::EAC_OFF);
	}
}

TEST(ShadowVolume, ALitCubeFaceGivesSideQuadsAndWithCapsTheNearAndTheReversedFarCap)
{
	// The four dynamic types, covering both ways to find sides, with and without caps.
	for (const std::uint32_t type : {16u, 32u, 64u, 128u})
	{
		ShadowScene s;
		scene::CShadowVolumeSceneNode* node = s.addShadow(shadowtest::cubeMesh(s.driver), type);
		const core::vector3d<float> light(0, 0, -10);
		s.addLight(video::ELT_POINT, light);
		node->updateShadowVolumes();
		ASSERT_EQ(node->getShadowVolumesUsed(), 1u) << type;
		const scene::SShadowVolume& volume = node->getShadowVolumes()[0];
		const std::vector<Triangle> all = shadowtest::triangles(volume);
		const auto caps = std::count_if(all.begin(), all.end(), isCap);
		const bool capped = type == 32 || type == 128;
		// Only the -Z face (corners 0 to 3) turns to the light. Facing triangles give a quad
		// per edge of both triangles (the shared one twice, cancelling); silhouettes only the
		// square's four edges.
		const std::size_t sides = (type == 16 || type == 32) ? 12 : 8;
		// Two lit triangles with three edges each give 6 quads, or 12 triangles. The four outline
		// edges give 4 quads, or 8 triangles.
		EXPECT_EQ(all.size() - caps, sides) << type;
		EXPECT_EQ(caps, capped ? 4 : 0) << type;
		if (!capped)
			continue;
		for (const Triangle& t : all)
		{
			if (!isCap(t))
				continue;
			// Halving a volume index gives back its mesh vertex, for near and far alike.
			for (const std::uint32_t v : t)
				EXPECT_LT(v / 2, 4u) << "caps only over the lit face";
		}
		for (std::uint32_t corner = 0; corner < 4; ++corner)
		{
			// Bit 0 of the corner number selects x and bit 1 selects y, so corner 2 is (-1, 1,
			// -1).
			const core::vector3d<float> onMesh(corner & 1 ? 1.f : -1.f, corner & 2 ? 1.f : -1.f, -1.f);
			const core::vector3d<float>& near = volume.vertices[2 * corner];
			EXPECT_NEAR(distance(near, onMesh), 0.5f, 1e-5f) << "pushed by the cap offset";
			EXPECT_NEAR(distance(near, light), distance(onMesh, light) + 0.5f, 1e-4f) << "away from the light";
			EXPECT_NEAR(distance(volume.vertices[2 * corner + 1], near), 100.0f, 1e-2f) << "extruded by infinity";
		}
		// A near cap triangle (a, b, c) comes with the far one (a + 1, c + 1, b + 1).
		for (std::size_t k = 0; k + 1 < all.size(); ++k)
			if (isCap(all[k]) && all[k][0] % 2 == 0)
			{
				// For the near cap (0, 4, 2) this is (1, 3, 5): the same face at the far end with
				// its winding reversed, so that it faces out of the volume too.
				const Triangle expected = {all[k][0] + 1, all[k][2] + 1, all[k][1] + 1};
				EXPECT_NE(std::find(all.begin(), all.end(), expected), all.end()) << type;
			}
	}
}

TEST(ShadowVolume, SilhouetteFarCapsExtrudeTheMeshVertexAndSidesThePushedOne)
{
	// A 3 x 3 grid in z = 0 wound towards -z: the centre vertex (4) lies on no silhouette edge,
	// so its far cap vertex keeps the extrusion of its mesh position, while the border vertices
	// are extruded again by the side quads, from their pushed near vertex.
	shadowtest::Positions grid;
	for (int y = -1; y <= 1; ++y)
		for (int x = -1; x <= 1; ++x)
			grid.emplace_back(float(x), float(y), 0.0f);
	std::vector<std::uint32_t> indices;
	for (std::uint32_t y = 0; y < 2; ++y)
		for (std::uint32_t x = 0; x < 2; ++x)
		{
			const std::uint32_t v = 3 * y + x;
			// Two triangles per cell. The first cell gives (0, 3, 1) and (1, 3, 4), so the centre
			// vertex 4 belongs to all four cells.
			indices.insert(indices.end(), {v, v + 3, v + 1, v + 1, v + 3, v + 4});
		}
	// Off the centre axis, so every vertex has a direction of its own and a mix-up between
	// vertices would show.
	const core::vector3d<float> light(0.3f, 0.2f, -10.0f);
	const auto away = [](const core::vector3d<float>& from, const core::vector3d<float>& to) {
		core::vector3d<float> d = from - to;
		return d.normalize();
	};
	for (const std::uint32_t type : {8u, 128u})
	{
		ShadowScene s;
		scene::CShadowVolumeSceneNode* node = s.addShadow(shadowtest::makeMesh(s.driver, grid, indices), type);
		s.addLight(video::ELT_POINT, light);
		node->updateShadowVolumes();
		ASSERT_EQ(node->getShadowVolumesUsed(), 1u) << type;
		const scene::SShadowVolume& volume = node->getShadowVolumes()[0];
		for (std::uint32_t i = 0; i < grid.size(); ++i)
		{
			const core::vector3d<float> near = grid[i] + away(grid[i], light) * 0.5f;
			// Both cases run along the same ray: the centre's far vertex ends 100 from its mesh
			// position, a border one 0.5 + 100 = 100.5. The tolerance is far below that half unit.
			const core::vector3d<float> far = (i == 4 ? grid[i] : near) + away(grid[i], light) * 100.0f;
			EXPECT_NEAR(distance(volume.vertices[2 * i], near), 0.0f, 1e-5f) << "near " << i << " type " << type;
			EXPECT_NEAR(distance(volume.vertices[2 * i + 1], far), 0.0f, 1e-4f) << "far " << i << " type " << type;
		}
	}
}

TEST(ShadowVolume, APointLightCastsUpToTwiceItsRadiusAndOnlyWithCastShadows)
{
	struct Case
	{
		float z;
		bool castShadows;
		std::uint32_t slots;
	};
	// With radius 10 the limit is 20 and includes the end point. The last case is well within
	// range, so only its cleared flag keeps it from casting. The cube's near face is just 19.01
	// away in the second case, so the distance is not taken to the surface.
	for (const Case& c : {Case{-20.0f, true, 1}, Case{-20.01f, true, 0}, Case{-5.0f, false, 0}})
	{
		ShadowScene s;
		scene::CShadowVolumeSceneNode* node = s.addShadow(shadowtest::cubeMesh(s.driver), 16);
		s.addLight(video::ELT_POINT, {0, 0, c.z}, 10.0f, c.castShadows);
		node->updateShadowVolumes();
		EXPECT_EQ(node->getShadowVolumesUsed(), c.slots) << c.z;
	}
}

TEST(ShadowVolume, DirectionalLightsCastWithoutTheFlagAndAmbientOnesNever)
{
	ShadowScene s;
	scene::CShadowVolumeSceneNode* node = s.addShadow(shadowtest::cubeMesh(s.driver), 16);
	// The direction is the third row of the light's transformation: (0, 0, 1) for the identity.
	s.addLight(video::ELT_DIRECTIONAL, {0, 0, 0}, 1.0f, false);
	// This light keeps the default casting flag, so it is its type that rules it out.
	s.addLight(video::ELT_AMBIENT, {0, 0, -5});
	node->updateShadowVolumes();
	ASSERT_EQ(node->getShadowVolumesUsed(), 1u);
	// Every face but -Z has n . (0, 0, 1) >= 0: ten triangles, a quad per edge.
	const scene::SShadowVolume& volume = node->getShadowVolumes()[0];
	// Ten triangles with three edges each, and six indices per quad, make 180. The type is not a
	// silhouette one, so shared edges are not merged.
	EXPECT_EQ(volume.indexCount, 10u * 3u * 6u);
	// Vertices 8 and 9 are the near and far copies of mesh vertex 4.
	EXPECT_EQ(volume.vertices[9], volume.vertices[8] - core::vector3d<float>(0, 0, 100)) << "against the direction";
}

TEST(ShadowVolume, TwoLightsGiveASlotPerLightAndBuffer)
{
	ShadowScene s;
	boost::intrusive_ptr<scene::CMesh> mesh = shadowtest::cubeMesh(s.driver);
	boost::intrusive_ptr<scene::CMesh> quad =
		shadowtest::makeMesh(s.driver, {{-1, -1, 0}, {1, -1, 0}, {-1, 1, 0}, {1, 1, 0}}, {0, 2, 1, 1, 2, 3});
	mesh->addMeshBuffer(quad->getMeshBuffer(0), nullptr, nullptr);
	scene::CShadowVolumeSceneNode* node = s.addShadow(mesh, 16);
	s.addLight(video::ELT_POINT, {0, 0, -10});
	s.addLight(video::ELT_POINT, {0, 0, -12});
	node->updateShadowVolumes();
	ASSERT_EQ(node->getShadowVolumesUsed(), 4u);
	// Slots run through the buffers of one light before the next light. Even slots hold the cube,
	// 8 corners doubled to 16; odd ones hold the quad, 4 doubled to 8.
	for (std::uint32_t k = 0; k < 4; ++k)
		EXPECT_EQ(node->getShadowVolumes()[k].vertexCapacity, k % 2 == 0 ? 16u : 8u) << "slot " << k;
	// The next update reuses the slots; without lights none is used, and none is dropped.
	s.driver->deleteAllDynamicLights();
	node->updateShadowVolumes();
	EXPECT_EQ(node->getShadowVolumesUsed(), 0u);
	// The vector keeps its size, so entries past the used count are leftovers; readers must go by
	// getShadowVolumesUsed().
	EXPECT_EQ(node->getShadowVolumes().size(), 4u);
}

TEST(ShadowVolume, ABorderEdgeIsASilhouetteExactlyWhenItsFaceTurnsToTheLight)
{
	// One open triangle in z = 0 wound towards -z.
	for (const float z : {-10.0f, 10.0f})
	{
		ShadowScene s;
		scene::CShadowVolumeSceneNode* node =
			s.addShadow(shadowtest::makeMesh(s.driver, {{0, 0, 0}, {0, 1, 0}, {1, 0, 0}}, {0, 1, 2}), 64);
		s.addLight(video::ELT_POINT, {0.2f, 0.2f, z});
		node->updateShadowVolumes();
		// A slot is taken even when the face turns away; the volume then simply has no silhouette
		// edges.
		ASSERT_EQ(node->getShadowVolumesUsed(), 1u);
		const scene::SShadowVolume& volume = node->getShadowVolumes()[0];
		ASSERT_TRUE(volume.silhouette);
		const auto& edges = volume.silhouette->silhouetteEdges;
		if (z > 0)
		{
			EXPECT_TRUE(edges.empty()) << "the face turns away";
			continue;
		}
		// Oriented as the face runs: 0 -> 1, 1 -> 2, 2 -> 0.
		const std::set<std::pair<std::uint32_t, std::uint32_t>> got(edges.begin(), edges.end());
		// The set ignores the order in which edges were found but not their direction, so (1, 0)
		// would not pass for (0, 1).
		EXPECT_EQ(got, (std::set<std::pair<std::uint32_t, std::uint32_t>>{{0, 1}, {1, 2}, {2, 0}}));
		// Three edges with a quad of six indices each, and no caps for this type.
		EXPECT_EQ(volume.indexCount, 18u);
	}
}

TEST(ShadowVolume, StaticCappedVolumesRebuiltWithTheLightStillKeepTheirVertices)
{
	for (const std::uint32_t type : {2u, 8u})
	{
		ShadowScene s;
		scene::CShadowVolumeSceneNode* node = s.addShadow(shadowtest::cubeMesh(s.driver), type);
		s.addLight(video::ELT_POINT, {3, 4, -10});
		node->updateShadowVolumes();
		// A copy, not a reference, since later updates write to the same vector.
		const std::vector<core::vector3d<float>> first = node->getShadowVolumes()[0].vertices;
		const std::uint32_t indices = node->getShadowVolumes()[0].indexCount;
		// Were the cap offset of 0.5 applied to vertices already pushed, a hundred updates would
		// move them by 50. Each rebuild has to start from the mesh positions, so the comparison
		// below is exact.
		for (int i = 0; i < 100; ++i)
			node->updateShadowVolumes();
		EXPECT_EQ(node->getShadowVolumes()[0].vertices, first) << type;
		EXPECT_EQ(node->getShadowVolumes()[0].indexCount, indices) << type;
	}
}

TEST(ShadowVolume, IndicesOfEveryWidthAreReadAtTheirWidth)
{
	ShadowScene s;
	std::vector<std::vector<Triangle>> volumes;
	for (const video::E_INDEX_TYPE type : {video::EIT_8BIT, video::EIT_16BIT, video::EIT_32BIT})
	{
		shadowtest::Positions corners;
		for (int i = 0; i < 8; ++i)
			corners.emplace_back(i & 1 ? 1.f : -1.f, i & 2 ? 1.f : -1.f, i & 4 ? 1.f : -1.f);
		scene::CShadowVolumeSceneNode* node = s.addShadow(
			shadowtest::makeMesh(s.driver, corners,
								 {0, 2, 1, 1, 2, 3, 4, 5, 6, 5, 7, 6, 0, 4, 2, 2, 4, 6, 1, 3, 5, 3, 7, 5, 0, 1, 4,
								  1, 5, 4, 2, 6, 3, 3, 6, 7},
								 type),
			32);
		// One scene serves all three widths, so the light is added just once. A second one would
		// give the next node two slots and fail the check below.
		if (volumes.empty())
			s.addLight(video::ELT_POINT, {2, 3, -10});
		node->updateShadowVolumes();
		ASSERT_EQ(node->getShadowVolumesUsed(), 1u);
		volumes.push_back(shadowtest::triangles(node->getShadowVolumes()[0]));
	}
	// Without this, three empty volumes would pass as equal.
	EXPECT_FALSE(volumes[0].empty());
	EXPECT_EQ(volumes[1], volumes[0]);
	EXPECT_EQ(volumes[2], volumes[0]);
}

TEST(ShadowVolume, AMeshPastSixteenBitVolumeIndicesGetsThirtyTwoBitOnesWithoutWrapping)
{
	ShadowScene s;
	constexpr std::uint32_t kVertices = 40000; // 80000 volume vertices
	shadowtest::Positions positions(kVertices, core::vector3d<float>(0, 0, 0));
	// The only triangle uses the last three vertices, so all its volume indices are past the
	// 16-bit range.
	positions[kVertices - 3] = {0, 0, 0};
	positions[kVertices - 2] = {0, 1, 0};
	positions[kVertices - 1] = {1, 0, 0};
	scene::CShadowVolumeSceneNode* node = s.addShadow(
		shadowtest::makeMesh(s.driver, positions, {kVertices - 3, kVertices - 2, kVertices - 1}, video::EIT_32BIT), 16);
	s.addLight(video::ELT_POINT, {0.2f, 0.2f, -10});
	node->updateShadowVolumes();
	ASSERT_EQ(node->getShadowVolumesUsed(), 1u);
	const scene::SShadowVolume& volume = node->getShadowVolumes()[0];
	EXPECT_TRUE(volume.wideIndices);
	EXPECT_EQ(volume.primitiveStream.IndexType, video::EIT_32BIT);
	ASSERT_EQ(volume.indexCount, 18u);
	// The lowest possible index is 2 x 39997 = 79994. Cut to 16 bits it would read 14458 and fail
	// here.
	for (std::uint32_t k = 0; k < volume.indexCount; ++k)
		EXPECT_GE(volume.getIndex(k), 2 * (kVertices - 3)) << k;
	// The bound is one past the highest volume index, 79999, and covers all vertices, not just
	// those in use.
	EXPECT_EQ(volume.maxIndexBound, 2 * kVertices);
}

TEST(ShadowVolume, ABufferWithBrokenIndicesCastsNothingAndSaysSo)
{
	struct Case
	{
		const char* what;
		std::vector<std::uint32_t> indices;
		std::uint32_t claimedCount;
		const char* logged;
	};
	// In the first case index 9 points past three vertices. In the second the indices are valid,
	// but the stream claims six where the buffer holds three.
	for (const Case& c : {Case{"past the vertices", {0, 1, 9}, 3, "points past"},
						  Case{"leaving the buffer", {0, 1, 2}, 6, "leaves its buffer"}})
	{
		ShadowScene s;
		boost::intrusive_ptr<scene::CMesh> mesh =
			shadowtest::makeMesh(s.driver, {{0, 0, 0}, {0, 1, 0}, {1, 0, 0}}, c.indices);
		// Set after the mesh is made, since its builder derives a matching count from the index
		// list.
		mesh->getMeshBuffer(0)->getPrimitiveStream().IndexCount = c.claimedCount;
		// One type collects facing triangles and the other builds silhouettes, so both ways of
		// reading the indices must reject the buffer.
		for (const std::uint32_t type : {16u, 64u})
		{
			scene::CShadowVolumeSceneNode* node = s.addShadow(mesh, type);
			// The scene is reused for the second type, so the light of the first round is removed
			// to leave exactly one.
			s.driver->deleteAllDynamicLights();
			s.addLight(video::ELT_POINT, {0.2f, 0.2f, -10});
			LogCapture log;
			node->updateShadowVolumes();
			EXPECT_EQ(node->getShadowVolumesUsed(), 0u) << c.what;
			EXPECT_TRUE(log.contains(c.logged, ELL_ERROR)) << c.what << ": " << log.text();
		}
	}
}

TEST(MeshConnectivity, WeldingJoinsVerticesAtOnePositionAndAThirdFaceOnAnEdgeIsLogged)
{
	ShadowScene s;
	// Two triangles over the edge (1, 2), the second through copies 3 and 4 of 1 and 2; a third
	// triangle over the same edge.
	boost::intrusive_ptr<scene::CMesh> mesh = shadowtest::makeMesh(
		s.driver, {{0, 0, 0}, {1, 0, 0}, {0, 1, 0}, {1, 0, 0}, {0, 1, 0}, {1, 1, 0}, {1, 1, 1}},
		{0, 1, 2, 3, 5, 4, 1, 6, 2});
	scene::CMeshConnectivity plain(mesh->getMeshBuffer(0));
	ASSERT_TRUE(plain.creatEdgeList(false));
	// Three triangles have nine edges. The first and third meet on (1, 2), while the second uses
	// copies 3 and 4 and so counts as separate.
	EXPECT_EQ(plain.getEdges().size(), 9u - 1u) << "only (1, 2) is shared without welding";

	scene::CMeshConnectivity welded(mesh->getMeshBuffer(0));
	LogCapture log;
	ASSERT_TRUE(welded.creatEdgeList(true));
	// The second face was (3, 5, 4); vertex 3 becomes 1 and vertex 4 becomes 2.
	EXPECT_EQ(welded.getFaces()[1], (std::array<std::uint32_t, 3>{1, 5, 2})) << "copies become the first seen";
	const auto shared = std::find(welded.getEdges().begin(), welded.getEdges().end(), scene::SEdge{1, 2});
	ASSERT_NE(shared, welded.getEdges().end());
	// An edge has room for two faces. The first two in index order are kept, and the third is only
	// reported, without making the call fail.
	EXPECT_EQ(shared->faceCount, 2);
	EXPECT_EQ(shared->edgeFaces[0], 0u);
	EXPECT_EQ(shared->edgeFaces[1], 1u);
	EXPECT_EQ(log.count(ELL_ERROR), 1u) << "the third face on (1, 2)";
	EXPECT_TRUE(log.contains("more than 2 faces", ELL_ERROR)) << log.text();
}

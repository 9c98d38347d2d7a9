/*
 * Checks how a terrain scene node turns a height map picture into vertices, patches, detail
 * levels, indices and a draw call. Tests build a small PNG in memory, write it to a temporary
 * folder and load it into a node that hangs under the scene root. They then read back the source
 * mesh, which holds plain grid coordinates, or the render buffer, which holds the placed copy.
 * Detail levels come either from drawing the scene with an active camera or from setting them by
 * hand and rebuilding the indices directly. The fixture owns the folder, file system and scene
 * that these steps share.
 */
#include <cmath>
#include <cstdint>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "fixtures/ImageFixtures.h"
#include "fixtures/LogCapture.h"
#include "fixtures/TempDir.h"
#include "lumora/io/CAttributes.h"
#include "lumora/io/CBrixFileSystem.h"
#include "lumora/io/IReadFile.h"
#include "lumora/scene/CCameraSceneNode.h"
#include "lumora/scene/CTerrainSceneNode.h"
#include "lumora/scene/TerrainVertexView.h"
#include "lumora/video/EVertexAttribute.h"
#include "lumora_scene/SceneTestSupport.h"

namespace terrainscenenodetest
{
using lumora::core::vector3d;
using lumora::scene::CTerrainSceneNode;
using lumora::scene::CTerrainVertexView;
using Bytes = image_fixtures::Bytes;

// Position, TexCoord0, TexCoord1, Normal, Color0.
constexpr std::uint32_t kFullMask = 0x60007;

//! An RGB picture of size x size filled with one grey, with optional single pixels set.
struct SPixel
{
	// Column and row in the picture. Both must lie inside it, because heightMapPng uses them as
	// indices without a check.
	std::uint32_t x, y;
	std::uint8_t r, g, b;
};
// Builds the picture as rows of 8-bit RGB bytes. Pixels are applied in list order, so a later
// entry for the same place wins.
Bytes heightMapPng(std::uint32_t width, std::uint32_t height, std::uint8_t grey, const std::vector<SPixel>& pixels = {})
{
	// Three equal bytes make one grey pixel: a picture 3 wide has rows of 9 bytes.
	std::vector<Bytes> rows(height, Bytes(width * 3, grey));
	for (const SPixel& p : pixels)
	{
		// The entry {0, 1, 200, 100, 50} lands in rows[1], bytes 0 to 2.
		rows[p.y][p.x * 3] = p.r;
		rows[p.y][p.x * 3 + 1] = p.g;
		rows[p.y][p.x * 3 + 2] = p.b;
	}
	return image_fixtures::png(width, height, 8, 2, rows);
}

struct Terrain : ::testing::Test
{
	Terrain() : fileSystem(new lumora::io::CBrixFileSystem(nullptr)) {}

	//! Writes the bytes under name in the temporary folder and returns the file's full path.
	std::string put(const std::string& name, const Bytes& bytes)
	{
		folder.write(name, std::string(bytes.begin(), bytes.end()));
		return folder.file(name);
	}
	//! A terrain under the root, made by the test (the root holds the only reference).
	CTerrainSceneNode* add(std::uint32_t mask, int maxLOD, lumora::scene::E_TERRAIN_PATCH_SIZE patch)
	{
		// The node keeps the vertex layout, level limit and patch size it is given here; the grid
		// itself comes with the later load.
		auto* node = new CTerrainSceneNode(fileSystem, 7, mask, maxLOD, patch);
		scene.manager->getRootSceneNode()->addChild(node);
		// This must follow addChild: until the root has taken its own reference, the creation
		// reference is what keeps the node alive. The returned pointer is usable for as long as
		// the root keeps the node.
		node->drop();
		return node;
	}
	// Returns false both when the file can't be opened and when the node refuses its content, so
	// tests that care about the reason look at the log as well. The smooth argument is the number
	// of smoothing passes.
	bool load(CTerrainSceneNode* node, const std::string& path, int smooth = 0)
	{
		lumora::io::IReadFile* file = fileSystem->createAndOpenFile(path.c_str());
		if (file == nullptr)
			return false;
		const bool loaded = node->loadHeightMap(file, lumora::video::SColor(0xFFFFFFFFu), smooth);
		// The result is held in a variable so that the file can be dropped on success and on
		// refusal alike.
		file->drop();
		return loaded;
	}
	//! An active camera at eye looking at target, far enough to see a whole 129 x 129 grid.
	lumora::scene::CCameraSceneNode* camera(const vector3d<float>& eye, const vector3d<float>& target)
	{
		auto* cam = new lumora::scene::CCameraSceneNode(-1, eye, target, false);
		// The diagonal of a 128 x 128 unit grid is about 181 units, so the far plane never cuts it
		// off here.
		cam->setFarValue(10000);
		scene.manager->getRootSceneNode()->addChild(cam);
		cam->drop();
		scene.manager->setActiveCamera(cam);
		return cam;
	}
	//! The indices of the last rebuild.
	static std::vector<std::uint32_t> indices(const CTerrainSceneNode& node)
	{
		// Copies the indices out while the buffer is mapped, since the mapped pointer is not to be
		// used after unmap. The values are widened to 32 bits so that tests needn't care which
		// index type the node chose.
		const auto& primitives = node.getRenderBuffer()->getPrimitiveStream();
		std::vector<std::uint32_t> out;
		const void* data = primitives.IndexBuffer->map(lumora::video::EBRMA_CPU);
		// The node's own count sets the end of the loop, so entries beyond the current rebuild are
		// not read.
		for (std::uint32_t i = 0; i < node.getIndicesToRender(); ++i)
			out.push_back(primitives.IndexType == lumora::video::EIT_16BIT ? static_cast<const std::uint16_t*>(data)[i]
																		   : static_cast<const std::uint32_t*>(data)[i]);
		primitives.IndexBuffer->unmap();
		return out;
	}

	// Members are destroyed in reverse order: the scene with its nodes goes first, then the file
	// system, then the folder with the pictures.
	TempDir folder;
	boost::intrusive_ptr<lumora::io::IFileSystem> fileSystem;
	scenetest::SceneFixture scene;
};

// A side of 129 points has 128 cells and a patch of 17 points has 16, so there are 128 / 16 = 8
// patches along a side. Neighbouring patches share their border points.
TEST_F(Terrain, A129MapWithPatch17MakesEightByEightPatchesAndClampsTheLevels)
{
	CTerrainSceneNode* node = add(kFullMask, 5, lumora::scene::ETPS_17);
	ASSERT_TRUE(load(node, put("flat.png", heightMapPng(129, 129, 0))));
	EXPECT_EQ(node->getTerrainSize(), 129);
	EXPECT_EQ(node->getPatchCount(), 8);
	EXPECT_EQ(node->getPatches().size(), 64u);
	EXPECT_EQ(node->getMaxLOD(), 4) << "patch size 17 allows four levels";
	// Thresholds are squared distances: the patch size squared, 17 x 17 = 289, times the squares
	// of 1, 2, 4 and 5.
	const std::vector<double> expected = {289.0, 4 * 289.0, 16 * 289.0, 25 * 289.0};
	EXPECT_EQ(node->getLODDistanceThresholds(), expected);
	// The grid has 129 x 129 = 16641 vertices, so the highest index still fits in 16 bits.
	EXPECT_EQ(node->getRenderBuffer()->getPrimitiveStream().IndexType, lumora::video::EIT_16BIT);

	// Every patch starts at level 0: the full index count, all inside the grid.
	node->preRenderIndicesCalculations();
	// 64 patches of 16 x 16 cells, with two triangles or six indices to a cell, make 98304
	// indices.
	EXPECT_EQ(node->getIndicesToRender(), 8u * 8u * 16u * 16u * 6u);
	for (std::uint32_t index : indices(*node))
		ASSERT_LT(index, 129u * 129u);
	EXPECT_EQ(node->getBoundingBox().MinEdge, vector3d<float>(0, 0, 0));
	// Points lie one unit apart before scaling, so 129 of them span 128 units.
	EXPECT_EQ(node->getBoundingBox().MaxEdge, vector3d<float>(128, 0, 128));
}

TEST_F(Terrain, HeightsAreTheWeightedGreyOfThePixelTheGridPointReads)
{
	// Vertex (r, c) reads the pixel at x = size - 1 - r, y = c.
	CTerrainSceneNode* node = add(kFullMask, 3, lumora::scene::ETPS_9);
	// With size 3, the white pixel (2, 0) belongs to vertex (0, 0), index 0, and the coloured
	// pixel (0, 1) to vertex (2, 1), index 2 x 3 + 1 = 7.
	ASSERT_TRUE(load(node, put("hm.png", heightMapPng(3, 3, 0, {{2, 0, 255, 255, 255}, {0, 1, 200, 100, 50}}))));
	CTerrainVertexView grid(*node->getMesh()->getMeshBuffer(0), false);
	ASSERT_TRUE(grid.isValid());
	EXPECT_FLOAT_EQ(grid.getPosition(0).Y, 255.0f) << "white";
	// The weights add up to 1, so plain grey g gives height g. Here the sum is 60 + 59 + 5.5 =
	// 124.5.
	EXPECT_FLOAT_EQ(grid.getPosition(2 * 3 + 1).Y, 0.30f * 200 + 0.59f * 100 + 0.11f * 50);
	// X follows the row r and Z the column c of the vertex, not the x and y of the pixel.
	EXPECT_EQ(grid.getPosition(2 * 3 + 1).X, 2.0f);
	EXPECT_EQ(grid.getPosition(2 * 3 + 1).Z, 1.0f);
	EXPECT_FLOAT_EQ(grid.getPosition(1 * 3 + 1).Y, 0.0f);
	float u = 0, v = 0;
	// The second coordinate runs along c from 0 to 1, so c = 1 of 0 to 2 gives 0.5. The first is 0
	// at the last row, r = 2.
	grid.getTexCoord(1, 2 * 3 + 1, u, v);
	EXPECT_FLOAT_EQ(u, 0.0f);
	EXPECT_FLOAT_EQ(v, 0.5f);
}

TEST_F(Terrain, SmoothingAveragesInPlaceAndAFlatGridPointsUp)
{
	CTerrainSceneNode* node = add(kFullMask, 3, lumora::scene::ETPS_9);
	// One raised point in the middle of a 5 x 5 map, smoothed once in row order: the middle sees
	// the new heights of (1, 2) and (2, 1) but the old ones of (2, 3) and (3, 2).
	ASSERT_TRUE(load(node, put("peak.png", heightMapPng(5, 5, 0, {{2, 2, 255, 255, 255}})), 1));
	CTerrainVertexView grid(*node->getMesh()->getMeshBuffer(0), false);
	// The raised point is a diagonal neighbour of (1, 1). The height stays 0 because the average
	// takes in just the four direct neighbours.
	EXPECT_FLOAT_EQ(grid.getPosition(1 * 5 + 1).Y, 0.0f);
	// The neighbours of (1, 2) are 255, 0, 0 and 0, and 255 / 4 = 63.75. Point (2, 1) gets the
	// same value before the middle is reached.
	EXPECT_FLOAT_EQ(grid.getPosition(1 * 5 + 2).Y, 63.75f);
	// (63.75 + 63.75 + 0 + 0) / 4 = 31.875. Averaging from a copy would give 0, as all four old
	// neighbours are 0.
	EXPECT_FLOAT_EQ(grid.getPosition(2 * 5 + 2).Y, 31.875f) << "in place, not from a copy";
	EXPECT_FLOAT_EQ(grid.getPosition(0).Y, 0.0f) << "borders stay";

	CTerrainSceneNode* flat = add(kFullMask, 3, lumora::scene::ETPS_9);
	ASSERT_TRUE(load(flat, put("flat5.png", heightMapPng(5, 5, 40))));
	CTerrainVertexView flatGrid(*flat->getMesh()->getMeshBuffer(0), false);
	// A corner, a border point, the middle and the opposite corner: points at the edge have fewer
	// neighbours to take a normal from, yet must point straight up too.
	for (std::uint32_t i : {0u, 2u, 12u, 24u})
		EXPECT_EQ(flatGrid.getNormal(i), vector3d<float>(0, 1, 0)) << i;
}

TEST_F(Terrain, NormalsLeanAwayFromASlope)
{
	// Heights rise with r (x = size - 1 - r grows brighter towards x = 0).
	CTerrainSceneNode* node = add(kFullMask, 3, lumora::scene::ETPS_9);
	std::vector<SPixel> ramp;
	for (std::uint32_t x = 0; x < 3; ++x)
		for (std::uint32_t y = 0; y < 3; ++y)
		{
			// Vertex row r reads x = 2 - r, so the height is r x 100: 0, 100 and 200 along +x. The
			// largest value still fits in a byte.
			const std::uint8_t grey = static_cast<std::uint8_t>((2 - x) * 100);
			ramp.push_back({x, y, grey, grey, grey});
		}
	ASSERT_TRUE(load(node, put("ramp.png", heightMapPng(3, 3, 0, ramp))));
	CTerrainVertexView grid(*node->getMesh()->getMeshBuffer(0), false);
	// Index 4 is the middle of the 3 x 3 grid, with neighbours on all sides. A rise of 100 per
	// unit makes the normal almost flat, near (-1, 0.01, 0), so Y is small but must stay positive.
	const vector3d<float> n = grid.getNormal(4);
	EXPECT_GT(n.Y, 0.0f);
	EXPECT_LT(n.X, 0.0f) << "the ground rises along +x, so the normal leans back";
	EXPECT_NEAR(n.Z, 0.0f, 1e-6);
	EXPECT_NEAR(n.getLength(), 1.0f, 1e-5);
}

TEST_F(Terrain, BadHeightMapsAreRefusedAndTheTerrainKeepsWhatItHad)
{
	struct Case
	{
		const char* name;
		Bytes bytes;
		// A piece of the message that must appear in the log, which tells the reasons for refusal
		// apart.
		const char* logged;
	};
	const Case cases[] = {
		{"wide.png", heightMapPng(4, 2, 10), "not square"},
		{"tiny.png", heightMapPng(1, 1, 10), "too small"},
		{"junk.png", Bytes{'n', 'o', 't', ' ', 'a', 'n', ' ', 'i', 'm', 'a', 'g', 'e'}, "Unable to load heightmap."},
		{"empty.png", Bytes{}, "Unable to load heightmap."},
	};
	CTerrainSceneNode* node = add(kFullMask, 4, lumora::scene::ETPS_17);
	// A good map goes in first, so that there is a state which the refused loads could damage.
	ASSERT_TRUE(load(node, put("good.png", heightMapPng(17, 17, 10))));
	for (const Case& c : cases)
	{
		SCOPED_TRACE(c.name);
		// A fresh capture for each case keeps the message of an earlier case from satisfying a
		// later one.
		LogCapture log;
		EXPECT_FALSE(load(node, put(c.name, c.bytes)));
		EXPECT_TRUE(log.contains(c.logged)) << log.text();
		EXPECT_EQ(node->getTerrainSize(), 17);
		EXPECT_NE(node->getHeightmapFileName().find("good.png"), std::string::npos);
	}
	// A null file is refused with false as well, not dereferenced.
	EXPECT_FALSE(node->loadHeightMap(nullptr));
}

TEST_F(Terrain, PlacementMovesTheRenderCopyOnly)
{
	CTerrainSceneNode* node = add(kFullMask, 3, lumora::scene::ETPS_9);
	// Nine points with a patch size of 9 make a single patch with heights of 100.
	ASSERT_TRUE(load(node, put("flat9.png", heightMapPng(9, 9, 100))));
	node->setScale(vector3d<float>(2, 0.5f, 3));
	node->setPosition(vector3d<float>(10, 0, -5));
	EXPECT_EQ(node->getPosition(), vector3d<float>(10, 0, -5));
	// Placement is worked into the render vertices instead of the node's transformation. That is
	// why the world matrix can be the identity when the terrain is drawn.
	EXPECT_EQ(node->getAbsolutePosition(), vector3d<float>(0, 0, 0)) << "the node base stays";
	CTerrainVertexView source(*node->getMesh()->getMeshBuffer(0), false);
	CTerrainVertexView render(*node->getRenderBuffer(), false);
	// The last vertex, row 8 and column 8, is index 80.
	const std::uint32_t corner = 8 * 9 + 8;
	EXPECT_EQ(source.getPosition(corner), vector3d<float>(8, 100, 8));
	// Scale comes first, then position: (8 x 2, 100 x 0.5, 8 x 3) + (10, 0, -5) = (26, 50, 19).
	EXPECT_EQ(render.getPosition(corner), vector3d<float>(26, 50, 19));
	EXPECT_EQ(node->getBoundingBox().MaxEdge, vector3d<float>(26, 50, 19));
	// The patch size squared, 81, times x scale 2 and z scale 3. The height scale has no part in
	// it.
	EXPECT_EQ(node->getLODDistanceThresholds()[0], 81.0 * 6.0) << "thresholds follow the x and z scale";

	// A half turn about y around the terrain's centre swaps the corners.
	node->setRotation(lumora::core::quaternion(0, 1, 0, 0));
	CTerrainVertexView turned(*node->getRenderBuffer(), false);
	// Vertex 0 was placed at (10, 50, -5). Turned half way round the centre (18, 50, 7), it
	// arrives where the far corner stood, at x 26 and z 19.
	EXPECT_NEAR(turned.getPosition(0).X, 26.0f, 1e-4);
	EXPECT_NEAR(turned.getPosition(0).Z, 19.0f, 1e-4);
}

TEST_F(Terrain, LevelsFollowTheCameraAndPatchesOutOfViewAreDropped)
{
	CTerrainSceneNode* node = add(kFullMask, 5, lumora::scene::ETPS_17);
	ASSERT_TRUE(load(node, put("flat129.png", heightMapPng(129, 129, 0))));
	// (8, 0, 8) is the centre of patch (0, 0), which spans 0 to 16 in x and z, so its distance is
	// 0.
	lumora::scene::CCameraSceneNode* cam = camera(vector3d<float>(8, 0, 8), vector3d<float>(128, 0, 128));
	scene.manager->drawAll();
	EXPECT_EQ(node->getCurrentLOD(0, 0), 0) << "the camera stands on it";
	// Centre of patch (7, 7) is (120, 0, 120): squared distance 2 x 112^2 = 25088, above the
	// level-3 threshold 25 x 289.
	EXPECT_EQ(node->getCurrentLOD(7, 7), 3);
	EXPECT_EQ(node->getCurrentLOD(2, 0), 0) << "(40, 0, 8): 1024, below the level-1 threshold 4 x 289";
	// 48 squared is 2304, which lies between the level-1 threshold of 1156 and the level-2
	// threshold of 16 x 289 = 4624.
	EXPECT_EQ(node->getCurrentLOD(3, 0), 1) << "(56, 0, 8): 2304";

	// Looking away from the grid, with the view volume ending before it: nothing is drawn.
	cam->setPosition(vector3d<float>(-1000, 0, 64));
	cam->setTarget(vector3d<float>(-2000, 0, 64));
	cam->setFarValue(500);
	cam->updateAbsolutePosition(false);
	scene.manager->drawAll();
	// Level -1 marks a patch that is left out, and such a patch adds no indices.
	for (const CTerrainSceneNode::SPatch& patch : node->getPatches())
		ASSERT_EQ(patch.CurrentLOD, -1);
	EXPECT_EQ(node->getIndicesToRender(), 0u);
}

TEST_F(Terrain, SmallCameraMovesKeepTheLevelsUntilAPlacementForcesAChoice)
{
	CTerrainSceneNode* node = add(kFullMask, 5, lumora::scene::ETPS_17);
	ASSERT_TRUE(load(node, put("flat129b.png", heightMapPng(129, 129, 0))));
	lumora::scene::CCameraSceneNode* cam = camera(vector3d<float>(8, 0, 8), vector3d<float>(128, 0, 128));
	scene.manager->drawAll();
	// Level 2 is a marker. The camera stands on this patch, so any new choice of levels would put
	// it back to 0.
	node->setCurrentLOD(0, 0, 2);
	cam->setPosition(vector3d<float>(13, 0, 13));
	// Eye and target shift by the same (5, 0, 5), which leaves the viewing direction unchanged.
	cam->setTarget(vector3d<float>(133, 0, 133));
	cam->updateAbsolutePosition(false);
	scene.manager->drawAll();
	EXPECT_EQ(node->getCurrentLOD(0, 0), 2) << "moved 5 of 10 units and did not turn";
	// The position is the one it already has; the call alone makes the next draw choose levels
	// again.
	node->setPosition(node->getPosition());
	scene.manager->drawAll();
	EXPECT_EQ(node->getCurrentLOD(0, 0), 0);
}

// The grid of 33 points has 2 x 2 patches, and patches (0, 0) and (0, 1) share column 16. A fine
// border vertex that the coarse side doesn't use could open a crack there.
TEST_F(Terrain, AFinerPatchSnapsItsBorderOntoACoarserNeighbour)
{
	CTerrainSceneNode* node = add(kFullMask, 4, lumora::scene::ETPS_17);
	ASSERT_TRUE(load(node, put("flat33.png", heightMapPng(33, 33, 0))));
	// Column border: patch (0, 0) at level 0 beside patch (0, 1) at level 2.
	auto borderRows = [&](int neighbourLOD) {
		node->setCurrentLOD(0, 0, 0);
		node->setCurrentLOD(0, 1, neighbourLOD);
		node->setCurrentLOD(1, 0, 0);
		node->setCurrentLOD(1, 1, 0);
		// Rebuilds from the levels set by hand. Drawing the scene instead could let the camera
		// choose others.
		node->preRenderIndicesCalculations();
		const std::vector<std::uint32_t> all = indices(*node);
		std::vector<std::uint32_t> rows;
		// At level 0 the first patch writes 16 x 16 x 6 = 1536 indices, stitched or not. An index
		// is row x 33 + column, so the remainder picks column 16 and the division gives the row.
		for (std::size_t i = 0; i < 16u * 16u * 6u; ++i) // patch (0, 0) comes first
			if (all[i] % 33 == 16)
				rows.push_back(all[i] / 33);
		return rows;
	};
	const std::vector<std::uint32_t> unstitched = borderRows(0);
	bool anyOdd = false;
	// Despite the name, this looks for rows that are not multiples of 4, so row 2 counts as well.
	for (std::uint32_t r : unstitched)
		anyOdd = anyOdd || r % 4 != 0;
	EXPECT_TRUE(anyOdd) << "beside an equal neighbour every border vertex is used";

	const std::vector<std::uint32_t> stitched = borderRows(2);
	// Without this the loop below would pass on an empty list.
	ASSERT_FALSE(stitched.empty());
	// Level 2 uses every fourth vertex, so the shared rows are 0, 4, 8, 12 and 16.
	for (std::uint32_t r : stitched)
		EXPECT_EQ(r % 4, 0u) << "row " << r;
	// Three patches keep their 1536 indices and the coarse one has 4 x 4 cells, giving 4608 + 96 =
	// 4704. Snapping moves indices but removes none.
	EXPECT_EQ(node->getIndicesToRender(), 3u * 16u * 16u * 6u + 4u * 4u * 6u);
}

TEST_F(Terrain, DrawsTheRenderGridWithAnIdentityWorldOnlyWithACamera)
{
	CTerrainSceneNode* node = add(kFullMask, 4, lumora::scene::ETPS_17);
	node->getMesh()->setMaterial(0, scene.materials.make("ground", 3, false), nullptr);
	ASSERT_TRUE(load(node, put("flat17.png", heightMapPng(17, 17, 0))));
	node->setPosition(vector3d<float>(5, 0, 5));
	scene.manager->drawAll();
	EXPECT_TRUE(scene.driver->Draws.empty()) << "no active camera";

	// The patch centre (8, 0, 8) is placed at (13, 0, 13), so the squared distance is 10 x 10 + 8
	// x 8 = 164.
	camera(vector3d<float>(13, 10, 5), vector3d<float>(13, 0, 13)); // 164 from the centre: level 0
	scene.manager->drawAll();
	ASSERT_EQ(scene.driver->Draws.size(), 1u);
	EXPECT_EQ(scene.driver->Draws[0].materialName, "ground");
	EXPECT_EQ(scene.driver->Draws[0].indexCount, 16u * 16u * 6u);
	// The vertices already carry the shift by (5, 0, 5); a world matrix with the same shift would
	// move the terrain twice.
	EXPECT_TRUE(scene.driver->Draws[0].world.isIdentity());
}

TEST_F(Terrain, AttributesNameTheMapAndAZeroTextureScaleReadsAsOne)
{
	const std::string path = put("attr.png", heightMapPng(9, 9, 0));
	CTerrainSceneNode* node = add(kFullMask, 3, lumora::scene::ETPS_9);
	lumora::io::CAttributes in;
	in.addString("Heightmap", path.c_str());
	in.addFloat("TextureScale1", 0.0f);
	in.addFloat("TextureScale2", 4.0f);
	// Loads the height map by the path in the attributes, so no separate load call is needed.
	node->deserializeAttributes(&in);
	EXPECT_EQ(node->getTerrainSize(), 9) << "the named map was loaded";
	EXPECT_EQ(node->getTextureScale1(), 1.0f);
	EXPECT_EQ(node->getTextureScale2(), 4.0f);
	CTerrainVertexView render(*node->getRenderBuffer(), false);
	float u = 0, v = 0;
	// Index 8 is the last vertex of the first row, where the unscaled coordinate is 1; the scale
	// makes it 4.
	render.getTexCoord(1, 8, u, v);
	EXPECT_FLOAT_EQ(v, 4.0f) << "set 1 repeats four times";

	lumora::io::CAttributes out;
	node->serializeAttributes(&out);
	EXPECT_EQ(out.getString("Heightmap"), path.c_str());
	EXPECT_EQ(out.getFloat("TextureScale2"), 4.0f);

	LogCapture log;
	lumora::io::CAttributes missing;
	// Nothing was written under this name, so opening it fails while the attributes themselves are
	// valid.
	missing.addString("Heightmap", folder.file("gone.png").c_str());
	missing.addFloat("TextureScale1", 2.0f);
	missing.addFloat("TextureScale2", 2.0f);
	node->deserializeAttributes(&missing);
	EXPECT_TRUE(log.contains("could not open heightmap")) << log.text();
	EXPECT_EQ(node->getTextureScale1(), 2.0f) << "the rest still applies";
}

TEST_F(Terrain, ACloneKeepsItsSourcesLevelCountPatchSizeAndLook)
{
	// Patch size 33 and five levels differ from the 17 and four of the default factory's terrain,
	// so a copy that fell back to those would be noticed.
	CTerrainSceneNode* node = add(kFullMask, 5, lumora::scene::ETPS_33);
	node->getMesh()->setMaterial(0, scene.materials.make("rock", 4, false), nullptr);
	ASSERT_TRUE(load(node, put("clone.png", heightMapPng(65, 65, 20))));
	node->scaleTexture(3.0f, 0.0f);
	node->setPosition(vector3d<float>(1, 2, 3));

	// A null parent argument puts the copy under the parent of its source. That parent holds the
	// reference, so the test must not drop the copy.
	CTerrainSceneNode* copy = node->clone(nullptr);
	ASSERT_NE(copy, nullptr);
	EXPECT_EQ(copy->getParent(), node->getParent());
	EXPECT_EQ(copy->getReferenceCount(), 1) << "the parent holds it";
	EXPECT_EQ(copy->getPatchSize(), 33);
	EXPECT_EQ(copy->getMaxLOD(), 5);
	EXPECT_EQ(copy->getPatchCount(), 2);
	EXPECT_EQ(copy->getTerrainSize(), 65);
	EXPECT_EQ(copy->getPosition(), vector3d<float>(1, 2, 3));
	EXPECT_EQ(copy->getTextureScale1(), 3.0f);
	EXPECT_EQ(copy->getMaterial(0), node->getMaterial(0));
	EXPECT_EQ(copy->getRenderBuffer()->getVertexStreams()->getAttributeMask(), kFullMask);

	// Without an argument the copy has no parent. Its single reference belongs to the caller, who
	// has to drop it.
	lumora::scene::ISceneNode* loose = node->clone();
	EXPECT_EQ(loose->getParent(), nullptr);
	EXPECT_EQ(loose->getReferenceCount(), 1);
	loose->drop();
}

TEST_F(Terrain, TheDefaultFactorysTerrainCanBeBuiltFromAHeightMap)
{
	// The cast gives null if the factory returns nothing or another node type, which the next
	// check catches before use.
	auto* node = dynamic_cast<CTerrainSceneNode*>(scene.manager->addSceneNode("terrain", nullptr));
	ASSERT_NE(node, nullptr);
	// One bit stands for one vertex attribute, at the position given by its enum value.
	const std::uint32_t mask = node->getRenderBuffer()->getVertexStreams()->getAttributeMask();
	EXPECT_EQ(mask & (1u << lumora::video::EVA_TEXCOORD0), 1u << lumora::video::EVA_TEXCOORD0);
	EXPECT_EQ(mask & (1u << lumora::video::EVA_NORMAL), 1u << lumora::video::EVA_NORMAL);
	EXPECT_EQ(node->getPatchSize(), 17);
	ASSERT_TRUE(load(node, put("factory.png", heightMapPng(33, 33, 0))));
	EXPECT_EQ(node->getMaxLOD(), 4);
	// 32 cells divided by 16 per patch gives two patches along a side.
	EXPECT_EQ(node->getPatchCount(), 2);
}

} // namespace terrainscenenodetest

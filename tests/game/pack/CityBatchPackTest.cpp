// The town's city container "rezar.bdae" as the pack holds it, and the unbaked city scene that
// `--city-scene` writes: streamed segments whose boxes stay inside the footprints of their
// pieces, the streaming point far from the cells it should not load, and the scene's node names.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <functional>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "Game/LumoraExtensions/CWorldBatchMesh.h"
#include "Game/States/GS3DStuff.h"
#include "fixtures/LogCapture.h"
#include "fixtures/TempDir.h"
#include "game/SamplePackFixture.h"
#include "game/pack/SamplePackRun.h"
#include "lumora/collada/CBatchMaterialSource.h"
#include "lumora/collada/CColladaDatabase.h"
#include "lumora/collada/CRootSceneNode.h"
#include "lumora/io/CMemoryReadFile.h"
#include "lumora/io/CMissingDataFile.h"
#include "lumora/scene/CStreamedBatchMesh.h"
#include "lumora/scene/IMeshSceneNode.h"
#include "lumora/video/CMaterial.h"
#include "lumora_collada/ColladaTestDevice.h"
#include "samplepack/SampleTown.h"
#include "samplepack/TownCityBatch.h"
#include "samplepack/TownCityScene.h"

namespace city_batch_pack_test
{
namespace st = sample_town;
using namespace lumora;
using Box = core::aabbox3d<float>;

// The pack's own file, read in place and not copied to a data folder as the figures are.
std::string packBatchPath()
{
	return std::string(samplePackDataDir()) + "/" + st::kPackFolder + "/" + st::kCityBatchFile;
}

// The corners are not sorted: the smaller value of each axis must come first, or inside() would
// compare the wrong edges.
Box box(float x0, float y0, float z0, float x1, float y1, float z1)
{
	return Box(core::vector3d<float>(x0, y0, z0), core::vector3d<float>(x1, y1, z1));
}
Box rectBox(const st::SRect& r, float z0, float z1)
{
	return box(float(r.X0), float(r.Y0), z0, float(r.X1), float(r.Y1), z1);
}
// Takes half sizes in X and Y but absolute heights in Z: a centre of (100, 200) with halves 50 and
// 25 spans X 50 to 150 and Y 175 to 225.
Box around(const st::SPoint& c, float halfX, float halfY, float z0, float z1)
{
	return box(c.X - halfX, c.Y - halfY, z0, c.X + halfX, c.Y + halfY, z1);
}

//! Where the town's tables put a node: the box its geometry must stay inside. None for a name
//! the town does not have.
std::optional<Box> footprintOf(const std::string& name)
{
	// The name holds i and then j as one digit each, so cell 1, 2 is "cell_12_ground-mesh". The
	// ground is flat at height 0.
	for (int i = 0; i < st::kCellCount; ++i)
		for (int j = 0; j < st::kCellCount; ++j)
			if (name == "cell_" + std::to_string(i) + std::to_string(j) + "_ground-mesh")
				return rectBox(st::groundCell(i, j), 0, 0);
	// As wide as the whole town, from the pier's south edge to the quay, and from the sea floor up
	// to ground level.
	if (name == "harbour_ground-mesh")
		return box(float(st::kTownSouthWest.X), float(st::kPier.Y0), float(st::kSeaFloorZ), float(st::kTownNorthEast.X),
				   float(st::kQuayY), 0);
	for (const st::SBuilding& b : st::kBuildings)
		if (name == std::string("bld_") + b.Name + "-mesh")
			return rectBox(b.Footprint, 0, float(b.Height));
	if (name == st::kTerraceDeckNode) // the heliport's terrace
		return rectBox(st::kTerraceDeck, 0, float(st::kTerraceTop));
	if (name == st::kTerraceRampNode)
		return rectBox(st::kTerraceRamp, 0, float(st::kTerraceTop));
	// A prop and its "Plane" quad are two nodes with one box, so either name gives the same answer
	// here and for the benches, walls and trees below.
	if (name == "prop_fountain" || name == "Plane_circle_fountain-mesh")
		return around(st::kSquareCentre, st::kFountainRadius, st::kFountainRadius, 0, st::kFountainHeight);
	// Dividing by 2.0f keeps the half that a whole-number division would lose: 45 gives 22.5 and
	// not 22.
	for (const st::SProp& b : st::kBenches)
		if (name == std::string("prop_bench_") + b.Name || name == std::string("Plane_bench_") + b.Name + "-mesh")
			return around(b.Centre, st::kBenchSize.X / 2.0f, st::kBenchSize.Y / 2.0f, 0, float(st::kBenchSize.Z));
	for (const st::SProp& l : st::kLamps)
	{
		if (name == std::string("prop_lamppost_") + l.Name + "-mesh" || name == std::string("Plane_lamp_") + l.Name + "-mesh")
			return around(l.Centre, st::kLampPostSize.X / 2.0f, st::kLampPostSize.Y / 2.0f, 0, float(st::kLampPostSize.Z));
		// The light is centred in height on kLampLightZ, while its post stands on the ground.
		if (name == std::string("light_") + l.Name + "-mesh")
			return around(l.Centre, st::kLampHeadWidth / 2.0f, st::kLampHeadWidth / 2.0f,
						  st::kLampLightZ - st::kLampHeadHeight / 2.0f, st::kLampLightZ + st::kLampHeadHeight / 2.0f);
	}
	for (const st::SCoverWall& c : st::kCoverWalls)
		if (name == std::string("Cover_wall_") + c.Name || name == std::string("Plane_wall_") + c.Name + "-mesh")
			return rectBox(c.Footprint, 0, float(st::kCoverWallHeight));
	// A tree's box is as wide as the crown in X but only as deep as the trunk in Y, since the
	// billboard and the trunk's quad stand across X.
	for (const st::SProp& t : st::kTrees)
		if (name == std::string("Billboard_tree_") + t.Name || name == std::string("Plane_trunk_") + t.Name + "-mesh")
			return around(t.Centre, st::kTreeWidth / 2.0f, st::kTrunkWidth / 2.0f, 0, float(st::kTreeHeight));
	if (name == "Jump_park_01")
		return rectBox(st::kJump, 0, float(st::kJumpTop));
	// A box without height at water level: the tolerance in inside() is all the play its vertices
	// have in Z.
	if (name == "Swimming_sea")
		return rectBox(st::kSea, float(st::kWaterZ), float(st::kWaterZ));
	// Names are compared whole, so a misspelt node ends here, and the caller reports it as one the
	// town does not have.
	return std::nullopt;
}

// Half a unit of play on each side takes up rounding, which flat boxes need most: against an edge
// at 0, a minimum of -0.4 passes and -0.6 fails.
bool inside(const Box& inner, const Box& outer)
{
	constexpr float e = 0.5f;
	return inner.MinEdge.X >= outer.MinEdge.X - e && inner.MinEdge.Y >= outer.MinEdge.Y - e &&
		   inner.MinEdge.Z >= outer.MinEdge.Z - e && inner.MaxEdge.X <= outer.MaxEdge.X + e &&
		   inner.MaxEdge.Y <= outer.MaxEdge.Y + e && inner.MaxEdge.Z <= outer.MaxEdge.Z + e;
}

std::string text(const Box& b)
{
	// A float takes at most 12 characters with %g, so six of them and the nine signs between fit
	// easily.
	char line[160];
	std::snprintf(line, sizeof line, "(%g %g %g)-(%g %g %g)", b.MinEdge.X, b.MinEdge.Y, b.MinEdge.Z, b.MaxEdge.X,
				  b.MaxEdge.Y, b.MaxEdge.Z);
	return line;
}

// The mesh takes a segment as a pointer that merely carries its number. Segment 0 is therefore a
// null pointer, and the value must not be dereferenced.
void* segmentId(std::uint32_t s) { return reinterpret_cast<void*>(std::uintptr_t(s)); }

//! The pack's container over a device whose data folder is empty (the atlas page is not there),
//! with the segment names the town's compile gives.
class CityBatchPack : public ::testing::Test
{
protected:
	// Runs once for the suite, as the compile's result serves each test. The tests share these
	// objects and must leave them unchanged.
	static void SetUpTestSuite()
	{
		Bytes = new std::string(pack_test::readFileBytes(packBatchPath()));
		Compiled = new SCityBatch;
		// Only noted here; the tests that need the compile's names or bytes assert it themselves,
		// so the others still run when it fails.
		CompiledOk = compileCityBatch(town_scene::cityScene(), *Compiled);
	}
	static void TearDownTestSuite()
	{
		delete Bytes;
		delete Compiled;
	}

	CityBatchPack() : device(new ColladaDevice(dir))
	{
		// The opener belongs to the class and not to one mesh, so it must be set before load() and
		// is taken back in the destructor, or it would reach into later tests.
		scene::CBatchMesh::setMaterialSourceOpener(&collada::CBatchMaterialSource::open);
	}
	~CityBatchPack() override
	{
		// The mesh goes first, while the arena, the opener and the device are still there. The
		// device goes last because load() gave its driver to the mesh.
		mesh.reset();
		GS3DStuff::ResetLevelArena();
		scene::CBatchMesh::setMaterialSourceOpener(nullptr);
		device->drop();
	}

	//! The container loaded as the level loads it: 48-byte records with their game records,
	//! nothing resident.
	bool load()
	{
		mesh = new CWorldBatchMesh(48, 3145728, 4, 524288, 2);
		// The read file lives for this call only, so what the mesh needs from it later must have
		// been taken over when load returns.
		io::CMemoryReadFile file(Bytes->data(), int(Bytes->size()), st::kCityBatchFile, false);
		return mesh->load(&file, device->getVideoDriver(), nullptr, nullptr, nullptr);
	}
	//! One inline cycle prefetching every segment.
	bool prefetchAll()
	{
		// The same two counters go to begin and to end, and the prefetches must lie between those
		// calls. The result is that of end.
		std::uint32_t c1 = 0, c2 = 0;
		mesh->begin(c1, c2);
		for (std::uint32_t s = 0; s < mesh->getSegmentCount(); ++s)
			mesh->prefetch(segmentId(s));
		return mesh->end(0, c1, c2, false, nullptr, nullptr, nullptr, nullptr);
	}
	//! The stored box of the segment of that name.
	Box segmentBox(const std::string& name)
	{
		// A segment's id is its place in the compile's list of names, which is why the names can
		// be used with the loaded mesh. A match without a stored box does not end the search.
		for (std::uint32_t id = 0; id < Compiled->SegmentNames.size(); ++id)
			if (Compiled->SegmentNames[id] == name)
				if (const scene::CBatchMesh::SSegment* s = mesh->getSegmentById(id); s != nullptr && s->Box != nullptr)
					return *s->Box;
		// ASSERT cannot be used in a function that returns a value, so the failure is recorded and
		// an empty box lets the caller go on.
		ADD_FAILURE() << "no segment of " << name;
		return Box();
	}

	static std::string* Bytes;
	static SCityBatch* Compiled;
	static bool CompiledOk;
	// Must stay declared before device: members are made in this order, and the device's
	// initialiser already uses the folder.
	TempDir dir;
	ColladaDevice* device;
	// Null until load() has run, so a test has to call that first.
	boost::intrusive_ptr<scene::CStreamedBatchMesh> mesh;
};
std::string* CityBatchPack::Bytes = nullptr;
SCityBatch* CityBatchPack::Compiled = nullptr;
bool CityBatchPack::CompiledOk = false;

TEST_F(CityBatchPack, IsAZipTheTownCompileWritesByteForByte)
{
	ASSERT_FALSE(Bytes->empty());
	// unzip -t reads each entry and checks its CRC, and exits with 0 when the archive is sound.
	// The tool must be installed where the test runs.
	const pack_test::SRun run = pack_test::runCommand("unzip -t " + pack_test::quoted(packBatchPath()));
	EXPECT_EQ(run.Exit, 0) << run.Out << run.Err;
	ASSERT_TRUE(CompiledOk);
	// Compared with == inside EXPECT_TRUE, so a mismatch prints the message and not two binary
	// strings.
	EXPECT_TRUE(Compiled->Bytes == *Bytes) << "the pack's container is not what the town's compile gives";
}

TEST_F(CityBatchPack, StreamsEverySegmentInsideTheFootprintOfItsPiece)
{
	ASSERT_TRUE(CompiledOk);
	ASSERT_TRUE(load());
	const std::uint32_t segments = mesh->getSegmentCount();
	ASSERT_EQ(segments, Compiled->SegmentNames.size());
	// Loading alone must bring in no geometry: before the prefetch no segment is resident and the
	// vertex streams are empty. Without this check the residence found after the prefetch would
	// prove little.
	for (std::uint32_t s = 0; s < segments; ++s)
		EXPECT_FALSE(mesh->isResident(s)) << s;
	for (std::uint32_t b = 0; b < mesh->getMeshBufferCount(); ++b)
		EXPECT_EQ(mesh->getMeshBuffer(b)->getVertexStreams()->getVertexCount(), 0u);

	ASSERT_TRUE(prefetchAll());
	// Adds up the vertex ranges of each batch's segments, to be compared with the length of its
	// stream at the end. Ranges 0 to 4 and 4 to 12 give 4 + 8 = 12, so a stream of 13 would hold a
	// vertex no segment owns.
	std::vector<std::uint32_t> sums(mesh->getMeshBufferCount(), 0);
	std::set<std::string> seen;
	for (std::uint32_t id = 0; id < segments; ++id)
	{
		const std::string& name = Compiled->SegmentNames[id];
		SCOPED_TRACE(name);
		EXPECT_TRUE(mesh->isResident(id));
		// insert reports false in second when the name is already there, which catches a node
		// split over two segments.
		EXPECT_TRUE(seen.insert(name).second) << "two segments of one node";
		const std::uint32_t batch = mesh->getSegmentTable()[id].BatchIndex;
		ASSERT_LT(batch, sums.size());
		// The end is exclusive, so start < end means that the segment has at least one vertex.
		const std::uint16_t start = mesh->getVertexStart(segmentId(id)), end = mesh->getVertexEnd(segmentId(id));
		EXPECT_LT(start, end);
		sums[batch] += end - start;
		const std::optional<Box> footprint = footprintOf(name);
		// The footprint is dereferenced below, so a missing one has to stop the test here.
		ASSERT_TRUE(footprint.has_value()) << "a segment of a node the town does not have";
		const scene::CBatchMesh::SSegment* segment = mesh->getSegmentById(id);
		ASSERT_NE(segment, nullptr);
		ASSERT_NE(segment->Box, nullptr);
		EXPECT_TRUE(inside(*segment->Box, *footprint)) << text(*segment->Box) << " outside " << text(*footprint);
	}
	for (std::uint32_t b = 0; b < sums.size(); ++b)
		EXPECT_EQ(mesh->getMeshBuffer(b)->getVertexStreams()->getVertexCount(), sums[b]) << "batch " << b;

	// Every piece of the town is a segment: 9 cells, the harbour, 12 buildings, 3 props with their
	// quads, 4 lamp posts with quads and lights, 2 cover walls and 6 trees with quads, the jump
	// and the swimming zone; the terrace's deck and ramp.
	EXPECT_EQ(segments, 9u + 1u + std::size(st::kBuildings) + 2u * 3u + 3u * std::size(st::kLamps) +
							2u * std::size(st::kCoverWalls) + 2u * std::size(st::kTrees) + 2u + 2u);
	// With the counts named above the sum is 9 + 1 + 12 + 6 + 12 + 4 + 12 + 2 + 2 = 60. The names
	// here are a sample that ties that number to actual pieces.
	for (const char* name : {"cell_22_ground-mesh", "harbour_ground-mesh", "bld_H12b-mesh", "Plane_circle_fountain-mesh",
							 "prop_bench_02", "light_04-mesh", "Cover_wall_01", "Billboard_tree_06", "Jump_park_01",
							 "Swimming_sea"})
		EXPECT_EQ(seen.count(name), 1u) << name;
}

TEST_F(CityBatchPack, EveryStreamedVertexKeepsItsUnitNormalAndItsPlaceOnThePage)
{
	// The bake copies only what the material's shader reads: a lost attribute comes back as zeros.
	ASSERT_TRUE(load());
	ASSERT_TRUE(prefetchAll());
	for (std::uint32_t b = 0; b < mesh->getMeshBufferCount(); ++b)
	{
		SCOPED_TRACE(b);
		video::CVertexStreams& streams = *mesh->getMeshBuffer(b)->getVertexStreams();
		const video::SVertexStream* normal = streams.getStream(video::EVA_NORMAL);
		const video::SVertexStream* uv = streams.getStream(video::EVA_TEXCOORD0);
		// A stream that is not there comes back as end(), which must not be dereferenced, so this
		// check has to stand before the next.
		ASSERT_TRUE(normal != streams.end() && uv != streams.end());
		ASSERT_TRUE(normal->Buffer && normal->ValueType == video::EVAVT_FLOAT && uv->ValueType == video::EVAVT_FLOAT);
		const auto* bytes = static_cast<const std::uint8_t*>(normal->Buffer->getData());
		ASSERT_NE(bytes, nullptr);
		int offPage = 0, notUnit = 0;
		for (std::uint32_t v = 0; v < streams.getVertexCount(); ++v)
		{
			float n[3], t[2];
			// Vertex v lies at Offset + v * step: with an offset of 12 and a step of 32, the
			// normal of vertex 2 starts at byte 76. memcpy reads it without asking for alignment.
			std::memcpy(n, bytes + normal->Offset + v * normal->getStep(), sizeof n);
			std::memcpy(t, bytes + uv->Offset + v * uv->getStep(), sizeof t);
			// The squared length of a unit vector is 1 as well, so no root is needed. A normal of
			// zeros is off by 1 and is counted.
			notUnit += std::fabs(n[0] * n[0] + n[1] * n[1] + n[2] * n[2] - 1.0f) > 1e-3f ? 1 : 0;
			// The comparisons are strict, so a lost coordinate of (0, 0) lies on the page's edge
			// and counts as off the page.
			offPage += t[0] > 0.0f && t[0] < 1.0f && t[1] > 0.0f && t[1] < 1.0f ? 0 : 1;
		}
		// An empty buffer would pass both counts without a vertex having been looked at.
		EXPECT_GT(streams.getVertexCount(), 0u);
		EXPECT_EQ(notUnit, 0) << "vertices without a unit normal";
		EXPECT_EQ(offPage, 0) << "vertices whose texture coordinate is not inside the page";
	}
}

TEST_F(CityBatchPack, TheFarStreamingPointLiesBeyondTheFarDistanceOfTheCellsItShouldNotLoad)
{
	ASSERT_TRUE(CompiledOk);
	ASSERT_TRUE(load());
	const float far = float(st::kProfiles[1].FarHighRes);
	// The distances below were chosen around this value, so a change of the profile stops the test
	// here.
	ASSERT_EQ(far, 7500.0f);
	const core::vector3d<float> p2(float(st::kStreamPointFar.X), float(st::kStreamPointFar.Y), float(st::kStreamPointFar.Z));
	struct SCase
	{
		const char* node;
		float distance; // to the nearest point of its box
	};
	// The first six lie beyond 7500 and must not load; the last four lie within it. Distance 0
	// means that the point is in the cell's box, to within the tolerance.
	const SCase cases[] = {{"cell_00_ground-mesh", 10800}, {"cell_10_ground-mesh", 11588}, {"cell_20_ground-mesh", 14318},
						   {"cell_21_ground-mesh", 10942}, {"cell_22_ground-mesh", 9400},  {"harbour_ground-mesh", 16000},
						   {"cell_01_ground-mesh", 5600},  {"cell_02_ground-mesh", 0},     {"cell_11_ground-mesh", 7000},
						   {"cell_12_ground-mesh", 4200}};
	for (const SCase& c : cases)
	{
		SCOPED_TRACE(c.node);
		const Box b = segmentBox(c.node);
		// On each axis at most one of the two differences is positive, and inside the box's span
		// neither is, which leaves 0. For a span of 0 to 100 and a point at 130 the three values
		// are -130, 0 and 30, so the distance is 30.
		const float dx = std::max({b.MinEdge.X - p2.X, 0.0f, p2.X - b.MaxEdge.X});
		const float dy = std::max({b.MinEdge.Y - p2.Y, 0.0f, p2.Y - b.MaxEdge.Y});
		const float dz = std::max({b.MinEdge.Z - p2.Z, 0.0f, p2.Z - b.MaxEdge.Z});
		const float d = std::sqrt(dx * dx + dy * dy + dz * dz);
		EXPECT_NEAR(d, c.distance, 1.0f);
		// The table's value nearest to the limit is 7000, so the one unit allowed above cannot
		// change the side a cell falls on.
		EXPECT_EQ(d > far, c.distance > far);
	}
}

TEST_F(CityBatchPack, ItsOneBatchMaterialSamplesTheAtlasPageThatIsNotThereYet)
{
	// The reset and the capture both stand before load(), since the lines examined below are those
	// it causes.
	io::CMissingDataFile::reset();
	LogCapture log(ELL_WARNING);
	ASSERT_TRUE(load());
	ASSERT_EQ(mesh->getMeshBufferCount(), 1u) << "every piece shares the one material";
	// The missing page must not cost the batch its material.
	ASSERT_TRUE(mesh->getMaterial(0));
	std::vector<std::string> missing;
	for (const LogCapture::SLine& line : log.lines())
		if (line.text.find("missing data file") != std::string::npos)
			missing.push_back(line.text);
	// One report and no more: the page must not be reported again for each of the segments that
	// use it.
	ASSERT_EQ(missing.size(), 1u) << log.text();
	EXPECT_NE(missing[0].find(st::kAtlasPage), std::string::npos) << missing[0];
	// Every other complaint is about the page too, but for the null driver's shaders, which have
	// no texture unit to bind it to.
	for (const LogCapture::SLine& line : log.lines())
		if (line.text.find("invalid bind symbol") == std::string::npos && line.text.find("unused parameter") == std::string::npos)
		{
			EXPECT_NE(line.text.find(st::kAtlasPage), std::string::npos) << line.text;
		}
}

TEST(CityScene, EveryVertexHasAUnitNormalAndATextureCoordinateInsideOneRegionPerTriangle)
{
	const town_scene::SNode scene = town_scene::cityScene();
	int meshes = 0;
	town_scene::forEachNode(scene, [&](const town_scene::SNode& node, const float*) {
		const town_scene::SMeshData& m = node.Mesh;
		// Nodes without a mesh only group others. Returning here ends the visit to this node, not
		// the walk.
		if (m.empty())
			return;
		++meshes;
		SCOPED_TRACE(node.Name);
		const std::uint32_t n = m.vertexCount();
		// The sizes are asserted before the loops index by them. An ASSERT in this lambda leaves
		// the current node only, so the remaining nodes are still checked.
		ASSERT_EQ(m.Normals.size(), 3u * n);
		ASSERT_EQ(m.TexCoords.size(), 2u * n);
		ASSERT_EQ(m.Indices.size() % 3, 0u);
		// -1 stands for a vertex that has not been found inside a region.
		std::vector<int> region(n, -1);
		for (std::uint32_t v = 0; v < n; ++v)
		{
			const float* nv = &m.Normals[3 * v];
			EXPECT_NEAR(nv[0] * nv[0] + nv[1] * nv[1] + nv[2] * nv[2], 1.0f, 1e-4f) << v;
			const float u = m.TexCoords[2 * v], t = m.TexCoords[2 * v + 1];
			for (int r = 0; r < st::EAR_COUNT; ++r)
			{
				const st::SUvRect rect = st::atlasRegion(r);
				// Strict on all four sides: a coordinate on the border between two regions belongs
				// to neither and fails below.
				if (u > rect.U0 && u < rect.U1 && t > rect.V0 && t < rect.V1)
					region[v] = r;
			}
			EXPECT_GE(region[v], 0) << "vertex " << v << " at (" << u << ", " << t << ") on no region's inside";
		}
		for (std::size_t i = 0; i < m.Indices.size(); i += 3)
		{
			// Checked before the indices are used on region, where one too large would read past
			// its end.
			ASSERT_LT(std::max({m.Indices[i], m.Indices[i + 1], m.Indices[i + 2]}), n);
			// A region is a rectangle, so a triangle with its three corners in one region samples
			// nothing outside it. Corners in two regions would smear across the page.
			EXPECT_EQ(region[m.Indices[i]], region[m.Indices[i + 1]]) << "triangle " << i / 3;
			EXPECT_EQ(region[m.Indices[i]], region[m.Indices[i + 2]]) << "triangle " << i / 3;
		}
		// A collision quad is four vertices in ring order: (0 1 2) and (0 2 3).
		if (node.Name.find("Plane") != std::string::npos || node.Name.find("Jump") != std::string::npos)
		{
			EXPECT_EQ(m.Indices, (std::vector<std::uint16_t>{0, 1, 2, 0, 2, 3}));
		}
	});
	// Guards against a walk that finds few meshes or none and so passes the checks above without
	// doing them.
	EXPECT_GT(meshes, 50);
}

//! Every node's unique id under a node, depth first, with its parent's; and the first mesh
//! buffer of each mesh node by id.
void collectIds(const scene::ISceneNode& node, std::multimap<std::string, std::string>& parents,
				std::map<std::string, boost::intrusive_ptr<scene::CMeshBuffer>>& buffers)
{
	for (const scene::ISceneNode* child : node.getChildren())
	{
		// A multimap, because a node and the mesh node it holds bear the same id: "prop_fountain"
		// is entered once under its group and once under itself.
		parents.emplace(child->getUID(), node.getUID());
		const auto* mesh = dynamic_cast<const scene::IMeshSceneNode*>(child);
		// Of two nodes with one id only the mesh node gets here, so the group above it does not
		// take its place in the map. The pointer held keeps the buffer alive after the scene is
		// dropped.
		if (mesh != nullptr && mesh->getMesh() && mesh->getMesh()->getMeshBufferCount() > 0)
			buffers[child->getUID()] = mesh->getMesh()->getMeshBuffer(0);
		collectIds(*child, parents, buffers);
	}
}

// An empty parent matches anywhere. Otherwise one of the entries with this name must have exactly
// that parent.
bool hasNode(const std::multimap<std::string, std::string>& parents, const std::string& name, const std::string& parent)
{
	const auto [first, last] = parents.equal_range(name);
	return std::any_of(first, last, [&](const auto& entry) { return parent.empty() || entry.second == parent; });
}

TEST(CityScene, TheUnbakedSceneLoadsWithTheNodesOfTheCityContainer)
{
	TempDir dir;
	// Runs the tool itself, so the command line option is tested along with the scene it writes. A
	// good run prints nothing and leaves no ".writing" file beside its result.
	const pack_test::SRun run = pack_test::runSamplePack({"--city-scene", dir.file("rezar.bdae")});
	ASSERT_EQ(run.Exit, 0) << run.Err;
	EXPECT_TRUE(run.Out.empty()) << run.Out;
	EXPECT_FALSE(std::filesystem::exists(dir.file("rezar.bdae.writing")));

	ColladaDevice* device = new ColladaDevice(dir);
	collada::CRootSceneNode* root = collada::CColladaDatabase::constructScene(device->getVideoDriver(), "rezar.bdae", nullptr);
	ASSERT_NE(root, nullptr);
	std::multimap<std::string, std::string> parents;
	std::map<std::string, boost::intrusive_ptr<scene::CMeshBuffer>> buffers;
	collectIds(*root, parents, buffers);
	// Everything needed is in the two maps by now, and the buffers hold references of their own.
	root->drop();

	// The nodes of the description the pack compiles, each under the same parent; a mesh node
	// holds its geometry's mesh node of the same name, which is the node a compile sees.
	std::size_t expected = 0;
	// A std::function, because the lambda calls itself for the children and needs a name to do so.
	std::function<void(const town_scene::SNode&, const std::string&)> walk = [&](const town_scene::SNode& n,
																				   const std::string& parent) {
		SCOPED_TRACE(n.Name);
		EXPECT_TRUE(hasNode(parents, n.Name, parent)) << "missing under " << parent;
		++expected;
		// A node with a mesh stands for two nodes in the loaded scene, itself and the mesh node of
		// the same name under it, so it is counted twice.
		if (!n.Mesh.empty())
		{
			EXPECT_TRUE(hasNode(parents, n.Name, n.Name)) << "no mesh node";
			++expected;
			// Its geometry: every vertex, with a normal and one texture coordinate.
			const boost::intrusive_ptr<scene::CMeshBuffer>& buffer = buffers[n.Name];
			// Looking up a name that is not in the map puts in a null pointer, which is caught
			// here. The ASSERT leaves this node's call and skips its children, so the total below
			// falls short as well.
			ASSERT_TRUE(buffer);
			const video::CVertexStreams& streams = *buffer->getVertexStreams();
			EXPECT_EQ(buffer->getPrimitiveStream().VertexEnd - buffer->getPrimitiveStream().VertexStart, n.Mesh.vertexCount());
			EXPECT_EQ(buffer->getPrimitiveStream().IndexCount, n.Mesh.Indices.size());
			for (const auto& [attribute, components] : {std::pair{video::EVA_POSITION, 3}, std::pair{video::EVA_NORMAL, 3},
														 std::pair{video::EVA_TEXCOORD0, 2}})
			{
				const video::SVertexStream* stream = streams.getStream(attribute);
				ASSERT_TRUE(stream != streams.end()) << attribute;
				EXPECT_EQ(stream->ComponentCount, components) << attribute;
			}
		}
		for (const town_scene::SNode& c : n.Children)
			walk(c, n.Name);
	};
	// The top node is given an empty parent, which lets it hang under whatever root the loader
	// makes.
	walk(town_scene::cityScene(), "");
	// The walk finds nodes that are missing; equal totals also rule out nodes the description does
	// not have. A group with one mesh child makes 1 + 2 = 3.
	EXPECT_EQ(parents.size(), expected);
	// Each lamp's light sits beside its post in the lamp group, under the town, so that the group
	// is the light's first "prop_" ancestor and the post its first "prop" child.
	for (const st::SProp& l : st::kLamps)
	{
		// For a lamp named "01" these are "prop_lamp_01" and "prop_lamppost_01-mesh". The light
		// and the post hang under the group, and the collision quad under the post.
		const std::string group = std::string("prop_lamp_") + l.Name, post = "prop_lamppost_" + std::string(l.Name) + "-mesh";
		EXPECT_TRUE(hasNode(parents, group, "rezar"));
		EXPECT_TRUE(hasNode(parents, std::string("light_") + l.Name + "-mesh", group));
		EXPECT_TRUE(hasNode(parents, post, group));
		EXPECT_TRUE(hasNode(parents, std::string("Plane_lamp_") + l.Name + "-mesh", post));
	}
	// Being its own parent's namesake shows that each of these has its mesh node.
	for (const char* name : {"cell_00_ground-mesh", "harbour_ground-mesh", "bld_H00a-mesh", "prop_fountain",
							 "Plane_circle_fountain-mesh", "Cover_wall_02", "Billboard_tree_03", "Jump_park_01", "Swimming_sea"})
		EXPECT_TRUE(hasNode(parents, name, name)) << name;
	// These may be the last references to the buffers, so they go while the device still stands.
	buffers.clear();
	device->drop();
}

} // namespace city_batch_pack_test

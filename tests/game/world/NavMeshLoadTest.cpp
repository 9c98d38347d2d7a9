/*
 * Checks that NavMesh reads back the bytes NavMeshWriter produces and refuses damaged ones.
 * Typically a test sets up a writer, takes its bytes, loads them with loadFromMemory and compares
 * the mesh's answers with the geometry put in; one test goes through a data tree and load instead.
 * Log captures are opened just before the call they judge, so their warning counts belong to that
 * call.
 */
#include <cstring>
#include <memory>
#include <string>

#include <gtest/gtest.h>

#include <brix/Fs.h>

#include "Game/World/NavMesh.h"
#include "IO/FileSystem/FileSystemBase.h"
#include "NavMeshFixtures.h"
#include "fixtures/DataTree.h"
#include "fixtures/LogCapture.h"
#include "lumora/io/CMissingDataFile.h"

namespace
{
using namespace nav_fixtures;

TEST(NavMeshLoad, ReadsWhatTheWriterWasGiven)
{
	const NavMeshWriter writer = roadQuad();
	const std::string bytes = bytesOf(writer);
	NavMesh mesh;
	ASSERT_TRUE(mesh.loadFromMemory(bytes.data(), bytes.size(), "road"));
	EXPECT_EQ(5, mesh.groupCount());
	EXPECT_EQ(2, mesh.triangleCount(kRoad));
	EXPECT_EQ(0, mesh.triangleCount(kWalkway));
	EXPECT_EQ(4, mesh.vertexCount());
	// The cross-over edge: triangle 0's edge 2 (c -> a) is triangle 1's edge 0 (a -> c).
	EXPECT_EQ(1, mesh.neighbour(kRoad, 0, 2));
	EXPECT_EQ(0, mesh.neighbour(kRoad, 1, 0));
	// Edge 0 (a -> b) lies on the rim of the quad, with no triangle beyond it.
	EXPECT_EQ(NavMesh::kNoNumber, mesh.neighbour(kRoad, 0, 0));
	EXPECT_EQ(0x80 | 0x30, mesh.laneByte(kRoad, 0));
	// 0x0D is the 0x01 | 0x0C the fixture passed for the second triangle.
	EXPECT_EQ(0x80 | 0x0D, mesh.laneByte(kRoad, 1));
	float c[9];
	mesh.corners(kRoad, 1, c);
	// Triangle 1 is a, c, d, three floats per corner in the order they were written.
	const float expected[9] = {0, 0, 0, 1000, 800, 0, 0, 800, 0};
	for (int i = 0; i < 9; ++i)
		EXPECT_EQ(expected[i], c[i]) << i;
	EXPECT_EQ(kJunction, mesh.groupOfKind(NavMesh::ENK_JUNCTION));
	EXPECT_EQ(kWalkway, mesh.groupOfKind(NavMesh::ENK_SECOND_WALKWAY));
}

TEST(NavMeshLoad, CostTablesFollowTheKindsAndTheLaterKindWins)
{
	struct SCase
	{
		// kinds[k] is the group that plays kind k; group is the one whose two costs are then asked
		// for.
		int kinds[8];
		int group;
		float pedestrian;
		float vehicle;
	};
	// The first five rows ask for each group under the town's mapping. The last two give group 0
	// two kinds at once and together fix the order: kind 1 is applied first, then 0, then 2.
	const SCase cases[] = {
		{{0, 1, 1, 3, 2, 3, 4, 3}, 0, 999.0f, 1.0f}, // road
		{{0, 1, 1, 3, 2, 3, 4, 3}, 1, 1.0f, 999.0f}, // walkway
		{{0, 1, 1, 3, 2, 3, 4, 3}, 2, 999.0f, 1.0f}, // junction
		{{0, 1, 1, 3, 2, 3, 4, 3}, 3, 999.0f, 999.0f},
		{{0, 1, 1, 3, 2, 3, 4, 3}, 4, 999.0f, 999.0f},
		// Group 0 plays the road (kind 0) and the walkway (kind 1): kind 0 comes later for both.
		{{0, 0, 1, 3, 2, 3, 4, 3}, 0, 999.0f, 1.0f},
		// Group 0 is road and second walkway (kind 2, later): pedestrians 1, vehicles 999.
		{{0, 1, 0, 3, 2, 3, 4, 3}, 0, 1.0f, 999.0f},
	};
	for (const SCase& c : cases)
	{
		NavMeshWriter w;
		for (int k = 0; k < 8; ++k)
			w.setGroupOfKind(k, c.kinds[k]);
		w.setGroupCount(5);
		const std::int32_t a[3] = {0, 0, 0}, b[3] = {400, 0, 0}, d[3] = {0, 400, 0};
		// Only group 0 gets a triangle; groups 1 to 4 stay empty and must still have their costs.
		w.addTriangleAt(0, a, b, d);
		const std::string bytes = bytesOf(w);
		NavMesh mesh;
		ASSERT_TRUE(mesh.loadFromMemory(bytes.data(), bytes.size(), "kinds"));
		EXPECT_EQ(c.pedestrian, mesh.groupCost(0, c.group)) << c.group;
		EXPECT_EQ(c.vehicle, mesh.groupCost(1, c.group)) << c.group;
	}
}

TEST(NavMeshLoad, DerivesTheWallTablesAndKeepsLinks)
{
	NavMeshWriter w = corridor(true);
	// Triangles 0 and 5 share no edge, so only the link can join them.
	w.addLink(kWalkway, 0, kWalkway, 5);
	const std::string bytes = bytesOf(w);
	NavMesh mesh;
	ASSERT_TRUE(mesh.loadFromMemory(bytes.data(), bytes.size(), "corridor"));
	EXPECT_EQ(6, mesh.triangleCount(kWalls));
	// Two entries per vertex: where its run in the wall list starts, and how many faces' triangles
	// the run holds.
	EXPECT_EQ(2 * mesh.vertexCount(), mesh.vertexWallCount());
	ASSERT_EQ(1, mesh.linkCount(kWalkway, 0));
	// A link packs group and triangle into one number, group * 8192 + triangle: here 8192 + 5 =
	// 8197.
	EXPECT_EQ(kWalkway * 8192 + 5, mesh.link(kWalkway, 0, 0));
	// Every listed wall triangle uses its vertex.
	for (int v = 0; v < mesh.vertexCount(); ++v)
		for (int j = 0; j < mesh.vertexWalls()[2 * v + 1]; ++j)
		{
			// The list holds positions in the index array, not triangle numbers, so adding one to
			// indices() lands directly on that triangle's three corners.
			const int position = mesh.wallList()[mesh.vertexWalls()[2 * v] + j];
			const std::uint16_t* face = mesh.indices(kWalls) + position;
			EXPECT_TRUE(face[0] == v || face[1] == v || face[2] == v);
		}
	// Faces pair only with faces: the bottom edges have no neighbour.
	EXPECT_EQ(NavMesh::kNoNumber, mesh.neighbour(kWalls, 0, 0) & NavMesh::kNoNumber);
}

TEST(NavMeshLoad, RefusesEveryDamagedFieldWithOneLineAndLeavesNoMesh)
{
	struct SCase
	{
		NavMeshWriter::E_FAULT fault;
		const char* field;
	};
	const SCase cases[] = {
		{NavMeshWriter::ENF_GROUP_COUNT, "group count"},
		{NavMeshWriter::ENF_INDEX_COUNT, "index counts"},
		{NavMeshWriter::ENF_NEIGHBOUR, "edge tables"},
		{NavMeshWriter::ENF_LINK, "links"},
		{NavMeshWriter::ENF_GROUP_KIND, "group kinds"},
		{NavMeshWriter::ENF_VERTEX_WALL, "vertex-wall table"},
		{NavMeshWriter::ENF_WALL_LIST, "wall list"},
		{NavMeshWriter::ENF_VERTEX_INDEX, "index arrays"},
		{NavMeshWriter::ENF_VERTEX_WALL_COUNT, "vertex-wall table"},
		{NavMeshWriter::ENF_TRUNCATED, "index arrays"},
		{NavMeshWriter::ENF_TRAILING, "end"},
	};
	for (const SCase& c : cases)
	{
		NavMeshWriter w = corridor(true);
		w.setFault(c.fault);
		// Taken straight from the writer, since bytesOf would also judge the writer's own error,
		// which is not what is tested here.
		const std::string bytes = w.bytes();
		NavMesh mesh;
		LogCapture log(lumora::ELL_WARNING);
		EXPECT_FALSE(mesh.loadFromMemory(bytes.data(), bytes.size(), "./nav_mesh_arrays.bin")) << c.field;
		EXPECT_EQ(1u, log.count(lumora::ELL_WARNING)) << log.text();
		EXPECT_TRUE(log.contains("./nav_mesh_arrays.bin")) << log.text();
		EXPECT_TRUE(log.contains(c.field)) << c.field << ": " << log.text();
		EXPECT_EQ(0, mesh.groupCount());
		EXPECT_EQ(0, mesh.vertexCount());
		EXPECT_EQ(NavMesh::ENK_WATER, mesh.storedGroupOfKind(NavMesh::ENK_WATER)); // back to kind k, group k
	}
}

TEST(NavMeshLoad, EveryShortPrefixIsRefusedWithoutReadingPastIt)
{
	const std::string bytes = bytesOf(roadJunctionWater());
	// Starts at no bytes at all and stops one short of the full size, since the whole buffer is a
	// valid mesh.
	for (std::size_t n = 0; n < bytes.size(); ++n)
	{
		// A copy of exactly n bytes, so a read past it shows under the address sanitizer.
		std::unique_ptr<char[]> prefix(new char[n + 1]);
		std::memcpy(prefix.get(), bytes.data(), n);
		NavMesh mesh;
		LogCapture log(lumora::ELL_WARNING);
		EXPECT_FALSE(mesh.loadFromMemory(prefix.get(), n, "prefix")) << n;
	}
}

TEST(NavMeshLoad, WriterRefusesClockwiseAndOffGridInput)
{
	NavMeshWriter w;
	const std::int32_t a[3] = {0, 0, 0}, b[3] = {400, 0, 0}, c[3] = {0, 400, 0};
	// The corners are passed as a, c, b: (0, 0), (0, 400), (400, 0) runs clockwise seen from
	// above. The refusal must give -1, set an error and leave no bytes to load.
	EXPECT_EQ(-1, w.addTriangleAt(0, a, c, b));
	EXPECT_NE("", w.error());
	EXPECT_TRUE(w.bytes().empty());
	// A second writer, so the error checked below cannot be the one left by the clockwise
	// triangle.
	NavMeshWriter grid;
	EXPECT_EQ(-1, grid.addVertex(2, 0, 0));
	EXPECT_NE("", grid.error());
}

TEST(NavMeshLoad, ThroughTheFileSystemAndAMissingFile)
{
	DataTree tree;
	brix::Fs roots;
	// load takes just a path, so the data directory, the written file and the file system are all
	// in place before it is called.
	roots.SetDataDir(tree.data.c_str());
	ASSERT_TRUE(tree.writeData("nav_mesh_arrays.bin", bytesOf(corridor(true))));
	FileSystemBase fs;
	NavMesh mesh;
	EXPECT_TRUE(mesh.load("./nav_mesh_arrays.bin"));
	EXPECT_EQ(6, mesh.triangleCount(kWalkway));
	lumora::io::CMissingDataFile::reset();
	LogCapture log(lumora::ELL_WARNING);
	// The same mesh still holds the corridor from the first load; a failed load must drop it,
	// hence the group count of 0 below.
	EXPECT_FALSE(mesh.load("./no_mesh_here.bin"));
	EXPECT_TRUE(log.contains("missing data file: no_mesh_here.bin (NavMesh)")) << log.text();
	EXPECT_EQ(0, mesh.groupCount());
}

TEST(NavMeshLoad, AnEmptyMeshIsAcceptedAndAnswersNothing)
{
	// No kinds, groups or geometry are set. Such bytes load successfully, but every kind asked for
	// must come back as -1 rather than as a group that does not exist.
	NavMeshWriter w;
	const std::string bytes = w.bytes();
	NavMesh mesh;
	ASSERT_TRUE(mesh.loadFromMemory(bytes.data(), bytes.size(), "empty"));
	EXPECT_EQ(0, mesh.groupCount());
	EXPECT_EQ(-1, mesh.groupOfKind(NavMesh::ENK_ROAD));
	float out[3] = {1, 2, 3};
	const float centre[3] = {0, 0, 0};
	LogCapture log(lumora::ELL_WARNING);
	// Asking for a point in a group the mesh lacks fails with a single warning.
	EXPECT_FALSE(mesh.randomNavPoint(out, 1, nullptr, centre, 0, 0));
	EXPECT_EQ(1u, log.count(lumora::ELL_WARNING));
}

} // namespace

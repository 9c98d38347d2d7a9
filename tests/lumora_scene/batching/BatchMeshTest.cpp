// Filling and sorting a batch mesh: solid batches first, static segments first with their
// geometry packed, the table and the boxes that follow.
#include <gtest/gtest.h>

#include <cctype>

#include "lumora/os/Timer.h"
#include "lumora_scene/batching/BatchFixtures.h"

namespace batch_mesh_test
{
using namespace lumora;
using scene::CBatchMesh;

//! Segments of three vertices and three indices each; vertex v of segment id s has x = 100 s + v.
struct BatchMeshTest : ::testing::Test
{
	// Writes the geometry of a whole batch, with the segments in the order of ids. Position k owns
	// vertices 3k to 3k + 2, and its indices run backwards: the segment at position 1 gets 5, 4,
	// 3.
	void fill(std::uint32_t batch, const std::vector<std::uint32_t>& ids, bool transparent)
	{
		std::vector<float> xyz;
		std::vector<std::uint16_t> indices;
		for (std::uint32_t k = 0; k < ids.size(); ++k)
			for (std::uint32_t v = 0; v < 3; ++v)
			{
				// y holds the position at fill time, which also gives the segments of one batch
				// different boxes.
				xyz.insert(xyz.end(), {float(100 * ids[k] + v), float(k), 0.0f});
				indices.push_back(static_cast<std::uint16_t>(3 * k + (2 - v))); // reversed: rebasing shows
			}
		mesh->setBuffer(batch, batchtest::positionsBuffer(*scene.driver, xyz, indices),
						scene.materials.make(transparent ? "glass" : "solid", 7, transparent));
	}
	// Creates a batch together with its segments and geometry. The mesh hands out ids in creation
	// order across batches, so ids must list the next free ones; the expectation catches a wrong
	// list. The returned index holds until sort() reorders the batches.
	std::uint32_t batchWith(const std::vector<std::uint32_t>& ids, bool transparent)
	{
		const std::uint32_t b = mesh->addBatch();
		for (std::size_t k = 0; k < ids.size(); ++k)
			EXPECT_EQ(mesh->addSegment(3, 3, 0), ids[k]);
		fill(b, ids, transparent);
		return b;
	}
	// A segment counts as dynamic once it has a Source. Box is stored as a pointer, so the
	// caller's box must outlive its use by the mesh, and later changes to it are seen there.
	void makeDynamic(std::uint32_t id, core::aabbox3d<float>* box)
	{
		mesh->getSegmentById(id)->Source = &source;
		mesh->getSegmentById(id)->Box = box;
	}

	// Declared before mesh, so the mesh is destroyed first, while the scene still exists.
	scenetest::SceneFixture scene;
	boost::intrusive_ptr<CBatchMesh> mesh = new CBatchMesh();
	// Shared by segments that need nothing more than a non-null Source.
	scene::CMeshBuffer source;
};

TEST_F(BatchMeshTest, SortPutsSolidBatchesAndStaticSegmentsFirstWithPackedGeometry)
{
	batchWith({0}, true);          // transparent, created first
	batchWith({1, 2, 3, 4}, false); // dynamic at positions 0 and 2
	batchWith({5, 6}, false);       // all static
	batchWith({7}, false);          // all dynamic
	// Ranges count from the start of the segment's own batch, so id 5 starts at 0 although five
	// segments were created before it.
	const CBatchMesh::SSegment& firstOfThird = *mesh->getSegmentById(5);
	EXPECT_EQ(firstOfThird.VertexStart, 0);
	EXPECT_EQ(firstOfThird.IndexStart, 0u);
	EXPECT_EQ(mesh->getSegmentById(6)->VertexStart, 3);
	EXPECT_EQ(mesh->getSegmentById(6)->IndexEnd, 6u);
	core::aabbox3d<float> boxes[3];
	makeDynamic(1, &boxes[0]);
	makeDynamic(3, &boxes[1]);
	makeDynamic(7, &boxes[2]);

	// The result is the number of solid batches, here three of four.
	ASSERT_EQ(mesh->sort(scene.driver), 3u);
	const auto& batches = mesh->getBatches();
	ASSERT_EQ(batches.size(), 4u);
	// The transparent batch went to the end in place of the all-dynamic one.
	struct Expected
	{
		// The first two columns are the range of segment records, which stays with its batch when
		// batches change places. The flag is 1 where a batch holds a dynamic segment and 0 where
		// all are static.
		std::uint16_t first, end, statics;
		std::uint8_t flag;
	} expected[] = {{7, 8, 0, 1}, {1, 5, 2, 1}, {5, 7, 2, 0}, {0, 1, 1, 0}};
	for (std::size_t b = 0; b < 4; ++b)
	{
		SCOPED_TRACE(b);
		EXPECT_EQ(batches[b].FirstSegment, expected[b].first);
		EXPECT_EQ(batches[b].EndSegment, expected[b].end);
		EXPECT_EQ(batches[b].StaticSegmentCount, expected[b].statics);
		EXPECT_EQ(batches[b].MeshBuffer->getFlag(), expected[b].flag);
	}
	EXPECT_FALSE(mesh->isTransparent(0));
	EXPECT_TRUE(mesh->isTransparent(3));
	EXPECT_EQ(mesh->getDynamicBatchCount(), 2u);
	// One box per static segment: 0 + 2 + 2 + 1 from the statics column.
	EXPECT_EQ(mesh->getStaticBoxes().size(), 5u);

	// id -> (batch, position): the mixed batch holds 2, 4 (static), then 1, 3 (dynamic, in order).
	const std::pair<std::uint32_t, std::uint32_t> table[] = {{3, 0}, {1, 2}, {1, 0}, {1, 3},
															 {1, 1}, {2, 0}, {2, 1}, {0, 0}};
	// An id must keep finding its own record after the move, which is why the table is checked
	// together with the Id in the record.
	for (std::uint32_t id = 0; id < 8; ++id)
	{
		SCOPED_TRACE(id);
		EXPECT_EQ(mesh->getSegmentTable()[id].BatchIndex, table[id].first);
		EXPECT_EQ(mesh->getSegmentTable()[id].IndexInBatch, table[id].second);
		EXPECT_EQ(mesh->getSegmentById(id)->Id, id);
	}
	const scene::CMeshBuffer& mixed = *batches[1].MeshBuffer;
	const std::uint32_t positionOrder[] = {2, 4, 1, 3};
	for (std::uint32_t k = 0; k < 4; ++k)
	{
		const std::uint32_t id = positionOrder[k];
		SCOPED_TRACE(id);
		const CBatchMesh::SSegment& s = *mesh->getSegmentById(id);
		EXPECT_EQ(s.VertexStart, 3 * k);
		EXPECT_EQ(s.VertexEnd, 3 * k + 3);
		EXPECT_EQ(s.VertexLimit, 3 * k + 3);
		EXPECT_EQ(s.IndexStart, 3 * k);
		EXPECT_EQ(s.IndexEnd, 3 * k + 3);
		EXPECT_EQ(s.Source != nullptr, id == 1 || id == 3);
		for (std::uint32_t i = 0; i < 3; ++i)
		{
			// Id 4 moves from position 3 to position 1, so its indices 11, 10, 9 become 5, 4, 3
			// and must still reach x 402, 401, 400.
			const std::uint16_t vertex = batchtest::indexOf(mixed, s.IndexStart + i);
			EXPECT_EQ(vertex, 3 * k + (2 - i)) << "rebased onto the moved vertices";
			EXPECT_EQ(batchtest::xOf(mixed, vertex), float(100 * id + (2 - i)));
		}
	}
	EXPECT_EQ(mesh->getSegmentById(3)->Box, &boxes[1]) << "a dynamic record keeps its box";
	// Id 4 is the second static segment in sorted order, after id 2, so its box is entry 1.
	EXPECT_EQ(mesh->getSegmentById(4)->Box, &mesh->getStaticBoxes()[1]);
	// The all-static batch kept its data.
	EXPECT_EQ(batchtest::indexOf(*batches[2].MeshBuffer, 3), 5);
	// Index 3 is the first one of id 6 at position 1: 3 * 1 + 2 = 5, and that vertex has x = 600 +
	// 2.
	EXPECT_EQ(batchtest::xOf(*batches[2].MeshBuffer, 5), 602.0f);
}

// Sorting writes the mesh and the segment id into the link of a dynamic source. The three sources
// cover a transparent batch, a solid batch and a source that has no link.
TEST_F(BatchMeshTest, SortTellsEachLinkedDynamicSourceWhereItsSegmentLies)
{
	batchWith({0, 1}, true);
	batchWith({2, 3, 4}, false);
	scene::CMeshBuffer sources[3];
	scene::SBatchLink links[2];
	sources[0].setBatchLink(&links[0]);
	sources[1].setBatchLink(&links[1]);
	// One box serves all three segments, as the test looks at the links and not at the bounds.
	core::aabbox3d<float> box;
	for (auto [id, k] : {std::pair{1u, 0}, {2u, 1}, {4u, 2}})
	{
		mesh->getSegmentById(id)->Source = &sources[k];
		mesh->getSegmentById(id)->Box = &box;
	}
	mesh->sort(scene.driver);
	EXPECT_EQ(links[0].Mesh, mesh.get());
	EXPECT_EQ(links[0].SegmentId, 1u);
	EXPECT_EQ(links[1].Mesh, mesh.get());
	EXPECT_EQ(links[1].SegmentId, 2u);
	EXPECT_EQ(sources[2].getBatchLink(), nullptr) << "a source without a link is left alone";
}

TEST_F(BatchMeshTest, DynamicBoxesAreFoldedInOncePerTick)
{
	batchWith({0, 1}, false);
	batchWith({2}, false);
	core::aabbox3d<float> moving(core::vector3d<float>(50, 50, 50), core::vector3d<float>(60, 60, 60));
	makeDynamic(1, &moving);
	mesh->sort(scene.driver);
	// Runs after sort(), which has by then packed the static geometry and given the static records
	// their boxes.
	mesh->initStaticSegmentBoundingBoxes();
	EXPECT_EQ(mesh->getSegmentById(0)->Box->MinEdge, core::vector3d<float>(0, 0, 0));
	EXPECT_EQ(mesh->getSegmentById(0)->Box->MaxEdge, core::vector3d<float>(2, 0, 0));
	os::Timer::TickCount = 40;
	const core::aabbox3d<float> first = mesh->getBoundingBox();
	EXPECT_EQ(first.MinEdge, core::vector3d<float>(0, 0, 0));
	// Id 2 reaches x = 202 and the moving box reaches 60 in y and z, so the union needs both.
	EXPECT_EQ(first.MaxEdge, core::vector3d<float>(202, 60, 60));
	// The mesh holds a pointer to this box, but the tick is still 40, so the change shows only
	// after the tick moves on.
	moving.MaxEdge.X = 900;
	EXPECT_EQ(mesh->getBoundingBox().MaxEdge.X, 202) << "once per tick";
	os::Timer::TickCount = 41;
	EXPECT_EQ(mesh->getBoundingBox().MaxEdge.X, 900);
}

TEST_F(BatchMeshTest, ABoxSetWithoutDynamicBatchesStaysAndAnEmptyMeshKeepsTheUnitBox)
{
	const core::aabbox3d<float> unit;
	EXPECT_EQ(mesh->getBoundingBox().MinEdge, unit.MinEdge);
	EXPECT_EQ(mesh->getBoundingBox().MaxEdge, unit.MaxEdge);
	EXPECT_EQ(mesh->getStaticBoundingBox().MaxEdge, unit.MaxEdge);
	// A mesh without batches must accept these calls too; sort() then reports 0 solid batches.
	mesh->quantizeComponents(false, false, scene.driver);
	EXPECT_EQ(mesh->sort(scene.driver), 0u);

	batchWith({0}, false);
	mesh->sort(scene.driver);
	// Asks for the box once before replacing it, so the set box has to win over one already worked
	// out.
	mesh->getBoundingBox();
	const core::aabbox3d<float> set(core::vector3d<float>(-5, -5, -5), core::vector3d<float>(5, 5, 5));
	mesh->setBoundingBox(set);
	// New ticks alone must not replace the set box, because no dynamic batch has anything to fold
	// in.
	os::Timer::TickCount += 3;
	EXPECT_EQ(mesh->getBoundingBox().MaxEdge, set.MaxEdge);
}

TEST_F(BatchMeshTest, BatchMaterialsArePrivateCopiesNamedByFourteenAlphanumerics)
{
	batchWith({0}, false);
	auto original = scene.materials.make("source", 7, false);
	// Hands the batch its own buffer back, so that only the material changes.
	mesh->setBuffer(0, mesh->getMeshBuffer(0), original);
	const auto copy = mesh->getMaterial(0);
	ASSERT_TRUE(copy);
	// The copy is another material object but shares the renderer with its original.
	EXPECT_NE(copy, original);
	EXPECT_EQ(copy->getMaterialRenderer(), original->getMaterialRenderer());
	const std::string name = copy->getName().c_str();
	ASSERT_EQ(name.size(), 14u);
	for (char c : name)
		EXPECT_TRUE(std::isalnum(static_cast<unsigned char>(c))) << name;
	EXPECT_TRUE(mesh->getMaterialVertexAttributeMap(0));
	// The segment lookup the driver's process buffers ask.
	boost::intrusive_ptr<scene::CMeshBuffer> batch;
	// Starts at a value other than the expected 0, so the check shows that the call wrote it.
	std::uint16_t first = 9;
	EXPECT_TRUE(mesh->getSegment(0, batch, first));
	EXPECT_EQ(batch, mesh->getMeshBuffer(0));
	EXPECT_EQ(first, 0);
	// Id 0 is the only segment, so 1 is already past the end.
	EXPECT_FALSE(mesh->getSegment(1, batch, first));
}

TEST_F(BatchMeshTest, RecordsCarryAZeroedExtensionOfTheirOwn)
{
	boost::intrusive_ptr<CBatchMesh> game = new CBatchMesh(48);
	game->addBatch();
	game->addSegment(3, 3, 5);
	game->addSegment(3, 3, -2);
	// The stride needs room for the extension behind the record and must be a multiple of the
	// alignment, or the second record would be misaligned.
	ASSERT_GE(game->getRecordStride(), sizeof(CBatchMesh::SSegment) + 4);
	EXPECT_EQ(game->getRecordStride() % alignof(CBatchMesh::SSegment), 0u);
	std::uint32_t word;
	std::memcpy(&word, game->getSegmentExtension(1), 4);
	EXPECT_EQ(word, 0u);
	// Overwrites the extension of the first record. A stride that is too small would let these
	// bytes run into the second record and change its layer or table pointer.
	std::memset(game->getSegmentExtension(0), 0xFF, 4);
	EXPECT_EQ(game->getSegmentAt(1)->RenderingLayer, -2) << "the extension stays inside its record";
	EXPECT_EQ(game->getSegmentAt(1)->Table, &game->getSegmentTable());
}

} // namespace batch_mesh_test

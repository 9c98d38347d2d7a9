// The streamed batch mesh over writer-made containers: what is resident after each scripted
// cycle, where its data sits in the blocks, what the node draws from them, and the containers and
// segments it refuses.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <functional>

#include "fixtures/LogCapture.h"
#include "lumora_scene/streaming/StreamedFixtures.h"

namespace streamed_batch_mesh_test
{
using namespace lumora;
using scene::CStreamedBatchMesh;
using streamedtest::Bytes;
using streamedtest::StreamedScene;

// A segment travels to the mesh as its number stored in a pointer value, so id(7) is the address 7
// and must not be dereferenced.
void* id(std::uint32_t s) { return reinterpret_cast<void*>(std::uintptr_t(s)); }

struct StreamedMode
{
	// 1 asks for a big-endian container, 0 for a little-endian one.
	int endian;
	bool threaded;
};

struct StreamedBatchMeshTest : ::testing::TestWithParam<StreamedMode>
{
	// Runs one cycle with the parameter's loader and waits until it is idle, so a caller can read
	// residency and blocks straight afterwards in the threaded modes too. The result is what end
	// returned; a wait that times out is reported but does not stop the test.
	bool cycle(CStreamedBatchMesh& mesh, const std::vector<std::uint32_t>& prefetch,
			   const std::vector<std::uint32_t>& release = {})
	{
		const bool ended = StreamedScene::cycle(mesh, prefetch, release, GetParam().threaded);
		EXPECT_TRUE(StreamedScene::waitIdle(mesh));
		return ended;
	}
	// Walks the segment numbers upwards, so the result is sorted whatever the order of loading,
	// and expected lists have to be written in ascending order.
	std::vector<std::uint32_t> resident(CStreamedBatchMesh& mesh)
	{
		std::vector<std::uint32_t> out;
		for (std::uint32_t s = 0; s < mesh.getSegmentCount(); ++s)
			if (mesh.isResident(s))
				out.push_back(s);
		return out;
	}
	StreamedScene scene;
};

// The steps run on one mesh, each starting from the residency the one before it left. Segments 0
// to 19 belong to batch 0 and 20 to 39 to batch 1, which decides where a step's vertices are
// counted.
TEST_P(StreamedBatchMeshTest, ScriptedCyclesGiveTheExpectedResidencyAndBlocks)
{
	Bytes archive = scene.container(GetParam().endian);
	auto mesh = scene.load(archive);
	ASSERT_EQ(mesh->getSegmentCount(), 40u);
	EXPECT_TRUE(resident(*mesh).empty());
	EXPECT_TRUE(mesh->tryLoaderIdle());
	for (std::uint32_t s : {0u, 7u, 39u})
	{
		// A segment that is not resident answers with the empty range 0 to 0, not with its range
		// in the container.
		EXPECT_EQ(mesh->getVertexStart(id(s)), 0);
		EXPECT_EQ(mesh->getVertexEnd(id(s)), 0);
	}
	for (std::uint32_t b = 0; b < 2; ++b)
	{
		EXPECT_EQ(mesh->getBatchStreams()[b].VertexBlock.Size, 0u);
		EXPECT_EQ(mesh->getMeshBuffer(b)->getVertexStreams()->getVertexCount(), 0u);
	}

	struct Step
	{
		const char* name;
		std::vector<std::uint32_t> prefetch, release;
		std::vector<std::uint32_t> resident;
		// In the first step 1, 3, 5 and 7 give 4 * 10 = 40 vertices, and 21 and 22 give 2 * 4 = 8;
		// the second mention of 3 adds nothing. In the third step 21 is both released and
		// prefetched and ends up resident, because cycle issues the releases first.
		std::uint32_t vertices[2]; // per batch
	} steps[] = {
		{"load", {1, 3, 5, 7, 21, 22, 3}, {}, {1, 3, 5, 7, 21, 22}, {40, 8}},
		{"release", {}, {3, 22}, {1, 5, 7, 21}, {30, 4}},
		{"release and load again", {21, 30}, {21, 5}, {1, 7, 21, 30}, {20, 8}},
		{"not resident released, resident prefetched", {1}, {9}, {1, 7, 21, 30}, {20, 8}},
		{"everything out", {}, {1, 7, 21, 30}, {}, {0, 0}},
	};
	for (const Step& step : steps)
	{
		SCOPED_TRACE(step.name);
		ASSERT_TRUE(cycle(*mesh, step.prefetch, step.release));
		EXPECT_EQ(resident(*mesh), step.resident);
		for (std::uint32_t b = 0; b < 2; ++b)
		{
			const auto& streams = mesh->getBatchStreams()[b];
			EXPECT_EQ(mesh->getMeshBuffer(b)->getVertexStreams()->getVertexCount(), step.vertices[b]);
			EXPECT_EQ(streams.VertexBlock.Size, 12 * step.vertices[b]);
			// A segment has 6 indices of 2 bytes, so the vertex count is turned back into
			// segments: 40 vertices of batch 0 are 40 / 10 = 4 segments, or 48 bytes.
			EXPECT_EQ(streams.IndexBlock.Size, 2 * 6 * step.vertices[b] / streamedtest::kVertices[b]);
			EXPECT_EQ(mesh->getMeshBuffer(b)->getPrimitiveStream().IndexCount, streams.IndexBlock.Size / 2);
		}
		// Vertex 3 is the last one of a batch 1 segment, so both numbers exist in either batch.
		// Reading x and y back shows that data moved by a release still belongs to its segment.
		for (std::uint32_t s : step.resident)
			for (std::uint32_t v : {0u, 3u})
				EXPECT_EQ(StreamedScene::vertexOf(*mesh, s, v), std::make_pair(float(s), float(v))) << s;
	}
	EXPECT_EQ(mesh->getBatchStreams()[0].VertexBlock.Data, nullptr) << "an empty block keeps no memory";
}

// The three segments take vertices 0 to 9, 10 to 19 and 20 to 29 of the block. Releasing 3 has to
// close the gap, so 4 slides from 20 to 10 together with its data and its index range.
TEST_P(StreamedBatchMeshTest, ReleasingTheMiddleOfThreeMovesTheThirdBehindTheFirst)
{
	Bytes archive = scene.container(GetParam().endian);
	auto mesh = scene.load(archive);
	ASSERT_TRUE(cycle(*mesh, {2, 3, 4}));
	EXPECT_EQ(mesh->getVertexStart(id(3)), 10);
	ASSERT_TRUE(cycle(*mesh, {}, {3}));
	EXPECT_EQ(mesh->getVertexStart(id(4)), mesh->getVertexEnd(id(2)));
	EXPECT_EQ(mesh->getVertexEnd(id(4)), 20);
	EXPECT_EQ(mesh->getMeshBuffer(0)->getVertexStreams()->getVertexCount(), 20u);
	EXPECT_EQ(StreamedScene::vertexOf(*mesh, 4, 9), std::make_pair(4.0f, 9.0f));
	std::uint32_t start = 7, end = 7;
	mesh->getIndexRange(start, end, 4);
	// The range counts indices, not bytes: segment 2 keeps 0 to 5, so segment 4 has 6 up to, but
	// not including, 12.
	EXPECT_EQ(start, 6u);
	EXPECT_EQ(end, 12u);
	start = end = 7;
	mesh->getIndexRange(start, end, 3);
	EXPECT_EQ(start, 7u) << "not resident: left as it was";
}

// Indices in the container count from the start of the batch, while the block holds the resident
// segments at other places, so they have to be shifted before they are drawn.
TEST_P(StreamedBatchMeshTest, TheNodeDrawsResidentIndicesRebasedToTheBlock)
{
	Bytes archive = scene.container(GetParam().endian);
	auto mesh = scene.load(archive);
	auto* node = scene.node(mesh);
	scene.frame(*node);
	EXPECT_TRUE(scene.driver->DrawnIndices.empty()) << "nothing resident, nothing drawn";
	ASSERT_TRUE(cycle(*mesh, {1, 3, 5, 7}));
	// A cycle of its own puts segment 10 behind the four already there, at 4 * 10 = 40, away from
	// its place 100 in the container.
	ASSERT_TRUE(cycle(*mesh, {10}));
	EXPECT_EQ(mesh->getVertexStart(id(10)), 40);
	ASSERT_EQ(mesh->getSegmentStream(10)->VertexStart, 100);
	for (std::uint32_t s = 0; s < mesh->getSegmentCount(); ++s)
		mesh->getSegmentAt(s)->Enabled = s == 10;
	scene.frame(*node);
	ASSERT_EQ(scene.driver->DrawnIndices.size(), 1u);
	// The container's indices 100 to 105 lose the old start and gain the new one: 105 - 100 + 40 =
	// 45.
	EXPECT_EQ(scene.driver->DrawnIndices[0], (std::vector<std::uint16_t>{40, 41, 42, 43, 44, 45})) << "105 drawn as 45";

	// Enabled but not resident segments are not drawn; a release is seen at the next frame.
	for (std::uint32_t s = 0; s < mesh->getSegmentCount(); ++s)
		mesh->getSegmentAt(s)->Enabled = 1;
	ASSERT_TRUE(cycle(*mesh, {}, {1}));
	// The driver appends to this list, so the earlier draw has to go before the size is checked
	// again.
	scene.driver->DrawnIndices.clear();
	scene.frame(*node);
	ASSERT_EQ(scene.driver->DrawnIndices.size(), 1u);
	// Segments 3, 5, 7 and 10 are left and share one draw of 24 indices, although all 40 segments
	// are enabled.
	EXPECT_EQ(scene.driver->DrawnIndices[0].size(), 4u * 6);
	EXPECT_EQ(scene.driver->IndicesOutside, 0);
}

// One segment of batch 0 takes 10 * 12 = 120 vertex bytes and 6 * 2 = 12 index bytes. With segment
// 0 in, loading 1 and 2 together asks for 360 and 36 bytes; refusing the 36 sends the vertex block
// back to 120 before the segments are tried singly.
TEST_P(StreamedBatchMeshTest, ABulkGrowthRefusedForTheIndexBlockFallsBackToOneAtATime)
{
	Bytes archive = scene.container(GetParam().endian);
	auto mesh = scene.load(archive);
	ASSERT_TRUE(cycle(*mesh, {0}));
	struct SHeap
	{
		std::vector<unsigned long> Sizes;
		int Refusals = 0;
		static void* call(void* p, unsigned long size, void* user)
		{
			auto& self = *static_cast<SHeap*>(user);
			// Recorded before the decision, so Sizes lists refused requests as well, such as the
			// first 36.
			self.Sizes.push_back(size);
			// A size of 0 frees the block; it is let through and uses up no refusal.
			if (size != 0 && self.Refusals > 0)
			{
				--self.Refusals;
				return nullptr;
			}
			return core::SysRealloc(p, size);
		}
	} vertexHeap, indexHeap;
	indexHeap.Refusals = 1;
	// Installed once segment 0 is resident, so Sizes begins with the growth under test.
	mesh->getVertexAllocator().setReallocFunction(&SHeap::call, &vertexHeap);
	mesh->getIndexAllocator().setReallocFunction(&SHeap::call, &indexHeap);
	ASSERT_TRUE(cycle(*mesh, {1, 2}));
	// Grown by both at once, back to the one segment, then one segment at a time.
	EXPECT_EQ(vertexHeap.Sizes, (std::vector<unsigned long>{360, 120, 240, 360}));
	EXPECT_EQ(indexHeap.Sizes, (std::vector<unsigned long>{36, 24, 36}));
	EXPECT_EQ((std::vector<std::uint32_t>{0, 1, 2}), resident(*mesh));
	EXPECT_EQ(StreamedScene::vertexOf(*mesh, 2, 9), std::make_pair(2.0f, 9.0f));

	// No memory at all: the segment stays out and is asked for again later.
	vertexHeap.Refusals = 10;
	ASSERT_TRUE(cycle(*mesh, {3}));
	EXPECT_FALSE(mesh->isResident(3));
	// The failed growth leaves the 3 * 120 bytes of the resident segments in place.
	EXPECT_EQ(mesh->getBatchStreams()[0].VertexBlock.Size, 360u);
	ASSERT_TRUE(cycle(*mesh, {}, {}));
	vertexHeap.Refusals = 0;
	ASSERT_TRUE(cycle(*mesh, {3}));
	EXPECT_TRUE(mesh->isResident(3));
	// The heaps are declared after the mesh and are destroyed before it. Without this reset the
	// mesh would free its blocks through a user pointer to a heap that is gone.
	mesh->getVertexAllocator().setReallocFunction(nullptr, nullptr);
	mesh->getIndexAllocator().setReallocFunction(nullptr, nullptr);
}

TEST_P(StreamedBatchMeshTest, CyclesWithNothingToDoOnlySetTheLoaderIdle)
{
	Bytes archive = scene.container(GetParam().endian);
	auto mesh = scene.load(archive);
	ASSERT_TRUE(cycle(*mesh, {4, 25}));
	// Block addresses are part of the state, so a reallocation to the same size at another address
	// would show as well.
	auto snapshot = [&] {
		std::vector<std::uintptr_t> state;
		for (const auto& b : mesh->getBatchStreams())
			state.insert(state.end(), {std::uintptr_t(b.VertexBlock.Data), b.VertexBlock.Size, std::uintptr_t(b.IndexBlock.Data),
									   b.IndexBlock.Size});
		for (std::uint32_t s = 0; s < mesh->getSegmentCount(); ++s)
			state.push_back(mesh->isResident(s));
		return state;
	};
	const auto before = snapshot();
	// The snapshot cannot see bytes shifted inside a block that keeps its address and size; the
	// allocator's count of moved bytes can.
	const std::uint64_t moved = mesh->getVertexAllocator().getMovedBytes();
	// The three cycles prefetch what is resident, release what is not, and ask for nothing.
	for (const auto& c : {std::pair<std::vector<std::uint32_t>, std::vector<std::uint32_t>>{{4, 25}, {}},
						  {{}, {5, 30}},
						  {{}, {}}})
	{
		// Starting from 9 shows that begin itself writes the zeros.
		std::uint32_t c1 = 9, c2 = 9;
		ASSERT_TRUE(mesh->begin(c1, c2));
		EXPECT_EQ(c1, 0u);
		EXPECT_EQ(c2, 0u);
		EXPECT_FALSE(mesh->tryLoaderIdle()) << "a cycle is open";
		for (std::uint32_t s : c.first)
			mesh->prefetch(id(s));
		for (std::uint32_t s : c.second)
			mesh->release(id(s));
		ASSERT_TRUE(mesh->end(0, c1, c2, GetParam().threaded, nullptr, nullptr, nullptr, nullptr));
		ASSERT_TRUE(StreamedScene::waitIdle(*mesh));
		EXPECT_EQ(snapshot(), before);
	}
	EXPECT_EQ(mesh->getVertexAllocator().getMovedBytes(), moved);
	std::uint32_t c1 = 0, c2 = 0;
	LogCapture log;
	EXPECT_FALSE(mesh->end(0, c1, c2, GetParam().threaded, nullptr, nullptr, nullptr, nullptr)) << "no begin";
}

TEST_P(StreamedBatchMeshTest, CallbacksNameEachLoadedAndReleasedSegmentOnce)
{
	Bytes archive = scene.container(GetParam().endian);
	auto mesh = scene.load(archive);
	struct SSeen
	{
		std::vector<std::uintptr_t> Loaded, Released;
	} seen;
	// A lambda without captures converts to a plain function pointer, so the recorder arrives
	// through user. A call with a first argument other than 0 would leave its segment out of
	// Loaded and fail the comparison below.
	auto loaded = [](int zero, void* s, void* user) {
		if (zero == 0)
			static_cast<SSeen*>(user)->Loaded.push_back(reinterpret_cast<std::uintptr_t>(s));
	};
	auto released = [](int, void* s, void* user) { static_cast<SSeen*>(user)->Released.push_back(reinterpret_cast<std::uintptr_t>(s)); };
	for (const auto& step : {std::pair<std::vector<std::uint32_t>, std::vector<std::uint32_t>>{{6, 6, 26}, {}}, {{8}, {6, 27}}})
	{
		std::uint32_t c1 = 0, c2 = 0;
		mesh->begin(c1, c2);
		for (std::uint32_t s : step.second)
			mesh->release(id(s));
		for (std::uint32_t s : step.first)
			mesh->prefetch(id(s));
		ASSERT_TRUE(mesh->end(0, c1, c2, GetParam().threaded, loaded, &seen, released, &seen));
		// The threaded loader may still be at work when end returns, so the wait comes before the
		// next begin and before seen is read.
		ASSERT_TRUE(StreamedScene::waitIdle(*mesh));
	}
	// Segment 6 is asked for twice but reported once. Segment 27 was not resident, so its release
	// is not reported.
	EXPECT_EQ(seen.Loaded, (std::vector<std::uintptr_t>{6, 26, 8}));
	EXPECT_EQ(seen.Released, (std::vector<std::uintptr_t>{6}));
}

INSTANTIATE_TEST_SUITE_P(ByteOrdersAndLoaders, StreamedBatchMeshTest,
						 ::testing::Values(StreamedMode{0, false}, StreamedMode{1, false}, StreamedMode{0, true},
										   StreamedMode{1, true}),
						 [](const ::testing::TestParamInfo<StreamedMode>& info) {
							 return std::string(info.param.endian == 1 ? "BigEndian" : "LittleEndian") +
									(info.param.threaded ? "Threaded" : "Inline");
						 });

TEST(StreamedBatchMeshPlacement, TryAllocateLeavesBothBlocksAsTheyWereWhenOneFails)
{
	core::CContiguousBlockAllocator vertices(0, 4), indices(0, 2);
	struct SRefuse
	{
		static void* call(void* p, unsigned long size, void* user)
		{
			// Frees pass even while the flag is set; requests for memory are what it refuses.
			return size != 0 && *static_cast<bool*>(user) ? nullptr : core::SysRealloc(p, size);
		}
	};
	bool refuseIndices = false;
	indices.setReallocFunction(&SRefuse::call, &refuseIndices);
	CStreamedBatchMesh::CBlock vb, ib;
	CStreamedBatchMesh::CAlloc *va = nullptr, *ia = nullptr;
	ASSERT_TRUE(CStreamedBatchMesh::tryAllocate(va, ia, vb, ib, vertices, indices, 24, 6));
	const CStreamedBatchMesh::CBlock vertexBefore = vb, indexBefore = ib;
	refuseIndices = true;
	// Seeded with live allocations, so the null results below show that a failed call clears both
	// pointers.
	CStreamedBatchMesh::CAlloc *vb2 = va, *ib2 = ia;
	EXPECT_FALSE(CStreamedBatchMesh::tryAllocate(vb2, ib2, vb, ib, vertices, indices, 12, 4));
	EXPECT_EQ(vb2, nullptr);
	EXPECT_EQ(ib2, nullptr);
	// The vertex side is compared by size and last allocation, not by address, since growing the
	// block and taking that back may leave it elsewhere.
	EXPECT_EQ(vb.Size, vertexBefore.Size);
	EXPECT_EQ(vb.Last, vertexBefore.Last);
	EXPECT_EQ(ib.Data, indexBefore.Data);
	EXPECT_EQ(ib.Size, indexBefore.Size);
	EXPECT_EQ(vertices.getLiveAllocCount(), 1u);
	vertices.free(va);
	refuseIndices = false;
	indices.free(ia);
}

struct StreamedContainerRefusal : ::testing::Test
{
	StreamedScene scene;
	//! The little-endian container with one member changed.
	Bytes variant(const char* name, const std::function<void(Bytes&)>& change)
	{
		streamedtest::Members members = streamedtest::containerMembers(scene.container(0));
		for (auto& m : members)
			if (m.first == name)
				change(m.second);
		// A change can rewrite a member's bytes but not take it off the list, so a content of the
		// single byte 0xEE marks a member to be left out.
		members.erase(std::remove_if(members.begin(), members.end(), [](const auto& m) { return m.second.size() == 1 && m.second[0] == 0xEE; }),
					  members.end());
		return streamedtest::containerArchive(members);
	}
};

TEST_F(StreamedContainerRefusal, ContainersThatCannotStreamAreRefusedNamingTheMember)
{
	// Copies in the host's byte order, which has to be little-endian to match the container
	// variant starts from.
	auto put32 = [](Bytes& b, std::size_t at, std::uint32_t v) { std::memcpy(b.data() + at, &v, 4); };
	struct Case
	{
		const char* named;
		Bytes bytes;
	} cases[] = {
		{"segment_streaming_info.bin", variant("segment_streaming_info.bin", [&](Bytes& b) { put32(b, 8 * 7, 0x7FFFFF00); })},
		{"segment_streaming_info.bin", variant("segment_streaming_info.bin", [&](Bytes& b) { put32(b, 8 * 30 + 4, 1u << 30); })},
		{"segment_streaming_info.bin", variant("segment_streaming_info.bin", [](Bytes& b) { b.resize(b.size() - 8); })},
		{"segment_streaming_info.bin", variant("segment_streaming_info.bin", [](Bytes& b) { b = {0xEE}; })},
		{"header.bin", variant("header.bin", [&](Bytes& b) { put32(b, 40, 48); })},
		{"segments_info.bin", variant("segments_info.bin", [](Bytes& b) { b[0] = 30; })},
		{"batch_data.bin", variant("batch_data.bin", [](Bytes& b) { b.resize(b.size() / 3); })},
	};
	for (Case& c : cases)
	{
		SCOPED_TRACE(c.named);
		// Each case gets its own capture: several share a member name, and an earlier line would
		// satisfy a later check.
		LogCapture log;
		auto mesh = scene.load(c.bytes, false);
		EXPECT_TRUE(log.contains(c.named)) << log.text();
		EXPECT_EQ(mesh->getSegmentCount(), 0u);
		EXPECT_EQ(mesh->getMeshBufferCount(), 0u);
	}
}

TEST_F(StreamedContainerRefusal, ASegmentWhoseIndicesLeaveItsVerticesNeverBecomesResident)
{
	// Segment 3's first index (batch 0's record starts at 0; its indices follow 200 vertices).
	Bytes archive = variant("batch_data.bin", [](Bytes& b) {
		// The sum is 45 + 2400 + 24 + 36 = 2505.
		const std::size_t at = 45 + 200 * 12 + 24 + 3 * 6 * 2;
		// The two bytes read as 0x7FFF = 32767 in little-endian order, far outside segment 3's
		// vertices 30 to 39.
		b[at] = 0xFF, b[at + 1] = 0x7F;
	});
	// Loading the container still succeeds; the bad index comes to light when its segment is asked
	// for.
	auto mesh = scene.load(archive);
	LogCapture log;
	ASSERT_TRUE(StreamedScene::cycle(*mesh, {2, 3, 4}, {}, false));
	EXPECT_TRUE(mesh->isResident(2));
	EXPECT_FALSE(mesh->isResident(3));
	EXPECT_TRUE(mesh->isResident(4));
	EXPECT_TRUE(log.contains("3")) << log.text();
	EXPECT_EQ(mesh->getVertexStart(id(4)), mesh->getVertexEnd(id(2))) << "its room given back";
	EXPECT_EQ(mesh->getBatchStreams()[0].VertexBlock.Size, 2u * 120);
	ASSERT_TRUE(StreamedScene::cycle(*mesh, {3}, {}, false));
	EXPECT_FALSE(mesh->isResident(3)) << "for good";
}

} // namespace streamed_batch_mesh_test

// Test label: threads
// The streamed mesh's worker against a main thread that keeps drawing: random cycles, every drawn
// index inside its batch's vertex block, and a mesh destroyed while its worker is busy.
#include <gtest/gtest.h>

#include <random>

#include "memory/TrackedAllocator.h"
#include "lumora_scene/streaming/StreamedFixtures.h"

namespace streamed_batch_threads_test
{
using namespace lumora;
using scene::CStreamedBatchMesh;
using streamedtest::Bytes;
using streamedtest::StreamedScene;

//! Counts the blocks the allocators hold through their memory primitive.
struct SCountingHeap
{
	std::atomic<int> Live{0};
	static void* call(void* p, unsigned long size, void* user)
	{
		auto& self = *static_cast<SCountingHeap*>(user);
		void* out = core::SysRealloc(p, size);
		if (p == nullptr && out != nullptr)
			++self.Live;
		if (p != nullptr && size == 0)
			--self.Live;
		return out;
	}
};

TEST(StreamedBatchThreads, RandomCyclesWhileTheMainThreadDraws)
{
	StreamedScene scene;
	scene.driver->KeepIndices = false;
	Bytes archive = scene.container(0);
	auto mesh = scene.load(archive);
	auto* node = scene.node(mesh);
	std::mt19937 random(7);
	std::vector<bool> wanted(mesh->getSegmentCount(), false);
	int draws = 0;
	for (int cycle = 0; cycle < 1000; ++cycle)
	{
		// Open a cycle only when the loader is idle, as the game does; draw meanwhile.
		while (!mesh->tryLoaderIdle())
		{
			scene.frame(*node);
			++draws;
		}
		std::uint32_t c1 = 0, c2 = 0;
		mesh->begin(c1, c2);
		for (int k = 0; k < 6; ++k)
		{
			const std::uint32_t s = random() % mesh->getSegmentCount();
			wanted[s] = !wanted[s];
			if (wanted[s])
				mesh->prefetch(reinterpret_cast<void*>(std::uintptr_t(s)));
			else
				mesh->release(reinterpret_cast<void*>(std::uintptr_t(s)));
		}
		ASSERT_TRUE(mesh->end(0, c1, c2, true, nullptr, nullptr, nullptr, nullptr));
		scene.frame(*node);
		++draws;
	}
	ASSERT_TRUE(StreamedScene::waitIdle(*mesh));
	for (std::uint32_t s = 0; s < mesh->getSegmentCount(); ++s)
		EXPECT_EQ(mesh->isResident(s), wanted[s]) << s;
	scene.frame(*node);
	EXPECT_GT(draws, 1000);
	EXPECT_GT(scene.driver->Draws.size(), 0u);
	EXPECT_EQ(scene.driver->IndicesOutside, 0);
}

TEST(StreamedBatchThreads, DestroyingTheMeshMidCycleJoinsTheWorkerAndFreesEverything)
{
	StreamedScene scene;
	Bytes archive = scene.container(1);
	SCountingHeap heap;
	// One whole life first, so what the engine makes once on first use is not counted.
	{
		auto mesh = scene.load(archive);
		ASSERT_TRUE(StreamedScene::cycle(*mesh, {0, 1}, {}, true));
		ASSERT_TRUE(StreamedScene::waitIdle(*mesh));
	}
	SMemStats before{};
	MemGetStats(&before);
	{
		auto mesh = scene.load(archive);
		mesh->getVertexAllocator().setReallocFunction(&SCountingHeap::call, &heap);
		mesh->getIndexAllocator().setReallocFunction(&SCountingHeap::call, &heap);
		std::vector<std::uint32_t> all;
		for (std::uint32_t s = 0; s < mesh->getSegmentCount(); ++s)
			all.push_back(s);
		ASSERT_TRUE(StreamedScene::cycle(*mesh, all, {}, true));
		ASSERT_TRUE(StreamedScene::waitIdle(*mesh));
		EXPECT_EQ(heap.Live.load(), 4);
		ASSERT_TRUE(StreamedScene::cycle(*mesh, {}, {1, 2, 3, 30}, true));
		ASSERT_TRUE(StreamedScene::cycle(*mesh, {1, 2}, {}, true));
	}
	EXPECT_EQ(heap.Live.load(), 0) << "every block freed";
	SMemStats after{};
	MemGetStats(&after);
	EXPECT_EQ(after.liveBlocks, before.liveBlocks);
}

} // namespace streamed_batch_threads_test

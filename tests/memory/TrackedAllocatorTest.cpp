// Test label: threads

#include <gtest/gtest.h>

#include <malloc.h>

#include <atomic>
#include <cstring>
#include <functional>
#include <thread>
#include <vector>

#include "MemTestSupport.h"

namespace
{

// Holds a std::function rather than a plain pointer, because some rows capture tooBig.
struct RefusedCase
{
	const char* name;
	std::function<void*()> allocate;
};

TEST(TrackedAllocator, RefusesEmptyAndOversizedRequestsWithNull)
{
	const std::size_t tooBig = std::size_t(1) << 33; // would wrap to 0 in a 32-bit size
	// The size must be checked before it is narrowed: tooBig + 8 cut to 32 bits is 8, which would
	// pass as a small request. A negative Box2D size would likewise turn into a huge unsigned one.
	const RefusedCase cases[] = {
		{"MemAlloc 0", [] { return MemAlloc(0, "test", 1, EMK_OBJECT); }},
		{"MemAllocAligned 0", [] { return MemAllocAligned(0, 64, "test", 1, EMK_ARRAY); }},
		{"MemAllocAligned non-power-of-two", [] { return MemAllocAligned(8, 24, "test", 1, EMK_ARRAY); }},
		{"MemAllocContainer 0", [] { return MemAllocContainer(0); }},
		{"MemAllocLumora 0", [] { return MemAllocLumora(0, 0); }},
		{"MemAllocAurix 0", [] { return MemAllocAurix(0); }},
		{"MemAllocAurixContainer 0", [] { return MemAllocAurixContainer(0, 0); }},
		{"MemAllocAurixTracked 0", [] { return MemAllocAurixTracked(0, "test", 0, 1); }},
		{"MemAllocSwf 0", [] { return MemAllocSwf(0); }},
		{"MemAllocBox2D 0", [] { return MemAllocBox2D(0); }},
		{"MemAllocBox2D negative", [] { return MemAllocBox2D(-4); }},
		{"MemAllocContainer beyond 32 bits", [=] { return MemAllocContainer(tooBig); }},
		{"MemAllocLumora beyond 32 bits", [=] { return MemAllocLumora(tooBig + 8, 0); }},
		{"MemAllocSwf beyond 32 bits", [=] { return MemAllocSwf(tooBig); }},
	};
	for (const RefusedCase& c : cases)
	{
		StatsDelta delta;
		void* block = c.allocate();
		const std::int64_t blocks = delta.blocks();
		EXPECT_EQ(block, nullptr) << c.name;
		EXPECT_EQ(blocks, 0) << c.name;
	}
	// Releasing null is accepted by both functions.
	MemFree(nullptr, EMK_OBJECT);
	MemFreeBox2D(nullptr);
}

TEST(TrackedAllocator, CountsOneTenByteBlock)
{
	StatsDelta delta;
	void* block = MemAlloc(10, "test", 7, EMK_ARRAY);
	const std::int64_t blocks = delta.blocks();
	const std::int64_t bytes = delta.bytes();
	SMemDetailedStats detailed;
	MemGetDetailedStats(&detailed);
	ASSERT_NE(block, nullptr);
	EXPECT_EQ(blocks, 1);
	EXPECT_EQ(bytes, 10);
	// largestRequest covers more than this test, so an earlier request may have raised it above
	// 10.
	EXPECT_GE(detailed.largestRequest, 10u);
	EXPECT_GE(detailed.peakLiveBytes, detailed.liveBytes);
	EXPECT_EQ(detailed.heapBytes, detailed.liveBytes);

	// Released by the heap's usable size, which may be larger than the request.
	const std::size_t usable = malloc_usable_size(block);
	MemFree(block, EMK_ARRAY);
	EXPECT_EQ(delta.blocks(), 0);
	// With a usable size of 24, for example, the balance ends at 10 - 24 = -14, though no block is
	// left.
	EXPECT_EQ(delta.bytes(), 10 - static_cast<std::int64_t>(usable));
}

struct EntryPointCase
{
	const char* name;
	std::function<void*(std::size_t)> allocate;
	std::function<void(void*)> release;
	std::int64_t extraBytes; // counted beyond the caller's bytes
};

TEST(TrackedAllocator, EntryPointsReachTheCountedHeap)
{
	// Allocation and release need not match by name: engine new goes back through the ordinary
	// operator delete, and the aligned and container blocks through MemFree with 0 as its second
	// argument.
	const EntryPointCase cases[] = {
		{"MemAlloc", [](std::size_t n) { return MemAlloc(n, "test", 1, EMK_OBJECT); }, [](void* b) { MemFree(b, EMK_OBJECT); }, 0},
		{"MemAllocContainer", [](std::size_t n) { return MemAllocContainer(n); }, [](void* b) { MemFree(b, 0); }, 0},
		{"Lumora", [](std::size_t n) { return MemAllocLumora(n, 3); }, [](void* b) { MemFreeLumora(b); }, 0},
		{"Aurix", [](std::size_t n) { return MemAllocAurix(n); }, [](void* b) { MemFreeAurix(b); }, 0},
		{"AurixContainer", [](std::size_t n) { return MemAllocAurixContainer(n, 9); }, [](void* b) { MemFreeAurix(b); }, 0},
		{"AurixTracked", [](std::size_t n) { return MemAllocAurixTracked(n, "vorbis", 0, 12); }, [](void* b) { MemFreeAurix(b); }, 0},
		{"Swf", [](std::size_t n) { return MemAllocSwf(n); }, [](void* b) { MemFreeSwf(b); }, 0},
		{"Box2D", [](std::size_t n) { return MemAllocBox2D(static_cast<std::int32_t>(n)); }, [](void* b) { MemFreeBox2D(b); },
		 static_cast<std::int64_t>(kMemBlockAlignment)},
		{"engine new", [](std::size_t n) { return operator new(n, 0, 0, "engine.cpp", 5); }, [](void* b) { operator delete(b); }, 0},
		{"engine new[]", [](std::size_t n) { return operator new[](n, 0, 0, "engine.cpp", 6); }, [](void* b) { operator delete[](b); }, 0},
		{"aligned", [](std::size_t n) { return MemAllocAligned(n, 128, "test", 1, EMK_ARRAY); }, [](void* b) { MemFree(b, 0); }, 0},
	};
	for (const EntryPointCase& c : cases)
	{
		StatsDelta delta;
		void* block = c.allocate(40);
		const std::int64_t blocks = delta.blocks();
		const std::int64_t bytes = delta.bytes();
		ASSERT_NE(block, nullptr) << c.name;
		EXPECT_EQ(blocks, 1) << c.name;
		// Box2D asks for its 40 bytes plus kMemBlockAlignment, room for the stored size that keeps
		// the returned pointer aligned; the other rows add nothing.
		EXPECT_EQ(bytes, 40 + c.extraBytes) << c.name;
		EXPECT_TRUE(isAligned(block, kMemBlockAlignment)) << c.name;
		std::memset(block, 0xA5, 40); // the sanitizer build checks every byte is ours
		c.release(block);
		// Only blocks return to 0; bytes can go below it, as the release subtracts usable size.
		EXPECT_EQ(delta.blocks(), 0) << c.name;
	}
}

TEST(TrackedAllocator, Box2DBlocksCarryTheirSizeBeforeTheBytes)
{
	// 13 is not a multiple of 4, so the stored value must be the request itself and not a rounded
	// size.
	const std::int32_t sizes[] = {1, 4, 13, 100};
	for (std::int32_t size : sizes)
	{
		StatsDelta delta;
		unsigned char* bytes = static_cast<unsigned char*>(MemAllocBox2D(size));
		ASSERT_NE(bytes, nullptr);
		std::int32_t stored = 0;
		// The size sits in the 4 bytes directly before the returned pointer.
		std::memcpy(&stored, bytes - sizeof(stored), sizeof(stored));
		EXPECT_EQ(stored, size);
		EXPECT_TRUE(isAligned(bytes, kMemBlockAlignment)) << size;
		std::memset(bytes, 0x5A, static_cast<std::size_t>(size));
		MemFreeBox2D(bytes);
		EXPECT_EQ(delta.blocks(), 0) << size;
	}
}

// Code that releases the shared string like any other pointer must not reach the heap, however
// often it does so.
TEST(TrackedAllocator, SharedEmptyStringIsNeverReleased)
{
	char* empty = MemSharedEmptyString();
	ASSERT_NE(empty, nullptr);
	EXPECT_EQ(empty, MemSharedEmptyString());
	StatsDelta delta;
	for (int i = 0; i < 1000; ++i)
		MemFree(empty, EMK_ARRAY);
	EXPECT_EQ(delta.blocks(), 0);
	EXPECT_EQ(delta.bytes(), 0);
	EXPECT_STREQ(empty, "");
}

TEST(TrackedAllocator, CountsOfEveryThreadAddUpAfterItEnds)
{
	// Blocks made on a thread that has ended stay counted, and releasing them on another thread
	// brings the totals back.
	std::vector<void*> blocks;
	// Reserved before the delta starts, so the vector's own buffer is not counted and push_back
	// does not allocate on the maker thread.
	blocks.reserve(50);
	StatsDelta delta;
	std::thread maker([&] {
		for (int i = 0; i < 50; ++i)
			blocks.push_back(MemAlloc(24, "test", 1, EMK_ARRAY));
	});
	// The join must come first: it makes the pushes visible here and ends the thread whose counts
	// are under test.
	maker.join();
	// What starting the thread allocated has been released by now, leaving the 50 blocks.
	EXPECT_EQ(delta.blocks(), 50);
	SMemDetailedStats detailed;
	MemGetDetailedStats(&detailed);
	EXPECT_GE(detailed.peakLiveBytes, detailed.liveBytes);
	EXPECT_GE(detailed.largestRequest, 24u);
	for (void* block : blocks)
		MemFree(block, EMK_ARRAY);
	EXPECT_EQ(delta.blocks(), 0);
}

TEST(TrackedAllocator, ThreadAllocationCountCountsReleasedBlocksAndOnlyThisThread)
{
	// A frame that allocates and frees leaves the live count unchanged; the allocation count must
	// still see it, and must not see another thread's loading work.
	const std::uint64_t before = MemThreadAllocationCount();
	for (int i = 0; i < 3; ++i)
		MemFree(MemAlloc(16, "test", 1, EMK_ARRAY), EMK_ARRAY);
	// Live blocks are back where they began, but the counter is not lowered by a release: 3
	// allocations, 3 counted.
	EXPECT_EQ(MemThreadAllocationCount() - before, 3u);

	// Starting a thread allocates on the starting thread, so the reading is taken once it runs.
	std::atomic<bool> go{false};
	// The worker spins until go is set, so its three allocations fall between the two readings and
	// would show up if the counter were shared.
	std::thread other([&go] {
		while (!go.load())
			std::this_thread::yield();
		for (int i = 0; i < 3; ++i)
			MemFree(MemAlloc(16, "test", 1, EMK_ARRAY), EMK_ARRAY);
	});
	const std::uint64_t beforeOther = MemThreadAllocationCount();
	go.store(true);
	other.join();
	EXPECT_EQ(MemThreadAllocationCount(), beforeOther);

	// Arena blocks are not heap allocations.
	alignas(16) static unsigned char buffer[256];
	SMemTempArena* arena = MemBeginTempArena(sizeof(buffer), buffer);
	// Read after the arena is open, so that anything opening it allocates stays out of the
	// comparison.
	const std::uint64_t inArena = MemThreadAllocationCount();
	void* block = MemAlloc(16, "test", 1, EMK_ARRAY);
	EXPECT_EQ(MemThreadAllocationCount(), inArena);
	MemFree(block, EMK_ARRAY);
	MemEndTempArena(arena);
}

} // namespace

// Test label: threads

#include <gtest/gtest.h>

#include <cstring>
#include <thread>
#include <vector>

#include "MemTestSupport.h"

namespace
{

// Arena buffers live in static storage: a buffer stays registered for the rest of the process,
// so it must never be given back to the heap.
alignas(16) unsigned char gCaseBuffer[128];
alignas(16) unsigned char gFreeBuffer[256];
alignas(16) unsigned char gReuseBuffer[256];
alignas(16) unsigned char gOuterBuffer[256];
alignas(16) unsigned char gInnerBuffer[256];
alignas(16) unsigned char gMainBuffer[512];
alignas(16) unsigned char gWorkerBuffer[512];
alignas(16) unsigned char gManyBuffers[20][64];

constexpr int kHeap = -1;

// used and overflowBytes are the arena's running values read right after the step, not the step's
// own share.
struct ArenaStep
{
	std::uint32_t size;
	int offset; // from the arena's base, or kHeap
	std::uint32_t used;
	std::uint32_t overflowBytes;
};

struct ArenaCase
{
	const char* name;
	std::uint32_t baseShift; // from a 16-aligned buffer
	std::uint32_t capacity;
	ArenaStep steps[4];
	int stepCount;
};

// A block fits when its unrounded end stays below the capacity, while used advances by the rounded
// size: 99 bytes end at 99 < 100 and leave used at 100, but 100 bytes end at 100 and go to the
// heap. In the third case 5 bytes start at 16 and round to 8, giving 24; the last 8 would span 96
// to 104. With a shift of 1, offset 15 is the first 16-aligned address.
const ArenaCase kArenaCases[] = {
	{"99 bytes fill a 100-byte arena, then 1 byte overflows", 0, 100, {{99, 0, 100, 0}, {1, kHeap, 100, 1}}, 2},
	{"a block ending exactly at the capacity does not fit", 0, 100, {{100, kHeap, 0, 100}}, 1},
	{"sizes round up to 4, starts to the block alignment", 0, 100, {{3, 0, 4, 0}, {5, 16, 24, 0}, {60, 32, 92, 0}, {8, kHeap, 92, 8}}, 4},
	{"an unaligned buffer still gives aligned blocks", 1, 100, {{8, 15, 23, 0}, {4, 31, 35, 0}, {80, kHeap, 35, 80}}, 3},
	{"a capacity of 0 takes nothing", 0, 0, {{1, kHeap, 0, 1}}, 1},
};

TEST(TempArena, PlacesBlocksUntilTheyNoLongerFit)
{
	for (const ArenaCase& c : kArenaCases)
	{
		SCOPED_TRACE(c.name);
		unsigned char* base = gCaseBuffer + c.baseShift;
		StatsDelta delta;
		// Slots past stepCount stay null and are still handed to MemFree, which accepts null.
		void* blocks[4] = {};
		// State is recorded step by step and compared after the arena ends, so that no assertion
		// message is allocated inside the arena being measured.
		std::uint32_t used[4] = {};
		std::uint32_t overflow[4] = {};
		std::int64_t heapBlocks[4] = {};
		ScopedArena arena(c.capacity, base);
		for (int i = 0; i < c.stepCount; ++i)
		{
			blocks[i] = MemAlloc(c.steps[i].size, "test", i, EMK_OBJECT);
			used[i] = arena->used;
			overflow[i] = arena->overflowBytes;
			heapBlocks[i] = delta.blocks();
		}
		// Overflow blocks go back to the heap while the arena is still active; arena blocks stay.
		for (void* block : blocks)
			MemFree(block, EMK_OBJECT);
		const std::int64_t blocksAfterFree = delta.blocks();
		arena.end();

		std::int64_t expectedHeapBlocks = 0;
		for (int i = 0; i < c.stepCount; ++i)
		{
			const ArenaStep& step = c.steps[i];
			ASSERT_NE(blocks[i], nullptr) << "step " << i;
			if (step.offset == kHeap)
			{
				++expectedHeapBlocks;
				EXPECT_FALSE(isInside(blocks[i], gCaseBuffer, sizeof(gCaseBuffer))) << "step " << i;
			}
			else
			{
				EXPECT_EQ(static_cast<unsigned char*>(blocks[i]) - base, step.offset) << "step " << i;
			}
			EXPECT_TRUE(isAligned(blocks[i], kMemBlockAlignment)) << "step " << i;
			EXPECT_EQ(heapBlocks[i], expectedHeapBlocks) << "step " << i;
			EXPECT_EQ(used[i], step.used) << "step " << i;
			EXPECT_EQ(overflow[i], step.overflowBytes) << "step " << i;
		}
		EXPECT_EQ(blocksAfterFree, 0);
		// The record stays readable after the arena ends; owned is 0 because the caller supplied
		// the buffer.
		EXPECT_EQ(arena->base, base);
		EXPECT_EQ(arena->capacity, c.capacity);
		EXPECT_EQ(arena->owned, 0);
	}
}

// The release is judged by address, not by the calling thread's active arena: no arena is open on
// either thread when the blocks are freed.
TEST(TempArena, FreesInsideAnEndedArenaAreIgnoredOnEveryThread)
{
	ScopedArena arena(sizeof(gFreeBuffer), gFreeBuffer);
	void* raw = MemAlloc(24, "test", 1, EMK_ARRAY);
	int* object = new int(7);
	void* forOtherThread = MemAllocContainer(16);
	arena.end();
	ASSERT_TRUE(isInside(raw, gFreeBuffer, sizeof(gFreeBuffer)));
	ASSERT_TRUE(isInside(object, gFreeBuffer, sizeof(gFreeBuffer)));
	ASSERT_TRUE(isInside(forOtherThread, gFreeBuffer, sizeof(gFreeBuffer)));

	StatsDelta delta;
	MemFree(raw, EMK_ARRAY);
	delete object;
	// Bytes are not compared in this test, since starting a thread may allocate and a release
	// subtracts usable size rather than requested size.
	std::thread([&] { MemFree(forOtherThread, 0); }).join();
	EXPECT_EQ(delta.blocks(), 0);
}

TEST(TempArena, FreesInsideAnEndedArenaLeaveTheStatisticsUnchanged)
{
	alignas(16) static unsigned char buffer[128];
	ScopedArena arena(sizeof(buffer), buffer);
	void* blocks[3] = {MemAlloc(8, "test", 1, EMK_ARRAY), MemAlloc(16, "test", 2, EMK_ARRAY), MemAllocLumora(32, 0)};
	arena.end();
	StatsDelta delta;
	for (void* block : blocks)
		MemFree(block, EMK_ARRAY);
	EXPECT_EQ(delta.blocks(), 0);
	EXPECT_EQ(delta.bytes(), 0);
}

TEST(TempArena, TheAddressJustPastTheBufferIsAnOrdinaryBlock)
{
	// An arena whose buffer ends where a live heap block starts: that block is released normally.
	void* heapBlock = MemAlloc(32, "test", 1, EMK_ARRAY);
	ASSERT_NE(heapBlock, nullptr);
	StatsDelta delta;
	// The span is half open: with a capacity of 0 it covers no address, and base + capacity is
	// heapBlock itself. Counting the end address as inside would ignore the release and give 0
	// instead of -1.
	ScopedArena arena(0, heapBlock);
	MemFree(static_cast<unsigned char*>(arena->base) + arena->capacity, EMK_ARRAY);
	const std::int64_t blocks = delta.blocks();
	arena.end();
	EXPECT_EQ(blocks, -1);
}

TEST(TempArena, ReopeningABufferReusesItsRecordAndKeepsItsWholeSpanIgnored)
{
	SMemTempArena* first = MemBeginTempArena(sizeof(gReuseBuffer), gReuseBuffer);
	MemAlloc(100, "test", 1, EMK_ARRAY);
	// The first block leaves used at 100, so this one starts at 112, past the 64 bytes of the
	// second opening.
	void* farBlock = MemAlloc(100, "test", 2, EMK_ARRAY);
	MemEndTempArena(first);

	// A smaller opening resets used and capacity, but the span whose releases are ignored stays at
	// the earlier 256 bytes.
	SMemTempArena* second = MemBeginTempArena(64, gReuseBuffer);
	const std::uint32_t usedAtStart = second->used;
	void* again = MemAlloc(8, "test", 3, EMK_ARRAY);
	MemEndTempArena(second);

	EXPECT_EQ(second, first);
	EXPECT_EQ(usedAtStart, 0u);
	EXPECT_EQ(second->capacity, 64u);
	EXPECT_EQ(again, gReuseBuffer);
	ASSERT_TRUE(isInside(farBlock, gReuseBuffer + 64, sizeof(gReuseBuffer) - 64));
	StatsDelta delta;
	MemFree(farBlock, EMK_ARRAY); // beyond the second opening's size, still an arena block
	EXPECT_EQ(delta.blocks(), 0);
}

TEST(TempArena, TheSeventeenthAndLaterArenasWork)
{
	SMemTempArena* records[20] = {};
	void* blocks[20] = {};
	for (int i = 0; i < 20; ++i)
	{
		records[i] = MemBeginTempArena(sizeof(gManyBuffers[i]), gManyBuffers[i]);
		blocks[i] = MemAlloc(16, "test", i, EMK_OBJECT);
		MemEndTempArena(records[i]);
	}
	for (int i = 0; i < 20; ++i)
	{
		EXPECT_EQ(blocks[i], gManyBuffers[i]) << i;
		for (int j = 0; j < i; ++j)
			EXPECT_NE(records[i], records[j]) << i << " " << j;
	}
	StatsDelta delta;
	for (void* block : blocks)
		MemFree(block, EMK_OBJECT);
	// Both blocks were already released in the loop above; a repeated release inside an arena
	// changes nothing, on this thread or another.
	std::thread([&] {
		MemFree(blocks[0], 0);
		MemFree(blocks[19], 0);
	}).join();
	EXPECT_EQ(delta.blocks(), 0);
}

// Arenas do not stack: opening the inner one drops the outer, and ending the inner one does not
// bring the outer back, so the third block comes from the heap.
TEST(TempArena, OpeningReplacesTheActiveArenaAndEndingLeavesNone)
{
	MemBeginTempArena(sizeof(gOuterBuffer), gOuterBuffer);
	void* inOuter = MemAlloc(8, "test", 1, EMK_OBJECT);
	SMemTempArena* inner = MemBeginTempArena(sizeof(gInnerBuffer), gInnerBuffer);
	void* inInner = MemAlloc(8, "test", 2, EMK_OBJECT);
	MemEndTempArena(nullptr); // whatever is active is ended
	void* afterEnd = MemAlloc(8, "test", 3, EMK_OBJECT);

	EXPECT_EQ(inOuter, gOuterBuffer);
	EXPECT_EQ(inInner, gInnerBuffer);
	EXPECT_EQ(inner->base, gInnerBuffer);
	EXPECT_FALSE(isInside(afterEnd, gOuterBuffer, sizeof(gOuterBuffer)));
	EXPECT_FALSE(isInside(afterEnd, gInnerBuffer, sizeof(gInnerBuffer)));
	MemFree(afterEnd, EMK_OBJECT);
}

TEST(TempArena, OwnedBuffersComeFromTheAllocator)
{
	StatsDelta delta;
	// With a null buffer the arena allocates its own, which counts as one heap block.
	SMemTempArena* owned = MemBeginTempArena(64, nullptr);
	const std::int64_t blocksForBuffer = delta.blocks();
	void* inOwned = MemAlloc(8, "test", 1, EMK_OBJECT);
	MemEndTempArena(owned);
	EXPECT_EQ(owned->owned, 1);
	EXPECT_EQ(owned->capacity, 64u);
	EXPECT_EQ(blocksForBuffer, 1);
	EXPECT_EQ(inOwned, owned->base);

	// Opened while another arena is active, the new buffer is placed in that arena.
	alignas(16) static unsigned char outer[256];
	MemBeginTempArena(sizeof(outer), outer);
	// The 64 bytes are taken while outer is still active, before the nested arena replaces it.
	SMemTempArena* nested = MemBeginTempArena(64, nullptr);
	MemEndTempArena(nested);
	EXPECT_TRUE(isInside(nested->base, outer, sizeof(outer)));

	// With arenas both on the heap and in static storage, heap blocks between them are still freed.
	void* between = MemAlloc(8, "test", 2, EMK_OBJECT);
	StatsDelta afterArenas;
	MemFree(between, EMK_OBJECT);
	EXPECT_EQ(afterArenas.blocks(), -1);
}

TEST(TempArena, OtherThreadsKeepAllocatingOnTheHeap)
{
	std::thread worker;
	ScopedArena arena(sizeof(gMainBuffer), gMainBuffer);
	void* workerHeapBlock = nullptr;
	int* workerObject = nullptr;
	void* workerArenaBlock = nullptr;
	void* mainBlockDuringWorker = nullptr;
	std::int64_t workerBlocks = 0;
	// This thread's arena is open while the worker starts, so what the start allocates through
	// operator new may land in gMainBuffer; the worker's own delta is taken later and sees just
	// its two blocks.
	worker = std::thread([&] {
		StatsDelta delta;
		workerHeapBlock = MemAlloc(24, "worker", 1, EMK_ARRAY);
		workerObject = new int(3);
		workerBlocks = delta.blocks();
		// A worker's own arena does not touch the main thread's.
		MemBeginTempArena(sizeof(gWorkerBuffer), gWorkerBuffer);
		workerArenaBlock = MemAlloc(24, "worker", 2, EMK_ARRAY);
		MemEndTempArena(nullptr);
	});
	worker.join();
	// Allocated after the worker ended its arena with null, which must leave this thread's arena
	// open.
	mainBlockDuringWorker = MemAlloc(24, "main", 3, EMK_ARRAY);
	arena.end();

	EXPECT_FALSE(isInside(workerHeapBlock, gMainBuffer, sizeof(gMainBuffer)));
	EXPECT_FALSE(isInside(workerObject, gMainBuffer, sizeof(gMainBuffer)));
	EXPECT_EQ(workerBlocks, 2);
	EXPECT_EQ(workerArenaBlock, gWorkerBuffer);
	EXPECT_TRUE(isInside(mainBlockDuringWorker, gMainBuffer, sizeof(gMainBuffer)));
	StatsDelta delta;
	MemFree(workerHeapBlock, EMK_ARRAY);
	delete workerObject;
	EXPECT_EQ(delta.blocks(), -2);
}

TEST(TempArena, ThreadsOpeningArenasConcurrentlyKeepTheirOwn)
{
	constexpr int kThreads = 4;
	constexpr int kRounds = 200;
	alignas(16) static unsigned char buffers[kThreads][256];
	bool allInside[kThreads] = {};
	std::vector<std::thread> threads;
	threads.reserve(kThreads);
	for (int t = 0; t < kThreads; ++t)
	{
		// Workers record into their own slot and the main thread asserts after the joins. t is
		// copied because the loop variable moves on.
		threads.emplace_back([&, t] {
			bool inside = true;
			for (int round = 0; round < kRounds; ++round)
			{
				MemBeginTempArena(sizeof(buffers[t]), buffers[t]);
				// 8 blocks of 16 bytes use 128 of the 256, so each must fit.
				for (int i = 0; i < 8; ++i)
					inside = inside && isInside(MemAlloc(16, "t", i, EMK_OBJECT), buffers[t], sizeof(buffers[t]));
				MemEndTempArena(nullptr);
				void* heap = MemAlloc(16, "t", round, EMK_OBJECT);
				// Tested against the buffers of all four threads, so a block taken from another
				// thread's arena is caught too.
				inside = inside && !isInside(heap, buffers, sizeof(buffers));
				MemFree(heap, EMK_OBJECT);
			}
			allInside[t] = inside;
		});
	}
	for (std::thread& thread : threads)
		thread.join();
	for (int t = 0; t < kThreads; ++t)
		EXPECT_TRUE(allInside[t]) << t;
}

} // namespace

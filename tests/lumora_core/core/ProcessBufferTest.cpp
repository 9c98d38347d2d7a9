/*
 * Checks the process buffer heap, a fixed region whose used size is the height of its topmost
 * block. The fixture starts the engine and expects an empty heap, so each test has to release what
 * it takes. Releases lower the top and merge holes, requests that do not fit go to the general
 * heap if that is enabled, and bad releases are logged and refused.
 */
#include <gtest/gtest.h>

#include <cstring>

#include "fixtures/LogCapture.h"
#include "lumora/core/InitSteps.h"
#include "lumora/core/ProcessBuffer.h"

using namespace lumora::core;

namespace
{

// Has to equal the heap's real size, since a test below fills it to the last words.
constexpr std::size_t kHeapBytes = 262144;

class ProcessBufferHeap : public ::testing::Test
{
protected:
	void SetUp() override
	{
		lumora::init();
		ASSERT_EQ(getProcessBufferHeapUsedBytes(), 0u);
	}
	void TearDown() override
	{
		// The switch is global, so a test that turned it off would otherwise change the ones after
		// it.
		setProcessBufferHeapExcessEnabled(true);
		lumora::exit();
	}
};

} // namespace

TEST_F(ProcessBufferHeap, BlocksTakeTheirRoundedSizePlusTwoTags)
{
	struct Case { std::size_t size; std::size_t bytesTaken; };
	// Sizes round up to 4-byte words and two 4-byte tags are added: 5 becomes 8 + 8 = 16, and 17
	// becomes 20 + 8 = 28. Size 0 still costs its tags.
	const Case cases[] = {{0, 8}, {1, 12}, {4, 12}, {5, 16}, {17, 28}};
	for (const Case& c : cases)
	{
		void* block = allocProcessBuffer(c.size);
		EXPECT_TRUE(isInProcessBufferHeap(block)) << c.size;
		EXPECT_EQ(getProcessBufferHeapUsedBytes(), c.bytesTaken) << c.size;
		std::memset(block, 0xAB, c.size);
		releaseProcessBuffer(block);
		EXPECT_EQ(getProcessBufferHeapUsedBytes(), 0u) << c.size;
	}
}

TEST_F(ProcessBufferHeap, ReleasingTheTopLowersPastTheHoleBelowIt)
{
	void* a = allocProcessBuffer(16);
	void* b = allocProcessBuffer(32);
	void* c = allocProcessBuffer(8);
	// 24 + 40 + 16 = 80 bytes, each block with its 8 bytes of tags.
	const std::size_t full = getProcessBufferHeapUsedBytes();

	releaseProcessBuffer(b);
	EXPECT_EQ(getProcessBufferHeapUsedBytes(), full); // a hole; the top stays
	// Releasing C lowers the top past B's hole as well, from 80 to 24 instead of 64.
	releaseProcessBuffer(c);
	EXPECT_EQ(getProcessBufferHeapUsedBytes(), 24u); // down to the end of A
	releaseProcessBuffer(a);
	EXPECT_EQ(getProcessBufferHeapUsedBytes(), 0u);
}

TEST_F(ProcessBufferHeap, FreeNeighboursMergeSoTheTopFallsToTheStart)
{
	struct Order { int first, second, last; };
	// The block released last is the top one, so the two below it become neighbouring holes first,
	// in either order.
	const Order orders[] = {{0, 1, 2}, {1, 0, 2}};
	for (const Order& order : orders)
	{
		void* blocks[3] = {allocProcessBuffer(12), allocProcessBuffer(20), allocProcessBuffer(4)};
		releaseProcessBuffer(blocks[order.first]);
		releaseProcessBuffer(blocks[order.second]);
		EXPECT_GT(getProcessBufferHeapUsedBytes(), 0u);
		releaseProcessBuffer(blocks[order.last]);
		EXPECT_EQ(getProcessBufferHeapUsedBytes(), 0u) << order.first << order.second;
	}
	// A hole between two live blocks joins the neighbours on both sides.
	void* a = allocProcessBuffer(4);
	void* b = allocProcessBuffer(4);
	void* c = allocProcessBuffer(4);
	// Keeps the top in place while the three blocks below merge.
	void* d = allocProcessBuffer(4);
	releaseProcessBuffer(a);
	releaseProcessBuffer(c);
	releaseProcessBuffer(b); // merges with A below and C above
	releaseProcessBuffer(d);
	EXPECT_EQ(getProcessBufferHeapUsedBytes(), 0u);
}

TEST_F(ProcessBufferHeap, ARequestOneWordTooLargeTakesTheExcessPathOrFails)
{
	// With its tags the filler takes all but 16 bytes.
	void* filler = allocProcessBuffer(kHeapBytes - 8 - 16); // leaves 4 words
	ASSERT_TRUE(isInProcessBufferHeap(filler));

	void* fits = allocProcessBuffer(8); // 2 data words + 2 tags
	EXPECT_TRUE(isInProcessBufferHeap(fits));
	releaseProcessBuffer(fits);

	// 12 + 8 = 20 bytes, one word more than the 16 left.
	void* excess = allocProcessBuffer(12);
	ASSERT_NE(excess, nullptr);
	EXPECT_FALSE(isInProcessBufferHeap(excess));
	std::memset(excess, 0, 12);
	releaseProcessBuffer(excess); // back to the general heap (checked by the sanitizer build)

	setProcessBufferHeapExcessEnabled(false);
	EXPECT_FALSE(isProcessBufferHeapExcessEnabled());
	EXPECT_EQ(allocProcessBuffer(12), nullptr);
	// Rounding this size up would overflow to 0, and 0 plus the tags would fit in the 16 bytes
	// left.
	EXPECT_EQ(allocProcessBuffer(static_cast<std::size_t>(-1)), nullptr); // never wraps into a fit
	releaseProcessBuffer(filler);
}

TEST_F(ProcessBufferHeap, ReleasesOfBlocksNotInUseAreRefused)
{
	LogCapture log;
	char* a = static_cast<char*>(allocProcessBuffer(16));
	void* b = allocProcessBuffer(16);
	releaseProcessBuffer(a + 4); // inside a block, not its start
	releaseProcessBuffer(a + 1); // not even word-aligned
	EXPECT_EQ(log.count(lumora::ELL_ERROR), 2u) << log.text();

	releaseProcessBuffer(a);
	// B still lies above, so this finds a free block below the top, a different case from B's
	// second release.
	releaseProcessBuffer(a); // twice
	EXPECT_EQ(log.count(lumora::ELL_ERROR), 3u) << log.text();
	releaseProcessBuffer(b);
	releaseProcessBuffer(b); // above the top now
	EXPECT_EQ(log.count(lumora::ELL_ERROR), 4u) << log.text();
	EXPECT_EQ(getProcessBufferHeapUsedBytes(), 0u);
	// Null is ignored without an error line.
	releaseProcessBuffer(nullptr);
	EXPECT_EQ(log.count(lumora::ELL_ERROR), 4u);
}

TEST_F(ProcessBufferHeap, ShutDownWithABlockInUseListsItAndKeepsTheBlockValid)
{
	LogCapture log;
	char* leaked = static_cast<char*>(allocProcessBuffer(10));
	// Ends the fixture's only init, so the heap really shuts down here with a block in use.
	lumora::exit();
	EXPECT_TRUE(log.contains("Freeing process buffer heap would fail due to the following allocated blocks:"));
	EXPECT_TRUE(log.contains(":       12")) << log.text(); // data bytes, rounded to words
	ASSERT_TRUE(isInProcessBufferHeap(leaked));
	std::memset(leaked, 1, 10);
	releaseProcessBuffer(leaked);
	EXPECT_EQ(getProcessBufferHeapUsedBytes(), 0u);
	lumora::init(); // keeps the heap it finds; TearDown ends this use
}

TEST_F(ProcessBufferHeap, ScopedArrayReleasesOnAssignmentAndDestruction)
{
	{
		SScopedProcessArray<float> scratch;
		EXPECT_NE(scratch.allocate(4), nullptr);
		EXPECT_EQ(getProcessBufferHeapUsedBytes(), 24u);
		// The new block is taken before the old one is released, so it lies above it: 24 + 16 =
		// 40.
		scratch = static_cast<float*>(allocProcessBuffer(8)); // the first block becomes a hole
		EXPECT_EQ(getProcessBufferHeapUsedBytes(), 40u);
		scratch[1] = 2.0f;
	}
	EXPECT_EQ(getProcessBufferHeapUsedBytes(), 0u);
}

// Uses no fixture, so the engine is not started and there is no heap.
TEST(ProcessBufferWithoutHeap, EveryRequestTakesTheExcessPath)
{
	ASSERT_EQ(lumora::getInitCount(), 0);
	void* block = allocProcessBuffer(0);
	ASSERT_NE(block, nullptr);
	EXPECT_FALSE(isInProcessBufferHeap(block));
	releaseProcessBuffer(block);
}

// Kept blocks: a given-back block is the next one taken, the reserve serves a burst without the
// heap, the heap serves past it with one log line, and the kept count stays bounded.
#include <gtest/gtest.h>

#include <vector>

#include "fixtures/LogCapture.h"
#include "lumora/core/CKeptBlocks.h"

using lumora::core::CKeptBlocks;

TEST(KeptBlocks, AReserveServesABurstAndBlocksComeBack)
{
	CKeptBlocks blocks{48, 8, "test blocks"};
	LogCapture log;
	blocks.reserve(4);
	EXPECT_EQ(blocks.getKeptCount(), 4);
	EXPECT_EQ(blocks.getHeapBlocks(), 4);

	std::vector<void*> taken;
	for (int i = 0; i < 4; ++i)
		taken.push_back(blocks.take(48));
	EXPECT_EQ(blocks.getHeapBlocks(), 4) << "the burst took kept blocks only";
	EXPECT_EQ(blocks.getKeptCount(), 0);
	blocks.give(taken.back(), 48);
	EXPECT_EQ(blocks.take(48), taken.back()) << "the block given back is the next one";
	EXPECT_EQ(log.count(), 0u) << log.text();

	// Past the kept ones the heap serves, said once.
	taken.push_back(blocks.take(48));
	taken.push_back(blocks.take(48));
	EXPECT_EQ(blocks.getHeapBlocks(), 6);
	EXPECT_EQ(log.count(), 1u) << log.text();
	EXPECT_TRUE(log.contains("the kept test blocks are used up"));
	for (void* block : taken)
		blocks.give(block, 48);
	EXPECT_EQ(blocks.getKeptCount(), 6);
	blocks.releaseKept();
	EXPECT_EQ(blocks.getKeptCount(), 0);
}

TEST(KeptBlocksEdges, OtherSizesAndBlocksPastTheMostGoToTheHeap)
{
	CKeptBlocks blocks{32, 2, "small blocks"};
	blocks.reserve(10);
	EXPECT_EQ(blocks.getKeptCount(), 2) << "the reserve stops at the most kept";
	void* other = blocks.take(64);
	EXPECT_EQ(blocks.getKeptCount(), 2);
	blocks.give(other, 64);
	EXPECT_EQ(blocks.getKeptCount(), 2);
	void* a = blocks.take(32);
	void* b = blocks.take(32);
	void* c = blocks.take(32);
	blocks.give(a, 32);
	blocks.give(b, 32);
	blocks.give(c, 32);
	EXPECT_EQ(blocks.getKeptCount(), 2);
	blocks.releaseKept();
	// Too small to link: nothing is kept.
	CKeptBlocks tiny{2, 4, "tiny blocks"};
	tiny.reserve(4);
	EXPECT_EQ(tiny.getKeptCount(), 0);
}

// Kept blocks: a given-back block is the next one taken, the reserve serves a burst without the
// heap, the heap serves past it with one log line, and the kept count stays bounded.
#include <gtest/gtest.h>

#include <vector>

#include "fixtures/LogCapture.h"
#include "lumora/core/CKeptBlocks.h"

using lumora::core::CKeptBlocks;
using lumora::core::TKeptBlocksAllocated;

namespace keptblockstest
{
// Two classes of one size: a pool keyed by size alone would serve both.
struct SBlue : TKeptBlocksAllocated<SBlue, 3, "blue blocks">
{
	long long Value[4] = {};
};
struct SGreen : TKeptBlocksAllocated<SGreen, 5, "green blocks">
{
	long long Value[4] = {};
};
static_assert(sizeof(SBlue) == sizeof(SGreen));
} // namespace keptblockstest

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

TEST(KeptBlocksAllocated, EachClassHasItsOwnPoolReservedToItsMost)
{
	using keptblockstest::SBlue;
	using keptblockstest::SGreen;
	LogCapture log;
	SBlue::reserveKeptBlocks();
	EXPECT_EQ(SBlue::keptBlocks().getKeptCount(), 3);
	EXPECT_EQ(SGreen::keptBlocks().getKeptCount(), 0) << "the reserve is the blue pool's only";

	SBlue* blue = new SBlue();
	delete blue;
	SGreen* green = new SGreen();
	EXPECT_NE(static_cast<void*>(green), static_cast<void*>(blue)) << "the blue pool kept its block";
	EXPECT_EQ(SBlue::keptBlocks().getKeptCount(), 3);
	delete green;
	EXPECT_EQ(SGreen::keptBlocks().getKeptCount(), 1);

	// Past its reserve a pool says so under its own name.
	SGreen::reserveKeptBlocks();
	std::vector<SGreen*> greens;
	for (int i = 0; i < 6; ++i)
		greens.push_back(new SGreen());
	EXPECT_EQ(log.count(), 1u) << log.text();
	EXPECT_TRUE(log.contains("the kept green blocks are used up")) << log.text();
	for (SGreen* each : greens)
		delete each;
	EXPECT_EQ(SGreen::keptBlocks().getKeptCount(), 5);
	SBlue::keptBlocks().releaseKept();
	SGreen::keptBlocks().releaseKept();
}

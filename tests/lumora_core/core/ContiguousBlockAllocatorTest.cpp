// The contiguous block allocator: offsets and data after each operation, the moves it makes, and
// what it keeps when the heap refuses memory.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <vector>

#include "lumora/core/CContiguousBlockAllocator.h"

namespace contiguous_block_allocator_test
{
using lumora::core::CContiguousBlockAllocator;
using Block = CContiguousBlockAllocator::CBlock;
using Alloc = CContiguousBlockAllocator::CAlloc;

//! SysRealloc that refuses every request for memory while RefuseAll (releases still go through).
struct SFailingHeap
{
	// Tests flip this between steps, so one block can be built with memory granted and then worked
	// on with memory refused.
	bool RefuseAll = false;
	// Static, because the allocator takes a plain function pointer and hands the object back
	// through user.
	static void* call(void* p, unsigned long size, void* user)
	{
		// Size 0 is a release and has to go through even while refusing. Returning null leaves p
		// untouched, as realloc does on failure, so the caller still owns its old memory.
		if (size != 0 && static_cast<SFailingHeap*>(user)->RefuseAll)
			return nullptr;
		return lumora::core::SysRealloc(p, size);
	}
};

//! A block of allocations of the given sizes, each filled with bytes of its own value (1, 2, ...).
struct BlockAllocatorTest : ::testing::Test
{
	CContiguousBlockAllocator allocator{0, 4};
	Block block;
	// In order of allocation: the bytes of allocs[k] hold k + 1. Freeing an allocation does not
	// take its pointer out of here.
	std::vector<Alloc*> allocs;

	~BlockAllocatorTest() override
	{
		// free() takes only the allocation and reaches the block through it, so block.First moves
		// on with each pass until the list is empty.
		while (block.First != nullptr)
			allocator.free(block.First);
		allocator.garbageCollect(block);
	}
	// A failed assertion in here returns from fill() alone, not from the test that called it.
	void fill(std::initializer_list<std::uint32_t> sizes)
	{
		for (std::uint32_t size : sizes)
		{
			Alloc* a = allocator.alloc(size, block);
			ASSERT_NE(a, nullptr);
			// The address is worked out anew from block.Data each time, since growing the block
			// may have moved its memory. The value is taken before the push, so the first
			// allocation gets 1.
			std::memset(block.Data + a->Offset, int(allocs.size() + 1), size);
			allocs.push_back(a);
		}
	}
	//! Every byte of a allocation still holds its fill value.
	bool holds(const Alloc* a, int value) const
	{
		for (std::uint32_t i = 0; i < a->Size; ++i)
			if (block.Data[a->Offset + i] != value)
				return false;
		return true;
	}
};

TEST_F(BlockAllocatorTest, AllocPacksAllocationsInOrder)
{
	// Each offset is the sum of the sizes before it: 0, 10, 10 + 20 = 30, and the block ends at
	// 60.
	fill({10, 20, 30});
	EXPECT_EQ(allocs[0]->Offset, 0u);
	EXPECT_EQ(allocs[1]->Offset, 10u);
	EXPECT_EQ(allocs[2]->Offset, 30u);
	EXPECT_EQ(block.Size, 60u);
	EXPECT_EQ(block.First, allocs[0]);
	EXPECT_EQ(block.Last, allocs[2]);
	EXPECT_EQ(allocs[1]->Prev, allocs[0]);
	EXPECT_EQ(allocs[1]->Next, allocs[2]);
	EXPECT_EQ(allocs[2]->Block, &block);
}

TEST_F(BlockAllocatorTest, CollectingAHoleMovesTheDataBehindItDown)
{
	struct Case
	{
		const char* name;
		std::vector<int> tagged;         // positions tagged as deleted
		std::vector<std::uint32_t> offsets; // of the survivors afterwards
		// Block size once the holes are closed: tagging the middle one leaves 10 + 30 = 40.
		std::uint32_t size;
		// Bytes copied by the collection. With the first two tagged, the last 30 bytes go straight
		// from offset 30 to 0, which counts 30; closing one hole after the other would copy them
		// twice and count 60.
		std::uint64_t moved;
	} cases[] = {
		{"the middle one", {1}, {0, 10}, 40, 30},
		{"the first two", {0, 1}, {0}, 30, 30},
		{"none: already packed", {}, {0, 10, 30}, 60, 0},
		{"the last one", {2}, {0, 10}, 30, 0},
	};
	for (const Case& c : cases)
	{
		SCOPED_TRACE(c.name);
		while (block.First != nullptr)
			allocator.free(block.First);
		// The fill values restart at 1 only if the list is empty, and holds() below relies on k +
		// 1.
		allocs.clear();
		fill({10, 20, 30});
		// The counter runs on over the allocator's life, and emptying the previous case may have
		// added to it, so only the difference is compared.
		const std::uint64_t movedBefore = allocator.getMovedBytes();
		std::vector<std::pair<Alloc*, int>> survivors;
		for (int k = 0; k < 3; ++k)
			if (std::find(c.tagged.begin(), c.tagged.end(), k) == c.tagged.end())
				survivors.emplace_back(allocs[k], k + 1);
		// Tagging takes an allocation out of the list but leaves the other offsets alone;
		// garbageCollect() closes the holes.
		for (int k : c.tagged)
			allocator.tagAsDeleted(allocs[k]);
		allocator.garbageCollect(block);
		ASSERT_EQ(survivors.size(), c.offsets.size());
		for (std::size_t k = 0; k < survivors.size(); ++k)
		{
			EXPECT_EQ(survivors[k].first->Offset, c.offsets[k]);
			EXPECT_TRUE(holds(survivors[k].first, survivors[k].second));
		}
		EXPECT_EQ(block.Size, c.size);
		EXPECT_EQ(allocator.getMovedBytes() - movedBefore, c.moved) << "one move per run";
	}
}

TEST_F(BlockAllocatorTest, FreeClosesTheGapAtOnce)
{
	fill({10, 20, 30});
	// Unlike tagging, free() packs at once: 60 - 10 = 50, and the offsets 10 and 30 drop to 0 and
	// 20. The block comes back as a copy, while the fixture's own block is updated too.
	Block after = allocator.free(allocs[0]);
	EXPECT_EQ(after.Size, 50u);
	EXPECT_EQ(allocs[1]->Offset, 0u);
	EXPECT_EQ(allocs[2]->Offset, 20u);
	EXPECT_TRUE(holds(allocs[2], 3));
	EXPECT_EQ(after.First, allocs[1]);

	const std::uint64_t moved = allocator.getMovedBytes();
	after = allocator.free(allocs[2]);
	EXPECT_EQ(allocator.getMovedBytes(), moved) << "the last one moves nothing";
	EXPECT_EQ(after.Size, 20u);
	EXPECT_EQ(block.Last, allocs[1]);

	// With the last allocation gone the memory itself is given back, so Data is null and not just
	// Size 0.
	after = allocator.free(allocs[1]);
	EXPECT_EQ(after.First, nullptr);
	EXPECT_EQ(after.Last, nullptr);
	EXPECT_EQ(after.Size, 0u);
	EXPECT_EQ(block.Data, nullptr);
	EXPECT_EQ(allocator.getLiveAllocCount(), 0u);
}

TEST_F(BlockAllocatorTest, ExpandThenAppendGivesTheOffsetsOfAlloc)
{
	fill({7, 13, 4});
	Block grown;
	// 24 is 7 + 13 + 4, exactly what the three appends below use up.
	ASSERT_TRUE(allocator.expand(24, grown));
	EXPECT_EQ(grown.Size, 24u);
	std::vector<std::uint32_t> offsets;
	// append() only hands out room that expand() has made. It has to land on the offsets alloc()
	// gives for the same sizes, here 0, 7 and 20.
	for (std::uint32_t size : {7u, 13u, 4u})
		offsets.push_back(allocator.append(size, grown)->Offset);
	EXPECT_EQ(offsets, (std::vector<std::uint32_t>{allocs[0]->Offset, allocs[1]->Offset, allocs[2]->Offset}));
	EXPECT_EQ(allocator.append(1, grown), nullptr) << "no room left behind the last";
	EXPECT_FALSE(allocator.expand(-1, grown)) << "never below the last allocation";

	// Tagging unlinks the first allocation, which ends the loop. The fixture's destructor clears
	// only its own block, so this one has to be emptied and shrunk to nothing here.
	while (grown.First != nullptr)
		allocator.tagAsDeleted(grown.First);
	ASSERT_TRUE(allocator.expand(-24, grown));
	EXPECT_EQ(grown.Data, nullptr);
	EXPECT_EQ(grown.Size, 0u);
}

TEST_F(BlockAllocatorTest, RefusedMemoryLeavesEveryBlockWhole)
{
	SFailingHeap heap;
	allocator.setReallocFunction(&SFailingHeap::call, &heap);
	fill({10, 20, 30});
	// A copy of the block's fields, not of its data, to compare pointer and size with after each
	// refusal.
	const Block before = block;

	heap.RefuseAll = true;
	EXPECT_EQ(allocator.alloc(8, block), nullptr);
	EXPECT_EQ(block.Data, before.Data) << "a failed alloc keeps the memory";
	EXPECT_EQ(block.Size, before.Size);
	EXPECT_EQ(block.Last, allocs[2]);
	EXPECT_FALSE(allocator.expand(8, block));
	EXPECT_EQ(block.Data, before.Data);

	// Shrinks the heap refuses keep the larger memory and the data in it.
	allocator.tagAsDeleted(allocs[1]);
	// The data is packed before the shrink is tried: 60 - 20 = 40 bytes in use, with the third
	// allocation moved from 30 to 10. Size tells the use, not the larger memory still held.
	allocator.garbageCollect(block);
	EXPECT_EQ(block.Data, before.Data);
	EXPECT_EQ(block.Size, 40u);
	EXPECT_TRUE(holds(allocs[2], 3));
	Block after = allocator.free(allocs[0]);
	EXPECT_EQ(after.Data, before.Data);
	EXPECT_EQ(after.Size, 30u);
	EXPECT_TRUE(holds(allocs[2], 3));
	EXPECT_EQ(allocs[2]->Offset, 0u);

	// The memory grows again from the smaller use once the heap gives.
	heap.RefuseAll = false;
	Alloc* more = allocator.alloc(5, block);
	ASSERT_NE(more, nullptr);
	// The new allocation goes behind the 30 bytes in use, not behind the 60 once reserved, so the
	// block ends at 35.
	EXPECT_EQ(more->Offset, 30u);
	EXPECT_EQ(block.Size, 35u);
}

TEST_F(BlockAllocatorTest, ZeroSizedAllocationsNeedNoMemory)
{
	Alloc* a = allocator.alloc(0, block);
	ASSERT_NE(a, nullptr);
	EXPECT_EQ(block.Data, nullptr);
	EXPECT_EQ(a->Offset, 0u);
	// The 6 bytes also start at offset 0, because the empty allocation before them takes no room.
	fill({6});
	Alloc* b = allocator.alloc(0, block);
	EXPECT_EQ(b->Offset, 6u);
}

} // namespace contiguous_block_allocator_test

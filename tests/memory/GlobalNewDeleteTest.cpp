/*
 * Checks that the global new and delete operators, and standard containers built on SMemAllocator,
 * draw on the counted allocator and follow the thread's open temp arena. The tests compare the
 * change in live blocks around a few calls. Where an assertion could disturb the result, values
 * are copied to locals first and the arena is ended, because a failing assertion allocates for its
 * message. Impossible sizes give null from the nothrow forms and stop the process in the others.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <list>
#include <new>
#include <vector>

#include "MemTestSupport.h"
#include "memory/SMemAllocator.h"

namespace
{

// Large enough wherever the buffer lands: reaching a 4096 boundary skips at most 4095 bytes, and
// the four earlier 40-byte blocks need well under 1000.
alignas(16) unsigned char gAlignedArena[16384];
alignas(16) unsigned char gContainerArena[1024];

// Aligned beyond what plain operator new guarantees, so a new-expression for it picks the
// std::align_val_t overload.
struct alignas(64) SWideRecord
{
	unsigned char bytes[64];
};

// The language wants a distinct non-null pointer even for 0 bytes, while MemAlloc answers 0 with
// null, so the operators cannot simply hand that answer on.
TEST(GlobalNewDelete, ZeroBytesGiveDistinctCountedBlocks)
{
	StatsDelta delta;
	void* first = ::operator new(0);
	void* second = ::operator new(0);
	// Called as functions: a new-expression may be elided by the optimiser.
	void* array = ::operator new[](0);
	void* quiet = ::operator new(0, std::nothrow);
	const std::int64_t blocks = delta.blocks();
	EXPECT_NE(first, nullptr);
	EXPECT_NE(second, nullptr);
	EXPECT_NE(array, nullptr);
	EXPECT_NE(quiet, nullptr);
	EXPECT_NE(first, second);
	EXPECT_EQ(blocks, 4);
	::operator delete(first);
	::operator delete(second);
	::operator delete[](array);
	::operator delete(quiet, std::nothrow);
	EXPECT_EQ(delta.blocks(), 0);
}

TEST(GlobalNewDelete, EveryFormGoesThroughTheAllocator)
{
	struct FormCase
	{
		const char* name;
		void* (*allocate)();
		void (*release)(void*);
	};
	// Each row pairs an allocation with its matching release; the lambdas capture nothing, so they
	// convert to plain function pointers.
	const FormCase cases[] = {
		{"new", [] { return ::operator new(24); }, [](void* b) { ::operator delete(b); }},
		{"new[]", [] { return ::operator new[](24); }, [](void* b) { ::operator delete[](b); }},
#if __cpp_sized_deallocation
		{"new sized delete", [] { return ::operator new(24); }, [](void* b) { ::operator delete(b, 24); }},
		{"new[] sized delete", [] { return ::operator new[](24); }, [](void* b) { ::operator delete[](b, 24); }},
		{"aligned new sized delete", [] { return ::operator new(24, std::align_val_t(64)); },
		 [](void* b) { ::operator delete(b, 24, std::align_val_t(64)); }},
		{"aligned new[] sized delete", [] { return ::operator new[](24, std::align_val_t(64)); },
		 [](void* b) { ::operator delete[](b, 24, std::align_val_t(64)); }},
#endif
		{"nothrow new", [] { return ::operator new(24, std::nothrow); }, [](void* b) { ::operator delete(b, std::nothrow); }},
		{"nothrow new[]", [] { return ::operator new[](24, std::nothrow); }, [](void* b) { ::operator delete[](b, std::nothrow); }},
		{"aligned new", [] { return ::operator new(24, std::align_val_t(64)); },
		 [](void* b) { ::operator delete(b, std::align_val_t(64)); }},
		{"aligned new[]", [] { return ::operator new[](24, std::align_val_t(64)); },
		 [](void* b) { ::operator delete[](b, std::align_val_t(64)); }},
		{"aligned nothrow new", [] { return ::operator new(24, std::align_val_t(64), std::nothrow); },
		 [](void* b) { ::operator delete(b, std::align_val_t(64), std::nothrow); }},
		{"aligned nothrow new[]", [] { return ::operator new[](24, std::align_val_t(64), std::nothrow); },
		 [](void* b) { ::operator delete[](b, std::align_val_t(64), std::nothrow); }},
	};
	for (const FormCase& c : cases)
	{
		StatsDelta delta;
		void* block = c.allocate();
		const std::int64_t blocks = delta.blocks();
		const std::int64_t bytes = delta.bytes();
		ASSERT_NE(block, nullptr) << c.name;
		EXPECT_EQ(blocks, 1) << c.name;
		// Only the 24 requested bytes count, even in the rows that ask for 64-byte alignment.
		EXPECT_EQ(bytes, 24) << c.name;
		std::memset(block, 0x11, 24);
		c.release(block);
		// Bytes are left out here: a release subtracts the heap's usable size, which may exceed
		// 24.
		EXPECT_EQ(delta.blocks(), 0) << c.name;
	}
}

TEST(GlobalNewDelete, AlignedNewHonoursTheAlignmentOnTheHeapAndInAnArena)
{
	const std::size_t alignments[] = {16, 32, 64, 256, 4096};
	for (bool inArena : {false, true})
	{
		void* blocks[5] = {};
		if (inArena)
			MemBeginTempArena(sizeof(gAlignedArena), gAlignedArena);
		for (int i = 0; i < 5; ++i)
			blocks[i] = ::operator new(40, std::align_val_t(alignments[i]));
		// Null ends whatever arena is active. The deletes below then hit an ended arena, where a
		// release is ignored.
		if (inArena)
			MemEndTempArena(nullptr);
		for (int i = 0; i < 5; ++i)
		{
			EXPECT_TRUE(isAligned(blocks[i], alignments[i])) << alignments[i] << (inArena ? " in arena" : " on heap");
			EXPECT_EQ(isInside(blocks[i], gAlignedArena, sizeof(gAlignedArena)), inArena) << alignments[i];
			::operator delete(blocks[i], std::align_val_t(alignments[i]));
		}
	}
	SWideRecord* wide = new SWideRecord();
	EXPECT_TRUE(isAligned(wide, alignof(SWideRecord)));
	delete wide;
}

TEST(GlobalNewDelete, NothrowFormsAnswerNullForImpossibleSizes)
{
	// The low 32 bits of 2^40 are all zero, so a size cut to 32 bits would read as 0 instead of
	// too large.
	const std::size_t huge = std::size_t(1) << 40;
	EXPECT_EQ(::operator new(huge, std::nothrow), nullptr);
	EXPECT_EQ(::operator new[](huge, std::nothrow), nullptr);
	EXPECT_EQ(::operator new(huge, std::align_val_t(64), std::nothrow), nullptr);
}

using GlobalNewDeleteDeathTest = ::testing::Test;

TEST(GlobalNewDeleteDeathTest, ExhaustionStopsWithAMessage)
{
	// This style re-runs the test binary for each death check instead of carrying on in a forked
	// copy, which matters once other threads exist.
	GTEST_FLAG_SET(death_test_style, "threadsafe");
	const std::size_t huge = std::size_t(1) << 40;
	EXPECT_DEATH(::operator delete(::operator new(huge)), "out of memory");
	EXPECT_DEATH(::operator delete(::operator new(huge, std::align_val_t(32))), "out of memory");
	EXPECT_DEATH(::operator delete(operator new(huge, 0, 0, "engine.cpp", 1)), "out of memory");
	// allocate counts elements, so this asks for 2^40 * 8 = 2^43 bytes.
	EXPECT_DEATH(MemContainerAllocator<std::uint64_t>().allocate(huge), "out of memory");
}

template <typename EntryPoint>
void expectContainersOver(const char* name)
{
	SCOPED_TRACE(name);
	StatsDelta delta;
	{
		std::vector<std::uint64_t, SMemAllocator<std::uint64_t, EntryPoint>> values(100, 7);
		EXPECT_EQ(delta.blocks(), 1);
		EXPECT_EQ(delta.bytes(), 800);
		// Over-aligned records get aligned storage through every entry point.
		std::vector<SWideRecord, SMemAllocator<SWideRecord, EntryPoint>> wide(3);
		EXPECT_TRUE(isAligned(wide.data(), alignof(SWideRecord)));
		// A node container rebinds the allocator to its node type.
		std::list<int, SMemAllocator<int, EntryPoint>> nodes(4, 1);
		// One block for values, one for wide and four list nodes: 1 + 1 + 4 = 6.
		EXPECT_EQ(delta.blocks(), 6);
	}
	EXPECT_EQ(delta.blocks(), 0);

	// Every instantiation opens this same buffer again. inArena outlives arena.end(), so its
	// storage is released into an ended arena and ignored.
	ScopedArena arena(sizeof(gContainerArena), gContainerArena);
	std::vector<int, SMemAllocator<int, EntryPoint>> inArena(10, 1);
	const bool placed = isInside(inArena.data(), gContainerArena, sizeof(gContainerArena));
	arena.end();
	EXPECT_TRUE(placed);
}

TEST(SMemAllocator, BacksStandardContainersThroughEachEntryPoint)
{
	expectContainersOver<SMemContainerEntry>("game containers");
	expectContainersOver<SMemLumoraEntry>("engine containers");
	expectContainersOver<SMemAurixContainerEntry>("audio containers");
}

} // namespace

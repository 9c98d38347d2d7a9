/*
 * Checks how a buffer keeps its CPU copy and its driver object in step: which of the two a map
 * call hands out, and how the dirty, stale and ownership flags move. The tests put a CTestBuffer
 * into a state by setting flags directly, map, unmap or reset it, and compare the returned pointer
 * with their own bytes or with DriverCopy to see which side answered. The mapping state is one
 * byte, access in the top three bits and nesting depth in the low five, and returns to 0 with the
 * last unmap. The closing tests reach the same counters through SMapBuffer, which ties a mapping
 * to a scope.
 */
#include <gtest/gtest.h>

#include "CTestBuffer.h"
#include "fixtures/LogCapture.h"
#include "lumora/video/CPrimitiveStream.h"

using namespace lumora::video;

namespace
{

struct ConstructionCase
{
	const char* name;
	std::uint32_t size;
	bool withData;
	E_BUFFER_USAGE usage;
	std::uint8_t flags;
	// Compared as the whole flag byte, so an unexpected extra bit fails a row as well as a missing
	// one.
	std::uint8_t expectedFlags;
};

const ConstructionCase kConstructionCases[] = {
	{"data and size start dirty", 16, true, EBU_STATIC, 0, EBUF_DIRTY},
	{"given flags are kept", 16, true, EBU_DYNAMIC, EBUF_OWNS_DATA, EBUF_OWNS_DATA | EBUF_DIRTY},
	{"client buffers are never dirty", 16, true, EBU_CLIENT, 0, 0},
	{"no data, nothing to upload", 16, false, EBU_STATIC, 0, 0},
	{"size 0, nothing to upload", 0, true, EBU_STREAM, 0, 0},
};

// The dirty flag needs three things at once: a data pointer, a size above 0 and a usage other than
// EBU_CLIENT. The last three rows each take one of them away.
TEST(IBuffer, StartsDirtyOnlyWithDataToUpload)
{
	unsigned char bytes[16] = {};
	for (const ConstructionCase& c : kConstructionCases)
	{
		// Flag 1 would make the buffer free our stack bytes: hand it a heap copy then.
		void* data = c.withData ? ((c.flags & EBUF_OWNS_DATA) ? new unsigned char[16] : bytes) : nullptr;
		boost::intrusive_ptr<CTestBuffer> buffer = CTestBuffer::make(c.size, data, c.flags, c.usage);
		EXPECT_EQ(buffer->getFlags(), c.expectedFlags) << c.name;
		EXPECT_EQ(buffer->getMapState(), 0) << c.name;
		EXPECT_EQ(buffer->getReferenceCount(), 1) << c.name;
	}
}

TEST(IBuffer, WriteMappingOfTheCpuCopyMarksItDirtyUnlessClient)
{
	unsigned char bytes[8] = {};
	for (E_BUFFER_USAGE usage : {EBU_STATIC, EBU_DYNAMIC, EBU_STREAM, EBU_CLIENT})
	{
		boost::intrusive_ptr<CTestBuffer> buffer = CTestBuffer::make(8, bytes, 0, usage);
		// Construction with data has already set the flag for the non-client usages, so it is
		// cleared first; otherwise the check below could not tell that map set it.
		buffer->clearFlags(EBUF_DIRTY);
		EXPECT_EQ(buffer->map(EBMA_CPU_WRITE), bytes);
		EXPECT_EQ(buffer->getMapState(), 0x81); // access 4, nesting 1
		EXPECT_EQ(buffer->hasFlag(EBUF_DIRTY), usage != EBU_CLIENT) << int(usage);
		buffer->unmap();
		EXPECT_EQ(buffer->getMapState(), 0);
		EXPECT_TRUE(buffer->MapImplCalls.empty());
	}
}

// An inner map only raises the depth: 0x81 becomes 0x82, and the access stays 4 although the inner
// request asked for something else. Each unmap lowers the depth by one, and the access bits go
// away only with the last.
TEST(IBuffer, NestedMappingsKeepTheOuterAccessAndEndOnTheLastUnmap)
{
	unsigned char bytes[8] = {};
	boost::intrusive_ptr<CTestBuffer> buffer = CTestBuffer::make(8, bytes);
	ASSERT_EQ(buffer->map(EBMA_CPU_WRITE), bytes);
	EXPECT_EQ(buffer->map(EBRMA_CURRENT), bytes);
	EXPECT_EQ(buffer->getMapNesting(), 2u);
	EXPECT_EQ(buffer->getMapAccess(), 4u);
	buffer->unmap();
	EXPECT_EQ(buffer->getMapNesting(), 1u);
	EXPECT_EQ(buffer->getMapAccess(), 4u);
	buffer->unmap();
	EXPECT_EQ(buffer->getMapState(), 0);
	EXPECT_EQ(buffer->UnmapImplCalls, 0); // a CPU mapping never reaches the driver
}

// Maps twice and unmaps twice, so one row shows both that the nested map reuses the first pointer
// without a second mapImpl call and that unmapImpl waits for the outer unmap.
TEST(IBuffer, DriverHeldBufferMapsThroughTheDriverAndUnmapsOnce)
{
	unsigned char bytes[8] = {};
	struct Case
	{
		E_BUFFER_MAP_ACCESS access;
		bool cpuCopy;
		bool throughDriver;
		// The access value mapImpl is given; it is read only for rows that go through the driver.
		unsigned int driverAccess;
	};
	// The driver sees just two access values here, 2 and 3. EBMA_CPU_WRITE appears twice because
	// it depends on the CPU copy: with one it stays on the CPU side, without one it falls back to
	// the driver as access 2.
	const Case cases[] = {
		{EBMA_ACCESS_0, true, true, 2},   {EBMA_ACCESS_1, true, true, 3},
		{EBMA_WRITE_ONLY, true, true, 2}, {EBMA_READ_WRITE, true, true, 3},
		{EBMA_CPU_WRITE, true, false, 0}, {EBMA_CPU_WRITE, false, true, 2},
	};
	for (const Case& c : cases)
	{
		boost::intrusive_ptr<CTestBuffer> buffer = CTestBuffer::make(8, c.cpuCopy ? bytes : nullptr);
		buffer->addFlags(EBUF_IN_DRIVER);
		void* pointer = buffer->map(c.access);
		void* nested = buffer->map(c.access);
		EXPECT_EQ(pointer, nested);
		buffer->unmap();
		EXPECT_EQ(buffer->UnmapImplCalls, 0);
		buffer->unmap();
		if (c.throughDriver)
		{
			ASSERT_EQ(buffer->MapImplCalls.size(), 1u) << int(c.access);
			EXPECT_EQ(buffer->MapImplCalls[0], c.driverAccess);
			EXPECT_EQ(pointer, buffer->DriverCopy.data());
			EXPECT_EQ(buffer->UnmapImplCalls, 1);
			EXPECT_FALSE(buffer->hasFlag(EBUF_DRIVER_MAPPED));
		}
		else
		{
			EXPECT_TRUE(buffer->MapImplCalls.empty());
			EXPECT_EQ(pointer, bytes);
			EXPECT_EQ(buffer->UnmapImplCalls, 0);
		}
		EXPECT_EQ(buffer->getMapState(), 0);
	}
}

// With neither a CPU copy nor EBUF_IN_DRIVER there is nothing to hand out. A refused map must not
// count as a nesting level, since a caller holding null has nothing to unmap.
TEST(IBuffer, WriteMappingWithoutAnyCopyIsNull)
{
	boost::intrusive_ptr<CTestBuffer> buffer = CTestBuffer::make(8);
	EXPECT_EQ(buffer->map(EBMA_CPU_WRITE), nullptr);
	EXPECT_EQ(buffer->map(EBRMA_CPU), nullptr);
	EXPECT_EQ(buffer->getMapState(), 0);
}

TEST(IBuffer, ReadMappingPicksTheCurrentCopy)
{
	unsigned char bytes[4] = {1, 2, 3, 4};
	// Clean data held by the driver is read from the driver.
	boost::intrusive_ptr<CTestBuffer> held = CTestBuffer::make(4, bytes);
	held->clearFlags(EBUF_DIRTY);
	held->addFlags(EBUF_IN_DRIVER);
	EXPECT_EQ(held->map(EBRMA_CURRENT), held->DriverCopy.data());
	held->unmap();
	EXPECT_EQ(held->UnmapImplCalls, 1);

	// Dirty data is newer on the CPU side.
	boost::intrusive_ptr<CTestBuffer> dirty = CTestBuffer::make(4, bytes);
	dirty->addFlags(EBUF_IN_DRIVER);
	EXPECT_EQ(dirty->map(EBRMA_CURRENT), bytes);
	// Depth 1 with access 0 in the upper bits, the state of a current-copy read served by the CPU
	// side.
	EXPECT_EQ(dirty->getMapState(), 0x01);
	dirty->unmap();
	EXPECT_TRUE(dirty->MapImplCalls.empty());
}

// A CPU read returns the CPU pointer, so a stale copy has to be refilled first: the driver is
// mapped, its bytes copied over and that mapping ended, all inside the one map call.
TEST(IBuffer, CpuReadOfAStaleCopyRefreshesItFromTheDriver)
{
	unsigned char bytes[4] = {1, 2, 3, 4};
	boost::intrusive_ptr<CTestBuffer> buffer = CTestBuffer::make(4, bytes);
	buffer->addFlags(EBUF_IN_DRIVER | EBUF_STALE);
	buffer->DriverCopy = {9, 8, 7, 6};
	const auto* read = static_cast<const unsigned char*>(buffer->map(EBRMA_CPU));
	ASSERT_EQ(read, bytes);
	EXPECT_EQ(bytes[0], 9);
	EXPECT_EQ(bytes[3], 6);
	EXPECT_FALSE(buffer->hasFlag(EBUF_STALE));
	// Access 1 and depth 1: the state describes the caller's CPU read, not the refresh mapping,
	// which had set its own state through mapImpl.
	EXPECT_EQ(buffer->getMapState(), 0x21);
	EXPECT_EQ(buffer->UnmapImplCalls, 1); // the refresh mapping ended
	buffer->unmap();
	EXPECT_EQ(buffer->UnmapImplCalls, 1);

	// A driver that cannot map leaves the copy stale and says so.
	LogCapture log;
	boost::intrusive_ptr<CTestBuffer> failing = CTestBuffer::make(4, bytes);
	failing->addFlags(EBUF_IN_DRIVER | EBUF_STALE);
	failing->DriverMaps = false;
	// The pointer is still handed out, so the result alone does not show that the content is old;
	// the flag that stays set and the log entry do.
	EXPECT_EQ(failing->map(EBRMA_CPU), bytes);
	EXPECT_TRUE(failing->hasFlag(EBUF_STALE));
	EXPECT_TRUE(log.contains("read back"));
	failing->unmap();
}

// Depth has five bits, so 31 is the highest it can hold. One more would carry into the access
// bits: 0x9F + 1 is 0xA0, which reads as access 5 with depth 0. The 32nd map is therefore refused
// and leaves depth and access as they were.
TEST(IBuffer, NestingBeyondTheCountersRangeIsRefused)
{
	LogCapture log;
	unsigned char bytes[4] = {};
	boost::intrusive_ptr<CTestBuffer> buffer = CTestBuffer::make(4, bytes);
	for (int i = 0; i < 31; ++i)
		ASSERT_EQ(buffer->map(EBMA_CPU_WRITE), bytes);
	EXPECT_EQ(buffer->map(EBMA_CPU_WRITE), nullptr);
	EXPECT_EQ(buffer->getMapNesting(), 31u);
	EXPECT_EQ(buffer->getMapAccess(), 4u);
	EXPECT_TRUE(log.contains("nested too deeply"));
	for (int i = 0; i < 31; ++i)
		buffer->unmap();
	EXPECT_EQ(buffer->getMapState(), 0);
}

struct ResetCase
{
	const char* name;
	std::uint32_t initialSize;
	bool initialDirty;
	E_BUFFER_USAGE usage;
	std::uint32_t size;
	int data; // 0 null, 1 the current copy, 2 another block
	bool takeOwnership;
	bool expectDirty;
	// Size 0 expects true even where takeOwnership is false, as does a null pointer taken over; in
	// both cases no block is left to free.
	bool expectOwns;
};

// Dirty follows change: the same pointer keeps the flag as it was, while a new pointer or another
// size sets it, except on client buffers.
const ResetCase kResetCases[] = {
	{"same pointer keeps dirty clear", 64, false, EBU_STATIC, 64, 1, false, false, false},
	{"same pointer keeps dirty set", 64, true, EBU_STATIC, 64, 1, false, true, false},
	{"null of the same size is not a change", 64, false, EBU_STATIC, 64, 0, true, false, true},
	{"null of another size is a change", 64, false, EBU_STATIC, 32, 0, true, true, true},
	{"new block marks dirty", 64, false, EBU_STATIC, 64, 2, false, true, false},
	{"new block taken over", 64, false, EBU_STATIC, 64, 2, true, true, true},
	{"client never dirty", 64, false, EBU_CLIENT, 64, 2, false, false, false},
	{"size 0 drops the copy", 64, false, EBU_STATIC, 0, 2, false, true, true},
	{"size 0 on a client buffer", 64, false, EBU_CLIENT, 0, 0, false, false, true},
};

TEST(IBuffer, ResetReplacesTheCpuCopy)
{
	static unsigned char current[64];
	static unsigned char other[64];
	for (const ResetCase& c : kResetCases)
	{
		boost::intrusive_ptr<CTestBuffer> buffer = CTestBuffer::make(c.initialSize, current, 0, c.usage);
		if (!c.initialDirty)
			buffer->clearFlags(EBUF_DIRTY);
		// Set beforehand so that each row shows whether reset clears it: it goes when no CPU copy
		// remains and stays when a block is in place.
		buffer->addFlags(EBUF_STALE);
		void* data = c.data == 0 ? nullptr : c.data == 1 ? current : other;
		buffer->reset(c.size, data, c.takeOwnership);
		EXPECT_EQ(buffer->hasFlag(EBUF_DIRTY), c.expectDirty) << c.name;
		EXPECT_EQ(buffer->hasFlag(EBUF_OWNS_DATA), c.expectOwns) << c.name;
		EXPECT_EQ(buffer->getSize(), c.size) << c.name;
		EXPECT_EQ(buffer->getData(), c.size == 0 ? nullptr : data) << c.name;
		EXPECT_EQ(buffer->hasFlag(EBUF_STALE), c.size != 0 && data != nullptr) << c.name;
		// Our static blocks must never be freed by the buffer.
		buffer->clearFlags(EBUF_OWNS_DATA);
	}
}

// Walks an owned buffer through replacement by a new block, dropping to size 0, and growing again
// from nothing, so freeing is exercised with and without an old block present.
TEST(IBuffer, OwnedCopiesAreFreedWhenReplacedAndOnDestruction)
{
	// Leak and double-free checks come from the sanitizer build.
	boost::intrusive_ptr<CTestBuffer> buffer = CTestBuffer::makeOwned(32);
	buffer->reset(16, new unsigned char[16], true);
	buffer->reset(0, nullptr, true);
	buffer->reset(8, new unsigned char[8], true);
	EXPECT_TRUE(buffer->hasFlag(EBUF_OWNS_DATA));
}

TEST(PrimitiveStream, MapBufferEndsTheMappingAtScopeEnd)
{
	unsigned char bytes[4] = {};
	boost::intrusive_ptr<CTestBuffer> buffer = CTestBuffer::make(4, bytes);
	{
		CPrimitiveStream::SMapBuffer<unsigned char> write(buffer, EBMA_CPU_WRITE);
		EXPECT_EQ(write.get(), bytes);
		CPrimitiveStream::SMapBuffer<const unsigned char> read(buffer, EBRMA_CURRENT);
		EXPECT_EQ(read.get(), bytes);
		EXPECT_EQ(buffer->getMapNesting(), 2u);
		// The local handle plus one reference for each of the two holders.
		EXPECT_EQ(buffer->getReferenceCount(), 3);
	}
	// The holders are destroyed in reverse order, read before write, and the second of them ends
	// the mapping.
	EXPECT_EQ(buffer->getMapState(), 0);
	EXPECT_EQ(buffer->getReferenceCount(), 1);

	boost::intrusive_ptr<CTestBuffer> empty = CTestBuffer::make(4);
	{
		CPrimitiveStream::SMapBuffer<unsigned char> none(empty, EBMA_CPU_WRITE);
		EXPECT_FALSE(none);
		CPrimitiveStream::SMapBuffer<unsigned char> noBuffer(nullptr, EBMA_CPU_WRITE);
		EXPECT_FALSE(noBuffer);
	}
	// A holder whose map failed has no mapping to end, so its destructor must not unmap.
	EXPECT_EQ(empty->UnmapImplCalls, 0);
}

// A holder owns exactly one mapping and one reference. Reset gives up both before it takes the
// next buffer, and mappings made by others on the old buffer have to survive that.
TEST(PrimitiveStream, MapBufferResetEndsOneMappingAndHoldsTheNext)
{
	unsigned char bytes[4] = {}, otherBytes[4] = {};
	struct Row
	{
		const char* what;
		bool mapElsewhere; // a second mapping besides the holder's
		bool throughDriver;
		int target;        // 0 the held buffer, 1 null, 2 another buffer
		std::uint8_t heldState;
		int unmapImplCalls;
	};
	const Row rows[] = {
		{"to the held buffer keeps the mapping", false, false, 0, (EBMA_CPU_WRITE << 5) | 1, 0},
		{"mapped twice loses one mapping and keeps its access", true, false, 1, (EBMA_CPU_WRITE << 5) | 1, 0},
		{"mapped once through the driver is unmapped", false, true, 1, 0, 1},
		{"mapped once on the CPU copy is unmapped", false, false, 1, 0, 0},
		{"to another buffer maps that one", false, false, 2, 0, 0},
	};
	for (const Row& row : rows)
	{
		SCOPED_TRACE(row.what);
		// With EBUF_IN_DRIVER set, EBMA_WRITE_ONLY goes through mapImpl, which makes the final
		// unmap visible in UnmapImplCalls; the CPU rows expect 0 there.
		boost::intrusive_ptr<CTestBuffer> held = CTestBuffer::make(4, bytes, row.throughDriver ? EBUF_IN_DRIVER : 0);
		boost::intrusive_ptr<CTestBuffer> other = CTestBuffer::make(4, otherBytes);
		if (row.mapElsewhere)
			held->map(EBMA_CPU_WRITE);
		CPrimitiveStream::SMapBuffer<unsigned char> holder(held, row.throughDriver ? EBMA_WRITE_ONLY : EBMA_CPU_WRITE);
		ASSERT_TRUE(holder);
		const unsigned char* before = holder.get();
		const auto target = [&]() -> boost::intrusive_ptr<IBuffer> {
			return row.target == 0 ? held.get() : row.target == 2 ? other.get() : nullptr;
		};
		holder.reset(target(), EBMA_CPU_WRITE);
		if (row.target == 0)
		{
			EXPECT_EQ(holder.get(), before);
			// Still depth 1: resetting to the buffer already held neither drops the mapping nor
			// adds another.
			EXPECT_EQ(held->getMapState(), row.heldState);
			EXPECT_EQ(held->getReferenceCount(), 2);
			continue;
		}
		EXPECT_EQ(held->getMapState(), row.heldState);
		EXPECT_EQ(held->UnmapImplCalls, row.unmapImplCalls);
		EXPECT_EQ(held->getReferenceCount(), 1) << "the holder let go of it";
		if (row.target == 1)
			EXPECT_EQ(holder.get(), nullptr);
		else
		{
			EXPECT_EQ(holder.get(), otherBytes);
			EXPECT_EQ(other->getMapNesting(), 1u);
			EXPECT_EQ(other->getMapAccess(), static_cast<std::uint32_t>(EBMA_CPU_WRITE));
			EXPECT_EQ(other->getReferenceCount(), 2);
		}
		// This mapping was made outside the holder, so the holder's destructor does not end it.
		if (row.mapElsewhere)
			held->unmap();
	}
}

} // namespace

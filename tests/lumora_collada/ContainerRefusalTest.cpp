/*
 * Feeds damaged containers to the loader and checks that a refusal leaves nothing behind. A writer
 * builds a good file, a helper or lambda spoils one value, and the bytes go through the streamed
 * load, the in-place load or both. The refused file must log its name and a reason, hold no image
 * and return its arena bytes, while a good container loaded earlier keeps external slot 0. The
 * arena and the slot table are shared by the tests, so results are compared with the state before
 * the loop. Further tests cover the arena's limits, range checks on reads and poisoned bytes
 * around an image.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <functional>
#include <string>

#include "CLowArena.h"
#include "fixtures/ContainerWriter.h"
#include "fixtures/LogCapture.h"
#include "lumora_collada/ContainerTestSupport.h"

#if defined(__SANITIZE_ADDRESS__)
#include <sanitizer/asan_interface.h>
#define KESTRANE_TEST_ASAN 1
#endif

using namespace containertest;
using lumora::res::File;
using Target = ContainerWriter::STarget;

namespace
{
// Nothing checks the range: offset + 4 must not exceed the string's size. The value is stored in
// host byte order, and memcpy allows an unaligned offset.
void patch32(std::string& bytes, std::uint32_t offset, std::uint32_t value) { std::memcpy(&bytes[offset], &value, 4); }

// A small container whose data holds one relocated slot (data 0 -> data 4); a case changes it.
struct SBadContainer
{
	ContainerWriter writer;
	SBadContainer()
	{
		writer.reserve(16);
		writer.pointer(0, 4);
	}
	ContainerWriter::SLayout layout() const { return writer.layout(); }
};

enum EForm
{
	STREAMED = 1,
	IN_PLACE = 2,
	BOTH = 3
};

struct SRefusal
{
	const char* name;
	int forms;
	const char* reason; // a fragment of the log line
	std::function<std::string()> make;
};

// The file with its last relocation entry replaced by a value computed from the layout.
std::string withLastEntry(SBadContainer& c, std::uint32_t (*entry)(const ContainerWriter::SLayout&))
{
	// The placeholder goes in before the layout is read. The table lies ahead of the data, so
	// without it DataStart, DataEnd and FileSize would be four bytes short of the built file.
	c.writer.addRawEntry(0);
	std::string bytes = c.writer.build();
	const ContainerWriter::SLayout layout = c.layout();
	// Entries of four bytes follow the 60-byte header. The constructor's pointer and the
	// placeholder make a count of 2, so the patch lands at 60 + 4 * 1 = 64.
	patch32(bytes, 60 + 4 * (layout.RelocationCount - 1), entry(layout));
	return bytes;
}

// The file with its slot's value replaced by one computed from the layout.
std::string withSlotValue(SBadContainer& c, std::uint32_t (*value)(const ContainerWriter::SLayout&))
{
	// Retargeting changes a value and no size, so the layout read here still fits the built file.
	// A case that wants a block must add it before this call.
	c.writer.retarget(0, Target::raw(value(c.layout())));
	return c.writer.build();
}

// One bad value can be refused for different reasons in the two forms. Entry 64 lies in the
// relocation table: the streamed image drops the table, so 64 names no slot, while the in-place
// image keeps it and the log says so. Others sit on an edge: DataEnd - 2 leaves two bytes for a
// four-byte slot, and DataStart repeats the slot the constructor listed.
const SRefusal kRefusals[] = {
	{"an entry whose slot runs past the data", BOTH, "names no slot",
	 [] { SBadContainer c; return withLastEntry(c, [](const ContainerWriter::SLayout& l) { return l.DataEnd - 2; }); }},
	{"an entry inside the relocation table", STREAMED, "names no slot",
	 [] { SBadContainer c; return withLastEntry(c, [](const ContainerWriter::SLayout&) { return 64u; }); }},
	{"an entry past the file", BOTH, "names no slot",
	 [] { SBadContainer c; return withLastEntry(c, [](const ContainerWriter::SLayout& l) { return l.FileSize + 8; }); }},
	{"an entry naming the table itself, in place", IN_PLACE, "inside the table",
	 [] { SBadContainer c; return withLastEntry(c, [](const ContainerWriter::SLayout&) { return 64u; }); }},
	{"a slot listed twice", BOTH, "listed before",
	 [] { SBadContainer c; return withLastEntry(c, [](const ContainerWriter::SLayout& l) { return l.DataStart; }); }},
	{"a value past the data without blocks", BOTH, "lies outside the container",
	 [] { SBadContainer c; return withSlotValue(c, [](const ContainerWriter::SLayout& l) { return l.FileSize + 2; }); }},
	{"a value inside the block table", STREAMED, "lies outside the container",
	 [] {
		 SBadContainer c;
		 c.writer.addBlock("block!!!");
		 return withSlotValue(c, [](const ContainerWriter::SLayout& l) { return l.DataEnd + 3; });
	 }},
	{"a value past the last block", STREAMED, "lies outside the container",
	 [] {
		 SBadContainer c;
		 c.writer.addBlock("block!!!");
		 // The block table takes eight bytes after the data and the block eight more, so they end
		 // at DataEnd + 16 and this value lies past them.
		 return withSlotValue(c, [](const ContainerWriter::SLayout& l) { return l.DataEnd + 8 + 9; });
	 }},
	{"an external value with bit 31 set", STREAMED, "lies outside the container",
	 [] { SBadContainer c; return withSlotValue(c, [](const ContainerWriter::SLayout&) { return 0x80000010u; }); }},
	{"a relocation count that wraps the sizes", STREAMED, "exceed the file",
	 [] {
		 SBadContainer c;
		 std::string bytes = c.writer.build();
		 // 0x40000001 entries of four bytes need 0x100000004 bytes, which is 4 in 32 bits; a size
		 // check done in 32 bits would accept the count.
		 patch32(bytes, 16, 0x40000001u);
		 return bytes;
	 }},
	{"a block section larger than the file", STREAMED, "exceed the file",
	 [] {
		 SBadContainer c;
		 std::string bytes = c.writer.build();
		 patch32(bytes, 44, static_cast<std::uint32_t>(bytes.size()));
		 return bytes;
	 }},
	{"a block table larger than its section", STREAMED, "exceeds the block section",
	 [] {
		 SBadContainer c;
		 c.writer.addBlock("block!!!");
		 std::string bytes = c.writer.build();
		 patch32(bytes, 48, 1000);
		 return bytes;
	 }},
	{"blocks larger than their section", STREAMED, "more than",
	 [] {
		 SBadContainer c;
		 c.writer.addBlock("block!!!");
		 c.writer.setOwnBlockAllocations(true);
		 std::string bytes = c.writer.build();
		 patch32(bytes, c.layout().DataEnd, 10000);
		 return bytes;
	 }},
	{"a one-allocation block placed before block 0", STREAMED, "outside the block section",
	 [] {
		 SBadContainer c;
		 c.writer.addBlock("block!!!");
		 c.writer.addBlock("another!");
		 std::string bytes = c.writer.build();
		 const std::uint32_t d = c.layout().DataEnd;
		 std::uint32_t first;
		 std::memcpy(&first, &bytes[d + 4], 4);
		 // A table entry is eight bytes, size then position, so d + 4 holds block 0's position and
		 // d + 12 block 1's. Block 1 now starts four bytes ahead of block 0, where the table still
		 // lies.
		 patch32(bytes, d + 12, first - 4);
		 return bytes;
	 }},
	{"a header file size that differs from the file", STREAMED, "differs from the file",
	 [] {
		 SBadContainer c;
		 std::string bytes = c.writer.build();
		 patch32(bytes, 12, static_cast<std::uint32_t>(bytes.size() + 4));
		 return bytes;
	 }},
	{"a truncated file", STREAMED, "differs from the file",
	 [] {
		 SBadContainer c;
		 std::string bytes = c.writer.build();
		 // The header keeps the full size, so it states three bytes more than the file has.
		 bytes.resize(bytes.size() - 3);
		 return bytes;
	 }},
	{"a file shorter than its header", STREAMED, "does not hold a 60-byte header", [] { return std::string("BRES"); }},
	{"a header size other than 60", STREAMED, "header size 64",
	 [] {
		 SBadContainer c;
		 std::string bytes = c.writer.build();
		 patch32(bytes, 8, 64);
		 return bytes;
	 }},
	{"a stored header that says it is relocated", BOTH, "relocated already",
	 [] {
		 SBadContainer c;
		 std::string bytes = c.writer.build();
		 bytes[7] = static_cast<char>(0x80);
		 return bytes;
	 }},
	{"an external name longer than 256 bytes", STREAMED, "longer than 256",
	 [] {
		 SBadContainer c;
		 c.writer.setExternalName(std::string(300, 'n'));
		 return c.writer.build();
	 }},
	{"an external name at offset 0, whose length is the magic", STREAMED, "longer than 256",
	 [] {
		 SBadContainer c;
		 // The record begins with its length, so offset 0 makes the reader take the magic's
		 // letters as a number far above 256.
		 c.writer.setExternalNameOffset(0);
		 return c.writer.build();
	 }},
	{"an external name record past the end", STREAMED, "outside the file",
	 [] {
		 SBadContainer c;
		 c.writer.setExternalNameOffset(c.layout().FileSize - 2);
		 return c.writer.build();
	 }},
	{"an external name without its zero", STREAMED, "not terminated",
	 [] {
		 SBadContainer c;
		 c.writer.setExternalName("abcdefgh");
		 // With a length of 4 the zero is expected after 'd', where the record holds 'e'.
		 c.writer.setExternalNameLength(4);
		 return c.writer.build();
	 }},
	{"a relocation table outside the image, in place", IN_PLACE, "relocation table",
	 [] {
		 SBadContainer c;
		 std::string bytes = c.writer.build();
		 patch32(bytes, 24, static_cast<std::uint32_t>(bytes.size()));
		 return bytes;
	 }},
};
} // namespace

TEST(ContainerRefusal, BadContainersAreRefusedWithALineNamingThemAndKeepNothing)
{
	// A good container holds slot 0; no refused one may take it away.
	ContainerWriter goodWriter;
	goodWriter.reserve(4);
	File good("good.bdae");
	ASSERT_EQ(0, loadStreamed(good, goodWriter.build()));
	const std::size_t usedBefore = lumora::res::CLowArena::get().getUsedBytes();

	for (const SRefusal& c : kRefusals)
	{
		for (EForm form : {STREAMED, IN_PLACE})
		{
			if (!(c.forms & form))
				continue;
			SCOPED_TRACE(std::string(c.name) + (form == STREAMED ? " (streamed)" : " (in place)"));
			LogCapture log;
			File file("bad.bdae");
			const std::string bytes = c.make();
			// Refusal is 1 from the streamed load and -1 from the in-place one. loadInPlace also
			// answers -1 when setImage fails, so the log checks below are what pin down the
			// reason.
			if (form == STREAMED)
				EXPECT_EQ(1, loadStreamed(file, bytes));
			else
				EXPECT_EQ(-1, loadInPlace(file, bytes));
			EXPECT_TRUE(log.contains("Container \"bad.bdae\" refused")) << log.text();
			EXPECT_TRUE(log.contains(c.reason)) << log.text();
			EXPECT_FALSE(file.isLoaded());
			EXPECT_EQ(nullptr, file.getHeader());
			// The file object is still alive here, so the load itself must have given the memory
			// back, without help from the destructor.
			EXPECT_EQ(usedBefore, lumora::res::CLowArena::get().getUsedBytes());
			EXPECT_EQ(good.getHeader(), File::ExternalFilePtr[0]);
		}
	}
}

TEST(ContainerRefusal, AContainerLargerThanTheReservationDoesNotFit)
{
	lumora::res::CLowArena& arena = lumora::res::CLowArena::get();
	ASSERT_GT(arena.getCapacity(), 0u) << "no low reservation could be made";
	EXPECT_EQ(nullptr, arena.allocate(static_cast<std::uint32_t>(arena.getCapacity()) + 1, nullptr));
	// What the arena hands out lies below 4 GB, so a 32-bit slot holds its address.
	void* block = arena.allocate(64, &arena);
	ASSERT_NE(nullptr, block);
	EXPECT_LT(reinterpret_cast<std::uintptr_t>(block) + 64, std::uintptr_t(1) << 32);
	// The owner is the second argument of allocate. The 64 bytes run from 0 to 63, so offset 64
	// already belongs to nobody.
	EXPECT_EQ(&arena, arena.findOwner(static_cast<char*>(block) + 63));
	EXPECT_EQ(nullptr, arena.findOwner(static_cast<char*>(block) + 64));
	arena.release(block);
	EXPECT_EQ(nullptr, arena.findOwner(block));
}

TEST(ContainerRefusal, ReadersRefuseRecordsOutsideAnyContainer)
{
	ContainerWriter writer;
	const std::uint32_t text = writer.addString("name");
	writer.reserve(4);
	File file;
	ASSERT_EQ(0, loadStreamed(file, writer.build()));
	// A streamed image has no relocation table, so the data follows the 60-byte header at once.
	const auto* chars = reinterpret_cast<const char*>(file.getHeader() + 60 + text);
	// The cast to 32 bits loses nothing because the arena's memory lies below 4 GB.
	lumora::res::String inside{{static_cast<std::uint32_t>(reinterpret_cast<std::uintptr_t>(chars))}};
	EXPECT_STREQ("name", File::string(inside));
	// A stored offset that was never relocated does not name container memory.
	EXPECT_EQ(nullptr, File::string(lumora::res::String{{text}}));
	const int onStack = 0;
	EXPECT_FALSE(File::isReadable(&onStack, sizeof(onStack)));
	// The last byte of the image is the end of what may be read.
	EXPECT_TRUE(file.contains(file.getHeader() + file.getImageSize() - 1, 1));
	EXPECT_FALSE(file.contains(file.getHeader() + file.getImageSize() - 1, 2));
}

TEST(ContainerRefusal, UnderTheAddressSanitizerTheBytesAroundAContainerArePoisoned)
{
#ifdef KESTRANE_TEST_ASAN
	ContainerWriter writer;
	writer.reserve(20);
	File file;
	ASSERT_EQ(0, loadStreamed(file, writer.build()));
	const std::uint8_t* image = file.getHeader();
	const std::uint32_t size = file.getImageSize();
	EXPECT_FALSE(__asan_address_is_poisoned(image));
	EXPECT_FALSE(__asan_address_is_poisoned(image + size - 1));
	EXPECT_TRUE(__asan_address_is_poisoned(image + size)); // the gap after it, or unused space
	EXPECT_TRUE(__asan_address_is_poisoned(image + size + 15));
	const std::uint8_t* released = image;
	file.release();
	EXPECT_TRUE(__asan_address_is_poisoned(released)); // freed space
#else
	GTEST_SKIP() << "only the address-sanitizer build poisons the reservation";
#endif
}

/*
 * Checks how the loader turns file offsets stored in a container's slots into memory addresses,
 * and what it does when an offset or the file itself is unacceptable. The tests build containers
 * with ContainerWriter and load them streamed, in place, or both ways, then read the raw slots
 * back. The streamed image drops the relocation table while the in-place image keeps it, so the
 * data starts at a different byte in each form. Arena usage, the external slots and the external
 * file loader are process-wide, so tests that touch them measure against a starting value or
 * restore them.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "CLowArena.h"
#include "fixtures/ContainerWriter.h"
#include "fixtures/LogCapture.h"
#include "lumora/collada/ContainerDump.h"
#include "lumora_collada/ContainerTestSupport.h"

using namespace containertest;
using lumora::res::File;
using Target = ContainerWriter::STarget;

namespace
{
// The two lengths matter: the resolve cases below count on 16 bytes in block 0 and 8 in block 1.
const std::string kBlock0(16, 'a');
const std::string kBlock1(8, 'b');

// A container whose one slot (data position 0) holds a value the case computes from the layout,
// with two blocks of 16 and 8 bytes after the data.
std::string containerWithSlot(bool ownBlocks, std::uint32_t (*value)(const ContainerWriter::SLayout&))
{
	ContainerWriter writer;
	writer.reserve(16);
	// The slot needs its relocation entry before the layout is asked for, because the entry itself
	// takes room in the file. The 0 is a placeholder until retarget() puts in the value computed
	// from the finished layout.
	writer.pointer(0, Target::raw(0));
	writer.addBlock(kBlock0);
	writer.addBlock(kBlock1);
	writer.setOwnBlockAllocations(ownBlocks);
	writer.retarget(0, Target::raw(value(writer.layout())));
	return writer.build();
}

// One offset to store in the slot and the address it must turn into. For refused cases expected is
// null, and the test leaves the loop before it would be called.
struct SResolveCase
{
	const char* name;
	std::uint32_t (*value)(const ContainerWriter::SLayout&);
	bool refused;
	// The address the slot must hold.
	const std::uint8_t* (*expected)(const File&);
};

constexpr std::uint32_t kBlockTable = 16; // two blocks of 8 bytes each

// With D as the data end, the block table takes D to D+15, block 0 takes D+16 to D+31 and block 1
// takes D+32 to D+39. D itself still resolves, to the end of the image, but D+1 falls in the table
// and is refused, as is D+40. Offset 62 lies behind the 60-byte header, where the relocation table
// starts.
const SResolveCase kResolveCases[] = {
	{"a header field", [](const ContainerWriter::SLayout&) { return 32u; },
	 false, [](const File& f) -> const std::uint8_t* { return f.getHeader() + 32; }},
	{"the first data byte", [](const ContainerWriter::SLayout& l) { return l.DataStart; },
	 false, [](const File& f) -> const std::uint8_t* { return f.getHeader() + 60; }},
	{"D, the data end", [](const ContainerWriter::SLayout& l) { return l.DataEnd; },
	 false, [](const File& f) -> const std::uint8_t* { return f.getHeader() + f.getImageSize(); }},
	{"the first byte after the block table", [](const ContainerWriter::SLayout& l) { return l.DataEnd + kBlockTable; },
	 false, [](const File& f) -> const std::uint8_t* { return f.getBlock(0); }},
	{"the last byte of block 0", [](const ContainerWriter::SLayout& l) { return l.DataEnd + kBlockTable + 15; },
	 false, [](const File& f) -> const std::uint8_t* { return f.getBlock(0) + 15; }},
	{"the byte after block 0", [](const ContainerWriter::SLayout& l) { return l.DataEnd + kBlockTable + 16; },
	 false, [](const File& f) -> const std::uint8_t* { return f.getBlock(1); }},
	{"the last byte of block 1", [](const ContainerWriter::SLayout& l) { return l.DataEnd + kBlockTable + 23; },
	 false, [](const File& f) -> const std::uint8_t* { return f.getBlock(1) + 7; }},
	{"D + 1, inside the block table", [](const ContainerWriter::SLayout& l) { return l.DataEnd + 1; },
	 true, nullptr},
	{"past the last block", [](const ContainerWriter::SLayout& l) { return l.DataEnd + kBlockTable + 24; },
	 true, nullptr},
	{"inside the relocation table", [](const ContainerWriter::SLayout&) { return 62u; },
	 true, nullptr},
};
} // namespace

TEST(ContainerRelocation, ResolvesEachAreaOfTheFileAsItsRuleSays)
{
	// With blocks in their own allocations, the byte after block 0 must still lead to the start of
	// block 1, though the two need not be neighbours in memory.
	for (bool ownBlocks : {false, true})
	{
		for (const SResolveCase& c : kResolveCases)
		{
			SCOPED_TRACE(std::string(c.name) + (ownBlocks ? ", blocks in own allocations" : ", blocks in one allocation"));
			File file("case.bdae");
			LogCapture log;
			const int result = loadStreamed(file, containerWithSlot(ownBlocks, c.value));
			if (c.refused)
			{
				EXPECT_EQ(1, result);
				EXPECT_TRUE(log.contains("\"case.bdae\" refused")) << log.text();
				// A refused streamed load leaves no image behind, so nothing more can be checked
				// for this case.
				EXPECT_EQ(nullptr, file.getHeader());
				continue;
			}
			ASSERT_EQ(0, result) << log.text();
			EXPECT_EQ(c.expected(file), slotAddress(file.getHeader() + 60));
		}
	}
}

TEST(ContainerRelocation, WithoutRelocationsEverySlotKeepsItsValue)
{
	ContainerWriter writer;
	// With the dummy entry off and no pointer() call, the relocation table is empty and the data
	// follows the header directly in both forms. That is why the same offsets 60 and 64 serve both
	// loads.
	writer.setDummyEntry(false);
	const std::uint32_t word = writer.reserve(8);
	writer.put32(word, 1234);
	// 60 would pass for the file offset of the first data byte, yet without an entry that names
	// this slot it must stay a plain number.
	writer.put32(word + 4, 60);
	for (bool inPlace : {false, true})
	{
		File file;
		ASSERT_EQ(0, inPlace ? loadInPlace(file, writer.build()) : loadStreamed(file, writer.build()));
		EXPECT_EQ(0u, file.getRelocationCount());
		EXPECT_EQ(1234u, read32(file.getHeader() + 60));
		EXPECT_EQ(60u, read32(file.getHeader() + 64));
		EXPECT_EQ(nullptr, file.getRoot());
	}
}

TEST(ContainerRelocation, WithoutBlockSectionNoBlockMemoryIsTaken)
{
	ContainerWriter writer;
	writer.reserve(32);
	writer.pointer(0, 16);
	// The arena is shared by the whole process, so usage is compared with the amount already taken
	// and not with zero.
	const std::size_t before = lumora::res::CLowArena::get().getUsedBytes();
	File file;
	ASSERT_EQ(0, loadStreamed(file, writer.build()));
	EXPECT_EQ(0u, file.getBlockCount());
	EXPECT_TRUE(file.getBlockTable().empty());
	EXPECT_EQ(nullptr, file.getBlock(0));
	// The image alone: the relocation table was freed after use.
	EXPECT_EQ(before + file.getImageSize(), lumora::res::CLowArena::get().getUsedBytes());
	// Releasing must give back exactly what loading took, not just empty the File object.
	file.release();
	EXPECT_EQ(before, lumora::res::CLowArena::get().getUsedBytes());
}

TEST(ContainerRelocation, ABlockSectionThatListsNoBlocksGivesNoBlockMemory)
{
	ContainerWriter writer;
	ColladaWriter(writer).finish();
	writer.addBlock("12345678");
	std::string bytes = writer.build();
	const std::uint32_t none = 0;
	// The finished bytes are patched, so the block section and its 8 bytes are still in the file
	// while the header says there are none.
	std::memcpy(&bytes[48], &none, 4); // the block count
	File file;
	ASSERT_EQ(0, loadStreamed(file, bytes));
	EXPECT_EQ(0u, file.getBlockCount());
	EXPECT_EQ(nullptr, file.getBlock(0));
	EXPECT_NE(std::string::npos, lumora::collada::dumpContainer(file).find("blocks 0"));
}

TEST(ContainerRelocation, OneAllocationPlacesBlockIAtItsOffsetLessTheFirstOffset)
{
	struct SCase
	{
		bool ownBlocks;
		bool shiftedOffsets;
	};
	// In the shifted case block 0 starts at offset 1000 instead of its usual place. Block 1 must
	// still land 8 bytes behind block 0, since only the distance from the first offset counts.
	for (const SCase c : {SCase{false, false}, SCase{false, true}, SCase{true, false}})
	{
		ContainerWriter writer;
		writer.reserve(4);
		writer.addBlock("12345678");
		writer.addBlock("abcdefghijkl");
		writer.setOwnBlockAllocations(c.ownBlocks);
		if (c.shiftedOffsets)
			writer.setFirstBlockOffset(1000);
		File file;
		ASSERT_EQ(0, loadStreamed(file, writer.build()));
		ASSERT_EQ(2u, file.getBlockCount());
		EXPECT_EQ(0, std::memcmp(file.getBlock(0), "12345678", 8));
		EXPECT_EQ(0, std::memcmp(file.getBlock(1), "abcdefghijkl", 12));
		EXPECT_EQ(c.ownBlocks, file.hasOwnBlockAllocations());
		// Separate allocations have no fixed distance between them, so this holds for the single
		// allocation alone.
		if (!c.ownBlocks)
		{
			EXPECT_EQ(file.getBlock(0) + 8, file.getBlock(1));
		}
		EXPECT_TRUE(file.contains(file.getBlock(1), 12));
		// Block 1 is 12 bytes long, so a range of 13 runs one byte past it.
		EXPECT_FALSE(file.contains(file.getBlock(1), 13));
	}
}

TEST(ContainerRelocation, EntryZeroNeverChangesItsSlot)
{
	ContainerWriter writer;
	// Without the dummy, the first pointer() call becomes entry 0, which the loader passes over.
	// Slot 0 therefore keeps its file offset while slot 4, with the same target, turns into an
	// address.
	writer.setDummyEntry(false);
	writer.reserve(12);
	writer.pointer(0, 8);
	writer.pointer(4, 8);
	// Asked for after both pointers are in: the relocation table stands before the data, so its
	// size shifts the file offset of data position 8.
	const std::uint32_t stored = writer.valueOf(Target::data(8));
	for (bool inPlace : {false, true})
	{
		SCOPED_TRACE(inPlace ? "in place" : "streamed");
		File file;
		ASSERT_EQ(0, inPlace ? loadInPlace(file, writer.build()) : loadStreamed(file, writer.build()));
		// The in-place image still has the relocation table between header and data, so its data
		// start comes from the file layout and not from the fixed 60.
		const std::uint8_t* data = inPlace ? file.getHeader() + writer.fileOffset(0) : file.getHeader() + 60;
		EXPECT_EQ(stored, read32(data));
		EXPECT_EQ(data + 8, slotAddress(data + 4));
	}
}

TEST(ContainerRelocation, RelocatingAnImageTwiceChangesNothing)
{
	ContainerWriter writer;
	ColladaWriter collada(writer);
	collada.addVisualScene("scene", {ColladaWriter::SNode{"a", "a", "", {}, {0, 0, 0, 1}, {1, 1, 1}, 1, {}, {}}});
	collada.finish();
	File file;
	ASSERT_EQ(0, loadInPlace(file, writer.build()));
	// The 16-bit word at byte 6 is read low byte first; 0x00 and 0x80 give 0x8000. It marks the
	// image as relocated, and loadInPlace has already run Init once.
	EXPECT_EQ(0x8000, file.getHeader()[6] | (file.getHeader()[7] << 8));
	// A copy, because the header pointer leads to the very bytes the second Init could change.
	const std::string once(reinterpret_cast<const char*>(file.getHeader()), file.getImageSize());
	EXPECT_EQ(0, file.Init());
	EXPECT_EQ(once, std::string(reinterpret_cast<const char*>(file.getHeader()), file.getImageSize()));
}

TEST(ContainerRelocation, WrongMagicFailsStreamedWithOneAndInPlaceWithMinusOne)
{
	ContainerWriter writer;
	writer.reserve(8);
	writer.pointer(0, 4);
	std::string bytes = writer.build();
	// Only the fourth byte is damaged, so the whole magic has to be compared, not just its start.
	bytes[3] = 'X';
	LogCapture log;
	File streamed("brex.bdae");
	EXPECT_EQ(1, loadStreamed(streamed, bytes));
	EXPECT_FALSE(streamed.isLoaded());
	File inPlace("brex.bdae");
	EXPECT_EQ(-1, loadInPlace(inPlace, bytes));
	EXPECT_FALSE(inPlace.isLoaded());
	EXPECT_NE(nullptr, inPlace.getHeader()); // the image stays, unrelocated
	EXPECT_TRUE(log.contains("\"brex.bdae\" refused: it does not start with the magic")) << log.text();
}

TEST(ContainerRelocation, StreamedAndInPlaceFormsAgreeOnABaseZeroFileWithoutBlocks)
{
	ContainerWriter writer;
	ColladaWriter collada(writer);
	ColladaWriter::SMesh mesh;
	mesh.Sources.push_back({6, 3, ColladaWriter::floats({0, 0, 0, 1, 0, 0, 0, 1, 0}), 9});
	ColladaWriter::SPart part;
	part.Indices = {0, 1, 2};
	part.LastVertex = 2;
	mesh.Parts.push_back(part);
	collada.addGeometry("triangle", mesh);
	ColladaWriter::SNode child{"child", "child", "scope", {1, 2, 3}, {0, 0, 0, 1}, {1, 1, 1}, 1, {}, {"#triangle"}};
	collada.addVisualScene("scene", {ColladaWriter::SNode{"top", "top", "", {}, {0, 0, 0, 1}, {1, 1, 1}, 1, {child}, {}}});
	collada.addSceneInstance("#scene");
	collada.finish();
	const std::string bytes = writer.build();

	File streamed, inPlace;
	ASSERT_EQ(0, loadStreamed(streamed, bytes));
	// The in-place form relocates a copy in container memory, never the read file's own bytes.
	std::string shared = bytes;
	// The read file works on the buffer of shared, which therefore has to outlive it.
	lumora::io::IReadFile* memory = lumora::io::createMemoryReadFile(&shared[0], static_cast<int>(shared.size()), "shared.bdae", false);
	ASSERT_TRUE(inPlace.setImage(memory->getAddress(), static_cast<std::uint32_t>(memory->getSize())));
	ASSERT_EQ(0, inPlace.Init());
	EXPECT_EQ(bytes, shared);
	EXPECT_NE(reinterpret_cast<const std::uint8_t*>(memory->getAddress()), inPlace.getHeader());
	// The read file goes before the dump is made, so inPlace has to stand on its own copy.
	memory->drop();
	const std::string dump = lumora::collada::dumpContainer(streamed);
	// The two images lie at different addresses and differ in layout, so equal dumps mean that
	// both forms lead to the same content.
	EXPECT_EQ(dump, lumora::collada::dumpContainer(inPlace));
	EXPECT_NE(std::string::npos, dump.find("uid \"child\"")) << dump;
}

TEST(ContainerRelocation, ExternalNameOfLengthZeroOrOneIsNone)
{
	struct SCase
	{
		const char* name;
		std::uint32_t length; // 0xFFFFFFFF: the name's own
		const char* expected; // null: no external file asked for
	};
	// The stored length decides, not the characters: "x" with length 1 still asks for nothing.
	const SCase cases[] = {{"", 0, nullptr}, {"", 1, nullptr}, {"x", 1, nullptr}, {"other.bdae", 0xFFFFFFFFu, "other.bdae"}};
	std::vector<std::string> asked;
	// The loader is a plain function pointer without captures, so the list travels through the
	// user argument.
	File::setExternalFileLoader([](const char* name, void* user) { static_cast<std::vector<std::string>*>(user)->push_back(name); },
								&asked);
	for (const SCase& c : cases)
	{
		SCOPED_TRACE(c.name);
		asked.clear();
		ContainerWriter writer;
		writer.reserve(4);
		writer.setExternalName(c.name);
		if (c.length != 0xFFFFFFFFu)
			writer.setExternalNameLength(c.length);
		File file;
		EXPECT_EQ(0, loadStreamed(file, writer.build()));
		if (c.expected == nullptr)
			EXPECT_TRUE(asked.empty());
		else
			EXPECT_EQ(std::vector<std::string>{c.expected}, asked);
	}
	// The loader is static and holds a pointer to the local list, so it must be taken out before
	// the list goes.
	File::setExternalFileLoader(nullptr, nullptr);
}

TEST(ContainerRelocation, WithoutAResourceManagerAnExternalFileIsReportedNotFoundAndLoadingGoesOn)
{
	ContainerWriter writer;
	writer.reserve(4);
	writer.setExternalName("shared/materials.bdae");
	LogCapture log;
	File file("scene.bdae");
	// The load still answers 0, and the name stays readable afterwards.
	EXPECT_EQ(0, loadStreamed(file, writer.build()));
	EXPECT_TRUE(log.contains("external file \"shared/materials.bdae\" not found")) << log.text();
	EXPECT_EQ("shared/materials.bdae", file.getExternalName());
}

TEST(ContainerRelocation, ExternalReferenceResolvesIntoTheDataOfTheContainerInSlotZero)
{
	// A: a referenced container with a positive base, so it takes slot 0.
	ContainerWriter referenced;
	// The sign of the base picks the slot: positive goes to 0, negative to 1. A and Z can thus
	// both be registered at once.
	referenced.setBase(0x40000000);
	const std::uint32_t target = referenced.reserve(8);
	referenced.put32(target, 0xC0FFEE);
	referenced.pointer(target + 4, target);
	File a("a.bdae");
	ASSERT_EQ(0, loadStreamed(a, referenced.build()));
	EXPECT_EQ(a.getHeader(), File::ExternalFilePtr[0]);

	// Z: a negative base (slot 1); its slot names A's data by A's file offset, which must not lie
	// past Z's own data end.
	ContainerWriter referencing;
	referencing.setBase(-0x10000000);
	referencing.reserve(256);
	referencing.pointer(0, Target::external(referenced.fileOffset(target)));
	referencing.pointer(4, 16);
	const std::string z = referencing.build();
	{
		File file("z.bdae");
		ASSERT_EQ(0, loadStreamed(file, z));
		// Z takes slot 1 and leaves A in slot 0, which the external reference needs.
		EXPECT_EQ(file.getHeader(), File::ExternalFilePtr[1]);
		const std::uint8_t* external = slotAddress(file.getHeader() + 60);
		EXPECT_EQ(0xC0FFEEu, read32(external));
		// The target is data position 0 of A, so the address lies in A's image, 60 bytes in, and
		// not in Z's.
		EXPECT_EQ(a.getHeader() + 60, external);
		// An ordinary pointer in the same container still resolves into Z's own data.
		EXPECT_EQ(file.getHeader() + 60 + 16, slotAddress(file.getHeader() + 64));
	}

	// Once A is gone its slot is empty, and Z's reference names nothing.
	a.release();
	EXPECT_EQ(nullptr, File::ExternalFilePtr[0]);
	LogCapture log;
	File file("z.bdae");
	// The bytes are the same ones that loaded above. External references are resolved through the
	// slot during loading, so an empty slot turns them into a refusal.
	EXPECT_EQ(1, loadStreamed(file, z));
	EXPECT_TRUE(log.contains("lies outside the container")) << log.text();
}

/*
 * Loads a container into arena memory in one of two forms and manages what it holds until release.
 * The streamed Init reads strictly in file order: header, relocation table, data, block table,
 * blocks; the other Init works on a copy made by setImage. Both take the container's external
 * slot, run a checking pass and a writing pass over the relocations, and set Loaded only when both
 * succeed. On failure after that slot is taken they release everything and put the earlier slots
 * back. The record readers turn to the arena to decide whether an address may be read.
 */
#include "resFile.h"

#include <algorithm>
#include <cstdarg>
#include <cstdio>
#include <cstring>

#include "CLowArena.h"
#include "resWords.h"
#include "lumora/os/Printer.h"

namespace lumora
{
namespace res
{

// Both arrays are indexed by the sign of a container's base: 0 for zero or above, 1 for below
// zero. The pointers are borrowed, and freeMemory clears the ones that name its image.
std::uint8_t* File::ExternalFilePtr[2] = {nullptr, nullptr};
std::uint32_t File::ExternalFileOffsetTableSize[2] = {0, 0};
std::uint32_t File::SizeOfHeader = 0;

namespace
{
// The user pointer is handed back to the loader unchanged and is not owned here.
File::ExternalFileLoader gExternalFileLoader = nullptr;
void* gExternalFileLoaderUser = nullptr;
} // namespace

File::File(const char* name) : Name(name != nullptr ? name : "") {}

File::~File() { release(); }

void File::setExternalFileLoader(ExternalFileLoader loader, void* user)
{
	gExternalFileLoader = loader;
	gExternalFileLoaderUser = user;
}

// Only logs: the caller still has to return its failure and have the memory released. A reason
// longer than 319 characters is cut off.
void File::refuse(const char* format, ...) const
{
	char reason[320];
	va_list arguments;
	va_start(arguments, format);
	std::vsnprintf(reason, sizeof(reason), format, arguments);
	va_end(arguments);
	os::Printer::logf(ELL_ERROR, "Container \"%s\" refused: %s", Name.c_str(), reason);
}

std::uint32_t File::getHeaderField(EHeaderField field) const
{
	// The enumerator is itself the byte offset into the header.
	return Header != nullptr ? read32(Header + field) : 0;
}

void* File::getRoot() const
{
	// The field is read as a 32-bit address, which it can be trusted to be only once relocation
	// has finished.
	if (!Loaded)
		return nullptr;
	return Ptr32<void>{getHeaderField(EHF_ROOT)}.get();
}

void File::takeExternalSlot() const
{
	if (Header == nullptr)
		return;
	const int slot = Base < 0 ? 1 : 0;
	ExternalFilePtr[slot] = Header;
	// This is where the data starts in the file: with a 60-byte header and 10 relocations, 60 + 40
	// = 100.
	ExternalFileOffsetTableSize[slot] = HeaderSize + 4 * RelocationCount;
	SizeOfHeader = HeaderSize;
}

// The snapshot copies the pointers without owning the images, so the containers behind them must
// outlive it.
File::SExternalSlots File::saveExternalSlots()
{
	return SExternalSlots{{ExternalFilePtr[0], ExternalFilePtr[1]},
						  {ExternalFileOffsetTableSize[0], ExternalFileOffsetTableSize[1]},
						  SizeOfHeader};
}

void File::restoreExternalSlots(const SExternalSlots& slots)
{
	for (int slot = 0; slot < 2; ++slot)
	{
		ExternalFilePtr[slot] = slots.Images[slot];
		ExternalFileOffsetTableSize[slot] = slots.TableSizes[slot];
	}
	SizeOfHeader = slots.HeaderSize;
}

void File::clearExternalSlots() const
{
	for (int slot = 0; slot < 2; ++slot)
	{
		// A slot that another container has taken since is left alone.
		if (Header != nullptr && ExternalFilePtr[slot] == Header)
		{
			ExternalFilePtr[slot] = nullptr;
			ExternalFileOffsetTableSize[slot] = 0;
		}
	}
}

void File::freeMemory()
{
	CLowArena& arena = CLowArena::get();
	// With separate allocations each address is the start of a block of its own. Otherwise the
	// addresses point into BlockMemory, which is released once below. OwnBlockAllocations must
	// therefore keep its value until this has run.
	if (OwnBlockAllocations)
	{
		for (std::uint8_t* block : BlockAddresses)
			arena.release(block);
	}
	arena.release(BlockMemory);
	BlockMemory = nullptr;
	BlockAddresses.clear();
	BlockTable.clear();
	BlockStarts.clear();
	arena.release(RelocationTable);
	RelocationTable = nullptr;
	// The slots are compared with Header, so this must come before Header is set to null.
	clearExternalSlots();
	arena.release(Header);
	Header = nullptr;
}

void File::release()
{
	// The objects go while the memory their buffers point into is still there.
	Objects.releaseAll();
	freeMemory();
	Loaded = false;
	Relocated = false;
	InPlace = false;
	// Name is kept, so later log lines can still name the container.
	FileSize = BlockSectionSize = BlockCount = DataEnd = TrailerSize = 0;
	ImageSize = RelocationCount = HeaderSize = 0;
	Base = 0;
	OwnBlockAllocations = false;
	ExternalName.clear();
}

// --- reading records ------------------------------------------------------------------------

bool File::contains(const void* address, std::size_t size) const
{
	return CLowArena::get().contains(address, size, this);
}

bool File::isReadable(const void* address, std::size_t size)
{
	return CLowArena::get().contains(address, size, nullptr);
}

const char* File::string(const String& text)
{
	// The length word lies before the characters.
	if (text.Chars.Value < 4)
		return nullptr;
	const auto* lengthWord = reinterpret_cast<const std::uint8_t*>(static_cast<std::uintptr_t>(text.Chars.Value - 4));
	if (!isReadable(lengthWord, 4))
		return nullptr;
	const std::uint32_t length = read32(lengthWord);
	// For characters at 0x1000 with length 5, the 10 bytes from 0x0FFC must be readable: 4 of
	// length, 5 characters and the terminator. A length of 0xFFFFFFFF is refused outright.
	if (length == 0xFFFFFFFFu || !isReadable(lengthWord, 4 + static_cast<std::size_t>(length) + 1))
		return nullptr;
	const char* chars = text.Chars.get();
	return chars[length] == 0 ? chars : nullptr;
}

File* File::findOwner(const void* address)
{
	// The cast holds because the allocations made here pass this as their owner.
	return static_cast<File*>(const_cast<void*>(CLowArena::get().findOwner(address)));
}

std::int64_t File::getFileOffset(const void* address) const
{
	const auto* at = static_cast<const std::uint8_t*>(address);
	if (Header != nullptr && at >= Header && at < Header + ImageSize)
	{
		const std::uint32_t offset = static_cast<std::uint32_t>(at - Header);
		// The streamed image lacks the relocation table that follows the header in the file.
		if (InPlace || offset < HeaderSize)
			return offset;
		// With 10 relocations, image offset 100 came from file offset 140.
		return static_cast<std::int64_t>(offset) + 4ll * RelocationCount;
	}
	for (std::size_t i = 0; i < BlockAddresses.size(); ++i)
	{
		const std::uint8_t* block = BlockAddresses[i];
		// Blocks follow the data and the table of 8 bytes per block, so their file position is
		// rebuilt from the sizes before them.
		if (at >= block && at < block + BlockTable[i].Size)
			return static_cast<std::int64_t>(DataEnd) + 8ll * BlockCount + static_cast<std::int64_t>(BlockStarts[i]) +
				   (at - block);
	}
	// Addresses outside the image and the blocks have no file offset.
	return -1;
}

// --- streamed loading -------------------------------------------------------------------------

bool File::readHeader(FileReader* reader, std::uint8_t* header)
{
	// The upper limit keeps the size within the header's 32-bit size field.
	const long size = reader->getSize();
	if (size < static_cast<long>(EHF_COUNT) || size > 0xFFFFFFFFl)
	{
		refuse("its size %ld does not hold a 60-byte header", size);
		return false;
	}
	// Reads into the caller's buffer, since the image cannot be allocated before the sizes in the
	// header are known.
	if (!reader->seek(0, false) || reader->read(header, EHF_COUNT) != EHF_COUNT)
	{
		refuse("its header could not be read");
		return false;
	}
	if (std::memcmp(header, "BRES", 4) != 0)
	{
		refuse("it does not start with the magic \"BRES\"");
		return false;
	}
	// The two flag bytes are stored low byte first.
	const std::uint16_t flags = static_cast<std::uint16_t>(header[EHF_FLAGS] | (header[EHF_FLAGS + 1] << 8));
	if (flags & kRelocatedFlag)
	{
		// A stored file cannot have been relocated: its slots hold offsets.
		refuse("its header says it is relocated already");
		return false;
	}
	HeaderSize = read32(header + EHF_HEADER_SIZE);
	FileSize = read32(header + EHF_FILE_SIZE);
	RelocationCount = read32(header + EHF_RELOCATION_COUNT);
	Base = static_cast<std::int32_t>(read32(header + EHF_BASE));
	BlockSectionSize = read32(header + EHF_BLOCK_SECTION_SIZE);
	BlockCount = read32(header + EHF_BLOCK_COUNT);
	OwnBlockAllocations = read32(header + EHF_OWN_BLOCK_ALLOCATIONS) != 0;
	TrailerSize = read32(header + EHF_TRAILER_SIZE);
	if (HeaderSize != EHF_COUNT)
	{
		refuse("header size %u is not 60", HeaderSize);
		return false;
	}
	if (FileSize != static_cast<std::uint32_t>(size))
	{
		refuse("header file size %u differs from the file's %ld bytes", FileSize, size);
		return false;
	}
	// Summed in 64 bits: 0x40000000 relocations take 4 GB, which would wrap to 0 in 32 bits and
	// pass. This check also keeps the subtractions in readImageAndTable from going below zero.
	const std::uint64_t fixed = static_cast<std::uint64_t>(EHF_COUNT) + 4ull * RelocationCount + BlockSectionSize + TrailerSize;
	if (fixed > FileSize)
	{
		refuse("header, %u relocations, %u bytes of blocks and %u of trailer exceed the file's %u bytes",
			   RelocationCount, BlockSectionSize, TrailerSize, FileSize);
		return false;
	}
	// Three blocks need a table of 24 bytes, so a smaller section is refused. Passing this also
	// means that 8 * BlockCount fits 32 bits later on.
	if (BlockSectionSize != 0 && 8ull * BlockCount > BlockSectionSize)
	{
		refuse("a table of %u blocks exceeds the block section of %u bytes", BlockCount, BlockSectionSize);
		return false;
	}
	// Without a section there is no table to read, whatever count the header gives.
	if (BlockSectionSize == 0)
		BlockCount = 0;
	return true;
}

bool File::readExternalName(FileReader* reader, std::uint32_t offset)
{
	std::uint8_t lengthBytes[4];
	// The offset is widened first, so that one close to 4 GB cannot wrap past the size check.
	if (static_cast<std::uint64_t>(offset) + 4 > FileSize || !reader->seek(offset, false) ||
		reader->read(lengthBytes, 4) != 4)
	{
		refuse("its external-name record at %u lies outside the file", offset);
		return false;
	}
	const std::uint32_t length = read32(lengthBytes);
	// The length counts the terminator, so 0 or 1 means that there is no name, which is not an
	// error.
	if (length < 2)
		return true;
	// The record is padded to a multiple of 4: a length of 5 reads 8 bytes. The limit below
	// matches the size of the name buffer.
	const std::uint64_t padded = (static_cast<std::uint64_t>(length) + 3) & ~3ull;
	if (padded > kMaxExternalNameBytes)
	{
		refuse("its external name of %u bytes is longer than %u", length, kMaxExternalNameBytes);
		return false;
	}
	char name[kMaxExternalNameBytes];
	if (offset + 4ull + padded > FileSize || !reader->seek(offset + 4, false) ||
		reader->read(name, static_cast<unsigned int>(padded)) != padded)
	{
		refuse("its external name runs past the end of the file");
		return false;
	}
	// The terminator must lie within the stated length, not just in the padding, before the name
	// is used as a C string.
	if (std::memchr(name, 0, length) == nullptr)
	{
		refuse("its external name is not terminated within its %u bytes", length);
		return false;
	}
	ExternalName = name;
	// A missing external file is only logged here, and loading goes on.
	if (gExternalFileLoader != nullptr)
		gExternalFileLoader(name, gExternalFileLoaderUser);
	else
		os::Printer::logf(ELL_ERROR, "Container \"%s\": external file \"%s\" not found", Name.c_str(), name);
	return true;
}

bool File::readImageAndTable(FileReader* reader)
{
	// A file of 1000 bytes with 10 relocations, 200 bytes of blocks and no trailer leaves an image
	// of 760 bytes, 60 of them header. readHeader has made sure that at least those 60 remain.
	ImageSize = FileSize - TrailerSize - 4 * RelocationCount - BlockSectionSize;
	CLowArena& arena = CLowArena::get();
	Header = static_cast<std::uint8_t*>(arena.allocate(ImageSize, this));
	if (RelocationCount != 0)
		RelocationTable = static_cast<std::uint32_t*>(arena.allocate(4 * RelocationCount, this));
	// Whichever allocation did succeed stays in its member, where the release in Init finds it.
	if (Header == nullptr || (RelocationCount != 0 && RelocationTable == nullptr))
	{
		refuse("its %u bytes do not fit the low reservation", FileSize);
		return false;
	}
	const std::uint32_t tableBytes = 4 * RelocationCount;
	const std::uint32_t dataBytes = ImageSize - EHF_COUNT;
	// The table is read before the data because it lies between the header and the data in the
	// file. Afterwards the reader stands at the block section, where readBlocks goes on without
	// seeking.
	if (!reader->seek(EHF_COUNT, false) || (tableBytes != 0 && reader->read(RelocationTable, tableBytes) != tableBytes) ||
		(dataBytes != 0 && reader->read(Header + EHF_COUNT, dataBytes) != dataBytes))
	{
		refuse("its relocation table or data could not be read whole");
		return false;
	}
	return true;
}

bool File::checkBlockTable() const
{
	// Cannot go below zero, since readHeader compared the table with the section.
	const std::uint64_t space = BlockSectionSize - 8ull * BlockCount;
	std::uint64_t total = 0;
	for (std::uint32_t i = 0; i < BlockCount; ++i)
	{
		const SBlockEntry& entry = BlockTable[i];
		total += entry.Size;
		// Offsets count from the first block's offset: with the first at 500, a 50-byte block at
		// 600 ends 150 bytes into the space. Testing for a smaller offset first keeps the
		// subtraction from wrapping. Separately allocated blocks are read one after another, so
		// only their sizes matter.
		if (!OwnBlockAllocations &&
			(entry.Offset < BlockTable[0].Offset ||
			 static_cast<std::uint64_t>(entry.Offset - BlockTable[0].Offset) + entry.Size > space))
		{
			refuse("block %u (offset %u, %u bytes) lies outside the block section", i, entry.Offset, entry.Size);
			return false;
		}
	}
	if (total > space)
	{
		refuse("its %u blocks hold %llu bytes, more than the %llu of the block section", BlockCount,
			   static_cast<unsigned long long>(total), static_cast<unsigned long long>(space));
		return false;
	}
	return true;
}

bool File::readBlocks(FileReader* reader)
{
	// A block section without blocks holds nothing anything can point at.
	if (BlockSectionSize == 0 || BlockCount == 0)
		return true;
	BlockTable.resize(BlockCount);
	const std::uint32_t tableBytes = 8 * BlockCount;
	if (tableBytes != 0 && reader->read(BlockTable.data(), tableBytes) != tableBytes)
	{
		refuse("its block table could not be read");
		return false;
	}
	if (!checkBlockTable())
		return false;
	// The extra entry at the end holds the total: sizes 100 and 50 give 0, 100, 150. resize sets
	// the first entry to 0.
	BlockStarts.resize(BlockCount + 1);
	for (std::uint32_t i = 0; i < BlockCount; ++i)
		BlockStarts[i + 1] = BlockStarts[i] + BlockTable[i].Size;
	CLowArena& arena = CLowArena::get();
	if (OwnBlockAllocations)
	{
		for (const SBlockEntry& entry : BlockTable)
		{
			auto* block = static_cast<std::uint8_t*>(arena.allocate(entry.Size, this));
			if (block == nullptr)
			{
				refuse("its blocks do not fit the low reservation");
				return false;
			}
			// Recorded before the read, so that a failed read still leaves the block where
			// freeMemory finds it.
			BlockAddresses.push_back(block);
			if (entry.Size != 0 && reader->read(block, entry.Size) != entry.Size)
			{
				refuse("a block of %u bytes could not be read", entry.Size);
				return false;
			}
		}
		return true;
	}
	const std::uint32_t space = BlockSectionSize - tableBytes;
	BlockMemory = static_cast<std::uint8_t*>(arena.allocate(space, this));
	if (BlockMemory == nullptr)
	{
		refuse("its %u bytes of blocks do not fit the low reservation", space);
		return false;
	}
	if (space != 0 && reader->read(BlockMemory, space) != space)
	{
		refuse("its blocks could not be read whole");
		return false;
	}
	// The first block's offset is the origin, so block 0 starts at BlockMemory itself.
	for (std::uint32_t i = 0; i < BlockCount; ++i)
		BlockAddresses.push_back(BlockMemory + (BlockTable[i].Offset - BlockTable[0].Offset));
	return true;
}

int File::Init(FileReader* reader)
{
	// Refused without a release, so the container already held here stays intact.
	if (Header != nullptr)
	{
		refuse("it is loaded already");
		return 1;
	}
	InPlace = false;
	std::uint8_t header[EHF_COUNT];
	if (reader == nullptr || !readHeader(reader, header))
	{
		release();
		return 1;
	}
	// Only a base of 0 has its external name read. This runs before the image is allocated and
	// before the slots are saved.
	if (Base == 0 && !readExternalName(reader, read32(header + EHF_EXTERNAL_NAME)))
	{
		release();
		return 1;
	}
	if (!readImageAndTable(reader) || !readBlocks(reader))
	{
		release();
		return 1;
	}
	// readImageAndTable left the first 60 bytes of the image unfilled; relocation needs them in
	// place.
	std::memcpy(Header, header, EHF_COUNT);

	// Taken after the external name was handled, so a slot filled by the loader is part of what a
	// failure restores.
	const SExternalSlots previous = saveExternalSlots();
	takeStateFromHeader();
	// One bit for each image byte, rounded up to whole words: 760 bytes take 12 words.
	std::vector<std::uint64_t> slotsSeen((ImageSize + 63) / 64, 0);
	// The checking pass must succeed before the writing pass starts, and both share the same bit
	// map.
	Loaded = relocateStreamed(false, slotsSeen) && relocateStreamed(true, slotsSeen);
	CLowArena::get().release(RelocationTable);
	// Set to null so that a later freeMemory does not release the table again.
	RelocationTable = nullptr;
	if (!Loaded)
	{
		// A refused container leaves the slots to the containers that held them.
		release();
		// release only empties the slot this container took; the earlier holder has to be put
		// back.
		restoreExternalSlots(previous);
		return 1;
	}
	Relocated = true;
	return 0;
}

// --- in-place loading -------------------------------------------------------------------------

bool File::setImage(const void* bytes, std::uint32_t size)
{
	if (Header != nullptr)
	{
		refuse("it is loaded already");
		return false;
	}
	// The size is not compared with the header here; an image below 60 bytes is turned down later
	// by Init.
	Header = static_cast<std::uint8_t*>(CLowArena::get().allocate(size, this));
	if (Header == nullptr)
	{
		refuse("its %u bytes do not fit the low reservation", size);
		return false;
	}
	if (size != 0)
		std::memcpy(Header, bytes, size);
	ImageSize = size;
	InPlace = true;
	return true;
}

int File::Init()
{
	if (Header == nullptr || !InPlace)
	{
		refuse("there is no image to relocate in place");
		return -1;
	}
	// A repeated call succeeds without relocating a second time, which would treat addresses as
	// offsets.
	if (Relocated)
		return 0;
	// The size is tested first, so that the header fields lie inside the image. A refusal here
	// keeps the image, unlike the ones below.
	if (ImageSize < EHF_COUNT || std::memcmp(Header, "BRES", 4) != 0)
	{
		refuse("it does not start with the magic \"BRES\"");
		return -1;
	}
	// Bit 0x8000 of the flags is bit 0x80 of their second byte, at offset 7.
	if (Header[EHF_FLAGS + 1] & (kRelocatedFlag >> 8))
	{
		refuse("its header says it is relocated already");
		release();
		return -1;
	}
	HeaderSize = getHeaderField(EHF_HEADER_SIZE);
	FileSize = getHeaderField(EHF_FILE_SIZE);
	RelocationCount = getHeaderField(EHF_RELOCATION_COUNT);
	Base = static_cast<std::int32_t>(getHeaderField(EHF_BASE));
	BlockSectionSize = getHeaderField(EHF_BLOCK_SECTION_SIZE);
	BlockCount = getHeaderField(EHF_BLOCK_COUNT);
	TrailerSize = getHeaderField(EHF_TRAILER_SIZE);
	// Must come before takeStateFromHeader, which overwrites a slot.
	const SExternalSlots previous = saveExternalSlots();
	takeStateFromHeader();
	std::vector<std::uint64_t> slotsSeen((ImageSize + 63) / 64, 0);
	if (!relocateInPlace(false, slotsSeen) || !relocateInPlace(true, slotsSeen))
	{
		release();
		restoreExternalSlots(previous);
		return -1;
	}
	Loaded = true;
	Relocated = true;
	return 0;
}

void File::takeStateFromHeader()
{
	// If blocks and trailer exceed the file, the 64-bit result wraps to a huge value and DataEnd
	// becomes 0. A 1000-byte file with 200 bytes of blocks and no trailer gives 800; with 1200
	// bytes of blocks it gives 0.
	const std::uint64_t dataEnd = static_cast<std::uint64_t>(FileSize) - BlockSectionSize - TrailerSize;
	DataEnd = dataEnd <= FileSize ? static_cast<std::uint32_t>(dataEnd) : 0;
	// Uses Base, HeaderSize and RelocationCount, so both Init forms set these first.
	takeExternalSlot();
}

} // namespace res
} // namespace lumora

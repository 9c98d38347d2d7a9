#ifndef LUMORA_RES_RESFILE_H
#define LUMORA_RES_RESFILE_H

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "CObjectTable.h"
#include "resTypes.h"

namespace lumora
{
namespace res
{

//! Where a container is read from (virtual operations in this order). The loader only seeks
//! absolute.
class FileReader
{
public:
	virtual ~FileReader() = default;
	virtual long tell() = 0;
	//! Bytes read, fewer at the end.
	virtual unsigned int read(void* buffer, unsigned int size) = 0;
	virtual bool seek(long offset, bool relative) = 0;
	virtual long getSize() = 0;
};

//! One entry of a container's block table.
struct SBlockEntry
{
	std::uint32_t Size;
	std::uint32_t Offset;
};

//! A binary collada container (.bdae, magic "BRES") brought into memory and relocated: every
//! pointer slot its relocation table lists turns from a file offset into an address, after which
//! its records are used in place. All of its memory comes from the low reservation (CLowArena).
//!
//! Streamed form (Init(FileReader*)): the header, the data after the relocation table and the
//! block section are read into fresh memory; the table is read apart and freed after use. In-place
//! form (setImage, then Init()): the whole file is copied into container memory first, so the
//! relocation never writes into a read file's own, possibly shared, bytes.
//!
//! Before anything is written every relocation entry, slot and value is checked against the
//! container's header, data and blocks (and an external value against the container in its
//! slot): a container with anything outside them, with sizes that do not add up, with a slot
//! listed twice, or that does not fit the reservation is refused with a log line naming it, and
//! keeps no memory. The external forms that the format gives no rule for are refused.
//!
//! The relocation state that crosses containers (the external slots and the header size being
//! relocated) is process-wide and unguarded: containers are loaded on the main thread only.
class File
{
public:
	//! Header field offsets.
	enum EHeaderField : std::uint32_t
	{
		EHF_MAGIC = 0,
		EHF_FLAGS = 6,
		EHF_HEADER_SIZE = 8,
		EHF_FILE_SIZE = 12,
		EHF_RELOCATION_COUNT = 16,
		EHF_BASE = 20,
		EHF_RELOCATION_TABLE = 24,
		EHF_ROOT = 32,
		EHF_EXTERNAL_NAME = 36,
		EHF_BLOCK_SECTION_SIZE = 44,
		EHF_BLOCK_COUNT = 48,
		EHF_OWN_BLOCK_ALLOCATIONS = 52,
		EHF_TRAILER_SIZE = 56,
		EHF_COUNT = 60 //!< the header's size
	};
	//! Flags bit of an image that is relocated.
	static constexpr std::uint16_t kRelocatedFlag = 0x8000;
	//! Longest external-file name record (the padded name).
	static constexpr std::uint32_t kMaxExternalNameBytes = 256;

	//! Asked for the external file a container names, before the container is relocated, so that
	//! the external container holds its slot by then. The resource-file manager installs it.
	using ExternalFileLoader = void (*)(const char* name, void* user);

	//! The name is used in log lines only.
	explicit File(const char* name = "");
	//! Releases the objects the records hold, then the blocks, the block table and the image; an
	//! external slot that still names this image is cleared.
	~File();

	File(const File&) = delete;
	File& operator=(const File&) = delete;

	//! Streamed form: reads the container through the reader and relocates it. 0 on success, 1 on
	//! failure (a log line says why; the file then holds no memory).
	int Init(FileReader* reader);
	//! In-place form: relocates the image given to setImage. 0 on success, also when this file has
	//! relocated it already; -1 for a magic other than "BRES", for no image, or when the image is
	//! refused (its memory is then released).
	int Init();
	//! Copies a whole container file into container memory for the in-place form; false (logged)
	//! when it does not fit the reservation or this file holds an image already.
	bool setImage(const void* bytes, std::uint32_t size);

	//! Releases everything, as the destructor does, leaving an empty file.
	void release();

	// --- the loaded state --------------------------------------------------------------------
	//! The image: the header followed by the data (without the relocation table in the streamed
	//! form, the whole file in the in-place form); null before loading.
	std::uint8_t* getHeader() const { return Header; }
	std::uint32_t getImageSize() const { return ImageSize; }
	bool isLoaded() const { return Loaded; }
	bool isInPlace() const { return InPlace; }
	std::uint32_t getFileSize() const { return FileSize; }
	std::uint32_t getBlockSectionSize() const { return BlockSectionSize; }
	std::uint32_t getBlockCount() const { return BlockCount; }
	//! D, the end of the data in file coordinates (file size less blocks and trailer).
	std::uint32_t getDataEnd() const { return DataEnd; }
	const std::vector<SBlockEntry>& getBlockTable() const { return BlockTable; }
	std::uint8_t* getBlock(std::uint32_t index) const { return index < BlockAddresses.size() ? BlockAddresses[index] : nullptr; }
	bool hasOwnBlockAllocations() const { return OwnBlockAllocations; }
	std::uint32_t getTrailerSize() const { return TrailerSize; }
	std::uint32_t getRelocationCount() const { return RelocationCount; }
	std::int32_t getBase() const { return Base; }
	std::uint32_t getHeaderSize() const { return HeaderSize; }
	//! A 32-bit header field of the image (0 without an image).
	std::uint32_t getHeaderField(EHeaderField field) const;
	//! The external-file name the container gave (empty when none).
	const std::string& getExternalName() const { return ExternalName; }
	const std::string& getName() const { return Name; }

	//! The root record's address (header field 32), or null when the file is not loaded.
	void* getRoot() const;

	// --- reading records ----------------------------------------------------------------------
	//! True when the size bytes at address lie in this container's memory (one block of it).
	bool contains(const void* address, std::size_t size) const;
	//! True when the size bytes at address lie in the memory of some loaded container: records
	//! may point into the container in an external slot.
	static bool isReadable(const void* address, std::size_t size);
	//! The count records the pointer reaches, or null when they do not lie in a container or are
	//! not aligned for their type (records are packed on 4-byte boundaries).
	template <class T>
	static T* record(const Ptr32<T>& pointer, std::uint32_t count = 1)
	{
		T* first = pointer.get();
		const std::size_t bytes = static_cast<std::size_t>(count) * sizeof(T);
		if (first == nullptr || pointer.Value % alignof(T) != 0)
			return nullptr;
		return isReadable(first, bytes == 0 ? 1 : bytes) ? first : nullptr;
	}
	//! The records of a table, or null when the count is negative or they do not lie in a
	//! container (also for a count of 0).
	template <class T>
	static T* table(const vector<T>& entries)
	{
		return entries.Count > 0 ? record(entries.Data, static_cast<std::uint32_t>(entries.Count)) : nullptr;
	}
	//! The characters of a string, or null when its length word, characters and terminating zero
	//! do not lie in a container.
	static const char* string(const String& text);

	//! The file offset an address of this container came from, or -1.
	std::int64_t getFileOffset(const void* address) const;

	//! The container whose memory holds the address, or null.
	static File* findOwner(const void* address);
	//! The table of the objects the records of this container hold.
	CObjectTable& getObjects() { return Objects; }

	// --- process-wide relocation state ----------------------------------------------------------
	//! Image of the last container of each base sign relocated or handed out: slot 0 base >= 0,
	//! slot 1 base < 0. External references resolve against them.
	static std::uint8_t* ExternalFilePtr[2];
	//! Header size plus 4 x relocation count of the container in each slot.
	static std::uint32_t ExternalFileOffsetTableSize[2];
	//! Header size of the container being relocated.
	static std::uint32_t SizeOfHeader;
	//! Puts this container into the external slot of its base's sign (the resource-file manager
	//! does so each time it hands the container out).
	void takeExternalSlot() const;

	//! Installs the loader of external files (null: every external file is reported not found
	//! and loading goes on).
	static void setExternalFileLoader(ExternalFileLoader loader, void* user);

private:
	//! One resolved offset: the address, and whether it lies in the blocks or in another container.
	struct SResolved
	{
		std::uint8_t* Address;
		bool InBlocks;
		bool External;
	};

	bool readHeader(FileReader* reader, std::uint8_t* header);
	bool readExternalName(FileReader* reader, std::uint32_t offset);
	bool readImageAndTable(FileReader* reader);
	bool readBlocks(FileReader* reader);
	bool checkBlockTable() const;
	void takeStateFromHeader();
	//! The streamed relocation pass: checks everything when apply is false, writes when true.
	bool relocateStreamed(bool apply, std::vector<std::uint64_t>& slotsSeen);
	bool relocateInPlace(bool apply, std::vector<std::uint64_t>& slotsSeen);
	//! The streamed form's resolution rule for an offset v; need is the number of bytes that must
	//! follow the address (4 for a slot, 0 for a pointer's target). False when v names nothing.
	bool resolve(std::uint32_t v, std::uint32_t need, SResolved& out) const;
	bool resolveInBlocks(std::uint64_t x, std::uint32_t need, SResolved& out) const;
	bool resolveExternal(std::uint32_t v, std::uint32_t need, SResolved& out) const;
	//! Marks the four bytes of a slot at image offset; false when another slot took one of them.
	static bool markSlot(std::vector<std::uint64_t>& seen, std::uint32_t offset);
	void refuse(const char* format, ...) const __attribute__((format(printf, 2, 3)));
	void freeMemory();
	void clearExternalSlots() const;
	struct SExternalSlots
	{
		std::uint8_t* Images[2];
		std::uint32_t TableSizes[2];
		std::uint32_t HeaderSize;
	};
	static SExternalSlots saveExternalSlots();
	static void restoreExternalSlots(const SExternalSlots& slots);

	std::uint8_t* Header = nullptr;
	bool Loaded = false;
	std::uint32_t* RelocationTable = nullptr; // the separate table of the streamed form, while loading
	std::uint32_t FileSize = 0;
	std::uint32_t BlockSectionSize = 0;
	std::uint32_t BlockCount = 0;
	std::uint32_t DataEnd = 0;
	std::vector<SBlockEntry> BlockTable;
	std::vector<std::uint8_t*> BlockAddresses;
	std::uint8_t* BlockMemory = nullptr;    // the one allocation of all blocks, when they share one
	std::vector<std::uint64_t> BlockStarts; // block i starts t = BlockStarts[i] bytes past the block table
	bool OwnBlockAllocations = false;
	std::uint32_t TrailerSize = 0;

	std::uint32_t ImageSize = 0;
	std::uint32_t RelocationCount = 0;
	std::uint32_t HeaderSize = 0;
	std::int32_t Base = 0;
	bool InPlace = false;
	bool Relocated = false;
	std::string Name;
	std::string ExternalName;
	CObjectTable Objects;
};

} // namespace res
} // namespace lumora

#endif

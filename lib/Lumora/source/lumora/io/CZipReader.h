#ifndef LUMORA_IO_CZIPREADER_H
#define LUMORA_IO_CZIPREADER_H

#include <cstdint>
#include <vector>

#include "lumora/io/ArchiveNames.h"
#include "lumora/io/IReadFile.h"

namespace lumora
{
namespace io
{

//! The 30-byte local header of a zip member, as read.
struct SZipFileHeader
{
	std::uint32_t Sig;
	std::uint16_t VersionToExtract;
	std::uint16_t GeneralBitFlag;
	std::uint16_t CompressionMethod;
	std::uint16_t LastModFileTime;
	std::uint16_t LastModFileDate;
	std::uint32_t CRC32;
	std::uint32_t CompressedSize;
	std::uint32_t UncompressedSize;
	std::int16_t FilenameLength;
	std::uint16_t ExtraFieldLength;
};

//! One zip member.
struct SZipFileEntry
{
	SArchiveNames names;
	std::uint32_t fileDataPosition;  // offset of the member's data in the archive
	SZipFileHeader header;
};

//! Reads a zip archive in place by walking its local headers: stored members are served as
//! windows on the archive file, deflated members are inflated whole on open and checked against
//! their size and CRC. Names are compared as the archive was mounted (case and paths ignored or
//! not). A damaged archive keeps the members read before the damage.
class CZipReader : public IObject
{
public:
	//! Walks the local headers from the file's position; takes a reference to the file.
	CZipReader(IReadFile* file, bool ignoreCase, bool ignorePaths);
	~CZipReader() override;

	//! True when the file's first four bytes are the local-header signature; position kept.
	static bool isValid(IReadFile* file);

	//! Index of the member, or -1.
	int findFile(const char* fileName) const;
	//! A new read file for the member, or null when absent or damaged (with a log line).
	IReadFile* openFile(const char* fileName);
	IReadFile* openFile(int index);

	int getFileCount() const { return int(Entries.size()); }
	//! False when the file does not start as a zip archive (logged once when made).
	bool isZip() const { return IsZip; }
	//! The member's record, or null for an index out of range.
	const SZipFileEntry* getFileInfo(int index) const;
	//! The archive file (the reader's reference).
	IReadFile* getArchiveFile() const { return File; }

private:
	//! Sizes of members whose local header defers them to a data descriptor, by header offset.
	struct SDeferredSizes
	{
		std::uint32_t localHeaderOffset;
		std::uint32_t crc32;
		std::uint32_t compressedSize;
		std::uint32_t uncompressedSize;
	};

	bool scanLocalHeader(long long fileSize);
	void readCentralDirectorySizes(long long fileSize);
	const SDeferredSizes* findDeferredSizes(std::uint32_t localHeaderOffset);
	IReadFile* openStored(const SZipFileEntry& entry);
	IReadFile* openDeflated(const SZipFileEntry& entry);

	IReadFile* File;
	bool IgnoreCase;
	bool IgnorePaths;
	std::vector<SZipFileEntry> Entries;  // sorted by lookup name
	std::vector<SDeferredSizes> DeferredSizes;
	bool DeferredSizesRead;
	bool IsZip = false;
};

} // namespace io
} // namespace lumora

#endif

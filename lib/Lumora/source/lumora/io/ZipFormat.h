#ifndef LUMORA_IO_ZIPFORMAT_H
#define LUMORA_IO_ZIPFORMAT_H

#include <cstdint>

namespace lumora
{
namespace io
{

// The zip records the reader walks and the writer makes; one table so the two cannot drift apart.
constexpr std::uint32_t kLocalHeaderSignature = 0x04034b50;
constexpr std::uint32_t kCentralHeaderSignature = 0x02014b50;
constexpr std::uint32_t kEndRecordSignature = 0x06054b50;
constexpr std::uint32_t kDataDescriptorSignature = 0x08074b50;
constexpr int kLocalHeaderSize = 30;
constexpr int kCentralHeaderSize = 46;
constexpr int kEndRecordSize = 22;
//! The descriptor after a member's data: CRC and both sizes, with or without its signature.
constexpr int kDataDescriptorSize = 12;
constexpr int kSignedDataDescriptorSize = 16;

//! Compression methods.
constexpr std::uint16_t kMethodStored = 0;
constexpr std::uint16_t kMethodDeflated = 8;

//! General-purpose flag: CRC and sizes follow the data instead of the local header.
constexpr std::uint16_t kFlagDataDescriptor = 0x0008;
//! Version 1.0 is enough to extract a stored member.
constexpr std::uint16_t kVersionStored = 10;
//! The largest value of a 16-bit field: name, extra field and comment lengths, entry counts.
constexpr std::uint32_t kMaxField16 = 0xFFFF;

//! Where the fields of a local header lie, from the header's start.
struct SZipLocalHeaderOffsets
{
	static constexpr int Signature = 0;
	static constexpr int VersionToExtract = 4;
	static constexpr int GeneralBitFlag = 6;
	static constexpr int CompressionMethod = 8;
	static constexpr int LastModFileTime = 10;
	static constexpr int LastModFileDate = 12;
	static constexpr int CRC32 = 14;
	static constexpr int CompressedSize = 18;
	static constexpr int UncompressedSize = 22;
	static constexpr int FilenameLength = 26;
	static constexpr int ExtraFieldLength = 28;
};

//! Where the fields of a central-directory header lie, from the header's start.
struct SZipCentralHeaderOffsets
{
	static constexpr int Signature = 0;
	static constexpr int VersionMadeBy = 4;
	static constexpr int VersionToExtract = 6;
	static constexpr int GeneralBitFlag = 8;
	static constexpr int CompressionMethod = 10;
	static constexpr int LastModFileTime = 12;
	static constexpr int LastModFileDate = 14;
	static constexpr int CRC32 = 16;
	static constexpr int CompressedSize = 20;
	static constexpr int UncompressedSize = 24;
	static constexpr int FilenameLength = 28;
	static constexpr int ExtraFieldLength = 30;
	static constexpr int FileCommentLength = 32;
	static constexpr int DiskNumberStart = 34;
	static constexpr int InternalFileAttributes = 36;
	static constexpr int ExternalFileAttributes = 38;
	static constexpr int RelativeOffsetOfLocalHeader = 42;
};

//! Where the fields of the end-of-central-directory record lie, from the record's start.
struct SZipEndRecordOffsets
{
	static constexpr int Signature = 0;
	static constexpr int DiskNumber = 4;
	static constexpr int DirectoryDisk = 6;
	static constexpr int EntriesOnDisk = 8;
	static constexpr int EntriesTotal = 10;
	static constexpr int DirectorySize = 12;
	static constexpr int DirectoryOffset = 16;
	static constexpr int CommentLength = 20;
};

} // namespace io
} // namespace lumora

#endif

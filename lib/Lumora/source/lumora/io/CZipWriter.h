#ifndef LUMORA_IO_CZIPWRITER_H
#define LUMORA_IO_CZIPWRITER_H

#include <cstdint>
#include <vector>

#include "lumora/core/lumoraString.h"
#include "lumora/io/IWriteFile.h"

namespace lumora
{
namespace io
{

//! The 46-byte central directory header of one member, as it will be written.
struct SZIPCDFileHeader
{
	std::uint32_t Sig;
	std::uint16_t VersionMadeBy;
	std::uint16_t VersionToExtract;
	std::uint16_t GeneralBitFlag;
	std::uint16_t CompressionMethod;
	std::uint16_t LastModFileTime;
	std::uint16_t LastModFileDate;
	std::uint32_t CRC32;
	std::uint32_t CompressedSize;
	std::uint32_t UncompressedSize;
	std::uint16_t FilenameLength;
	std::uint16_t ExtraFieldLength;
	std::uint16_t FileCommentLength;
	std::uint16_t DiskNumberStart;
	std::uint16_t InternalFileAttributes;
	std::uint32_t ExternalFileAttributes;
	std::uint32_t RelativeOffsetOfLocalHeader;
};

//! Writes a zip archive of stored members to a write file, then its central directory and end
//! record on close (or destruction). The archive has no zip64 records, so a member, name or
//! member count that its 16- and 32-bit fields cannot hold is refused with a log line.
class CZipWriter : public IObject
{
public:
	//! An empty archive on file; the file is not owned and must outlive the writer.
	explicit CZipWriter(IWriteFile* file);
	//! Closes.
	~CZipWriter() override;

	//! Writes one stored member; false (nothing written) when it cannot be held or after close,
	//! false also when the file took fewer bytes than written.
	bool addNewFile(const char* name, const void* data, std::uint32_t size);

	//! Writes the central directory and the end record and flushes; only the first call writes.
	//! False when the archive is not complete on the file.
	bool close();

	//! Number of members added.
	int getFileCount() const { return int(Headers.size()); }

private:
	bool put(const void* bytes, std::uint32_t size);

	IWriteFile* File;
	bool Closed;
	bool Failed;                      // a write came up short: the archive is not complete
	std::uint64_t NextLocalHeaderOffset;
	std::uint64_t CentralDirectorySize;
	std::vector<SZIPCDFileHeader> Headers;
	std::vector<core::stringc> Names;
};

} // namespace io
} // namespace lumora

#endif

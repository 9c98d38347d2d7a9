#ifndef AURIX_IO_CZIPREADER_H
#define AURIX_IO_CZIPREADER_H

#include <cstdint>

#include "aurix/core/AurixAllocator.h"
#include "aurix/core/AurixObject.h"

namespace aurix
{

class FileInterface;

//! Finds stored members of a zip archive by walking its local headers once (signature 0x04034B50
//! or 0x05044C51; no central directory). Members are keyed as the archive was opened: lower-cased
//! with ignore case, by file name alone with ignore paths. Deflated members are listed but never found.
class CZipReader : public AurixObject
{
public:
	//! Opens the path with mode 6 and scans it; a scan that meets a bad header keeps what it found.
	CZipReader(const char* path, bool ignoreCase, bool ignorePaths);
	//! Closes the archive.
	~CZipReader();

	CZipReader(const CZipReader&) = delete;
	CZipReader& operator=(const CZipReader&) = delete;

	//! True with the data offset and size when the name is a stored member lying inside the archive.
	bool FindEntry(const char* name, std::int32_t* offset, std::int32_t* size) const;

	//! True when the archive file opened.
	bool IsOpen() const { return File != nullptr; }
	const char* GetPath() const { return Path.c_str(); }
	//! Number of members recorded (stored or not).
	int GetEntryCount() const { return (int)Entries.size(); }

	//! Bytes of a local file header.
	static constexpr int kLocalHeaderSize = 30;

private:
	//! One member: its names, where its data starts and its local header as read.
	struct SZipEntry
	{
		AurixString fileName;
		AurixString directory;
		std::int32_t dataOffset = 0;
		std::uint8_t header[kLocalHeaderSize] = {};

		std::uint16_t method() const;
		std::uint32_t uncompressedSize() const;
		std::uint32_t compressedSize() const;
	};

	void scan();
	bool scanOne(std::int64_t archiveSize);

	FileInterface* File = nullptr;
	AurixString Path;
	bool IgnoreCase;
	bool IgnorePaths;
	std::int64_t ArchiveSize = 0;
	AurixMap<AurixString, SZipEntry> Entries; // byte-wise order of the keys
};

} // namespace aurix

#endif

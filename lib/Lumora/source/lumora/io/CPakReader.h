#ifndef LUMORA_IO_CPAKREADER_H
#define LUMORA_IO_CPAKREADER_H

#include <cstdint>
#include <vector>

#include "lumora/io/ArchiveNames.h"
#include "lumora/io/IReadFile.h"

namespace lumora
{
namespace io
{

//! The 12-byte header of a pak archive.
struct SPakFileHeader
{
	char tag[4];
	std::uint32_t offset;  // of the directory
	std::uint32_t length;  // of the directory, in bytes
};

//! One pak member.
struct SPakFileEntry
{
	SArchiveNames names;
	std::uint32_t offset;
	std::uint32_t length;
};

//! Reads a pak archive: a header whose tag starts with "PA", then a directory of 64-byte entries
//! (a 56-byte name, offset, size). Members are served as windows on the archive file. A
//! directory or member that lies outside the file is refused with a log line.
class CPakReader : public IObject
{
public:
	//! Reads the header from the file's position; takes a reference to the file.
	CPakReader(IReadFile* file, bool ignoreCase, bool ignorePaths);
	~CPakReader() override;

	//! Index of the member, or -1.
	int findFile(const char* fileName) const;
	//! A window on the member, or null.
	IReadFile* openFile(const char* fileName);
	IReadFile* openFile(int index);

	int getFileCount() const { return int(Entries.size()); }
	const SPakFileEntry* getFileInfo(int index) const;
	IReadFile* getArchiveFile() const { return File; }

private:
	void readDirectory();

	IReadFile* File;
	SPakFileHeader Header;
	std::vector<SPakFileEntry> Entries;  // sorted by lookup name
	bool IgnoreCase;
	bool IgnorePaths;
};

} // namespace io
} // namespace lumora

#endif

/*
 * Indexes a zip archive by walking its local headers from the front, then answers name look-ups
 * from that index with an offset and size into the archive. The constructor opens and scans,
 * scanOne records one member and leaves the file at the next header, and FindEntry touches only
 * the index. Both sides must shape names alike, by the IgnoreCase and IgnorePaths flags, or
 * look-ups miss.
 */
#include "aurix/io/CZipReader.h"

#include <cstring>

#include "aurix/io/FileHooks.h"
#include "aurix/io/FileInterface.h"
#include "aurix/io/FileSystemStdio.h"
#include "lumora/os/Printer.h"

namespace aurix
{

namespace
{

std::uint32_t readLE32(const std::uint8_t* p)
{
	// Built byte by byte, so neither host byte order nor alignment matters: 50 4B 03 04 gives
	// 0x04034B50.
	return (std::uint32_t)p[0] | ((std::uint32_t)p[1] << 8) | ((std::uint32_t)p[2] << 16) | ((std::uint32_t)p[3] << 24);
}

std::uint16_t readLE16(const std::uint8_t* p)
{
	return (std::uint16_t)(p[0] | (p[1] << 8));
}

constexpr std::uint32_t kSignatureZip = 0x04034B50;
constexpr std::uint32_t kSignatureAlt = 0x05044C51;
constexpr std::uint16_t kFlagDataDescriptor = 1u << 3;

void lowerAscii(AurixString& text)
{
	// Only A to Z change; other bytes, such as those of accented UTF-8 letters, stay as they are.
	for (char& c : text)
		if (c >= 'A' && c <= 'Z')
			c = (char)(c - 'A' + 'a');
}

} // namespace

std::uint16_t CZipReader::SZipEntry::method() const
{
	return readLE16(header + 8);
}

std::uint32_t CZipReader::SZipEntry::compressedSize() const
{
	return readLE32(header + 18);
}

std::uint32_t CZipReader::SZipEntry::uncompressedSize() const
{
	return readLE32(header + 22);
}

CZipReader::CZipReader(const char* path, bool ignoreCase, bool ignorePaths)
	: Path(path ? path : ""), IgnoreCase(ignoreCase), IgnorePaths(ignorePaths)
{
	GetFileSystem(); // the hooks exist from here on
	const FileHooks& hooks = GetFileHooks();
	if (!path || !hooks.open)
		return;
	void* handle = hooks.open(path, 6);
	if (!handle)
		return;
	File = new FileInterface(handle);
	if (!File)
	{
		if (hooks.close)
			hooks.close(handle);
		return;
	}
	scan();
}

CZipReader::~CZipReader()
{
	if (File)
		GetFileSystem()->CloseFile(File);
}

void CZipReader::scan()
{
	// The size bounds every member, so a damaged header cannot point a window past the end.
	ArchiveSize = -1;
	if (File->Seek(0, 2) == 0)
		ArchiveSize = File->Tell();
	if (ArchiveSize < 0 || File->Seek(0, 0) != 0)
	{
		lumora::os::Printer::log("aurix: cannot measure the sound archive", Path.c_str(), lumora::ELL_WARNING);
		return;
	}
	while (scanOne(ArchiveSize))
	{
	}
}

bool CZipReader::scanOne(std::int64_t archiveSize)
{
	SZipEntry entry;
	const int headerStart = File->Tell();
	if (headerStart < 0 || File->Read(entry.header, 1, kLocalHeaderSize) != kLocalHeaderSize)
		return false;
	const std::uint32_t signature = readLE32(entry.header);
	// Another signature ends the walk; in an ordinary zip this is the way out once the last member
	// is passed.
	if (signature != kSignatureZip && signature != kSignatureAlt)
		return false;

	const std::uint16_t nameLength = readLE16(entry.header + 26);
	const std::uint16_t extraLength = readLE16(entry.header + 28);
	AurixString name(nameLength, '\0');
	if (nameLength && File->Read(name.data(), 1, nameLength) != nameLength)
	{
		lumora::os::Printer::log("aurix: sound archive ends inside a member name", Path.c_str(), lumora::ELL_WARNING);
		return false;
	}
	if (extraLength && File->Seek(extraLength, 1) != 0)
		return false;
	if (readLE16(entry.header + 6) & kFlagDataDescriptor)
		if (File->Read(entry.header + 14, 1, 12) != 12)
			return false;

	const int dataOffset = File->Tell();
	if (dataOffset < 0)
		return false;
	entry.dataOffset = dataOffset;
	// Added in 64 bits, so a huge size cannot wrap past the check: 100 + 0xFFFFFFFF is 4294967395.
	const std::int64_t dataEnd = (std::int64_t)dataOffset + entry.compressedSize();
	if (dataEnd > archiveSize)
	{
		lumora::os::Printer::log("aurix: sound archive member runs past the end", Path.c_str(), lumora::ELL_WARNING);
		return false;
	}

	if (IgnoreCase)
		lowerAscii(name);
	const size_t slash = name.rfind('/');
	// The directory keeps its slash: "sfx/hit.wav" gives "hit.wav" and "sfx/".
	entry.fileName = slash == AurixString::npos ? name : name.substr(slash + 1);
	entry.directory = slash == AurixString::npos ? AurixString() : name.substr(0, slash + 1);
	AurixString key = IgnorePaths ? entry.fileName : name;
	// A repeated key replaces the earlier member, as happens with ignored paths when two
	// directories hold the same file name.
	Entries.insert_or_assign(std::move(key), std::move(entry));

	return File->Seek((int)dataEnd, 0) == 0;
}

bool CZipReader::FindEntry(const char* name, std::int32_t* offset, std::int32_t* size) const
{
	if (!name)
		return false;
	AurixString key(name);
	if (IgnorePaths)
	{
		// A backslash also counts as a separator here, so "sfx\hit.wav" looks for the key
		// "hit.wav".
		const size_t cut = key.find_last_of("/\\");
		if (cut != AurixString::npos)
			key.erase(0, cut + 1);
	}
	if (IgnoreCase)
		lowerAscii(key);
	auto found = Entries.find(key);
	// Method 0 is stored data; other methods are answered as not found, because an offset and size
	// alone only serve uncompressed bytes.
	if (found == Entries.end() || found->second.method() != 0)
		return false;
	const SZipEntry& entry = found->second;
	// A stored member whose two sizes disagree is served no further than its data reaches.
	std::uint32_t bytes = entry.uncompressedSize();
	// An uncompressed size of 500 with a compressed size of 300 is answered as 300.
	if (bytes > entry.compressedSize())
		bytes = entry.compressedSize();
	if (offset)
		*offset = entry.dataOffset;
	if (size)
		*size = (std::int32_t)bytes;
	return true;
}

} // namespace aurix

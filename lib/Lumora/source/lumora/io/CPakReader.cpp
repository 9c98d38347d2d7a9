/*
 * Reads a pak archive's directory once, at construction, and serves its members as windows on the
 * archive. Entries are sorted by lookup name, and names asked for are turned into the same kind of
 * key before the search. A failure in the header or directory leaves the list empty, so lookups
 * find nothing.
 */
#include "lumora/io/CPakReader.h"

#include <algorithm>
#include <climits>
#include <cstring>

#include "lumora/io/CLimitReadFile.h"
#include "lumora/os/Printer.h"

namespace lumora
{
namespace io
{

namespace
{
// The header is a 4-byte tag, then the directory's offset and its length in bytes. An entry is a
// 56-byte name followed by the member's offset and length.
constexpr int kHeaderSize = 12;
constexpr int kEntrySize = 64;
constexpr int kNameSize = 56;
} // namespace

CPakReader::CPakReader(IReadFile* file, bool ignoreCase, bool ignorePaths)
	: File(file), Header(), IgnoreCase(ignoreCase), IgnorePaths(ignorePaths)
{
	if (!File)
		return;
	File->grab();
	readDirectory();
	// Sorting changes the indices from directory order to lookup order; being stable, it keeps
	// members with equal lookup names in directory order.
	std::stable_sort(Entries.begin(), Entries.end(),
		[](const SPakFileEntry& a, const SPakFileEntry& b) { return a.names.lookup < b.names.lookup; });
}

CPakReader::~CPakReader()
{
	if (File)
		File->drop();
}

void CPakReader::readDirectory()
{
	unsigned char raw[kHeaderSize];
	// Read from the file's current position, while the offsets inside the archive are absolute, so
	// the file should arrive positioned at its start.
	if (File->read(raw, kHeaderSize) != kHeaderSize)
	{
		os::Printer::log("Pak archive is too short for its header", File->getFileName(), ELL_ERROR);
		return;
	}
	std::memcpy(Header.tag, raw, 4);
	Header.offset = readLE32(raw + 4);
	Header.length = readLE32(raw + 8);
	if (Header.tag[0] != 'P' || Header.tag[1] != 'A')
	{
		os::Printer::log("Not a pak archive: its tag does not start with \"PA\"", File->getFileName(), ELL_ERROR);
		return;
	}

	const long long fileSize = File->getSize();
	// Leftover bytes are ignored: a length of 200 gives 3 entries.
	const long long count = Header.length / kEntrySize;
	if (count == 0)
		return;
	// Summed in 64 bits, so large header values cannot wrap round and pass the check.
	if ((long long)Header.offset + count * kEntrySize > fileSize || Header.offset > INT_MAX)
	{
		os::Printer::log("Pak archive is damaged: the directory runs past the end", File->getFileName(), ELL_ERROR);
		return;
	}
	if (!File->seek(int(Header.offset), false))
		return;
	std::vector<unsigned char> directory(std::size_t(count * kEntrySize));
	if (File->read(directory.data(), unsigned(directory.size())) != int(directory.size()))
	{
		os::Printer::log("Pak archive is damaged: its directory cannot be read", File->getFileName(), ELL_ERROR);
		return;
	}

	Entries.reserve(std::size_t(count));
	for (long long i = 0; i < count; ++i)
	{
		const unsigned char* raw = &directory[std::size_t(i * kEntrySize)];
		const char* name = reinterpret_cast<const char*>(raw);
		SPakFileEntry entry;
		// A name filling all 56 bytes has no terminator, hence the bounded length.
		entry.names = makeArchiveNames(name, strnlen(name, kNameSize), IgnoreCase, IgnorePaths);
		entry.offset = readLE32(raw + kNameSize);
		entry.length = readLE32(raw + kNameSize + 4);
		if ((long long)entry.offset + entry.length > fileSize || entry.length > INT_MAX)
		{
			os::Printer::log("Pak member lies outside the archive", entry.names.stored.c_str(), ELL_ERROR);
			// One bad member is skipped and the others stay usable.
			continue;
		}
		Entries.push_back(entry);
	}
}

int CPakReader::findFile(const char* fileName) const
{
	return findSortedEntry(Entries, makeLookupKey(fileName, IgnoreCase, IgnorePaths));
}

IReadFile* CPakReader::openFile(const char* fileName) { return openFile(findFile(fileName)); }

const SPakFileEntry* CPakReader::getFileInfo(int index) const
{
	if (index < 0 || index >= int(Entries.size()))
		return nullptr;
	return &Entries[std::size_t(index)];
}

IReadFile* CPakReader::openFile(int index)
{
	const SPakFileEntry* entry = getFileInfo(index);
	// The window starts wherever the shared archive file stands, so this seek must come directly
	// before it is built. Once built it reads through its own clone, and later opens do not
	// disturb it.
	if (!entry || !File->seek(int(entry->offset), false))
		return nullptr;
	CLimitReadFile* window = new CLimitReadFile(File, int(entry->length), entry->names.lookup.c_str());
	if (window->hasFile())
		return window;
	window->drop();
	return nullptr;
}

} // namespace io
} // namespace lumora

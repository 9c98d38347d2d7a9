/*
 * Holds the snapshot of a folder that the file system fills entry by entry and then sorts once.
 * Lookups go by position, so an index means the same entry only until the next addEntry() or
 * sort().
 */
#include "lumora/io/CBrixFileList.h"

#include <algorithm>
#include <strings.h>

namespace lumora
{
namespace io
{

void CBrixFileList::addEntry(const char* name, const char* fullName, std::uint32_t size, bool isDirectory)
{
	// Null names are stored as empty strings, so c_str() can be called on them later.
	Files.push_back({name ? name : "", fullName ? fullName : "", size, isDirectory});
}

void CBrixFileList::sort()
{
	std::stable_sort(Files.begin(), Files.end(), [](const SFileEntry& a, const SFileEntry& b) {
		if (a.IsDirectory != b.IsDirectory)
			return a.IsDirectory;
		return strcasecmp(a.Name.c_str(), b.Name.c_str()) < 0;
	});
}

const char* CBrixFileList::getFileName(int index) const
{
	if (index < 0 || index >= int(Files.size()))
		return nullptr;
	return Files[std::size_t(index)].Name.c_str();
}

const char* CBrixFileList::getFullFileName(int index)
{
	if (index < 0 || index >= int(Files.size()))
		return nullptr;
	SFileEntry& entry = Files[std::size_t(index)];
	// The rebuilt name is kept in the entry, so the returned pointer refers to the list's own
	// storage.
	if (entry.FullName.size() < entry.Name.size())
	{
		entry.FullName = Path;
		if (Path.size() >= 4)
			entry.FullName += "/";
		entry.FullName += entry.Name;
	}
	return entry.FullName.c_str();
}

bool CBrixFileList::isDirectory(int index) const
{
	if (index < 0 || index >= int(Files.size()))
		return false;
	return Files[std::size_t(index)].IsDirectory;
}

} // namespace io
} // namespace lumora

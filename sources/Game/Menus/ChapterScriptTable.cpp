/*
 * Loads one list of script indexes per group and answers lookups by group and entry. The number of
 * groups comes from the caller; the file holds just each list's length and its indexes. load keeps
 * what it could read: groups finished before a cut or a failed read stay, and the later ones are
 * empty.
 */
#include "Game/Menus/ChapterScriptTable.h"

#include <cstddef>

#include "Game/Menus/MenuRecordFile.h"
#include "Generated/RecordReader.h"
#include "IO/FileSystem/FileSystemBase.h"
#include "lumora/os/Printer.h"

namespace
{
constexpr const char* kChapterScriptsTag = "ChapterScriptTable";
constexpr std::int64_t kIndexBytes = 4;
// Far above any story bank, so a damaged group count never asks for a huge table.
constexpr int kMaxGroups = 64;
} // namespace

bool ChapterScriptTable::load(int groupCount, const char* fileName)
{
	clear();
	if (groupCount < 0 || groupCount > kMaxGroups)
	{
		lumora::os::Printer::logf(lumora::ELL_ERROR, "ChapterScriptTable: %d groups asked for; no jump-to table", groupCount);
		return false;
	}
	// Sized before the file is opened, so without a file getGroupCount still gives the requested
	// number, with empty groups.
	groups.resize(std::size_t(groupCount));
	if (fileName == nullptr)
	{
		lumora::os::Printer::logf(lumora::ELL_ERROR, "ChapterScriptTable: no file name; the jump-to groups stay empty");
		return false;
	}
	CMenuRecordFile opened(fileName, kChapterScriptsTag, "the jump-to groups stay empty", lumora::ELL_WARNING);
	FileSystemBase::File* file = opened.get();
	if (file == nullptr)
		return false;

	CRecordReader in(*file, fileName);
	bool cut = false;
	for (std::size_t g = 0; g < groups.size() && !cut; ++g)
	{
		if (in.bytesLeft() < kIndexBytes)
		{
			lumora::os::Printer::logf(lumora::ELL_WARNING, "ChapterScriptTable: %s ends before group %d; it and the later groups are empty",
				fileName, static_cast<int>(g));
			break;
		}
		std::int32_t count = 0;
		in.readInt32(count);
		// Only whole indexes count: 10 bytes left give room for 2, so a count of 5 is cut to 2 and
		// a negative one becomes 0.
		const std::int64_t room = in.bytesLeft() / kIndexBytes;
		if (count < 0 || count > room)
		{
			lumora::os::Printer::logf(lumora::ELL_WARNING, "ChapterScriptTable: %s: group %d counts %d scripts, %lld are there; cut",
				fileName, static_cast<int>(g), count, static_cast<long long>(room));
			count = count < 0 ? 0 : static_cast<std::int32_t>(room);
			// After a wrong count the start of the next group is unknown, so reading ends with
			// this group.
			cut = true;
		}
		std::vector<std::int32_t>& group = groups[g];
		group.resize(std::size_t(count));
		for (std::int32_t i = 0; i < count && !in.failed(); ++i)
			in.readInt32(group[std::size_t(i)]);
		if (in.failed())
		{
			// A half-read group is dropped, while the groups before it stay even though load
			// answers false.
			group.clear();
			break;
		}
	}
	// A file that ends early or was cut can still answer true; only a failed read makes this
	// false.
	return !in.failed();
}

int ChapterScriptTable::getCount(int group) const
{
	return group >= 0 && group < getGroupCount() ? static_cast<int>(groups[std::size_t(group)].size()) : 0;
}

int ChapterScriptTable::getScript(int group, int entry) const
{
	// getCount gives 0 for a group outside the table, so this one test guards both indexes used
	// below.
	if (entry < 0 || entry >= getCount(group))
	{
		lumora::os::Printer::logf(lumora::ELL_WARNING, "ChapterScriptTable: entry %d outside group %d of %d scripts", entry, group,
			getCount(group));
		return -1;
	}
	return groups[std::size_t(group)][std::size_t(entry)];
}

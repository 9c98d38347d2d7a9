/*
 * Keeps an ordered list of names with a texture pointer beside each. load gathers the names in a
 * local vector and swaps it in only when no read has failed, so a failure leaves the table empty.
 * getName goes from index to name and find from name to index. The texture pointers are merely
 * stored and returned; load and clear drop them without releasing anything.
 */
#include "Game/Menus/ChapterTextureTable.h"

#include <cstdint>
#include <cstddef>

#include "Game/Menus/MenuRecordFile.h"
#include "Generated/RecordReader.h"
#include "IO/FileSystem/FileSystemBase.h"
#include "lumora/os/Printer.h"

namespace
{
constexpr const char* kChapterTableTag = "ChapterTextureTable";
// Every name takes at least its length word.
constexpr std::int64_t kMinNameBytes = 4;
} // namespace

bool ChapterTextureTable::load(const char* fileName)
{
	clear();
	if (fileName == nullptr)
	{
		lumora::os::Printer::logf(lumora::ELL_ERROR, "ChapterTextureTable: no file name; no chapter pictures");
		return false;
	}
	CMenuRecordFile opened(fileName, kChapterTableTag, "no chapter pictures", lumora::ELL_ERROR);
	FileSystemBase::File* file = opened.get();
	if (file == nullptr)
		return false;

	CRecordReader in(*file, fileName);
	std::int32_t count = 0;
	in.readInt32(count);
	// With 20 bytes left a count of 5 passes (5 * 4 = 20) and 6 is refused, so the reserve below
	// sees only a count the file could hold.
	if (!in.failed() && (count < 0 || std::int64_t(count) * kMinNameBytes > in.bytesLeft()))
		in.fail("the chapter count is negative or larger than the file can hold");
	std::vector<SEntry> read;
	if (!in.failed())
		read.reserve(std::size_t(count));
	// One buffer serves all names and is released after the loop, failed or not; each entry has
	// its own copy of the text.
	SRecordString name;
	// Names are looked up as C strings (the movie's export names), so a name ends at its first NUL.
	for (std::int32_t i = 0; i < count && !in.failed(); ++i)
		if (in.readString(name, kChapterTableTag, __LINE__))
			read.push_back(SEntry{std::string(name.text), nullptr});
	releaseRecordString(name);
	const std::int64_t rest = in.failed() ? 0 : in.bytesLeft();
	// The reader logged what it could not read; a table cut short is no table.
	if (in.failed())
		return false;
	if (rest > 0)
		lumora::os::Printer::logf(lumora::ELL_WARNING, "ChapterTextureTable: %s: %lld bytes after the %d names are ignored", fileName,
			static_cast<long long>(rest), count);
	entries.swap(read);
	return true;
}

// The bounds test of the accessors that report a bad index; operation puts the caller's name in
// the log line.
bool ChapterTextureTable::validIndex(int index, const char* operation) const
{
	if (index >= 0 && index < getCount())
		return true;
	lumora::os::Printer::logf(lumora::ELL_WARNING, "ChapterTextureTable::%s: entry %d outside the %d chapters", operation, index, getCount());
	return false;
}

// The pointer belongs to the entry's string, so a load or clear ends its life.
const char* ChapterTextureTable::getName(int index) const
{
	return validIndex(index, "getName") ? entries[std::size_t(index)].name.c_str() : nullptr;
}

int ChapterTextureTable::find(const char* name) const
{
	if (name == nullptr)
		return -1;
	// The comparison is exact, case included, and the first of equal names wins.
	for (std::size_t i = 0; i < entries.size(); ++i)
		if (entries[i].name == name)
			return static_cast<int>(i);
	return -1;
}

// Unlike getName and setTexture, this answers an index outside the table without a log line.
lumora::video::ITexture* ChapterTextureTable::getTexture(int index) const
{
	return index >= 0 && index < getCount() ? entries[std::size_t(index)].texture : nullptr;
}

void ChapterTextureTable::setTexture(int index, lumora::video::ITexture* texture)
{
	if (validIndex(index, "setTexture"))
		entries[std::size_t(index)].texture = texture;
}

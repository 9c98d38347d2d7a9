/*
 * Loads the whole resource table into memory in one pass and then answers look-ups by index, by
 * name or by folder prefix. Names and records are parallel arrays, so an index found in one is
 * valid in the other, and a refused name leaves a gap rather than shifting later indexes. The
 * constructor does the loading; clear() releases what it allocated and leaves a table that counts
 * zero entries.
 */
#include "Utils/Res/FileManager.h"

#include <cstring>
#include <strings.h>

#include <brix/Fs.h>

#include "IO/DataStream/BufferStream.h"
#include "IO/DataStream/EndianStream.h"
#include "IO/DataStream/FileStream.h"
#include "memory/TrackedAllocator.h"
#include "lumora/io/CMissingDataFile.h"
#include "lumora/os/Printer.h"

const char* const FileManager::kFileName = "./Res.array";
FileManager* FileManager::sInstance = nullptr;

namespace
{
// Each entry holds at least its two 4-byte lengths.
const int kSmallestEntry = 8;
}

FileManager* FileManager::createInstance()
{
	if (!sInstance)
		sInstance = new FileManager();
	return sInstance;
}

void FileManager::destroyInstance()
{
	if (!sInstance)
		return;
	sInstance->clear();
	delete sInstance;
	sInstance = nullptr;
}

FileManager::FileManager(const char* fileName)
	: mNames(nullptr), mRecords(nullptr)
{
	load(fileName);
}

FileManager::~FileManager()
{
	clear();
	if (sInstance == this)
		sInstance = nullptr;
}

// Expects both table pointers to be null, as the constructor leaves them: a second call would
// overwrite the first table without freeing it.
void FileManager::load(const char* fileName)
{
	int size = 0;
	void* block = FileStream::LoadWholeFile(fileName, &size);
	if (block == nullptr)
		lumora::io::CMissingDataFile::report(fileName, "resource table", "no sounds or other resources");
	BufferStream buffer(1, size, block);
	EndianStream in(buffer, EndianStream::kOrderBigEndian);

	int count = in.ReadInt32();
	// A count of 100 needs at least 800 bytes after it; the 64-bit product keeps a huge count from
	// wrapping past the check before it sizes the arrays.
	if (count < 0 || std::int64_t(count) * kSmallestEntry > in.BytesLeft())
	{
		lumora::os::Printer::logf(lumora::ELL_ERROR, "%s: refused an entry count of %d in %d bytes", fileName, count, size);
		count = 0;
	}

	mNames = new NameTable{count, count ? new Entry[count] : nullptr};
	for (int i = 0; i < count; ++i)
	{
		Entry& entry = mNames->entries[i];
		entry.name = in.ReadAndAllocateString();
		entry.path = in.ReadAndAllocateString();
		// A name that climbs out of the data folder is never handed to the openers.
		if (!brix::fs::IsContainedPath(entry.name))
		{
			lumora::os::Printer::logf(lumora::ELL_WARNING, "%s: entry %d names a path outside the data: %s", fileName, i, entry.name);
			EndianStream::FreeString(entry.name);
			entry.name = nullptr;
		}
	}
	if (in.HasFailed())
		lumora::os::Printer::logf(lumora::ELL_ERROR, "%s: damaged table, entries past the damage are empty", fileName);

	// The streams read from this block, so it is freed only after both are closed.
	in.Close();
	buffer.Close();
	FileStream::FreeFileBuffer(block);

	mRecords = count ? new Record[count] : nullptr;
	for (int i = 0; i < count; ++i)
		std::memset(mRecords[i].bytes, 0, 13);
}

const char* FileManager::getName(int index) const
{
	if (index < 0 || index >= getCount())
		return nullptr;
	return mNames->entries[index].name;
}

const char* FileManager::getPath(int index) const
{
	if (index < 0 || index >= getCount())
		return nullptr;
	return mNames->entries[index].path;
}

FileManager::Record* FileManager::getRecord(int index)
{
	if (index < 0 || index >= getCount())
		return nullptr;
	return &mRecords[index];
}

int FileManager::findIndex(const char* name) const
{
	if (!name)
		return -1;
	for (int i = 0; i < getCount(); ++i)
	{
		const char* entry = mNames->entries[i].name;
		if (entry && strcasecmp(entry, name) == 0)
			return i;
	}
	return -1;
}

// With the prefix "sfx", "sfx/a.wav" and "sfxa.wav" count and "sfx/x/a.wav" does not. The array
// needs room for every hit, so a first call with null indexes gives the size to allocate.
int FileManager::listPrefix(const char* prefix, int* indexes) const
{
	if (!prefix)
		prefix = "";
	std::size_t length = std::strlen(prefix);
	int found = 0;
	for (int i = 0; i < getCount(); ++i)
	{
		const char* entry = mNames->entries[i].name;
		if (!entry || strncasecmp(entry, prefix, length) != 0)
			continue;
		const char* rest = entry + length;
		if (*rest == '/')
			++rest;
		if (std::strchr(rest, '/'))
			continue;
		if (indexes)
			indexes[found] = i;
		++found;
	}
	return found;
}

// Nulling both pointers lets destroyInstance() call this before the destructor does so again, with
// nothing freed twice.
void FileManager::clear()
{
	if (mNames)
	{
		for (int i = 0; i < mNames->count; ++i)
		{
			EndianStream::FreeString(mNames->entries[i].name);
			EndianStream::FreeString(mNames->entries[i].path);
		}
		delete[] mNames->entries;
		delete mNames;
		mNames = nullptr;
	}
	delete[] mRecords;
	mRecords = nullptr;
}

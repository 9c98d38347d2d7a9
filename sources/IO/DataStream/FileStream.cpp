/*
 * Reads and writes files through one of two backends, chosen in Open by the path: save files use
 * the framework file, and other paths use a read-only engine file. The other operations branch on
 * whether mEngineFile is set. A save opened with the create bit is written under a temporary name,
 * and Close renames it over the old one only if each write and the final flush succeeded. Callers
 * that need to know whether a save was kept must therefore check the result of Close.
 */
#include "IO/DataStream/FileStream.h"

#include <cstdio>
#include <cstring>

#include "memory/TrackedAllocator.h"
#include "lumora/io/CBrixReadFile.h"
#include "lumora/os/Printer.h"

namespace ios = brix::ios;

const char* const FileStream::kTempSuffix = ".tmp";

FileStream::FileStream()
	: mEngineFile(nullptr), mReplaceRoot(ios::none), mReplacePath{}, mWriteFailed(false)
{
}

FileStream::FileStream(const char* path, int mode)
	: FileStream()
{
	Open(path, mode);
}

FileStream::~FileStream()
{
	Close();
}

bool FileStream::IsSaveFile(const char* path)
{
	// Matches anywhere in the path, not just at its end, so "a.sav.tmp" counts as a save too.
	return std::strstr(path, ".sav") || std::strstr(path, ".preferences");
}

ios::openflag FileStream::FrameworkFlags(int mode)
{
	ios::openflag flags = ios::none;
	if (mode & kModeRead)
		flags |= ios::in;
	if (mode & kModeWrite)
		flags |= ios::out | ios::rootHome;
	if (mode & kModeAppend)
		flags |= ios::ate;
	if (mode & kModeTruncate)
		flags |= ios::trunc;
	// Assigns instead of adding, so the bits gathered above are dropped; the root is still added
	// on return.
	if (mode & kModeCreate)
		flags = ios::create | ios::out;
	// A write without the home bit lands in the temporary folder (0x400 | 0x800); the game
	// always writes with it.
	return flags | ((mode & kModeHome) ? ios::rootHome : ios::rootData);
}

bool FileStream::Open(const char* path, int mode)
{
	// Close may still have to finish an earlier save, and it reads mWriteFailed to decide, so the
	// flag is reset only afterwards.
	Close();
	mWriteFailed = false;
	if (!path)
		return false;

	if (!IsSaveFile(path))
	{
		// Mode plays no part here: Write answers 0 while an engine file is set.
		mEngineFile = new lumora::io::CBrixReadFile(path);
		mOpen = mEngineFile->isOpen();
		return mOpen;
	}

	ios::openflag flags = FrameworkFlags(mode);
	if (mode & kModeCreate)
	{
		// The new save goes to a file beside the old one and replaces it on Close.
		char temporary[brix::Fs::kPathSize];
		const int length = std::snprintf(temporary, sizeof(temporary), "%s%s", path, kTempSuffix);
		if (length < 0 || length >= static_cast<int>(sizeof(temporary)))
		{
			// A cut temporary name would be another file, which the rename would then move over the save.
			lumora::os::Printer::logf(lumora::ELL_ERROR, "FileStream: path too long to write %s", path);
			mOpen = false;
			return false;
		}
		// Only the root is taken from the flags. Truncating clears whatever an interrupted save
		// left under the temporary name.
		mOpen = mFile.Open(temporary, (flags & ios::rootMask) | ios::create | ios::out | ios::trunc);
		if (mOpen)
		{
			// Filled only once the file is open, since a non-empty mReplacePath is what tells
			// Close to do the replacement.
			std::snprintf(mReplacePath, sizeof(mReplacePath), "%s", path);
			mReplaceRoot = flags & ios::rootMask;
		}
		else
			lumora::os::Printer::logf(lumora::ELL_ERROR, "FileStream: cannot write %s", temporary);
		return mOpen;
	}

	mOpen = mFile.Open(path, flags);
	return mOpen;
}

int FileStream::Read(void* dst, int n)
{
	if (n <= 0 || !dst)
		return 0;
	if (mEngineFile)
		return mEngineFile->read(dst, n);
	long got = mFile.Read(dst, (unsigned long)n);
	return got > 0 ? int(got) : 0;
}

int FileStream::Write(const void* src, int n)
{
	if (mEngineFile || n <= 0 || !src)
		return 0;
	long put = mFile.Write(src, (unsigned long)n);
	if (put != n)
	{
		// Only the first failure is logged, but the flag stays set until the next Open, so a later
		// good write cannot make the save count as whole.
		if (!mWriteFailed)
			lumora::os::Printer::logf(lumora::ELL_ERROR, "FileStream: writing %s failed (%ld of %d bytes)", mFile.GetPath(), put, n);
		mWriteFailed = true;
	}
	return put > 0 ? int(put) : 0;
}

int FileStream::Seek(int offset, int origin)
{
	if (mEngineFile)
	{
		if (origin == 1)
			return mEngineFile->seek(offset, true) ? 1 : 0;
		// From the end, a size of 100 and an offset of -10 give 90.
		int target = origin == 2 ? mEngineFile->getSize() + offset : offset;
		return mEngineFile->seek(target, false) ? 1 : 0;
	}
	ios::seek from = origin == 1 ? ios::cur : origin == 2 ? ios::end : ios::beg;
	return mFile.Seek(offset, from) ? 1 : 0;
}

int FileStream::Tell()
{
	if (mEngineFile)
		return int(mEngineFile->getPos());
	return int(mFile.Tell());
}

int FileStream::GetSize()
{
	if (mEngineFile)
		return int(mEngineFile->getSize());
	return int(mFile.GetSize());
}

std::int64_t FileStream::BytesLeft()
{
	if (!IsOpen())
		return 0;
	std::int64_t left = std::int64_t(GetSize()) - Tell();
	return left > 0 ? left : 0;
}

// The base IsOpen is not virtual and answers from mOpen, so Open and Close keep that flag current
// for callers holding a DataStream.
bool FileStream::IsOpen()
{
	if (mEngineFile)
		return mEngineFile->isOpen();
	return mFile.IsOpened();
}

int FileStream::Close()
{
	int result = 0;
	if (mEngineFile)
	{
		mEngineFile->drop();
		mEngineFile = nullptr;
	}
	if (mReplacePath[0])
	{
		// After a failed write the flush is skipped and the save is given up.
		bool kept = !mWriteFailed && mFile.Flush();
		// Closed before the rename, as some platforms refuse to rename an open file.
		mFile.Close();
		char temporary[brix::Fs::kPathSize];
		char target[brix::Fs::kPathSize];
		char name[brix::Fs::kPathSize];
		// Open refused paths whose temporary name does not fit, so this never cuts.
		if (std::snprintf(name, sizeof(name), "%s%s", mReplacePath, kTempSuffix) >= static_cast<int>(sizeof(name)))
			kept = false;
		brix::fs::ResolvePath(name, mReplaceRoot, temporary, sizeof(temporary));
		brix::fs::ResolvePath(mReplacePath, mReplaceRoot, target, sizeof(target));
		if (kept && std::rename(temporary, target) != 0)
			kept = false;
		if (!kept)
		{
			lumora::os::Printer::logf(lumora::ELL_ERROR, "FileStream: %s was not written; the previous file is kept", target);
			std::remove(temporary);
			result = -1;
		}
		// Cleared so that a second Close, such as the destructor's, does not repeat the
		// replacement.
		mReplacePath[0] = 0;
	}
	else
		mFile.Close();
	DataStream::Close();
	return result;
}

void* FileStream::LoadWholeFile(const char* path, int* size)
{
	// Zeroed first, so each return of null also reports a size of 0.
	if (size)
		*size = 0;
	FileStream file(path, kModeRead);
	int total = file.IsOpen() ? file.GetSize() : 0;
	if (total <= 0)
		return nullptr;
	unsigned char* block = static_cast<unsigned char*>(MemAlloc(std::uint32_t(total), path, 0, EMK_ARRAY));
	if (!block)
	{
		lumora::os::Printer::logf(lumora::ELL_ERROR, "LoadWholeFile: no memory for %s (%d bytes)", path, total);
		return nullptr;
	}
	int done = 0;
	// A read may give less than asked, so it repeats until the total is reached or nothing more
	// comes.
	while (done < total)
	{
		int got = file.Read(block + done, total - done);
		if (got <= 0)
			break;
		done += got;
	}
	if (done == 0)
	{
		MemFree(block, EMK_ARRAY);
		return nullptr;
	}
	// Reports the bytes actually read, which can be fewer than the block holds.
	if (size)
		*size = done;
	return block;
}

void FileStream::FreeFileBuffer(void* block)
{
	if (block)
		MemFree(block, EMK_ARRAY);
}

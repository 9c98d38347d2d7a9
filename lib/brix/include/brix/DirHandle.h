#ifndef BRIX_DIRHANDLE_H
#define BRIX_DIRHANDLE_H

#include <cstdint>

#include "brix/Fs.h"

namespace brix
{
namespace fs
{

//! Lists one folder: FindFirst opens it and stops at the first entry that passes the filter (the
//! resolved flags: folders with ios::listDirs, files with ios::listFiles; "." and ".." never),
//! FindNext moves to the next one. The current entry's name, full path and status are public.
class DirHandle
{
public:
	static constexpr int kErrorCannotOpen = 2;
	static constexpr int kErrorPathTooLong = 14;

	DirHandle();
	~DirHandle();

	DirHandle(const DirHandle&) = delete;
	DirHandle& operator=(const DirHandle&) = delete;

	//! False with error kErrorCannotOpen when the folder cannot be opened, or when no entry passes.
	bool FindFirst(const char* path, ios::openflag flags);
	//! False when the folder is exhausted, or with error kErrorPathTooLong when an entry's full
	//! path would exceed 1024 characters (which ends the listing).
	bool FindNext();
	//! Closes the folder; the destructor does it too.
	void Close();

	char name[32];                 // current entry, cut to 31 characters
	char fullPath[Fs::kPathSize];  // folder and entry joined
	bool isDir;
	std::uint64_t size;
	std::int64_t modifyTime;       // seconds since the epoch
	std::int64_t accessTime;
	std::int64_t changeTime;
	int error;

private:
	bool ReadUntilMatch();

	void* mDir;                    // the open folder (DIR*)
	ios::openflag mFilter;
	char mPath[Fs::kPathSize];
};

} // namespace fs
} // namespace brix

#endif

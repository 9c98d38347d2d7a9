/*
 * Lists a folder one entry at a time. FindFirst resolves the path and opens the folder, and each
 * successful call fills the public fields with the next entry that passes the filter. A handle can
 * be used again, since FindFirst closes the previous listing.
 */
#include "brix/DirHandle.h"

#include <cstring>
#include <dirent.h>
#include <sys/stat.h>

namespace brix
{
namespace fs
{

DirHandle::DirHandle()
	: name{}, fullPath{}, isDir(false), size(0), modifyTime(0), accessTime(0), changeTime(0), error(0),
	  mDir(nullptr), mFilter(ios::none), mPath{}
{
}

DirHandle::~DirHandle()
{
	Close();
}

void DirHandle::Close()
{
	if (mDir)
		::closedir(static_cast<DIR*>(mDir));
	mDir = nullptr;
}

bool DirHandle::FindFirst(const char* path, ios::openflag flags)
{
	Close();
	error = 0;
	mFilter = ResolvePath(path, flags, mPath, sizeof(mPath));
	mDir = ::opendir(mPath);
	if (!mDir)
	{
		error = kErrorCannotOpen;
		return false;
	}
	return ReadUntilMatch();
}

bool DirHandle::FindNext()
{
	if (!mDir)
		return false;
	return ReadUntilMatch();
}

bool DirHandle::ReadUntilMatch()
{
	DIR* dir = static_cast<DIR*>(mDir);
	while (const dirent* entry = ::readdir(dir))
	{
		if (!IsValidDir(entry->d_name))
			continue;
		std::size_t folderLength = std::strlen(mPath);
		std::size_t nameLength = std::strlen(entry->d_name);
		if (folderLength + nameLength > Fs::kPathSize)
		{
			error = kErrorPathTooLong;
			Close();
			return false;
		}
		VJoinPath(fullPath, sizeof(fullPath), 2, mPath, entry->d_name);
		struct stat status;
		// An entry whose details cannot be read, such as a link to a missing file, is skipped and
		// does not end the listing.
		if (::stat(fullPath, &status) != 0)
			continue;
		bool folder = S_ISDIR(status.st_mode);
		if (folder && !(mFilter & ios::listDirs))
			continue;
		if (!folder && !(mFilter & ios::listFiles))
			continue;
		// No entry is marked hidden on this platform, so ios::listHidden changes nothing.
		std::size_t kept = nameLength < sizeof(name) - 1 ? nameLength : sizeof(name) - 1;
		std::memcpy(name, entry->d_name, kept);
		name[kept] = 0;
		isDir = folder;
		size = std::uint64_t(status.st_size);
		modifyTime = std::int64_t(status.st_mtime);
		accessTime = std::int64_t(status.st_atime);
		changeTime = std::int64_t(status.st_ctime);
		return true;
	}
	// The end of the listing sets no error, which tells it apart from a folder that could not be
	// opened.
	return false;
}

} // namespace fs
} // namespace brix

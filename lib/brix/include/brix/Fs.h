#ifndef BRIX_FS_H
#define BRIX_FS_H

#include <cstddef>
#include <memory>

#include "brix/Ios.h"

namespace brix
{

//! The application's folders (data, home, temporary, backup) and the path resolution that puts
//! a path and a set of open flags under one of them. One instance lives in the application; its
//! constructor makes it the process's roots object, which brix::fs::ResolvePath uses.
class Fs
{
public:
	//! The platform part: folder creation, existence test and file copy.
	class Impl;

	static constexpr unsigned long kPathSize = 1024;
	static constexpr unsigned kMaxLinks = 16;

	//! One redirection of a "/name/..." path to another folder; none is ever made here.
	struct Link
	{
		char name[16];
		char destination[kPathSize];
		int flag;
	};

	//! Empties the folders and becomes the process's roots object (also the globals' roots
	//! pointer when the globals exist).
	Fs();
	//! Stops being the roots object (and the globals' pointer) when it still is.
	~Fs();

	Fs(const Fs&) = delete;
	Fs& operator=(const Fs&) = delete;

	//! Each sets one folder; null changes nothing. SetHomeDir also sets the backup folder to the
	//! home folder joined with "__data__".
	void SetDataDir(const char* dir);
	void SetHomeDir(const char* dir);
	void SetTempDir(const char* dir);

	//! The data folder becomes "." and the process's working directory becomes dir (null: no change).
	//! The bundle folder stays where it was.
	void IphoneOverrideDataPath(const char* dir);
	//! The application bundle's own folder, which holds the data pack and the online views' files
	//! beside it; until set it is the data folder, wherever that points.
	void SetBundleDir(const char* dir);

	const char* GetDataDir() const { return mDataDir; }
	const char* GetBundleDir() const { return mBundleDir[0] != 0 ? mBundleDir : mDataDir; }
	const char* GetHomeDir() const { return mHomeDir; }
	const char* GetTempDir() const { return mTmpDir; }
	const char* GetBackupDir() const { return mBakDir; }

	//! Writes root and path joined into out (cut at size); answers the flags, extended by a link's flag.
	//! A path whose second character is ':' is copied unchanged.
	ios::openflag ResolvePath(const char* path, ios::openflag flags, char* out, unsigned long size) const;

	//! Resolves (no alternate folders) and answers whether the file's status can be read.
	bool DoesFileExist(const char* path, ios::openflag flags) const;

	//! Creates one folder (mode 0775) under the flags' root; true on success.
	bool MakeDir(const char* path, ios::openflag flags) const;

	//! Copies src to dst, both under the flags' root; false (with a line on stderr) when either
	//! cannot be opened or a piece fails to read or write completely.
	bool CopyFile(const char* src, const char* dst, ios::openflag flags) const;

	//! Moves src over dst, both under the flags' root, replacing dst in one step; false on failure.
	bool RenameFile(const char* src, const char* dst, ios::openflag flags) const;

	//! Removes a file under the flags' root; false when it could not be removed.
	bool RemoveFile(const char* path, ios::openflag flags) const;

	//! The folder the root field of flags names, or the empty text for "no root".
	const char* GetRoot(ios::openflag flags) const;

private:
	char mDataDir[kPathSize];
	char mBundleDir[kPathSize];
	char mHomeDir[kPathSize];
	char mTmpDir[kPathSize];
	char mBakDir[kPathSize];
	[[maybe_unused]] char mNocopyDir[kPathSize];
	[[maybe_unused]] char mCwdStack[4][kPathSize];
	[[maybe_unused]] int mCwdStackIdx;
	Link mLinks[kMaxLinks];
	unsigned mNumLinked;
	Link* mLinked[kMaxLinks];
	std::unique_ptr<Impl> mImpl;
};

//! Joins count path pieces (const char*, null and empty ones skipped) with exactly one '/'
//! between them; a final '/' of a non-empty last piece is dropped; the result is cut at size.
//! Answers out.
char* VJoinPath(char* out, unsigned long size, unsigned long count, ...);

//! False for the entry names "." and "..", else true.
bool IsValidDir(const char* name);

namespace fs
{

static constexpr unsigned long kAlternateDataDirCount = 8;
static constexpr unsigned long kAlternateDataDirSize = 64;

//! Folders tried before the data folder when a stream opens with the data root; each is ".".
extern char gAlternateDataDirs[kAlternateDataDirCount][kAlternateDataDirSize];

//! The process's roots object, or null before one is made.
Fs* GetRoots();

//! Fs::ResolvePath through the roots object; without one the path is copied as given.
ios::openflag ResolvePath(const char* path, ios::openflag flags, char* out, unsigned long size);

//! Whether the file exists under the data root.
bool DoesFileExist(const char* path);

unsigned long GetAlternateDataDirCount();
//! The folder text, or null for an index of 8 or more.
const char* GetAlternateDataDir(unsigned long index);
//! Copies dir into slot index; an index of 8 or more or a folder of 64 or more characters is an
//! assertion and changes nothing.
void SetAlternateDataDir(unsigned long index, const char* dir);

//! True when path, read as relative to some root, never leaves that root: not absolute, no
//! drive letter, and no ".." that climbs above its start. Paths that come from files are checked
//! with this before they are opened.
bool IsContainedPath(const char* path);

} // namespace fs
} // namespace brix

#endif

/*
 * Turns a path and root flags into a full system path and runs the basic file operations on it.
 * The newest Fs object registers itself as the process-wide one, and the free functions in
 * namespace fs go through it or fall back to the raw path when there is none. ResolvePath picks a
 * root folder, applies a matching link and joins the pieces with VJoinPath. Existence checks,
 * folder creation, renaming and removal resolve first, while CopyFile hands its paths on
 * unresolved.
 */
#include "brix/Fs.h"

#include <cstdarg>
#include <cstdio>
#include <cstring>
#include <unistd.h>

#include "brix/Console.h"
#include "brix/Globals.h"
#include "io/FsImpl.h"

namespace brix
{
namespace
{
Fs* gRoots = nullptr;

// Cuts text to size - 1 characters plus the ending zero; null text gives an empty string.
void copyText(char* out, unsigned long size, const char* text)
{
	if (size == 0)
		return;
	std::snprintf(out, size, "%s", text ? text : "");
}
} // namespace

Fs::Fs()
	: mNocopyDir{}, mCwdStack{}, mCwdStackIdx(0), mLinks{}, mNumLinked(0), mImpl(std::make_unique<Impl>())
{
	mDataDir[0] = 0;
	mBundleDir[0] = 0;
	mHomeDir[0] = 0;
	mTmpDir[0] = 0;
	mBakDir[0] = 0;
	// Lookups go through mLinked, whose pointers lead into this same object's mLinks array.
	for (unsigned i = 0; i < kMaxLinks; ++i)
		mLinked[i] = &mLinks[i];
	gRoots = this;
	if (Globals* globals = GetGlobals())
		globals->fs = this;
}

Fs::~Fs()
{
	// Only the registered object clears the pointers, so destroying an older Fs leaves a newer one
	// in place.
	if (gRoots == this)
		gRoots = nullptr;
	if (Globals* globals = GetGlobals(); globals && globals->fs == this)
		globals->fs = nullptr;
}

void Fs::SetDataDir(const char* dir)
{
	if (dir)
		copyText(mDataDir, kPathSize, dir);
}

void Fs::SetBundleDir(const char* dir)
{
	if (dir)
		copyText(mBundleDir, kPathSize, dir);
}

void Fs::SetHomeDir(const char* dir)
{
	if (!dir)
		return;
	copyText(mHomeDir, kPathSize, dir);
	// The backup folder follows the home folder: "/a/Documents/" gives "/a/Documents/__data__".
	VJoinPath(mBakDir, kPathSize, 2, mHomeDir, "__data__");
}

void Fs::SetTempDir(const char* dir)
{
	if (dir)
		copyText(mTmpDir, kPathSize, dir);
}

void Fs::IphoneOverrideDataPath(const char* dir)
{
	if (!dir)
		return;
	// The folder becomes the working directory, so data paths are kept relative to ".".
	copyText(mDataDir, kPathSize, ".");
	if (chdir(dir) != 0)
		Console::Print("Fs: cannot change the working directory to %s\n", dir);
}

const char* Fs::GetRoot(ios::openflag flags) const
{
	// No root bits mean the data folder. Home and temp must match the whole field, while the
	// backup test accepts other bits beside its own. Whatever is left gets an empty root, which
	// puts nothing in front of the path.
	unsigned field = flags & ios::rootMask;
	if (field == 0 || field == ios::rootData)
		return mDataDir;
	if (field == ios::rootHome)
		return mHomeDir;
	if (field == ios::rootTemp)
		return mTmpDir;
	if (field & ios::rootBackup)
		return mBakDir;
	return "";
}

ios::openflag Fs::ResolvePath(const char* path, ios::openflag flags, char* out, unsigned long size) const
{
	if (!out || size == 0)
		return flags;
	if (!path)
		path = "";
	const char* root = GetRoot(flags);

	// A path such as "c:/x" is copied as it is, with neither root nor link.
	if (path[0] && path[1] == ':')
	{
		copyText(out, size, path);
		return flags;
	}

	// Links apply only to paths with a second slash. With the root "/data" and a link from "music"
	// to "snd", "/music/a.ogg" becomes "/data/snd/a.ogg". The first match in mLinked order wins.
	if (path[0] == '/')
	{
		const char* second = std::strchr(path + 1, '/');
		if (second)
		{
			std::size_t length = std::size_t(second - (path + 1));
			for (unsigned i = 0; i < mNumLinked && i < kMaxLinks; ++i)
			{
				const Link* link = mLinked[i];
				if (std::strncmp(link->name, path + 1, length) == 0)
				{
					VJoinPath(out, size, 3, root, link->destination, second + 1);
					// The link adds its own flag, so callers have to go on with the returned flags
					// to honour it.
					return flags | ios::openflag(unsigned(link->flag));
				}
			}
		}
	}

	// A leading slash still means below the root: "/a.ogg" under "/data" gives "/data/a.ogg".
	VJoinPath(out, size, 2, root, path);
	return flags;
}

bool Fs::DoesFileExist(const char* path, ios::openflag flags) const
{
	char full[kPathSize];
	ResolvePath(path, flags, full, sizeof(full));
	return mImpl->FileExists(full);
}

bool Fs::MakeDir(const char* path, ios::openflag flags) const
{
	char full[kPathSize];
	ResolvePath(path, flags, full, sizeof(full));
	return mImpl->MakeDir(full);
}

bool Fs::CopyFile(const char* src, const char* dst, ios::openflag flags) const
{
	return mImpl->CopyFile(src, dst, flags);
}

bool Fs::RenameFile(const char* src, const char* dst, ios::openflag flags) const
{
	char from[kPathSize];
	char to[kPathSize];
	ResolvePath(src, flags, from, sizeof(from));
	ResolvePath(dst, flags, to, sizeof(to));
	return mImpl->RenameFile(from, to);
}

bool Fs::RemoveFile(const char* path, ios::openflag flags) const
{
	char full[kPathSize];
	ResolvePath(path, flags, full, sizeof(full));
	// On POSIX, std::remove deletes an empty folder as well as a file.
	return std::remove(full) == 0;
}

// Appends the pieces from left to right and settles the slash at each seam: "a" with "b" and "a/"
// with "/b" both give "a/b". Null and empty pieces are skipped, and a long result is cut at size -
// 1 characters. The list is untyped, so callers must pass exactly count pointers of type const
// char*.
char* VJoinPath(char* out, unsigned long size, unsigned long count, ...)
{
	if (!out || size == 0)
		return out;
	out[0] = 0;
	unsigned long length = 0;
	const char* last = nullptr;

	va_list pieces;
	va_start(pieces, count);
	for (unsigned long i = 0; i < count; ++i)
	{
		const char* piece = va_arg(pieces, const char*);
		last = piece;
		if (!piece || !piece[0])
			continue;
		if (length > 0)
		{
			bool endsWithSlash = out[length - 1] == '/';
			if (endsWithSlash && piece[0] == '/')
				++piece;
			else if (!endsWithSlash && piece[0] != '/' && length + 1 < size)
			{
				out[length++] = '/';
				out[length] = 0;
			}
		}
		while (*piece && length + 1 < size)
			out[length++] = *piece++;
		out[length] = 0;
	}
	va_end(pieces);

	// A slash ending the last piece is dropped: "/data" and "a/" give "/data/a". With an empty
	// last piece the earlier slash stays, so "/data/" and "" give "/data/".
	if (last && last[0] && length > 0 && out[length - 1] == '/' && last[std::strlen(last) - 1] == '/')
		out[--length] = 0;
	return out;
}

// Rejects null, "." and ".."; an empty name passes.
bool IsValidDir(const char* name)
{
	if (!name)
		return false;
	return std::strcmp(name, ".") != 0 && std::strcmp(name, "..") != 0;
}

namespace fs
{

char gAlternateDataDirs[kAlternateDataDirCount][kAlternateDataDirSize] = {".", ".", ".", ".", ".", ".", ".", "."};

Fs* GetRoots()
{
	return gRoots;
}

ios::openflag ResolvePath(const char* path, ios::openflag flags, char* out, unsigned long size)
{
	if (gRoots)
		return gRoots->ResolvePath(path, flags, out, size);
	copyText(out, size, path);
	return flags;
}

bool DoesFileExist(const char* path)
{
	if (gRoots)
		return gRoots->DoesFileExist(path, ios::rootData);
	return Fs::Impl().FileExists(path);
}

unsigned long GetAlternateDataDirCount()
{
	return kAlternateDataDirCount;
}

const char* GetAlternateDataDir(unsigned long index)
{
	return index < kAlternateDataDirCount ? gAlternateDataDirs[index] : nullptr;
}

void SetAlternateDataDir(unsigned long index, const char* dir)
{
	// A folder that does not fit with its ending zero is refused whole, not cut, and the slot
	// keeps its old value.
	if (index >= kAlternateDataDirCount || !dir || std::strlen(dir) >= kAlternateDataDirSize)
	{
		Console::Print("SetAlternateDataDir: refused slot %lu folder %s\n", index, dir ? dir : "(null)");
		return;
	}
	copyText(gAlternateDataDirs[index], kAlternateDataDirSize, dir);
}

// Tells from the text alone, without looking at the disk, whether a relative path stays below its
// starting folder. "a/../b" runs through depths 1, 0, 1 and passes; "a/../../b" reaches -1 and
// fails. Null fails and an empty path passes.
bool IsContainedPath(const char* path)
{
	if (!path)
		return false;
	if (path[0] == '/' || path[0] == '\\' || (path[0] && path[1] == ':'))
		return false;
	int depth = 0;
	const char* p = path;
	while (*p)
	{
		const char* start = p;
		while (*p && *p != '/' && *p != '\\')
			++p;
		// Empty parts, as in "a//b", and "." leave the depth unchanged.
		std::size_t length = std::size_t(p - start);
		if (length == 2 && start[0] == '.' && start[1] == '.')
		{
			// Tested at each step, because "../a" ends at depth 0 and yet leaves the folder on the
			// way.
			if (--depth < 0)
				return false;
		}
		else if (length > 0 && !(length == 1 && start[0] == '.'))
			++depth;
		if (*p)
			++p;
	}
	return true;
}

} // namespace fs
} // namespace brix

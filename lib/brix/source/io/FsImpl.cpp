/*
 * Carries out the file operations behind Fs with POSIX and C library calls, except that copying
 * runs through two FileStream objects. Failures come back as false, and copying and renaming also
 * print a message.
 */
#include "io/FsImpl.h"

#include <cerrno>
#include <cstring>
#include <sys/stat.h>

#include "brix/Console.h"
#include "brix/FileStream.h"

namespace brix
{

bool Fs::Impl::MakeDir(const char* path)
{
	// Also false when the folder already exists; missing parent folders are not made.
	return ::mkdir(path, 0775) == 0;
}

bool Fs::Impl::FileExists(const char* path)
{
	struct stat status;
	// stat succeeds for folders too, so true does not promise a regular file.
	return path && ::stat(path, &status) == 0;
}

bool Fs::Impl::CopyFile(const char* src, const char* dst, ios::openflag flags)
{
	FileStream from(src, flags | ios::in);
	if (!from.IsOpened())
	{
		Console::Print("CopyFile: cannot open %s\n", src);
		return false;
	}
	FileStream to(dst, (flags & ~ios::in) | ios::create | ios::trunc | ios::out);
	if (!to.IsOpened())
	{
		Console::Print("CopyFile: cannot create %s\n", dst);
		return false;
	}
	char piece[1024];
	for (;;)
	{
		long got = from.Read(piece, sizeof(piece));
		if (got == 0)
			break;
		// A short write counts as failure; the target is left with what was written so far.
		if (got < 0 || to.Write(piece, (unsigned long)got) != got)
		{
			Console::Print("CopyFile: copying %s to %s failed\n", src, dst);
			return false;
		}
	}
	// Success is reported only once the flush has gone through as well.
	if (!to.Flush())
	{
		Console::Print("CopyFile: cannot flush %s\n", dst);
		return false;
	}
	return true;
}

bool Fs::Impl::RenameFile(const char* from, const char* to)
{
	if (std::rename(from, to) == 0)
		return true;
	Console::Print("RenameFile: %s to %s: %s\n", from, to, std::strerror(errno));
	return false;
}

} // namespace brix

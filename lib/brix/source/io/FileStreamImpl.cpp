/*
 * Carries out the file operations of a FileStream on one POSIX descriptor, where mFd is -1 while
 * nothing is open. Open accepts a path only after checking what kind of file it is, and the other
 * calls fail or return nothing without a descriptor. Interrupted reads and writes are tried again.
 */
#include "io/FileStreamImpl.h"

#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace brix
{

FileStream::Impl::~Impl()
{
	Close();
}

bool FileStream::Impl::Open(const char* path, ios::openflag flags)
{
	Close();
	bool reading = (flags & ios::in) != 0;
	bool writing = (flags & ios::out) != 0;
	if (!reading && !writing)
		return false;

	if (flags & ios::create)
	{
		// The "a+b" probe: makes the file when missing and leaves an existing one untouched.
		int probe = ::open(path, O_WRONLY | O_CREAT | O_APPEND | O_CLOEXEC | O_NONBLOCK, 0666);
		if (probe < 0)
			return false;
		::close(probe);
	}

	int mode;
	// Only truncation creates the file here; other writing needs it to exist already or to be made
	// by the probe above.
	if (writing && (flags & ios::trunc))
		mode = (reading ? O_RDWR : O_WRONLY) | O_CREAT | O_TRUNC;
	else if (writing)
		mode = O_RDWR;
	else
		mode = O_RDONLY;
	// Without O_NONBLOCK a pipe with no writer (or reader) would hold the open forever; only
	// files and devices are streams, so the flag goes again once the kind is known.
	mFd = ::open(path, mode | O_CLOEXEC | O_NONBLOCK, 0666);
	if (mFd < 0)
		return false;

	struct stat status;
	if (::fstat(mFd, &status) != 0 || S_ISDIR(status.st_mode) || S_ISFIFO(status.st_mode) ||
		S_ISSOCK(status.st_mode))
	{
		Close();
		return false;
	}
	// Reads and writes should wait for their data again, so only this flag is removed and the
	// others stay.
	const int fileFlags = ::fcntl(mFd, F_GETFL);
	if (fileFlags < 0 || ::fcntl(mFd, F_SETFL, fileFlags & ~O_NONBLOCK) != 0)
	{
		Close();
		return false;
	}
	return true;
}

void FileStream::Impl::Close()
{
	if (mFd >= 0)
		::close(mFd);
	// Reset so that a second Close cannot close a number the system has since given to another
	// file.
	mFd = -1;
}

bool FileStream::Impl::Seek(unsigned long position)
{
	return mFd >= 0 && ::lseek(mFd, off_t(position), SEEK_SET) >= 0;
}

long FileStream::Impl::Tell()
{
	return mFd >= 0 ? long(::lseek(mFd, 0, SEEK_CUR)) : -1;
}

// One read may return less than asked, so the loop goes on until n bytes, the end or an error.
// Bytes read before an error are still counted.
long FileStream::Impl::Read(void* buffer, unsigned long n)
{
	if (mFd < 0)
		return 0;
	unsigned long done = 0;
	while (done < n)
	{
		ssize_t got = ::read(mFd, static_cast<char*>(buffer) + done, n - done);
		if (got < 0 && errno == EINTR)
			continue;
		if (got <= 0)
			break;
		done += (unsigned long)got;
	}
	return long(done);
}

// Reads at offset without moving the descriptor's position, so it does not disturb Read and Seek.
// A failure returns the negated error number.
long FileStream::Impl::ReadAt(void* buffer, unsigned long n, unsigned long offset)
{
	if (mFd < 0)
		return -EBADF;
	for (;;)
	{
		ssize_t got = ::pread(mFd, buffer, n, off_t(offset));
		if (got < 0 && errno == EINTR)
			continue;
		return got < 0 ? -long(errno) : long(got);
	}
}

long FileStream::Impl::Write(const void* buffer, unsigned long n)
{
	if (mFd < 0)
		return 0;
	unsigned long done = 0;
	while (done < n)
	{
		ssize_t put = ::write(mFd, static_cast<const char*>(buffer) + done, n - done);
		if (put < 0 && errno == EINTR)
			continue;
		if (put <= 0)
			break;
		done += (unsigned long)put;
	}
	return long(done);
}

long FileStream::Impl::SystemSize()
{
	struct stat status;
	if (mFd < 0 || ::fstat(mFd, &status) != 0)
		return -1;
	return long(status.st_size);
}

bool FileStream::Impl::Sync()
{
	return mFd >= 0 && ::fsync(mFd) == 0;
}

} // namespace brix

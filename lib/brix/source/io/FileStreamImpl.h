#ifndef BRIX_IO_FILESTREAMIMPL_H
#define BRIX_IO_FILESTREAMIMPL_H

#include "brix/FileStream.h"

namespace brix
{

//! The POSIX half of a file stream: one file descriptor. Reads at an offset use pread, so the
//! read thread never moves the position the owner works with.
class FileStream::Impl
{
public:
	virtual ~Impl();
	//! Opens path as the flags say (see FileStream::Open); false when it cannot.
	virtual bool Open(const char* path, ios::openflag flags);
	virtual void Close();
	//! Moves to an absolute position; false on failure.
	virtual bool Seek(unsigned long position);
	//! The system position, or -1.
	virtual long Tell();
	virtual long Read(void* buffer, unsigned long n);
	//! pread: the count, or the negative system result.
	virtual long ReadAt(void* buffer, unsigned long n, unsigned long offset);

	//! Every byte or as many as the system took before failing.
	long Write(const void* buffer, unsigned long n);
	//! The file's size at the system, or -1.
	long SystemSize();
	bool Sync();
	bool IsOpen() const { return mFd >= 0; }

private:
	int mFd = -1;
};

} // namespace brix

#endif

#ifndef BRIX_IO_FSIMPL_H
#define BRIX_IO_FSIMPL_H

#include "brix/Fs.h"

namespace brix
{

//! The POSIX half of the roots object. Paths given here are already resolved, except for
//! CopyFile, which opens its two files through framework streams with the caller's flags.
class Fs::Impl
{
public:
	virtual ~Impl() = default;
	//! mkdir with mode 0775; true on success.
	virtual bool MakeDir(const char* path);
	//! True when the file's status can be read.
	virtual bool FileExists(const char* path);
	//! Copies in 1024-byte pieces; false when a file cannot be opened or a piece is not read or
	//! written whole.
	virtual bool CopyFile(const char* src, const char* dst, ios::openflag flags);
	//! rename(2): replaces to in one step; false on failure.
	virtual bool RenameFile(const char* from, const char* to);
};

} // namespace brix

#endif

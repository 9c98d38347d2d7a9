#ifndef LUMORA_IO_IWRITEFILE_H
#define LUMORA_IO_IWRITEFILE_H

#include "lumora/core/IObject.h"

namespace lumora
{
namespace io
{

//! A file the engine writes: on disk or in memory.
class IWriteFile : public IObject
{
public:
	//! Writes size bytes at the position; the number written.
	virtual int write(const void* buffer, unsigned int size) = 0;
	//! Pushes written bytes on; false when that failed.
	virtual bool flush() = 0;
	//! Moves to offset (from the start, or from the position when relative); false when refused.
	virtual bool seek(int offset, bool relative = false) = 0;
	//! Position in bytes.
	virtual int getPos() const = 0;
	//! The name the file was asked for.
	virtual const char* getFileName() const = 0;
	//! The path it was written under.
	virtual const char* getFullPath() const = 0;
};

//! Opens a disk file for writing through the file system's static open (name map applies):
//! appending keeps the contents and writes at the end, otherwise the file is created or emptied.
//! Null for an empty name or when it cannot be opened. One reference for the caller.
IWriteFile* createWriteFile(const char* fileName, bool append);

} // namespace io
} // namespace lumora

#endif

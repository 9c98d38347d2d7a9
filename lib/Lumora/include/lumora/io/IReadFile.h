#ifndef LUMORA_IO_IREADFILE_H
#define LUMORA_IO_IREADFILE_H

#include "lumora/core/IObject.h"

namespace lumora
{
namespace io
{

class IReadFile;

//! Completion of an asynchronous read: the bytes read (negative on failure), whether that count
//! differs from the size asked for, the file that read, and the requester's value. Disk files
//! call it on the framework's read thread; memory files call it before readAsync returns.
typedef void (*ReadAsyncCallback)(int bytesRead, bool error, IReadFile* file, void* user);

//! A file the engine reads: on disk, in memory, or a window on part of another file.
//! Used from one thread at a time.
class IReadFile : public IObject
{
public:
	//! Reads up to size bytes at the position; the number read (0 at the end or when not open).
	virtual int read(void* buffer, unsigned int size) = 0;

	//! Reads size bytes at the current position in the background; true when started.
	//! The caller keeps the file and the buffer alive until the callback has run.
	virtual bool readAsync(void* buffer, unsigned int size, ReadAsyncCallback callback, void* user) = 0;
	//! The same at an absolute offset.
	virtual bool readAsync(void* buffer, unsigned int size, int offset, ReadAsyncCallback callback, void* user) = 0;

	//! Moves to offset (from the start, or from the position when relative); false when refused.
	virtual bool seek(int offset, bool relative = false) = 0;

	//! A new, independent file over the same data at the same position (one reference for the
	//! caller), or null when the data cannot be reached again.
	virtual IReadFile* clone() const = 0;

	//! Size in bytes.
	virtual int getSize() const = 0;
	//! Position in bytes.
	virtual int getPos() const = 0;
	//! The name the file was asked for.
	virtual const char* getFileName() const = 0;
	//! The path it was found under.
	virtual const char* getFullPath() const = 0;

	//! The address of the file's bytes when they are in memory, else null; writes the position
	//! to pos when given and the bytes are in memory.
	virtual const void* getAddress(int* pos = nullptr) const { return nullptr; }
	//! The bytes of a file of that name embedded in this one, with their size written to size;
	//! null when there is none. No engine file embeds others; a host's file may.
	virtual const void* getEmbeddedFile(const char* name, int* size) const { return nullptr; }
	//! True for a file whose bytes are in memory.
	virtual bool isInMemory() const { return false; }
};

//! Opens a file from disk through the file system's static open (data roots, name map);
//! null when it cannot be opened. One reference for the caller.
IReadFile* createReadFile(const char* fileName);

//! A file over size bytes at memory; with deleteWhenDone the bytes (from the tracked allocator's
//! array allocation) are freed when the last file sharing them goes. Null when memory is null.
IReadFile* createMemoryReadFile(void* memory, int size, const char* fileName, bool deleteWhenDone);

//! A window on size bytes of file from its current position, named fileName. Null when file is
//! null or cannot be cloned.
IReadFile* createLimitReadFile(const char* fileName, IReadFile* file, int size);

} // namespace io
} // namespace lumora

#endif

#ifndef BRIX_IOSTREAM_H
#define BRIX_IOSTREAM_H

#include "brix/Ios.h"
#include "brix/Stream.h"

namespace brix
{

//! A stream with a size and a position.
class IOStream : public Stream
{
public:
	//! The tracked size and position of an open file.
	struct FilePosition
	{
		unsigned long size = 0;
		unsigned long position = 0;
	};

	//! The tracked size.
	virtual unsigned long GetSize() const { return mFilePosition.size; }
	virtual bool CanSeek() const = 0;
	//! Whether the seek succeeded; the base cannot seek.
	virtual bool Seek(int offset, ios::seek origin);
	virtual long Tell() = 0;
	//! Reads without moving the position; the base answers 0.
	virtual long Peek(void* buffer, unsigned long n);

protected:
	FilePosition mFilePosition;
};

} // namespace brix

#endif

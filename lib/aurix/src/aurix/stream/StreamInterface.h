#ifndef AURIX_STREAM_STREAMINTERFACE_H
#define AURIX_STREAM_STREAMINTERFACE_H

#include <cstdint>

#include "aurix/core/AurixObject.h"

namespace aurix
{

class StreamCursorInterface;

//! Stream types, the index of the engine's stream factories.
enum E_STREAM_TYPE : int
{
	EST_MEMORY = 0, //!< a memory block (`StreamMemoryBuffer`)
	EST_FILE = 1,   //!< a file by path (`StreamCFile`)
	EST_COUNT
};

//! Names of the stream types, indexed by E_STREAM_TYPE.
extern const char* const StreamTypeNames[EST_COUNT];

//! Sound data, shared by every cursor that reads it; each cursor keeps its own position.
class StreamInterface : public AurixObject
{
public:
	virtual ~StreamInterface() = default;

	//! Measures the data again (a file stream); a memory stream does nothing.
	virtual void RefreshSize() = 0;
	//! The size in bytes.
	virtual std::int32_t GetSize() const = 0;
	//! A new cursor at position 0, or null.
	virtual StreamCursorInterface* CreateCursor() = 0;
	//! Destroys a cursor of this stream; null does nothing.
	virtual void DestroyCursor(StreamCursorInterface* cursor);
	//! 1 for a file stream, 0 for a memory stream.
	virtual int IsFileStream() const = 0;
};

//! One independent read position on a stream. Positions are byte counts; whence is 0 from the start,
//! 1 from the current position, 2 counting back from the last byte (offset 0 is the last byte).
class StreamCursorInterface : public AurixObject
{
public:
	virtual ~StreamCursorInterface() = default;

	//! A file cursor without a file opens it again (answering the file); memory cursors do nothing.
	virtual void* Open() { return nullptr; }
	//! A file cursor closes and forgets its file; memory cursors do nothing.
	virtual void Close() {}
	//! 0 on success; -1 when the target lies outside [0, size] or the cursor cannot seek.
	virtual int Seek(std::int32_t offset, int whence) = 0;
	//! The position, or -1.
	virtual std::int32_t Tell() = 0;
	//! Copies up to `count` bytes and advances; the count copied (0 for a null buffer or count < 1).
	virtual std::int32_t Read(void* buffer, std::int32_t count) = 0;
	//! Memory cursors point `*out` at the current byte and advance without copying; file cursors
	//! read into the buffer `*out` already points to. The byte count either way.
	virtual std::int32_t ReadPointer(void** out, std::int32_t count) = 0;
	//! True once no byte is left to read.
	virtual bool IsEnd() = 0;
	//! 1 when `ReadPointer` hands out pointers into the data.
	virtual int SupportsPointer() const = 0;
	//! The stream this cursor reads, or null.
	virtual StreamInterface* GetStream() const = 0;
};

} // namespace aurix

#endif

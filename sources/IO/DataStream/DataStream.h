#ifndef IO_DATASTREAM_DATASTREAM_H
#define IO_DATASTREAM_DATASTREAM_H

#include <cstdint>

//! The game's byte stream: the base of memory, file and byte-order streams. Counts are bytes;
//! seek origins are 0 start, 1 current, 2 end. Used by one thread at a time.
class DataStream
{
public:
	DataStream() = default;
	virtual ~DataStream() = default;

	DataStream(const DataStream&) = delete;
	DataStream& operator=(const DataStream&) = delete;

	//! Clears the open flag; answers 0 (a file stream answers -1 when its data could not be kept).
	virtual int Close();
	//! Bytes read (fewer at the end, never negative).
	virtual int Read(void* dst, int n) = 0;
	//! Bytes written.
	virtual int Write(const void* src, int n) = 0;
	virtual int Seek(int offset, int origin) = 0;
	virtual int Tell() = 0;
	//! Copies up to n bytes from src in 1024-byte pieces, writing only what each read gave and
	//! stopping when the source runs dry; answers the bytes copied.
	virtual int CopyFrom(DataStream& src, int n);
	//! Read, then back to where it started.
	virtual int Peek(void* dst, int n);
	//! Bytes between the position and the end, or -1 when the stream cannot tell.
	virtual std::int64_t BytesLeft() { return -1; }

	bool IsOpen() const { return mOpen; }

protected:
	bool mOpen = false;
};

//! One Read of count bytes; true when exactly that many came. A count outside 0 … INT32_MAX is
//! refused with a log line.
bool readExact(DataStream& stream, void* buffer, std::int64_t count);

#endif

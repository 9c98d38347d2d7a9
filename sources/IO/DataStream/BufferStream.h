#ifndef IO_DATASTREAM_BUFFERSTREAM_H
#define IO_DATASTREAM_BUFFERSTREAM_H

#include "IO/DataStream/DataStream.h"

//! A stream over memory. An owned buffer starts inline (1024 bytes, no allocation) and grows to
//! twice the needed size from the tracked allocator as it is written; a caller's buffer is used
//! in place and never grows (writes beyond its size are cut, with a log line).
class BufferStream : public DataStream
{
public:
	static constexpr int kInlineSize = 1024;
	//! Mode bit: seeking past the end of an owned buffer may grow it.
	static constexpr int kModeWrite = 0x2;

	//! Empty, not open.
	BufferStream();
	//! Open with mode over data (not owned, length = capacity = size), or, with null data, over an
	//! owned buffer of length size (contents undefined).
	BufferStream(int mode, int size, void* data);
	~BufferStream() override;

	//! Close(), then as the constructor: position 0, open.
	void Open(int mode, int size, void* data);
	//! An owned buffer goes back to the inline one (length 0, capacity 1024); clears the open flag.
	int Close() override;
	int Read(void* dst, int n) override;
	//! Grows an owned buffer as needed; answers the bytes written (0 when growing failed).
	int Write(const void* src, int n) override;
	//! A negative target puts the position at 0 and answers 0; a target within the length becomes
	//! the position; beyond it, an owned writable buffer grows and the position goes to the length,
	//! anything else stays. Answers the length.
	int Seek(int offset, int origin) override;
	int Tell() override { return mPosition; }
	//! Reads up to n bytes from src straight into the buffer at the position; the length grows only
	//! by what was read. Answers the new position.
	int CopyFrom(DataStream& src, int n) override;
	std::int64_t BytesLeft() override { return mLength - mPosition; }

	//! Buffer + position.
	unsigned char* GetCurrentPointer() { return mBuffer + mPosition; }
	unsigned char* GetBuffer() { return mBuffer; }
	int GetLength() const { return mLength; }
	int GetCapacity() const { return mCapacity; }
	int GetMode() const { return mMode; }
	bool IsOwned() const { return mOwned; }
	bool IsInline() const { return mBuffer == mInline; }

protected:
	//! Makes room for end bytes (end > capacity); false when the buffer cannot hold them.
	bool Reserve(std::int64_t end);
	bool Grow(std::int64_t n);
	void ResetOwned();

	unsigned char mInline[kInlineSize];
	int mMode;
	unsigned char* mBuffer;
	int mLength;
	int mCapacity;
	int mPosition;
	bool mOwned;
	bool mHoldsFile;
};

#endif

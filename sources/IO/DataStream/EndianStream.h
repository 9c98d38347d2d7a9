#ifndef IO_DATASTREAM_ENDIANSTREAM_H
#define IO_DATASTREAM_ENDIANSTREAM_H

#include <cstdint>

#include "IO/DataStream/DataStream.h"

//! Typed reads and writes over another stream: 4-byte values little-endian, or byte-swapped
//! (big-endian) when made with order 1. Never closes or frees the inner stream. A value whose
//! bytes are not there reads as 0 (missing bytes stay zero).
class EndianStream : public DataStream
{
public:
	static constexpr int kOrderBigEndian = 1;

	//! Longest text ReadAndAllocateString accepts when the inner stream cannot tell its size.
	static constexpr int kMaxUncheckedString = 16 * 1024 * 1024;

	EndianStream(DataStream& inner, int order);

	//! Only clears its own open flag.
	int Close() override;
	int Read(void* dst, int n) override { return mInner->Read(dst, n); }
	int Write(const void* src, int n) override { return mInner->Write(src, n); }
	int Seek(int offset, int origin) override { return mInner->Seek(offset, origin); }
	int Tell() override { return mInner->Tell(); }
	std::int64_t BytesLeft() override { return mInner->BytesLeft(); }

	std::int32_t ReadInt32();
	std::uint32_t ReadUInt32();
	//! Peeks through the inner stream.
	std::int32_t PeekInt32();
	std::int8_t ReadInt8();
	//! True when the byte is non-zero.
	bool ReadBool();
	int WriteInt32(std::int32_t value);
	int WriteUInt32(std::uint32_t value);
	int WriteInt8(std::int8_t value);
	//! Seek(n, 1).
	int Skip(int n);

	//! A 4-byte length n and n bytes, as a NUL-terminated block of n + 1 bytes from the tracked
	//! allocator (free it with FreeString). Length 0 answers the shared empty text. A negative
	//! length, or one larger than the bytes left, is refused: a log line, the stream is marked
	//! failed and moved to its end, and the shared empty text is answered.
	char* ReadAndAllocateString();

	//! True once a length read from the stream was refused.
	bool HasFailed() const { return mFailed; }
	//! True when made with order 1 (4-byte values swapped).
	bool IsBigEndian() const { return mSwap; }

	//! The shared empty text ReadAndAllocateString answers for length 0 (never freed).
	static char* GetSharedEmptyString();
	//! Frees a text from ReadAndAllocateString; the shared empty text and null are ignored.
	static void FreeString(char* text);

private:
	std::uint32_t Swap(std::uint32_t value) const;

	DataStream* mInner;
	bool mSwap;
	bool mFailed;
};

#endif

/*
 * Turns bytes of an inner stream into typed values and back. Values are put together with shifts,
 * so the result does not depend on the host's byte order, and Swap then reverses them for
 * big-endian data. The position belongs to the inner stream, which is held by pointer and must
 * outlive this one.
 */
#include "IO/DataStream/EndianStream.h"

#include <cstring>

#include "memory/TrackedAllocator.h"
#include "lumora/os/Printer.h"

EndianStream::EndianStream(DataStream& inner, int order)
	: mInner(&inner), mSwap(order == kOrderBigEndian), mFailed(false)
{
	// Copied once: closing the inner stream later does not clear this flag.
	mOpen = inner.IsOpen();
}

int EndianStream::Close()
{
	mOpen = false;
	return 0;
}

std::uint32_t EndianStream::Swap(std::uint32_t value) const
{
	if (!mSwap)
		return value;
	// 0x11223344 becomes 0x44332211. Swapping twice restores the value, so reads and writes share
	// this method.
	return (value >> 24) | ((value >> 8) & 0xFF00u) | ((value << 8) & 0xFF0000u) | (value << 24);
}

static std::uint32_t fromLittleEndianBytes(const unsigned char* b)
{
	return std::uint32_t(b[0]) | (std::uint32_t(b[1]) << 8) | (std::uint32_t(b[2]) << 16) | (std::uint32_t(b[3]) << 24);
}

std::uint32_t EndianStream::ReadUInt32()
{
	// Zeroed first because a short read leaves the rest untouched: a lone byte 5 reads as 5, or as
	// 0x05000000 when swapped.
	unsigned char bytes[4] = {0, 0, 0, 0};
	mInner->Read(bytes, 4);
	return Swap(fromLittleEndianBytes(bytes));
}

std::int32_t EndianStream::ReadInt32()
{
	return std::int32_t(ReadUInt32());
}

std::int32_t EndianStream::PeekInt32()
{
	unsigned char bytes[4] = {0, 0, 0, 0};
	mInner->Peek(bytes, 4);
	return std::int32_t(Swap(fromLittleEndianBytes(bytes)));
}

std::int8_t EndianStream::ReadInt8()
{
	std::int8_t value = 0;
	mInner->Read(&value, 1);
	return value;
}

bool EndianStream::ReadBool()
{
	return ReadInt8() != 0;
}

int EndianStream::WriteUInt32(std::uint32_t value)
{
	std::uint32_t v = Swap(value);
	unsigned char bytes[4] = {(unsigned char)v, (unsigned char)(v >> 8), (unsigned char)(v >> 16), (unsigned char)(v >> 24)};
	return mInner->Write(bytes, 4);
}

int EndianStream::WriteInt32(std::int32_t value)
{
	return WriteUInt32(std::uint32_t(value));
}

int EndianStream::WriteInt8(std::int8_t value)
{
	return mInner->Write(&value, 1);
}

int EndianStream::Skip(int n)
{
	return Seek(n, 1);
}

char* EndianStream::GetSharedEmptyString()
{
	return MemSharedEmptyString();
}

void EndianStream::FreeString(char* text)
{
	// The shared text is recognised by its address, not by being empty.
	if (text && text != MemSharedEmptyString())
		MemFree(text, EMK_ARRAY);
}

char* EndianStream::ReadAndAllocateString()
{
	std::int32_t length = ReadInt32();
	if (length == 0)
		return GetSharedEmptyString();

	std::int64_t left = BytesLeft();
	// With 4 bytes left a length of 10 is refused. When the inner stream answers -1, the fixed
	// limit applies instead.
	bool tooLong = left >= 0 ? length > left : length > kMaxUncheckedString;
	if (length < 0 || tooLong)
	{
		lumora::os::Printer::logf(lumora::ELL_ERROR, "ReadAndAllocateString: refused a text length of %d with %lld bytes left", length, (long long)left);
		mFailed = true;
		// Going to the end keeps later reads from taking the refused text's bytes for values.
		Seek(0, 2);
		return GetSharedEmptyString();
	}

	char* text = static_cast<char*>(MemAlloc(std::uint32_t(length) + 1, "ReadAndAllocateString", 183, EMK_ARRAY));
	if (!text)
	{
		lumora::os::Printer::logf(lumora::ELL_ERROR, "ReadAndAllocateString: no memory for %d bytes", length);
		mFailed = true;
		return GetSharedEmptyString();
	}
	int got = Read(text, length);
	if (got < 0)
		got = 0;
	// Clears the unread tail and the terminator: 3 bytes read of 5 leave offsets 3, 4 and 5 to
	// zero.
	std::memset(text + got, 0, size_t(length - got) + 1);
	return text;
}

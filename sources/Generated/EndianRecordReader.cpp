/*
 * Reads bounds-checked integers, floats, strings and array counts from a stream in the stream's
 * byte order. The bytes come through take, which checks how many are left before it reads. The
 * first failure is logged and sticks: after it take leaves the stream alone and hands out zeros,
 * so callers may read a whole record and test for failure at the end. The stream is held by
 * pointer and must outlive the reader.
 */
#include "Generated/EndianRecordReader.h"

#include <cmath>
#include <cstring>

#include "IO/DataStream/EndianStream.h"
#include "lumora/os/Printer.h"
#include "memory/TrackedAllocator.h"

CEndianRecordReader::CEndianRecordReader(EndianStream& stream, const char* fileName)
	: stream(&stream), fileName(fileName ? fileName : "?")
{
}

void CEndianRecordReader::fail(const char* what)
{
	if (hasFailed)
		return;
	hasFailed = true;
	lumora::os::Printer::logf(lumora::ELL_ERROR, "%s: %s at byte %d", fileName, what ? what : "bad record", stream->Tell());
}

std::int64_t CEndianRecordReader::bytesLeft()
{
	return stream->BytesLeft();
}

bool CEndianRecordReader::fits(std::int64_t count)
{
	std::int64_t left = stream->BytesLeft();
	// A stream that cannot tell its size still gets a bound, so a wild length allocates nothing.
	return left >= 0 ? count <= left : count <= EndianStream::kMaxUncheckedString;
}

bool CEndianRecordReader::take(void* out, std::int64_t count, const char* what)
{
	if (!hasFailed && !fits(count))
		fail(what);
	if (hasFailed || !readExact(*stream, out, count))
	{
		fail(what);
		// The output is zeroed so that no caller sees stray bytes; count must not be negative,
		// since memset takes it unsigned.
		std::memset(out, 0, std::size_t(count));
		return false;
	}
	return true;
}

bool CEndianRecordReader::take32(std::uint32_t& out, const char* what)
{
	unsigned char b[4];
	if (!take(b, 4, what))
	{
		out = 0;
		return false;
	}
	// Bytes are joined by the stream's order, whatever the machine's own: 00 00 01 02 is 258 in a
	// big-endian stream and 33619968 in a little-endian one.
	if (stream->IsBigEndian())
		out = (std::uint32_t(b[0]) << 24) | (std::uint32_t(b[1]) << 16) | (std::uint32_t(b[2]) << 8) | b[3];
	else
		out = std::uint32_t(b[0]) | (std::uint32_t(b[1]) << 8) | (std::uint32_t(b[2]) << 16) | (std::uint32_t(b[3]) << 24);
	return true;
}

bool CEndianRecordReader::readInt32(std::int32_t& out)
{
	std::uint32_t bits = 0;
	bool ok = take32(bits, "the file ends inside an int32");
	out = std::int32_t(bits);
	return ok;
}

bool CEndianRecordReader::readUInt32(std::uint32_t& out)
{
	return take32(out, "the file ends inside a uint32");
}

bool CEndianRecordReader::readFloat(float& out)
{
	std::uint32_t bits = 0;
	bool ok = take32(bits, "the file ends inside a float");
	std::memcpy(&out, &bits, sizeof(out));
	// A NaN or infinity fails the whole reader, not just this value.
	if (ok && !std::isfinite(out))
	{
		fail("a float is not finite");
		ok = false;
	}
	if (!ok)
		out = 0.0f;
	return ok;
}

bool CEndianRecordReader::readUInt8(std::uint8_t& out)
{
	return take(&out, 1, "the file ends inside a byte");
}

bool CEndianRecordReader::readBool(bool& out)
{
	std::uint8_t byte = 0;
	bool ok = readUInt8(byte);
	out = byte != 0;
	return ok;
}

bool CEndianRecordReader::readString(char*& out)
{
	// The old string is freed first, so out must already hold one that FreeString accepts. The
	// shared empty string then stays in out on each failure, and only a complete read replaces it.
	EndianStream::FreeString(out);
	out = EndianStream::GetSharedEmptyString();
	std::int32_t length = 0;
	if (!readInt32(length))
		return false;
	if (length < 0)
	{
		fail("a string length is negative");
		return false;
	}
	if (length == 0)
		return true;
	if (!fits(length))
	{
		fail("a string is longer than the bytes left");
		return false;
	}
	char* text = static_cast<char*>(MemAlloc(std::uint32_t(length) + 1, "ReadAndAllocateString", 183, EMK_ARRAY));
	if (!text)
	{
		fail("no memory for a string");
		return false;
	}
	if (!take(text, length, "the file ends inside a string"))
	{
		MemFree(text, EMK_ARRAY);
		return false;
	}
	text[length] = '\0';
	out = text;
	return true;
}

bool CEndianRecordReader::readCount(std::int32_t& count, int minElementBytes)
{
	if (!readInt32(count))
		return false;
	// 0xFFFFFFFF, like 0, marks an array without elements.
	if (count == -1)
		count = 0;
	if (count < 0)
	{
		count = 0;
		fail("an array count is negative");
		return false;
	}
	// The smallest size the array can have is checked before a caller allocates for it: 100
	// elements of at least 4 bytes need 400, so 300 bytes left is a failure. The 64-bit product
	// can't overflow, and a minElementBytes of 0 or less turns the check off.
	std::int64_t need = std::int64_t(count) * (minElementBytes > 0 ? minElementBytes : 0);
	if (!fits(need))
	{
		count = 0;
		fail("an array count is larger than the bytes left");
		return false;
	}
	return true;
}

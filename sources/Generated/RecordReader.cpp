/*
 * Decodes the values of a generated record from a file, with a typed wrapper for each kind of
 * value around one bounded read, take. The first failure sets hasFailed, and from then on take
 * hands out zeros without reading, so callers can chain reads and ask failed() once.
 */
#include "Generated/RecordReader.h"

#include <cmath>
#include <cstring>

#include "lumora/os/Printer.h"
#include "memory/TrackedAllocator.h"

void releaseRecordString(SRecordString& s)
{
	if (s.text)
		MemFree(s.text, EMK_ARRAY);
	s.text = nullptr;
	s.length = 0;
}

CRecordReader::CRecordReader(FileSystemBase::File& file, const char* fileName)
	: file(&file), fileName(fileName ? fileName : "?")
{
}

void CRecordReader::fail(const char* what)
{
	if (hasFailed)
		return;
	hasFailed = true;
	lumora::os::Printer::logf(lumora::ELL_ERROR, "%s: %s at byte %lld", fileName, what ? what : "bad record", (long long)file->Tell());
}

std::int64_t CRecordReader::bytesLeft()
{
	std::int64_t left = file->GetSize() - file->Tell();
	return left > 0 ? left : 0;
}

bool CRecordReader::take(void* out, std::int64_t count, const char* what)
{
	// Checked before the file is touched: with 3 bytes left, a 4-byte read fails here and the log
	// gives the position where the value starts.
	if (!hasFailed && count > bytesLeft())
		fail(what);
	if (hasFailed || !readExact(*file, out, count))
	{
		// Does nothing if the reader had failed already; it counts when readExact itself falls
		// short.
		fail(what);
		std::memset(out, 0, std::size_t(count));
		return false;
	}
	return true;
}

bool CRecordReader::readInt32(std::int32_t& out)
{
	return take(&out, 4, "the file ends inside an int32");
}

bool CRecordReader::readUInt32(std::uint32_t& out)
{
	return take(&out, 4, "the file ends inside a uint32");
}

bool CRecordReader::readFloat(float& out)
{
	if (!take(&out, 4, "the file ends inside a float"))
		return false;
	if (!std::isfinite(out))
	{
		fail("a float is not finite");
		out = 0.0f;
		return false;
	}
	return true;
}

bool CRecordReader::readUInt8(std::uint8_t& out)
{
	return take(&out, 1, "the file ends inside a uint8");
}

bool CRecordReader::readString(SRecordString& s, const char* tag, int line)
{
	releaseRecordString(s);
	std::int32_t length = 0;
	if (!take(&length, 4, "the file ends inside a string length"))
		return false;
	if (length < 0)
	{
		fail("a string length is negative");
		return false;
	}
	// Comes before the allocation, so a corrupt length can't ask for a huge block.
	if (length > bytesLeft())
	{
		fail("a string is longer than the bytes left");
		return false;
	}
	// Widened before adding 1: the largest length, 2147483647, gives 2147483648, which would
	// overflow an int32.
	char* text = static_cast<char*>(MemAlloc(std::uint32_t(length) + 1, tag, line, EMK_ARRAY));
	if (!text)
	{
		fail("no memory for a string");
		return false;
	}
	if (!take(text, length, "the file ends inside a string"))
	{
		// The block isn't in s yet, so it must be freed here.
		MemFree(text, EMK_ARRAY);
		return false;
	}
	text[length] = '\0';
	s.length = length;
	s.text = text;
	return true;
}

bool CRecordReader::readCount(std::uint32_t& count, int minElementBytes)
{
	if (!take(&count, 4, "the file ends inside an array count"))
		return false;
	// Must come before the size check, which would otherwise refuse the marker as 4294967295
	// elements.
	if (count == 0xFFFFFFFFu)
		count = 0;
	// Multiplied in 64 bits: 0x40000001 elements of 4 bytes would wrap to 4 in 32 bits and pass.
	std::int64_t need = std::int64_t(count) * (minElementBytes > 0 ? minElementBytes : 0);
	if (need > bytesLeft())
	{
		count = 0;
		fail("an array count is larger than the bytes left");
		return false;
	}
	return true;
}

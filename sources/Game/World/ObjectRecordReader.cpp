/*
 * Decodes little-endian values from one record's bytes through a cursor that only moves forward.
 * Reads of fixed size go through take(), which checks the bytes left before it copies; strings and
 * arrays check their own length first. The first failure sets a lasting flag and moves the cursor
 * to the end, so a caller may chain reads and test the result once.
 */
#include "Game/World/ObjectRecordReader.h"

#include <cmath>
#include <cstring>
#include <string>

#include "lumora/os/Printer.h"

ObjectRecordReader::ObjectRecordReader(const unsigned char* inBytes, int inSize, const char* inFile, int inEntry)
	: bytes(inBytes), size(inBytes != nullptr && inSize > 0 ? inSize : 0), file(inFile != nullptr ? inFile : "?"),
	  entry(inEntry)
{
}

void ObjectRecordReader::fail(const char* reason)
{
	if (hasFailed)
		return;
	hasFailed = true;
	position = size;
	const std::string line = std::string(file) + ": entry " + std::to_string(entry) + ": " + reason + ", record refused";
	lumora::os::Printer::log("GameObjectManager", line.c_str(), lumora::ELL_ERROR);
}

bool ObjectRecordReader::take(void* out, int count)
{
	if (hasFailed)
		return false;
	// Compared with the bytes left instead of adding count to position, so a huge count cannot
	// overflow the int.
	if (count > size - position)
	{
		fail("the record is shorter than its reader");
		return false;
	}
	std::memcpy(out, bytes + position, static_cast<std::size_t>(count));
	position += count;
	return true;
}

bool ObjectRecordReader::readInt32(std::int32_t& out)
{
	unsigned char b[4] = {0, 0, 0, 0};
	const bool ok = take(b, 4);
	// Built byte by byte, so the result does not depend on the machine's byte order: 2C 01 00 00
	// gives 300.
	out = ok ? static_cast<std::int32_t>(std::uint32_t(b[0]) | std::uint32_t(b[1]) << 8 | std::uint32_t(b[2]) << 16 |
										 std::uint32_t(b[3]) << 24)
			 : 0;
	return ok;
}

bool ObjectRecordReader::peekInt32(std::int32_t& out) const
{
	out = 0;
	if (hasFailed || size - position < 4)
		return false;
	const unsigned char* b = bytes + position;
	out = static_cast<std::int32_t>(std::uint32_t(b[0]) | std::uint32_t(b[1]) << 8 | std::uint32_t(b[2]) << 16 |
									std::uint32_t(b[3]) << 24);
	return true;
}

bool ObjectRecordReader::readFloat(float& out)
{
	std::int32_t bits = 0;
	out = 0.0f;
	if (!readInt32(bits))
		return false;
	float value = 0.0f;
	std::memcpy(&value, &bits, sizeof value);
	if (!std::isfinite(value))
	{
		fail("a value is not a finite number");
		return false;
	}
	out = value;
	return true;
}

bool ObjectRecordReader::readBool(bool& out)
{
	unsigned char b = 0;
	const bool ok = take(&b, 1);
	out = ok && b != 0;
	return ok;
}

bool ObjectRecordReader::readString(std::string& out)
{
	out.clear();
	std::int32_t length = 0;
	if (!readInt32(length))
		return false;
	// Tested before the cast to size_t below, where -1 would become a huge length.
	if (length < 0)
	{
		fail("a negative string length");
		return false;
	}
	if (length > size - position)
	{
		fail("a string longer than the bytes left");
		return false;
	}
	out.assign(reinterpret_cast<const char*>(bytes + position), static_cast<std::size_t>(length));
	position += length;
	return true;
}

bool ObjectRecordReader::readInt32Array(std::vector<std::int32_t>& out)
{
	out.clear();
	std::int32_t count = 0;
	if (!readInt32(count))
		return false;
	if (count < 0)
	{
		fail("a negative count");
		return false;
	}
	// Dividing avoids the overflow of count * 4, and the test comes before resize so that a
	// damaged count cannot ask for gigabytes: with 10 bytes left, 2 values pass and 3 are refused.
	if (count > (size - position) / 4)
	{
		fail("a count larger than the bytes left");
		return false;
	}
	out.resize(static_cast<std::size_t>(count));
	for (std::int32_t& value : out)
		readInt32(value);
	return !hasFailed;
}

#include "lumora/core/UTF8Iteration.h"

namespace lumora
{
namespace core
{
namespace
{
// The count of continuation bytes the lead byte announces, or -1 for no lead byte.
int continuationCount(std::uint32_t b)
{
	if (b < 0x80)
		return 0;
	if (b >= 0xC0 && b <= 0xDF)
		return 1;
	if ((b & 0xF0) == 0xE0)
		return 2;
	if ((b & 0xF8) == 0xF0)
		return 3;
	return -1;
}

// The value of a lead byte and the have continuation bytes after it, in the form of that length.
std::uint32_t decode(const unsigned char* bytes, int have)
{
	const std::uint32_t b = bytes[0];
	switch (have)
	{
	case 0:
		return b;
	case 1:
		return ((b << 6) & 0x7C0) | (bytes[1] & 0x3F);
	case 2:
		return ((b << 12) & 0xFFFF) | ((bytes[1] << 6) & 0xFC0) | (bytes[2] & 0x3F);
	default:
		return ((b << 18) & 0x1C0000) | ((bytes[1] << 12) & 0x3F000) | ((bytes[2] << 6) & 0xFC0) | (bytes[3] & 0x3F);
	}
}
} // namespace

std::uint32_t iterateUTF8String(const char*& cursor)
{
	const unsigned char* bytes = reinterpret_cast<const unsigned char*>(cursor);
	if (bytes[0] == 0)
		return 0;
	const int count = continuationCount(bytes[0]);
	if (count < 0)
	{
		++cursor;
		return 0;
	}
	int have = 0;
	while (have < count && bytes[have + 1] != 0)
		++have;
	cursor += have + 1;
	// Cut short, the bytes before the zero read as the shorter form (a lead byte alone as itself).
	return decode(bytes, have);
}

} // namespace core
} // namespace lumora

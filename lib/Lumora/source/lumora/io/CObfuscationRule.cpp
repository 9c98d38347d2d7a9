/*
 * Scrambles and unscrambles the file-name map with a rolling key, and the first bytes of mapped
 * files with fixed amounts. All arithmetic is on bytes modulo 256, so subtracting undoes adding
 * exactly. Both map directions feed nextKey the plain bytes and must stay in step.
 */
#include "lumora/io/CObfuscationRule.h"

namespace lumora
{
namespace io
{

// The key of byte i + 1 comes from the key byte, i modulo 3 and the unscrambled bytes i, i-1, i-2,
// so the scrambler, which knows the plain text, follows the reader exactly.
unsigned char CObfuscationRule::nextKey(unsigned char key, std::size_t position, const unsigned char* lastThree)
{
	return (unsigned char)(key + 31u * unsigned(position % 3) + 7u * lastThree[0] + 3u * lastThree[1] + lastThree[2]);
}

void CObfuscationRule::unscrambleMap(unsigned char* bytes, std::size_t size, unsigned char key)
{
	// Byte 0 uses the key itself. With key 0xA7 a stored 0x08 gives 0x61, and the next key is 0xA7
	// + 7 * 0x61, cut to 0x4E.
	unsigned char current = key;
	unsigned char lastThree[3] = {0, 0, 0};  // newest first
	for (std::size_t i = 0; i < size; ++i)
	{
		bytes[i] = (unsigned char)(bytes[i] - current);
		lastThree[2] = lastThree[1];
		lastThree[1] = lastThree[0];
		lastThree[0] = bytes[i];
		current = nextKey(key, i, lastThree);
	}
}

void CObfuscationRule::scrambleMap(unsigned char* bytes, std::size_t size, unsigned char key)
{
	unsigned char current = key;
	unsigned char lastThree[3] = {0, 0, 0};
	for (std::size_t i = 0; i < size; ++i)
	{
		// The plain byte has to be remembered before it is overwritten, since the reader derives
		// its next key from plain text.
		lastThree[2] = lastThree[1];
		lastThree[1] = lastThree[0];
		lastThree[0] = bytes[i];
		bytes[i] = (unsigned char)(bytes[i] + current);
		current = nextKey(key, i, lastThree);
	}
}

core::stringc CObfuscationRule::buildScrambledMap(const std::vector<std::pair<core::stringc, core::stringc>>& storedAndRequested, unsigned char key)
{
	core::stringc text;
	for (const std::pair<core::stringc, core::stringc>& line : storedAndRequested)
	{
		// Names are joined unescaped, so a ':' or line break inside one would blur the line's
		// structure.
		text += line.first;
		text += ':';
		text += line.second;
		text += '\n';
	}
	text += EndMarker;
	scrambleMap(reinterpret_cast<unsigned char*>(text.data()), text.size(), key);
	return text;
}

// The position must be 0 to 3; it is not checked here, and both callers test it first.
unsigned char CObfuscationRule::headAmount(long long position)
{
	static const unsigned char amounts[HeadSize] = {0x4B, 0x53, 0x9D, 0x27};
	return amounts[position];
}

void CObfuscationRule::unscrambleHead(unsigned char* bytes, long long count, long long position)
{
	// The index into bytes and the file position differ: for a read at position 3, bytes[0] takes
	// the fourth amount and the loop ends.
	for (long long i = 0; i < count && position + i < HeadSize; ++i)
		if (position + i >= 0)
			bytes[i] = (unsigned char)(bytes[i] - headAmount(position + i));
}

void CObfuscationRule::scrambleHead(unsigned char* bytes, long long count, long long position)
{
	for (long long i = 0; i < count && position + i < HeadSize; ++i)
		if (position + i >= 0)
			bytes[i] = (unsigned char)(bytes[i] + headAmount(position + i));
}

} // namespace io
} // namespace lumora

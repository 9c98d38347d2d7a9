// Decoding UTF-8 one character at a time: every form, bytes that start no character, and
// sequences cut short by the closing zero.
#include <cstring>

#include <gtest/gtest.h>

#include "lumora/core/UTF8Iteration.h"

using lumora::core::iterateUTF8String;

TEST(UTF8Iteration, DecodesEachFormAndStopsAtTheClosingZero)
{
	struct Case
	{
		const char* bytes;
		std::uint32_t value;
		int length; // bytes the cursor moves
	};
	const Case kCases[] = {
		{"A", 0x41, 1},
		{"\xC3\xA9", 0xE9, 2},
		{"\xE2\x82\xAC", 0x20AC, 3},
		{"\xF0\x9F\x98\x80", 0x1F600, 4},
		{"\xA9z", 0, 1},          // a lone continuation byte
		{"\xF8\x80", 0, 1},       // no lead byte
		{"\xE2\x82", ((0xE2 << 6) & 0x7C0) | (0x82 & 0x3F), 2}, // cut by the zero: the two-byte form
		{"\xC3", 0xC3, 1},        // a lead byte alone reads as itself
		{"", 0, 0},
	};
	for (const Case& c : kCases)
	{
		SCOPED_TRACE(c.bytes);
		const char* cursor = c.bytes;
		EXPECT_EQ(iterateUTF8String(cursor), c.value);
		EXPECT_EQ(cursor - c.bytes, c.length);
	}
}

TEST(UTF8Iteration, WalksAWholeTextWithoutPassingItsEnd)
{
	const char* text = "a\xC3\xA9\xE2\x82";
	const char* cursor = text;
	std::uint32_t values[4] = {};
	int n = 0;
	while (*cursor != 0 && n < 4)
		values[n++] = iterateUTF8String(cursor);
	EXPECT_EQ(n, 3);
	EXPECT_EQ(values[0], 0x61u);
	EXPECT_EQ(values[1], 0xE9u);
	EXPECT_EQ(cursor, text + std::strlen(text));
}

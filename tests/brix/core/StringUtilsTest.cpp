/*
 * Pins down the results of case-blind comparison, bounded copying and byte filling.
 */
#include <gtest/gtest.h>

#include "brix/StringUtils.h"

namespace {

TEST(StringUtils, StricmpFoldsOnlyAsciiLetters)
{
	struct SCase { const char* a; const char* b; int expected; };
	// The last row's bytes differ as a letter's two cases do in Latin-1, yet stay unequal.
	const SCase cases[] = {
		{"Data", "dATA", 0},
		{"abc", "abd", -1},
		{"abd", "ABC", 1},
		{"ab", "abc", -1},
		{"", "", 0},
		{"[", "a", 1},   // '[' sorts after 'Z', the upper case of 'a'
		{"\xE9", "\xC9", 1},
	};
	for (const SCase& c : cases)
		EXPECT_EQ(brix::Stricmp(c.a, c.b), c.expected) << c.a << " vs " << c.b;
}

TEST(StringUtils, StrcpySafeCopiesAtMostSizeMinusOne)
{
	char buffer[6] = "zzzzz";
	// Size 4 allows three characters and the end mark at index 3, so index 4 keeps its 'z'.
	brix::Strcpy_s(buffer, 4, "abcdef");
	EXPECT_STREQ(buffer, "abc");
	EXPECT_EQ(buffer[4], 'z');
	brix::Strcpy_s(buffer, sizeof(buffer), "ab");
	EXPECT_STREQ(buffer, "ab");
	brix::Strcpy_s(buffer, 0, "x");
	EXPECT_STREQ(buffer, "ab");
}

TEST(StringUtils, MemsetUsesTheLowByte)
{
	unsigned char bytes[3] = {0, 0, 0};
	// 0x1AB is cut to 0xAB, and the count of 2 spares the third byte.
	EXPECT_EQ(brix::Memset(bytes, 0x1AB, 2), bytes);
	EXPECT_EQ(bytes[0], 0xAB);
	EXPECT_EQ(bytes[1], 0xAB);
	EXPECT_EQ(bytes[2], 0);
}

} // namespace

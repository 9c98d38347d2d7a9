#include <gtest/gtest.h>

#include <string>

#include "TandryManager/client/KYApiStrings.h"

namespace
{

TEST(ClientNumbers, WritesEveryRadixWithSignAndZero)
{
	struct SCase { int value; int radix; const char* expected; };
	const SCase cases[] = {
		{-255, 16, "-FF"},
		{0, 10, "0"},
		{35, 36, "Z"},
		{5, 2, "101"},
		{-2147483647 - 1, 10, "-2147483648"},   // the magnitude does not fit an int
		{42, 1, ""},                            // no such radix
	};
	for (const SCase& c : cases)
	{
		char text[40];
		EXPECT_STREQ(c.expected, KY_API_ITOA(c.value, text, c.radix)) << c.value << " in radix " << c.radix;
	}
	EXPECT_EQ(0, KY_API_ATOI(nullptr));
	EXPECT_EQ(12, KY_API_ATOI("  12x"));
	EXPECT_DOUBLE_EQ(2.5, KY_API_ATOF("2.5"));
}

TEST(ClientStrings, TrimsOnlyLeadingSpacesAndFindsFirstOrLast)
{
	char text[] = "  a b  ";
	KY_API_STRTRIM(text);
	EXPECT_STREQ("a b  ", text);

	const char* path = "a/b/c";
	EXPECT_EQ(path + 1, KY_API_STRCHR(path, '/', 1));
	EXPECT_EQ(path + 3, KY_API_STRCHR(path, '/', 0));
	EXPECT_EQ(nullptr, KY_API_STRCHR(path, 'x', 1));
}

TEST(ClientFields, CopiesFieldsBetweenSeparatorsAndAnswersTheirStart)
{
	struct SCase { const char* text; int n; const char* field; int start; };
	const SCase cases[] = {
		{"a||b", 1, "", -1},       // two separators in a row make an empty field
		{"a||b", 2, "b", 3},
		{"a||b", 3, "", -1},       // missing
		{"x|yz", 1, "yz", 2},      // the last field ends with the text
		{"|lead", 0, "", -1},
		{"solo", 0, "solo", 0},
	};
	for (const SCase& c : cases)
	{
		char field[16] = "junk";
		EXPECT_EQ(c.start, KY_API_PARSE_DATA(c.text, field, c.n, '|')) << c.text << " field " << c.n;
		EXPECT_STREQ(c.field, field) << c.text << " field " << c.n;

		char* copy = nullptr;
		EXPECT_EQ(c.start, KY_API_PARSE_DATA_NEW(c.text, &copy, c.n, '|'));
		EXPECT_STREQ(c.field, copy);
		delete[] copy;
	}
}

TEST(ClientFields, CutsAFieldToTheBufferItIsGiven)
{
	char field[4];
	EXPECT_EQ(2, KY_API_PARSE_DATA_CUT("a|abcdef|c", field, sizeof(field), 1, '|'));
	EXPECT_STREQ("abc", field);
}

} // namespace

/*
 * Fixes the exact output of the project's own printf-style formatter, including where it departs
 * from the C library. Small variadic wrappers turn a call into the va_list the formatter takes.
 * Tables of formatted and expected text cover numbers and strings, and direct calls cover stored
 * counts, cutting and width limits.
 */
#include <gtest/gtest.h>

#include <climits>
#include <string>

#include "brix/Vsnprintf.h"

namespace {

// Results longer than 255 characters would be cut by the local buffer, so the cases have to stay
// short.
std::string format(const char* text, ...)
{
	char buffer[256];
	va_list arguments;
	va_start(arguments, text);
	brix::Vsnprintf(buffer, sizeof(buffer), text, arguments);
	va_end(arguments);
	return buffer;
}

// The text is formatted while the table is being built, so every call in a table has run before
// its first comparison.
struct SFormatCase
{
	const char* why;
	std::string actual;
	const char* expected;
};

TEST(Vsnprintf, FormatsFixedPointAsTheConsoleDoes)
{
	// 2.675 is stored slightly below the half and gives 2.67, while 2.25 is exact and rounds up to
	// 2.3, where the C library usually gives 2.2. 0.99951 rounds to 1000 thousandths and carries
	// into the integer. In "%4.0f" the unprinted point takes one of the four places, leaving two
	// spaces before the 3.
	const SFormatCase cases[] = {
		{"binary value just below the half", format("%.2f", 2.675), "2.67"},
		{"halves round up, no point", format("%.0f", 0.5), "1"},
		{"halves round up on exact ties", format("%5.1f", 2.25), "  2.3"},
		{"negative half rounds away", format("%.0f", -0.5), "-1"},
		{"precision above 9 gives 9 digits", format("%.12f", 1.0 / 3.0), "0.333333333"},
		{"zero pad after the sign", format("%08.3f", -3.5), "-003.500"},
		{"default precision 6", format("%f", 1.5), "1.500000"},
		{"fraction carries into integer", format("%.3f", 0.99951), "1.000"},
		{"leading fraction zeros", format("%.3f", 2.05), "2.050"},
		{"left justified pads at the end", format("%-8.2f|", -1.5), "-1.50   |"},
		{"plus flag", format("%+.1f", 2.0), "+2.0"},
		{"space flag", format("% .1f", 2.0), " 2.0"},
		{"e and g print fixed point", format("%e %g %E", 2.5, 0.25, 1.0), "2.500000 0.250000 1.000000"},
		{"precision from argument", format("%.*f", 2, 3.14159), "3.14"},
		{"large values keep all digits", format("%.1f", 3e9), "3000000000.0"},
		{"long double", format("%.2Lf", 1.25L), "1.25"},
		{"not a number", format("%f", __builtin_nan("")), "nan"},
		{"infinity keeps its sign", format("%f|%5f", -__builtin_inf(), __builtin_inf()), "-inf|  inf"},
		{"padding counts a point even when none is printed", format("%4.0f|", 3.0), "  3|"},
	};
	for (const SFormatCase& c : cases)
		EXPECT_EQ(c.actual, c.expected) << c.why;
}

TEST(Vsnprintf, FormatsIntegersFromThirtyTwoBits)
{
	// Narrowing keeps the low bits: 65537 becomes 1 as a short, 40000 becomes 40000 - 65536 =
	// -25536, and 0x100000005 becomes 5. INT_MIN is a case of its own because its magnitude does
	// not fit an int.
	const SFormatCase cases[] = {
		{"unsigned of -1", format("%u", -1), "4294967295"},
		{"lower hex", format("%x", 255), "ff"},
		{"upper hex", format("%X", 255), "FF"},
		{"octal", format("%o", 8), "10"},
		{"left justified", format("%-6d|", 42), "42    |"},
		{"right justified", format("%6d|", 42), "    42|"},
		{"zero pad after the sign", format("%05d", -42), "-0042"},
		{"zero flag also when left justified", format("%-05d|", 42), "00042|"},
		{"precision gives zeros", format("%.4d", 7), "0007"},
		{"width beyond precision", format("%6.3d|", 7), "   007|"},
		{"plus and space", format("%+d % d %+d", 5, 5, -5), "+5  5 -5"},
		{"most negative", format("%d", INT_MIN), "-2147483648"},
		{"short", format("%hd %hd", 65537, 40000), "1 -25536"},
		{"long is cut to 32 bits", format("%ld %lld", 0x100000005L, 0x200000007LL), "5 7"},
		{"width from argument", format("%*d|%-*d|", 4, 7, 3, 8), "   7|8  |"},
		{"zero", format("%d %x", 0, 0), "0 0"},
		{"pointer", format("%p", reinterpret_cast<void*>(0x1234)), "1234"},
		{"hash accepted and ignored", format("%#x", 255), "ff"},
	};
	for (const SFormatCase& c : cases)
		EXPECT_EQ(c.actual, c.expected) << c.why;
}

TEST(Vsnprintf, FormatsTextCharactersAndMarks)
{
	const char* none = nullptr;
	// Has no end mark, so a precision of 3 must stop the reading after the third character.
	const char unterminated[3] = {'a', 'b', 'c'};
	// An unknown conversion swallows just its own letter: in "a%qb%wc" the q and w vanish, while b
	// and c print as ordinary text.
	const SFormatCase cases[] = {
		{"null string", format("%s", none), "<NULL>"},
		{"precision limits the characters", format("%.2s", "abcdef"), "ab"},
		{"precision stops before the end", format("%.3s|", unterminated), "abc|"},
		{"width pads with spaces", format("%5s|%-5s|", "ab", "ab"), "   ab|ab   |"},
		{"never zeros for strings", format("%05s", "ab"), "   ab"},
		{"character", format("%c%c", 'O', 'K'), "OK"},
		{"percent", format("100%%"), "100%"},
		{"unknown conversion prints nothing", format("a%qb%wc"), "abc"},
		{"a lone percent at the end", format("end%"), "end"},
	};
	for (const SFormatCase& c : cases)
		EXPECT_EQ(c.actual, c.expected) << c.why;
}

TEST(Vsnprintf, StoresTheCountSoFar)
{
	// Both start at -1 to show that a store took place. The count is taken where the mark stands:
	// 3 after "abc", 5 after "de".
	int count = -1;
	short shortCount = -1;
	EXPECT_EQ(format("abc%n%s%hn", &count, "de", &shortCount), "abcde");
	EXPECT_EQ(count, 3);
	EXPECT_EQ(shortCount, 5);
}

int intoBuffer(char* buffer, unsigned long size, const char* text, ...)
{
	va_list arguments;
	va_start(arguments, text);
	const int length = brix::Vsnprintf(buffer, size, text, arguments);
	va_end(arguments);
	return length;
}

// Takes a maximum besides the buffer size, and the answer is the length kept, not the full length.
int intoBufferCut(char* buffer, unsigned long size, unsigned long maximum, const char* text, ...)
{
	va_list arguments;
	va_start(arguments, text);
	const int length = brix::Vsnprintf_s(buffer, size, maximum, text, arguments);
	va_end(arguments);
	return length;
}

TEST(Vsnprintf, CutsToTheBufferAndAnswersTheFullLength)
{
	char buffer[8] = "xxxxxxx";
	// Size 4 stores three characters and the end mark, yet the answer is the 6 characters the
	// whole text needs.
	EXPECT_EQ(intoBuffer(buffer, 4, "abcdef"), 6);
	EXPECT_STREQ(buffer, "abc");
	EXPECT_EQ(buffer[4], 'x') << "nothing is written past the size";

	EXPECT_EQ(intoBuffer(buffer, 1, "abcdef"), 6);
	EXPECT_STREQ(buffer, "");

	EXPECT_EQ(intoBuffer(nullptr, 0, "%d-%s", 123, "four"), 8) << "a null buffer only counts";

	buffer[0] = 'q';
	EXPECT_EQ(intoBuffer(buffer, 0, "abc"), 3);
	EXPECT_EQ(buffer[0], 'q') << "a size of 0 stores nothing, not even the end mark";
}

TEST(Vsnprintf, SafeFormsCutAtTheMaximum)
{
	char buffer[8];
	EXPECT_EQ(intoBufferCut(buffer, sizeof(buffer), 3, "abcdef"), 3);
	EXPECT_STREQ(buffer, "abc");
	EXPECT_EQ(intoBufferCut(buffer, sizeof(buffer), 6, "ab"), 2);
	EXPECT_STREQ(buffer, "ab");
	// A maximum of 100 exceeds the 8-byte buffer, so 7 characters are kept and 7 is answered.
	EXPECT_EQ(intoBufferCut(buffer, sizeof(buffer), 100, "abcdefghijk"), 7) << "maximum taken as size - 1";
	EXPECT_STREQ(buffer, "abcdefg");

	char fixed[1024];
	EXPECT_EQ(brix::Sprintf_s(fixed, "%s=%d", "level", 3), 7);
	EXPECT_STREQ(fixed, "level=3");
}

TEST(Vsnprintf, HugeWidthsAreBounded)
{
	EXPECT_EQ(intoBuffer(nullptr, 0, "%99999999999d", 1), 65536);
	// A negative width argument means left justified with its magnitude, and INT_MIN cannot be
	// negated as an int, so the bound must hold here too. The null buffer means the characters are
	// just counted.
	EXPECT_EQ(intoBuffer(nullptr, 0, "%*d", INT_MIN, 1), 65536);
}

} // namespace

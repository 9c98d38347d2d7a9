/*
 * Checks the conversions between text and numbers and between narrow and wide text. A table pins
 * down the float grammar, including where reading stops; formatting is compared with fixed texts,
 * narrow and wide. One test fills the process buffer heap to show that formatting integers does
 * not depend on it.
 */
#include <gtest/gtest.h>

#include <climits>
#include <cmath>
#include <cstring>

#include "lumora/core/InitSteps.h"
#include "lumora/core/ProcessBuffer.h"
#include "lumora/core/TextConversions.h"

using namespace lumora::core;

namespace
{

struct FloatParseCase
{
	const char* text;
	float value;
	// Characters read, counted from the start of the text; 0 means that no number was found.
	int consumed;
};

const FloatParseCase kFloatParseCases[] = {
	{"12.5", 12.5f, 4},
	{".5", 0.5f, 2},
	{"-3", -3.0f, 2},
	{"2.5e3", 2500.0f, 5},
	{"1e5", 1.0f, 1},        // an exponent is only read after a point
	{"1.5e-2", 0.015f, 6},
	{"1.5e+2", 1.5f, 4},     // '+' is not taken: exponent 0, stops at '+'
	{"+5", 0.0f, 0},
	{"abc", 0.0f, 0},
	{"", 0.0f, 0},
	{"7.", 7.0f, 2},
	{"3.14abc", 3.14f, 4},
	{"1E5", 1.0f, 1},
	{"1.0E5", 1.0f, 3},
	{" 1", 0.0f, 0},         // no white space skipped
	{"4294967296", 0.0f, 10}, // the integer part wraps at 32 bits
	{"0.123456789012345", 0.123456789f, 17}, // long fractions do not wrap
	{"0.0e400", 0.0f, 7},    // zero stays zero under a huge exponent
};

} // namespace

TEST(TextConversions, ParseFloatReadsTheEngineNumberGrammar)
{
	for (const FloatParseCase& c : kFloatParseCases)
	{
		// A value that no case expects, so a parse that reads nothing must still write its 0.
		float value = -99.0f;
		const char* end = parseFloat(c.text, value);
		EXPECT_EQ(end - c.text, c.consumed) << c.text;
		EXPECT_FLOAT_EQ(value, c.value) << c.text;
	}
}

TEST(TextConversions, ParseFloatOfALoneMinusIsNegativeZero)
{
	const char* text = "-";
	float value = 1.0f;
	EXPECT_EQ(parseFloat(text, value), text + 1);
	// Negative zero equals 0.0f, so only the sign bit checked below tells them apart.
	EXPECT_EQ(value, 0.0f);
	EXPECT_TRUE(std::signbit(value));
}

TEST(TextConversions, IntegersFormatInFull)
{
	struct Case { std::int32_t value; const char* text; };
	// INT_MIN is the edge case: its magnitude, 2147483648, does not fit in 32 signed bits.
	const Case cases[] = {{0, "0"}, {42, "42"}, {-1, "-1"}, {INT_MAX, "2147483647"}, {INT_MIN, "-2147483648"}};
	for (const Case& c : cases)
	{
		EXPECT_EQ(intToString(c.value), c.text);
		EXPECT_EQ(intToStringW(c.value), widenString(c.text));
	}
}

TEST(TextConversions, IntegersFormatEvenWhenTheScratchHeapIsFull)
{
	lumora::init();
	// The data and two 4-byte tags fill the whole heap.
	void* all = allocProcessBuffer(262144 - 8);
	ASSERT_TRUE(isInProcessBufferHeap(all));
	// With the excess path off as well, a request for scratch memory gets null, yet the texts must
	// come out whole.
	setProcessBufferHeapExcessEnabled(false);
	EXPECT_EQ(intToString(-12345), "-12345");
	EXPECT_EQ(intToStringW(678), L"678");
	setProcessBufferHeapExcessEnabled(true);
	releaseProcessBuffer(all);
	EXPECT_EQ(getProcessBufferHeapUsedBytes(), 0u);
	lumora::exit();
}

TEST(TextConversions, FloatsFormatAsADefaultStream)
{
	struct Case { float value; const char* text; };
	// Six significant digits, as a stream prints by default: 1234567 becomes 1.23457e+06, and 128
	// / 255 becomes 0.501961.
	const Case cases[] = {
		{1.0f, "1"}, {0.5f, "0.5"}, {100.0f, "100"}, {0.1f, "0.1"}, {1234567.0f, "1.23457e+06"},
		{0.00001f, "1e-05"}, {128.0f / 255.0f, "0.501961"}, {-0.0f, "-0"},
	};
	for (const Case& c : cases)
	{
		EXPECT_EQ(floatToString(c.value), c.text);
		EXPECT_EQ(floatToStringW(c.value), widenString(c.text));
	}
}

TEST(TextConversions, WideningSignExtendsAndNarrowingKeepsTheLowByte)
{
	const stringw wide = widenString("\xE9");
	ASSERT_EQ(wide.size(), 1u);
	// As a signed char 0xE9 is -23, which widens to 0xFFFFFFE9 and not to 0xE9.
	EXPECT_EQ(static_cast<std::uint32_t>(wide[0]), 0xFFFFFFE9u);
	EXPECT_EQ(narrowString(wide.c_str()), "\xE9");

	const wchar_t smiley[] = {static_cast<wchar_t>(0x263A), 0};
	// The low byte of 0x263A is 0x3A, the colon; the upper byte is lost.
	EXPECT_EQ(narrowString(smiley), ":");

	const char bytes[] = "A\x7F\x80\xFFz";
	// Sign extension leaves the low byte alone, so bytes from 0x80 up survive the round trip.
	EXPECT_EQ(narrowString(widenString(bytes).c_str()), bytes);
	EXPECT_EQ(widenString(nullptr), L"");
	EXPECT_EQ(narrowString(nullptr), "");
}

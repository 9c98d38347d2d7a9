/*
 * Converts between numbers and text and between narrow and wide characters, without using the
 * locale for parsing or widening. Parsing accumulates digits in 32-bit integers and scales them as
 * floats, reporting where it stopped through the returned pointer. The integer writers format in a
 * process buffer, with a stack array as reserve, and copy the result into the string before giving
 * the buffer back.
 */
#include "lumora/core/TextConversions.h"

#include <cmath>
#include <cstdio>
#include <cwchar>
#include <sstream>

#include "lumora/core/ProcessBuffer.h"

namespace lumora
{
namespace core
{
namespace
{

constexpr float kFractionTable[16] = {0.0f, 1e-1f, 1e-2f, 1e-3f, 1e-4f, 1e-5f, 1e-6f, 1e-7f,
	1e-8f, 1e-9f, 1e-10f, 1e-11f, 1e-12f, 1e-13f, 1e-14f, 1e-15f};

// Fraction digits past nine would wrap the 32-bit accumulator; they are read and ignored, far
// beyond what a float holds.
constexpr int kMaxFractionDigits = 9;

constexpr int kScratchChars = 17;
constexpr int kFormatLimit = 16;

bool isDigit(char c)
{
	return c >= '0' && c <= '9';
}

const char* readDigits(const char* text, std::uint32_t& value)
{
	// With no digit present the value is 0 and the pointer does not move; values beyond 32 bits
	// wrap.
	value = 0;
	for (; isDigit(*text); ++text)
		value = value * 10u + static_cast<std::uint32_t>(*text - '0');
	return text;
}

} // namespace

const char* parseFloat(const char* text, float& out)
{
	out = 0.0f;
	if (!text)
		return text;
	const bool negative = *text == '-';
	if (negative)
		++text;

	std::uint32_t whole = 0;
	text = readDigits(text, whole);
	float value = static_cast<float>(whole);

	if (*text == '.')
	{
		// For "12.5e-1" the whole part is 12, the fraction 5 with one digit, so 12 + 5 * 0.1 =
		// 12.5, and the exponent makes it 1.25.
		++text;
		std::uint32_t fraction = 0;
		int digits = 0;
		for (; isDigit(*text); ++text)
		{
			// The loop still steps over surplus digits so that an exponent behind them is found,
			// while digits stays a valid table index.
			if (digits == kMaxFractionDigits)
				continue;
			fraction = fraction * 10u + static_cast<std::uint32_t>(*text - '0');
			++digits;
		}
		value += static_cast<float>(fraction) * kFractionTable[digits];

		// An exponent is looked for only after a point: "1e5" gives 1 and stops at the 'e', while
		// "1.e5" gives 100000.
		if (*text == 'e')
		{
			++text;
			const bool negativeExponent = *text == '-';
			if (negativeExponent)
				++text;
			std::uint32_t exponent = 0;
			text = readDigits(text, exponent);
			float power = static_cast<float>(exponent);
			if (negativeExponent)
				power = -power;
			// Zero stays zero: a huge exponent would otherwise make 0 * inf a NaN.
			if (value != 0.0f)
				value *= static_cast<float>(std::pow(10.0, static_cast<double>(power)));
		}
	}

	out = negative ? -value : value;
	return text;
}

stringc intToString(std::int32_t value)
{
	char fallback[kScratchChars];
	char* scratch = static_cast<char*>(allocProcessBuffer(kScratchChars));
	// A full heap with excess off gives no scratch block; the stack serves then.
	char* buffer = scratch ? scratch : fallback;
	// The longest value, "-2147483648", takes 11 characters and the closing zero, well within the
	// limit.
	std::snprintf(buffer, kFormatLimit, "%d", static_cast<int>(value));
	stringc text(buffer);
	releaseProcessBuffer(scratch);
	return text;
}

stringw intToStringW(std::int32_t value)
{
	wchar_t fallback[kScratchChars];
	// The heap counts bytes, whereas the limit given to swprintf counts wide characters.
	wchar_t* scratch = static_cast<wchar_t*>(allocProcessBuffer(kScratchChars * sizeof(wchar_t)));
	wchar_t* buffer = scratch ? scratch : fallback;
	std::swprintf(buffer, kFormatLimit, L"%d", static_cast<int>(value));
	stringw text(buffer);
	releaseProcessBuffer(scratch);
	return text;
}

stringc floatToString(float value)
{
	std::ostringstream stream;
	stream << value;
	const std::string text = stream.str();
	return stringc(text.data(), text.size());
}

stringw floatToStringW(float value)
{
	return widenString(floatToString(value).c_str());
}

stringw widenString(const char* text)
{
	stringw wide;
	if (!text)
		return wide;
	for (; *text; ++text)
		wide.push_back(static_cast<wchar_t>(static_cast<signed char>(*text)));
	return wide;
}

stringw widenBytes(const char* text)
{
	stringw wide;
	if (!text)
		return wide;
	for (; *text; ++text)
		wide.push_back(static_cast<wchar_t>(static_cast<unsigned char>(*text)));
	return wide;
}

stringc narrowString(const wchar_t* text)
{
	stringc narrow;
	if (!text)
		return narrow;
	// Keeping the low byte undoes both widenString and widenBytes; other characters lose their
	// upper bits, so U+0141 becomes 'A'.
	for (; *text; ++text)
		narrow.push_back(static_cast<char>(static_cast<std::uint32_t>(*text) & 0xFFu));
	return narrow;
}

} // namespace core
} // namespace lumora

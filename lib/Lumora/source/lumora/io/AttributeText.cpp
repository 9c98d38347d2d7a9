/*
 * Converts attribute values between text and numbers or raw bytes, with fixed results for null,
 * out-of-range and malformed input.
 */
#include "lumora/io/AttributeText.h"

#include <cerrno>
#include <climits>
#include <cstdlib>
#include <cstring>

namespace lumora
{
namespace io
{

std::int32_t textToInt(const char* text)
{
	if (!text)
		return 0;
	// strtoll stops at the limits of long long, so even longer numbers reach the clamps below:
	// "99999999999" gives 2147483647.
	const long long value = std::strtoll(text, nullptr, 10);
	if (value > INT32_MAX)
		return INT32_MAX;
	if (value < INT32_MIN)
		return INT32_MIN;
	return static_cast<std::int32_t>(value);
}

core::stringc bytesToHex(const void* data, std::int32_t size)
{
	static const char kDigits[] = "0123456789abcdef";
	core::stringc text;
	if (!data || size <= 0)
		return text;
	const unsigned char* bytes = static_cast<const unsigned char*>(data);
	// Widening before doubling matters: a size above 1073741823 would overflow 32 bits.
	text.reserve(static_cast<std::size_t>(size) * 2);
	for (std::int32_t i = 0; i < size; ++i)
	{
		text += kDigits[bytes[i] >> 4];
		text += kDigits[bytes[i] & 0xF];
	}
	return text;
}

namespace
{
unsigned char hexDigit(char c)
{
	if (c >= '0' && c <= '9')
		return static_cast<unsigned char>(c - '0');
	if (c >= 'a' && c <= 'f')
		return static_cast<unsigned char>(c - 'a' + 10);
	return 0;
}
} // namespace

void hexToBytes(const core::stringc& text, void* out, std::int32_t maxLength)
{
	if (!out || maxLength <= 0)
		return;
	unsigned char* bytes = static_cast<unsigned char*>(out);
	std::memset(bytes, 0, static_cast<std::size_t>(maxLength));
	const std::size_t length = text.size();
	// The text "abc" with maxLength 3 gives the bytes 0xAB, 0xC0 and 0x00; text beyond 2 *
	// maxLength digits is ignored.
	for (std::size_t i = 0; i < static_cast<std::size_t>(maxLength) && 2 * i < length; ++i)
	{
		unsigned char value = static_cast<unsigned char>(hexDigit(text[2 * i]) << 4);
		if (2 * i + 1 < length)
			value |= hexDigit(text[2 * i + 1]);
		bytes[i] = value;
	}
}

} // namespace io
} // namespace lumora

#include "TandryManager/TandryBase64.h"

std::string TandryBase64::Encode(const unsigned char* data, int length)
{
	static const char kAlphabet[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
	if (data == nullptr || length <= 0)
		return std::string();
	std::string text((static_cast<std::size_t>(length) + 2) / 3 * 4, '=');
	char* out = text.data();
	int i = 0;
	for (; i + 2 < length; i += 3, out += 4)
	{
		const unsigned group = (data[i] << 16) | (data[i + 1] << 8) | data[i + 2];
		out[0] = kAlphabet[(group >> 18) & 63];
		out[1] = kAlphabet[(group >> 12) & 63];
		out[2] = kAlphabet[(group >> 6) & 63];
		out[3] = kAlphabet[group & 63];
	}
	if (i < length)
	{
		// The last group of one or two bytes; the padding '=' are already in place.
		const bool two = i + 1 < length;
		const unsigned group = (data[i] << 16) | (two ? data[i + 1] << 8 : 0);
		out[0] = kAlphabet[(group >> 18) & 63];
		out[1] = kAlphabet[(group >> 12) & 63];
		if (two)
			out[2] = kAlphabet[(group >> 6) & 63];
	}
	return text;
}

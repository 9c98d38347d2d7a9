#include "TandryManager/TandryBase64.h"

std::string TandryBase64::Encode(const unsigned char* data, int length)
{
	static const char kAlphabet[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
	std::string text;
	if (data == nullptr || length <= 0)
		return text;
	text.reserve((static_cast<std::size_t>(length) + 2) / 3 * 4);
	int i = 0;
	for (; i + 2 < length; i += 3)
	{
		const unsigned group = (data[i] << 16) | (data[i + 1] << 8) | data[i + 2];
		text += kAlphabet[(group >> 18) & 63];
		text += kAlphabet[(group >> 12) & 63];
		text += kAlphabet[(group >> 6) & 63];
		text += kAlphabet[group & 63];
	}
	if (i < length)
	{
		const bool two = i + 1 < length;
		const unsigned group = (data[i] << 16) | (two ? data[i + 1] << 8 : 0);
		text += kAlphabet[(group >> 18) & 63];
		text += kAlphabet[(group >> 12) & 63];
		text += two ? kAlphabet[(group >> 6) & 63] : '=';
		text += '=';
	}
	return text;
}

#ifndef PLATFORM_HOST_HOSTTEXT_H
#define PLATFORM_HOST_HOSTTEXT_H

#include <cctype>
#include <cstring>
#include <string>

namespace host
{

//! The text with its ASCII letters in lower case (URL schemes and hosts, HTML names).
inline std::string lowerAscii(std::string text)
{
	for (char& c : text)
		c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
	return text;
}

//! True for the ASCII letters and digits, whatever the locale.
inline bool isAsciiAlnum(unsigned char c) { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9'); }

//! Appends the byte as "%XX" (upper-case hex).
inline void appendPercentEscape(std::string& out, unsigned char c)
{
	static const char kHex[] = "0123456789ABCDEF";
	out += '%';
	out += kHex[c >> 4];
	out += kHex[c & 15];
}

//! The text with every byte but ASCII letters, digits and the bytes of keep written as "%XX".
inline std::string percentEncodeAllBut(const std::string& text, const char* keep)
{
	std::string out;
	for (const char ch : text)
	{
		const unsigned char c = static_cast<unsigned char>(ch);
		if (isAsciiAlnum(c) || (c != 0 && std::strchr(keep, ch) != nullptr))
			out += ch;
		else
			appendPercentEscape(out, c);
	}
	return out;
}

} // namespace host

#endif

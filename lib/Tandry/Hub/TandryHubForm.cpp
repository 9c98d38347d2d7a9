#include "Hub/TandryHubForm.h"

#include <cstring>

namespace tandry
{
namespace
{
void percent(std::string& out, unsigned char c)
{
	static const char kHex[] = "0123456789ABCDEF";
	out += '%';
	out += kHex[c >> 4];
	out += kHex[c & 15];
}
} // namespace

std::string formValue(const std::string& value)
{
	std::string out;
	for (const char ch : value)
	{
		const unsigned char c = static_cast<unsigned char>(ch);
		if (c <= 0x20 || c == 0x7F || std::strchr("%&=+;#", ch) != nullptr)
			percent(out, c);
		else
			out += ch;
	}
	return out;
}

std::string pathSegment(const std::string& value)
{
	if (value == "." || value == "..")
		return value == "." ? "%2E" : "%2E%2E";
	std::string out;
	for (const char ch : value)
	{
		const unsigned char c = static_cast<unsigned char>(ch);
		const bool plain = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || std::strchr("-._~", ch) != nullptr;
		if (plain && c != 0)
			out += ch;
		else
			percent(out, c);
	}
	return out;
}

} // namespace tandry

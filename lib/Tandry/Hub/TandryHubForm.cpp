#include "Hub/TandryHubForm.h"

#include <cstring>

#include "host/HostText.h"

namespace tandry
{

std::string formValue(const std::string& value)
{
	std::string out;
	for (const char ch : value)
	{
		const unsigned char c = static_cast<unsigned char>(ch);
		if (c <= 0x20 || c == 0x7F || std::strchr("%&=+;#", ch) != nullptr)
			host::appendPercentEscape(out, c);
		else
			out += ch;
	}
	return out;
}

std::string pathSegment(const std::string& value)
{
	if (value == "." || value == "..")
		return value == "." ? "%2E" : "%2E%2E";
	return host::percentEncodeAllBut(value, "-._~@");
}

} // namespace tandry

#ifndef PLATFORM_HOST_HOSTTEXT_H
#define PLATFORM_HOST_HOSTTEXT_H

#include <cctype>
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

} // namespace host

#endif

#ifndef DATA_TEXT_UTF8TEXT_H
#define DATA_TEXT_UTF8TEXT_H

#include <cstddef>

namespace utf8text
{

//! A byte that continues a character rather than starting one.
inline bool isContinuation(unsigned char byte)
{
	return (byte & 0xC0u) == 0x80u;
}

//! The longest prefix of text's length bytes no longer than limit that ends on a character
//! boundary.
inline std::size_t boundaryBefore(const char* text, std::size_t length, std::size_t limit)
{
	if (length <= limit)
		return length;
	std::size_t cut = limit;
	while (cut > 0 && isContinuation(static_cast<unsigned char>(text[cut])))
		--cut;
	return cut;
}

} // namespace utf8text

#endif

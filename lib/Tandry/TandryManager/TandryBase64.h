#ifndef TANDRY_TANDRYBASE64_H
#define TANDRY_TANDRYBASE64_H

#include <string>

//! Base64 with the standard alphabet and '=' padding: 4 characters per started group of 3 bytes.
class TandryBase64
{
public:
	//! The encoding of length bytes; the empty text for null data or a length not above 0.
	static std::string Encode(const unsigned char* data, int length);
};

#endif

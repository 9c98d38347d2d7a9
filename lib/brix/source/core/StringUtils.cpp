/*
 * Forwards to the C string functions, and adds a case-blind compare and a bounded copy of its own.
 * The forwarding calls add no checks, so texts must be terminated and Strcpy's destination large
 * enough.
 */
#include "brix/StringUtils.h"

#include <cstring>

namespace brix {

void* Memset(void* buffer, int value, unsigned long size)
{
	return std::memset(buffer, value & 0xFF, size);
}

unsigned long Strlen(const char* text)
{
	return std::strlen(text);
}

int Strcmp(const char* a, const char* b)
{
	return std::strcmp(a, b);
}

int Strncmp(const char* a, const char* b, unsigned long count)
{
	return std::strncmp(a, b, count);
}

char* Strcpy(char* destination, const char* source)
{
	return std::strcpy(destination, source);
}

int Stricmp(const char* a, const char* b)
{
	for (;; ++a, ++b)
	{
		// Unsigned, so bytes above 127 sort after ASCII instead of turning negative.
		unsigned char left = static_cast<unsigned char>(*a);
		unsigned char right = static_cast<unsigned char>(*b);
		if (left >= 'a' && left <= 'z')
			left = static_cast<unsigned char>(left - 'a' + 'A');
		if (right >= 'a' && right <= 'z')
			right = static_cast<unsigned char>(right - 'a' + 'A');
		if (left != right)
			return left < right ? -1 : 1;
		if (left == 0)
			return 0;
	}
}

char* Strcpy_s(char* destination, unsigned long size, const char* source)
{
	if (size == 0)
		return destination;
	unsigned long i = 0;
	// Keeps one place for the terminator: size 4 and "hello" give "hel".
	for (; i + 1 < size && source[i] != '\0'; ++i)
		destination[i] = source[i];
	destination[i] = '\0';
	return destination;
}

} // namespace brix

#ifndef BRIX_VSNPRINTF_H
#define BRIX_VSNPRINTF_H

#include <cstdarg>

namespace brix {

//! The program's own printf-style formatter. Stores output while fewer than size - 1 characters
//! are stored, always terminates (when size is at least 1 and the buffer not null) and answers
//! the length the whole output has, which may exceed the size. A null buffer only counts.
//! Floating-point conversions (f e g E G) all print fixed-point with at most 9 fraction digits;
//! integers are formatted from 32 bits; an unknown conversion prints nothing.
int Vsnprintf(char* buffer, unsigned long size, const char* format, va_list arguments);

//! Same as Vsnprintf.
int Vsprintf_s(char* buffer, unsigned long size, const char* format, va_list arguments);

//! Formats, then cuts the text to n = min(full length, maximum) characters and answers n. A
//! maximum that is not below the size is taken as size - 1.
int Vsnprintf_s(char* buffer, unsigned long size, unsigned long maximum, const char* format,
                va_list arguments);

//! Vsnprintf with the arguments inline.
int Snprintf(char* buffer, unsigned long size, const char* format, ...)
	__attribute__((format(printf, 3, 4)));

//! Vsprintf_s into a fixed array.
template <unsigned long N>
int Sprintf_s(char (&buffer)[N], const char* format, ...)
{
	va_list arguments;
	va_start(arguments, format);
	const int length = Vsprintf_s(buffer, N, format, arguments);
	va_end(arguments);
	return length;
}

} // namespace brix

#endif

/*
 * Formats the failure text, writes it with file and line to stderr, flushes and aborts, so callers
 * never get the int result.
 */
#include "brix/Assert.h"

#include <cstdarg>
#include <cstdio>
#include <cstdlib>

#include "brix/Vsnprintf.h"

namespace brix {

int Assert(const char* file, int line, const char* format, ...)
{
	char message[1024];
	va_list arguments;
	va_start(arguments, format);
	Vsnprintf(message, sizeof(message), format ? format : "", arguments);
	va_end(arguments);
	std::fprintf(stderr, "%s(%d): %s\n", file ? file : "?", line, message);
	std::fflush(stderr);
	std::abort();
}

} // namespace brix

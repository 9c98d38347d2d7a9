/*
 * Formats printf-style diagnostics into one static buffer and passes the text to the single
 * registered callback; the two variadic functions differ just in the error flag they hand on.
 */
#include "vecta/log.h"

#include <cstdarg>
#include <cstdio>

namespace vecta
{

namespace
{
log_callback s_log_callback = nullptr;
char s_log_buffer[500];
bool s_verbose_parse = false;

void deliver(bool error, const char* format, va_list args)
{
	// vsnprintf ends the text with a null even when it cuts it, so a 600-character message arrives
	// as its first 499.
	std::vsnprintf(s_log_buffer, sizeof(s_log_buffer), format, args);
	s_log_callback(error, s_log_buffer);
}
} // namespace

void register_log_callback(log_callback callback)
{
	s_log_callback = callback;
}

void log_error(const char* format, ...)
{
	if (!s_log_callback)
		return;
	va_list args;
	va_start(args, format);
	deliver(true, format, args);
	va_end(args);
}

void log_msg(const char* format, ...)
{
	if (!s_log_callback)
		return;
	va_list args;
	va_start(args, format);
	deliver(false, format, args);
	va_end(args);
}

void standard_logger(bool error, const char* message)
{
	std::fputs(message, error ? stderr : stdout);
}

bool get_verbose_parse()
{
	return s_verbose_parse;
}

void set_verbose_parse(bool verbose)
{
	s_verbose_parse = verbose;
}

} // namespace vecta

/*
 * Forwards static log calls to the logger in Printer::Logger, which does the level filtering. The
 * pointer is read anew on each call, so installing or clearing a logger takes effect at the next
 * one. print bypasses it and writes to standard output.
 */
#include "lumora/os/Printer.h"

#include <cstdarg>
#include <cstdio>

#include "lumora/os/CLogger.h"

namespace lumora
{
namespace os
{

CLogger* Printer::Logger = nullptr;

void Printer::log(const char* text, ELOG_LEVEL level)
{
	if (Logger)
		Logger->log(text, level);
}

void Printer::log(const char* text, const char* hint, ELOG_LEVEL level)
{
	if (Logger)
		Logger->log(text, hint, level);
}

void Printer::log(const wchar_t* text, ELOG_LEVEL level)
{
	if (Logger)
		Logger->log(text, level);
}

void Printer::log(const wchar_t* text, const wchar_t* hint, ELOG_LEVEL level)
{
	if (Logger)
		Logger->log(text, hint, level);
}

void Printer::logf(ELOG_LEVEL level, const char* format, ...)
{
	if (!Logger)
		return;
	// The logger takes a va_list because variable arguments cannot be passed on directly; va_end
	// must follow its use.
	va_list args;
	va_start(args, format);
	Logger->logf(level, format, args);
	va_end(args);
}

void Printer::setLogLevel(ELOG_LEVEL level)
{
	if (Logger)
		Logger->setLogLevel(level);
}

ELOG_LEVEL Printer::getLogLevel()
{
	return Logger ? Logger->getLogLevel() : ELL_NONE;
}

void Printer::print(const char* format, ...)
{
	if (!format)
		return;
	va_list args;
	va_start(args, format);
	std::vprintf(format, args);
	va_end(args);
	std::putchar('\n');
}

} // namespace os
} // namespace lumora

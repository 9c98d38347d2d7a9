#ifndef LUMORA_OS_PRINTER_H
#define LUMORA_OS_PRINTER_H

#include "lumora/os/ELOG_LEVEL.h"

namespace lumora
{
class CLogger;

namespace os
{

//! The engine's static logging front. Every call forwards to the installed logger and does
//! nothing when none is installed (the default), so getLogLevel then answers ELL_NONE.
class Printer
{
public:
	//! The installed logger, or null. Not owned: whoever installs it keeps it alive and clears this.
	static CLogger* Logger;

	static void log(const char* text, ELOG_LEVEL level = ELL_INFORMATION);
	//! The hint is a second text, usually the file name or the object concerned.
	static void log(const char* text, const char* hint, ELOG_LEVEL level = ELL_INFORMATION);
	static void log(const wchar_t* text, ELOG_LEVEL level = ELL_INFORMATION);
	static void log(const wchar_t* text, const wchar_t* hint, ELOG_LEVEL level = ELL_INFORMATION);

	//! Formats a line printf-style for the logger.
	static void logf(ELOG_LEVEL level, const char* format, ...) __attribute__((format(printf, 2, 3)));

	//! Sets the logger's level; nothing without a logger.
	static void setLogLevel(ELOG_LEVEL level);

	//! The logger's level, or ELL_NONE without a logger.
	static ELOG_LEVEL getLogLevel();

	//! Formats to standard output and ends the line; no level, no logger.
	static void print(const char* format, ...) __attribute__((format(printf, 1, 2)));
};

} // namespace os
} // namespace lumora

#endif

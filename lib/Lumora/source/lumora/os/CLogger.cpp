/*
 * Filters log lines by level, turns the accepted ones into a single narrow string and hands that
 * to the virtual writeLine. The level is tested before text is joined, narrowed or formatted, so a
 * dropped line costs little.
 */
#include "lumora/os/CLogger.h"

#include <cstdio>
#include <string>

namespace lumora
{
namespace
{

// One log line of formatted text; longer lines are cut rather than allocated for.
constexpr int kLineBufferSize = 1024;

// Null gives an empty string. U+0141 becomes 0x41, the letter A, and a character whose low byte is
// 0 ends the text for readers of c_str.
std::string narrowLowBytes(const wchar_t* text)
{
	std::string out;
	if (!text)
		return out;
	for (; *text; ++text)
		out.push_back(static_cast<char>(static_cast<unsigned char>(*text & 0xFF)));
	return out;
}

} // namespace

CLogger::CLogger(ELOG_LEVEL level)
{
	// LogLevel has no initializer, so this call gives it its first value, already clamped. During
	// construction the call reaches this class's version, not an override.
	setLogLevel(level);
}

ELOG_LEVEL CLogger::getLogLevel() const
{
	return LogLevel;
}

void CLogger::setLogLevel(ELOG_LEVEL level)
{
	if (level < ELL_INFORMATION)
		level = ELL_INFORMATION;
	if (level > ELL_NONE)
		level = ELL_NONE;
	LogLevel = level;
}

bool CLogger::passes(ELOG_LEVEL level) const
{
	// The separate test for ELL_NONE is needed because a line of level 3 would otherwise pass 3 >=
	// 3.
	return LogLevel != ELL_NONE && level >= LogLevel;
}

void CLogger::log(const char* text, ELOG_LEVEL level)
{
	if (!passes(level))
		return;
	writeLine(text ? text : "", level);
}

void CLogger::log(const char* text, const char* hint, ELOG_LEVEL level)
{
	if (!passes(level))
		return;
	std::string line = text ? text : "";
	// An empty hint adds no separator: "load" with "a.txt" gives "load: a.txt", with "" just
	// "load".
	if (hint && *hint)
	{
		line += ": ";
		line += hint;
	}
	writeLine(line.c_str(), level);
}

void CLogger::log(const wchar_t* text, ELOG_LEVEL level)
{
	if (!passes(level))
		return;
	writeLine(narrowLowBytes(text).c_str(), level);
}

void CLogger::log(const wchar_t* text, const wchar_t* hint, ELOG_LEVEL level)
{
	if (!passes(level))
		return;
	const std::string narrowText = narrowLowBytes(text);
	const std::string narrowHint = narrowLowBytes(hint);
	log(narrowText.c_str(), narrowHint.c_str(), level);
}

void CLogger::logf(ELOG_LEVEL level, const char* format, va_list args)
{
	if (!passes(level) || !format)
		return;
	char line[kLineBufferSize];
	// The result is cut to 1023 characters plus the terminator; a negative answer means formatting
	// failed, and the line is dropped.
	if (std::vsnprintf(line, sizeof line, format, args) < 0)
		return;
	writeLine(line, level);
}

void CLogger::writeLine(const char* text, ELOG_LEVEL level)
{
	// A level outside the table (a caller's cast) must not index past the names.
	const char* name = level >= ELL_INFORMATION && level < ELL_COUNT ? LogLevelNames[level] : "log";
	std::fprintf(stderr, "%s: %s\n", name, text);
}

} // namespace lumora

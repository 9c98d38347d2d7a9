#ifndef LUMORA_OS_CLOGGER_H
#define LUMORA_OS_CLOGGER_H

#include <cstdarg>

#include "lumora/core/IObject.h"
#include "lumora/os/ELOG_LEVEL.h"

namespace lumora
{

class IEventReceiver;

//! The logger the engine's Printer forwards to once one is installed.
//! Lines below the logger's level are dropped; the rest go to writeLine, which writes to stderr here
//! and which a host or a test overrides to send lines elsewhere.
class CLogger : public IObject
{
public:
	explicit CLogger(ELOG_LEVEL level = ELL_INFORMATION);

	//! The lowest level that passes.
	virtual ELOG_LEVEL getLogLevel() const;

	//! Sets the lowest level that passes; values outside 0..3 are clamped.
	virtual void setLogLevel(ELOG_LEVEL level);

	//! Logs one line.
	virtual void log(const char* text, ELOG_LEVEL level);

	//! Logs one line with a hint (usually a file name or the object concerned) after it.
	virtual void log(const char* text, const char* hint, ELOG_LEVEL level);

	//! Wide forms of the two above; characters are narrowed to their low byte.
	virtual void log(const wchar_t* text, ELOG_LEVEL level);
	virtual void log(const wchar_t* text, const wchar_t* hint, ELOG_LEVEL level);

	//! Formats and logs one line; text longer than the line buffer is cut.
	virtual void logf(ELOG_LEVEL level, const char* format, va_list args);

	//! Stores the user event receiver that may be handed log lines.
	void setReceiver(IEventReceiver* receiver) { Receiver = receiver; }

	//! The stored event receiver, or null.
	IEventReceiver* getReceiver() const { return Receiver; }

protected:
	//! Receives every line that passed the level.
	virtual void writeLine(const char* text, ELOG_LEVEL level);

	//! True when a line of this level passes.
	bool passes(ELOG_LEVEL level) const;

private:
	ELOG_LEVEL LogLevel;
	IEventReceiver* Receiver = nullptr;
};

} // namespace lumora

#endif

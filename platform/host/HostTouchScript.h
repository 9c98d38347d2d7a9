#ifndef PLATFORM_HOST_HOSTTOUCHSCRIPT_H
#define PLATFORM_HOST_HOSTTOUCHSCRIPT_H

#include <string>
#include <vector>

#include "host/HostTouch.h"

namespace host
{

//! Scripted touches for headless runs: one "tick phase id x y" per line (phase "began", "moved",
//! "ended" or "cancelled"; x, y in points; '#' starts a comment). Lines are kept in file order.
class HostTouchScript
{
public:
	enum E_PHASE
	{
		EP_BEGAN,
		EP_MOVED,
		EP_ENDED,
		EP_CANCELLED,
		EP_COUNT
	};
	static const char* const PhaseNames[EP_COUNT];

	struct SEntry
	{
		int tick;
		E_PHASE phase;
		SHostTouch touch;
	};

	//! Reads the whole script; false, with a line on stderr naming the file and line, for a file
	//! that cannot be read or a malformed line (the entries read before it stay).
	bool Load(const char* path);
	//! Same from text already in memory; name is used in messages.
	bool Parse(const std::string& text, const char* name);

	//! Entries of one tick, in file order.
	std::vector<SEntry> EntriesForTick(int tick) const;
	size_t Size() const { return mEntries.size(); }

private:
	std::vector<SEntry> mEntries;
};

} // namespace host

#endif

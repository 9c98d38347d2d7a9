#ifndef PLATFORM_HOST_HOSTTOUCHSCRIPT_H
#define PLATFORM_HOST_HOSTTOUCHSCRIPT_H

#include <string>
#include <vector>

#include "host/HostTouch.h"

namespace host
{

//! Scripted input for headless runs, one line each ('#' starts a comment):
//! "tick phase id x y" is a touch (phase "began", "moved", "ended" or "cancelled"; x, y in points);
//! "tick tilt x y z" sets the accelerometer's reading from that tick until the next tilt line.
//! Lines are kept in file order.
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

	struct STilt
	{
		int tick;
		double x;
		double y;
		double z;
	};

	//! Reads the whole script; false, with a line on stderr naming the file and line, for a file
	//! that cannot be read or a malformed line (the entries read before it stay).
	bool Load(const char* path);
	//! Same from text already in memory; name is used in messages.
	bool Parse(const std::string& text, const char* name);

	//! Adds entries as a parsed line would (a negative tick or a non-finite value is ignored).
	void AddTouch(int tick, E_PHASE phase, const SHostTouch& touch);
	void AddTilt(int tick, double x, double y, double z);
	//! The script as text that Parse reads back to the same entries.
	std::string ToText() const;

	//! Entries of one tick, in file order.
	std::vector<SEntry> EntriesForTick(int tick) const;
	//! The reading in force at a tick: the last tilt line at or before it; false before the first.
	bool TiltForTick(int tick, STilt& out) const;
	size_t Size() const { return mEntries.size(); }
	size_t TiltCount() const { return mTilts.size(); }

private:
	bool ParseTilt(const std::string& line, int tick, const char* name, int number);

	std::vector<SEntry> mEntries;
	std::vector<STilt> mTilts;
};

} // namespace host

#endif

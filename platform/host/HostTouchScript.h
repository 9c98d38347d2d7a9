#ifndef PLATFORM_HOST_HOSTTOUCHSCRIPT_H
#define PLATFORM_HOST_HOSTTOUCHSCRIPT_H

#include <string>
#include <vector>

#include "host/HostTouch.h"

namespace host
{

//! Scripted input for headless runs, one line each ('#' starts a comment):
//! "tick phase id x y" is a touch (phase "began", "moved", "ended" or "cancelled"; x, y in points);
//! "tick tilt x y z" sets the accelerometer's reading from that tick until the next tilt line;
//! "tick keydown KEY" and "tick keyup KEY" (KEY a framework code or a name, HostKeyCodes.h),
//! "tick mousedown x y", "tick mousemove x y" and "tick mouseup x y" (the left button, in points)
//! and "tick wheel 1" or "tick wheel -1" (a step up or down) are the desktop's keys and mouse.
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

	//! The desktop's keys and mouse.
	enum E_INPUT
	{
		EI_KEYDOWN,
		EI_KEYUP,
		EI_MOUSEDOWN,
		EI_MOUSEMOVE,
		EI_MOUSEUP,
		EI_WHEEL,
		EI_COUNT
	};
	static const char* const InputNames[EI_COUNT];

	//! A key or mouse line: value is the key code or the wheel's step; x, y the mouse's point.
	struct SInput
	{
		int tick;
		E_INPUT kind;
		int value;
		float x;
		float y;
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
	//! A key, mouse or wheel line (refused as a parsed line would be: a code without a key, a
	//! wheel step other than 1 and -1, a negative tick or a non-finite point).
	void AddInput(const SInput& input);
	//! The script as text that Parse reads back to the same entries.
	std::string ToText() const;

	//! Entries of one tick, in file order.
	std::vector<SEntry> EntriesForTick(int tick) const;
	//! The reading in force at a tick: the last tilt line at or before it; false before the first.
	bool TiltForTick(int tick, STilt& out) const;
	//! Key and mouse lines of one tick, in file order.
	std::vector<SInput> InputsForTick(int tick) const;
	size_t InputCount() const { return mInputs.size(); }
	size_t Size() const { return mEntries.size(); }
	size_t TiltCount() const { return mTilts.size(); }

private:
	bool ParseTilt(const std::string& line, int tick, const char* name, int number);
	bool ParseInput(const std::string& line, int tick, E_INPUT kind, const char* name, int number);
	static bool Valid(const SInput& input);

	std::vector<SEntry> mEntries;
	std::vector<STilt> mTilts;
	std::vector<SInput> mInputs;
};

} // namespace host

#endif

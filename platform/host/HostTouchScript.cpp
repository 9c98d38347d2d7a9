/*
 * Holds a script of touches, tilts and key or mouse inputs, each tied to a tick, and answers what
 * applies at a given tick. Text comes in through Load and Parse, while the Add methods take single
 * events and drop invalid ones silently. Three separate lists keep the events in the order they
 * were added. Touches and inputs apply to their exact tick only, whereas a tilt holds until a
 * later one replaces it.
 */
#include "host/HostTouchScript.h"

#include <cmath>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <sstream>

#include "host/HostKeyCodes.h"

namespace host
{

// Both tables are indexed by their enum, and Parse and ToText share them, so the order must match
// the enum and a renamed word changes the script format.
const char* const HostTouchScript::PhaseNames[EP_COUNT] = {"began", "moved", "ended", "cancelled"};
const char* const HostTouchScript::InputNames[EI_COUNT] = {"keydown", "keyup", "mousedown", "mousemove", "mouseup", "wheel"};

bool HostTouchScript::Load(const char* path)
{
	std::ifstream in(path ? path : "");
	if (!in)
	{
		std::fprintf(stderr, "host: cannot read touch script %s\n", path ? path : "(null)");
		return false;
	}
	std::stringstream text;
	text << in.rdbuf();
	return Parse(text.str(), path);
}

bool HostTouchScript::ParseTilt(const std::string& line, int tick, const char* name, int number)
{
	double x = 0.0, y = 0.0, z = 0.0;
	char tail = 0;
	// Tick and word are skipped without being counted, so three conversions mean exactly x, y and
	// z. Any further non-blank character lands in tail and makes it four.
	const int read = std::sscanf(line.c_str(), "%*d %*s %lf %lf %lf %c", &x, &y, &z, &tail);
	if (read != 3 || tick < 0 || !std::isfinite(x) || !std::isfinite(y) || !std::isfinite(z))
	{
		std::fprintf(stderr, "host: %s line %d is not \"tick tilt x y z\" with three finite values\n", name, number);
		return false;
	}
	mTilts.push_back({tick, x, y, z});
	return true;
}

// The common gate for parsed and added inputs. A key must have a code that SdlKeyOfCode can map, a
// wheel step must be 1 or -1, and mouse positions need only be finite.
bool HostTouchScript::Valid(const SInput& input)
{
	if (input.tick < 0 || input.kind < EI_KEYDOWN || input.kind >= EI_COUNT || !std::isfinite(input.x) ||
		!std::isfinite(input.y))
		return false;
	if (input.kind == EI_KEYDOWN || input.kind == EI_KEYUP)
		return SdlKeyOfCode(input.value) >= 0;
	if (input.kind == EI_WHEEL)
		return input.value == 1 || input.value == -1;
	return true;
}

bool HostTouchScript::ParseInput(const std::string& line, int tick, E_INPUT kind, const char* name, int number)
{
	SInput input{tick, kind, 0, 0.0f, 0.0f};
	char word[16] = {};
	char tail = 0;
	bool read = false;
	if (kind == EI_KEYDOWN || kind == EI_KEYUP)
	{
		// The width of 15 leaves room for the terminator in word. A longer name spills into tail,
		// so it is refused rather than cut short.
		read = std::sscanf(line.c_str(), "%*d %*s %15s %c", word, &tail) == 1;
		input.value = read ? KeyCodeOfName(word) : -1;
	}
	else if (kind == EI_WHEEL)
		read = std::sscanf(line.c_str(), "%*d %*s %d %c", &input.value, &tail) == 1;
	else
		read = std::sscanf(line.c_str(), "%*d %*s %f %f %c", &input.x, &input.y, &tail) == 2;
	if (!read || !Valid(input))
	{
		const char* form = kind == EI_WHEEL ? "1 or -1" : kind <= EI_KEYUP ? "KEY (a key's code or name)" : "x y";
		std::fprintf(stderr, "host: %s line %d is not \"tick %s %s\"\n", name, number, InputNames[kind], form);
		return false;
	}
	mInputs.push_back(input);
	return true;
}

// Appends to the lists without clearing them, so several scripts can be combined. It stops at the
// first bad line, and the events from the lines before it stay.
bool HostTouchScript::Parse(const std::string& text, const char* name)
{
	if (name == nullptr)
		name = "(touch script)";
	std::istringstream lines(text);
	std::string line;
	int number = 0;
	while (std::getline(lines, line))
	{
		// Counted before comments and blank lines are skipped, so messages give the line's real
		// position in the text.
		++number;
		size_t hash = line.find('#');
		if (hash != std::string::npos)
			line.resize(hash);
		if (line.find_first_not_of(" \t\r") == std::string::npos)
			continue;
		int tick = 0;
		char phase[16] = {};
		unsigned id = 0;
		float x = 0.0f, y = 0.0f;
		char tail = 0;
		// This scan fits touch lines, but its tick and word serve to recognise the other kinds
		// too. The remaining values mean nothing for those: in "5 tilt 0.5 0 -1" the id takes 0
		// and x takes .5. That is why ParseTilt and ParseInput scan the line again.
		int read = std::sscanf(line.c_str(), "%d %15s %u %f %f %c", &tick, phase, &id, &x, &y, &tail);
		if (read >= 2 && std::strcmp(phase, "tilt") == 0)
		{
			if (!ParseTilt(line, tick, name, number))
				return false;
			continue;
		}
		int k = 0;
		while (read >= 2 && k < EI_COUNT && std::strcmp(phase, InputNames[k]) != 0)
			++k;
		if (read >= 2 && k < EI_COUNT)
		{
			if (!ParseInput(line, tick, E_INPUT(k), name, number))
				return false;
			continue;
		}
		int p = 0;
		while (p < EP_COUNT && std::strcmp(phase, PhaseNames[p]) != 0)
			++p;
		// A count of 6 means text after y. An unknown or missing word leaves p at EP_COUNT.
		if (read != 5 || tick < 0 || p == EP_COUNT || !std::isfinite(x) || !std::isfinite(y))
		{
			std::fprintf(stderr, "host: %s line %d is not \"tick phase id x y\"\n", name, number);
			return false;
		}
		mEntries.push_back({tick, E_PHASE(p), {id, x, y, 1}});
	}
	return true;
}

void HostTouchScript::AddTouch(int tick, E_PHASE phase, const SHostTouch& touch)
{
	if (tick < 0 || phase < EP_BEGAN || phase >= EP_COUNT || !std::isfinite(touch.x) || !std::isfinite(touch.y))
		return;
	mEntries.push_back({tick, phase, {touch.id, touch.x, touch.y, 1}});
}

void HostTouchScript::AddTilt(int tick, double x, double y, double z)
{
	if (tick < 0 || !std::isfinite(x) || !std::isfinite(y) || !std::isfinite(z))
		return;
	mTilts.push_back({tick, x, y, z});
}

void HostTouchScript::AddInput(const SInput& input)
{
	if (Valid(input))
		mInputs.push_back(input);
}

// Writes lines that Parse reads back, grouped by kind rather than by tick. Each list keeps its own
// order, so the lookups by tick give the same answers after a round trip.
std::string HostTouchScript::ToText() const
{
	std::string text;
	char line[160];
	for (const SEntry& e : mEntries)
	{
		// Nine significant digits bring a float back exactly; the doubles of a tilt need
		// seventeen.
		std::snprintf(line, sizeof(line), "%d %s %u %.9g %.9g\n", e.tick, PhaseNames[e.phase], e.touch.id,
					  double(e.touch.x), double(e.touch.y));
		text += line;
	}
	for (const STilt& t : mTilts)
	{
		std::snprintf(line, sizeof(line), "%d tilt %.17g %.17g %.17g\n", t.tick, t.x, t.y, t.z);
		text += line;
	}
	for (const SInput& i : mInputs)
	{
		// Keys are written as their numeric code, not their name.
		if (i.kind == EI_KEYDOWN || i.kind == EI_KEYUP || i.kind == EI_WHEEL)
			std::snprintf(line, sizeof(line), "%d %s %d\n", i.tick, InputNames[i.kind], i.value);
		else
			std::snprintf(line, sizeof(line), "%d %s %.9g %.9g\n", i.tick, InputNames[i.kind], double(i.x), double(i.y));
		text += line;
	}
	return text;
}

// Events sharing a tick come back in the order they were added, so a "began" listed before an
// "ended" stays before it.
std::vector<HostTouchScript::SEntry> HostTouchScript::EntriesForTick(int tick) const
{
	std::vector<SEntry> out;
	for (const SEntry& e : mEntries)
		if (e.tick == tick)
			out.push_back(e);
	return out;
}

std::vector<HostTouchScript::SInput> HostTouchScript::InputsForTick(int tick) const
{
	std::vector<SInput> out;
	for (const SInput& i : mInputs)
		if (i.tick == tick)
			out.push_back(i);
	return out;
}

bool HostTouchScript::TiltForTick(int tick, STilt& out) const
{
	// Lines may come in any tick order: the latest tick at or before this one holds, the later
	// line of the same tick over the earlier.
	const STilt* best = nullptr;
	// With tilts at ticks 10, 5 and 10 in that order, tick 12 gets the third, tick 7 the second,
	// and tick 3 none, leaving out untouched. The >= lets the later of two equal ticks win.
	for (const STilt& t : mTilts)
		if (t.tick <= tick && (best == nullptr || t.tick >= best->tick))
			best = &t;
	if (best == nullptr)
		return false;
	out = *best;
	return true;
}

} // namespace host

#include "host/HostTouchScript.h"

#include <cmath>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <sstream>

namespace host
{

const char* const HostTouchScript::PhaseNames[EP_COUNT] = {"began", "moved", "ended", "cancelled"};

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
	const int read = std::sscanf(line.c_str(), "%*d %*s %lf %lf %lf %c", &x, &y, &z, &tail);
	if (read != 3 || tick < 0 || !std::isfinite(x) || !std::isfinite(y) || !std::isfinite(z))
	{
		std::fprintf(stderr, "host: %s line %d is not \"tick tilt x y z\" with three finite values\n", name, number);
		return false;
	}
	mTilts.push_back({tick, x, y, z});
	return true;
}

bool HostTouchScript::Parse(const std::string& text, const char* name)
{
	if (name == nullptr)
		name = "(touch script)";
	std::istringstream lines(text);
	std::string line;
	int number = 0;
	while (std::getline(lines, line))
	{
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
		int read = std::sscanf(line.c_str(), "%d %15s %u %f %f %c", &tick, phase, &id, &x, &y, &tail);
		if (read >= 2 && std::strcmp(phase, "tilt") == 0)
		{
			if (!ParseTilt(line, tick, name, number))
				return false;
			continue;
		}
		int p = 0;
		while (p < EP_COUNT && std::strcmp(phase, PhaseNames[p]) != 0)
			++p;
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

std::string HostTouchScript::ToText() const
{
	std::string text;
	char line[160];
	for (const SEntry& e : mEntries)
	{
		std::snprintf(line, sizeof(line), "%d %s %u %.9g %.9g\n", e.tick, PhaseNames[e.phase], e.touch.id,
					  double(e.touch.x), double(e.touch.y));
		text += line;
	}
	for (const STilt& t : mTilts)
	{
		std::snprintf(line, sizeof(line), "%d tilt %.17g %.17g %.17g\n", t.tick, t.x, t.y, t.z);
		text += line;
	}
	return text;
}

std::vector<HostTouchScript::SEntry> HostTouchScript::EntriesForTick(int tick) const
{
	std::vector<SEntry> out;
	for (const SEntry& e : mEntries)
		if (e.tick == tick)
			out.push_back(e);
	return out;
}

bool HostTouchScript::TiltForTick(int tick, STilt& out) const
{
	// Lines may come in any tick order: the latest tick at or before this one holds, the later
	// line of the same tick over the earlier.
	const STilt* best = nullptr;
	for (const STilt& t : mTilts)
		if (t.tick <= tick && (best == nullptr || t.tick >= best->tick))
			best = &t;
	if (best == nullptr)
		return false;
	out = *best;
	return true;
}

} // namespace host

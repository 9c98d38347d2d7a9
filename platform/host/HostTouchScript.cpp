#include "host/HostTouchScript.h"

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

bool HostTouchScript::Parse(const std::string& text, const char* name)
{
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
		int p = 0;
		while (p < EP_COUNT && std::strcmp(phase, PhaseNames[p]) != 0)
			++p;
		if (read != 5 || tick < 0 || p == EP_COUNT)
		{
			std::fprintf(stderr, "host: %s line %d is not \"tick phase id x y\"\n", name, number);
			return false;
		}
		mEntries.push_back({tick, E_PHASE(p), {id, x, y, 1}});
	}
	return true;
}

std::vector<HostTouchScript::SEntry> HostTouchScript::EntriesForTick(int tick) const
{
	std::vector<SEntry> out;
	for (const SEntry& e : mEntries)
		if (e.tick == tick)
			out.push_back(e);
	return out;
}

} // namespace host

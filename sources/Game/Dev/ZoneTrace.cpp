/*
 * Reads the environment zone manager's present state and reports it to the world trace as text;
 * the trace itself decides which values changed and become rows.
 */
#include "Game/Dev/ZoneTrace.h"

#include <cstdio>

#include "Game/Dev/WorldTrace.h"
#include "Game/Zones/EnvZone.h"

namespace zonetrace
{
std::string gradientText(const std::uint32_t (&colours)[3])
{
	// Three words of 8 digits, two spaces and the terminator take 27 of the 32 bytes.
	char text[32];
	std::snprintf(text, sizeof(text), "%08X %08X %08X", static_cast<unsigned>(colours[0]),
				  static_cast<unsigned>(colours[1]), static_cast<unsigned>(colours[2]));
	return text;
}

void traceZones(WorldTrace& trace)
{
	const EnvZoneManager* manager = EnvZoneManager::getInstance();
	if (manager == nullptr)
		return;
	const EnvZone* zone = manager->getCurrentZone();
	if (zone != nullptr && zone->getName() != nullptr && zone->getName()[0] != '\0')
		trace.report("zones", "current", zone->getName());
	// Outside any zone the sound is -1, while no name is reported.
	trace.report("zones", "sound", std::to_string(zone != nullptr ? zone->getPlayingSound() : -1));
	trace.report("zones", "night", manager->getIsNight() ? "1" : "0");
	std::uint32_t colours[3];
	if (manager->getSentColours(colours))
		trace.report("hud", "gradient", gradientText(colours));
}
} // namespace zonetrace

#ifndef GAME_DEV_ZONETRACE_H
#define GAME_DEV_ZONETRACE_H

#include <cstdint>
#include <string>

class WorldTrace;

namespace zonetrace
{
//! The trace source of the environment zones: subject "zones" with the current zone's name
//! ("current", from the first zone entered on), the id it plays or would play ("sound") and the period
//! ("night", 1 or 0); subject "hud" with the gradient's three colours as sent ("gradient": top,
//! middle and bottom ARGB words in hex, space-separated). Nothing while no manager exists.
void traceZones(WorldTrace& trace);

//! "AARRGGBB AARRGGBB AARRGGBB".
std::string gradientText(const std::uint32_t (&colours)[3]);
} // namespace zonetrace

#endif

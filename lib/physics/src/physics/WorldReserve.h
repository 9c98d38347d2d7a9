#ifndef PHYSICS_WORLDRESERVE_H
#define PHYSICS_WORLDRESERVE_H

#include <cstdint>

namespace physics
{

//! Spare blocks a world takes at its start, so that the walls of a busy town reach their high
//! without the heap: bodies and polygon shapes each, circle shapes, and pair records (at most the
//! world's pair limit; the library keeps as many of its contacts). Past them the heap serves, and
//! the first such block is logged.
constexpr std::int32_t kWorldReservedBodies = 256;
constexpr std::int32_t kWorldReservedCircles = 64;
constexpr std::int32_t kWorldReservedPairs = 512;
//! Proxies the library's broad phase holds before its tree grows.
constexpr std::int32_t kWorldReservedProxies = 512;

} // namespace physics

#endif

#ifndef PHYSICS_BROADPHASELIMITS_H
#define PHYSICS_BROADPHASELIMITS_H

//! The broad phase's limits: four process-wide values that each `physics::b2World` reads when it is
//! made. The game's performance profiles write them before a level's world is made.

#include <cstdint>

extern std::int32_t gBroadPhaseMaxProxies;   // 2048 at start
extern std::int32_t gBroadPhaseMaxPairs;     // 16384 at start
extern std::int32_t gBroadPhasePairCapacity; // 16384 at start
extern std::int32_t gBroadPhasePairMask;     // 16383 at start

#endif

/*
 * Defines the four limits; the mask starts at capacity minus one.
 */
#include "physics/BroadPhaseLimits.h"

std::int32_t gBroadPhaseMaxProxies = 2048;
std::int32_t gBroadPhaseMaxPairs = 16384;
std::int32_t gBroadPhasePairCapacity = 16384;
std::int32_t gBroadPhasePairMask = 16383;

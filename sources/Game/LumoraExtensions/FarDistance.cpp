#include "Game/LumoraExtensions/FarDistance.h"

#include "Game/Performance/PerformanceProfiles.h"

// Until the player has a position the player stands at ground height, where the far layer ends
// at perfFarLowRes (or above it, unchanged, from 60000 on).
float computeFarDistance()
{
	return static_cast<float>(gPerformanceProfile.perfFarLowRes);
}

#ifndef UTILS_TWEAK_ENVZONETWEAKGROUP_H
#define UTILS_TWEAK_ENVZONETWEAKGROUP_H

#include "Utils/Tweak/TweakGroup.h"
#include "lumora/core/SColor.h"

// Group "envZone": the environment zones' tunables. The colours are engine colours, as the
// registry writes its colour type.
extern int gEnvZoneTransitionTimeInMs;     // "transitionTimeInMs", 4000
extern float gEnvZoneNightStart;           // "nightStart", 18.0
extern float gEnvZoneDayStart;             // "dayStart", 5.0
extern bool gEnvZoneOverrideColors;        // "overrideColors", false
extern float gEnvZoneTopBottomRatio;       // "topBottomRatio", 40.0, read by the HUD's gradient
extern lumora::video::SColor gEnvZoneTopColor;    // "top", opaque white
extern lumora::video::SColor gEnvZoneMiddleColor; // "middle", opaque white
extern lumora::video::SColor gEnvZoneBottomColor; // "bottom", opaque white

//! The group "envZone". Made once per process by the first environment-zone manager, so a level
//! that loads again neither repeats nor leaks it.
class EnvZoneTweakGroup : public TweakGroup
{
public:
	explicit EnvZoneTweakGroup(lumora::IDevice* device);
	~EnvZoneTweakGroup() override;

	//! The process's one group, made on the first call.
	static EnvZoneTweakGroup& registerOnce();
	//! How many groups were made in this process (1 once registered).
	static int getMadeCount();
};

#endif

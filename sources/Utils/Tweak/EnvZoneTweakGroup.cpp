/*
 * Defines the tunable values with their defaults and binds each to a name in one group. The group
 * holds addresses, so code reading the globals sees a changed value at once.
 */
#include "Utils/Tweak/EnvZoneTweakGroup.h"

#include "lumora/io/EAttributes.h"

int gEnvZoneTransitionTimeInMs = 4000;
float gEnvZoneNightStart = 18.0f;
float gEnvZoneDayStart = 5.0f;
bool gEnvZoneOverrideColors = false;
float gEnvZoneTopBottomRatio = 40.0f;
lumora::video::SColor gEnvZoneTopColor(0xFFFFFFFFu);
lumora::video::SColor gEnvZoneMiddleColor(0xFFFFFFFFu);
lumora::video::SColor gEnvZoneBottomColor(0xFFFFFFFFu);

namespace
{
int gMadeCount = 0;
} // namespace

EnvZoneTweakGroup::EnvZoneTweakGroup(lumora::IDevice* device)
	: TweakGroup(device)
{
	SetName("envZone");
	AddInt("transitionTimeInMs", &gEnvZoneTransitionTimeInMs);
	AddFloat("nightStart", &gEnvZoneNightStart);
	AddFloat("dayStart", &gEnvZoneDayStart);
	AddBool("overrideColors", &gEnvZoneOverrideColors);
	AddFloat("topBottomRatio", &gEnvZoneTopBottomRatio);
	// Colours go through Register() directly, with the type that makes WriteXML() read the
	// variable as one packed 32-bit word.
	Register("top", lumora::io::EAT_COLOR, &gEnvZoneTopColor);
	Register("middle", lumora::io::EAT_COLOR, &gEnvZoneMiddleColor);
	Register("bottom", lumora::io::EAT_COLOR, &gEnvZoneBottomColor);
	++gMadeCount;
}

EnvZoneTweakGroup::~EnvZoneTweakGroup() = default;

EnvZoneTweakGroup& EnvZoneTweakGroup::registerOnce()
{
	// The function-local static is built on the first call only, so later calls add nothing to the
	// count.
	static EnvZoneTweakGroup group(nullptr);
	return group;
}

int EnvZoneTweakGroup::getMadeCount()
{
	return gMadeCount;
}

/*
 * Tracks which zone the camera is in and turns a zone change into a colour fade, a sound change
 * and a light change. Each update finds the zone, enters it if it is new, handles a turn of day
 * and night, then sends the colours for the point the fade has reached. previousZone and
 * currentZone are the two ends of the fade, with elapsed and duration as its clock. Zones add and
 * remove themselves, so the list holds plain pointers it doesn't own. The sound calls and the
 * colour sink are process-wide and outlast a manager.
 */
#include "Game/Zones/EnvZoneManager.h"

#include <algorithm>

#include "Game/Zones/EnvZone.h"
#include "Game/LumoraExtensions/DayNightCycle.h"
#include "IO/Audio/SoundManager.h"
#include "Utils/Tweak/EnvZoneTweakGroup.h"
#include "lumora/core/SColor.h"
#include "lumora/os/Printer.h"

namespace
{
EnvZoneManager* gEnvZoneManagerInstance = nullptr;
constexpr float kJumpDistance = 500.0f;
constexpr int kRestartFadeMs = 4000;
int gLoggedTransitionTime = 1;

int zonePlayThroughSoundManager(int id, int fadeInMs)
{
	// Kept: another play of the same id never takes the loop's slot.
	return SoundManager::getInstance()->playSound(id, nullptr, true, 1.0f, fadeInMs, false, 1.0f, nullptr);
}

void zoneStopThroughSoundManager(int id, int handle, float fadeMs)
{
	if (SoundManager* sounds = SoundManager::peekInstance())
		sounds->stopSound(id, handle, fadeMs);
}

EnvZoneManager::FColourSink gZoneColourSink = nullptr;

const EnvZoneManager::SSoundCalls kSoundManagerCalls = {&zonePlayThroughSoundManager, &zoneStopThroughSoundManager};
EnvZoneManager::SSoundCalls gSoundCalls = kSoundManagerCalls;

//! The ARGB word of an engine colour (the same byte swap either way).
std::uint32_t argbOf(lumora::video::SColor colour)
{
	return lumora::video::colorFromARGB(colour.color).color;
}

std::uint32_t blend(std::uint32_t from, std::uint32_t to, float t)
{
	lumora::video::SColor out;
	lerpColor(out, lumora::video::colorFromARGB(from), lumora::video::colorFromARGB(to), t);
	return argbOf(out);
}
} // namespace

EnvZoneManager::EnvZoneManager()
{
	if (gEnvZoneManagerInstance != nullptr)
		lumora::os::Printer::log("EnvZoneManager", "a second manager replaces the one that lives", lumora::ELL_WARNING);
	gEnvZoneManagerInstance = this;
	EnvZoneTweakGroup::registerOnce();
}

EnvZoneManager::~EnvZoneManager()
{
	for (EnvZone* zone : zones)
		zone->stopAmbient(0.0f);
	// A manager that was replaced must not clear the pointer of its successor.
	if (gEnvZoneManagerInstance == this)
		gEnvZoneManagerInstance = nullptr;
}

EnvZoneManager* EnvZoneManager::getInstance()
{
	return gEnvZoneManagerInstance;
}

void EnvZoneManager::setSoundCalls(const SSoundCalls& calls)
{
	gSoundCalls = calls;
}

void EnvZoneManager::setColourSink(FColourSink sink)
{
	gZoneColourSink = sink;
}

void EnvZoneManager::resetSoundCalls()
{
	gSoundCalls = kSoundManagerCalls;
}

const EnvZoneManager::SSoundCalls& EnvZoneManager::getSoundCalls()
{
	return gSoundCalls;
}

bool EnvZoneManager::isNightAt(float hour)
{
	// The night runs across midnight, hence the or: with a night start of 20 and a day start of 6,
	// hours 23 and 3 are night and 12 is day.
	return hour >= gEnvZoneNightStart || hour < gEnvZoneDayStart;
}

bool EnvZoneManager::isNightNow()
{
	return isNightAt(gDayNightCycle.getHourFloat());
}

int EnvZoneManager::getTransitionTime()
{
	if (gEnvZoneTransitionTimeInMs > 0)
		return gEnvZoneTransitionTimeInMs;
	// Remembers the last bad value so that repeated calls log it once; the start value 1 is
	// positive and so matches no bad one.
	if (gLoggedTransitionTime != gEnvZoneTransitionTimeInMs)
	{
		gLoggedTransitionTime = gEnvZoneTransitionTimeInMs;
		lumora::os::Printer::logf(lumora::ELL_WARNING, "envZone: transitionTimeInMs %d is not positive; 1 ms is used",
								  gEnvZoneTransitionTimeInMs);
	}
	return 1;
}

void EnvZoneManager::addZone(EnvZone* zone)
{
	if (zone != nullptr && std::find(zones.begin(), zones.end(), zone) == zones.end())
		zones.push_back(zone);
}

void EnvZoneManager::removeZone(EnvZone* zone)
{
	auto found = std::find(zones.begin(), zones.end(), zone);
	// The last zone takes the free place, which is quick but changes the order in which findZone
	// tries overlapping zones.
	if (found != zones.end())
	{
		*found = zones.back();
		zones.pop_back();
	}
	if (previousZone == zone)
		previousZone = nullptr;
	if (currentZone == zone)
		currentZone = nullptr;
}

EnvZone* EnvZoneManager::findZone(const lumora::core::vector3df& position) const
{
	// The current zone is asked first, so the camera doesn't flip between two zones that overlap.
	if (currentZone != nullptr && currentZone->contains(position))
		return currentZone;
	for (EnvZone* zone : zones)
		if (zone->contains(position))
			return zone;
	return nullptr;
}

void EnvZoneManager::update(int frameMs, const lumora::core::vector3df& position)
{
	const float moved = lastPosition.getDistanceFrom(position);
	lastPosition = position;
	EnvZone* found = findZone(position);
	const bool night = isNightNow();
	// Between zones found is null and the last zone stays current, with its sound and colours.
	if (found != nullptr && found != currentZone)
		enterZone(found, moved, night);
	if (night != isNight)
	{
		isNight = night;
		if (currentZone != nullptr)
			currentZone->onPeriodChange();
	}
	// t is taken before the clock advances, so a fade's first frame shows the old colours: with
	// duration 100 and frames of 25 ms it runs 0, 0.25, 0.5, 0.75, 1 and stays at 1.
	const float t = static_cast<float>(elapsed) / static_cast<float>(std::max(duration, 1));
	elapsed = std::min(elapsed + std::max(frameMs, 0), duration);
	sendColours(t);
}

void EnvZoneManager::enterZone(EnvZone* zone, float moved, bool night)
{
	elapsed = 0;
	// A camera that moved more than 500 units in one frame has jumped, and the change is made in 1
	// ms in place of a fade.
	duration = moved > kJumpDistance ? 1 : getTransitionTime();
	previousZone = currentZone;
	currentZone = zone;
	// An equal id passes the running loop on, and playAmbient below then finds the handle and
	// doesn't start it again.
	if (previousZone != nullptr && previousZone->getSoundFor(night) == zone->getSoundFor(night))
		previousZone->handSoundTo(*zone);
	else if (previousZone != nullptr)
		previousZone->stopAmbient(static_cast<float>(duration));
	zone->playAmbient(duration, true);
	gDayNightCycle.setZoneLight(zone->getLightName());
}

void EnvZoneManager::sendColours(float t)
{
	std::uint32_t top = argbOf(gEnvZoneTopColor);
	const std::uint32_t middle = argbOf(gEnvZoneMiddleColor);
	std::uint32_t bottom = argbOf(gEnvZoneBottomColor);
	// Before the camera has been in a zone there are no zone colours: the tweak colours stand in.
	if (currentZone != nullptr && !gEnvZoneOverrideColors)
	{
		const EnvZone& from = previousZone != nullptr ? *previousZone : *currentZone;
		top = blend(from.getTopColour(), currentZone->getTopColour(), t);
		bottom = blend(from.getBottomColour(), currentZone->getBottomColour(), t);
	}
	sent[0] = top;
	sent[1] = middle;
	sent[2] = bottom;
	hasSent = true;
	if (gZoneColourSink != nullptr)
		gZoneColourSink(top, middle, bottom);
}

bool EnvZoneManager::getSentColours(std::uint32_t (&out)[3]) const
{
	for (int k = 0; k < 3; ++k)
		out[k] = sent[k];
	return hasSent;
}

void EnvZoneManager::stopAmbientSounds()
{
	if (previousZone != nullptr)
		previousZone->stopAmbient(0.0f);
	if (currentZone != nullptr)
		currentZone->stopAmbient(0.0f);
}

void EnvZoneManager::restartAmbientSound()
{
	if (currentZone != nullptr)
		currentZone->playAmbient(kRestartFadeMs, false);
}

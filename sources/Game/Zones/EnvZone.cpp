/*
 * Holds one box of the level with its colours, light name and ambient sounds, and plays the sound
 * that fits the time of day. initFromRecord checks and converts the record; after that the manager
 * calls playAmbient, handSoundTo, stopAmbient and onPeriodChange as the camera moves and the clock
 * turns. playingSound and playingHandle carry the state between these calls: a handle of 0 or more
 * means a loop was started, and a sound id without a handle means the zone is silent for now.
 * Sounds go through the manager's call table.
 */
#include "Game/Zones/EnvZone.h"

#include <algorithm>

#include "Game/Zones/EnvZoneRecord.h"
#include "Game/Player/Player.h"
#include "Game/Performance/PerformanceProfiles.h"
#include "Utils/Res/FileManager.h"
#include "Utils/Tweak/EnvZoneTweakGroup.h"
#include "lumora/os/Printer.h"

namespace
{
// The profile's third switch: zone ambient sounds on.
constexpr int kAmbientSoundSwitch = 2;
constexpr std::uint32_t kOpaqueBlack = 0xFF000000u;
constexpr std::uint32_t kOpaqueWhite = 0xFFFFFFFFu;

const char* nameOf(const EnvZone& zone)
{
	return zone.getName() != nullptr ? zone.getName() : "";
}

//! The resource-table id of a sound name; -1 (with a log line) when absent.
int soundId(const EnvZone& zone, const std::string& name, const char* which)
{
	// A zone may leave a sound unnamed; that gives -1 without a log line.
	if (name.empty())
		return -1;
	const FileManager* files = FileManager::getInstance();
	const int id = files != nullptr ? files->findIndex(name.c_str()) : -1;
	if (id < 0)
		lumora::os::Printer::logf(lumora::ELL_WARNING, "EnvZone %s: %s sound \"%s\" is not in the resource table",
								  nameOf(zone), which, name.c_str());
	return id < 0 ? -1 : id;
}
} // namespace

EnvZone::EnvZone()
{
	if (EnvZoneManager* manager = EnvZoneManager::getInstance())
		manager->addZone(this);
}

EnvZone::~EnvZone()
{
	// A looping sound nobody holds a handle of would play on after the level.
	stopAmbient(0.0f);
	if (EnvZoneManager* manager = EnvZoneManager::getInstance())
		manager->removeZone(this);
}

std::uint32_t EnvZone::packColour(const std::int32_t (&argb)[4])
{
	// The channels are shifted in from alpha to blue, so {255, 16, 32, 48} gives 0xFF102030.
	// Clamping comes first: {300, -5, 0, 0} becomes opaque black and is therefore returned as
	// white.
	std::uint32_t word = 0;
	for (std::int32_t channel : argb)
		word = word << 8 | static_cast<std::uint32_t>(std::clamp(channel, 0, 255));
	return word == kOpaqueBlack ? kOpaqueWhite : word;
}

void EnvZone::initFromRecord(SLevelObjectRecord& head, const SEnvZoneRecord& record)
{
	LevelObject::initFromRecord(head);
	const auto corner = [](const std::int32_t(&c)[3]) {
		return lumora::core::vector3df(static_cast<float>(c[0]), static_cast<float>(c[1]), static_cast<float>(c[2]));
	};
	boxMin = corner(record.minCorner);
	boxMax = corner(record.maxCorner);
	if (boxMin.X > boxMax.X || boxMin.Y > boxMax.Y || boxMin.Z > boxMax.Z)
		lumora::os::Printer::logf(lumora::ELL_WARNING,
								  "EnvZone %s: minimum corner (%d, %d, %d) lies above the maximum (%d, %d, %d); the zone "
								  "never holds the camera",
								  nameOf(*this), record.minCorner[0], record.minCorner[1], record.minCorner[2],
								  record.maxCorner[0], record.maxCorner[1], record.maxCorner[2]);
	const std::int32_t(*channels[3])[4] = {&record.top, &record.middle, &record.bottom};
	for (const std::int32_t(*colour)[4] : channels)
		for (std::int32_t channel : *colour)
			if (channel < 0 || channel > 255)
			{
				lumora::os::Printer::logf(lumora::ELL_WARNING,
										  "EnvZone %s: colour channel %d is outside 0-255 and is clamped", nameOf(*this),
										  channel);
				// Leaves the inner loop only, so each colour logs at most its first bad channel.
				break;
			}
	topColour = packColour(record.top);
	middleColour = packColour(record.middle);
	bottomColour = packColour(record.bottom);
	daySound = soundId(*this, record.daySound, "day");
	nightSound = soundId(*this, record.nightSound, "night");
	// With equal ids onPeriodChange returns early, so a zone with just a day sound plays it on
	// without a break.
	if (nightSound < 0)
		nightSound = daySound;
	lightName = record.lightName;
}

bool EnvZone::contains(const lumora::core::vector3df& p) const
{
	return p.X >= boxMin.X && p.X <= boxMax.X && p.Y >= boxMin.Y && p.Y <= boxMax.Y && p.Z >= boxMin.Z &&
		   p.Z <= boxMax.Z;
}

void EnvZone::playAmbient(int fadeMs, bool checkVehicle)
{
	const int id = getSoundFor(EnvZoneManager::isNightNow());
	// A running loop is left alone; this lets a sound taken over through handSoundTo continue when
	// enterZone calls here next.
	if (id < 0 || playingHandle >= 0)
		return;
	// The id is kept even while silent, so the zone knows what it would play.
	playingSound = id;
	if (!gPerformanceProfile.switches[kAmbientSoundSwitch])
		return;
	if (checkVehicle && Player::currentPlayer != nullptr && Player::currentPlayer->sitsInVehicle())
		return;
	const EnvZoneManager::SSoundCalls& calls = EnvZoneManager::getSoundCalls();
	playingHandle = calls.play != nullptr ? calls.play(id, fadeMs) : -1;
}

void EnvZone::onPeriodChange()
{
	if (daySound == nightSound)
		return;
	if (playingSound >= 0 && playingHandle >= 0)
		stopAmbient(static_cast<float>(EnvZoneManager::getTransitionTime()));
	// A silent zone forgets its id too, so the new period's id is taken.
	playingSound = -1;
	playAmbient(EnvZoneManager::getTransitionTime(), true);
}

void EnvZone::stopAmbient(float fadeMs)
{
	if (playingSound >= 0 && playingHandle >= 0)
	{
		const EnvZoneManager::SSoundCalls& calls = EnvZoneManager::getSoundCalls();
		if (calls.stop != nullptr)
			calls.stop(playingSound, playingHandle, fadeMs);
	}
	playingSound = -1;
	playingHandle = -1;
}

void EnvZone::handSoundTo(EnvZone& other)
{
	// The other zone's id and handle are overwritten without a stop, so it must not be playing
	// anything. Clearing them here leaves one owner of the handle; otherwise this zone's
	// stopAmbient would end the loop in the other.
	other.playingSound = playingSound;
	other.playingHandle = playingHandle;
	playingSound = -1;
	playingHandle = -1;
}

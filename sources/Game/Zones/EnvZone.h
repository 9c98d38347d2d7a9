#ifndef GAME_ZONES_ENVZONE_H
#define GAME_ZONES_ENVZONE_H

#include <cstdint>
#include <string>

#include "Game/Zones/EnvZoneManager.h"
#include "Game/World/LevelObject.h"
#include "lumora/core/vector3d.h"

struct SEnvZoneRecord;

//! A box of the level (object type 29) with its own atmosphere: a looping ambient sound for day
//! and one for night, a scene light and the three colours of the HUD's screen gradient. Every
//! zone is listed by the environment-zone manager, which follows the camera from zone to zone.
class EnvZone : public LevelObject
{
public:
	//! Listed by the manager that exists now.
	EnvZone();
	//! Stops its ambient sound, leaves the manager's list and its zone pointers.
	~EnvZone() override;

	//! The head, then the box, colours, sounds and light of the record. Corners that are inverted
	//! on an axis, sound names not in the resource table and channels outside 0-255 each get a
	//! log line.
	void initFromRecord(SLevelObjectRecord& head, const SEnvZoneRecord& record);

	//! Inside the box, all six faces included.
	bool contains(const lumora::core::vector3df& position) const;
	//! The ambient sound id of a period: the night sound at night, else the day sound.
	int getSoundFor(bool night) const { return night ? nightSound : daySound; }
	//! Starts the period's sound unless one is playing; see the class's source for when it is kept silent.
	void playAmbient(int fadeMs, bool checkVehicle);
	//! Day turned to night or back: the other sound fades in over the transition time.
	void onPeriodChange();
	//! Stops what the zone plays (with that fade) and forgets its id and handle.
	void stopAmbient(float fadeMs);
	//! Hands what this zone plays to another zone (the same sound continues there).
	void handSoundTo(EnvZone& other);

	const lumora::core::vector3df& getBoxMin() const { return boxMin; }
	const lumora::core::vector3df& getBoxMax() const { return boxMax; }
	//! ARGB words (0xAARRGGBB).
	std::uint32_t getTopColour() const { return topColour; }
	std::uint32_t getMiddleColour() const { return middleColour; }
	std::uint32_t getBottomColour() const { return bottomColour; }
	int getDaySound() const { return daySound; }
	int getNightSound() const { return nightSound; }
	int getPlayingSound() const { return playingSound; }
	int getPlayingHandle() const { return playingHandle; }
	//! The light preset's name, or null for none.
	const char* getLightName() const { return lightName.empty() ? nullptr : lightName.c_str(); }

	//! The ARGB word of four channels in the record's order (alpha, red, green, blue), opaque
	//! black turned into opaque white; channels are kept within 0-255.
	static std::uint32_t packColour(const std::int32_t (&argb)[4]);

private:
	lumora::core::vector3df boxMin{-1.0f, -1.0f, -1.0f};
	lumora::core::vector3df boxMax{1.0f, 1.0f, 1.0f};
	std::uint32_t topColour = 0xFFFFFFFFu;
	std::uint32_t middleColour = 0xFFFFFFFFu;
	std::uint32_t bottomColour = 0xFFFFFFFFu;
	int daySound = -1;
	int nightSound = -1;
	int playingSound = -1;
	int playingHandle = -1;
	std::string lightName;
};

#endif

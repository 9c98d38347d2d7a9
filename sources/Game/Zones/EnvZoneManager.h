#ifndef GAME_ZONES_ENVZONEMANAGER_H
#define GAME_ZONES_ENVZONEMANAGER_H

#include <cstdint>
#include <vector>

#include "lumora/core/vector3d.h"

class EnvZone;

//! Follows the camera through the level's environment zones: finds the zone it is in, cross-fades
//! the HUD gradient from the previous zone's colours, hands the ambient sound over or fades it,
//! switches the scene light and restarts the ambient sound when day turns to night or back. One
//! at a time, made by the level's loading; the tunables are the tweak group "envZone".
class EnvZoneManager
{
public:
	//! How the zones play and stop their ambient sounds; the sound manager unless a test sets others.
	struct SSoundCalls
	{
		//! A looping listener-relative play; the handle, or -1.
		int (*play)(int id, int fadeInMs) = nullptr;
		void (*stop)(int id, int handle, float fadeMs) = nullptr;
	};

	//! Becomes the process's manager (one made while another lives replaces it there, with a log
	//! line); registers the tweak group "envZone" the first time.
	EnvZoneManager();
	//! Stops the zones' ambient sounds and leaves the process's pointer.
	~EnvZoneManager();
	EnvZoneManager(const EnvZoneManager&) = delete;
	EnvZoneManager& operator=(const EnvZoneManager&) = delete;

	//! The manager the level made, or null while there is none.
	static EnvZoneManager* getInstance();

	//! Once a frame with the camera's position.
	void update(int frameMs, const lumora::core::vector3df& cameraPosition);
	//! Stops the previous and the current zone's sounds at once and forgets their ids and handles.
	void stopAmbientSounds();
	//! The current zone's sound again (4000 ms fade-in, no vehicle check).
	void restartAmbientSound();

	//! The zones' own registration.
	void addZone(EnvZone* zone);
	void removeZone(EnvZone* zone);

	//! Night when hour >= "nightStart" or hour < "dayStart".
	static bool isNightAt(float hour);
	//! The night test at the game clock's hour.
	static bool isNightNow();
	//! "transitionTimeInMs", or 1 (with a log line) when it is 0 or less.
	static int getTransitionTime();
	static void setSoundCalls(const SSoundCalls& calls);
	//! Back to the sound manager.
	static void resetSoundCalls();
	static const SSoundCalls& getSoundCalls();

	//! Takes the gradient's colours (top, middle, bottom) each update.
	using FColourSink = void (*)(std::uint32_t top, std::uint32_t middle, std::uint32_t bottom);
	//! Where the colours go: the HUD installs its gradient marker while it exists; null sends none.
	static void setColourSink(FColourSink sink);

	EnvZone* getPreviousZone() const { return previousZone; }
	EnvZone* getCurrentZone() const { return currentZone; }
	int getElapsed() const { return elapsed; }
	int getDuration() const { return duration; }
	bool getIsNight() const { return isNight; }
	const std::vector<EnvZone*>& getZones() const { return zones; }
	//! The ARGB words last sent to the HUD (top, middle, bottom); false before the first update.
	bool getSentColours(std::uint32_t (&out)[3]) const;

private:
	//! The zone of position: the current one while it holds it, else the first listed that does.
	EnvZone* findZone(const lumora::core::vector3df& position) const;
	void enterZone(EnvZone* zone, float moved, bool night);
	void sendColours(float t);

	EnvZone* previousZone = nullptr;
	EnvZone* currentZone = nullptr;
	int elapsed = 0;
	int duration = 1;
	bool isNight = false;
	std::vector<EnvZone*> zones;
	lumora::core::vector3df lastPosition;
	std::uint32_t sent[3] = {0, 0, 0};
	bool hasSent = false;
};

#endif

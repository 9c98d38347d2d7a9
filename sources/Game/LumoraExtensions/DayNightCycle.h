#ifndef GAME_LUMORAEXTENSIONS_DAYNIGHTCYCLE_H
#define GAME_LUMORAEXTENSIONS_DAYNIGHTCYCLE_H

#include <cstdint>

#include "lumora/core/SColor.h"

namespace lumora::scene
{
class CSceneManager;
class ISceneNode;
} // namespace lumora::scene
class SkyBillboardSceneNode;

//! The time of day as getTimeOfDay fills it: nine words, of which the third to the sixth say
//! the time; the first and the last three are set to 0 and the second is left alone.
struct ClockTime
{
	std::int32_t reserved0 = 0;
	std::int32_t keep = 0;
	std::int32_t hour = 0;        // 0-23
	std::int32_t minute = 0;      // 0-59
	std::int32_t second = 0;      // 0-59
	std::int32_t millisecond = 0; // 0-999
	std::int32_t reserved6 = 0;
	std::int32_t reserved7 = 0;
	std::int32_t reserved8 = 0;
};

//! The colours of one moment of the day: sky colours 0 to 3, the blue boost of the lower sky (4),
//! the far city (5) and the fog (6).
struct LightingPreset
{
	static constexpr int kColorCount = 7;
	lumora::video::SColor colors[kColorCount];
};

//! Each byte a + (b - a) x t in float, truncated towards zero (and kept within a byte).
void lerpColor(lumora::video::SColor& out, lumora::video::SColor a, lumora::video::SColor b, float t);
//! lerpColor on each of the seven colours.
void lerpLightingPreset(LightingPreset& out, const LightingPreset& a, const LightingPreset& b, float t);

//! The game clock, 120 times faster than real time, and everything the time of day drives once a
//! frame: the day phase and the blended lighting preset, the sky box's colours and bodies, the
//! fog, the lit windows of the city, the sun scene's animation and the world light. One instance,
//! gDayNightCycle; main thread only.
class DayNightCycle
{
public:
	enum E_PHASE : std::int32_t
	{
		EP_DAWN = 0,
		EP_DAY = 1,
		EP_DUSK = 2,
		EP_NIGHT = 3,
		EP_COUNT = 4
	};
	//! Start and length (ms of the day) of one phase.
	struct SPhaseSpan
	{
		const char* clip;
		std::int32_t start;
		std::int32_t length;
	};

	static constexpr std::int64_t kDayMs = 86400000;
	static constexpr double kClockRate = 120.0;
	static constexpr double kLargestFrameMs = 100.0;
	static constexpr std::int32_t kZoneTransitionMs = 1000;
	static constexpr float kBodyDistance = 1000.0f;
	static constexpr int kCityLightLevels = 6;
	static constexpr int kPatternLength = 5;
	//! Zone light names of this many characters or more do not fit "%s-light" in 64 bytes.
	static constexpr std::size_t kLongestZoneName = 57;
	//! The four presets, dawn, day, dusk and night.
	static const LightingPreset kPresets[EP_COUNT];
	//! Lit windows out of every five, by city-light level.
	static const std::uint8_t kCityLightPatterns[kCityLightLevels][kPatternLength];

	DayNightCycle();
	virtual ~DayNightCycle() = default;
	//! Schedule, clock, zone transition and lighting for a frame of frameMs (at most 100 count).
	virtual void update(double frameMs);

	//! Hours and minutes each reduced on their own (25:70 is 01:10).
	void setTime(std::int32_t hours, std::int32_t minutes);
	std::int32_t getHour() const;
	float getHourFloat() const;
	void getTimeOfDay(ClockTime& out) const;

	//! The light of the zone just entered, "<name>-light" under the sun scene, else "sunny-light";
	//! a new light starts a 1000 ms transition of the ambient colour.
	void setZoneLight(const char* name);
	//! The next update applies the window pattern again (a new city was loaded).
	void invalidateCityLights();
	//! Forgets the level's zone light (the level is torn down).
	void releaseLevelData();
	//! Places the sun or the moon: the billboard and the glow at 1000 units from the camera
	//! towards the animated parent of the anchor, sized by that parent's scale.
	static void placeSkyBody(lumora::scene::CSceneManager* sceneManager, SkyBillboardSceneNode* billboard,
							 lumora::scene::ISceneNode* anchor, lumora::scene::ISceneNode* glow);

	//! The city-light level of a time of day (ms), 0 to 5.
	static int cityLightLevelAt(std::int64_t dayMs);
	const SPhaseSpan& getPhaseSpan(int phase) const { return schedule[phase]; }
	const LightingPreset& getBlendedPreset() const { return blended; }
	float getDaylight() const { return daylight; }
	std::int32_t getCityLightLevel() const { return cityLightLevel; }
	lumora::scene::ISceneNode* getZoneLight() const { return zoneLight; }
	std::int32_t getZoneTransitionMs() const { return zoneTransitionMs; }
	std::int64_t getTimeMs() const { return timeMs; }
	//! Back to the state at process start (tests).
	void reset();

	std::int32_t phase = EP_DAWN;
	std::int64_t timeMs = 43200000;
	float speed = 1.0f;
	bool paused = false;

private:
	//! The phase starts from the sun scene's clip lengths; false (the last schedule kept) when the
	//! sun scene, its animator, timeline, clips or a positive total length are missing.
	bool computePhaseSchedule();
	void applyLighting(bool scheduled);
	void updateCityLights();
	void animateSky(std::int64_t dayMs);
	void lightWorld();
	//! One line per level about a sun scene the schedule cannot use.
	void logScheduleSkipped(const char* why);

	std::int32_t cityLightLevel = 0;
	float ambientColor[4] = {0, 0, 0, 1};
	float diffuseWork[4] = {0, 0, 0, 1};
	LightingPreset presets[EP_COUNT];
	lumora::scene::ISceneNode* zoneLight = nullptr; // not owned
	std::int32_t zoneTransitionMs = 0;
	float previousZoneColor[4] = {0, 0, 0, 1};
	SPhaseSpan schedule[EP_COUNT];
	LightingPreset blended;
	float daylight = 1.0f;
	bool scheduleSkipLogged = false;
};

extern DayNightCycle gDayNightCycle;

#endif

/*
 * Plays two neighbouring zones' day sounds through the real SoundManager, with short files made by
 * sox, and asks the manager which slots still play. Moving the camera hands the sound over, and
 * destroying a zone has to end its loop. Audio, the ambient switch and the clock are global, so
 * they are put back at the end.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "Game/Zones/EnvZone.h"
#include "Game/Zones/EnvZoneRecord.h"
#include "Game/LumoraExtensions/DayNightCycle.h"
#include "Game/Performance/PerformanceProfiles.h"
#include "Game/World/ObjectRecords.h"
#include "IO/Audio/SoundManager.h"
#include "fixtures/RequiredTools.h"
#include "game/audio/SoundTestSupport.h"

namespace
{
// The box spans 0 to 1000 in x, y0 to y0 + 1000 in y and 0 to 100 in z; minimum x and z stay at
// the record's defaults.
std::unique_ptr<EnvZone> makeZone(const char* name, int y0, const char* day)
{
	SLevelObjectRecord head;
	head.type = 29;
	head.name = name;
	SEnvZoneRecord record;
	record.minCorner[1] = y0;
	record.maxCorner[0] = 1000;
	record.maxCorner[1] = y0 + 1000;
	record.maxCorner[2] = 100;
	record.daySound = day;
	auto zone = std::make_unique<EnvZone>();
	zone->initFromRecord(head, record);
	return zone;
}

// The zones' loops through the game's own sound manager over the phone audio engine.
TEST(EnvZoneSounds, AZoneLoopsItsSoundInTheSoundManagerAndTheNextZoneTakesOver)
{
	ASSERT_TRUE(haveTools({"sox"}));
	soundtest::SoundRig rig{{"amb_a.wav", "amb_b.wav"}, {{"amb_a.wav", 0.3}, {"amb_b.wav", 0.3}}};
	ASSERT_TRUE(rig.ready()) << "sox could not make the sound files";
	SoundManager* sounds = SoundManager::getInstance();
	sounds->loadSounds();
	// With this switch off a zone would take its sound id but play nothing, and no handle would
	// come back.
	gPerformanceProfile.switches[2] = true;
	gDayNightCycle.setTime(12, 0);
	{
		// Declared before the zones so that it is destroyed after them.
		EnvZoneManager manager;
		std::unique_ptr<EnvZone> a = makeZone("A", 0, "amb_a.wav");
		std::unique_ptr<EnvZone> b = makeZone("B", 1000, "amb_b.wav");
		ASSERT_EQ(a->getDaySound(), 0);
		ASSERT_EQ(b->getDaySound(), 1);
		manager.update(16, {500, 990, 50});
		const int handle = a->getPlayingHandle();
		ASSERT_GE(handle, 0);
		EXPECT_TRUE(sounds->isSoundSlotPlaying(0, handle)) << "at once";
		for (int i = 0; i < 12; ++i) // 0.4 s: past the end of the 0.3 s sound
		{
			rig.tick();
			sounds->Update(33.0);
		}
		EXPECT_TRUE(sounds->isSoundSlotPlaying(0, handle)) << "it loops";

		// Twenty units across the border at y = 1000. A gives up its handle at once.
		manager.update(16, {500, 1010, 50});
		EXPECT_EQ(a->getPlayingHandle(), -1);
		ASSERT_GE(b->getPlayingHandle(), 0);
		EXPECT_TRUE(sounds->isSoundSlotPlaying(1, b->getPlayingHandle()));
		// Copied because the zone is gone when the slot is asked about.
		const int bHandle = b->getPlayingHandle();
		b.reset();
		for (int i = 0; i < 12; ++i) // 0.4 s: past the end of the 0.3 s sound
		{
			rig.tick();
			sounds->Update(33.0);
		}
		EXPECT_FALSE(sounds->isSoundSlotPlaying(1, bHandle)) << "a destroyed zone's loop stops with it";
	}
	gPerformanceProfile.switches[2] = false;
	gDayNightCycle.reset();
	soundtest::resetAudio();
}
} // namespace

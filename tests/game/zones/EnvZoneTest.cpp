/*
 * Drives EnvZoneManager with camera positions and frame times and checks the zone it picks, the
 * gradient it sends and the sounds it starts or stops. Sound goes to two recording functions
 * instead of the audio engine, so a test can compare the exact list of calls, handles and fades.
 * The fixture sets the clock to noon and the ambient switch on, and restores the globals that the
 * tests change. Zones join the manager's list when they are made, so a manager has to exist before
 * the first zone.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "Game/Dev/WorldTrace.h"
#include "Game/Dev/ZoneTrace.h"
#include "Game/HUD/CHudManager.h"
#include "Game/Zones/EnvZone.h"
#include "Game/Zones/EnvZoneRecord.h"
#include "Game/Player/Player.h"
#include "Game/LumoraExtensions/DayNightCycle.h"
#include "Game/Performance/PerformanceProfiles.h"
#include "Game/World/ObjectRecords.h"
#include "Utils/Tweak/EnvZoneTweakGroup.h"
#include "fixtures/LogCapture.h"
#include "fixtures/TempDir.h"
#include "game/audio/SoundTestSupport.h"

namespace
{
using lumora::core::vector3df;

// One recorded call. A play holds the handle it returned, so a later stop can be matched to it;
// the fade is the fade-in of a play or the fade-out of a stop.
struct SSoundCall
{
	std::string what;
	int id;
	int handle;
	int fadeMs;
	bool operator==(const SSoundCall&) const = default;
};
// Global because the manager's sound calls are plain functions with no object to write to; SetUp
// clears both this and the handle counter.
std::vector<SSoundCall> gSoundCalls;
int gNextHandle = 0;

// Handles count up from 0 in each test, so the second sound played always has handle 1.
int recordPlay(int id, int fadeInMs)
{
	gSoundCalls.push_back({"play", id, gNextHandle, fadeInMs});
	return gNextHandle++;
}

void recordStop(int id, int handle, float fadeMs)
{
	gSoundCalls.push_back({"stop", id, handle, static_cast<int>(fadeMs)});
}

// Lets a failed comparison of call lists print readable text.
std::ostream& operator<<(std::ostream& out, const SSoundCall& c)
{
	return out << c.what << " " << c.id << " handle " << c.handle << " fade " << c.fadeMs;
}

// Sound ids of the resource table below.
constexpr int kHarbourDay = 0;
constexpr int kHarbourNight = 1;
constexpr int kSquareDay = 2;
constexpr int kSquareNight = 3;

// Has no middle colour: zone() fills that with 255 in every channel.
struct SZoneLayout
{
	const char* name;
	vector3df min;
	vector3df max;
	std::int32_t top[4];
	std::int32_t bottom[4];
	const char* day;
	const char* night;
	const char* light = "";
};

//! Zones beside each other along y, 1000 units deep each; the sounds of the table below.
const SZoneLayout kHarbour = {"Harbour", {0, 0, 0}, {1000, 1000, 100}, {255, 40, 90, 200}, {255, 30, 60, 100},
							"amb_harbour_day.wav", "amb_harbour_night.wav", "harbour"};
// Shares the face y = 1000 with the harbour, so the tests step from y 990 to 1010 to change zone
// without a jump.
const SZoneLayout kSquare = {"Square", {0, 1000, 0}, {1000, 2000, 100}, {255, 255, 255, 255}, {255, 255, 0, 0},
						   "amb_square_day.wav", "amb_square_night.wav", "square"};

class EnvZoneTest : public ::testing::Test
{
protected:
	void SetUp() override
	{
		gSoundCalls.clear();
		gNextHandle = 0;
		EnvZoneManager::setSoundCalls({&recordPlay, &recordStop});
		gPerformanceProfile.switches[2] = true;
		gDayNightCycle.setTime(12, 0);
		manager = std::make_unique<EnvZoneManager>();
	}
	// The zones go while the manager and the recording calls are still in place, because a dying
	// zone stops its sound and leaves the list. Only then are the real sound calls and the tweak
	// defaults put back for later tests.
	void TearDown() override
	{
		zones.clear();
		manager.reset();
		EnvZoneManager::resetSoundCalls();
		gPerformanceProfile.switches[2] = false;
		gEnvZoneTransitionTimeInMs = 4000;
		gEnvZoneOverrideColors = false;
		gEnvZoneTopColor = gEnvZoneMiddleColor = gEnvZoneBottomColor = lumora::video::SColor(0xFFFFFFFFu);
		gDayNightCycle.reset();
		Player::currentPlayer = nullptr;
	}

	// Makes a zone the way the loader does, by initFromRecord. The reference stays good when more
	// zones are added, since the vector holds pointers; it ends when the zone is erased.
	EnvZone& zone(const SZoneLayout& layout)
	{
		SLevelObjectRecord head;
		head.type = 29;
		head.name = layout.name;
		SEnvZoneRecord record;
		for (int k = 0; k < 4; ++k)
		{
			record.top[k] = layout.top[k];
			record.bottom[k] = layout.bottom[k];
			record.middle[k] = 255;
		}
		const float* min = &layout.min.X;
		const float* max = &layout.max.X;
		for (int k = 0; k < 3; ++k)
		{
			record.minCorner[k] = static_cast<std::int32_t>(min[k]);
			record.maxCorner[k] = static_cast<std::int32_t>(max[k]);
		}
		record.daySound = layout.day;
		record.nightSound = layout.night;
		record.lightName = layout.light;
		zones.push_back(std::make_unique<EnvZone>());
		zones.back()->initFromRecord(head, record);
		return *zones.back();
	}
	// The colours last sent, in the order top, middle, bottom. Fails the test if the manager has
	// sent none yet.
	std::vector<std::uint32_t> sent() const
	{
		std::uint32_t colours[3] = {0, 0, 0};
		EXPECT_TRUE(manager->getSentColours(colours));
		return {colours[0], colours[1], colours[2]};
	}

	// A name's place in the table is its sound id, which makes amb_shared.wav number 4. The table
	// has to stand before zone() runs, as ids are looked up there.
	soundtest::SoundTable table{
		{"amb_harbour_day.wav", "amb_harbour_night.wav", "amb_square_day.wav", "amb_square_night.wav", "amb_shared.wav"}};
	std::unique_ptr<EnvZoneManager> manager;
	std::vector<std::unique_ptr<EnvZone>> zones;
};

TEST(EnvZoneNight, NightStartsAtNightStartAndEndsAtDayStart)
{
	// Night runs across midnight, from 18 up to 24 and from 0 up to 5. Each limit belongs to the
	// period it starts: 5.0 is day, 18.0 is night.
	const struct
	{
		float hour;
		bool night;
	} cases[] = {{4.99f, true}, {5.0f, false}, {12.0f, false}, {17.99f, false}, {18.0f, true}, {0.0f, true}};
	for (const auto& c : cases)
		EXPECT_EQ(EnvZoneManager::isNightAt(c.hour), c.night) << c.hour << " h";
	gDayNightCycle.timeMs = 17964000; // 4.99 h
	EXPECT_TRUE(EnvZoneManager::isNightNow());
	gDayNightCycle.setTime(5, 0);
	EXPECT_FALSE(EnvZoneManager::isNightNow());
	gDayNightCycle.reset();
}

TEST_F(EnvZoneTest, TheRecordGivesTheBoxColoursSoundsAndLight)
{
	EnvZone& z = zone(kHarbour);
	EXPECT_EQ(z.getBoxMin(), vector3df(0, 0, 0));
	EXPECT_EQ(z.getBoxMax(), vector3df(1000, 1000, 100));
	EXPECT_EQ(z.getTopColour(), 0xFF285AC8u) << "alpha, red, green, blue from the high byte down";
	EXPECT_EQ(z.getMiddleColour(), 0xFFFFFFFFu);
	EXPECT_EQ(z.getBottomColour(), 0xFF1E3C64u);
	EXPECT_EQ(z.getDaySound(), kHarbourDay);
	EXPECT_EQ(z.getNightSound(), kHarbourNight);
	EXPECT_STREQ(z.getLightName(), "harbour");
	EXPECT_EQ(z.getPlayingSound(), -1);
	EXPECT_EQ(manager->getZones(), std::vector<EnvZone*>{&z});

	// Only black with full alpha turns white; black with alpha 128 or 0 stays as written.
	// Out-of-range channels are clamped, 300 to 255 and -4 to 0.
	const struct
	{
		std::int32_t argb[4];
		std::uint32_t word;
	} colours[] = {{{255, 0, 0, 0}, 0xFFFFFFFFu}, // opaque black is shown as opaque white
				   {{0, 0, 0, 0}, 0x00000000u},
				   {{128, 0, 0, 0}, 0x80000000u},
				   {{255, 300, -4, 7}, 0xFFFF0007u}}; // channels kept within a byte
	for (const auto& c : colours)
		EXPECT_EQ(EnvZone::packColour(c.argb), c.word);
}

TEST_F(EnvZoneTest, BadZonesSayWhyAndStayHarmless)
{
	LogCapture log(lumora::ELL_WARNING);
	SZoneLayout inverted = kSquare;
	inverted.name = "Inverted";
	// Both x and y are swapped, so no point can lie between the corners.
	inverted.min = {1000, 2000, 0};
	inverted.max = {0, 1000, 100};
	EnvZone& bad = zone(inverted);
	EXPECT_TRUE(log.contains("EnvZone Inverted: minimum corner (1000, 2000, 0) lies above the maximum")) << log.text();
	EXPECT_FALSE(bad.contains({500, 1500, 50}));
	manager->update(16, {500, 1500, 50});
	EXPECT_EQ(manager->getCurrentZone(), nullptr) << "an inverted zone never holds the camera";

	log.clear();
	SZoneLayout unknown = kSquare;
	unknown.name = "Unknown";
	unknown.day = "amb_missing_day.wav";
	unknown.night = "amb_missing_night.wav";
	// Unlike the inverted box, a zone with unknown sounds still takes the camera and becomes
	// current; it just has nothing to play.
	EnvZone& silent = zone(unknown);
	EXPECT_TRUE(log.contains("EnvZone Unknown: day sound \"amb_missing_day.wav\" is not in the resource table"))
		<< log.text();
	EXPECT_TRUE(log.contains("amb_missing_night.wav"));
	EXPECT_EQ(silent.getDaySound(), -1);
	EXPECT_EQ(silent.getNightSound(), -1);
	manager->update(16, {500, 1500, 50});
	EXPECT_EQ(manager->getCurrentZone(), &silent);
	EXPECT_EQ(silent.getPlayingSound(), -1);
	EXPECT_TRUE(gSoundCalls.empty()) << "no id, nothing played";

	SZoneLayout nightless = kSquare;
	nightless.name = "Nightless";
	nightless.night = "amb_missing_night.wav";
	// The fallback needs a known day sound: in the zone before this one both names were missing
	// and both ids stayed -1.
	EXPECT_EQ(zone(nightless).getNightSound(), kSquareDay) << "a night name not found takes the day id";
}

TEST_F(EnvZoneTest, TheSameSoundCarriesOverFromZoneToZone)
{
	SZoneLayout a = kHarbour, b = kSquare;
	a.day = b.day = "amb_shared.wav";
	EnvZone& za = zone(a);
	EnvZone& zb = zone(b);
	// The first zone has nothing to fade from, so its sound gets a fade of 1 ms and not the usual
	// 4000.
	manager->update(16, {500, 990, 50});
	ASSERT_EQ(gSoundCalls, (std::vector<SSoundCall>{{"play", 4, 0, 1}})) << "the first zone comes in at once";
	manager->update(16, {500, 1010, 50});
	EXPECT_EQ(manager->getCurrentZone(), &zb);
	EXPECT_EQ(manager->getPreviousZone(), &za);
	EXPECT_EQ(gSoundCalls.size(), 1u) << "no stop, no new play";
	// Id and handle move from the old zone to the new one. Were the old zone to keep them, two
	// zones would claim one playing loop.
	EXPECT_EQ(zb.getPlayingSound(), 4);
	EXPECT_EQ(zb.getPlayingHandle(), 0);
	EXPECT_EQ(za.getPlayingSound(), -1);
	EXPECT_EQ(za.getPlayingHandle(), -1);
}

TEST_F(EnvZoneTest, AnotherSoundFadesOutWhileTheNewOneFadesIn)
{
	zone(kHarbour);
	EnvZone& square = zone(kSquare);
	manager->update(16, {500, 990, 50});
	manager->update(16, {500, 1010, 50});
	// The stop comes before the play, and both take the full transition time, so the two sounds
	// overlap.
	EXPECT_EQ(gSoundCalls, (std::vector<SSoundCall>{{"play", kHarbourDay, 0, 1},
													 {"stop", kHarbourDay, 0, 4000},
													 {"play", kSquareDay, 1, 4000}}));
	EXPECT_EQ(square.getPlayingHandle(), 1);
	EXPECT_EQ(manager->getDuration(), 4000);
}

TEST_F(EnvZoneTest, TheGradientBlendsOverTheTransitionAndAJumpSwitchesAtOnce)
{
	SZoneLayout a = kHarbour, b = kSquare;
	const std::int32_t from[4] = {255, 0, 10, 10}, to[4] = {255, 200, 10, 10};
	std::copy(std::begin(from), std::end(from), a.top);
	std::copy(std::begin(to), std::end(to), b.top);
	zone(a);
	zone(b);
	// The zones' own middle colour is white, so this value shows that the gradient's middle comes
	// from the tweak variable.
	gEnvZoneMiddleColor = lumora::video::colorFromARGB(0xFF102030u);
	// Frames of 0 ms enter the harbour and then the square without moving the transition on, so
	// the next frame starts from exactly 0.
	manager->update(0, {500, 990, 50});
	manager->update(0, {500, 1010, 50});
	manager->update(1000, {500, 1010, 50});
	EXPECT_EQ(sent()[0], 0xFF000A0Au) << "the frame's colour comes from the time before it";
	// Shows the 1000 ms added by the frame before. At a quarter of the way the bottom goes from
	// (30, 60, 100) towards (255, 0, 0): 30 + 225 / 4 = 86, 60 - 15 = 45 and 100 - 25 = 75, which
	// is 562D4B.
	manager->update(0, {500, 1010, 50});
	EXPECT_EQ(sent(), (std::vector<std::uint32_t>{0xFF320A0Au, 0xFF102030u, 0xFF562D4Bu}))
		<< "1000 ms into 4000 a channel from 0 to 200 reads 50; the middle is the tweak colour";
	// 1000 + 5000 would overrun the 4000 ms, so the elapsed time is held at the end and the colour
	// cannot shoot past its target.
	manager->update(5000, {500, 1010, 50});
	manager->update(0, {500, 1010, 50});
	EXPECT_EQ(manager->getElapsed(), 4000) << "the transition holds at its end";
	EXPECT_EQ(sent()[0], 0xFFC80A0Au);

	manager->update(16, {500, 400, 50}); // a jump of 610 units back into the harbour
	EXPECT_EQ(manager->getDuration(), 1);
	// The frame that jumps only sets the 1 ms duration; its 16 ms count from this frame on, which
	// shows the harbour's colours in full.
	manager->update(16, {500, 400, 50});
	EXPECT_EQ(sent()[0], 0xFF000A0Au) << "switched at once";
	EXPECT_EQ(sent()[2], 0xFF1E3C64u);
}

TEST_F(EnvZoneTest, LeavingEveryZoneKeepsTheLastOne)
{
	EnvZone& harbour = zone(kHarbour);
	manager->update(16, {500, 500, 50});
	manager->update(4000, {500, 500, 50});
	const std::vector<std::uint32_t> inside = sent();
	// 5000 lies far above the harbour's top at z = 100, and no other zone is there to take over.
	manager->update(16, {500, 500, 5000});
	manager->update(16, {500, 500, 5000});
	EXPECT_EQ(manager->getCurrentZone(), &harbour);
	EXPECT_EQ(sent(), inside);
	EXPECT_EQ(harbour.getPlayingSound(), kHarbourDay);
	EXPECT_EQ(gSoundCalls.size(), 1u) << "nothing stopped";
}

TEST_F(EnvZoneTest, OverrideColorsSendsTheTweakColours)
{
	zone(kSquare);
	gEnvZoneOverrideColors = true;
	gEnvZoneTopColor = lumora::video::colorFromARGB(0xFF010203u);
	gEnvZoneMiddleColor = lumora::video::colorFromARGB(0xFF040506u);
	gEnvZoneBottomColor = lumora::video::colorFromARGB(0xFF070809u);
	// Has to exist before the updates, since the manager hands its colours to the HUD during each
	// of them.
	CHudManager* hud = CHudManager::create();
	manager->update(16, {500, 1500, 50});
	manager->update(16, {500, 1500, 50});
	EXPECT_EQ(sent(), (std::vector<std::uint32_t>{0xFF010203u, 0xFF040506u, 0xFF070809u}));
	const CHudManager::SMarkerValues shown = hud->getMarkerValues();
	EXPECT_EQ((std::vector<std::uint32_t>{shown.top, shown.middle, shown.bottom}), sent()) << "the HUD's screen tint";
	EXPECT_EQ(hud->getMarkerValuesCount(), 2) << "once a frame";
	CHudManager::destroy();
}

TEST_F(EnvZoneTest, SilentCasesKeepTheIdAndPlayNothing)
{
	EnvZone& square = zone(kSquare);
	gPerformanceProfile.switches[2] = false;
	manager->update(16, {500, 1500, 50});
	// The id is kept although nothing plays; the handle of -1 tells that there is nothing to stop.
	EXPECT_EQ(square.getPlayingSound(), kSquareDay);
	EXPECT_EQ(square.getPlayingHandle(), -1);
	EXPECT_TRUE(gSoundCalls.empty()) << "the profile's ambient switch is off";

	gPerformanceProfile.switches[2] = true;
	Player player;
	LevelObject car;
	player.flags = Player::kInVehicleFlag;
	player.currentVehicle = &car;
	Player::currentPlayer = &player;
	EnvZone& harbour = zone(kHarbour);
	// The square never got a handle, so leaving it records no stop either.
	manager->update(16, {500, 500, 50});
	EXPECT_EQ(harbour.getPlayingSound(), kHarbourDay);
	EXPECT_TRUE(gSoundCalls.empty()) << "the player sits in a vehicle";
	// Starts the current zone's sound on request, with the normal 4000 ms fade, although the
	// player still sits in the car. Handle 0 shows that no play came before it.
	manager->restartAmbientSound();
	EXPECT_EQ(gSoundCalls, (std::vector<SSoundCall>{{"play", kHarbourDay, 0, 4000}})) << "no vehicle check";
	// Cuts the sound with no fade and clears the id as well, unlike the silent cases above.
	manager->stopAmbientSounds();
	EXPECT_EQ(gSoundCalls.back(), (SSoundCall{"stop", kHarbourDay, 0, 0}));
	EXPECT_EQ(harbour.getPlayingSound(), -1);
	// The player is a local, so the global pointer has to be cleared before it goes out of scope.
	Player::currentPlayer = nullptr;
}

TEST_F(EnvZoneTest, ThePeriodChangeSwapsTheSound)
{
	EnvZone& square = zone(kSquare);
	manager->update(16, {500, 1500, 50});
	// The camera stays where it was, so only the clock can cause the swap.
	gDayNightCycle.setTime(18, 0);
	manager->update(16, {500, 1500, 50});
	EXPECT_TRUE(manager->getIsNight());
	EXPECT_EQ(gSoundCalls, (std::vector<SSoundCall>{{"play", kSquareDay, 0, 1},
													 {"stop", kSquareDay, 0, 4000},
													 {"play", kSquareNight, 1, 4000}}));
	EXPECT_EQ(square.getPlayingSound(), kSquareNight);

	SZoneLayout same = kHarbour;
	same.night = same.day;
	zone(same);
	manager->update(16, {500, 500, 50});
	// Entering the harbour at night made its own calls; they are dropped so that only the change
	// to day is looked at.
	gSoundCalls.clear();
	gDayNightCycle.setTime(6, 0);
	manager->update(16, {500, 500, 50});
	EXPECT_TRUE(gSoundCalls.empty()) << "one sound for both periods plays on";
}

TEST_F(EnvZoneTest, ATransitionTimeOfZeroOrLessTakesOneMillisecond)
{
	zone(kHarbour);
	zone(kSquare);
	for (int bad : {0, -5})
	{
		SCOPED_TRACE(bad);
		LogCapture log(lumora::ELL_WARNING);
		gEnvZoneTransitionTimeInMs = bad;
		// Puts the camera in the harbour. On the first pass it enters there; on the second the
		// last line of the loop has already brought it back.
		manager->update(16, {500, 990, 50});
		manager->update(16, {500, 1010, 50});
		EXPECT_EQ(manager->getDuration(), 1);
		EXPECT_TRUE(log.contains("transitionTimeInMs " + std::to_string(bad) + " is not positive")) << log.text();
		// One 16 ms frame has used up the 1 ms, so the square's bottom colour stands unmixed.
		manager->update(16, {500, 1010, 50});
		EXPECT_EQ(sent()[2], 0xFFFF0000u) << "the square's bottom colour, no division by zero";
		manager->update(16, {500, 990, 50});
	}
}

TEST_F(EnvZoneTest, OneManagerAtATimeAndTheTweakGroupOnce)
{
	EnvZone& harbour = zone(kHarbour);
	manager->update(16, {500, 500, 50});
	// The group belongs to the process and not to a manager, so managers made by earlier tests do
	// not raise the count.
	EXPECT_EQ(EnvZoneTweakGroup::getMadeCount(), 1);
	const TweakVar* time = EnvZoneTweakGroup::registerOnce().FindVar("transitionTimeInMs");
	ASSERT_NE(time, nullptr);
	// The variable points at the global itself, so a change made through the group is what the
	// manager reads.
	EXPECT_EQ(time->value, &gEnvZoneTransitionTimeInMs);
	EXPECT_EQ(EnvZoneTweakGroup::registerOnce().GetRoot().names,
			  (std::vector<std::string>{"transitionTimeInMs", "nightStart", "dayStart", "overrideColors",
										"topBottomRatio", "top", "middle", "bottom"}));

	// A level loading again replaces the manager; the zone's sound stops with the old one.
	manager.reset();
	EXPECT_EQ(EnvZoneManager::getInstance(), nullptr);
	EXPECT_EQ(gSoundCalls.back(), (SSoundCall{"stop", kHarbourDay, 0, 0}));
	manager = std::make_unique<EnvZoneManager>();
	EXPECT_EQ(EnvZoneManager::getInstance(), manager.get());
	EXPECT_EQ(EnvZoneTweakGroup::getMadeCount(), 1) << "the group is not registered again";
	{
		LogCapture log(lumora::ELL_WARNING);
		// The older manager is still alive but no longer the instance. Destroying the newer one
		// leaves no instance; the older one does not step back in.
		auto second = std::make_unique<EnvZoneManager>();
		EXPECT_TRUE(log.contains("a second manager replaces the one that lives"));
		EXPECT_EQ(EnvZoneManager::getInstance(), second.get());
		second.reset();
		EXPECT_EQ(EnvZoneManager::getInstance(), nullptr);
	}
	manager = std::make_unique<EnvZoneManager>();
	// The harbour still lives but is not listed: a zone joins the manager present when it is made,
	// and a later manager does not collect it.
	EXPECT_TRUE(manager->getZones().empty());
	(void)harbour;
}

TEST_F(EnvZoneTest, ADestroyedZoneLeavesTheListAndTheManager)
{
	EnvZone& a = zone(kHarbour);
	zone(kSquare);
	SZoneLayout far = kSquare;
	far.name = "Far";
	far.min = {0, 5000, 0};
	far.max = {1000, 6000, 100};
	EnvZone& c = zone(far);
	manager->update(16, {500, 500, 50});
	ASSERT_EQ(manager->getCurrentZone(), &a);
	// Destroys the harbour while it is current and playing. The manager must drop its pointer, or
	// the next update would use a dead zone.
	zones.erase(zones.begin());
	EXPECT_EQ(manager->getCurrentZone(), nullptr);
	EXPECT_EQ(gSoundCalls.back(), (SSoundCall{"stop", kHarbourDay, 0, 0})) << "its loop stops with it";
	ASSERT_EQ(manager->getZones().size(), 2u);
	// Removal moves the last entry into the gap, so harbour, square, far becomes far, square.
	// Nothing may rely on the list keeping the order in which zones were made.
	EXPECT_EQ(manager->getZones()[0], &c) << "the last entry takes its place";
	manager->update(16, {500, 5500, 50});
	EXPECT_EQ(manager->getCurrentZone(), &c);
}

TEST_F(EnvZoneTest, TheTraceNamesTheZoneItsSoundThePeriodAndTheGradient)
{
	zone(kHarbour);
	TempDir dir;
	std::string error;
	WorldTrace trace;
	ASSERT_TRUE(trace.open(dir.file("zones.csv"), error)) << error;
	trace.update(1); // no zone yet: no current one, sound -1
	manager->update(16, {500, 500, 50});
	trace.update(2);
	// 20:00 is night, so the next update swaps sound 0 for 1 while zone and gradient stay the
	// same.
	gDayNightCycle.setTime(20, 0);
	manager->update(16, {500, 500, 50});
	trace.update(3);
	// Closed before reading, so that the file holds all rows.
	trace.close();
	const std::string text = dir.read("zones.csv");
	// A row is written only when its value differs from the tick before. Tick 2 has no night row,
	// and tick 3 repeats neither the zone nor the gradient. Tick 1 has no zone or gradient row
	// because no update has run.
	EXPECT_EQ(text, "tick,subject,field,value\n"
					"1,zones,sound,-1\n"
					"1,zones,night,0\n"
					"2,zones,current,Harbour\n"
					"2,zones,sound,0\n"
					"2,hud,gradient,FF285AC8 FFFFFFFF FF1E3C64\n"
					"3,zones,sound,1\n"
					"3,zones,night,1\n");
}

} // namespace

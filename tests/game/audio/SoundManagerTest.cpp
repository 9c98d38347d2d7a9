/*
 * Checks the sound manager against a running engine whose time moves only when a test says so. The
 * fixture's rig writes a table of names and makes seven tone files, and SetUp then takes the
 * manager that reads that table. Tests play sounds by id, step time with frames() or rig.tick(),
 * and read the result from the manager's slots, the engine's emitter states or the log. Manager,
 * engine and the two globals set in SetUp are process-wide, so each fixture test starts from a
 * fresh rig. Two plain tests at the end do without the rig.
 */
#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <vector>

#include "fixtures/RequiredTools.h"
#include "Core/AppGlobals.h"
#include "IO/Audio/SoundEmitter.h"
#include "IO/Audio/SoundManager.h"
#include "Utils/Res/FileManager.h"
#include "Utils/Tweak/TweakGlobals.h"
#include "aurix/engine/AurixEngineInternal.h"
#include "aurix/engine/EmitterObj.h"
#include "aurix/ios/AurixIphone.h"
#include "fixtures/LogCapture.h"
#include "lumora/io/CMissingDataFile.h"
#include "game/audio/SoundTestSupport.h"

namespace
{

// Sound indexes of the table below (the id is base + index).
constexpr int kShot = 0;       // "sfx_", preloaded
constexpr int kSong = 1;       // "m_", music
constexpr int kClick = 3;      // "int_", interface
constexpr int kMissingFx = 4;  // "vfx_" without a file
constexpr int kLong = 5;
constexpr int kShort = 6;
constexpr int kPausedStop = 12; // stopped outright by pauseAll
constexpr int kGun = 207;       // voice bank 1
constexpr int kSoundCount = 310;

std::vector<std::string> tableNames()
{
	// The entry with a slash is no sound, so sound index i stands at names[1 + i] and the base is
	// 1.
	std::vector<std::string> names{"dir/first.wav"};
	for (int i = 0; i < kSoundCount; ++i)
	{
		char name[32];
		std::snprintf(name, sizeof(name), "snd_%03d.wav", i);
		names.push_back(name);
	}
	names[1 + kShot] = "sfx_shot.wav";
	names[1 + kSong] = "m_song.wav";
	// Index 2 gets a name but no file in the rig.
	names[1 + 2] = "cin_intro.wav";
	names[1 + kClick] = "int_click.wav";
	names[1 + kMissingFx] = "vfx_spark.wav";
	names[1 + kGun] = "sfx_gun.wav";
	names.push_back("dir/last.wav");
	return names;
}

// The rig is a member, so it is built before SetUp runs and destroyed after TearDown; the manager
// therefore finds its table loaded and is destroyed by the rig, not by the tests.
class SoundManagerTest : public ::testing::Test
{
protected:
	void SetUp() override
	{
		ASSERT_TRUE(haveTools({"sox"}));
		ASSERT_TRUE(rig.ready()) << "sox could not make the sound files";
		// Some tests change these two globals, so they are set before and after every test in the
		// fixture.
		useSounds = true;
		gStopCountdown = 0;
		sounds = SoundManager::getInstance();
	}
	void TearDown() override
	{
		useSounds = true;
		gStopCountdown = 0;
	}
	int id(int index) const { return sounds->getBase() + index; }
	// Answers the slot taken, or -1 when the play is refused. A looping sound does not run out, so
	// it holds its slot until something stops or replaces it.
	int playLooping(int index, bool interruptible = false)
	{
		return sounds->playSound(id(index), nullptr, true, 1.0f, 0, interruptible, 1.0f, nullptr);
	}
	int engineState(int index, int slot)
	{
		SoundEmitter* e = sounds->getSlot(id(index), slot);
		// An empty slot gives -1 in place of an engine state.
		return e ? rig.facade->GetEmitterState(e->emitterHandle) : -1;
	}
	//! Engine rounds and sound-manager updates, one frame each.
	void frames(int n)
	{
		for (int i = 0; i < n; ++i)
		{
			// The engine moves first, so Update sees what ended in this same frame. Both step 33
			// ms: frames(10) is 0.33 s.
			rig.tick();
			sounds->Update(33.0);
		}
	}

	// The lengths matter: 0.05 s is over within two frames, while 2.0 s outlasts every run of
	// frames here. Names not listed have no file on purpose.
	soundtest::SoundRig rig{tableNames(),
		{{"sfx_shot.wav", 0.2}, {"m_song.wav", 0.3}, {"int_click.wav", 2.0}, {"snd_005.wav", 2.0},
			{"snd_006.wav", 0.05}, {"snd_012.wav", 2.0}, {"sfx_gun.wav", 0.1}}};
	SoundManager* sounds = nullptr;
};

TEST_F(SoundManagerTest, TheSoundsAreTheNamesWithoutASlash)
{
	// The table has 312 entries; the first and last hold a slash, which leaves 310. The song has
	// index 1, so its id is 2.
	EXPECT_EQ(sounds->getCount(), kSoundCount);
	EXPECT_EQ(sounds->getBase(), 1);
	EXPECT_STREQ(FileManager::getInstance()->getName(id(kSong)), "m_song.wav");
}

TEST_F(SoundManagerTest, ANameChoosesItsGroupInTableOrder)
{
	struct Case { const char* name; int group; };
	// The mixed names fix the precedence, wherever the mark stands in the name: "sfx_" beats "m_",
	// "m_" beats "cin_", and "cin_" beats "int_". A name with no mark is an effect.
	const Case cases[] = {
		{"m_theme", SoundManager::ESG_MUSIC}, {"sfx_m_boom", SoundManager::ESG_EFFECTS},
		{"cin_m_intro", SoundManager::ESG_MUSIC}, {"cin_intro", SoundManager::ESG_CINEMATIC},
		{"int_cin_x", SoundManager::ESG_CINEMATIC}, {"int_click", SoundManager::ESG_INTERFACE},
		{"door", SoundManager::ESG_EFFECTS},
	};
	for (const Case& c : cases)
		EXPECT_EQ(SoundManager::groupOfName(c.name), c.group) << c.name;

	sounds->loadSounds();
	ASSERT_EQ(playLooping(kSong), 0);
	EXPECT_EQ(sounds->getRecord(id(kSong))->flags, 0x400000u);
	EXPECT_TRUE(sounds->getRecord(id(kShot))->ready) << "effects are preloaded";
	// Not ready for two different reasons: this one has a preloaded name but no file, the next has
	// a file but no name that asks for preloading.
	EXPECT_FALSE(sounds->getRecord(id(kMissingFx))->ready);
	EXPECT_FALSE(sounds->getRecord(id(kLong))->ready);
}

TEST_F(SoundManagerTest, APreloadedOrPlayedSoundWithoutItsFileIsNamedOnce)
{
	// Forgets the names reported so far in this process; one already reported would not be logged
	// again.
	lumora::io::CMissingDataFile::reset();
	LogCapture log;
	sounds->loadSounds();
	const std::string preloaded = "missing data file: vfx_spark.wav (sound " + std::to_string(id(kMissingFx)) + ")";
	EXPECT_TRUE(log.contains(preloaded)) << log.text();
	// Played later, and a sound without a file that is only played.
	sounds->play(id(kMissingFx));
	sounds->play(id(kPausedStop + 1));
	sounds->play(id(kPausedStop + 1));
	size_t lines = 0;
	for (const LogCapture::SLine& line : log.lines())
		lines += line.text.find("missing data file: ") == 0;
	// One line comes from the load (vfx_spark.wav) and one from the first play of snd_013.wav. The
	// later plays of both add nothing.
	EXPECT_EQ(lines, 2u) << log.text();
	// The id is one more than the number in the name: snd_013.wav is sound 14.
	EXPECT_TRUE(log.contains("missing data file: snd_013.wav (sound " + std::to_string(id(kPausedStop + 1)) + ")"))
		<< log.text();
	lumora::io::CMissingDataFile::reset();
}

TEST_F(SoundManagerTest, ASoundHasFourManagedSlotsThenPlaysAreRefused)
{
	// A managed play needs loadSounds() first, unlike play().
	EXPECT_EQ(playLooping(kLong), -1) << "not loaded yet";
	sounds->loadSounds();
	for (int slot = 0; slot < SoundManager::kSlots; ++slot)
		EXPECT_EQ(playLooping(kLong), slot);
	EXPECT_EQ(playLooping(kLong), -1) << "four plays that may not be interrupted";
	frames(1);
	for (int slot = 0; slot < SoundManager::kSlots; ++slot)
		EXPECT_EQ(engineState(kLong, slot), aurix::EES_PLAYING);
	EXPECT_TRUE(sounds->isSoundPlaying(id(kLong)));

	// Valid ids run from 1 to 310. The first two tried, 0 and 311, are real table entries, but the
	// ones with a slash.
	for (int bad : {sounds->getBase() - 1, sounds->getBase() + kSoundCount, -100})
		EXPECT_EQ(sounds->playSound(bad, nullptr, false, 1.0f, 0, true, 1.0f, nullptr), -1) << bad;
	useSounds = false;
	// This play could be interrupted and has free slots, so only the switch can refuse it.
	EXPECT_EQ(playLooping(kShort, true), -1);
}

TEST_F(SoundManagerTest, ANewPlayOnAnInterruptibleSlotReplacesTheOldSound)
{
	sounds->loadSounds();
	for (int slot = 0; slot < SoundManager::kSlots; ++slot)
		ASSERT_EQ(playLooping(kLong, true), slot);
	frames(1);
	// Taken before the replacement, because slot 0 holds the new sound's emitter afterwards.
	const aurix::EmitterHandle old = sounds->getSlot(id(kLong), 0)->emitterHandle;
	// With all four slots taken, the fifth play goes to slot 0 and still answers a slot, not -1.
	ASSERT_EQ(playLooping(kLong, true), 0);
	frames(1);
	EXPECT_TRUE(rig.facade->IsDone(old));
	EXPECT_EQ(engineState(kLong, 0), aurix::EES_PLAYING) << "the new sound plays";
}

TEST_F(SoundManagerTest, AFireAndForgetSoundNeedsNoLoadingAndTakesNoSlot)
{
	aurix::AurixEngineInternal* engine = aurix::AurixEngine::GetInternal();
	const int before = engine->GetEmitterCount();
	const float where[3] = {100.0f, 0.0f, 0.0f};
	sounds->play(id(kLong), where, true, 0);
	EXPECT_EQ(engine->GetEmitterCount(), before + 1);
	// Id 311 is one past the last sound, so no emitter is made and the count stays.
	sounds->play(sounds->getBase() + kSoundCount);
	EXPECT_EQ(engine->GetEmitterCount(), before + 1);
	// The load comes only now, which shows that the play above worked without it.
	sounds->loadSounds();
	for (int slot = 0; slot < SoundManager::kSlots; ++slot)
		EXPECT_EQ(sounds->getSlot(id(kLong), slot), nullptr);
}

TEST_F(SoundManagerTest, VolumesAreClampedAndGoToTheirGroups)
{
	// One setting drives two groups, effects and interface. 1.5 is cut to 1 and -1 is raised to 0,
	// and the getter answers the clamped value.
	sounds->setEffectsVolume(1.5f);
	EXPECT_FLOAT_EQ(rig.facade->GetGroupGain(SoundManager::ESG_EFFECTS), 1.0f);
	EXPECT_FLOAT_EQ(rig.facade->GetGroupGain(SoundManager::ESG_INTERFACE), 1.0f);
	sounds->setEffectsVolume(-1.0f);
	EXPECT_FLOAT_EQ(rig.facade->GetGroupGain(SoundManager::ESG_EFFECTS), 0.0f);
	EXPECT_FLOAT_EQ(rig.facade->GetGroupGain(SoundManager::ESG_INTERFACE), 0.0f);
	EXPECT_FLOAT_EQ(sounds->getEffectsVolume(), 0.0f);
	sounds->setMusicVolume(0.3f);
	sounds->setCinematicVolume(0.6f);
	EXPECT_FLOAT_EQ(sounds->getMusicVolume(), 0.3f);
	EXPECT_FLOAT_EQ(sounds->getCinematicVolume(), 0.6f);

	sounds->resetVolumes();
	for (int group : {SoundManager::ESG_MUSIC, SoundManager::ESG_EFFECTS, SoundManager::ESG_INTERFACE,
			 SoundManager::ESG_CINEMATIC})
		EXPECT_FLOAT_EQ(rig.facade->GetGroupGain(group), 0.8f) << group;
}

TEST_F(SoundManagerTest, ExclusiveModeNestsAndSilencesTheMusicMeanwhile)
{
	sounds->loadSounds();
	ASSERT_EQ(playLooping(kSong), 0);
	ASSERT_EQ(playLooping(kLong), 0);
	SoundEmitter* music = sounds->getSlot(id(kSong), 0);
	// Two begins need two ends: the first end leaves the count at 1 and the music silent, the
	// second brings back its volume of 1. The music keeps its slot throughout.
	sounds->beginExclusive();
	sounds->beginExclusive();
	EXPECT_FLOAT_EQ(music->volume, 0.0f);
	EXPECT_FLOAT_EQ(sounds->getSlot(id(kLong), 0)->volume, 1.0f) << "effects keep playing";
	sounds->endExclusive();
	EXPECT_TRUE(sounds->getFlags() & SoundManager::ESMF_EXCLUSIVE);
	EXPECT_FLOAT_EQ(music->volume, 0.0f);
	sounds->endExclusive();
	EXPECT_FALSE(sounds->getFlags() & SoundManager::ESMF_EXCLUSIVE);
	EXPECT_FLOAT_EQ(music->volume, 1.0f);
	EXPECT_EQ(SoundManager::getExclusiveCount(), 0);
}

TEST_F(SoundManagerTest, AnExclusiveSoundEndsExclusiveModeUnlessItNeverPlayed)
{
	sounds->loadSounds();
	// Its end comes after a matching end already closed the mode: the count stays at 0.
	sounds->playExclusive(id(kShort), false);
	EXPECT_EQ(SoundManager::getExclusiveCount(), 1);
	sounds->endExclusive();
	// 0.33 s is well past the 0.05 s tone, so the sound's own end has come by now and must not
	// take the count below 0.
	frames(10);
	EXPECT_EQ(SoundManager::getExclusiveCount(), 0);

	// Without a slot nothing will end the mode but a matching end.
	for (int slot = 0; slot < SoundManager::kSlots; ++slot)
		ASSERT_EQ(playLooping(kLong), slot);
	// The four loops may not be interrupted, so this play gets no slot, yet the mode is entered.
	sounds->playExclusive(id(kLong), false);
	frames(5);
	EXPECT_TRUE(sounds->getFlags() & SoundManager::ESMF_EXCLUSIVE);
	sounds->endExclusive();
	EXPECT_FALSE(sounds->getFlags() & SoundManager::ESMF_EXCLUSIVE);
}

TEST_F(SoundManagerTest, PauseStopsSoundTwelveAndSparesTheInterface)
{
	sounds->loadSounds();
	ASSERT_EQ(playLooping(kPausedStop), 0);
	ASSERT_EQ(playLooping(kClick), 0);
	ASSERT_EQ(playLooping(kLong), 0);
	frames(1);
	sounds->pauseAll();
	// Only the engine runs here, not Update, which empties the slots of finished sounds; the
	// stopped state is read through the slot below.
	rig.tick();
	EXPECT_EQ(engineState(kLong, 0), aurix::EES_PAUSED);
	EXPECT_EQ(engineState(kClick, 0), aurix::EES_PLAYING);
	EXPECT_EQ(engineState(kPausedStop, 0), aurix::EES_STOPPED);

	sounds->resumeAll();
	frames(1);
	EXPECT_FALSE(sounds->getFlags() & SoundManager::ESMF_PAUSED);
	EXPECT_EQ(engineState(kLong, 0), aurix::EES_PLAYING);
	EXPECT_FALSE(sounds->isSoundPlaying(id(kPausedStop))) << "not resumed";
}

TEST_F(SoundManagerTest, APlayDuringThePauseWaitsForResumeUnlessPlayWhilePausedIsSet)
{
	sounds->loadSounds();
	sounds->pauseAll();
	// A held play still takes its slot at once; only its sound waits.
	ASSERT_EQ(playLooping(kLong), 0);
	sounds->setPlayWhilePaused(true);
	ASSERT_EQ(playLooping(kShort), 0);
	// Switched off again before the click is played, so the click owes its playing to its group
	// and not to this setting.
	sounds->setPlayWhilePaused(false);
	ASSERT_EQ(playLooping(kClick), 0);
	rig.tick();
	EXPECT_EQ(engineState(kLong, 0), aurix::EES_PAUSED) << "held back by the pause";
	EXPECT_EQ(engineState(kShort, 0), aurix::EES_PLAYING) << "played while paused";
	EXPECT_EQ(engineState(kClick, 0), aurix::EES_PLAYING) << "the interface is never paused";

	sounds->resumeAll();
	rig.tick();
	EXPECT_EQ(engineState(kLong, 0), aurix::EES_PLAYING) << "the held play goes on with the others";
}

TEST_F(SoundManagerTest, FinishedEmittersArePooledUpTo128)
{
	sounds->loadSounds();
	// Sounds without files finish at once; 33 of them fill 132 slots.
	for (int index = 20; index < 53; ++index)
		for (int slot = 0; slot < SoundManager::kSlots; ++slot)
			ASSERT_EQ(sounds->playSound(id(index), nullptr, false, 1.0f, 0, false, 1.0f, nullptr), slot);

	gStopCountdown = 4000; // the application is going inactive: nothing changes
	sounds->Update(33.0);
	// The 132 plays have used up the emitters that the load put in the pool, and this Update gave
	// none back.
	EXPECT_EQ(sounds->getPoolSize(), 0);
	EXPECT_NE(sounds->getSlot(id(20), 0), nullptr);

	gStopCountdown = 0;
	sounds->Update(33.0);
	// 132 emitters finished but the pool stops at 128, so four are not kept. All the same, the
	// slots are emptied.
	EXPECT_EQ(sounds->getPoolSize(), SoundManager::kPoolSize);
	EXPECT_EQ(sounds->getSlot(id(20), 0), nullptr);
	EXPECT_EQ(playLooping(kLong), 0);
	EXPECT_EQ(sounds->getPoolSize(), SoundManager::kPoolSize - 1) << "a play takes a pooled emitter";
}

TEST_F(SoundManagerTest, TheLoadReservesEmittersThatTheFirstPlaysTake)
{
	aurix::AurixEngineInternal* engine = aurix::AurixEngine::GetInternal();
	sounds->loadSounds();
	// There are two reserves: emitter objects in the manager's pool and spare emitters in the
	// engine. The round below lets the engine take its share back.
	EXPECT_EQ(sounds->getPoolSize(), SoundManager::kReservedSlotEmitters);
	rig.tick();
	ASSERT_EQ(engine->GetEmitterCount(), 0) << "let go at once";
	ASSERT_EQ(engine->GetSpareEmitterCount(), SoundManager::kReservedEmitters);

	// Sounds not yet played, one managed and one not, of the preloaded effect's format.
	ASSERT_EQ(playLooping(kLong), 0);
	sounds->play(id(kShort));
	// Only the managed play takes an object from the pool, while both plays take a spare from the
	// engine. The rig's files share one format (22050 Hz, mono, 16 bit), so a spare fits either
	// sound.
	EXPECT_EQ(sounds->getPoolSize(), SoundManager::kReservedSlotEmitters - 1);
	EXPECT_EQ(engine->GetEmitterCount(), 2);
	EXPECT_EQ(engine->GetSpareEmitterCount(), SoundManager::kReservedEmitters - 2) << "both lent a reserved one";
	rig.tick();
	EXPECT_EQ(engineState(kLong, 0), aurix::EES_PLAYING);
}

TEST(SoundManagerReaders, TheKeptReadersStayWithinTheirFileBudget)
{
	struct SCase
	{
		int effects;
		int keeping;
		int each;
	};
	constexpr int most = SoundManager::kMostKeptReaders;
	constexpr int two = SoundManager::kReadersPerEffect;
	// The edge lies at most / two effects. One more with two readers each would pass the limit, so
	// each keeps one; beyond most effects, only most of them keep a reader.
	const SCase cases[] = {
		{0, 0, two}, {179, 179, two}, {most / two, most / two, two}, {most / two + 1, most / two + 1, 1}, {most + 50, most, 1}};
	for (const SCase& c : cases)
	{
		// Starting at -1 shows that both results are written, even for no effects.
		int keeping = -1;
		int each = -1;
		SoundManager::keptReaders(c.effects, keeping, each);
		EXPECT_EQ(keeping, c.keeping) << c.effects << " effects";
		EXPECT_EQ(each, c.each) << c.effects << " effects";
		EXPECT_LE(keeping * each, most) << c.effects << " effects";
	}
}

TEST_F(SoundManagerTest, TheMusicStreamIsDroppedOnceItEnds)
{
	sounds->loadSounds();
	sounds->playMusicStream(id(kSong), false);
	sounds->playMusicStream(id(kSong), false); // replaces the held one
	ASSERT_NE(sounds->getMusicStream(), nullptr);
	EXPECT_EQ(sounds->getMusicStreamResource(), id(kSong));
	// Two frames are 0.066 s of a 0.3 s song, so the stream is still held; 30 more take it past
	// its end.
	frames(2);
	EXPECT_NE(sounds->getMusicStream(), nullptr);
	frames(30);
	EXPECT_EQ(sounds->getMusicStream(), nullptr);

	// A looping stream does not end by itself, so only the stop can account for its going.
	sounds->playMusicStream(id(kSong), true);
	sounds->stopMusicStream();
	frames(10);
	EXPECT_EQ(sounds->getMusicStream(), nullptr);
}

TEST(SoundManagerWithoutData, EverythingIsRefusedWithALogLine)
{
	// Any earlier manager goes first, so getInstance() makes a new one that finds no table. The
	// log is opened before that to catch its first line.
	soundtest::resetAudio();
	FileManager::destroyInstance();
	LogCapture log;
	SoundManager* sounds = SoundManager::getInstance();
	EXPECT_EQ(sounds->getCount(), 0);
	sounds->loadSounds();
	EXPECT_EQ(sounds->playSound(0, nullptr, false, 1.0f, 0, true, 1.0f, nullptr), -1);
	sounds->play(0);
	sounds->playMusicStream(13, true);
	EXPECT_EQ(sounds->getMusicStream(), nullptr);
	sounds->Update(16.0);
	sounds->pauseAll();
	sounds->resumeAll();
	EXPECT_TRUE(log.contains("lists no sounds")) << log.text();
	EXPECT_TRUE(log.contains("no music stream at resource 13")) << log.text();
	// No rig tidies up after this test, so the empty manager is removed here.
	soundtest::resetAudio();
}

} // namespace

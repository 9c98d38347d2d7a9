// The screens' sounds of the sample pack through the sound manager, the audio engine and its
// mixer into a pull sink, as a run's WAV file hears them: the pause map's loop started over the
// game pause, the jingles and the repair's sound once each.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <vector>

#include "Core/AppGlobals.h"
#include "IO/Audio/SoundManager.h"
#include "Utils/Tweak/TweakGlobals.h"
#include "game/SamplePackFixture.h"
#include "game/audio/SoundTestSupport.h"
#include "samplepack/SampleTown.h"

// Named after the file: the tests share unity batches.
namespace packscreensounds
{
namespace st = sample_town;

constexpr double kOutputRate = 44100.0;
constexpr double kFrameSeconds = 0.033;

int gDone = 0;
void countDone()
{
	++gDone;
}

//! Goertzel power of one frequency over the left channel of interleaved stereo frames [from, to).
double tonePower(const std::vector<std::int16_t>& stereo, std::size_t from, std::size_t to, double hertz)
{
	const double k = 2.0 * std::cos(2.0 * 3.14159265358979323846 * hertz / kOutputRate);
	double s1 = 0, s2 = 0;
	for (std::size_t f = from; f < to && 2 * f < stereo.size(); ++f)
	{
		const double s0 = stereo[2 * f] + k * s1 - s2;
		s2 = s1;
		s1 = s0;
	}
	return s1 * s1 + s2 * s2 - k * s1 * s2;
}

int peakOf(const std::vector<std::int16_t>& samples)
{
	int peak = 0;
	for (std::int16_t s : samples)
		peak = std::max(peak, std::abs(static_cast<int>(s)));
	return peak;
}

class PackScreenSounds : public ::testing::Test
{
protected:
	void SetUp() override
	{
		useSounds = true;
		gStopCountdown = 0;
		gDone = 0;
		sounds = SoundManager::getInstance();
		sounds->loadSounds();
		sounds->resetVolumes();
	}
	void TearDown() override { SoundManager::destroyInstance(); }
	//! n frames of engine rounds and sound-manager updates; the output they render.
	std::vector<std::int16_t> frames(int n)
	{
		std::vector<std::int16_t> out;
		for (int i = 0; i < n; ++i)
		{
			const std::vector<std::int16_t> part = rig.tick(kFrameSeconds);
			out.insert(out.end(), part.begin(), part.end());
			sounds->Update(kFrameSeconds * 1000.0);
		}
		return out;
	}

	soundtest::SoundRig rig{std::string(samplePackDataDir()) + "/" + st::kPackFolder + "/"};
	SoundManager* sounds = nullptr;
};

// The pause map plays its loop past the game pause that its pusher set: the mix holds the loop's
// 220 Hz, far above a pitch it does not have, for as long as it is up.
TEST_F(PackScreenSounds, ThePauseLoopIsHeardOverTheGamePause)
{
	sounds->pauseAll();
	sounds->setPlayWhilePaused(true);
	ASSERT_GE(sounds->playSound(st::kPauseLoopSoundId, nullptr, true, 1.0f, 0, false, 1.0f, nullptr), 0);
	sounds->setPlayWhilePaused(false);
	const std::vector<std::int16_t> out = frames(100);
	const std::size_t second = static_cast<std::size_t>(kOutputRate);
	// From 0.2 s on, past the start of the first buffer, through the loop's first wrap at 2 s.
	for (std::size_t from = second / 5; from + second / 10 <= out.size() / 2; from += second / 2)
	{
		SCOPED_TRACE(testing::Message() << "from frame " << from);
		const double tone = tonePower(out, from, from + second / 10, st::kPauseLoopHz);
		EXPECT_GT(tone, 1e6);
		EXPECT_GT(tone, 100 * tonePower(out, from, from + second / 10, 330.0));
		if (HasFailure())
			break;
	}
	EXPECT_GT(peakOf(out), 2000);
	EXPECT_TRUE(sounds->isSoundPlaying(st::kPauseLoopSoundId));
}

// A sound played once is heard and then ends: its done call comes, its slot is given back, and an
// exclusive jingle gives exclusive mode back by itself.
TEST_F(PackScreenSounds, TheJinglesAndTheRepairSoundAreHeardAndEnd)
{
	struct SCase
	{
		std::int32_t Id;
		bool Exclusive;
	};
	const SCase cases[] = {{st::kDeathJingleSoundId, true}, {st::kFailureJingleSoundId, true},
		{st::kRepairDoneSoundId, false}};
	for (const SCase& c : cases)
	{
		SCOPED_TRACE(testing::Message() << "sound " << c.Id);
		gDone = 0;
		if (c.Exclusive)
			sounds->playExclusive(c.Id, false);
		else
			ASSERT_GE(sounds->playSound(c.Id, nullptr, false, 1.0f, 0, true, 1.0f, &countDone), 0);
		if (c.Exclusive)
		{
			EXPECT_EQ(SoundManager::getExclusiveCount(), 1);
		}
		// Every one of them lasts at most a second.
		const std::vector<std::int16_t> out = frames(60);
		EXPECT_GT(peakOf(out), 2000);
		EXPECT_FALSE(sounds->isSoundPlaying(c.Id));
		EXPECT_EQ(SoundManager::getExclusiveCount(), 0);
		if (!c.Exclusive)
		{
			EXPECT_EQ(gDone, 1);
		}
	}
}

} // namespace packscreensounds

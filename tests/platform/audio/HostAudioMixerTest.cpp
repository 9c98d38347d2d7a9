// Test label: threads
// One device for the game and the movies: the mixer sums its started inputs with saturation, each
// input keeps the lifecycle of a device of its own, and over SDL's disk driver (a machine without a
// sound card) the device thread plays the mix until it is closed. A machine with no audio at all
// says so in one line, and a thread at the device's pace pulls the inputs in its place.
#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <thread>
#include <vector>

#include "audio/HostAudioMixer.h"
#include "audio/HostAudioPullSink.h"
#include "audio/HostAudioSdlOutput.h"
#include "audio/HostAudioThreadSink.h"
#include "fixtures/TempDir.h"

namespace
{

//! A source that writes one value into every sample and counts its pulls.
struct SLevelSource
{
	std::int16_t level = 0;
	std::atomic<int> pulls{0};

	static void fill(void* user, std::int16_t* out, int frames)
	{
		SLevelSource* source = static_cast<SLevelSource*>(user);
		for (int i = 0; i < frames * 2; ++i)
			out[i] = source->level;
		++source->pulls;
	}
	host::SHostAudioCallback callback() { return host::SHostAudioCallback{&SLevelSource::fill, this}; }
};

bool play(host::HostAudioMixerInput& input, SLevelSource& source)
{
	return input.open(44100, 2, source.callback()) && input.start();
}

//! Waits until the source has been pulled `more` more times; false when the device thread has
//! stopped pulling it (nothing for many seconds, far beyond a buffer's 23 ms).
bool waitForPulls(const SLevelSource& source, int more)
{
	const int until = source.pulls.load() + more;
	const auto giveUp = std::chrono::steady_clock::now() + std::chrono::seconds(20);
	while (source.pulls.load() < until)
	{
		if (std::chrono::steady_clock::now() > giveUp)
			return false;
		std::this_thread::sleep_for(std::chrono::milliseconds(2));
	}
	return true;
}

//! SDL's audio driver for one test, the variable's old value put back after it.
class ScopedAudioDriver
{
public:
	ScopedAudioDriver(const char* driver, const std::string& file)
	{
		setenv("SDL_AUDIODRIVER", driver, 1);
		setenv("SDL_DISKAUDIOFILE", file.c_str(), 1);
	}
	~ScopedAudioDriver()
	{
		unsetenv("SDL_AUDIODRIVER");
		unsetenv("SDL_DISKAUDIOFILE");
	}
};

//! Where each level first appears as a whole stereo frame of the raw file; -1 when it does not.
std::vector<long> firstFrames(const std::string& raw, const std::vector<int>& levels)
{
	std::vector<long> at(levels.size(), -1);
	const std::int16_t* samples = reinterpret_cast<const std::int16_t*>(raw.data());
	const long frames = (long)(raw.size() / 4);
	for (long f = 0; f < frames; ++f)
		for (std::size_t l = 0; l < levels.size(); ++l)
			if (at[l] < 0 && samples[2 * f] == levels[l] && samples[2 * f + 1] == levels[l])
				at[l] = f;
	return at;
}

} // namespace

TEST(HostAudioMixer, SumsTheStartedInputsWithSaturation)
{
	host::HostAudioPullSink device;
	host::HostAudioMixer mixer;
	ASSERT_TRUE(mixer.open(&device));
	EXPECT_TRUE(device.isStarted());
	EXPECT_EQ(device.sampleRate(), 44100);
	EXPECT_EQ(device.channels(), 2);

	SLevelSource game, movie;
	struct SCase
	{
		std::int16_t game, movie;
		bool movieStarted;
		int heard;
	};
	const SCase cases[] = {
		{1000, 2000, true, 3000},
		{30000, 10000, true, 32767},
		{-30000, -10000, true, -32768},
		{1000, 2000, false, 1000},
	};
	ASSERT_TRUE(play(mixer.input(0), game));
	ASSERT_TRUE(mixer.input(1).open(44100, 2, movie.callback()));
	for (const SCase& c : cases)
	{
		game.level = c.game;
		movie.level = c.movie;
		if (c.movieStarted)
			mixer.input(1).start();
		else
			mixer.input(1).stop();
		const std::vector<std::int16_t> heard = device.render(64);
		ASSERT_EQ(heard.size(), 128u);
		EXPECT_EQ(heard.front(), c.heard) << c.game << " + " << c.movie;
		EXPECT_EQ(heard.back(), c.heard) << c.game << " + " << c.movie;
	}
	// A closed input is not pulled; nothing started is silence.
	mixer.input(0).close();
	const int pulls = game.pulls.load();
	EXPECT_EQ(device.render(64).front(), 0);
	EXPECT_EQ(game.pulls.load(), pulls);
	EXPECT_FALSE(mixer.input(0).isOpen());

	mixer.close();
	EXPECT_FALSE(device.isOpen());
}

TEST(HostAudioMixer, AnInputRefusesAnotherFormatAndTheDeviceMayRefuse)
{
	SLevelSource source;
	host::HostAudioMixerInput input;
	testing::internal::CaptureStderr();
	EXPECT_FALSE(input.open(48000, 2, source.callback()));
	EXPECT_FALSE(input.open(44100, 1, source.callback()));
	EXPECT_FALSE(input.open(44100, 2, host::SHostAudioCallback()));
	EXPECT_FALSE(input.start());
	EXPECT_NE(testing::internal::GetCapturedStderr().find("a mixer input plays 44100 Hz with 2 channels"), std::string::npos);

	host::HostAudioPullSink device;
	host::HostAudioMixer mixer;
	device.failNext(false, true);
	EXPECT_FALSE(mixer.open(&device));
	EXPECT_FALSE(mixer.isOpen());
	EXPECT_FALSE(device.isOpen()) << "a device that would not start is closed again";
	// The inputs play on unheard.
	EXPECT_TRUE(play(mixer.input(0), source));
	mixer.input(0).close();
	EXPECT_EQ(source.pulls.load(), 0);
}

TEST(HostAudioMixer, PlaysThroughSdlsDiskDriverUntilClosed)
{
	TempDir dir;
	const ScopedAudioDriver driver("disk", dir.file("played.raw"));
	host::HostAudioSdlOutput device;
	host::HostAudioMixer mixer;
	ASSERT_TRUE(mixer.open(&device));

	SLevelSource game, movie;
	game.level = 1000;
	movie.level = 2000;
	ASSERT_TRUE(play(mixer.input(0), game));
	ASSERT_TRUE(play(mixer.input(1), movie));
	ASSERT_TRUE(waitForPulls(game, 3));
	ASSERT_TRUE(waitForPulls(movie, 3));

	// Once stop returns the input is not pulled, while the other plays on.
	mixer.input(1).stop();
	const int movieStopped = movie.pulls.load();
	ASSERT_TRUE(waitForPulls(game, 3));
	EXPECT_EQ(movie.pulls.load(), movieStopped);

	// Closed and opened again, as a second movie does.
	mixer.input(1).close();
	movie.level = -500;
	ASSERT_TRUE(play(mixer.input(1), movie));
	ASSERT_TRUE(waitForPulls(movie, 3));

	mixer.close();
	const int gameClosed = game.pulls.load();
	const int movieClosed = movie.pulls.load();
	std::this_thread::sleep_for(std::chrono::milliseconds(60));
	EXPECT_EQ(game.pulls.load(), gameClosed);
	EXPECT_EQ(movie.pulls.load(), movieClosed);

	// The device wrote the mix, in that order: both, the game alone, the game with the second movie.
	const std::vector<long> at = firstFrames(dir.read("played.raw"), {3000, 1000, 500});
	ASSERT_GE(at[0], 0);
	EXPECT_GT(at[1], at[0]);
	EXPECT_GT(at[2], at[1]);

	// A later open may follow; the inputs kept their callbacks through it.
	ASSERT_TRUE(mixer.open(&device));
	ASSERT_TRUE(waitForPulls(game, 2));
	mixer.input(0).close();
	mixer.input(1).close();
	mixer.close();
}

TEST(HostAudioMixer, AMachineWithoutAudioSaysSoOnceAndAStandInPullsInstead)
{
	TempDir dir;
	const ScopedAudioDriver driver("no-such-driver", dir.file("unused.raw"));
	host::HostAudioSdlOutput device;
	host::HostAudioMixer mixer;
	testing::internal::CaptureStderr();
	EXPECT_FALSE(mixer.open(&device));
	SLevelSource source;
	EXPECT_TRUE(play(mixer.input(0), source));
	EXPECT_EQ(source.pulls.load(), 0);
	// What stands in for the device pulls the same inputs at its pace, so their sounds end.
	host::HostAudioThreadSink unheard(441);
	ASSERT_TRUE(mixer.open(&unheard));
	ASSERT_TRUE(waitForPulls(source, 3));
	mixer.input(0).stop();
	mixer.input(0).close();
	mixer.close();
	const std::string err = testing::internal::GetCapturedStderr();
	EXPECT_EQ(err.rfind("audio: no sound output on this machine (", 0), 0u) << err;
	EXPECT_EQ(std::count(err.begin(), err.end(), '\n'), 1) << err;
}

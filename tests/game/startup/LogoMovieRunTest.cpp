// The sample logo movie in a headless run from the very start: its sound track, mixed into the
// --audio-wav file, is heard note by note in step with its pictures, and once it has ended its
// last picture is cleared away while the start-up still draws nothing. In a window the same notes
// and then the game's own sound reach the machine's audio device.
#include <array>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "fixtures/GameProgram.h"
#include "fixtures/TempDir.h"
#include "fixtures/ToneMeasure.h"
#include "game/SamplePackFixture.h"
#include "game/support/TownView.h"
#include "samplepack/SampleTown.h"

namespace
{
namespace st = sample_town;

//! The first time from `from` on at which a 0.3 s stretch holds the note at its pitch and loudness;
//! -1 when none does before `until`.
double findNote(const std::vector<std::int16_t>& samples, int rate, double from, double until, double hertz)
{
	for (double t = from; t < until; t += 0.05)
		if (std::abs(tone_measure::hertz(samples, 2, rate, t, t + 0.3) - hertz) < hertz / 50.0 &&
			tone_measure::peak(samples, 2, rate, t, t + 0.3) > st::kMovieSoundAmplitude / 2)
			return t;
	return -1.0;
}
} // namespace

TEST(LogoMovieRun, ItsSoundIsHeardWithItsPicturesAndItsLastPictureGoesAtTheEnd)
{
	TempDir dir;
	// Frame 120 is two seconds into the movie, frame 240 a second after its end and long before
	// the late start-up draws the disclaimer.
	const SProgramRun run = runGameProgram({"--headless", "--virtual-clock", "--frames", "250", "--audio-wav", "logo.wav", "--save-frame",
											   "120", "during.png", "--save-frame", "240", "after.png", "--data", samplePackDataDir(),
											   "--documents", "documents"},
		dir.path(), {"HOST_GL_RENDERER="});
	ASSERT_EQ(run.exitCode, 0) << run.describe();
	EXPECT_EQ(run.err.find("its sound is not played"), std::string::npos) << run.err;

	std::vector<std::int16_t> wav;
	int rate = 0, channels = 0;
	ASSERT_TRUE(tone_measure::readWav(dir.file("logo.wav"), wav, rate, channels)) << run.err;
	ASSERT_EQ(44100, rate);
	ASSERT_EQ(2, channels);
	// The sound starts with the movie, within the first ticks.
	const double start = tone_measure::onset(wav, channels, rate, 2000);
	ASSERT_GE(start, 0.0) << "no sound in the run";
	EXPECT_LT(start, 0.25);
	for (int note = 0; note < 3; ++note)
	{
		const double from = start + note + 0.2;
		EXPECT_NEAR(tone_measure::hertz(wav, channels, rate, from, from + 0.6), st::kMovieSoundNotes[note], st::kMovieSoundNotes[note] / 50.0)
			<< "note " << note;
		EXPECT_GT(tone_measure::peak(wav, channels, rate, from, from + 0.6), st::kMovieSoundAmplitude / 2) << "note " << note;
	}
	// Nothing is heard once the movie has ended: the game's own sound starts after the late start-up.
	EXPECT_LT(tone_measure::peak(wav, channels, rate, start + 3.1, 1e9), 200);

	// The picture while it plays, and black once it has gone.
	town_view::SPicture during, after;
	ASSERT_TRUE(town_view::read(dir.file("during.png"), during)) << run.err;
	ASSERT_TRUE(town_view::read(dir.file("after.png"), after)) << run.err;
	for (const auto& probe : {std::array<int, 2>{10, 10}, std::array<int, 2>{240, 160}, std::array<int, 2>{470, 310}})
	{
		const std::array<int, 3> shown = town_view::viewPixel(during, probe[0], probe[1]);
		const std::array<int, 3> left = town_view::viewPixel(after, probe[0], probe[1]);
		EXPECT_GT(shown[0] + shown[1] + shown[2], 100) << probe[0] << "," << probe[1];
		EXPECT_EQ(left, (std::array<int, 3>{0, 0, 0})) << probe[0] << "," << probe[1] << ": the movie's picture stayed";
	}
}

TEST(LogoMovieRun, AWindowPlaysItsNotesAndThenTheGamesSoundOnTheAudioDevice)
{
	if (std::system("command -v xvfb-run > /dev/null 2>&1") != 0)
		FAIL() << "no xvfb-run (scripts/deps.sh installs it)";
	TempDir dir;
	// SDL's disk driver stands for the sound card: it writes what the device plays, 16-bit stereo
	// at 44100 Hz, at the pace a card would. On the run's real clock the menu music starts some
	// 14 s in, after the logo's disclaimer and the loading.
	std::string command = "ASAN_OPTIONS=detect_leaks=0 xvfb-run -a '" + gameProgramPath() + "'";
	for (const std::string& arg : {std::string("--frames"), std::string("960"), std::string("--data"), std::string(samplePackDataDir()),
			 std::string("--documents"), std::string("documents")})
		command += " '" + arg + "'";
	const SProgramRun run = runProgram("/bin/sh", {"-c", command}, dir.path(),
		{"SDL_AUDIODRIVER=disk", "SDL_DISKAUDIOFILE=" + dir.file("played.raw"), "HOST_GL_RENDERER="});
	ASSERT_EQ(run.exitCode, 0) << run.describe();
	EXPECT_EQ(run.err.find("no sound output"), std::string::npos) << run.err;
	EXPECT_EQ(run.err.find("aurix: no output unit"), std::string::npos) << run.err;

	const std::string raw = dir.read("played.raw");
	std::vector<std::int16_t> played(raw.size() / sizeof(std::int16_t));
	std::memcpy(played.data(), raw.data(), played.size() * sizeof(std::int16_t));
	const int rate = 44100;
	const double start = tone_measure::onset(played, 2, rate, 2000);
	ASSERT_GE(start, 0.0) << "the device played nothing\n" << run.err;
	// The notes in order, each at its pitch. A loaded machine may leave the device short of sound
	// for a moment, which delays what follows, so each is looked for after the one before.
	double at = start;
	for (int note = 0; note < 3; ++note)
	{
		const double found = findNote(played, rate, at, at + 2.0, st::kMovieSoundNotes[note]);
		ASSERT_GE(found, 0.0) << "note " << note << " is not heard within 2 s of " << at << " s";
		at = found + 0.3;
	}
	EXPECT_LT(tone_measure::peak(played, 2, rate, at + 1.0, start + 8.0), 200) << "the movie's sound outlasted it";
	// The game's own sound, after the movie, through the same device.
	EXPECT_GT(tone_measure::peak(played, 2, rate, start + 8.0, 1e9), 2000) << "the game's sound was not played";
}

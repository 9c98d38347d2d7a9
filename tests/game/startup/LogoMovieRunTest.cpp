// The sample logo movie in a headless run from the very start: its sound track, mixed into the
// --audio-wav file, is heard note by note in step with its pictures, and once it has ended its
// last picture is cleared away while the start-up still draws nothing.
#include <array>
#include <cstdlib>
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

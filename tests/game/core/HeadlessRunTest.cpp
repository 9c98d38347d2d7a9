#include <string>

#include <gtest/gtest.h>

#include "fixtures/GameProgram.h"
#include "fixtures/TempDir.h"
#include "game/SamplePackFixture.h"
#include "game/support/TownView.h"
#include "samplepack/SampleTown.h"

TEST(HeadlessRun, RunsItsFramesAndSavesThePicturesOfLogoAndTownInOneRun)
{
	TempDir dir;
	// The start-up runs logo, loading and splash first; a scripted touch on the splash enters the
	// town. The virtual clock runs the frames without waiting.
	ASSERT_TRUE(dir.write("touch.txt", "1000 began 1 100 100\n1003 ended 1 100 100\n"));
	const SProgramRun run = runGameProgram({"--headless", "--virtual-clock", "--frames", "1100", "--save-frame", "1090",
											"world.png", "--save-frame", "60", "logo.png", "--touch-script", "touch.txt",
											"-lang", "french", "--data", samplePackDataDir()},
										   dir.path());
	ASSERT_EQ(run.exitCode, 0) << run.describe();
	// Each picture is named on stderr with the tick it shows; the logo movie is shown during the logo.
	EXPECT_NE(run.err.find("host: saved frame 1090 to world.png\n"), std::string::npos) << run.err;
	EXPECT_NE(run.err.find("host: saved frame 60 to logo.png\n"), std::string::npos) << run.err;

	town_view::SPicture logo;
	ASSERT_TRUE(town_view::read(dir.file("logo.png"), logo));
	ASSERT_EQ(logo.width, 320u);
	ASSERT_EQ(logo.height, 480u);
	// The edges of the screen show the movie's background (its letters lie in the middle).
	const std::uint8_t* blue = sample_town::kMovieBackground;
	for (const int p : {0, 239, 479})
		for (const int x : {0, 160, 319})
		{
			if (p == 239 && x == 160)
				continue;
			const unsigned char* px = &logo.rgba[(std::size_t(p) * logo.width + std::size_t(x)) * 4];
			EXPECT_NEAR(px[0], blue[0], 20) << "logo pixel " << x << "," << p;
			EXPECT_NEAR(px[1], blue[1], 20) << "logo pixel " << x << "," << p;
			EXPECT_NEAR(px[2], blue[2], 20) << "logo pixel " << x << "," << p;
			EXPECT_GE(px[3], 253) << "logo pixel " << x << "," << p;
		}
	town_view::SPicture world;
	ASSERT_TRUE(town_view::read(dir.file("world.png"), world));
	EXPECT_EQ(town_view::checkStartView(world), "");
}

#include <array>
#include <filesystem>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "fixtures/BspriteWriter.h"
#include "fixtures/GameProgram.h"
#include "fixtures/TempDir.h"
#include "game/SamplePackFixture.h"
#include "game/startup/GameRunLines.h"
#include "game/support/ScreenTurns.h"
#include "game/support/TownView.h"
#include "samplepack/SampleTown.h"

// The loading and splash screens of a headless run on the sample pack show the splash picture
// from its sheet: the saved frames are found turned by the corner mark at design (0, 0), then
// the sky, the ground and the title block are probed at points no text of the menu movie covers.
namespace splashruntest
{
namespace st = sample_town;

constexpr int kSplashRunLoadingFrame = 760;
constexpr int kSplashRunSplashFrame = 990;
// Past the tap that enters the world at 1000: the run then ends in play, where it tears down whole.
constexpr int kSplashRunFrames = 1010;
//! The frame buffer keeps 5 or 6 bits of a channel.
constexpr int kSplashRunTolerance = 8;

using screen_turns::kTurns;
using screen_turns::pixel;
using screen_turns::STurn;

bool near(const std::array<int, 3>& p, const std::uint8_t (&c)[3])
{
	return screen_turns::near(p, c, kSplashRunTolerance);
}

//! Empty when the frame shows the splash picture, else what it shows.
std::string checkSplash(const std::string& file)
{
	town_view::SPicture picture;
	if (!town_view::read(file, picture))
		return "no picture " + file;
	// Design units to pixels: the frame's long side spans 480 of them.
	const int scale = screen_turns::designScale(picture);
	if (scale < 1)
		return "a frame of " + std::to_string(picture.width) + " x " + std::to_string(picture.height);
	const int w = static_cast<int>(picture.width), h = static_cast<int>(picture.height);
	const STurn* turn = nullptr;
	for (const STurn& t : kTurns)
	{
		const auto at = [&](int dx, int dy) { return pixel(picture, t.fx(dx * scale, dy * scale, w, h), t.fy(dx * scale, dy * scale, w, h)); };
		const int m = st::kSplashMarkSize;
		if (near(at(m / 2, m / 2), st::kSplashMarkColour) && !near(at(m * 2, m / 2), st::kSplashMarkColour) &&
			!near(at(m / 2, m * 2), st::kSplashMarkColour))
			turn = &t;
	}
	if (turn == nullptr)
		return file + ": no corner mark";
	std::string faults;
	const struct
	{
		const char* what;
		const std::int32_t* point;
		const std::uint8_t (&colour)[3];
	} probes[] = {{"sky", st::kSplashSkyProbe, st::kSplashSkyColour},
				  {"ground", st::kSplashGroundProbe, st::kSplashGroundColour},
				  {"title block", st::kSplashTitleProbe, st::kSplashTitleColour}};
	for (const auto& p : probes)
	{
		const int x = p.point[0] * scale, y = p.point[1] * scale;
		const auto got = pixel(picture, turn->fx(x, y, w, h), turn->fy(x, y, w, h));
		if (!near(got, p.colour))
			faults += file + " (" + turn->name + "): the " + p.what + " shows " + std::to_string(got[0]) + " " +
					  std::to_string(got[1]) + " " + std::to_string(got[2]) + "\n";
	}
	return faults;
}
} // namespace splashruntest

TEST(SplashRun, TheLoadingAndSplashScreensShowThePictureAtEitherScreenScale)
{
	using namespace splashruntest;
	for (const char* scale : {"1", "2"})
	{
		SCOPED_TRACE(std::string("screen scale ") + scale);
		TempDir dir;
		ASSERT_TRUE(dir.write("splash.txt", game_run::splashTouchScript()));
		const SProgramRun run = runGameProgram(
			{"--headless", "--virtual-clock", "--screen-scale", scale, "--touch-script", "splash.txt", "--frames",
			 std::to_string(kSplashRunFrames), "--save-frame", std::to_string(kSplashRunLoadingFrame), "loading.png", "--save-frame",
			 std::to_string(kSplashRunSplashFrame), "splash.png", "-trace", "--data", samplePackDataDir()},
			dir.path());
		ASSERT_EQ(run.exitCode, 0) << run.describe();
		EXPECT_NE(run.out.find("state GSSplash"), std::string::npos) << "the splash state was reached";
		for (const char* frame : {"loading.png", "splash.png"})
		{
			EXPECT_EQ(checkSplash(dir.file(frame)), "");
			std::error_code ignored;
			std::filesystem::copy_file(dir.file(frame),
									   std::string(KESTRANE_TEST_OUTPUT_DIR) + "/splash_run_" + scale + "_" + frame,
									   std::filesystem::copy_options::overwrite_existing, ignored);
		}
	}
}

TEST(SplashRun, APythonReaderFindsTheWritersTablesAndModules)
{
	TempDir dir;
	BspriteWriter sheet;
	sheet.addModule({0, 1, 2, 30, 40});
	sheet.addModule({5, 3, 4, 5, 6});
	BspriteWriter::SFrame frame;
	frame.Modules = {{1, 10, -20, 0x01}, {0, 0, 0, 0}};
	sheet.addFrame({});
	sheet.addFrame(frame);
	sheet.addAnimation({{1, 7, 0}});
	ASSERT_TRUE(dir.write("s.bsprite", sheet.build()));
	const SProgramRun run = runProgram(
		"/usr/bin/env", {"python3", std::string(KESTRANE_SOURCE_DIR) + "/tests/game/sprites/bsprite.py", "s.bsprite", "1"},
		dir.path());
	ASSERT_EQ(run.exitCode, 0) << run.describe();
	EXPECT_EQ(run.out, "format FFFF\n"
					   "offsets 56 76 132 148 160\n"
					   "counts 2 2 2 1 1\n"
					   "frame 1: 2 modules from 0, box 0 30 -20 40\n"
					   "  id 1 at 10 -20 flags 1: kind 5 rect 3 4 5 6\n"
					   "  id 0 at 0 0 flags 0: kind 0 rect 1 2 30 40\n");
}

#include <algorithm>
#include <array>
#include <cstdlib>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "fixtures/GameProgram.h"
#include "fixtures/TempDir.h"
#include "game/SamplePackFixture.h"
#include "game/startup/GameRunLines.h"
#include "game/support/TownView.h"

// The town in play: the touch script leaves the splash, the developer script leaves the main menu,
// looks at Crate_01's centre from 1,000 units south (the picture at tick 1100) and then glides the
// camera towards Kiosk_01 from 12,000 to 9,000 units, while the world trace follows every object.
namespace
{
const char* const kLookScript = "1 play\n"
								"1 camera 64600 14200 100 64600 15200 100\n"
								"1150 camera 56600 14600 0 56600 26600 100\n"
								"1160 camera 56600 17600 0 56600 26600 100 300\n";

// The files the world objects read from the pack.
const char* const kObjectFiles[] = {"metatypes.gmap",       "objects_town.bin",      "objects_harbour.bin",
									"Highlights.array",     "Factions.array",        "prop_crate.bdae",
									"prop_cover_crate.bdae", "prop_kiosk.bdae",      "sfx_highlight_00.bdae",
									"sfx_highlight_01.bdae"};

int distance(const std::array<int, 3>& a, const std::array<int, 3>& b)
{
	int most = 0;
	for (int i = 0; i < 3; ++i)
		most = std::max(most, std::abs(a[i] - b[i]));
	return most;
}
} // namespace

TEST(InPlayRun, ObjectsTakeTheirListsTheKioskWakesWithinRangeAndTheCrateShowsAtTheCentre)
{
	TempDir dir;
	ASSERT_TRUE(dir.write("look.txt", kLookScript));
	const SProgramRun run =
		runGameProgram({"--headless", "--virtual-clock", "--dev-start", "menu", "--dev-script", "look.txt",
						"--world-trace", "objects.csv", "--frames", "1500", "--save-frame", "1100", "crate.png", "--data",
						samplePackDataDir()},
					   dir.path());
	ASSERT_EQ(run.exitCode, 0) << run.describe();
	for (const std::string& line : game_run::missingDataLines(run.err))
		for (const char* file : kObjectFiles)
			EXPECT_EQ(line.find(file), std::string::npos) << line;

	// The list each record of the town's file chooses; Kiosk_01 waits in list 1 for the camera.
	const std::vector<std::string> lists = {"Crate_01=0", "CoverCrate_01=0", "Shop_Guns=0", "Rental_Quay=0",
											"Kiosk_01=1"};
	std::vector<std::string> args = {"python3", std::string(KESTRANE_SOURCE_DIR) + "/tests/game/world/objects_trace.py",
									 dir.file("objects.csv")};
	for (const std::string& list : lists)
		args.insert(args.end(), {"--list", list});
	args.insert(args.end(), {"--wakes", "Kiosk_01", "56600", "26600", "0", "10000"});
	const SProgramRun check = runProgram("/usr/bin/env", args, dir.path());
	EXPECT_EQ(check.exitCode, 0) << check.out << check.err;

	town_view::SPicture picture;
	ASSERT_TRUE(town_view::read(dir.file("crate.png"), picture)) << run.describe();
	const std::array<int, 3> crate = {200, 40, 40};
	const std::array<int, 3> centre = town_view::viewPixel(picture, 240, 160);
	EXPECT_LE(distance(centre, crate), 3) << centre[0] << " " << centre[1] << " " << centre[2];
	for (int x : {140, 340})
	{
		const std::array<int, 3> side = town_view::viewPixel(picture, x, 160);
		EXPECT_GT(distance(side, crate), 3) << "at " << x << ": the crate is wider than 200 pixels";
	}
}

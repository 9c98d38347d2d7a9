#include <array>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "fixtures/GameProgram.h"
#include "fixtures/TempDir.h"
#include "game/SamplePackFixture.h"
#include "game/startup/GameRunLines.h"
#include "game/support/TownView.h"
#include "samplepack/SampleTown.h"

// The sedan driven by touch on the sample town, headless: the developer script puts the car on
// North Street's eastbound lane facing east with the player 350 north of it, beside its driver
// door; the touch script taps the enter button, holds accelerate, tilts, holds the brake and taps
// the leave button. drive_run.py reads the trace.
namespace driveruntest
{
namespace st = sample_town;

constexpr int kEnterTap = 1010;
constexpr int kDrive[2] = {1400, 1580};
constexpr int kSteer[2] = {1500, 1510};
constexpr int kBrake[2] = {1590, 1800};
constexpr int kLeaveTap = 1820;
constexpr int kFrames = 2100;
// Thirty frames after he sits down, the camera blend over.
constexpr int kSeatedFrame = 1324;
constexpr int kColourTolerance = 10;

std::string tap(int tick, int x, int y)
{
	const std::string at = " 1 " + std::to_string(x) + " " + std::to_string(y) + "\n";
	return std::to_string(tick) + " began" + at + std::to_string(tick + 3) + " ended" + at;
}

std::string hold(const int ticks[2], int x, int y)
{
	const std::string at = " 1 " + std::to_string(x) + " " + std::to_string(y) + "\n";
	return std::to_string(ticks[0]) + " began" + at + std::to_string(ticks[1]) + " ended" + at;
}

// The pack's HUD sheet puts the enter button (frame 2), brake C (183) and button C2 (181) in
// squares of its filler grid; accelerate C keeps its own place.
std::string touchScript()
{
	std::string s;
	s += "1002 tilt 0.5 0 0.5\n";
	s += tap(kEnterTap, 292, 100);
	s += hold(kDrive, 128, 440);
	s += std::to_string(kSteer[0]) + " tilt 0.5 0.3 0.5\n" + std::to_string(kSteer[1]) + " tilt 0.5 0 0.5\n";
	s += hold(kBrake, 268, 308);
	s += tap(kLeaveTap, 268, 300);
	return s;
}

std::string devScript()
{
	// No traffic: the drive down North Street meets none.
	return std::string("1 play\n1 ambient 0\n1002 place ") + st::kCarSedanObjectName + " 57400 26900 90\n" + "1002 place " +
		   st::kPlayerObjectName + " 57400 27250 0\n";
}

std::string ticks(const int t[2])
{
	return std::to_string(t[0]) + " " + std::to_string(t[1]);
}

TEST(DriveRun, TheEnterButtonSeatsHimTheCarDrivesBrakesAndHeGetsOutOnItsNorthSide)
{
	TempDir dir;
	ASSERT_TRUE(dir.write("drive.txt", touchScript()));
	ASSERT_TRUE(dir.write("drive-dev.txt", devScript()));
	const std::vector<std::string> args = {"--headless",   "--virtual-clock", "--dev-start", "menu", "--touch-script",		  "drive.txt",
										   "--dev-script", "drive-dev.txt",   "--world-trace",		  "drive.csv",
										   "--frames",	   std::to_string(kFrames), "--save-frame", std::to_string(kSeatedFrame),
										   "seated.png",   "--data",		  samplePackDataDir()};
	const SProgramRun run = runGameProgram(args, dir.path());
	ASSERT_EQ(run.exitCode, 0) << run.describe();
	for (const std::string& line : game_run::missingDataLines(run.err))
		for (const char* name : {"anim_car_door_left.bdae", "anim_car_door_right.bdae", "car_sedan.bdae", "anim_ingame.bdae"})
			EXPECT_EQ(line.find(name), std::string::npos) << line;

	// Behind and above the seated car, the camera looks over its rear face below the view's centre.
	town_view::SPicture picture;
	ASSERT_TRUE(town_view::read(dir.file("seated.png"), picture));
	const std::array<int, 3> body = town_view::viewPixel(picture, 240, 209);
	for (int c = 0; c < 3; ++c)
		EXPECT_NEAR(body[c], st::kCarSedanColour[c], kColourTolerance)
			<< "the seated frame shows " << body[0] << " " << body[1] << " " << body[2];
	const std::vector<std::string> check = {"python3", std::string(KESTRANE_SOURCE_DIR) + "/tests/game/vehicles/drive_run.py",
											dir.file("drive.csv"), "--car", st::kCarSedanObjectName, "--player",
											st::kPlayerObjectName, "--enter", std::to_string(kEnterTap), "--drive",
											std::to_string(kDrive[0]), std::to_string(kDrive[1]), "--brake",
											std::to_string(kBrake[0]), std::to_string(kBrake[1]), "--leave",
											std::to_string(kLeaveTap)};
	const SProgramRun checked = runProgram("/usr/bin/env", check, dir.path());
	EXPECT_EQ(checked.exitCode, 0) << checked.out << checked.err;
}

} // namespace driveruntest

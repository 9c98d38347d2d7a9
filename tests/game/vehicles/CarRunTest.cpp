/*
 * Runs the whole game program headless on a virtual clock with a developer script and judges the
 * drive from what the run leaves behind. A script is copied from the source tree into a temporary
 * directory, carRun plays it and writes a world trace, and check hands that trace to car_run.py
 * with the expected ticks and limits. The still picture is instead read back and compared by
 * colour, and the faulty script is judged by exit code and error text.
 */
#include <algorithm>
#include <array>
#include <cstdlib>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "fixtures/GameProgram.h"
#include "fixtures/TempDir.h"
#include "game/SamplePackFixture.h"
#include "game/support/SourceTreeFile.h"
#include "game/startup/GameRunLines.h"
#include "game/support/TownView.h"
#include "samplepack/SampleTown.h"

// The sample sedan driven from its seat on the sample town (drive.txt, bench.txt, ramp.txt beside
// this file): the developer script plays at the first world frame (1001), places the car at 1002
// with the camera following it 900 units off and 400 above, seats the player at 1003 and opens the
// throttle at 1210 (the drive, which shows the standing car first) or 1010. car_run.py reads each
// trace.
namespace carruntest
{
namespace st = sample_town;

// These ticks repeat what the scripts do and are handed to the checker, so a change to a script's
// timing has to be made here as well.
constexpr int kThrottleTick = 1210;
constexpr int kSteerTick = 1480;
constexpr int kReleaseTick = 1510;
constexpr int kBrakeTick = 1510;
// Ten ticks before the drive's throttle opens, so the car is still standing in the picture.
constexpr int kStillFrame = 1200;
constexpr int kRideThrottleTick = 1010;
constexpr int kColourTolerance = 3;
constexpr const char* kFrameMs = "16.667";

std::string sourceFile(const char* name)
{
	return testsupport::sourceTreeFile(std::string("tests/game/vehicles/") + name);
}

SProgramRun carRun(const TempDir& dir, const char* script, int frames, const std::vector<std::string>& extra = {})
{
	const std::string name(script);
	// The trace takes the script's name up to the first dot: "drive.txt" writes "drive.csv". The
	// checker looks for the mode's name plus ".csv", so script and mode must share that stem.
	const std::string stem = name.substr(0, name.find('.'));
	std::vector<std::string> args = {"--headless", "--virtual-clock", "--dev-start", "menu", "--dev-script", name,
									 "--world-trace", stem + ".csv", "--frames", std::to_string(frames)};
	args.insert(args.end(), extra.begin(), extra.end());
	args.insert(args.end(), {"--data", samplePackDataDir()});
	return runGameProgram(args, dir.path());
}

SProgramRun check(const TempDir& dir, const char* mode, const std::vector<std::string>& options)
{
	// Going through env finds python3 on the PATH instead of at a fixed place.
	std::vector<std::string> args = {"python3", std::string(KESTRANE_SOURCE_DIR) + "/tests/game/vehicles/car_run.py", mode,
									 dir.file(std::string(mode) + ".csv"), "--car", st::kCarSedanObjectName,
									 "--frame-ms", kFrameMs};
	args.insert(args.end(), options.begin(), options.end());
	return runProgram("/usr/bin/env", args, dir.path());
}

//! Runs the script's drive and its checker; the checker's complaints are the failures.
void runAndCheck(const char* mode, int frames, const std::vector<std::string>& options)
{
	TempDir dir;
	const std::string script = std::string(mode) + ".txt";
	ASSERT_TRUE(dir.write(script, sourceFile(script.c_str())));
	const SProgramRun run = carRun(dir, script.c_str(), frames);
	ASSERT_EQ(run.exitCode, 0) << run.describe();
	// Only missing files with these names count as failures; other missing data in the run is let
	// through.
	const std::vector<const char*> ours = {"car_sedan.bdae", "p_smoke_01.bdae", "anim_car_explode.bdae", "car_taxi.bdae",
										   "car_police.bdae"};
	for (const std::string& line : game_run::missingDataLines(run.err))
		for (const char* name : ours)
			EXPECT_EQ(line.find(name), std::string::npos) << line;
	const SProgramRun checked = check(dir, mode, options);
	EXPECT_EQ(checked.exitCode, 0) << checked.out << checked.err;
}

int distance(const std::array<int, 3>& a, const std::array<int, 3>& b)
{
	// The result is the largest difference in a single channel, not a sum: {250, 200, 10} against
	// {252, 197, 10} gives 3, just within kColourTolerance.
	int most = 0;
	for (int i = 0; i < 3; ++i)
		most = std::max(most, std::abs(a[i] - b[i]));
	return most;
}
} // namespace carruntest

TEST(CarRun, ADrivingCommandNamingNoVehicleStopsTheGameAtItsStart)
{
	TempDir dir;
	// The unknown name stands on the second line, which the error message has to report.
	ASSERT_TRUE(dir.write("nobody.txt", "1 play\n1003 enter Nobody_01\n"));
	const SProgramRun run = runGameProgram({"--headless", "--virtual-clock", "--dev-start", "menu", "--dev-script",
											"nobody.txt", "--frames", "1100", "--data", samplePackDataDir()},
										   dir.path());
	EXPECT_EQ(run.exitCode, 2) << run.describe();
	EXPECT_NE(run.err.find("nobody.txt: line 2: no vehicle Nobody_01"), std::string::npos) << run.err;
}

TEST(CarRun, TheSedanShowsItsColourWhereTheDriveStarts)
{
	using namespace carruntest;
	TempDir dir;
	ASSERT_TRUE(dir.write("drive.txt", sourceFile("drive.txt")));
	const SProgramRun run = carRun(dir, "drive.txt", kStillFrame + 2, {"--save-frame", std::to_string(kStillFrame), "still.png"});
	ASSERT_EQ(run.exitCode, 0) << run.describe();
	town_view::SPicture picture;
	ASSERT_TRUE(town_view::read(dir.file("still.png"), picture));
	const std::array<int, 3> body = {st::kCarSedanColour[0], st::kCarSedanColour[1], st::kCarSedanColour[2]};
	const std::array<int, 3> centre = town_view::viewPixel(picture, 240, 160);
	EXPECT_LE(distance(centre, body), kColourTolerance)
		<< "the centre shows " << centre[0] << " " << centre[1] << " " << centre[2];
}

TEST(CarRun, TheSedanAcceleratesThroughItsGearsSteersAndBrakesOnMarketAvenue)
{
	using namespace carruntest;
	// The throttle window of 270 ticks lasts about 4.5 seconds at 16.667 ms each, and the steering
	// window of 30 ticks half a second. The brake begins on the tick the steering is released.
	runAndCheck("drive", 2500,
				{"--throttle", std::to_string(kThrottleTick), std::to_string(kSteerTick), "--steer",
				 std::to_string(kSteerTick), std::to_string(kReleaseTick), "--brake", std::to_string(kBrakeTick),
				 "--max-kmh", std::to_string(st::kCarSedanMaxSpeedKmh)});
}

TEST(CarRun, TheSedanKnocksTheBenchLooseForTwoSecondsWithoutSlowing)
{
	using namespace carruntest;
	// At 16.667 ms a frame, 2000 ms is about 120 frames of the trace.
	runAndCheck("bench", 1600, {"--knock-ms", "2000"});
}

TEST(CarRun, TheSedansWheelsRideTheParkRamp)
{
	using namespace carruntest;
	runAndCheck("ramp", 1400,
				{"--throttle", std::to_string(kRideThrottleTick), "--ramp", std::to_string(st::kJump.X0),
				 std::to_string(st::kJump.X1), std::to_string(st::kJumpTop), "--wheel-ahead", "140"});
}

/*
 * Runs the game with a recorded developer script and leaves the judgement of the ride to a Python
 * script that reads the trace. The test itself checks only the exit codes and that the boat's
 * model and water effect were found. The boat's name, the ticks, the water height and the frame
 * time go to the script as arguments, so they must agree with what boat.txt makes the game do.
 */
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "fixtures/GameProgram.h"
#include "fixtures/TempDir.h"
#include "game/SamplePackFixture.h"
#include "game/support/SourceTreeFile.h"
#include "game/startup/GameRunLines.h"
#include "samplepack/SampleTown.h"

// The sample boat ridden from where the pack puts it (boat.txt beside this file): the player takes
// the wheel at 1003, gives full throttle from 1010 and leaves at 1200; boat_run.py reads the trace.
namespace boatruntest
{
namespace st = sample_town;

// These two ticks repeat those in boat.txt; change them together.
constexpr int kEnterTick = 1003;
constexpr int kExitTick = 1200;
// The 140 frames after the exit last about 2333 ms at 16.667 ms each, longer than the 2 seconds
// the propeller takes to run down.
constexpr int kFrames = 1340;
} // namespace boatruntest

TEST(BoatRun, ThePropellerSpinsUpTheBoatRidesTheWavesAndThePropellerRunsDownAfterTheExit)
{
	using namespace boatruntest;
	TempDir dir;
	ASSERT_TRUE(dir.write("boat.txt", testsupport::sourceTreeFile("tests/game/vehicles/boat.txt")));
	const SProgramRun run =
		runGameProgram({"--headless", "--virtual-clock", "--dev-start", "menu", "--dev-script", "boat.txt",
						"--world-trace", "boat.csv", "--frames", std::to_string(kFrames), "--data", samplePackDataDir()},
					   dir.path());
	ASSERT_EQ(run.exitCode, 0) << run.describe();
	for (const std::string& line : game_run::missingDataLines(run.err))
		for (const char* name : {"boat_speedboat.bdae", "p_water_boat_00.bdae"})
			EXPECT_EQ(line.find(name), std::string::npos) << line;
	const std::vector<std::string> args = {"python3",
										   std::string(KESTRANE_SOURCE_DIR) + "/tests/game/vehicles/boat_run.py",
										   dir.file("boat.csv"),
										   "--boat",
										   st::kBoatObjectName,
										   "--enter",
										   std::to_string(kEnterTick),
										   "--exit",
										   std::to_string(kExitTick),
										   "--surface",
										   std::to_string(st::kWaterZ),
										   "--water-factor",
										   std::to_string(st::kBoatWaterFactor),
										   "--frame-ms",
										   "16.667"};
	const SProgramRun checked = runProgram("/usr/bin/env", args, dir.path());
	// The checker's exit code is the verdict, and its output is printed on failure to show which
	// check missed.
	EXPECT_EQ(checked.exitCode, 0) << checked.out << checked.err;
}

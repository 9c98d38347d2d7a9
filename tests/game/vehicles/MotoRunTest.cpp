#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "fixtures/GameProgram.h"
#include "fixtures/TempDir.h"
#include "game/SamplePackFixture.h"
#include "game/startup/GameRunLines.h"
#include "game/support/SourceTreeFile.h"
#include "samplepack/SampleTown.h"

// The sample scooter ridden on the sample town (bike.txt beside this file): it comes into play at
// its record's heading, and placed on Market Avenue's northbound lane it pulls away, wheelies,
// leans into a turn, stops and spins a burnout about its front wheel; bike_run.py reads the trace.
TEST(MotoRun, TheBikeAcceleratesWheeliesLeansAndSpinsABurnoutAboutItsFrontWheel)
{
	namespace st = sample_town;
	TempDir dir;
	ASSERT_TRUE(dir.write("bike.txt", testsupport::sourceTreeFile("tests/game/vehicles/bike.txt")));
	const SProgramRun run = runGameProgram({"--headless", "--virtual-clock", "--dev-start", "menu", "--dev-script",
											"bike.txt", "--world-trace", "bike.csv", "--frames", "1770", "--data",
											samplePackDataDir()},
										   dir.path());
	ASSERT_EQ(run.exitCode, 0) << run.describe();
	for (const std::string& line : game_run::missingDataLines(run.err))
		for (const char* name : {"bike_scooter.bdae", "anim_bike_explode.bdae", st::kBikeObjectName})
			EXPECT_EQ(line.find(name), std::string::npos) << line;
	EXPECT_EQ(run.err.find("CreateShape"), std::string::npos) << "the bike's chassis shape is taken";
	const SProgramRun checked =
		runProgram("/usr/bin/env",
				   {"python3", std::string(KESTRANE_SOURCE_DIR) + "/tests/game/vehicles/bike_run.py", dir.file("bike.csv"),
					"--bike", st::kBikeObjectName, "--heading", std::to_string(st::kBikeHeading), "--throttle", "1210", "--wheelie", "1225", "1250", "--steer", "1420",
					"1480", "--burnout", "1640", "1760"},
				   dir.path());
	EXPECT_EQ(checked.exitCode, 0) << checked.out << checked.err;
}

#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "fixtures/GameProgram.h"
#include "fixtures/TempDir.h"
#include "game/SamplePackFixture.h"
#include "game/startup/GameRunLines.h"
#include "game/support/SourceTreeFile.h"
#include "samplepack/SampleTown.h"

// The news helicopter flown from the helipad of the sample town (heli.txt beside this file): the
// player gets in at 1003, climbs from 1140 to 1320, hovers, holds the stick forward from 1440 to
// 1620 and gets out at 1650. heli_run.py reads the trace.
namespace helirun
{
namespace st = sample_town;
constexpr int kEnterTick = 1003;
constexpr int kClimbTick = 1140;
constexpr int kHoverTick = 1320;
constexpr int kStickTick = 1440;
constexpr int kStickEndTick = 1620;
constexpr int kExitTick = 1650;
constexpr int kFrames = 2200;
constexpr const char* kFrameMs = "16.667";
} // namespace helirun

TEST(HelicopterRun, TheNewsHelicopterSpinsUpClimbsHoversLeansAndSettlesWhenLeft)
{
	using namespace helirun;
	TempDir dir;
	ASSERT_TRUE(dir.write("heli.txt", testsupport::sourceTreeFile("tests/game/vehicles/heli.txt")));
	const SProgramRun run = runGameProgram({"--headless", "--virtual-clock", "--dev-start", "menu", "--dev-script",
											"heli.txt", "--world-trace", "heli.csv", "--frames", std::to_string(kFrames),
											"--data", samplePackDataDir()},
										   dir.path());
	ASSERT_EQ(run.exitCode, 0) << run.describe();
	for (const std::string& line : game_run::missingDataLines(run.err))
	{
		EXPECT_EQ(line.find("heli_news.bdae"), std::string::npos) << line;
		EXPECT_EQ(line.find("anim_heli_explode.bdae"), std::string::npos) << line;
	}
	const SProgramRun checked = runProgram(
		"/usr/bin/env",
		{"python3", std::string(KESTRANE_SOURCE_DIR) + "/tests/game/vehicles/heli_run.py", dir.file("heli.csv"), "--heli",
		 st::kHeliObjectName, "--enter", std::to_string(kEnterTick), "--throttle", std::to_string(kClimbTick),
		 std::to_string(kHoverTick), "--stick", std::to_string(kStickTick), std::to_string(kStickEndTick), "--exit",
		 std::to_string(kExitTick), "--max-kmh", std::to_string(st::kHeliMaxSpeedKmh), "--frame-ms", kFrameMs},
		dir.path());
	EXPECT_EQ(checked.exitCode, 0) << checked.out << checked.err;
}

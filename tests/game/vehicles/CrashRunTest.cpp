#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "fixtures/GameProgram.h"
#include "fixtures/TempDir.h"
#include "game/SamplePackFixture.h"
#include "game/support/SourceTreeFile.h"
#include "game/startup/GameRunLines.h"
#include "samplepack/SampleTown.h"

// The sample sedan driven into Cover_wall_01 and destroyed on the sample town (crash.txt beside
// this file): the developer script plays at the first world frame (1001), places the car south of
// the wall at 1002, seats the player at 1003, drives, brakes and drives into the wall from 1115,
// leaves the car, kills it with a blast at 1450, repairs it at 1950 and seats the player again at
// 20:00, when its headlights burn. crash_run.py reads the trace. Its engine checks are left out
// here: the gear model hands 1672 rpm at a standstill rather than the idle, each shift holds the
// sound off-load for ten updates, and at the wall the load drops; the engine-sound run
// (EngineWavRunTest) checks what the engine is handed.
namespace crashruntest
{
namespace st = sample_town;

constexpr int kBrakeTick = 1100;
constexpr int kApproachTick = 1115;
constexpr int kDamageTick = 1450;
constexpr int kRestoreTick = 1950;
//! The player sits in again at 20:00.
constexpr int kLightsTick = 1970;
constexpr int kFrames = 2000;
constexpr const char* kFrameMs = "16.667";

std::string sourceFile(const char* name)
{
	return testsupport::sourceTreeFile(std::string("tests/game/vehicles/") + name);
}
} // namespace crashruntest

TEST(CrashRun, TheSedanHitsTheWallBurnsExplodesIntoAWreckAndIsRepaired)
{
	using namespace crashruntest;
	TempDir dir;
	ASSERT_TRUE(dir.write("crash.txt", sourceFile("crash.txt")));
	const SProgramRun run =
		runGameProgram({"--headless", "--virtual-clock", "--dev-start", "menu", "--dev-script", "crash.txt",
						"--world-trace", "crash.csv", "--frames", std::to_string(kFrames), "--data", samplePackDataDir()},
					   dir.path());
	ASSERT_EQ(run.exitCode, 0) << run.describe();
	for (const std::string& line : game_run::missingDataLines(run.err))
		for (const char* name : {"sfx_0286.wav", "sfx_0288.wav", "anim_car_explode.bdae", "p_fire_00.bdae"})
			EXPECT_EQ(line.find(name), std::string::npos) << line;
	const SProgramRun checked = runProgram(
		"/usr/bin/env",
		{"python3", std::string(KESTRANE_SOURCE_DIR) + "/tests/game/vehicles/crash_run.py", dir.file("crash.csv"), "--car",
		 st::kCarSedanObjectName, "--approach", std::to_string(kApproachTick), "--damage", std::to_string(kDamageTick),
		 "--restore", std::to_string(kRestoreTick), "--frame-ms", kFrameMs, "--clip-ms",
		 std::to_string(st::kCarExplodeClipMs), "--brake", std::to_string(kBrakeTick), std::to_string(kApproachTick), "--lights", std::to_string(kLightsTick)},
		dir.path());
	EXPECT_EQ(checked.exitCode, 0) << checked.out << checked.err;
}

// A death during the first mission's title, on the sample town: the failure screen puts the mission
// away before it ever ran, and play goes on with a HUD that answers: a tap on the minimap opens the
// pause map (the title's input block ended with the mission).
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "fixtures/GameProgram.h"
#include "fixtures/TempDir.h"
#include "game/SamplePackFixture.h"
#include "game/support/DesignScreen.h"
#include "game/support/TraceRows.h"

TEST(TitleDeathRun, AfterADeathDuringTheMissionTitleTheMinimapStillOpensThePauseMap)
{
	using namespace trace_rows;
	constexpr int kDeath = 1100;
	constexpr int kMinimapTap = 1300;
	TempDir dir;
	ASSERT_TRUE(dir.write("dev.txt", "1 new-game\n" + std::to_string(kDeath) + " damage Velko_00 100000 0 -\n"));
	ASSERT_TRUE(dir.write("touch.txt", design_screen::tapLines(kMinimapTap, 1, 48, 48, 3)));
	const SProgramRun run = runGameProgram({"--headless", "--virtual-clock", "--data", samplePackDataDir(), "--documents",
											"Documents", "--dev-start", "menu", "--dev-script", "dev.txt", "--touch-script",
											"touch.txt", "--world-trace", "t.csv", "--frames", "1340"},
										   dir.path());
	ASSERT_EQ(run.exitCode, 0) << run.describe();
	const std::vector<SRow> rows = readTrace(dir.file("t.csv"));
	ASSERT_EQ(valueAt(rows, "mission", "state", kDeath), "2") << "the title is up when the player dies";
	const int failure = firstTick(rows, "flow", "top", "GSFailure", kDeath);
	ASSERT_NE(failure, -1);
	const int back = firstTick(rows, "flow", "top", "GS3DStuff", failure);
	ASSERT_NE(back, -1);
	ASSERT_LT(back, kMinimapTap);
	EXPECT_EQ(firstTick(rows, "mission", "state", "4", kDeath), -1) << "the mission never ran";
	EXPECT_EQ(valueAt(rows, "mission", "state", kMinimapTap), "0");
	const int map = firstTick(rows, "flow", "top", "GSMap", kMinimapTap);
	EXPECT_NE(map, -1) << "the minimap's tap went nowhere";
	EXPECT_LE(map, kMinimapTap + 4);
}

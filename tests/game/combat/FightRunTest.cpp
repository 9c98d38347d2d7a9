#include <array>
#include <cmath>
#include <cstdlib>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "fixtures/GameProgram.h"
#include "fixtures/TempDir.h"
#include "game/SamplePackFixture.h"
#include "game/support/SourceTreeFile.h"
#include "game/startup/GameRunLines.h"
#include "game/support/CheckerOutput.h"
#include "game/support/TownView.h"
#include "lumora/scene/CCameraSceneNode.h"
#include "samplepack/SampleTown.h"

// The cases of one run share it: CTest runs them in one process (cmake/Kestrane.cmake). The
// marker's test makes a run of its own, so it runs beside them.
// One process: FightRun FightRun.ThePackHoldsEveryFileOfTheFight:FightRun.ThePlayerLocksOnToThug02AndShootsItDeadTheMarkerLeavingItAfter:FightRun.TheFistsStrikeThug03InAThreeStepCombo:FightRun.WalkingOffTheTerracesEdgeFallsAndTheLandingCostsTheFallsDamage

// The fight on the sample town (fight.txt and fight-dev.txt beside this file): the splash left as the
// town's run leaves it, the developer script playing from the first world frame (1001). The player
// stands south of the pistol facing north, walks onto it and holds fire for 2 s: his first attack
// request locks him on to Thug_02 and the pistol shoots it dead. Placed 180 south of Thug_03 he takes
// his fists and strikes three times; placed on the terrace's deck facing west he walks off its edge.
namespace fightruntest
{
namespace st = sample_town;
using checkeroutput::numbersAfter;
using checkeroutput::project;

constexpr int kFireStart = 1035;
constexpr int kFireEnd = 1155;
constexpr int kMeleePresses[3] = {1215, 1224, 1242}; // 0, 150 and 450 ms after the first
constexpr int kTerracePlace = 1320;
constexpr int kFrames = 1600;
constexpr float kFrameMs = 1000.0f / 60.0f;
constexpr const char* kFrameMsText = "16.667";
constexpr const char* kPlayer = "Velko_00";
// The marker's white phase: 800 to 950 ms after the lock row.
constexpr float kWhiteFromMs = 800.0f, kWhiteToMs = 950.0f;
// Additive white saturates what lies behind it: within 3 of white, within 20 pixels of the root.
constexpr int kMarkerReach = 20;
constexpr int kWhiteTolerance = 3;

std::string sourceFile(const char* name)
{
	return testsupport::sourceTreeFile(std::string("tests/game/combat/") + name);
}

SProgramRun fightRun(const TempDir& dir, const std::vector<std::string>& saveFrame)
{
	std::vector<std::string> args = {"--headless", "--virtual-clock", "--dev-start", "menu", "--touch-script", "fight.txt", "--dev-script",
									 "fight-dev.txt", "--world-trace", "fight.csv", "--frames", std::to_string(kFrames)};
	args.insert(args.end(), saveFrame.begin(), saveFrame.end());
	args.insert(args.end(), {"--data", samplePackDataDir()});
	return runGameProgram(args, dir.path());
}

SProgramRun check(const TempDir& dir, const char* part, int cameraAt = -1)
{
	std::vector<std::string> args = {"python3",
									 std::string(KESTRANE_SOURCE_DIR) + "/tests/game/combat/fight_run.py",
									 dir.file("fight.csv"),
									 "--frame-ms", kFrameMsText,
									 "--part", part,
									 "--player", kPlayer,
									 "--target", st::kThug02.Name,
									 "--fists-target", st::kThug03.Name,
									 "--fire", std::to_string(kFireStart), std::to_string(kFireEnd),
									 "--melee", std::to_string(kMeleePresses[0]), std::to_string(kMeleePresses[1]),
									 std::to_string(kMeleePresses[2]),
									 "--terrace", std::to_string(kTerracePlace)};
	if (cameraAt >= 0)
		args.insert(args.end(), {"--camera-at", std::to_string(cameraAt)});
	return runProgram("/usr/bin/env", args, dir.path());
}


//! One deterministic run of the fight shared by the checks of its parts.
class FightRun : public ::testing::Test
{
protected:
	static void SetUpTestSuite()
	{
		dir = std::make_unique<TempDir>();
		const std::string touches = sourceFile("fight.txt"), script = sourceFile("fight-dev.txt");
		scriptsMatch = touches.find(std::to_string(kFireStart) + " began 3 48 432") != std::string::npos &&
					   touches.find(std::to_string(kMeleePresses[2]) + " began 3 48 432") != std::string::npos &&
					   script.find(std::to_string(kTerracePlace) + " place " + kPlayer) != std::string::npos &&
					   script.find(" lock ") == std::string::npos;
		if (dir->write("fight.txt", touches) && dir->write("fight-dev.txt", script))
			run = fightRun(*dir, {});
	}
	static void TearDownTestSuite() { dir.reset(); }

	void SetUp() override
	{
		ASSERT_TRUE(scriptsMatch) << "fight.txt and fight-dev.txt against the ticks here";
		ASSERT_EQ(run.exitCode, 0) << run.describe();
	}

	static std::unique_ptr<TempDir> dir;
	static SProgramRun run;
	static bool scriptsMatch;
};
std::unique_ptr<TempDir> FightRun::dir;
SProgramRun FightRun::run;
bool FightRun::scriptsMatch = false;
} // namespace fightruntest

using fightruntest::FightRun;

TEST_F(FightRun, ThePackHoldsEveryFileOfTheFight)
{
	for (const std::string& line : game_run::missingDataLines(run.err))
		for (const char* name : {"p_blood_00", "p_water_00", "blood_puddle", "sfx_0209", "sfx_0210", "sfx_0211",
								 "sfx_0212", "sfx_0213", "sfx_0214", "sfx_022", "Thug_03", "Terrace"})
			EXPECT_EQ(line.find(name), std::string::npos) << line;
}

TEST_F(FightRun, ThePlayerLocksOnToThug02AndShootsItDeadTheMarkerLeavingItAfter)
{
	const SProgramRun checked = fightruntest::check(*dir, "pistol");
	EXPECT_EQ(checked.exitCode, 0) << checked.out << checked.err;
}

TEST_F(FightRun, TheFistsStrikeThug03InAThreeStepCombo)
{
	const SProgramRun checked = fightruntest::check(*dir, "fists");
	EXPECT_EQ(checked.exitCode, 0) << checked.out << checked.err;
}

// The damage is that of the fall the trace shows at the landing: the last step to the ground is not
// counted, so the 400-unit drop lands as a fall of a little less.
TEST_F(FightRun, WalkingOffTheTerracesEdgeFallsAndTheLandingCostsTheFallsDamage)
{
	const SProgramRun checked = fightruntest::check(*dir, "terrace");
	EXPECT_EQ(checked.exitCode, 0) << checked.out << checked.err;
}

TEST_F(FightRun, TheMarkersWhitePhaseSaturatesThePixelsAroundThug02)
{
	using namespace fightruntest;
	// The first run finds the lock's tick; the same deterministic run then saves a frame of the
	// marker's white phase.
	const SProgramRun first = check(*dir, "pistol");
	ASSERT_EQ(first.exitCode, 0) << first.out << first.err;
	const std::vector<float> lock = numbersAfter(first.out, "lock");
	ASSERT_EQ(lock.size(), 1u) << first.out;
	const int saved = static_cast<int>(lock[0]) + static_cast<int>(std::ceil((kWhiteFromMs + kWhiteToMs) / 2.0f / kFrameMs));
	ASSERT_GE((saved - lock[0]) * kFrameMs, kWhiteFromMs);
	ASSERT_LE((saved - lock[0]) * kFrameMs, kWhiteToMs);

	TempDir second;
	ASSERT_TRUE(second.write("fight.txt", sourceFile("fight.txt")));
	ASSERT_TRUE(second.write("fight-dev.txt", sourceFile("fight-dev.txt")));
	const SProgramRun again = fightRun(second, {"--save-frame", std::to_string(saved), "lock.png"});
	ASSERT_EQ(again.exitCode, 0) << again.describe();
	const SProgramRun checked = check(second, "pistol", saved);
	ASSERT_EQ(checked.exitCode, 0) << checked.out << checked.err;
	EXPECT_EQ(numbersAfter(checked.out, "lock"), lock) << "the run is deterministic";
	ASSERT_EQ(numbersAfter(checked.out, "locked"), std::vector<float>{1.0f}) << "the marker is gone by tick " << saved;
	const std::vector<float> camera = numbersAfter(checked.out, "camera");
	const std::vector<float> root = numbersAfter(checked.out, "root");
	ASSERT_EQ(camera.size(), 7u) << checked.out;
	ASSERT_EQ(root.size(), 3u) << checked.out;
	int px = 0, py = 0;
	ASSERT_TRUE(project(camera, root, px, py)) << "Thug_02 is behind the camera";
	town_view::SPicture picture;
	ASSERT_TRUE(town_view::read(second.file("lock.png"), picture));
	bool found = false;
	for (int dy = -kMarkerReach; dy <= kMarkerReach && !found; ++dy)
		for (int dx = -kMarkerReach; dx <= kMarkerReach && !found; ++dx)
		{
			const int x = px + dx, y = py + dy;
			if (dx * dx + dy * dy > kMarkerReach * kMarkerReach || x < 0 || y < 0 || x >= 480 || y >= 320)
				continue;
			const std::array<int, 3> p = town_view::viewPixel(picture, x, y);
			found = p[0] >= 255 - kWhiteTolerance && p[1] >= 255 - kWhiteTolerance && p[2] >= 255 - kWhiteTolerance;
		}
	EXPECT_TRUE(found) << "no white pixel within " << kMarkerReach << " of (" << px << ", " << py << ")";
}

#include <cmath>
#include <cstdlib>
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

// The firing range on the sample town (fire.txt and range.txt beside this file): the splash left as
// the town's run leaves it, the developer script playing from the first world frame (1001), so the
// touches start at P = 1002. The player is placed south of the pistol facing north, walks onto it,
// locks on to Thug_02 and holds fire for 2 s; then he is placed south of the grenades, walks onto
// them and holds fire for 800 ms, and the grenade explodes on its 3000 ms fuse.
namespace fireruntest
{
namespace st = sample_town;
using checkeroutput::numbersAfter;
using checkeroutput::project;

constexpr int kLockTick = 1030;
constexpr int kFireStart = 1035;
constexpr int kFireEnd = 1155;
constexpr int kThrowTick = 1199;
constexpr int kFuseMs = 3000;
constexpr int kFrames = 1460;
constexpr const char* kFrameMs = "16.667";
// The explosion's block, within 20 pixels of its point: red at least 230, green 120 to 200, blue at
// most 40.
constexpr int kBlockReach = 20;

std::string sourceFile(const char* name)
{
	return testsupport::sourceTreeFile(std::string("tests/game/weapons/") + name);
}

SProgramRun fireRun(const TempDir& dir, const std::vector<std::string>& saveFrame)
{
	std::vector<std::string> args = {"--headless", "--virtual-clock", "--dev-start", "menu", "--touch-script", "fire.txt", "--dev-script",
									 "range.txt", "--world-trace", "fire.csv", "--frames", std::to_string(kFrames)};
	args.insert(args.end(), saveFrame.begin(), saveFrame.end());
	args.insert(args.end(), {"--data", samplePackDataDir()});
	return runGameProgram(args, dir.path());
}

SProgramRun check(const TempDir& dir, int cameraAt, bool shots)
{
	std::vector<std::string> args = {"python3",
									 std::string(KESTRANE_SOURCE_DIR) + "/tests/game/weapons/fire_run.py",
									 dir.file("fire.csv"),
									 "--frame-ms", kFrameMs,
									 "--target", st::kThug02.Name,
									 "--lock", std::to_string(kLockTick),
									 "--fire", std::to_string(kFireStart), std::to_string(kFireEnd),
									 "--throw", std::to_string(kThrowTick),
									 "--fuse", std::to_string(kFuseMs)};
	if (cameraAt >= 0)
		args.insert(args.end(), {"--camera-at", std::to_string(cameraAt)});
	if (!shots)
		args.push_back("--no-shots");
	return runProgram("/usr/bin/env", args, dir.path());
}

} // namespace fireruntest

TEST(FireRun, ThePistolHitsTheLockedThugEveryQuarterSecondARoundEach)
{
	using namespace fireruntest;
	TempDir dir;
	ASSERT_TRUE(dir.write("fire.txt", sourceFile("fire.txt")));
	ASSERT_TRUE(dir.write("range.txt", sourceFile("range.txt")));
	const SProgramRun run = fireRun(dir, {});
	ASSERT_EQ(run.exitCode, 0) << run.describe();
	const SProgramRun checked = check(dir, -1, true);
	EXPECT_EQ(checked.exitCode, 0) << checked.out << checked.err;
}

TEST(FireRun, ThePickupsArmThePlayerAndTheGrenadeArcsBouncesAndExplodesWithItsShakeAndBlock)
{
	using namespace fireruntest;
	const std::string touches = sourceFile("fire.txt"), script = sourceFile("range.txt");
	ASSERT_NE(touches.find(std::to_string(kFireStart) + " began 3 48 432"), std::string::npos) << "fire.txt and the ticks";
	ASSERT_NE(touches.find(std::to_string(kThrowTick) + " began 3 48 432"), std::string::npos);
	ASSERT_NE(script.find(std::to_string(kLockTick) + " lock " + st::kThug02.Name), std::string::npos) << "range.txt";
	TempDir dir;
	ASSERT_TRUE(dir.write("fire.txt", touches));
	ASSERT_TRUE(dir.write("range.txt", script));

	// A first run finds the explosion's tick; the same deterministic run then saves two ticks later.
	const SProgramRun first = fireRun(dir, {});
	ASSERT_EQ(first.exitCode, 0) << first.describe();
	for (const std::string& line : game_run::missingDataLines(first.err))
		for (const char* name : {"gun_", "p_explosion_", "sfx_lock", "sfx_02", "Thug_02", "Pickup"})
			EXPECT_EQ(line.find(name), std::string::npos) << line;
	const SProgramRun firstCheck = check(dir, -1, false);
	ASSERT_EQ(firstCheck.exitCode, 0) << firstCheck.out << firstCheck.err;
	const std::vector<float> explosion = numbersAfter(firstCheck.out, "explosion");
	ASSERT_EQ(explosion.size(), 4u) << firstCheck.out;
	const int saved = static_cast<int>(explosion[0]) + 2;

	const SProgramRun second = fireRun(dir, {"--save-frame", std::to_string(saved), "boom.png"});
	ASSERT_EQ(second.exitCode, 0) << second.describe();
	const SProgramRun secondCheck = check(dir, saved, false);
	ASSERT_EQ(secondCheck.exitCode, 0) << secondCheck.out << secondCheck.err;
	EXPECT_EQ(numbersAfter(secondCheck.out, "explosion"), explosion) << "the run is deterministic";
	const std::vector<float> camera = numbersAfter(secondCheck.out, "camera");
	ASSERT_EQ(camera.size(), 7u) << secondCheck.out;
	int px = 0, py = 0;
	ASSERT_TRUE(project(camera, {explosion[1], explosion[2], explosion[3]}, px, py)) << "the explosion is behind the camera";
	town_view::SPicture picture;
	ASSERT_TRUE(town_view::read(dir.file("boom.png"), picture));
	bool found = false;
	for (int dy = -kBlockReach; dy <= kBlockReach && !found; ++dy)
		for (int dx = -kBlockReach; dx <= kBlockReach && !found; ++dx)
		{
			const int x = px + dx, y = py + dy;
			if (dx * dx + dy * dy > kBlockReach * kBlockReach || x < 0 || y < 0 || x >= 480 || y >= 320)
				continue;
			const std::array<int, 3> p = town_view::viewPixel(picture, x, y);
			found = p[0] >= 230 && p[1] >= 120 && p[1] <= 200 && p[2] <= 40;
		}
	EXPECT_TRUE(found) << "no pixel of the explosion's block within " << kBlockReach << " of (" << px << ", " << py << ")";
}

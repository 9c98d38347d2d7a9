#include <algorithm>
#include <array>
#include <cstdlib>
#include <sstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "fixtures/GameProgram.h"
#include "fixtures/TempDir.h"
#include "game/SamplePackFixture.h"
#include "game/startup/GameRunLines.h"
#include "game/support/TownView.h"
#include "samplepack/SampleTown.h"

// The player walks under the camera on the sample town: the touch script leaves the splash as the
// town's does, the developer script plays at the first world frame (1001), so the touches start at
// P = 1002. The joystick (script point (64, 64)) is pushed to (94, 64) and held for 60 ticks, a
// drag on the free screen runs from (180, 240) to (180, 336) at 8 pixels a tick (across the
// landscape view), the joystick is held again for 30 ticks, then `camera-mode 3 Cam_Fountain`.
namespace walkruntest
{
namespace st = sample_town;

constexpr int kP = 1002;
constexpr int kFirstWalkTicks = 60;
constexpr int kDragStart = kP + kFirstWalkTicks + 2;
constexpr int kDragSteps = 12;
constexpr int kSecondWalk = kDragStart + kDragSteps + 3;
constexpr int kSecondWalkTicks = 30;
constexpr int kFountainTick = kSecondWalk + kSecondWalkTicks + 5;
constexpr int kFrames = kFountainTick + 10;
constexpr int kSavedTick = kP + 50;
constexpr int kShirtTolerance = 10;
// The world frame of the virtual clock (60 a second) and the landscape render target's height.
constexpr const char* kFrameMs = "16.667";
constexpr const char* kTargetHeight = "320";

std::string touchScript()
{
	std::ostringstream s;
	s << kP << " began 2 64 64\n" << kP + 1 << " moved 2 94 64\n" << kP + kFirstWalkTicks << " ended 2 94 64\n";
	s << kDragStart << " began 4 180 240\n";
	for (int i = 1; i <= kDragSteps; ++i)
		s << kDragStart + i << " moved 4 180 " << 240 + 8 * i << "\n";
	s << kDragStart + kDragSteps + 1 << " ended 4 180 336\n";
	s << kSecondWalk << " began 2 64 64\n" << kSecondWalk + 1 << " moved 2 94 64\n"
	  << kSecondWalk + kSecondWalkTicks << " ended 2 94 64\n";
	return s.str();
}

int distance(const std::array<int, 3>& a, const std::array<int, 3>& b)
{
	int most = 0;
	for (int i = 0; i < 3; ++i)
		most = std::max(most, std::abs(a[i] - b[i]));
	return most;
}
} // namespace walkruntest

TEST(WalkRun, ThePlayerWalksWhereTheStickPointsSeenFromBehindAndTheDragTurnsTheCamera)
{
	using namespace walkruntest;
	TempDir dir;
	ASSERT_TRUE(dir.write("walk.txt", touchScript()));
	ASSERT_TRUE(dir.write("play.txt", "1 play\n" + std::to_string(kFountainTick) + " camera-mode 3 " +
										 st::kCamFountain.Name + "\n"));
	const SProgramRun run = runGameProgram({"--headless", "--virtual-clock", "--dev-start", "menu", "--touch-script", "walk.txt", "--dev-script",
											"play.txt", "--world-trace", "walk.csv", "--frames", std::to_string(kFrames),
											"--save-frame", std::to_string(kSavedTick), "walk.png", "--data",
											samplePackDataDir()},
										   dir.path());
	ASSERT_EQ(run.exitCode, 0) << run.describe();
	for (const std::string& line : game_run::missingDataLines(run.err))
		for (const char* name : {"Velko_00", "Hospital_00", "Cam_Fountain", "objects_town.bin"})
			EXPECT_EQ(line.find(name), std::string::npos) << line;

	const st::SPlacedCamera& fountain = st::kCamFountain;
	const std::vector<std::string> args = {
		"python3",
		std::string(KESTRANE_SOURCE_DIR) + "/tests/game/player/walk_run.py",
		dir.file("walk.csv"),
		"--first", std::to_string(kP + 1), std::to_string(kP + kFirstWalkTicks - 1),
		"--drag", std::to_string(kDragStart + 1), std::to_string(kDragStart + kDragSteps),
		"--second", std::to_string(kSecondWalk + 2), std::to_string(kSecondWalk + kSecondWalkTicks - 1),
		"--last", std::to_string(kFountainTick + 2),
		"--frame-ms", kFrameMs,
		"--height", kTargetHeight,
		"--fountain", std::to_string(fountain.Position.X), std::to_string(fountain.Position.Y),
		std::to_string(fountain.Position.Z), std::to_string(fountain.LookAt.X), std::to_string(fountain.LookAt.Y),
		std::to_string(fountain.LookAt.Z)};
	const SProgramRun check = runProgram("/usr/bin/env", args, dir.path());
	EXPECT_EQ(check.exitCode, 0) << check.out << check.err;

	// The chest, 120 above the feet, lies 44 pixels below the view's centre; above the head is sky
	// or street, never the shirt.
	town_view::SPicture picture;
	ASSERT_TRUE(town_view::read(dir.file("walk.png"), picture));
	const std::array<int, 3> shirt = {st::kPlayerShirt.R, st::kPlayerShirt.G, st::kPlayerShirt.B};
	// The chest lies in the screen tint's band (the lower 40 %, from y 192): the Town Square's
	// gradient, from its middle colour at the band's top to its bottom colour, multiplies it.
	const float t = (204.5f - 192.0f) / 128.0f;
	std::array<int, 3> tinted = shirt;
	for (int k = 0; k < 3; ++k)
		tinted[k] = static_cast<int>(static_cast<float>(shirt[k]) *
									 (static_cast<float>(st::kZoneSquare.Middle[k + 1]) * (1.0f - t) +
									  static_cast<float>(st::kZoneSquare.Bottom[k + 1]) * t) /
									 255.0f);
	const std::array<int, 3> chest = town_view::viewPixel(picture, 240, 204);
	EXPECT_LE(distance(chest, tinted), kShirtTolerance) << "the chest shows " << chest[0] << " " << chest[1] << " " << chest[2];
	EXPECT_GT(distance(town_view::viewPixel(picture, 240, 130), shirt), kShirtTolerance) << "above his head";
}

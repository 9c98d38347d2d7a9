#include <array>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "fixtures/GameProgram.h"
#include "fixtures/TempDir.h"
#include "game/SamplePackFixture.h"
#include "game/startup/GameRunLines.h"
#include "game/support/TownView.h"
#include "samplepack/SampleTown.h"

// A stroll through the populated town in play: the touch script leaves the splash, the developer
// script leaves the main menu and looks at Money_01, then glides the camera east along Square
// Street over 2,000 frames. The world trace follows the spawner: pedestrians come out of the pool
// ahead of the camera and go back behind it; the money and the tram stop show by camera distance.
namespace town_stroll_test
{
namespace st = sample_town;

constexpr int kFrames = 3300;
constexpr int kMoneyFrame = 1100;
constexpr int kJumpTick = 1150;
constexpr int kGlideTick = 1200;
constexpr int kGlideTicks = 2000;
constexpr st::SPoint kStrollFrom = {57000, 16700, 150};
constexpr st::SPoint kStrollTo = {67000, 16700, 150};
//! Where the money is looked at from: 800 units south of it and a little above.
constexpr st::SPoint kMoneyEye = {63400, 19700, 200};
//! The middle of the pickup box.
constexpr int kMoneyLookHeight = 50;
constexpr std::array<int, 3> kMoneyColour = {40, 200, 40};
constexpr int kMoneyTolerance = 3;
// The pedestrians' row of the spawner's distance table and its reference points.
constexpr int kMinDistance = 2000;
constexpr int kMaxDistance = 3000;
constexpr int kPointA = 1000;
constexpr int kPointB = 1700;
constexpr int kLiveLimit = 8;
constexpr int kShowRange = 5000;

const char* const kSpawnFiles[] = {"objects_town.bin", "metatypes.gmap", "marker_stop.bdae", "collectible"};

std::string point(const st::SPoint& p)
{
	return std::to_string(p.X) + " " + std::to_string(p.Y) + " " + std::to_string(p.Z);
}

std::string strollScript()
{
	const st::SPoint money = {63400, 20500, kMoneyLookHeight};
	const st::SPoint east = {1000, 0, 0};
	const auto plus = [](const st::SPoint& a, const st::SPoint& b) { return st::SPoint{a.X + b.X, a.Y + b.Y, a.Z + b.Z}; };
	return "1 play\n"
		   "1 camera " + point(kMoneyEye) + " " + point(money) + "\n" +
		   std::to_string(kJumpTick) + " camera " + point(kStrollFrom) + " " + point(plus(kStrollFrom, east)) + "\n" +
		   std::to_string(kGlideTick) + " camera " + point(kStrollTo) + " " + point(plus(kStrollTo, east)) + " " +
		   std::to_string(kGlideTicks) + "\n";
}

bool traceNames(const std::string& file, const std::string& subject)
{
	std::ifstream in(file);
	const std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
	return text.find("," + subject + ",") != std::string::npos;
}
} // namespace town_stroll_test
using namespace town_stroll_test;

TEST(TownStrollRun, PedestriansComeFromThePoolAheadOfTheCameraAndGoBackBehindIt)
{
	TempDir dir;
	ASSERT_TRUE(dir.write("stroll.txt", strollScript()));
	const SProgramRun run = runGameProgram({"--headless", "--virtual-clock", "--dev-start", "menu", "--dev-script",
											"stroll.txt", "--world-trace", "stroll.csv", "--frames",
											std::to_string(kFrames), "--save-frame", std::to_string(kMoneyFrame),
											"money.png", "--data", samplePackDataDir()},
										   dir.path());
	ASSERT_EQ(run.exitCode, 0) << run.describe();
	for (const std::string& line : game_run::missingDataLines(run.err))
		for (const char* file : kSpawnFiles)
			EXPECT_EQ(line.find(file), std::string::npos) << line;

	const std::string trace = dir.file("stroll.csv");
	std::vector<std::string> args = {"python3",
									 std::string(KESTRANE_SOURCE_DIR) + "/tests/game/spawning/stroll_trace.py",
									 trace,
									 "--min", std::to_string(kMinDistance),
									 "--max", std::to_string(kMaxDistance),
									 "--near", std::to_string(kPointA),
									 "--far", std::to_string(kPointB),
									 "--live", std::to_string(kLiveLimit),
									 "--despawn", std::to_string(kMaxDistance),
									 "--pool", std::to_string(std::size(st::kPedestrianIndices)),
									 "--from", std::to_string(kGlideTick)};
	// The pickups and the tram stop join the trace with their own fields once the pack has them.
	const bool pickups = traceNames(trace, "Money_01");
	if (pickups)
		args.insert(args.end(), {"--shown", "Money_01", "shown", std::to_string(kShowRange)});
	if (traceNames(trace, "Tram_Stop_a01"))
		args.insert(args.end(), {"--shown", "Tram_Stop_a01", "inScene", std::to_string(kShowRange)});
	const SProgramRun check = runProgram("/usr/bin/env", args, dir.path());
	EXPECT_EQ(check.exitCode, 0) << check.out << check.err;

	if (!pickups)
		return;
	town_view::SPicture picture;
	ASSERT_TRUE(town_view::read(dir.file("money.png"), picture));
	const std::array<int, 3> centre = town_view::viewPixel(picture, 240, 160);
	for (int i = 0; i < 3; ++i)
		EXPECT_LE(std::abs(centre[static_cast<std::size_t>(i)] - kMoneyColour[static_cast<std::size_t>(i)]), kMoneyTolerance)
			<< "the centre shows " << centre[0] << " " << centre[1] << " " << centre[2];
}

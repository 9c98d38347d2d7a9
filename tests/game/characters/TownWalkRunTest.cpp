#include <array>
#include <cstdlib>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "fixtures/GameProgram.h"
#include "fixtures/TempDir.h"
#include "game/SamplePackFixture.h"
#include "game/startup/GameRunLines.h"
#include "game/support/TownView.h"
#include "samplepack/SampleTown.h"

// A pedestrian of the town walks round the cover crate in play: the touch script leaves the splash,
// the developer script leaves the main menu, follows PedM_01 with the camera from 400 units east and
// 100 up and, at tick 1120, walks it north past CoverCrate_01 to (63000, 15800); the world trace
// follows it and two pictures show it standing (tick 1110) and arrived (tick 1950).
namespace
{
namespace st = sample_town;

constexpr int kWalkTick = 1120;
constexpr int kArriveBefore = 1900;
constexpr int kArrivalRadius = 100;
constexpr int kClearance = 29;
constexpr int kWalkId = 5;
constexpr int kStopId = 6;
//! Either side of the chest in the view: past the figure's depth and width.
constexpr int kBeside = 90;
constexpr int kShirtTolerance = 8;

// What this walk reads from the pack: every "char_" container and texture (and the pedestrian's
// "./char_ped_m01.bdae", which the model cache serves and nothing opens), the two animation
// databases, the fire quad and the character records.
const char* const kCharacterFiles[] = {"char_", "anim_ingame.bdae", "anim_alligator.bdae", "p_fire_00.bdae",
									   "metatypes.gmap", "objects_town.bin"};

std::string walkScript()
{
	return "1 play\n"
		   "1 camera " + std::string(st::kPedM01.Name) + " 400 0 100\n" +
		   std::to_string(kWalkTick) + " walk-to " + st::kPedM01.Name + " " + std::to_string(st::kPedM01Destination.X) +
		   " " + std::to_string(st::kPedM01Destination.Y) + " " + std::to_string(kArrivalRadius) + "\n";
}

int distance(const std::array<int, 3>& a, const std::array<int, 3>& b)
{
	int most = 0;
	for (int i = 0; i < 3; ++i)
		most = std::max(most, std::abs(a[i] - b[i]));
	return most;
}

void expectChestInMiddle(const std::string& file, const char* what)
{
	town_view::SPicture picture;
	ASSERT_TRUE(town_view::read(file, picture)) << what;
	const std::array<int, 3> shirt = {st::kPedestrianShirt.R, st::kPedestrianShirt.G, st::kPedestrianShirt.B};
	const std::array<int, 3> centre = town_view::viewPixel(picture, 240, 160);
	EXPECT_LE(distance(centre, shirt), kShirtTolerance)
		<< what << ": the chest shows " << centre[0] << " " << centre[1] << " " << centre[2];
	for (int x : {240 - kBeside, 240 + kBeside})
	{
		const std::array<int, 3> side = town_view::viewPixel(picture, x, 160);
		EXPECT_GT(distance(side, shirt), kShirtTolerance) << what << ": at " << x << " the shirt is too wide";
	}
}
} // namespace

TEST(TownWalkRun, APedestrianWalksRoundTheCoverCrateToItsDestinationAndStopsThere)
{
	TempDir dir;
	ASSERT_TRUE(dir.write("walk.txt", walkScript()));
	const SProgramRun run = runGameProgram({"--headless", "--virtual-clock", "--dev-start", "menu", "--dev-script",
											"walk.txt", "--world-trace", "walk.csv", "--frames", "2000", "--save-frame",
											"1110", "stand.png", "--save-frame", "1950", "arrived.png", "--data",
											samplePackDataDir()},
										   dir.path());
	ASSERT_EQ(run.exitCode, 0) << run.describe();
	for (const std::string& line : game_run::missingDataLines(run.err))
		for (const char* file : kCharacterFiles)
			EXPECT_EQ(line.find(file), std::string::npos) << line;

	const st::SPoint crate = st::kCoverCrate01.Position;
	const std::vector<std::string> args = {
		"python3",
		std::string(KESTRANE_SOURCE_DIR) + "/tests/game/characters/walk_trace.py",
		dir.file("walk.csv"),
		"--subject", st::kPedM01.Name,
		"--box", std::to_string(crate.X - st::kCoverCrateSize.X / 2), std::to_string(crate.Y - st::kCoverCrateSize.Y / 2),
		std::to_string(crate.X + st::kCoverCrateSize.X / 2), std::to_string(crate.Y + st::kCoverCrateSize.Y / 2),
		"--clearance", std::to_string(kClearance),
		"--start", std::to_string(kWalkTick),
		"--dest", std::to_string(st::kPedM01Destination.X), std::to_string(st::kPedM01Destination.Y),
		"--radius", std::to_string(kArrivalRadius),
		"--before", std::to_string(kArriveBefore),
		"--walk", std::to_string(kWalkId),
		"--stop", std::to_string(kStopId)};
	const SProgramRun check = runProgram("/usr/bin/env", args, dir.path());
	EXPECT_EQ(check.exitCode, 0) << check.out << check.err;

	expectChestInMiddle(dir.file("stand.png"), "standing");
	expectChestInMiddle(dir.file("arrived.png"), "arrived");
}

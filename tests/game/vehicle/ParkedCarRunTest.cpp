#include <algorithm>
#include <array>
#include <cstdlib>
#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "fixtures/GameProgram.h"
#include "fixtures/TempDir.h"
#include "game/SamplePackFixture.h"
#include "game/startup/GameRunLines.h"
#include "game/support/TownView.h"
#include "game/support/TraceValues.h"
#include "samplepack/SampleTown.h"

// The parked sedan in the quay car park, run headless on the sample town: the developer script plays
// at the first world frame, then holds the camera 800 units south of the car and 300 above its roof,
// looking at the roof. The trace must show the car with its chassis, standing in first gear where
// the level put it, and the saved frame its body colour in the middle of the view.
namespace parkedcarruntest
{
namespace st = sample_town;

constexpr int kFrames = 1300;
constexpr int kSavedFrame = 1200;
constexpr int kCameraTick = 1010;
constexpr int kSouth = 800;
constexpr int kAbove = 300;
constexpr int kColourTolerance = 3;

int distance(const std::array<int, 3>& a, const std::array<int, 3>& b)
{
	int most = 0;
	for (int i = 0; i < 3; ++i)
		most = std::max(most, std::abs(a[i] - b[i]));
	return most;
}
} // namespace parkedcarruntest

TEST(ParkedCarRun, TheSedanStandsInTheCarParkWithItsChassisAndShowsItsBody)
{
	using namespace parkedcarruntest;
	const st::SPoint car = st::kCarSedanPosition;
	const int roof = car.Z + st::kCarSedanSize.Z;
	std::ostringstream look;
	look << "1 play\n"
		 << kCameraTick << " camera " << car.X << " " << car.Y - kSouth << " " << roof + kAbove << " " << car.X << " "
		 << car.Y << " " << roof << "\n";
	TempDir dir;
	ASSERT_TRUE(dir.write("town.txt", game_run::splashTouchScript()));
	ASSERT_TRUE(dir.write("look.txt", look.str()));
	const SProgramRun run = runGameProgram({"--headless", "--virtual-clock", "--touch-script", "town.txt", "--dev-script",
											"look.txt", "--world-trace", "cars.csv", "--frames", std::to_string(kFrames),
											"--save-frame", std::to_string(kSavedFrame), "car.png", "--data",
											samplePackDataDir()},
										   dir.path());
	ASSERT_EQ(run.exitCode, 0) << run.describe();
	const std::vector<const char*> ours = {"car_sedan.bdae", "anim_car_door_left.bdae", "anim_car_door_right.bdae",
										   "p_smoke_00.bdae", "light_car_headlight_00.bdae", "light_car_light_00.bdae",
										   "light_car_light_01.bdae", st::kCarSedanObjectName};
	for (const std::string& line : game_run::missingDataLines(run.err))
		for (const char* name : ours)
			EXPECT_EQ(line.find(name), std::string::npos) << line;

	const std::map<std::string, std::string> sedan = lastTraceValues(dir.file("cars.csv"), st::kCarSedanObjectName);
	ASSERT_FALSE(sedan.empty()) << "no CarSedan_01 in the trace";
	EXPECT_EQ(sedan.count("body") ? sedan.at("body") : "", "1");
	ASSERT_TRUE(sedan.count("slot"));
	EXPECT_GE(std::atoi(sedan.at("slot").c_str()), 0);
	EXPECT_EQ(sedan.count("kmh") ? sedan.at("kmh") : "", "0");
	EXPECT_EQ(sedan.count("gear") ? sedan.at("gear") : "", "1");
	EXPECT_EQ(sedan.count("x") ? sedan.at("x") : "", std::to_string(car.X) + ".00");
	EXPECT_EQ(sedan.count("y") ? sedan.at("y") : "", std::to_string(car.Y) + ".00");
	EXPECT_EQ(sedan.count("z") ? sedan.at("z") : "", "0.00");

	town_view::SPicture picture;
	ASSERT_TRUE(town_view::read(dir.file("car.png"), picture));
	const std::array<int, 3> body = {st::kCarSedanColour[0], st::kCarSedanColour[1], st::kCarSedanColour[2]};
	const std::array<int, 3> centre = town_view::viewPixel(picture, 240, 160);
	EXPECT_LE(distance(centre, body), kColourTolerance)
		<< "the centre shows " << centre[0] << " " << centre[1] << " " << centre[2];
}

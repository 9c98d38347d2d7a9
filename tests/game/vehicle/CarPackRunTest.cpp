/*
 * Runs the game program for 1300 frames and judges the two cars by what the run leaves behind: its
 * error output, a trace of world objects and one saved picture. The test first writes a touch
 * script and a developer script into a temporary directory, then starts the program there, so the
 * relative file names in the arguments resolve to that directory. The camera order is set for tick
 * 1010 and the picture for frame 1200, so the view is in place before it is saved. Only the taxi
 * is checked by colour; both cars are checked in the trace.
 */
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

// The taxi and the police car in the town, run headless: both come into play with their models and
// a whole chassis, facing their records' ways, and the camera over the taxi sees its yellow.
namespace carpackruntest
{
namespace st = sample_town;

constexpr int kFrames = 1300;
constexpr int kSavedFrame = 1200;
constexpr int kCameraTick = 1010;
constexpr int kSouth = 800;
constexpr int kAbove = 300;
constexpr int kColourTolerance = 3;

// A column the trace lacks reads as an empty string, so the comparison fails with both values
// printed instead of dereferencing end().
std::string valueOf(const std::map<std::string, std::string>& values, const char* field)
{
	const auto found = values.find(field);
	return found != values.end() ? found->second : "";
}
} // namespace carpackruntest

TEST(CarPackRun, TheTaxiAndThePoliceCarStandInTheTownWithTheirChassisAndTheTaxiShowsYellow)
{
	using namespace carpackruntest;
	const st::SPoint taxi = st::kCarTaxiPosition;
	const int roof = taxi.Z + st::kCarSedanSize.Z;
	std::ostringstream look;
	// Each script line is a tick, a command and its values; for camera these are the eye and then
	// the point looked at. With a car at (0, 0, 0) and a height of 150, the eye is at (0, -800,
	// 450) and looks at (0, 0, 150).
	look << "1 play\n"
		 << kCameraTick << " camera " << taxi.X << " " << taxi.Y - kSouth << " " << roof + kAbove << " " << taxi.X << " "
		 << taxi.Y << " " << roof << "\n";
	TempDir dir;
	ASSERT_TRUE(dir.write("town.txt", game_run::splashTouchScript()));
	ASSERT_TRUE(dir.write("look.txt", look.str()));
	const SProgramRun run = runGameProgram({"--headless", "--virtual-clock", "--touch-script", "town.txt", "--dev-script",
											"look.txt", "--world-trace", "cars.csv", "--frames", std::to_string(kFrames),
											"--save-frame", std::to_string(kSavedFrame), "taxi.png", "--data",
											samplePackDataDir()},
										   dir.path());
	ASSERT_EQ(run.exitCode, 0) << run.describe();
	const std::vector<const char*> ours = {"car_taxi.bdae", "car_police.bdae", "p_smoke_01.bdae", "anim_car_explode.bdae",
										   st::kCarTaxiObjectName, st::kCarPoliceObjectName};
	// Only lines that name these cars' own files or objects fail the test; other missing data is
	// tolerated.
	for (const std::string& line : game_run::missingDataLines(run.err))
		for (const char* name : ours)
			EXPECT_EQ(line.find(name), std::string::npos) << line;
	EXPECT_EQ(run.err.find("CreateShape"), std::string::npos) << "every chassis shape is taken";

	const struct
	{
		const char* name;
		st::SPoint at;
		int heading;
	} cars[] = {{st::kCarTaxiObjectName, st::kCarTaxiPosition, st::kCarTaxiHeading},
				{st::kCarPoliceObjectName, st::kCarPolicePosition, st::kCarPoliceHeading}};
	for (const auto& car : cars)
	{
		SCOPED_TRACE(car.name);
		const std::map<std::string, std::string> values = lastTraceValues(dir.file("cars.csv"), car.name);
		ASSERT_FALSE(values.empty()) << "not in the trace";
		EXPECT_EQ(valueOf(values, "model"), "1");
		EXPECT_EQ(valueOf(values, "body"), "1");
		EXPECT_EQ(valueOf(values, "kmh"), "0");
		// The trace is compared as text with two decimals, so a whole coordinate such as 1200 must
		// read "1200.00" and a drift of 0.01 already fails.
		EXPECT_EQ(valueOf(values, "x"), std::to_string(car.at.X) + ".00");
		EXPECT_EQ(valueOf(values, "y"), std::to_string(car.at.Y) + ".00");
		EXPECT_EQ(valueOf(values, "z"), "0.00");
		EXPECT_EQ(valueOf(values, "heading"), std::to_string(car.heading) + ".00") << "the compass heading of its record";
	}

	town_view::SPicture picture;
	ASSERT_TRUE(town_view::read(dir.file("taxi.png"), picture));
	const std::array<int, 3> centre = town_view::viewPixel(picture, 240, 160);
	int most = 0;
	// The largest difference of the three channels decides: (250, 200, 10) against (252, 199, 10)
	// gives 2, within the tolerance of 3.
	for (int i = 0; i < 3; ++i)
		most = std::max(most, std::abs(centre[i] - static_cast<int>(st::kCarTaxiColour[i])));
	EXPECT_LE(most, kColourTolerance) << "the centre shows " << centre[0] << " " << centre[1] << " " << centre[2];
}

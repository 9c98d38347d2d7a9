/*
 * Turns a car's position into a two-line camera script, runs the game headless on it and judges
 * the outcome from the error text and the saved picture. A run has to come before the colour
 * check, which reads the picture that the run saves. The script is written to the same directory
 * that the game is run with.
 */
#include "ParkedCarLook.h"

#include <algorithm>
#include <cstdlib>
#include <sstream>

#include <gtest/gtest.h>

#include "game/SamplePackFixture.h"
#include "game/startup/GameRunLines.h"
#include "game/support/TownView.h"

namespace parked_car_look
{
namespace
{
constexpr int kCameraTick = 1010;
constexpr int kSouth = 800;
constexpr int kAbove = 300;
} // namespace

SProgramRun run(const TempDir& dir, const sample_town::SPoint& car, const std::string& frame)
{
	const int roof = car.Z + sample_town::kCarSedanSize.Z;
	std::ostringstream look;
	// Eye point first, then the point looked at. A car at (100, 2000, 0) that is 150 high gives
	// the eye (100, 1200, 450) and the target (100, 2000, 150).
	look << "1 play\n"
		 << kCameraTick << " camera " << car.X << " " << car.Y - kSouth << " " << roof + kAbove << " " << car.X << " "
		 << car.Y << " " << roof << "\n";
	if (!dir.write("look.txt", look.str()))
	{
		SProgramRun failed;
		failed.err = "the scripts could not be written";
		return failed;
	}
	return runGameProgram({"--headless", "--virtual-clock", "--dev-start", "menu", "--dev-script", "look.txt",
						   "--world-trace", "cars.csv", "--frames", std::to_string(kFrames), "--save-frame",
						   std::to_string(kSavedFrame), frame, "--data", samplePackDataDir()},
						  dir.path());
}

void expectNoMissing(const SProgramRun& run, const std::vector<const char*>& names)
{
	for (const std::string& line : game_run::missingDataLines(run.err))
		for (const char* name : names)
			EXPECT_EQ(line.find(name), std::string::npos) << line;
}

void expectCentreColour(const std::string& picture, const std::uint8_t colour[3])
{
	town_view::SPicture view;
	// A failed ASSERT returns from this helper only; the calling test goes on.
	ASSERT_TRUE(town_view::read(picture, view)) << picture;
	const std::array<int, 3> centre = town_view::viewPixel(view, 240, 160);
	// The worst channel decides: (202, 97, 50) against (200, 100, 50) differs by 2, 3 and 0, so
	// most is 3 and still passes.
	int most = 0;
	for (int i = 0; i < 3; ++i)
		most = std::max(most, std::abs(centre[i] - static_cast<int>(colour[i])));
	EXPECT_LE(most, kColourTolerance) << "the centre shows " << centre[0] << " " << centre[1] << " " << centre[2];
}
} // namespace parked_car_look

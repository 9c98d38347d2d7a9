#include <algorithm>
#include <array>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "fixtures/GameProgram.h"
#include "fixtures/TempDir.h"
#include "game/SamplePackFixture.h"
#include "game/startup/GameRunLines.h"
#include "game/support/TownView.h"

// The town's tram in play: the developer script glides the camera from above the pier to the
// square, then follows the tram, while the world trace follows the train by its name.
namespace
{
const char* const kFollowScript = "1 play\n"
								  "1 camera 63400 8900 800 63400 9900 800\n"
								  "2 camera 63400 18500 800 63400 19500 800 600\n"
								  "700 camera Tram 0 900 400\n";

//! The tram leaves its first station at 1038 and turns at the line's end at 3044; 3250 leaves it
//! about a hundred frames on its way back. Every frame is drawn, so each one counts.
constexpr int kTramRunFrames = 3250;

const char* const kTramFiles[] = {"MetroPath.pyarray", "metro_tram.bdae", "sfx_0124.wav"};

struct SSample
{
	int tick;
	float value;
};

//! The rows of one subject's field, in tick order.
std::vector<SSample> samples(const std::string& csv, const std::string& subject, const std::string& field)
{
	std::vector<SSample> out;
	std::ifstream in(csv);
	std::string line;
	const std::string key = "," + subject + "," + field + ",";
	while (std::getline(in, line))
	{
		const std::size_t at = line.find(key);
		if (at == std::string::npos)
			continue;
		out.push_back({std::atoi(line.substr(0, at).c_str()), std::strtof(line.c_str() + at + key.size(), nullptr)});
	}
	return out;
}
} // namespace

TEST(MetroInPlay, TheTramWaitsAtItsFirstStationRunsToTheEndAndComesBack)
{
	TempDir dir;
	ASSERT_TRUE(dir.write("zones.txt", kFollowScript));
	const SProgramRun run =
		runGameProgram({"--headless", "--virtual-clock", "--dev-start", "menu", "--dev-script", "zones.txt",
						"--world-trace", "zones.csv", "--frames", std::to_string(kTramRunFrames), "--save-frame", "3000", "tram.png", "--data",
						samplePackDataDir()},
					   dir.path());
	ASSERT_EQ(run.exitCode, 0) << run.describe();
	for (const std::string& line : game_run::missingDataLines(run.err))
		for (const char* file : kTramFiles)
			EXPECT_EQ(line.find(file), std::string::npos) << line;

	const std::vector<SSample> x = samples(dir.file("zones.csv"), "Tram", "x");
	ASSERT_GE(x.size(), 2u) << "the trace never followed the tram";
	EXPECT_FLOAT_EQ(x[0].value, 56000.0f);
	// 75 velocity updates at the platform, two a frame.
	const int standing = x[1].tick - x[0].tick;
	EXPECT_TRUE(standing == 37 || standing == 38) << standing << " frames at the first station";
	const auto farthest = std::max_element(x.begin(), x.end(), [](const SSample& a, const SSample& b) { return a.value < b.value; });
	EXPECT_FLOAT_EQ(farthest->value, 71000.0f);
	EXPECT_LT(x.back().value, 70000.0f) << "on its way back by the end";
	const std::vector<SSample> step = samples(dir.file("zones.csv"), "Tram", "step");
	ASSERT_EQ(step.size(), 2u);
	EXPECT_EQ(step[1].value, -1.0f);
	EXPECT_EQ(step[1].tick, farthest->tick) << "it turns round at the end";

	// Followed from 900 units beside it, the tram fills the centre of the view.
	town_view::SPicture picture;
	ASSERT_TRUE(town_view::read(dir.file("tram.png"), picture)) << run.describe();
	const std::array<int, 3> centre = town_view::viewPixel(picture, 240, 160);
	const std::array<int, 3> tram = {240, 220, 30};
	for (int k = 0; k < 3; ++k)
		EXPECT_NEAR(centre[k], tram[k], 3) << centre[0] << " " << centre[1] << " " << centre[2];
}

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdlib>
#include <filesystem>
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
#include "samplepack/SampleTown.h"

// The town's fountain sprays in play: the developer script enters the town from the main menu
// ("play": no saved game of a finished first chapter exists to continue), holds the camera 1000
// east of the fountain looking at it, and hides the spray one tick after the frame saved at T, so
// the frame at T + 2 shows what lies behind it. The world trace gives the spray's count and box.
namespace fountainsprayruntest
{
namespace st = sample_town;

// The first frame of play is 1001 (the splash is tapped at 1000); T is 300 ticks later.
constexpr int kT = 1301;
constexpr int kFrames = kT + 10;
constexpr int kProbeHalf = 20; // 41 x 41 pixels
constexpr int kSprayLight = 200;
constexpr int kSkyTolerance = 3;
// The box may reach this far from the fountain's axis, and lies between these heights.
constexpr float kAxisReach = 300.0f;
constexpr float kLowZ = 100.0f, kHighZ = 500.0f;

std::string devScript()
{
	const st::SPackEmitter* spray = nullptr;
	for (const st::SPackEmitter& e : st::kPackEmitters)
		if (std::string(e.Node) == st::kFountainSprayNode)
			spray = &e;
	const int x = spray != nullptr ? spray->Position.X : 0, y = spray != nullptr ? spray->Position.Y : 0;
	std::ostringstream s;
	s << "1 play\n";
	s << "1002 camera " << x + 1000 << " " << y << " 300 " << x << " " << y << " 250\n";
	s << kT + 1 << " node " << st::kFountainSprayNode << " 0\n";
	return s.str();
}

struct STraceRow
{
	int tick;
	std::string subject, field, value;
};

std::vector<STraceRow> readTrace(const std::string& file)
{
	std::vector<STraceRow> rows;
	std::ifstream in(file);
	std::string line;
	std::getline(in, line); // header
	while (std::getline(in, line))
	{
		STraceRow row;
		std::istringstream cells(line);
		std::string tick;
		if (!std::getline(cells, tick, ',') || !std::getline(cells, row.subject, ',') ||
			!std::getline(cells, row.field, ',') || !std::getline(cells, row.value))
			continue;
		row.tick = std::atoi(tick.c_str());
		rows.push_back(row);
	}
	return rows;
}

//! The field's value at the tick: the latest row at or before it; empty when none.
std::string valueAt(const std::vector<STraceRow>& rows, const std::string& subject, const char* field, int tick)
{
	std::string value;
	for (const STraceRow& row : rows)
		if (row.tick <= tick && row.subject == subject && row.field == field)
			value = row.value;
	return value;
}

//! The 41 x 41 view pixels round (cx, cy).
std::vector<std::array<int, 3>> square(const town_view::SPicture& picture, int cx, int cy)
{
	std::vector<std::array<int, 3>> out;
	for (int y = cy - kProbeHalf; y <= cy + kProbeHalf; ++y)
		for (int x = cx - kProbeHalf; x <= cx + kProbeHalf; ++x)
			out.push_back(town_view::viewPixel(picture, x, y));
	return out;
}

int difference(const std::array<int, 3>& a, const std::array<int, 3>& b)
{
	int most = 0;
	for (int i = 0; i < 3; ++i)
		most = std::max(most, std::abs(a[i] - b[i]));
	return most;
}

std::vector<std::string> runArgs(const std::string& data)
{
	return {"--virtual-clock", "--dev-start", "menu", "--dev-script", "spray.txt", "--world-trace", "spray.csv",
			"--frames", std::to_string(kFrames), "--save-frame", std::to_string(kT), "spray.png", "--save-frame",
			std::to_string(kT + 2), "hidden.png", "--data", data};
}
} // namespace fountainsprayruntest

TEST(FountainSprayRun, TheFountainSpraysWithinItsRimAndHidingItShowsWhatLiesBehind)
{
	using namespace fountainsprayruntest;
	TempDir dir;
	ASSERT_TRUE(dir.write("spray.txt", devScript()));
	std::vector<std::string> args = runArgs(samplePackDataDir());
	args.insert(args.begin(), "--headless");
	const SProgramRun run = runGameProgram(args, dir.path());
	ASSERT_EQ(run.exitCode, 0) << run.describe();
	EXPECT_TRUE(game_run::missingDataLines(run.err).empty()) << run.err;

	const std::vector<STraceRow> rows = readTrace(dir.file("spray.csv"));
	const std::string subject = std::string("ps ") + st::kFountainSprayNode;
	const std::string count = valueAt(rows, subject, "count", kT);
	ASSERT_FALSE(count.empty()) << "no trace of the spray";
	EXPECT_GE(std::atoi(count.c_str()), 150);
	EXPECT_LE(std::atoi(count.c_str()), 200);
	float box[6] = {};
	std::istringstream corners(valueAt(rows, subject, "box", kT));
	for (float& v : box)
		corners >> v;
	ASSERT_FALSE(corners.fail()) << valueAt(rows, subject, "box", kT);
	const float ax = 63400.0f, ay = 19300.0f;
	for (int i : {0, 3})
	{
		EXPECT_LE(std::fabs(box[i] - ax), kAxisReach) << "x " << box[i];
		EXPECT_LE(std::fabs(box[i + 1] - ay), kAxisReach) << "y " << box[i + 1];
		EXPECT_GE(box[i + 2], kLowZ) << "z " << box[i + 2];
		EXPECT_LE(box[i + 2], kHighZ) << "z " << box[i + 2];
	}

	town_view::SPicture shown, hidden;
	ASSERT_TRUE(town_view::read(dir.file("spray.png"), shown));
	ASSERT_TRUE(town_view::read(dir.file("hidden.png"), hidden));
	const std::vector<std::array<int, 3>> spray = square(shown, 240, 160), behind = square(hidden, 240, 160);
	int light = 0, changed = 0;
	for (std::size_t i = 0; i < spray.size(); ++i)
	{
		light += std::min({spray[i][0], spray[i][1], spray[i][2]}) >= kSprayLight ? 1 : 0;
		changed += difference(spray[i], behind[i]) > 0 ? 1 : 0;
	}
	EXPECT_GE(2 * light, static_cast<int>(spray.size())) << "light pixels round the centre";
	EXPECT_GE(2 * changed, static_cast<int>(spray.size())) << "pixels the hidden spray changed";
	const std::vector<std::array<int, 3>> above = square(shown, 240, 90), aboveHidden = square(hidden, 240, 90);
	int most = 0;
	for (std::size_t i = 0; i < above.size(); ++i)
		most = std::max(most, difference(above[i], aboveHidden[i]));
	EXPECT_LE(most, kSkyTolerance) << "above the spray";
	std::error_code ignored;
	std::filesystem::copy_file(dir.file("spray.png"), std::string(KESTRANE_TEST_OUTPUT_DIR) + "/fountain_spray.png",
							   std::filesystem::copy_options::overwrite_existing, ignored);
}

TEST(FountainSprayRun, InAWindowTheFrameIsKeptForALook)
{
	using namespace fountainsprayruntest;
	if (std::system("command -v xvfb-run > /dev/null 2>&1") != 0)
		GTEST_SKIP() << "no xvfb-run";
	TempDir dir;
	ASSERT_TRUE(dir.write("spray.txt", devScript()));
	std::string command = "ASAN_OPTIONS=detect_leaks=0 xvfb-run -a '" + gameProgramPath() + "'";
	for (const std::string& arg : runArgs(samplePackDataDir()))
		command += " '" + arg + "'";
	const SProgramRun run = runProgram("/bin/sh", {"-c", command}, dir.path());
	ASSERT_EQ(run.exitCode, 0) << run.describe();
	town_view::SPicture shown;
	ASSERT_TRUE(town_view::read(dir.file("spray.png"), shown));
	std::error_code failed;
	std::filesystem::copy_file(dir.file("spray.png"), std::string(KESTRANE_TEST_OUTPUT_DIR) + "/spray.png",
							   std::filesystem::copy_options::overwrite_existing, failed);
	EXPECT_FALSE(failed) << failed.message();
}

#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "fixtures/GameProgram.h"
#include "fixtures/TempDir.h"
#include "game/SamplePackFixture.h"
#include "game/startup/GameRunLines.h"
#include "samplepack/SampleTown.h"

// The parked sedan's driver door, run headless on the sample town: the developer script opens it at
// the first world frame and closes it a while later. The trace must show the door swing open
// through its clip and shut again, the other door untouched, and the pack's door sounds found.
namespace cardoorruntest
{
namespace st = sample_town;

constexpr int kFrames = 1250;
constexpr int kOpenTick = 1010;
constexpr int kCloseTick = 1100;

//! The values of one subject's field in the order the trace wrote them.
std::vector<std::string> traceSeries(const std::string& file, const std::string& subject, const std::string& field)
{
	std::vector<std::string> values;
	std::ifstream in(file);
	for (std::string line; std::getline(in, line);)
	{
		std::vector<std::string> cells;
		std::stringstream split(line);
		for (std::string cell; std::getline(split, cell, ',');)
			cells.push_back(cell);
		if (cells.size() == 4 && cells[1] == subject && cells[2] == field)
			values.push_back(cells[3]);
	}
	return values;
}
} // namespace cardoorruntest

TEST(CarDoorRun, TheSedansDriverDoorOpensThroughItsClipAndShutsAgain)
{
	using namespace cardoorruntest;
	std::ostringstream script;
	script << "1 play\n"
		   << kOpenTick << " door " << st::kCarSedanObjectName << " left open\n"
		   << kCloseTick << " door " << st::kCarSedanObjectName << " left close\n";
	TempDir dir;
	ASSERT_TRUE(dir.write("doors.txt", script.str()));
	const SProgramRun run = runGameProgram({"--headless", "--virtual-clock", "--dev-start", "menu", "--dev-script",
											"doors.txt", "--world-trace", "doors.csv", "--frames", std::to_string(kFrames),
											"--data", samplePackDataDir()},
										   dir.path());
	ASSERT_EQ(run.exitCode, 0) << run.describe();
	for (const std::string& line : game_run::missingDataLines(run.err))
	{
		EXPECT_EQ(line.find("sfx_0284"), std::string::npos) << line;
		EXPECT_EQ(line.find("sfx_0285"), std::string::npos) << line;
		EXPECT_EQ(line.find("anim_car_door"), std::string::npos) << line;
	}
	EXPECT_EQ(run.err.find("has no clip"), std::string::npos) << run.err;

	const std::vector<std::string> left = traceSeries(dir.file("doors.csv"), st::kCarSedanObjectName, "doorL");
	const std::vector<std::string> want = {"closed", "opening", "open", "closing", "closed"};
	EXPECT_EQ(left, want);
	const std::vector<std::string> right = traceSeries(dir.file("doors.csv"), st::kCarSedanObjectName, "doorR");
	EXPECT_EQ(right, std::vector<std::string>{"closed"});
}

#include <algorithm>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "fixtures/GameProgram.h"
#include "fixtures/TempDir.h"
#include "game/SamplePackFixture.h"
#include "game/startup/GameRunLines.h"

// The cases of one run share it: CTest runs them in one process (cmake/Kestrane.cmake).
// One process: FrameStatsRun FrameStatsRun.*

// --frame-stats: the game's per-frame figures of a headless run on the sample pack, played into the
// town by the splash tap.

namespace
{

struct SStatsRow
{
	long long tick = -1, micros = -1, allocations = -1, drawCalls = -1;
};

//! The rows under the header; false naming the first line that is not four whole numbers.
bool readStats(const std::string& path, std::vector<SStatsRow>& rows, std::string& problem)
{
	std::ifstream in(path);
	std::string line;
	if (!std::getline(in, line) || line != "tick,micros,allocations,drawCalls")
	{
		problem = "header: " + line;
		return false;
	}
	while (std::getline(in, line))
	{
		SStatsRow row;
		char c1 = 0, c2 = 0, c3 = 0;
		std::istringstream fields(line);
		if (!(fields >> row.tick >> c1 >> row.micros >> c2 >> row.allocations >> c3 >> row.drawCalls) || c1 != ',' ||
			c2 != ',' || c3 != ',' || !fields.eof())
		{
			problem = "row: " + line;
			return false;
		}
		rows.push_back(row);
	}
	return true;
}

// The town is shown from tick 1090; frames from here on are the steady state.
constexpr int kSteadyFrom = 1200;
constexpr int kFrames = 1300;

class FrameStatsRun : public ::testing::Test
{
protected:
	static void SetUpTestSuite()
	{
		dir = new TempDir();
		ASSERT_TRUE(dir->write("touch.txt", game_run::splashTouchScript()));
		// The spawner fills its pool round the player as the town starts, building each new ambient
		// object once; with it held the frames are the town's own steady state.
		ASSERT_TRUE(dir->write("still.txt", "1 ambient 0\n"));
		run = new SProgramRun(runGameProgram({"--headless", "--virtual-clock", "--frames", std::to_string(kFrames),
											  "--touch-script", "touch.txt", "--dev-script", "still.txt", "--frame-stats",
											  "frames.csv", "--data", samplePackDataDir()},
											 dir->path()));
		rows = new std::vector<SStatsRow>();
		readOk = readStats(dir->file("frames.csv"), *rows, *(problem = new std::string()));
	}
	static void TearDownTestSuite()
	{
		delete rows;
		delete problem;
		delete run;
		delete dir;
	}

	static TempDir* dir;
	static SProgramRun* run;
	static std::vector<SStatsRow>* rows;
	static std::string* problem;
	static bool readOk;
};

TempDir* FrameStatsRun::dir = nullptr;
SProgramRun* FrameStatsRun::run = nullptr;
std::vector<SStatsRow>* FrameStatsRun::rows = nullptr;
std::string* FrameStatsRun::problem = nullptr;
bool FrameStatsRun::readOk = false;

TEST_F(FrameStatsRun, OneRowPerFrameTickWithNonNegativeFigures)
{
	ASSERT_EQ(run->exitCode, 0) << run->describe();
	ASSERT_TRUE(readOk) << *problem;
	// Every tick of the run once, in order: the logo and loading ticks too, not just the world's.
	ASSERT_EQ(rows->size(), size_t(kFrames));
	for (size_t i = 0; i < rows->size(); ++i)
	{
		const SStatsRow& row = (*rows)[i];
		ASSERT_EQ(row.tick, static_cast<long long>(i + 1)) << "row " << i;
		EXPECT_GE(row.micros, 0) << "tick " << row.tick;
		EXPECT_GE(row.allocations, 0) << "tick " << row.tick;
		EXPECT_GE(row.drawCalls, 0) << "tick " << row.tick;
	}
	// The figures measure something: the loading allocates, the town draws.
	long long allocations = 0;
	for (const SStatsRow& row : *rows)
		allocations += row.allocations;
	EXPECT_GT(allocations, 0);
	EXPECT_GT(rows->back().drawCalls, 0);
}

TEST_F(FrameStatsRun, SteadyStateFramesInTheTownAllocateNothing)
{
	ASSERT_TRUE(readOk) << *problem;
	std::string allocating;
	for (const SStatsRow& row : *rows)
		if (row.tick >= kSteadyFrom && row.allocations != 0)
			allocating += " " + std::to_string(row.tick) + ":" + std::to_string(row.allocations);
	EXPECT_EQ(allocating, "") << "ticks that allocated (tick:blocks)";
}

TEST(FrameStatsBadPath, AnUnwritablePathStopsTheGameBeforeAnyFrameWithExitCode2)
{
	TempDir dir;
	const SProgramRun run = runGameProgram(
		{"--headless", "--virtual-clock", "--frames", "50", "-trace", "--frame-stats", "no/such/folder/frames.csv",
		 "--data", samplePackDataDir()},
		dir.path());
	EXPECT_EQ(run.exitCode, 2) << run.describe();
	EXPECT_NE(run.err.find("no/such/folder/frames.csv"), std::string::npos) << run.err;
	EXPECT_EQ(std::count(run.err.begin(), run.err.end(), '\n'), 1) << run.err;
	// No start-up step ran.
	EXPECT_TRUE(game_run::traceLines(run.out).empty()) << run.out;
}

} // namespace

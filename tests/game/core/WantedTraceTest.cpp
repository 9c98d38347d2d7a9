#include <sstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "Game/AI/WantedLevelManager.h"
#include "Game/Dev/WorldTrace.h"
#include "fixtures/LogCapture.h"
#include "fixtures/TempDir.h"

namespace
{
//! The trace's rows of the wanted level, as "tick,field,value".
std::vector<std::string> wantedRows(const std::string& csv)
{
	std::vector<std::string> rows;
	std::istringstream lines(csv);
	for (std::string line; std::getline(lines, line);)
	{
		const std::size_t at = line.find(",wanted,");
		if (at != std::string::npos)
			rows.push_back(line.substr(0, at) + line.substr(at + 7));
	}
	return rows;
}
} // namespace

TEST(WantedTrace, FollowsTheLevelAndCountsAnEscapeButNotAClear)
{
	LogCapture quiet(lumora::ELL_WARNING); // no crime table in the test's folder
	WantedLevelManager::destroyInstance();
	TempDir dir;
	WorldTrace trace;
	std::string error;
	ASSERT_TRUE(trace.open(dir.file("wanted.csv"), error)) << error;
	trace.update(1);
	WantedLevelManager* wanted = WantedLevelManager::getInstance();
	trace.update(2);
	wanted->setLevel(2);
	constexpr int kFrameMs = 1000;
	const int escapeFrames = static_cast<int>(WantedLevelManager::getEscapeTime(2)) / kFrameMs;
	int tick = 3;
	// One frame starts the escape, then the timer runs until it reaches the escape time.
	for (int frame = 0; frame < escapeFrames + 2; ++frame, ++tick)
	{
		wanted->update(kFrameMs);
		trace.update(tick);
	}
	wanted->setLevel(1);
	wanted->update(kFrameMs);
	trace.update(100);
	wanted->clear();
	wanted->update(kFrameMs);
	trace.update(101);
	trace.close();
	const std::vector<std::string> expected = {
		"2,level,0", "2,points,0", "2,escaping,0", "2,escapes,0",
		"3,level,2", "3,points,200", "3,escaping,1",
		std::to_string(3 + escapeFrames + 1) + ",level,0", std::to_string(3 + escapeFrames + 1) + ",points,0",
		std::to_string(3 + escapeFrames + 1) + ",escaping,0", std::to_string(3 + escapeFrames + 1) + ",escapes,1",
		"100,level,1", "100,points,100", "100,escaping,1",
		// A clear is no escape, whatever the escape's flag does.
		"101,level,0", "101,points,0"};
	const std::vector<std::string> rows = wantedRows(dir.read("wanted.csv"));
	EXPECT_EQ(rows, expected) << dir.read("wanted.csv");
	WantedLevelManager::destroyInstance();
}

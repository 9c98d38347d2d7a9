/*
 * Checks that the world trace writes a statistic's row at the tick where its value has changed,
 * and none otherwise. Triggers are fired between updates, then the CSV is read back and reduced to
 * its statistic rows.
 */
#include <fstream>
#include <iterator>
#include <sstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include <brix/Fs.h>

#include "Game/Achievements/Achievements.h"
#include "Game/Dev/WorldTrace.h"
#include "fixtures/AchievementsWriter.h"
#include "fixtures/DataTree.h"
#include "fixtures/LogCapture.h"

namespace
{
//! The trace's rows of the statistics, as "tick,subject,value".
std::vector<std::string> statRows(const std::string& csv)
{
	std::vector<std::string> rows;
	std::istringstream lines(csv);
	for (std::string line; std::getline(lines, line);)
	{
		const std::size_t at = line.find(",stat ");
		if (at == std::string::npos)
			continue;
		const std::size_t field = line.find(",value,", at);
		// The second part drops the field name but keeps the comma after it: "2,stat 12,value,1"
		// becomes "2,stat 12,1".
		rows.push_back(line.substr(0, at) + "," + line.substr(at + 1, field - at - 1) + line.substr(field + 6));
	}
	return rows;
}
} // namespace

TEST(StatTrace, OnlyTheStatisticsThatChangeAreTraced)
{
	LogCapture quiet(lumora::ELL_ERROR);
	DataTree tree;
	brix::Fs roots;
	roots.SetDataDir(tree.data.c_str());
	AchievementsWriter w;
	w.addPlainStats(54);
	tree.writeData("Achievements.gmap", w.bytes());
	ASSERT_TRUE(Achievements::load("./Achievements.gmap"));
	Achievements::linkDependencies();
	WorldTrace trace;
	std::string error;
	ASSERT_TRUE(trace.open(tree.temp + "stats.csv", error)) << error;
	// Linking has already set the start vehicles, yet tick 1 gives no row: the first update takes
	// the values as they stand.
	trace.update(1);
	Achievements::onVehicleDestroyed();
	trace.update(2);
	trace.update(3);
	Achievements::onVehicleDestroyed();
	Achievements::recordTopSpeed(88);
	trace.update(4);
	// Closed before the file is read back, so that all rows have reached it.
	trace.close();
	Achievements::release();
	std::ifstream in(tree.temp + "stats.csv");
	const std::string csv((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
	EXPECT_EQ(statRows(csv), (std::vector<std::string>{"2,stat 12,1", "4,stat 12,2", "4,stat 14,88"})) << csv;
}

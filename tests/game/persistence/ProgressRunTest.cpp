#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "fixtures/GameProgram.h"
#include "fixtures/TempDir.h"
#include "game/persistence/SaveSummary.h"
#include "game/SamplePackFixture.h"
#include "game/support/SourceTreeFile.h"

// Progress kept between runs of the game on the sample pack: the first mission played (G41's run,
// new.txt and m1.txt) leaves its save in the documents folder; a second run continues it, and a
// damaged save gives way to a new story from the fields read before its fault. The saves are read by read_save.py, written apart from the
// game's field table.
namespace progressrun
{
//! Every "tick,subject,field,value" row of a trace, as "subject,field,value" keyed lines in order.
std::vector<std::string> traceRows(const std::string& file)
{
	std::vector<std::string> rows;
	std::ifstream in(file);
	std::string line;
	std::getline(in, line); // header
	while (std::getline(in, line))
		rows.push_back(line);
	return rows;
}

//! The first tick whose row is "subject,field,value"; -1 when none is.
int firstTick(const std::vector<std::string>& rows, const std::string& row)
{
	for (const std::string& r : rows)
	{
		const std::size_t comma = r.find(',');
		if (comma != std::string::npos && r.compare(comma + 1, std::string::npos, row) == 0)
			return std::stoi(r.substr(0, comma));
	}
	return -1;
}

//! The summary holds what the first mission leaves: its money, mask, statistics and achievement.
void expectFirstMissionProgress(const std::string& summary)
{
	for (const char* part : {"\"version\": \"0x01010530\"", "\"CASH\": 500", "\"MMSK\": {\"0\": \"0x1\"}", "[0, 3]", "[45, 1]",
							 "\"ACHI\": [0]", "\"RUSC\": [[20, 0]]"})
		EXPECT_NE(summary.find(part), std::string::npos) << part << " in " << summary;
	EXPECT_NE(summary.find("\"ENDX\": -1}"), std::string::npos) << "ENDX last: " << summary;
}

std::vector<std::string> runArgs(const std::string& dev, const std::string& touch, const std::string& trace, int frames)
{
	return {"--headless", "--virtual-clock",	"--data",	  samplePackDataDir(), "--documents", "Documents", "--dev-script",
			dev,		  "--dev-start", "menu", "--touch-script",	touch,		 "--world-trace",	  trace,		 "--frames",	std::to_string(frames)};
}
} // namespace progressrun

TEST(ProgressRun, TheFirstMissionsSaveIsReadBackAndContinuedWithTheSecondMission)
{
	using namespace progressrun;
	TempDir dir;
	ASSERT_TRUE(dir.write("new.txt", testsupport::sourceTreeFile("tests/game/story/new.txt")));
	ASSERT_TRUE(dir.write("m1.txt", testsupport::sourceTreeFile("tests/game/story/m1.txt")));
	// The second run continues, puts the player beside PlayerCar and presses the enter button.
	ASSERT_TRUE(dir.write("continue.txt", "1 continue\n1010 place Velko_00 58400 16750 90\n"));
	ASSERT_TRUE(dir.write("c1.txt", "1040 began 1 292 100\n1043 ended 1 292 100\n"));

	const SProgramRun first = runGameProgram(runArgs("new.txt", "m1.txt", "m1.csv", 2113), dir.path());
	ASSERT_EQ(first.exitCode, 0) << first.describe();
	expectFirstMissionProgress(readSaveSummary(dir.file("Documents/Kestrane2.sav")));

	const SProgramRun second = runGameProgram(runArgs("continue.txt", "c1.txt", "c1.csv", 1400), dir.path());
	ASSERT_EQ(second.exitCode, 0) << second.describe();
	const std::vector<std::string> rows = traceRows(dir.file("c1.csv"));
	EXPECT_EQ(firstTick(rows, "save,load,1"), 1001) << "the save is loaded";
	EXPECT_NE(firstTick(rows, "story 20,state,2"), -1) << "script 20 runs";
	EXPECT_EQ(firstTick(rows, "story 10,state,2"), -1) << "script 10 does not";
	const int seated = firstTick(rows, "player,vehicle,PlayerCar");
	ASSERT_NE(seated, -1) << "the player never gets into PlayerCar";
	const int started = firstTick(rows, "mission,id,1");
	ASSERT_GT(started, seated) << "the second mission starts once the player drives";
	EXPECT_EQ(firstTick(rows, "mission,state,1"), started);
	EXPECT_EQ(firstTick(rows, "save,bytes,-1"), -1) << "no save failed";
	expectFirstMissionProgress(readSaveSummary(dir.file("Documents/Kestrane2.sav")));
}

TEST(ProgressRun, ADamagedSaveIsKeptAsideAndContinueStartsANewStory)
{
	using namespace progressrun;
	TempDir dir;
	std::ifstream damaged(std::string(samplePackDataDir()) + "/samples/damaged/Kestrane2.sav", std::ios::binary);
	std::stringstream bytes;
	bytes << damaged.rdbuf();
	ASSERT_FALSE(bytes.str().empty()) << "the pack's damaged sample is missing";
	ASSERT_TRUE(dir.write("Documents/Kestrane2.sav", bytes.str()));
	ASSERT_TRUE(dir.write("continue.txt", "1 continue\n"));
	ASSERT_TRUE(dir.write("leave.txt", ""));

	const SProgramRun run = runGameProgram(runArgs("continue.txt", "leave.txt", "d.csv", 1100), dir.path());
	ASSERT_EQ(run.exitCode, 0) << run.describe();
	const std::string line = "Kestrane2.sav: field 9 (STAT) at byte 116 is cut short, the file ends at 124: the fields "
							 "before it are loaded, kept aside as Kestrane2.sav.damaged";
	const std::string logs = run.out + run.err;
	ASSERT_NE(logs.find(line), std::string::npos) << run.describe();
	EXPECT_EQ(logs.find(line), logs.rfind(line)) << "said once";
	EXPECT_EQ(dir.read("Documents/Kestrane2.sav.damaged"), bytes.str()) << "the damaged file is kept";
	const std::vector<std::string> rows = traceRows(dir.file("d.csv"));
	EXPECT_EQ(firstTick(rows, "save,load,1"), -1);
	EXPECT_NE(firstTick(rows, "story 10,state,2"), -1) << "a new story runs the first mission's script";
	// The fields before the cut were applied: the player was put back where the save had him, so
	// the new story's first mission waits at its start point for him, with the new story's money.
	EXPECT_NE(firstTick(rows, "story 10,pc,0"), -1) << "at its start point, its first command";
	EXPECT_EQ(firstTick(rows, "mission,id,0"), -1);
	EXPECT_EQ(firstTick(rows, "player,money,500"), -1) << "the cash read before the cut goes with the new story";
}

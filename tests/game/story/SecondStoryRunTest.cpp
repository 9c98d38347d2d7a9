// Two stories in one run of the game on the sample pack: a new story, the player dies (the failure
// screen runs the first-death script 111, which shows its text in the new-objective slot 10), the
// pause map's quit goes back to the main menu, a second new story, the player dies again: the
// first-death script runs again, since a new story clears the one-time bytes. The quit leaves no
// text of play in the slot over the main menu.
#include <fstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "fixtures/GameProgram.h"
#include "fixtures/TempDir.h"
#include "game/SamplePackFixture.h"
#include "game/support/DesignScreen.h"

namespace secondstoryrun
{
namespace ds = design_screen;

constexpr int kFirstDeath = 1350;
constexpr int kSecondStory = 1750;
constexpr int kSecondDeath = 1850;
constexpr int kFrames = 2050;
//! The first-death script's text (20511) in the sample pack's English table.
constexpr const char* kFirstDeathRow = "hud,text10,You left the van behind.";

//! The "tick,subject,field,value" rows of a trace, without the header.
std::vector<std::string> traceRows(const std::string& file)
{
	std::vector<std::string> rows;
	std::ifstream in(file);
	std::string line;
	std::getline(in, line);
	while (std::getline(in, line))
		rows.push_back(line);
	return rows;
}

//! The ticks of every row "subject,field,value", in order.
std::vector<int> ticksOf(const std::vector<std::string>& rows, const std::string& row)
{
	std::vector<int> ticks;
	for (const std::string& r : rows)
	{
		const std::size_t comma = r.find(',');
		if (comma != std::string::npos && r.compare(comma + 1, std::string::npos, row) == 0)
			ticks.push_back(std::stoi(r.substr(0, comma)));
	}
	return ticks;
}

int firstTickAfter(const std::vector<std::string>& rows, const std::string& row, int after)
{
	for (const int tick : ticksOf(rows, row))
		if (tick > after)
			return tick;
	return -1;
}
} // namespace secondstoryrun

TEST(SecondStoryRun, ANewStoryAfterAQuitPlaysTheFirstDeathSceneAgain)
{
	using namespace secondstoryrun;
	TempDir dir;
	const std::string dev = "1 new-game\n" + std::to_string(kFirstDeath) + " damage Velko_00 100000 0 -\n" +
							std::to_string(kSecondStory) + " new-game\n" + std::to_string(kSecondDeath) +
							" damage Velko_00 100000 0 -\n";
	// The splash, then once play is back after the first failure: the minimap, the panel's quit
	// button (the fourth) and the question's yes, at their design points.
	const std::string touches = std::string("1000 began 1 100 100\n1003 ended 1 100 100\n") +
								ds::tapLines(1550, 1, 48, 48, 3) + ds::tapLines(1600, 1, 48, 156, 3) +
								ds::tapLines(1650, 1, 185, 195, 3);
	ASSERT_TRUE(dir.write("dev.txt", dev));
	ASSERT_TRUE(dir.write("touch.txt", touches));
	const SProgramRun run = runGameProgram({"--headless", "--virtual-clock", "--data", samplePackDataDir(), "--documents",
											"Documents", "--dev-script", "dev.txt", "--touch-script", "touch.txt",
											"--world-trace", "s.csv", "--frames", std::to_string(kFrames)},
										   dir.path());
	ASSERT_EQ(run.exitCode, 0) << run.describe();
	const std::vector<std::string> rows = traceRows(dir.file("s.csv"));

	const std::vector<int> failures = ticksOf(rows, "flow,top,GSFailure");
	ASSERT_EQ(failures.size(), 2u) << "both deaths end on the failure screen";
	EXPECT_GT(failures[0], kFirstDeath);
	EXPECT_GT(failures[1], kSecondDeath);
	const int mainMenu = firstTickAfter(rows, "flow,top,GSMainMenu", failures[0]);
	ASSERT_GT(mainMenu, firstTickAfter(rows, "flow,top,GSMap", failures[0])) << "the quit went through the pause map";
	ASSERT_LT(mainMenu, kSecondStory);

	const std::vector<int> scenes = ticksOf(rows, kFirstDeathRow);
	ASSERT_EQ(scenes.size(), 2u) << "the first-death scene of each story";
	EXPECT_GT(scenes[0], failures[0]);
	EXPECT_LT(scenes[0], mainMenu);
	EXPECT_GT(scenes[1], failures[1]) << "the second story's first death plays it again";
	// Its text went with the quit and came back neither with the pause map's exit nor over the menu.
	const int hidden = firstTickAfter(rows, "hud,text10,-", scenes[0]);
	EXPECT_NE(hidden, -1);
	EXPECT_LE(hidden, mainMenu + 1);
	EXPECT_EQ(firstTickAfter(rows, "hud,text10,You left the van behind.", hidden), scenes[1]);
}

// Two stories in one run of the game on the sample pack: a new story, the player dies (the failure
// screen runs the first-death script 111, which shows its text in the new-objective slot 10), the
// pause map's quit goes back to the main menu, a second new story, the player dies again: the
// first-death script runs again, since a new story clears the one-time bytes. The quit leaves no
// text of play over the main menu: no slot comes back, and the hospital fee the death left pending
// does not show its message there (a frame of the menu is probed where the message boxes draw).
#include <array>
#include <cstdio>
#include <fstream>
#include <utility>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "fixtures/GameProgram.h"
#include "fixtures/TempDir.h"
#include "game/SamplePackFixture.h"
#include "game/support/DesignScreen.h"
#include "game/support/TownView.h"

namespace secondstoryrun
{
namespace ds = design_screen;

constexpr int kFirstDeath = 1350;
constexpr int kSecondStory = 1750;
constexpr int kSecondDeath = 1850;
constexpr int kFrames = 2050;
//! A frame of the main menu after the quit, inside the time a fee message would stay up.
constexpr int kMenuFrame = 1720;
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

//! The message boxes are near-black bands; the town and the menu show nothing that dark there.
bool messageBoxAt(const town_view::SPicture& frame, int x, int y)
{
	const std::array<int, 3> c = town_view::viewPixel(frame, x, y);
	return c[0] < 40 && c[1] < 40 && c[2] < 40;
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
	// Once play is back after the first failure: the minimap, the panel's quit button (the fourth)
	// and the question's yes, at their design points.
	const std::string touches =
		ds::tapLines(1550, 1, 48, 48, 3) + ds::tapLines(1600, 1, 48, 156, 3) + ds::tapLines(1650, 1, 185, 195, 3);
	ASSERT_TRUE(dir.write("dev.txt", dev));
	ASSERT_TRUE(dir.write("touch.txt", touches));
	const std::string menuFrame = std::string(KESTRANE_TEST_OUTPUT_DIR) + "/second-story-menu.png";
	std::remove(menuFrame.c_str());
	const SProgramRun run = runGameProgram({"--headless", "--virtual-clock", "--data", samplePackDataDir(), "--documents",
											"Documents", "--dev-start", "menu", "--dev-script", "dev.txt", "--touch-script", "touch.txt",
											"--world-trace", "s.csv", "--frames", std::to_string(kFrames), "--save-frame",
											std::to_string(kMenuFrame), menuFrame},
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

	// Over the main menu every HUD text slot stays empty until the second story starts.
	ASSERT_LT(mainMenu + 1, kMenuFrame);
	for (const std::string& r : rows)
	{
		const std::size_t comma = r.find(',');
		const int tick = std::stoi(r.substr(0, comma));
		if (tick > mainMenu + 1 && tick < kSecondStory && r.compare(comma + 1, 8, "hudtext,") == 0)
		{
			EXPECT_EQ(r.substr(r.rfind(',') + 1), "-1") << r;
		}
	}
	town_view::SPicture menu;
	ASSERT_TRUE(town_view::read(menuFrame, menu)) << menuFrame;
	// Where the objective message (slot 9) and the new-objective message (slot 10) draw.
	for (const auto& [x, y] : {std::pair{100, 30}, std::pair{240, 24}, std::pair{380, 30}, std::pair{30, 272}, std::pair{150, 272}})
		EXPECT_FALSE(messageBoxAt(menu, x, y)) << "a message box over the main menu at " << x << ", " << y << ": "
											   << design_screen::describe(town_view::viewPixel(menu, x, y));
}

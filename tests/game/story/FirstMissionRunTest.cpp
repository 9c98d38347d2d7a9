#include <algorithm>
#include <array>
#include <cstdlib>
#include <cmath>
#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "fixtures/GameProgram.h"
#include "fixtures/TempDir.h"
#include "game/SamplePackFixture.h"
#include "game/support/SourceTreeFile.h"
#include "game/support/ScreenTurns.h"
#include "game/support/TownView.h"
#include "game/support/TraceRows.h"
#include "samplepack/HudSheetLayout.h"
#include "samplepack/MenuMovieLayout.h"
#include "samplepack/SampleTown.h"

// The first mission played on the sample town, headless (new.txt and m1.txt beside this file): a
// new game starts mission 0 at the player's feet; the title is tapped away, the player gets into
// the van and drives it 6,000 units west to the garage, which completes the mission, ends script 10
// with its save and starts script 20, whose mission 1 starts once the completion is over. The run
// is deterministic: a first run's trace gives the fade-in's ticks, a second saves its frames.
namespace firstmissionrun
{
namespace st = sample_town;

constexpr int kFrames = 2113;
//! Past the fade-in.
constexpr int kFadeFrames = 1150;
//! The updates of the virtual clock: 50 ms every three frames.
constexpr int kMsPerThreeFrames = 50;
constexpr int kColourTolerance = 3;

using namespace trace_rows;

int intAt(const std::vector<SRow>& rows, const std::string& subject, const std::string& field, int tick)
{
	const std::string value = valueAt(rows, subject, field, tick);
	return value.empty() ? -1 : std::stoi(value);
}

//! The mission states the trace goes through after the tick, in order.
std::vector<int> statesAfter(const std::vector<SRow>& rows, int tick)
{
	std::vector<int> states;
	for (const SRow& r : rows)
		if (r.Tick > tick && r.Subject == "mission" && r.Field == "state")
			states.push_back(std::stoi(r.Value));
	return states;
}

std::vector<std::string> runArgs(int frames, const std::vector<std::string>& extra)
{
	std::vector<std::string> args = {"--headless",	 "--virtual-clock", "--data",		samplePackDataDir(), "--documents",
									 "docs",		 "--dev-script",	"new.txt",		"--dev-start", "menu", "--touch-script",	 "m1.txt",
									 "--world-trace", "m1.csv",			"--frames",		std::to_string(frames)};
	args.insert(args.end(), extra.begin(), extra.end());
	return args;
}

//! Frames the run keeps for a person to look at and the probes below read.
constexpr int kHintFrame = 1450;     // on foot beside the van: the vehicle hint in the new objective's box
constexpr int kCompleteFrame = 1990; // the van in the garage: the completion and the achievement pop-up
constexpr int kDriveFrame = 1800;    // driving the van west, the camera behind it

using Rgb = std::array<int, 3>;
constexpr std::uint8_t kBoxFill[3] = {hud_sheet::kMessageBoxColour[0], hud_sheet::kMessageBoxColour[1],
									  hud_sheet::kMessageBoxColour[2]};
bool near(const Rgb& c, const std::uint8_t (&want)[3], int tolerance)
{
	for (int k = 0; k < 3; ++k)
		if (std::abs(c[k] - want[k]) > tolerance)
			return false;
	return true;
}
int luminance(const Rgb& c) { return (299 * c[0] + 587 * c[1] + 114 * c[2]) / 1000; }

//! A message box shows only with its text: where the box's dark fill lies in its rows, light ink
//! lies inside it too.
std::string checkBoxHasText(const town_view::SPicture& p, const menu_layout::SRect& rows)
{
	int left = 480, right = -1, fill = 0;
	for (int y = rows.Y0; y < rows.Y1; ++y)
		for (int x = 0; x < 480; ++x)
			if (near(screen_turns::pixel(p, x, y), kBoxFill, 3))
			{
				++fill;
				left = std::min(left, x);
				right = std::max(right, x);
			}
	if (fill < 200)
		return "no message box in rows " + std::to_string(rows.Y0) + " to " + std::to_string(rows.Y1) + "\n";
	int ink = 0;
	for (int y = rows.Y0; y < rows.Y1; ++y)
		for (int x = left; x <= right; ++x)
			ink += luminance(screen_turns::pixel(p, x, y)) > 200 ? 1 : 0;
	return ink < 30 ? "the box from x " + std::to_string(left) + " to " + std::to_string(right) + " holds " +
						  std::to_string(ink) + " inked pixels: a box without its text\n"
					: "";
}

//! The driver sits inside the van: in no column does the figure's shirt, skin or trousers rise
//! straight out of the van's white top (pedestrians further up the street stand clear of it).
std::string checkDriverUnderRoof(const town_view::SPicture& p)
{
	constexpr std::uint8_t kWhite[3] = {255, 255, 255};
	constexpr int kAbove = 3;
	const st::SColour worn[] = {st::kPlayerShirt, st::kSkinColour, st::kTrousersColour};
	int vanColumns = 0, risen = 0;
	for (int x = 0; x < 480; ++x)
	{
		int roof = -1;
		for (int y = 0; y < 320 && roof < 0; ++y)
			if (near(screen_turns::pixel(p, x, y), kWhite, 3))
				roof = y;
		if (roof < kAbove)
			continue;
		++vanColumns;
		bool out = false;
		for (int y = roof - kAbove; y < roof; ++y)
			for (const st::SColour& c : worn)
			{
				const std::uint8_t colour[3] = {c.R, c.G, c.B};
				out = out || near(screen_turns::pixel(p, x, y), colour, 3);
			}
		risen += out ? 1 : 0;
	}
	if (vanColumns < 100)
		return "no van in the picture (" + std::to_string(vanColumns) + " columns)\n";
	return risen > 0 ? "the driver rises out of the van's roof in " + std::to_string(risen) + " columns\n" : "";
}

bool writeScripts(TempDir& dir)
{
	return dir.write("new.txt", testsupport::sourceTreeFile("tests/game/story/new.txt")) &&
		   dir.write("m1.txt", testsupport::sourceTreeFile("tests/game/story/m1.txt"));
}
} // namespace firstmissionrun

TEST(FirstMissionRun, TheVanDrivenToTheGarageCompletesTheFirstMissionAndTheSecondStarts)
{
	using namespace firstmissionrun;
	TempDir dir;
	ASSERT_TRUE(writeScripts(dir));
	const std::string hint = std::string(KESTRANE_TEST_OUTPUT_DIR) + "/first-mission-hint.png";
	const std::string complete = std::string(KESTRANE_TEST_OUTPUT_DIR) + "/first-mission-complete.png";
	const std::string drive = std::string(KESTRANE_TEST_OUTPUT_DIR) + "/first-mission-drive.png";
	const SProgramRun run = runGameProgram(runArgs(kFrames, {"--save-frame", std::to_string(kHintFrame), hint,
															  "--save-frame", std::to_string(kCompleteFrame), complete,
															  "--save-frame", std::to_string(kDriveFrame), drive}),
										   dir.path());
	ASSERT_EQ(run.exitCode, 0) << run.describe();
	const std::vector<SRow> rows = readTrace(dir.file("m1.csv"));
	ASSERT_FALSE(rows.empty());

	// What the player sees on the way, in the upright frames (design point = pixel).
	town_view::SPicture hintFrame, completeFrame;
	ASSERT_TRUE(town_view::readUpright(hint, hintFrame) && town_view::readUpright(complete, completeFrame));
	town_view::SPicture driveFrame;
	ASSERT_TRUE(town_view::readUpright(drive, driveFrame));
	EXPECT_EQ(checkDriverUnderRoof(driveFrame), "");
	const menu_layout::SRect newObjective = menu_layout::kHudFields[10].Box;
	EXPECT_EQ(checkBoxHasText(hintFrame, {0, newObjective.Y0 - 4, 480, newObjective.Y1 + 4}), "");
	// The achievement pop-up stands alone in its rows: no message box beside it.
	const menu_layout::SRect& popup = menu_layout::kAchievementBox;
	EXPECT_TRUE(near(screen_turns::pixel(completeFrame, popup.X0 + 3, popup.Y1 - 3), menu_layout::kAchievementColour, 3))
		<< "no achievement pop-up at tick " << kCompleteFrame;
	int beside = 0;
	for (int y = popup.Y0; y < popup.Y1; ++y)
		for (int x = 0; x < 480; ++x)
			if ((x < popup.X0 || x >= popup.X1) && near(screen_turns::pixel(completeFrame, x, y), kBoxFill, 3))
				++beside;
	EXPECT_LT(beside, 30) << "a message box's strips beside the achievement pop-up";
	// The completion's dark text stands out of what lies behind it.
	const menu_layout::SRect done = menu_layout::kHudFields[11].Box;
	long textLight = 0, backLight = 0;
	int text = 0, back = 0;
	for (int y = done.Y0; y < done.Y1; ++y)
		for (int x = done.X0; x < done.X1; ++x)
		{
			const Rgb c = screen_turns::pixel(completeFrame, x, y);
			const bool isText = near(c, menu_layout::kMissionCompletedColour, 30);
			(isText ? textLight : backLight) += luminance(c);
			++(isText ? text : back);
		}
	ASSERT_GE(text, 60) << "the completion's text does not show";
	EXPECT_GE(backLight / std::max(back, 1) - textLight / text, 60) << "the completion's text hardly stands out";

	const int story = firstTick(rows, "story 10", "state", "2", 0);
	ASSERT_NE(story, -1) << "script 10 never runs";
	EXPECT_EQ(intAt(rows, "mission", "id", story), 0);
	// The start sequence: 500 ms of fading out, the title until the tap, 1000 ms of fading in.
	int states[5] = {};
	states[0] = story;
	for (int s = 1; s <= 4; ++s)
	{
		states[s] = firstTick(rows, "mission", "state", std::to_string(s), states[s - 1]);
		ASSERT_NE(states[s], -1) << "the mission never reaches state " << s;
	}
	EXPECT_EQ(states[2] - states[1], 30) << "500 ms of fading to black";
	EXPECT_EQ(states[3], 1042) << "the tap ends the title";
	EXPECT_EQ(states[4] - states[3], 61 + 30) << "1000 ms of fading in, then 500 while the chapter intro hides";

	const int van = firstTick(rows, "mission", "objective", std::to_string(st::kVanObjectiveText), states[4]);
	ASSERT_NE(van, -1) << "the van's objective is never shown";
	const int garage = firstTick(rows, "mission", "objective", std::to_string(st::kGarageObjectiveText), van);
	ASSERT_NE(garage, -1) << "the garage's objective is never shown";
	EXPECT_EQ(valueAt(rows, "player", "vehicle", garage), st::kVanName);

	const int completed = firstTick(rows, "mission", "state", "5", garage);
	ASSERT_NE(completed, -1) << "the mission is never completed";
	EXPECT_LT(std::hypot(std::stof(valueAt(rows, st::kVanName, "x", completed)) - static_cast<float>(st::kGaragePosition.X),
						 std::stof(valueAt(rows, st::kVanName, "y", completed)) - static_cast<float>(st::kGaragePosition.Y)),
			  static_cast<float>(st::kDriveGarageM1.Radius))
		<< "completed before the van is inside the garage";
	EXPECT_EQ(intAt(rows, "player", "money", completed) - intAt(rows, "player", "money", story), st::kFirstMissionReward);
	EXPECT_EQ(intAt(rows, "mission", "mask0", completed), st::kFirstMissionMaskBit);
	EXPECT_EQ(intAt(rows, "mission", "failCount", completed), 0);

	// Script 10 ends with the completion's update and writes its save; script 20 waits at the garage
	// with the van and starts mission 1 once the 3000 ms completion is over. The completion ends and
	// the waiting start begins in one update, so the idle state lasts no frame of the trace.
	const int stopped = firstTick(rows, "story 10", "state", "0", story);
	EXPECT_EQ(stopped, completed);
	const int asked = intAt(rows, "save", "asked", story);
	// The completion unlocks "First Job" (statistic 45 reaches 1), which saves too.
	EXPECT_EQ(intAt(rows, "save", "asked", stopped), asked + 2) << "the unlock and the script's end save";
	EXPECT_EQ(intAt(rows, "story 20", "state", stopped), 2);
	const std::vector<int> after = statesAfter(rows, completed);
	ASSERT_FALSE(after.empty()) << "mission 1 never starts";
	EXPECT_EQ(after.front(), 1);
	const int second = firstTick(rows, "mission", "state", "1", completed + 1);
	EXPECT_EQ(second - completed, 180) << "the completion shows for 3000 ms";
	EXPECT_EQ(intAt(rows, "mission", "id", second), 1);
	EXPECT_EQ(intAt(rows, "save", "asked", second), asked + 3) << "the second mission's start saves";
	EXPECT_EQ(intAt(rows, "mission", "mask0", second), st::kFirstMissionMaskBit);
}

TEST(FirstMissionRun, TheFadeInDarkensTheViewByItsAlpha)
{
	using namespace firstmissionrun;
	TempDir dir;
	ASSERT_TRUE(writeScripts(dir));
	const SProgramRun first = runGameProgram(runArgs(kFadeFrames, {}), dir.path());
	ASSERT_EQ(first.exitCode, 0) << first.describe();
	const std::vector<SRow> rows = readTrace(dir.file("m1.csv"));
	const int fadeIn = firstTick(rows, "mission", "state", "3", 0);
	const int running = firstTick(rows, "mission", "state", "4", fadeIn);
	ASSERT_NE(fadeIn, -1);
	ASSERT_EQ(running - fadeIn, 61 + 30) << "1000 ms of fading in, then 500 while the chapter intro hides";
	// Three quarters in: the middle still lies under the streaming blackout that the waiting mission
	// start holds until the town is loaded. 45 updates after the first (750 ms) leave 250 of 1000 ms.
	const int probe = fadeIn + 46;
	const int alpha = (1000 - (probe - fadeIn - 1) / 3 * kMsPerThreeFrames) * 255 / 1000;
	const std::string fading = std::string(KESTRANE_TEST_OUTPUT_DIR) + "/first-mission-fade-in.png";
	const std::string clear = std::string(KESTRANE_TEST_OUTPUT_DIR) + "/first-mission-running.png";
	const SProgramRun second = runGameProgram(
		runArgs(kFadeFrames, {"--save-frame", std::to_string(probe), fading, "--save-frame",
				 std::to_string(running + 1), clear}),
		dir.path());
	ASSERT_EQ(second.exitCode, 0) << second.describe();
	town_view::SPicture dark, lit;
	ASSERT_TRUE(town_view::read(fading, dark));
	ASSERT_TRUE(town_view::read(clear, lit));
	// The mission fades in over the opening cut-scene's shot: the white van, the shops' plaster and
	// the street, none near the player or the contact.
	const std::array<std::array<int, 2>, 4> points = {{{40, 260}, {100, 70}, {350, 260}, {100, 190}}};
	for (const std::array<int, 2>& p : points)
	{
		const std::array<int, 3> seen = town_view::viewPixel(dark, p[0], p[1]);
		const std::array<int, 3> under = town_view::viewPixel(lit, p[0], p[1]);
		for (int c = 0; c < 3; ++c)
			EXPECT_NEAR(seen[c], under[c] * (255 - alpha) / 255, kColourTolerance)
				<< "view point " << p[0] << " " << p[1] << " channel " << c << " under alpha " << alpha;
	}
	// The chapter intro over it shows its title and text, not the numbers the mission hands it.
	const auto inkIn = [&](const menu_layout::SRect& box) {
		int ink = 0;
		for (int y = box.Y0; y < box.Y1; ++y)
			for (int x = box.X0; x < box.X1; ++x)
				ink += screen_turns::near(town_view::viewPixel(dark, x, y), menu_layout::kLightTextColour, 24) ? 1 : 0;
		return ink;
	};
	EXPECT_GT(inkIn(menu_layout::kIntroTitle), 20) << "the title";
	for (const int i : {0, 1, 2, 5})
		EXPECT_EQ(inkIn(menu_layout::kIntroFieldBoxes[i]), 0) << menu_layout::kIntroFields[i];
}

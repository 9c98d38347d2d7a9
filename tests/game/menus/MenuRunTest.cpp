#include <algorithm>
#include <cstdlib>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "fixtures/GameProgram.h"
#include "fixtures/TempDir.h"
#include "game/SamplePackFixture.h"
#include "game/startup/GameRunLines.h"
#include "game/support/DesignScreen.h"
#include "game/support/MenuRunFrames.h"
#include "game/support/ScreenTurns.h"
#include "game/support/TownView.h"
#include "game/support/TraceRows.h"
#include "samplepack/MenuMovieLayout.h"

// The menu movie in play on the sample pack, without a save file: the loading percentage and the
// blinking splash prompt in their boxes, the main menu over the city, the new-game button held and
// released, which starts the story, and the chapter intro the first mission shows. The touches of
// menus.txt are written at design points; every frame is read through the turn the splash's
// corner mark gives. The same script runs on the virtual clock headless and in a window.
namespace menurun
{
namespace ml = menu_layout;
namespace ds = design_screen;
using menu_run::frameName;
using menu_run::inkInRows;
using menu_run::kTolerance;
using menu_run::SInk;

constexpr int kLoadingFrame = 760;
//! The splash's frames, every four ticks: 96 ticks span three of the prompt's 512 ms phases.
constexpr int kSplashFirst = 900;
constexpr int kSplashLast = 996;
constexpr int kSplashStep = 4;
//! The main menu over the city, the new-game button held from kPress to kRelease.
constexpr int kMenuFrame = 1090;
constexpr int kPress = 1100;
constexpr int kHeldFrame = 1110;
constexpr int kRelease = 1115;
constexpr int kLeftFrame = 1130;
//! The first mission's title, fade-in and the intro's hide, every 15 ticks.
constexpr int kIntroFirst = 1140;
constexpr int kIntroLast = 1530;
constexpr int kIntroStep = 15;
constexpr int kFrames = 1545;
constexpr int kMissionRunning = 4;
//! The prompt's phases last 512 ms; the virtual clock gives 50 ms every three ticks.
constexpr double kBlinkPhaseTicks = 512.0 * 3.0 / 50.0;

//! A HUD text field's box by its name.
ml::SRect fieldBox(const char* name)
{
	for (const ml::SMenuField& f : ml::kHudFields)
		if (std::string(f.Name) == name)
			return f.Box;
	return {0, 0, 0, 0};
}

std::vector<int> savedTicks()
{
	std::vector<int> ticks = {kLoadingFrame, kMenuFrame, kHeldFrame, kLeftFrame};
	for (int t = kSplashFirst; t <= kSplashLast; t += kSplashStep)
		ticks.push_back(t);
	for (int t = kIntroFirst; t <= kIntroLast; t += kIntroStep)
		ticks.push_back(t);
	std::sort(ticks.begin(), ticks.end());
	return ticks;
}

//! The splash tapped away, then the new-game button's centre held and lifted.
std::string touchScript()
{
	const ml::SRect b = ml::mainButton(1);
	return std::string(game_run::splashTouchScript()) +
		   ds::tapLines(kPress, 1, (b.X0 + b.X1) / 2, (b.Y0 + b.Y1) / 2, kRelease - kPress);
}

std::vector<std::string> runArgs(bool headless)
{
	return menu_run::runArgs(headless, kFrames, savedTicks());
}

//! A main button's probe point: its left edge, clear of its text.
ds::SPoint buttonProbe(int i)
{
	return {ml::mainButton(i).X0 + 6, ml::mainButton(i).Y0 + 18};
}

bool isMenuColour(const std::array<int, 3>& c)
{
	for (const auto* colour : {&ml::kMainIdleColour, &ml::kMainFocusColour, &ml::kMainPressedColour,
			 &ml::kMainDisabledColour, &ml::kBgMainColour})
		if (ds::near(c, *colour, kTolerance))
			return true;
	return false;
}

//! What the run's frames show that they should not, one line each; empty when all is well.
//! `timed` runs are on the virtual clock, whose ticks the mission trace lines up with.
std::string checkRun(const TempDir& dir, bool timed)
{
	std::string faults;
	const auto fault = [&faults](int tick, const std::string& what) {
		faults += "tick " + std::to_string(tick) + ": " + what + "\n";
	};
	town_view::SPicture loading;
	if (!town_view::read(dir.file(frameName(kLoadingFrame)), loading))
		return "no loading frame\n";
	ds::SFrameTurn turn;
	std::string why;
	if (!ds::findTurn(loading, turn, &why))
		return "the loading frame: " + why + "\n";

	const SInk percent = inkInRows(loading, turn, fieldBox("txtLoadingPerc"));
	if (percent.inside < 20)
		fault(kLoadingFrame, "the loading percentage shows " + std::to_string(percent.inside) + " inked units");
	if (percent.outside != 0)
		fault(kLoadingFrame, std::to_string(percent.outside) + " inked units beside the percentage's box");
	// The title's light text lies on the sky, clear of the splash's light title block.
	const SInk title = inkInRows(loading, turn, fieldBox("txtLoadingTitle"));
	if (title.inside < 20)
		fault(kLoadingFrame, "the loading title shows " + std::to_string(title.inside) + " inked units");
	if (title.outside != 0)
		fault(kLoadingFrame, std::to_string(title.outside) + " inked units beside the loading title's box");

	// The prompt: on and off in phases of 512 ms, each phase seen whole between the first and the
	// last.
	std::vector<bool> prompt;
	for (int t = kSplashFirst; t <= kSplashLast; t += kSplashStep)
	{
		town_view::SPicture p;
		if (!town_view::read(dir.file(frameName(t)), p))
			return faults + "no splash frame " + std::to_string(t) + "\n";
		const SInk ink = inkInRows(p, turn, fieldBox("txtSplashTouchScreen"));
		if (ink.outside != 0)
			fault(t, std::to_string(ink.outside) + " inked units beside the prompt's box");
		if (ink.inside != 0 && ink.inside < 20)
			fault(t, "a prompt of only " + std::to_string(ink.inside) + " inked units");
		prompt.push_back(ink.inside != 0);
	}
	std::vector<int> phases = {1};
	for (std::size_t i = 1; i < prompt.size(); ++i)
		if (prompt[i] == prompt[i - 1])
			++phases.back();
		else
			phases.push_back(1);
	if (phases.size() < 3)
		fault(kSplashFirst, "the prompt did not blink: " + std::to_string(phases.size()) + " phase(s)");
	for (std::size_t i = 1; i + 1 < phases.size(); ++i)
		if (timed && std::abs(phases[i] * kSplashStep - kBlinkPhaseTicks) > kSplashStep)
			fault(kSplashFirst, "a prompt phase of " + std::to_string(phases[i] * kSplashStep) + " ticks");

	const auto probeFrame = [&](int tick, town_view::SPicture& p) {
		if (!town_view::read(dir.file(frameName(tick)), p))
		{
			fault(tick, "no frame");
			return false;
		}
		return true;
	};
	const auto expect = [&](const town_view::SPicture& p, int tick, ds::SPoint at, const std::uint8_t(&colour)[3],
							const char* what) {
		const auto got = ds::pixel(p, turn, at.x, at.y);
		if (!ds::near(got, colour, kTolerance))
			fault(tick, std::string(what) + " shows " + ds::describe(got));
	};
	town_view::SPicture menu, held, left;
	if (probeFrame(kMenuFrame, menu))
	{
		expect(menu, kMenuFrame, buttonProbe(1), ml::kMainIdleColour, "new game");
		expect(menu, kMenuFrame, buttonProbe(0), ml::kMainDisabledColour, "continue without a save");
		expect(menu, kMenuFrame, {ml::kBgMainPanel.X0 + 4, ml::kBgMainPanel.Y1 - 4}, ml::kBgMainColour, "the panel");
		const SInk text = inkInRows(menu, turn, ml::mainButtonText(1));
		if (text.inside < 40)
			fault(kMenuFrame, "the new-game text shows " + std::to_string(text.inside) + " inked units");
	}
	// The saved frame is upright, as the window shows it: design point (x, y) is its pixel (x, y),
	// so each button's text runs left to right along its own row.
	town_view::SPicture upright;
	if (!town_view::readUpright(dir.file(frameName(kMenuFrame)), upright) || upright.width != 480 ||
		upright.height != 320)
		fault(kMenuFrame, "the menu frame is not an upright 480 x 320 picture");
	else
		for (int i = 0; i < ml::kMainButtonCount; ++i)
		{
			const ml::SRect box = ml::mainButtonText(i);
			int inside = 0, left = 480, right = -1, top = 320, bottom = -1;
			for (int y = 0; y < 320; ++y)
				for (int x = 0; x < 480; ++x)
				{
					const bool in = x >= box.X0 && x < box.X1 && y >= box.Y0 && y < box.Y1;
					if (!in || !menu_run::inked(screen_turns::pixel(upright, x, y)))
						continue;
					++inside;
					left = std::min(left, x);
					right = std::max(right, x);
					top = std::min(top, y);
					bottom = std::max(bottom, y);
				}
			if (inside < 40 || right - left < 2 * (bottom - top))
				fault(kMenuFrame, "button " + std::to_string(i) + "'s text: " + std::to_string(inside) +
									  " inked pixels over " + std::to_string(right - left + 1) + " x " +
									  std::to_string(bottom - top + 1) + ", not a line running left to right");
		}
	if (probeFrame(kHeldFrame, held))
		expect(held, kHeldFrame, buttonProbe(1), ml::kMainPressedColour, "the held button");
	if (probeFrame(kLeftFrame, left))
		for (int i = 0; i < ml::kMainButtonCount; ++i)
			if (isMenuColour(ds::pixel(left, turn, buttonProbe(i).x, buttonProbe(i).y)))
				fault(kLeftFrame, "button " + std::to_string(i) + " still shows a menu colour");

	// The intro: the chapter-1 picture comes with the first mission and goes before play.
	const ml::SRect& picture = ml::kIntroPicture;
	const ds::SPoint centre = {(picture.X0 + picture.X1) / 2, (picture.Y0 + picture.Y1) / 2};
	int first = -1, last = -1;
	for (int t = kIntroFirst; t <= kIntroLast; t += kIntroStep)
	{
		town_view::SPicture p;
		if (!probeFrame(t, p))
			continue;
		if (ds::near(ds::pixel(p, turn, centre.x, centre.y), ml::kChapterColours[0], kTolerance))
		{
			if (first >= 0 && last != t - kIntroStep)
				fault(t, "the chapter picture came back");
			first = first < 0 ? t : first;
			last = t;
		}
	}
	if (first < 0)
		fault(kIntroFirst, "no frame shows the chapter-1 picture");
	else if (last >= kIntroLast)
		fault(last, "the chapter-1 picture is still up at the run's end");
	if (timed && first >= 0)
	{
		const std::vector<trace_rows::SRow> rows = trace_rows::readTrace(dir.file("menus.csv"));
		const int started = trace_rows::firstTick(rows, "mission", "state", "1", kRelease);
		const int running = trace_rows::firstTick(rows, "mission", "state", std::to_string(kMissionRunning), kRelease);
		if (started < 0 || first < started || first > started + 2 * kIntroStep)
			fault(first, "the picture came at " + std::to_string(first) + ", the mission at " + std::to_string(started));
		if (running < 0 || last > running)
			fault(last, "the picture stayed into play (" + std::to_string(running) + ")");
	}
	return faults;
}

//! Keeps a run's frames of the menu and the intro for a person to look at.
void keepFrames(const TempDir& dir, const std::string& prefix)
{
	menu_run::keepFrames(dir, prefix, {kLoadingFrame, kMenuFrame, kHeldFrame, kLeftFrame, kIntroFirst + 2 * kIntroStep});
}
} // namespace menurun

TEST(MenuRun, TheLoadingSplashMainMenuAndChapterIntroShowInTheirPlaces)
{
	using namespace menurun;
	TempDir dir;
	ASSERT_TRUE(dir.write("menus.txt", touchScript()));
	const SProgramRun run = runGameProgram(runArgs(true), dir.path());
	ASSERT_EQ(run.exitCode, 0) << run.describe();
	keepFrames(dir, "menu_run");
	EXPECT_EQ(checkRun(dir, true), "");
}

TEST(MenuRun, InAWindowTheSameScriptShowsTheSame)
{
	using namespace menurun;
	if (!menu_run::haveXvfb())
		GTEST_SKIP() << "no xvfb-run";
	TempDir dir;
	ASSERT_TRUE(dir.write("menus.txt", touchScript()));
	const SProgramRun run = menu_run::runMenus(runArgs(false), dir.path(), false);
	ASSERT_EQ(run.exitCode, 0) << run.describe();
	keepFrames(dir, "menu_window");
	EXPECT_EQ(checkRun(dir, false), "");
}

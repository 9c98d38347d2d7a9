#include <algorithm>
#include <fstream>
#include <iterator>
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "Game/Persistence/Preferences.h"
#include "fixtures/GameProgram.h"
#include "fixtures/TempDir.h"
#include "game/startup/GameRunLines.h"
#include "game/support/DesignScreen.h"
#include "game/support/MenuRunFrames.h"
#include "game/support/TownView.h"
#include "samplepack/MenuMovieLayout.h"

// The cases of one run share it: CTest runs them in one process (cmake/Kestrane.cmake).
// One process: FrontEndRun FrontEndRun.*

// The front end on the sample pack as a player goes through it, on the virtual clock. Run 1, from
// the splash, without a save: the main menu with "continue" disabled; the options, where a touch
// on the music bar sets 0.5; the language tab, where "btnRight" and "btnOk" choose French; back,
// the information tabs, whose achievement list scrolls; back, "new game", and in play the pack's
// first tutorial, whose body a drag moves and whose "btnClose" closes it. Run 2 in the same
// documents folder starts in French and shows the music bar at 0.5. The player has tutorials on:
// the documents folder starts with a preferences file saying so.
namespace frontendrun
{
namespace ml = menu_layout;
namespace ds = design_screen;
namespace mr = menu_run;

//! The loading frame, which shows the splash's corner mark.
constexpr int kTurnFrame = 760;
constexpr int kMenuFrame = 1090;
constexpr int kOptionsTap = 1100;
constexpr int kBarTap = 1150;
constexpr int kVolumeFrame = 1175;
constexpr int kLanguageTab = 1185;
constexpr int kEnglishFrame = 1215;
constexpr int kRightTap = 1225;
constexpr int kOkTap = 1245;
constexpr int kFrenchFrame = 1275;
constexpr int kBackTap = 1285;
constexpr int kInfoTap = 1315;
constexpr int kListFirst = 1355;
constexpr int kListSecond = 1365;
constexpr int kSecondBackTap = 1375;
constexpr int kNewGameTap = 1405;
//! The tutorial comes after the first mission's cut-scene; frames every 10 ticks find it.
constexpr int kTutorialFirst = 1950;
constexpr int kTutorialLast = 2030;
constexpr int kTutorialStep = 10;
constexpr int kDrag = 2040;
constexpr int kDragSteps = 6;
constexpr int kDragEvery = 2;
constexpr int kDragPixels = 30;
constexpr int kDragged = 2070;
constexpr int kCloseTap = 2080;
constexpr int kClosedFrame = 2100;
constexpr int kFrames = 2110;
//! Run 2: the main menu, then the volumes tab.
constexpr int kSecondVolumesFrame = 1140;
constexpr int kSecondFrames = 1150;
//! The touch on the music bar: 85 of its 190 pixels, 85/190 + 1/19 = 0.5.
constexpr ds::SPoint kBarTouch = {285, 170};
constexpr ds::SPoint kFillProbe = {250, 170};
constexpr ds::SPoint kEmptyProbe = {330, 170};
//! Enough inked or changed units to be more than noise.
constexpr int kSomeUnits = 20;

ml::SRect panelButton(int i)
{
	return {ml::kPanelButton0.X0, ml::kPanelButton0.Y0 + ml::kPanelButtonStep * i, ml::kPanelButton0.X1,
		ml::kPanelButton0.Y1 + ml::kPanelButtonStep * i};
}

ml::SRect musicText()
{
	const ml::SRect& b = ml::kVolumeButtons[2];
	return {ml::kVolumeTextX0, b.Y0, ml::kVolumeTextX1, b.Y1};
}

std::vector<int> firstRunTicks()
{
	std::vector<int> ticks = {kTurnFrame, kMenuFrame, kVolumeFrame, kEnglishFrame, kFrenchFrame, kListFirst, kListSecond,
		kDragged, kClosedFrame};
	for (int t = kTutorialFirst; t <= kTutorialLast; t += kTutorialStep)
		ticks.push_back(t);
	std::sort(ticks.begin(), ticks.end());
	return ticks;
}

std::string firstRunTouches()
{
	const ml::SRect language = ml::selectorRow(ml::kLanguageRowY).Right;
	const ml::SRect& body = ml::kTutorialScroll;
	const ds::SPoint from = {(body.X0 + body.X1) / 2, body.Y1 - 10};
	return std::string(game_run::splashTouchScript()) + mr::tapOn(kOptionsTap, ml::mainButton(2)) +
		   ds::tapLines(kBarTap, 1, kBarTouch.x, kBarTouch.y, 6) + mr::tapOn(kLanguageTab, panelButton(2)) +
		   mr::tapOn(kRightTap, language) + mr::tapOn(kOkTap, ml::kLanguageOk) + mr::tapOn(kBackTap, ml::kPanelBack) +
		   mr::tapOn(kInfoTap, ml::mainButton(3)) + mr::tapOn(kSecondBackTap, ml::kPanelBack) +
		   mr::tapOn(kNewGameTap, ml::mainButton(1)) +
		   mr::dragLines(kDrag, from, {from.x, from.y - kDragPixels}, kDragSteps, kDragEvery, 6) +
		   mr::tapOn(kCloseTap, ml::kTutorialClose);
}

std::string secondRunTouches()
{
	return std::string(game_run::splashTouchScript()) + mr::tapOn(kOptionsTap, ml::mainButton(2));
}

//! One run's folder and outcome, and the turn its frames are read through.
struct SRun
{
	TempDir dir;
	SProgramRun run;
	ds::SFrameTurn turn;
	std::string setUp; //!< why the frames cannot be read, or empty

	bool frame(int tick, town_view::SPicture& p, std::string& faults) const { return mr::readFrame(dir, tick, p, faults); }
};

//! Runs the touches in run's folder (documents "docs"), then finds the frames' turn.
void play(SRun& r, const std::string& touches, int frames, std::vector<int> ticks, bool headless)
{
	if (!r.dir.write("menus.txt", touches))
	{
		r.setUp = "the touch script cannot be written";
		return;
	}
	if (std::find(ticks.begin(), ticks.end(), kTurnFrame) == ticks.end())
		ticks.push_back(kTurnFrame);
	r.run = mr::runMenus(mr::runArgs(headless, frames, ticks), r.dir.path(), headless);
	if (r.run.exitCode != 0)
	{
		r.setUp = r.run.describe();
		return;
	}
	town_view::SPicture p;
	std::string why;
	if (!town_view::read(r.dir.file(mr::frameName(kTurnFrame)), p) || !ds::findTurn(p, r.turn, &why))
		r.setUp = "the loading frame shows no corner mark: " + why;
}

std::string expectColour(const SRun& r, const town_view::SPicture& p, int tick, ds::SPoint point,
	const std::uint8_t (&colour)[3], const char* what)
{
	const std::array<int, 3> got = ds::pixel(p, r.turn, point.x, point.y);
	return ds::near(got, colour, mr::kTolerance) ? std::string() : mr::at(tick, std::string(what) + " shows " + ds::describe(got));
}

int inkCount(const std::vector<bool>& mask)
{
	return static_cast<int>(std::count(mask.begin(), mask.end(), true));
}

// ---- the steps' checks: empty when all is well ----

std::string mainMenuWithoutASave(const SRun& r)
{
	std::string faults;
	town_view::SPicture p;
	if (!r.frame(kMenuFrame, p, faults))
		return faults;
	const ds::SPoint first = {ml::mainButton(0).X0 + 6, ml::mainButton(0).Y0 + 18};
	const ds::SPoint second = {ml::mainButton(1).X0 + 6, ml::mainButton(1).Y0 + 18};
	faults += expectColour(r, p, kMenuFrame, first, ml::kMainDisabledColour, "continue without a save");
	faults += expectColour(r, p, kMenuFrame, second, ml::kMainIdleColour, "new game");
	return faults;
}

std::string musicBarAtHalf(const SRun& r, int tick, bool withText)
{
	std::string faults;
	town_view::SPicture p;
	if (!r.frame(tick, p, faults))
		return faults;
	faults += expectColour(r, p, tick, kFillProbe, ml::kVolumeFillColour, "the music bar's left half");
	faults += expectColour(r, p, tick, kEmptyProbe, ml::kVolumeEmptyColour, "the music bar's right part");
	const int ink = inkCount(mr::inkMask(p, r.turn, musicText()));
	if (withText && ink < kSomeUnits)
		faults += mr::at(tick, "the music volume's text shows " + std::to_string(ink) + " inked units");
	return faults;
}

std::string languageChangesThePanelTitle(const SRun& r)
{
	std::string faults;
	town_view::SPicture english, french;
	if (!r.frame(kEnglishFrame, english, faults) || !r.frame(kFrenchFrame, french, faults))
		return faults;
	const std::vector<bool> a = mr::inkMask(english, r.turn, ml::kPanelTitle);
	const std::vector<bool> b = mr::inkMask(french, r.turn, ml::kPanelTitle);
	if (inkCount(a) < kSomeUnits || inkCount(b) < kSomeUnits)
		faults += mr::at(kFrenchFrame, "the panel title shows " + std::to_string(inkCount(a)) + " and " +
									   std::to_string(inkCount(b)) + " inked units");
	int differ = 0;
	for (std::size_t i = 0; i < a.size(); ++i)
		differ += a[i] != b[i] ? 1 : 0;
	if (differ < kSomeUnits)
		faults += mr::at(kFrenchFrame, "the French title's ink is the English one's (" + std::to_string(differ) + " units differ)");
	return faults;
}

std::string achievementListScrolls(const SRun& r)
{
	std::string faults;
	town_view::SPicture first, second;
	if (!r.frame(kListFirst, first, faults) || !r.frame(kListSecond, second, faults))
		return faults;
	if (inkCount(mr::inkMask(first, r.turn, ml::kAchievementsList)) < kSomeUnits)
		faults += mr::at(kListFirst, "the achievement list shows no text");
	const int changed = mr::changedUnits(first, second, r.turn, ml::kAchievementsList);
	if (changed < kSomeUnits)
		faults += mr::at(kListSecond, "the achievement list stood still (" + std::to_string(changed) + " units changed)");
	return faults;
}

//! The lowest row of the tutorial body's column that holds ink, or -1.
int lowestInk(const SRun& r, const town_view::SPicture& p)
{
	const ml::SRect column = {ml::kTutorialScroll.X0, ml::kTutorialScroll.Y0, ml::kTutorialScroll.X1, ml::kTutorialBox.Y1};
	for (int y = column.Y1 - 1; y >= column.Y0; --y)
		for (int x = column.X0; x < column.X1; ++x)
			if (mr::inked(ds::pixel(p, r.turn, x, y)))
				return y;
	return -1;
}

bool tutorialShown(const SRun& r, const town_view::SPicture& p)
{
	return ds::near(ds::pixel(p, r.turn, ml::kTutorialBox.X0 + 4, ml::kTutorialBox.Y0 + 4), ml::kTutorialColour, mr::kTolerance);
}

std::string tutorialDragsAndCloses(const SRun& r)
{
	std::string faults;
	int shown = -1;
	town_view::SPicture before;
	for (int t = kTutorialFirst; t <= kTutorialLast; t += kTutorialStep)
	{
		town_view::SPicture p;
		if (!r.frame(t, p, faults))
			continue;
		if (tutorialShown(r, p))
		{
			shown = shown < 0 ? t : shown;
			before = p;
		}
		else if (shown >= 0)
			faults += mr::at(t, "the tutorial went before the drag");
	}
	if (shown < 0 || !tutorialShown(r, before))
		return faults + mr::at(kTutorialLast, "no tutorial in play before the drag");
	const int bottom = lowestInk(r, before);
	if (bottom < ml::kTutorialScroll.Y1)
		faults += mr::at(kTutorialLast, "the body ends at " + std::to_string(bottom) + ", inside the 75-pixel box");
	town_view::SPicture dragged, closed;
	if (r.frame(kDragged, dragged, faults))
	{
		if (!tutorialShown(r, dragged))
			faults += mr::at(kDragged, "the drag closed the tutorial");
		const int moved = bottom - lowestInk(r, dragged);
		if (moved < kDragPixels - 4 || moved > kDragPixels + 4)
			faults += mr::at(kDragged, "a drag of " + std::to_string(kDragPixels) + " pixels moved the body " +
									   std::to_string(moved));
	}
	if (r.frame(kClosedFrame, closed, faults) && tutorialShown(r, closed))
		faults += mr::at(kClosedFrame, "\"btnClose\" left the tutorial up");
	return faults;
}

//! Every button the player sees carries a caption: no box without ink in it. The main menu's side
//! buttons, and the tutorial's close button and arrows before and after the drag.
std::string buttonsHaveCaptions(const SRun& r)
{
	struct SCase
	{
		int tick;
		ml::SRect box;
		const char* what;
		int least; //!< a word's ink, or an arrow mark's
	};
	constexpr int kMarkUnits = 5;
	const SCase cases[] = {{kMenuFrame, ml::kMoreButton, "the main menu's \"more\" button", kSomeUnits},
		{kMenuFrame, ml::kTandryButton, "the main menu's online button", kSomeUnits},
		{kTutorialLast, ml::kTutorialClose, "the tutorial's close button", kSomeUnits},
		{kTutorialLast, ml::kTutorialArrowDown, "the tutorial's down arrow", kMarkUnits},
		{kDragged, ml::kTutorialArrowUp, "the tutorial's up arrow after the drag", kMarkUnits}};
	std::string faults;
	for (const SCase& c : cases)
	{
		town_view::SPicture p;
		if (!r.frame(c.tick, p, faults))
			continue;
		const int ink = inkCount(mr::inkMask(p, r.turn, c.box));
		if (ink < c.least)
			faults += mr::at(c.tick, std::string(c.what) + " shows " + std::to_string(ink) + " inked units");
	}
	return faults;
}

std::string frenchFromTheFirstMenuFrame(const SRun& second, const SRun& first)
{
	std::string faults;
	town_view::SPicture french, english;
	if (!second.frame(kMenuFrame, french, faults) || !first.frame(kMenuFrame, english, faults))
		return faults;
	const std::vector<bool> a = mr::inkMask(english, first.turn, ml::mainButtonText(1));
	const std::vector<bool> b = mr::inkMask(french, second.turn, ml::mainButtonText(1));
	int differ = 0;
	for (std::size_t i = 0; i < a.size() && i < b.size(); ++i)
		differ += a[i] != b[i] ? 1 : 0;
	if (inkCount(b) < kSomeUnits || differ < kSomeUnits)
		faults += mr::at(kMenuFrame, "the new-game text shows " + std::to_string(inkCount(b)) + " inked units, " +
									 std::to_string(differ) + " unlike the English run's");
	return faults;
}

//! The preferences as the game's reader takes them from a run's documents folder.
std::string savedPreferences(const SRun& r)
{
	const std::string bytes = mr::fileBytes(r.dir.file(std::string("docs/") + Preferences::kFileName));
	Preferences::SValues values;
	std::string error;
	if (!Preferences::parse(reinterpret_cast<const unsigned char*>(bytes.data()), bytes.size(), values, error))
		return "the preferences file: " + error + "\n";
	std::string faults;
	const int music = Preferences::ETAG_MUSIC_VOLUME + 1;
	const int language = Preferences::ETAG_LANGUAGE + 1;
	if (!values.present[music] || Preferences::volumeFromField(values.ints[music]) != 0.5f)
		faults += "the music volume saved is " + std::to_string(values.ints[music]) + "\n";
	if (!values.present[language] || values.ints[language] != 1)
		faults += "the language saved is " + std::to_string(values.ints[language]) + ", not French\n";
	return faults;
}

//! Both headless runs, once for the suite: run 2 in run 1's documents folder.
class FrontEndRun : public ::testing::Test
{
protected:
	static void SetUpTestSuite()
	{
		first = std::make_unique<SRun>();
		second = std::make_unique<SRun>();
		if (!first->dir.write("docs/" + std::string(Preferences::kFileName), mr::tutorialsOnPreferences()))
		{
			first->setUp = "the preferences file cannot be written";
			return;
		}
		play(*first, firstRunTouches(), kFrames, firstRunTicks(), true);
		mr::keepFrames(first->dir, "front_end_run", {kMenuFrame, kVolumeFrame, kEnglishFrame, kFrenchFrame, kListFirst,
			kTutorialLast, kDragged, kClosedFrame});
		firstPreferences = mr::fileBytes(first->dir.file(std::string("docs/") + Preferences::kFileName));
		if (!first->setUp.empty())
			return;
		// The same documents: the save and the preferences run 1 left.
		if (!second->dir.write("docs/" + std::string(Preferences::kFileName), firstPreferences))
			second->setUp = "run 1 left no preferences file";
		const std::string save = mr::fileBytes(first->dir.file("docs/Kestrane2.sav"));
		if (!save.empty())
			second->dir.write("docs/Kestrane2.sav", save);
		if (second->setUp.empty())
			play(*second, secondRunTouches(), kSecondFrames, {kMenuFrame, kSecondVolumesFrame}, true);
		mr::keepFrames(second->dir, "front_end_second", {kMenuFrame, kSecondVolumesFrame});
	}
	static void TearDownTestSuite()
	{
		first.reset();
		second.reset();
	}
	void SetUp() override { ASSERT_EQ(first->setUp, ""); }

	static std::unique_ptr<SRun> first;
	static std::unique_ptr<SRun> second;
	static std::string firstPreferences;
};

std::unique_ptr<SRun> FrontEndRun::first;
std::unique_ptr<SRun> FrontEndRun::second;
std::string FrontEndRun::firstPreferences;

TEST_F(FrontEndRun, RunOneGoesFromTheSplashThroughTheSettingsAndListsToTheFirstTutorial)
{
	EXPECT_EQ(mainMenuWithoutASave(*first), "") << "the main menu";
	EXPECT_EQ(musicBarAtHalf(*first, kVolumeFrame, true), "") << "the music bar";
	EXPECT_EQ(languageChangesThePanelTitle(*first), "") << "the language tab";
	EXPECT_EQ(achievementListScrolls(*first), "") << "the achievement list";
	EXPECT_EQ(tutorialDragsAndCloses(*first), "") << "the tutorial";
	EXPECT_EQ(buttonsHaveCaptions(*first), "") << "the buttons' captions";
	EXPECT_EQ(savedPreferences(*first), "") << "the preferences after run 1";
}

TEST_F(FrontEndRun, RunTwoStartsInFrenchWithTheMusicAtHalf)
{
	ASSERT_EQ(second->setUp, "");
	EXPECT_EQ(frenchFromTheFirstMenuFrame(*second, *first), "");
	EXPECT_EQ(musicBarAtHalf(*second, kSecondVolumesFrame, false), "");
	EXPECT_EQ(savedPreferences(*second), "") << "the preferences after run 2";
}

TEST(FrontEndWindowRun, RunOneInAWindowShowsTheSame)
{
	if (!mr::haveXvfb())
		GTEST_SKIP() << "no xvfb-run";
	SRun r;
	ASSERT_TRUE(r.dir.write("docs/" + std::string(Preferences::kFileName), mr::tutorialsOnPreferences()));
	play(r, firstRunTouches(), kFrames, firstRunTicks(), false);
	mr::keepFrames(r.dir, "front_end_window", {kMenuFrame, kVolumeFrame, kFrenchFrame, kListFirst, kDragged});
	ASSERT_EQ(r.setUp, "");
	EXPECT_EQ(mainMenuWithoutASave(r) + musicBarAtHalf(r, kVolumeFrame, true) + languageChangesThePanelTitle(r) +
				  achievementListScrolls(r) + tutorialDragsAndCloses(r) + buttonsHaveCaptions(r) + savedPreferences(r),
		"");
}

} // namespace frontendrun

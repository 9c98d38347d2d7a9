#include <algorithm>
#include <array>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "Game/Persistence/Preferences.h"
#include "fixtures/GameProgram.h"
#include "fixtures/TempDir.h"
#include "game/support/DesignScreen.h"
#include "game/support/MenuRunFrames.h"
#include "game/support/TownView.h"
#include "game/support/TraceRows.h"
#include "game/startup/GameRunLines.h"
#include "samplepack/HudSheetLayout.h"
#include "samplepack/MenuMovieLayout.h"
#include "samplepack/SampleTown.h"

// The cases of one run share it: CTest runs them in one process (cmake/Kestrane.cmake).
// One process: PauseTourRun PauseTourRun.*

// The pause menu as a player goes through it on the sample pack, on the virtual clock, from the
// sample save with mission 1 done (money 500) and tutorials on. Run 1: the main menu's "continue";
// the player is put on foot just outside the garage's start point, where the second mission waits
// for him; in play a tap on the minimap opens the pause map with his marker at the screen's centre;
// a drag of 100 units to the right moves the marker with the map; the services list the waiting
// "Street Race"; the weapon shop sells the bat for
// 50 through "Confirm"; back twice, and in play the money popup and the counting total show; then
// pause, options, game settings, "Show Tutorials" off, back. Run 2 in the same documents folder
// shows the setting off, and the preferences file holds it.
namespace pausetourrun
{
namespace ml = menu_layout;
namespace ds = design_screen;
namespace mr = menu_run;
namespace hs = hud_sheet;
namespace st = sample_town;

//! The loading frame, which shows the splash's corner mark.
constexpr int kTurnFrame = 760;
constexpr int kContinueTap = 1100;
//! Beside the garage but outside its start point's radius, so the second mission still waits.
constexpr int kPlaceTick = 1180;
constexpr ds::SPoint kBesideGarage = {57700, 16900};
constexpr int kMinimapTap = 1200;
constexpr int kMapFrame = 1230;
constexpr int kDrag = 1240;
constexpr int kDragSteps = 6;
constexpr int kDragEvery = 2;
constexpr int kDragUnits = 100;
constexpr int kDraggedFrame = 1270;
constexpr int kServicesTap = 1280;
constexpr int kServicesFrame = 1310;
constexpr int kShopTab = 1320;
constexpr int kShopFrame = 1350;
constexpr int kRowTap = 1360;
constexpr int kConfirmFrame = 1390;
constexpr int kYesTap = 1400;
constexpr int kBoughtFrame = 1430;
constexpr int kBackTap = 1440;
constexpr int kSecondBackTap = 1470;
//! In play: frames every 10 ticks through the popup's 3 s and until the total has settled.
constexpr int kPlayFirst = 1480;
constexpr int kPopupLast = kYesTap + 180;
constexpr int kPlayLast = 1690;
constexpr int kPlayStep = 10;
constexpr int kPauseTap = 1700;
constexpr int kOptionsTap = 1740;
constexpr int kSettingsTab = 1770;
constexpr int kSettingOnFrame = 1800;
constexpr int kRightTap = 1810;
constexpr int kSettingOffFrame = 1840;
constexpr int kSettingsBackTap = 1850;
constexpr int kFrames = 1900;
//! Run 2: straight to the game settings.
constexpr int kSecondMinimapTap = 1200;
constexpr int kSecondOptionsTap = 1240;
constexpr int kSecondSettingsTab = 1270;
constexpr int kSecondSettingFrame = 1300;
constexpr int kSecondFrames = 1310;

constexpr int kBatPrice = 50;
constexpr int kSaveMoney = 500;
constexpr int kBatRow = 2;
constexpr int kBatType = 2;
//! The marker's white, and the map's area clear of the panel, the objective tab and the legend.
constexpr std::uint8_t kWhite[3] = {255, 255, 255};
constexpr ml::SRect kMarkerSearch = {130, 100, 380, 270};
//! The garage lies far enough inside the city image that the view centres on the player.
constexpr ds::SPoint kCentredMarker = {240, 160};
constexpr int kMarkerSlack = 3;
//! Map points clear of the panel's buttons, title, the tabs, the legend's lines and the marker.
constexpr ds::SPoint kMapProbes[] = {{200, 130}, {350, 200}, {150, 250}, {200, 200}, {330, 230}, {120, 180}, {240, 220},
	{160, 100}, {340, 250}};
//! One may fall on a street's filtered edge.
constexpr int kMapProbesNeeded = 8;
//! The money change popup's spent line, from (4, 115).
constexpr ml::SRect kPopupBox = {4, 115, 64, 135};
//! The HUD's money total, room for "$500" and one glyph more.
constexpr ml::SRect kTotalBox = {hs::kMoneyTotalX, hs::kMoneyTotalY, hs::kMoneyTotalX + 5 * hs::kGlyphWidth,
	hs::kMoneyTotalY + hs::kGlyphHeight};
constexpr int kSomeUnits = 20;
//! The settings' "Yes" and "No" are short: fewer inked units tell them apart.
constexpr int kValueUnits = 5;
constexpr int kValueDiffer = 10;

ml::SRect panelButton(int i)
{
	return {ml::kPanelButton0.X0, ml::kPanelButton0.Y0 + ml::kPanelButtonStep * i, ml::kPanelButton0.X1,
		ml::kPanelButton0.Y1 + ml::kPanelButtonStep * i};
}

ml::SRect minimap()
{
	return {st::kHudMinimap.left, st::kHudMinimap.top, st::kHudMinimap.right, st::kHudMinimap.bottom};
}

std::vector<int> playTicks()
{
	std::vector<int> ticks;
	for (int t = kPlayFirst; t <= kPlayLast; t += kPlayStep)
		ticks.push_back(t);
	return ticks;
}

std::vector<int> firstRunTicks()
{
	std::vector<int> ticks = {kMapFrame, kDraggedFrame, kServicesFrame, kShopFrame, kConfirmFrame, kBoughtFrame,
		kSettingOnFrame, kSettingOffFrame};
	const std::vector<int> play = playTicks();
	ticks.insert(ticks.end(), play.begin(), play.end());
	return ticks;
}

//! Pause, options, the game settings tab (the fourth).
std::string toGameSettings(int minimapTap, int optionsTap, int settingsTab)
{
	return mr::tapOn(minimapTap, minimap()) + mr::tapOn(optionsTap, panelButton(1)) + mr::tapOn(settingsTab, panelButton(3));
}

std::string firstRunTouches()
{
	const ds::SPoint from = {200, 200};
	return std::string(game_run::splashTouchScript()) + mr::tapOn(kContinueTap, ml::mainButton(0)) +
		   mr::tapOn(kMinimapTap, minimap()) +
		   mr::dragLines(kDrag, from, {from.x + kDragUnits, from.y}, kDragSteps, kDragEvery, 6) +
		   mr::tapOn(kServicesTap, panelButton(0)) + mr::tapOn(kShopTab, panelButton(1)) +
		   mr::tapOn(kRowTap, ml::shopRow(kBatRow)) + mr::tapOn(kYesTap, ml::kConfirmYes) +
		   mr::tapOn(kBackTap, ml::kPanelBack) + mr::tapOn(kSecondBackTap, ml::kPanelBack) +
		   toGameSettings(kPauseTap, kOptionsTap, kSettingsTab) +
		   mr::tapOn(kRightTap, ml::selectorRow(ml::kGameSettingRowY).Right) + mr::tapOn(kSettingsBackTap, ml::kPanelBack);
}

std::string secondRunTouches()
{
	return std::string(game_run::splashTouchScript()) + mr::tapOn(kContinueTap, ml::mainButton(0)) +
		   toGameSettings(kSecondMinimapTap, kSecondOptionsTap, kSecondSettingsTab);
}

//! One run's folder and outcome, and the turn its frames are read through.
struct SRun
{
	TempDir dir;
	SProgramRun run;
	ds::SFrameTurn turn;
	std::vector<trace_rows::SRow> rows;
	std::string setUp; //!< why the frames cannot be read, or empty

	bool frame(int tick, town_view::SPicture& p, std::string& faults) const { return mr::readFrame(dir, tick, p, faults); }
};

//! The sample save (and, for run 1, the preferences) in the documents folder "docs".
bool prepare(SRun& r, const std::string& preferences)
{
	const std::string save = mr::fileBytes(std::string(KESTRANE_SAMPLE_DATA_DIR) + "/samples/mission1-done/Kestrane2.sav");
	return !save.empty() && r.dir.write("docs/Kestrane2.sav", save) &&
		   r.dir.write("docs/" + std::string(Preferences::kFileName), preferences);
}

void play(SRun& r, const std::string& touches, int frames, std::vector<int> ticks, bool headless)
{
	if (!r.dir.write("menus.txt", touches))
	{
		r.setUp = "the touch script cannot be written";
		return;
	}
	const std::string place = std::to_string(kPlaceTick) + " place " + st::kPlayerObjectName + " " +
							  std::to_string(kBesideGarage.x) + " " + std::to_string(kBesideGarage.y) + " 270\n";
	if (!r.dir.write("dev.txt", place))
	{
		r.setUp = "the dev script cannot be written";
		return;
	}
	ticks.push_back(kTurnFrame);
	std::vector<std::string> args = mr::runArgs(headless, frames, ticks);
	args.push_back("--dev-script");
	args.push_back("dev.txt");
	r.run = mr::runMenus(args, r.dir.path(), headless);
	if (r.run.exitCode != 0)
	{
		r.setUp = r.run.describe();
		return;
	}
	r.rows = trace_rows::readTrace(r.dir.file("menus.csv"));
	town_view::SPicture p;
	std::string why;
	if (!town_view::read(r.dir.file(mr::frameName(kTurnFrame)), p) || !ds::findTurn(p, r.turn, &why))
		r.setUp = "the loading frame shows no corner mark: " + why;
}

bool near(const std::array<int, 3>& got, const std::uint8_t* colour)
{
	for (int i = 0; i < 3; ++i)
		if (std::abs(got[i] - colour[i]) > mr::kTolerance)
			return false;
	return true;
}

std::string expectColour(const SRun& r, const town_view::SPicture& p, int tick, ds::SPoint point, const std::uint8_t* colour,
	const char* what)
{
	const std::array<int, 3> got = ds::pixel(p, r.turn, point.x, point.y);
	return near(got, colour) ? std::string() : mr::at(tick, std::string(what) + " shows " + ds::describe(got));
}

int countNear(const SRun& r, const town_view::SPicture& p, const ml::SRect& box, const std::uint8_t* colour)
{
	int n = 0;
	for (int y = box.Y0; y < box.Y1; ++y)
		for (int x = box.X0; x < box.X1; ++x)
			n += near(ds::pixel(p, r.turn, x, y), colour) ? 1 : 0;
	return n;
}

int inkCount(const std::vector<bool>& mask)
{
	return static_cast<int>(std::count(mask.begin(), mask.end(), true));
}

int differing(const std::vector<bool>& a, const std::vector<bool>& b)
{
	int n = 0;
	for (std::size_t i = 0; i < a.size() && i < b.size(); ++i)
		n += a[i] != b[i] ? 1 : 0;
	return n;
}

//! The centre of the marker's white inside the map's clear area; false when there is none.
bool markerAt(const SRun& r, const town_view::SPicture& p, ds::SPoint& out)
{
	long sx = 0, sy = 0, n = 0;
	for (int y = kMarkerSearch.Y0; y < kMarkerSearch.Y1; ++y)
		for (int x = kMarkerSearch.X0; x < kMarkerSearch.X1; ++x)
			if (near(ds::pixel(p, r.turn, x, y), kWhite))
			{
				sx += x;
				sy += y;
				++n;
			}
	if (n < 9)
		return false;
	out = {static_cast<int>(sx / n), static_cast<int>(sy / n)};
	return true;
}

bool isMapColour(const std::array<int, 3>& c)
{
	return near(c, hs::kMapGround) || near(c, hs::kMapGrid) || near(c, hs::kMapStreet);
}

// ---- the steps' checks: empty when all is well ----

std::string mapOpensAndTheDragMovesTheMarker(const SRun& r)
{
	std::string faults;
	town_view::SPicture opened, dragged;
	if (!r.frame(kMapFrame, opened, faults) || !r.frame(kDraggedFrame, dragged, faults))
		return faults;
	int mapPoints = 0;
	std::string notMap;
	for (const ds::SPoint& q : kMapProbes)
	{
		const std::array<int, 3> c = ds::pixel(opened, r.turn, q.x, q.y);
		if (isMapColour(c))
			++mapPoints;
		else
			notMap += " (" + std::to_string(q.x) + ", " + std::to_string(q.y) + ") " + ds::describe(c);
	}
	if (mapPoints < kMapProbesNeeded)
		faults += mr::at(kMapFrame, "only " + std::to_string(mapPoints) + " points show the map:" + notMap);
	// Both tabs open closed: their texts stay off the map.
	const ml::SRect legend = {ml::kLegendLine0.X0, ml::kLegendLine0.Y0, ml::kLegendLine0.X1,
		ml::kLegendLine0.Y1 + ml::kLegendLineStep * (ml::kLegendLines - 1)};
	for (const ml::SRect& box : {ml::kObjectiveText, legend})
		if (inkCount(mr::inkMask(opened, r.turn, box)) > 0)
			faults += mr::at(kMapFrame, "a closed tab shows its text at (" + std::to_string(box.X0) + ", " + std::to_string(box.Y0) + ")");
	// The tabs' words stay clear of their arrows, and the map's panel of four tabs leaves no empty
	// fifth box under them.
	for (const ml::SRect& arrow : {ml::kObjectiveArrow, ml::kLegendArrow})
		if (inkCount(mr::inkMask(opened, r.turn, arrow)) > 0)
			faults += mr::at(kMapFrame, "text runs over the tab's arrow at (" + std::to_string(arrow.X0) + ", " + std::to_string(arrow.Y0) + ")");
	const ml::SRect fifth = panelButton(ml::kPanelButtonCount - 1);
	if (near(ds::pixel(opened, r.turn, (fifth.X0 + fifth.X1) / 2, (fifth.Y0 + fifth.Y1) / 2), ml::kPanelButtonColour))
		faults += mr::at(kMapFrame, "an empty fifth button stands under the panel's four");
	ds::SPoint before, after;
	if (!markerAt(r, opened, before))
		return faults + mr::at(kMapFrame, "no white marker on the map");
	if (std::abs(before.x - kCentredMarker.x) > kMarkerSlack || std::abs(before.y - kCentredMarker.y) > kMarkerSlack)
		faults += mr::at(kMapFrame, "the marker is at (" + std::to_string(before.x) + ", " + std::to_string(before.y) + ")");
	if (!markerAt(r, dragged, after))
		return faults + mr::at(kDraggedFrame, "the drag lost the marker");
	if (std::abs(after.x - before.x - kDragUnits) > kMarkerSlack || std::abs(after.y - before.y) > kMarkerSlack)
		faults += mr::at(kDraggedFrame, "a drag of 100 to the right moved the marker by (" + std::to_string(after.x - before.x) +
										", " + std::to_string(after.y - before.y) + ")");
	return faults;
}

//! The second mission waits at the garage: the list shows it with its contact and its rows.
std::string theListShowsTheWaitingMission(const SRun& r)
{
	std::string faults;
	town_view::SPicture list;
	if (!r.frame(kServicesFrame, list, faults))
		return faults;
	faults += expectColour(r, list, kServicesFrame, {(ml::kMissionIcon.X0 + ml::kMissionIcon.X1) / 2, ml::kMissionIcon.Y0 + 4},
		ml::kMissionContactColours[0], "the mission's contact");
	for (int row = 0; row < 3; ++row)
	{
		const int y = ml::kMissionRowY + ml::kMissionRowStep * row;
		const ml::SRect value = {ml::kMissionValueX0, y, ml::kMissionValueX1, y + ml::kMissionRowStep - 6};
		if (inkCount(mr::inkMask(list, r.turn, value)) < kValueUnits)
			faults += mr::at(kServicesFrame, "mission row " + std::to_string(row) + " shows no value");
	}
	return faults;
}

std::string theShopSellsTheBatThroughConfirm(const SRun& r)
{
	std::string faults;
	town_view::SPicture shop, confirm, bought;
	if (!r.frame(kShopFrame, shop, faults) || !r.frame(kConfirmFrame, confirm, faults) || !r.frame(kBoughtFrame, bought, faults))
		return faults;
	const ml::SRect row = ml::shopRow(kBatRow);
	const ds::SPoint icon = {row.X0 + (ml::kShopRowIcon.X0 + ml::kShopRowIcon.X1) / 2, row.Y0 + (ml::kShopRowIcon.Y0 + ml::kShopRowIcon.Y1) / 2};
	faults += expectColour(r, shop, kShopFrame, icon, ml::kShopItemColours[kBatRow], "the bat's icon, to be bought");
	const ml::SRect price = {row.X0 + ml::kShopRowPrice.X0, row.Y0 + ml::kShopRowPrice.Y0, row.X0 + ml::kShopRowPrice.X1,
		row.Y0 + ml::kShopRowPrice.Y1};
	if (inkCount(mr::inkMask(shop, r.turn, price)) < kSomeUnits / 2)
		faults += mr::at(kShopFrame, "the bat's row shows no price");
	faults += expectColour(r, confirm, kConfirmFrame, {ml::kConfirmBox.X0 + 4, ml::kConfirmBox.Y0 + 4}, ml::kConfirmColour,
		"\"Confirm\"'s box");
	const int changed = differing(mr::inkMask(shop, r.turn, ml::kMoneyAmount), mr::inkMask(bought, r.turn, ml::kMoneyAmount));
	if (changed < kSomeUnits / 2)
		faults += mr::at(kBoughtFrame, "the money widget's text did not change (" + std::to_string(changed) + " units)");
	// The world's trace picks the purchase up once play runs again.
	const std::vector<std::string> money = trace_rows::valuesFrom(r.rows, "player", "money", kContinueTap);
	if (money.empty() || money.back() != std::to_string(kSaveMoney - kBatPrice))
		faults += "the player's money ends at " + (money.empty() ? std::string("nothing") : money.back()) + "\n";
	if (trace_rows::firstTick(r.rows, "player", "weapon", std::to_string(kBatType), kContinueTap) < 0)
		faults += "the bat is never the player's weapon\n";
	return faults;
}

std::string thePopupAndTheTotalShowInPlay(const SRun& r)
{
	std::string faults;
	int popupAt = -1;
	std::vector<std::vector<bool>> totals;
	for (int t : playTicks())
	{
		town_view::SPicture p;
		if (!r.frame(t, p, faults))
			return faults;
		if (popupAt < 0 && t <= kPopupLast && countNear(r, p, kPopupBox, hs::kGlyphSets[2].Colour) >= kSomeUnits)
			popupAt = t;
		totals.push_back(mr::inkMask(p, r.turn, kTotalBox));
	}
	if (popupAt < 0)
		faults += mr::at(kPopupLast, "no spent popup's ink from (4, 115) within 3 s of the purchase");
	int changes = 0;
	for (std::size_t i = 1; i < totals.size(); ++i)
		changes += differing(totals[i - 1], totals[i]) > 0 ? 1 : 0;
	if (changes == 0)
		faults += mr::at(kPlayLast, "the money total never counted");
	if (inkCount(totals.back()) < kSomeUnits || differing(totals[totals.size() - 2], totals.back()) != 0)
		faults += mr::at(kPlayLast, "the total has not settled on the new balance");
	return faults;
}

//! The setting's value text, as the selector shows it.
std::vector<bool> settingValue(const SRun& r, int tick, std::string& faults)
{
	town_view::SPicture p;
	if (!r.frame(tick, p, faults))
		return {};
	return mr::inkMask(p, r.turn, ml::selectorRow(ml::kGameSettingRowY).Value);
}

std::string tutorialsTurnOff(const SRun& r)
{
	std::string faults;
	const std::vector<bool> on = settingValue(r, kSettingOnFrame, faults);
	const std::vector<bool> off = settingValue(r, kSettingOffFrame, faults);
	if (!faults.empty())
		return faults;
	if (inkCount(on) < kValueUnits || inkCount(off) < kValueUnits || differing(on, off) < kValueDiffer)
		faults += mr::at(kSettingOffFrame, "the value shows " + std::to_string(inkCount(on)) + " then " +
										   std::to_string(inkCount(off)) + " inked units, " +
										   std::to_string(differing(on, off)) + " differing");
	return faults;
}

std::string savedTutorials(const SRun& r, int expected)
{
	const std::string bytes = mr::fileBytes(r.dir.file(std::string("docs/") + Preferences::kFileName));
	Preferences::SValues values;
	std::string error;
	if (!Preferences::parse(reinterpret_cast<const unsigned char*>(bytes.data()), bytes.size(), values, error))
		return "the preferences file: " + error + "\n";
	const int tutorials = Preferences::ETAG_TUTORIALS + 1;
	if (!values.present[tutorials] || values.ints[tutorials] != expected)
		return "the tutorials saved are " + std::to_string(values.ints[tutorials]) + "\n";
	return "";
}

std::string firstRunFaults(const SRun& r)
{
	return mapOpensAndTheDragMovesTheMarker(r) + theListShowsTheWaitingMission(r) + theShopSellsTheBatThroughConfirm(r) + thePopupAndTheTotalShowInPlay(r) +
		   tutorialsTurnOff(r) + savedTutorials(r, 0);
}

std::vector<int> keptTicks()
{
	return {kMapFrame, kDraggedFrame, kServicesFrame, kShopFrame, kConfirmFrame, kBoughtFrame, kPlayFirst + 2 * kPlayStep,
		kPlayLast, kSettingOnFrame, kSettingOffFrame};
}

//! Both headless runs, once for the suite: run 2 in run 1's documents folder.
class PauseTourRun : public ::testing::Test
{
protected:
	static void SetUpTestSuite()
	{
		first = std::make_unique<SRun>();
		second = std::make_unique<SRun>();
		if (!prepare(*first, mr::tutorialsOnPreferences()))
		{
			first->setUp = "the documents folder cannot be made";
			return;
		}
		play(*first, firstRunTouches(), kFrames, firstRunTicks(), true);
		mr::keepFrames(first->dir, "pause_tour_run", keptTicks());
		if (!first->setUp.empty())
			return;
		// The same documents: the save and the preferences run 1 left.
		if (!prepare(*second, mr::fileBytes(first->dir.file(std::string("docs/") + Preferences::kFileName))))
			second->setUp = "run 1's documents cannot be copied";
		else
			play(*second, secondRunTouches(), kSecondFrames, {kSecondSettingFrame}, true);
		mr::keepFrames(second->dir, "pause_tour_second", {kSecondSettingFrame});
	}
	static void TearDownTestSuite()
	{
		first.reset();
		second.reset();
	}
	void SetUp() override { ASSERT_EQ(first->setUp, ""); }

	static std::unique_ptr<SRun> first;
	static std::unique_ptr<SRun> second;
};

std::unique_ptr<SRun> PauseTourRun::first;
std::unique_ptr<SRun> PauseTourRun::second;

TEST_F(PauseTourRun, RunOneGoesFromTheMinimapThroughTheMapAndTheShopBackToPlayAndTurnsTutorialsOff)
{
	EXPECT_EQ(mapOpensAndTheDragMovesTheMarker(*first), "") << "the pause map";
	EXPECT_EQ(theShopSellsTheBatThroughConfirm(*first), "") << "the weapon shop";
	EXPECT_EQ(thePopupAndTheTotalShowInPlay(*first), "") << "back in play";
	EXPECT_EQ(tutorialsTurnOff(*first), "") << "the game settings";
	EXPECT_EQ(savedTutorials(*first, 0), "") << "the preferences after run 1";
}

TEST_F(PauseTourRun, RunTwoShowsTutorialsOffAndThePreferencesKeepIt)
{
	ASSERT_EQ(second->setUp, "");
	std::string faults;
	const std::vector<bool> shown = settingValue(*second, kSecondSettingFrame, faults);
	const std::vector<bool> off = settingValue(*first, kSettingOffFrame, faults);
	const std::vector<bool> on = settingValue(*first, kSettingOnFrame, faults);
	ASSERT_EQ(faults, "");
	EXPECT_GE(inkCount(shown), kValueUnits);
	EXPECT_LT(differing(shown, off), kValueUnits) << "the value is not run 1's \"off\" text";
	EXPECT_GE(differing(shown, on), kValueDiffer) << "the value is still the \"on\" text";
	EXPECT_EQ(savedTutorials(*second, 0), "");
}

TEST(PauseTourWindowRun, RunOneInAWindowShowsTheSame)
{
	if (!mr::haveXvfb())
		GTEST_SKIP() << "no xvfb-run";
	SRun r;
	ASSERT_TRUE(prepare(r, mr::tutorialsOnPreferences()));
	play(r, firstRunTouches(), kFrames, firstRunTicks(), false);
	mr::keepFrames(r.dir, "pause_tour_window", keptTicks());
	ASSERT_EQ(r.setUp, "");
	EXPECT_EQ(firstRunFaults(r), "");
}

} // namespace pausetourrun

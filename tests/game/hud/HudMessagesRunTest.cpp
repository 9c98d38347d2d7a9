#include <cstdlib>
#include <map>
#include <ostream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "fixtures/GameProgram.h"
#include "game/SamplePackFixture.h"
#include "game/hud/HudRunProbes.h"
#include "game/hud/HudRunProgram.h"
#include "game/hud/HudRunScript.h"
#include "game/support/TraceRows.h"
#include "samplepack/HudSheetLayout.h"
#include "samplepack/MenuMovieLayout.h"
#include "samplepack/SampleTown.h"

// The cases of one run share it: CTest runs them in one process (cmake/Kestrane.cmake).
// One process: HudMessages/HudMessagesRun/headless HudMessages/HudMessagesRun.*/headless
// One process: HudMessages/HudMessagesRun/window HudMessages/HudMessagesRun.*/window

// The HUD's messages, the camera's touches and the screen tint in play on the sample town, entered
// through the main menu's new-game button as a player does: after the opening cut-scene the van's
// objective opens in the new objective's box round slot 10, stays its 3 s and closes. Then,
// standing in the square's zone, a one-finger drag over the free screen turns the view under the
// HUD, and a double tap puts the camera back behind the player; all the while the zone's tint
// warms the lowest row.
namespace hudmessagesrun
{
namespace hs = hud_sheet;
namespace ml = menu_layout;
namespace st = sample_town;

// The splash is tapped away at 1000; new game is held from 1100 to 1115, so the first mission
// starts at 1116 (its title shows over the chapter intro, with the HUD away).
constexpr int kPress = 1100, kRelease = 1115;
// The van's objective is set at 1700 after the opening cut-scene; its box opens over 400 ms (24
// ticks), the text stays 3000 ms (180) and the box closes over 400 ms.
constexpr int kObjectiveSet = 1700;
constexpr int kObjectiveFrame = 1800, kObjectiveGoneFrame = 1960;
constexpr int kOpeningTicks = hs::kMessageBoxSteps * hs::kMessageBoxTicks * 3, kShownTicks = 180;
// The drag, well inside the objective's 20 s: from the frame before it, across the free screen
// and held still, then let go; the double tap's two taps 12 ticks (200 ms) apart.
constexpr int kBeforeFrame = 1995, kDrag = 2000, kDragSteps = 10, kDragEnd = 2011, kTurnedFrame = 2030;
constexpr int kFirstTap = 2050, kSecondTap = 2062, kResetFrame = 2120;
constexpr int kFrames = 2130;

constexpr int kFinger = 2;
constexpr hud_run::SDesignPoint kDragFrom = {180, 130}, kDragTo = {300, 130};
// High on a building, where the first tap picks nothing.
constexpr hud_run::SDesignPoint kTapAt = {300, 80};
//! A channel the turn moves a world point by at least; the HUD's frame buffer tolerance.
constexpr int kTurnedBy = 24, kHudTolerance = 8;
//! The view put back: the buildings within 4 of the frame before the drag.
constexpr int kBackWithin = 4;
constexpr std::size_t kLeastBuildingPoints = 6;

// Once the cut-scene is over, before the van's objective comes, the player steps out of the van's
// start point: standing inside it on foot brings its "you need a vehicle" message every frame.
constexpr int kStepAside = 1660;
constexpr st::SPoint kAside = {st::kPlayerStart.X, st::kPlayerStart.Y + 600, 0};

std::string devScript()
{
	return std::to_string(kStepAside) + " place " + st::kPlayerObjectName + " " + std::to_string(kAside.X) + " " +
		   std::to_string(kAside.Y) + " 0\n";
}

std::string touchScript()
{
	hud_run::CTouchLines lines;
	const ml::SRect b = ml::mainButton(1);
	lines.began(kPress, 1, (b.X0 + b.X1) / 2, (b.Y0 + b.Y1) / 2);
	lines.ended(kRelease, 1, (b.X0 + b.X1) / 2, (b.Y0 + b.Y1) / 2);
	lines.drag(kDrag, kFinger, kDragFrom.x, kDragFrom.y, kDragTo.x, kDragTo.y, kDragSteps);
	lines.ended(kDragEnd, kFinger, kDragTo.x, kDragTo.y);
	lines.tap(kFirstTap, kFinger, kTapAt.x, kTapAt.y);
	lines.tap(kSecondTap, kFinger, kTapAt.x, kTapAt.y);
	return lines.text();
}

const std::vector<hud_run::SSavedFrame> kSaved = {{"objective", kObjectiveFrame}, {"objectiveGone", kObjectiveGoneFrame}, {"before", kBeforeFrame},
						 {"turned", kTurnedFrame},		 {"reset", kResetFrame}};

struct SRunKind
{
	const char* name;
	bool window;
};

void PrintTo(const SRunKind& kind, std::ostream* out)
{
	*out << kind.name;
}

using hud_run::SRunResult;

SRunResult runKind(const SRunKind& kind)
{
	const std::vector<std::string> args = {"--virtual-clock", "--data",		  samplePackDataDir(), "--documents", "docs",
									 "--dev-start", "menu", "--touch-script",	"touches.txt", "--dev-script", "play.txt",	  "--world-trace",	   "play.csv",	  "--frames",
									 std::to_string(kFrames)};
	return hud_run::runGame(kind.window, {{"touches.txt", touchScript()}, {"play.txt", devScript()}}, args, "play.csv",
							std::string("hud_messages_") + kind.name, kSaved);
}

class HudMessagesRun : public hud_run::CRunFixture<SRunKind, runKind>
{
protected:
	std::string at(const char* field, int tick) const { return trace_rows::valueAt(result->rows, "mission", field, tick); }
	//! The traced slots but the given one whose texts are up at the tick.
	std::vector<int> textsUp(int tick, int except) const
	{
		std::vector<int> up;
		for (const int slot : {9, 10, 11, 13, 16, 17, 19})
			if (slot != except && text(slot, tick) != "-")
				up.push_back(slot);
		return up;
	}
	//! The slot's text as the trace gives it ("-" for none).
	std::string text(int slot, int tick) const
	{
		const std::string value = trace_rows::valueAt(result->rows, "hud", "text" + std::to_string(slot), tick);
		return value.empty() ? "-" : value;
	}
};

// The objective is a mission's message for the new-objective slot, shown for 3000 ms in the box
// that fits its text.
TEST_P(HudMessagesRun, TheFirstObjectiveOpensInTheNewObjectiveBoxStaysItsTimeAndCloses)
{
	ASSERT_EQ(trace_rows::firstTick(result->rows, "mission", "objective", std::to_string(st::kVanObjectiveText), kRelease),
			  kObjectiveSet)
		<< "the objective's frames are timed for it";
	// The text comes when the opening animation has played and goes as the closing one starts.
	const int slot = hs::kNewObjectiveBox.Slot;
	const int up = trace_rows::firstTick(result->rows, "hud", "text" + std::to_string(slot), text(slot, kObjectiveFrame), kObjectiveSet);
	ASSERT_NE(text(slot, kObjectiveFrame), "-") << "the objective's text is up";
	EXPECT_NEAR(up - kObjectiveSet, kOpeningTicks, 3) << "the text waits for the opening animation";
	EXPECT_NEAR(trace_rows::firstTick(result->rows, "hud", "text" + std::to_string(slot), "-", up) - up, kShownTicks, 3)
		<< "the text stays 3000 ms";
	EXPECT_EQ(text(slot, kObjectiveGoneFrame), "-");
	const hud_run::CHudFrame* shown = frame("objective");
	const hud_run::CHudFrame* gone = frame("objectiveGone");
	const hud_run::CHudFrame* world = frame("before");
	ASSERT_TRUE(shown != nullptr && gone != nullptr && world != nullptr);
	EXPECT_EQ(hud_run::checkMessage(*shown, {slot, true, textsUp(kObjectiveFrame, slot)}), "");
	EXPECT_EQ(hud_run::checkMessage(*gone, {slot, false, textsUp(kObjectiveGoneFrame, slot)}, world), "");
	EXPECT_EQ(at("objective", kObjectiveGoneFrame), std::to_string(st::kVanObjectiveText)) << "the objective itself stays";
}

TEST_P(HudMessagesRun, ADragTurnsTheViewUnderTheHudAndADoubleTapTurnsItBack)
{
	const hud_run::CHudFrame* before = frame("before");
	const hud_run::CHudFrame* turned = frame("turned");
	const hud_run::CHudFrame* reset = frame("reset");
	ASSERT_TRUE(before != nullptr && turned != nullptr && reset != nullptr);
	const std::vector<hud_run::SDesignPoint> world = hud_run::worldPoints();
	EXPECT_GE(hud_run::countChanged(*before, *turned, world, kTurnedBy) * 3, static_cast<int>(world.size()))
		<< "the drag turned the view at fewer than a third of " << world.size() << " points";
	// The minimap's border and arrow stay; the north marker on the border follows the heading.
	std::vector<hud_run::SDesignPoint> fixed;
	for (const hud_run::SDesignPoint& p : hud_run::fixedHudPoints())
		if (before->expectNot("", p.x, p.y, hs::kNorthMarker.Colour).empty() && turned->expectNot("", p.x, p.y, hs::kNorthMarker.Colour).empty())
			fixed.push_back(p);
	EXPECT_EQ(hud_run::compareAt(*before, *turned, fixed, kHudTolerance, "the minimap after the drag"), "");
	EXPECT_TRUE(turned->foundBorder());

	// The turned camera holds until the double tap, and then comes back to where it stood.
	const auto camera = [&](const char* axis, int tick) { return trace_rows::valueAt(result->rows, "camera", axis, tick); };
	for (const char* axis : {"x", "y"})
	{
		EXPECT_NE(camera(axis, kTurnedFrame), camera(axis, kBeforeFrame)) << axis;
		EXPECT_EQ(camera(axis, kFirstTap), camera(axis, kTurnedFrame)) << axis << ": the drag's turn lasts";
		EXPECT_EQ(camera(axis, kResetFrame), camera(axis, kBeforeFrame)) << axis;
	}
	const std::vector<hud_run::SDesignPoint> buildings = hud_run::buildingPoints(*before, world);
	ASSERT_GE(buildings.size(), kLeastBuildingPoints) << "the view before the drag shows the town's buildings";
	EXPECT_EQ(hud_run::compareAt(*before, *reset, buildings, kBackWithin, "a building after the double tap"), "");
}

TEST_P(HudMessagesRun, InTheStartZoneTheTintWarmsTheLowestRowAndLeavesTheViewAboveItsBand)
{
	const hud_run::CHudFrame* before = frame("before");
	ASSERT_NE(before, nullptr);
	const std::string x = trace_rows::valueAt(result->rows, st::kPlayerObjectName, "x", kBeforeFrame);
	const std::string y = trace_rows::valueAt(result->rows, st::kPlayerObjectName, "y", kBeforeFrame);
	ASSERT_FALSE(x.empty() || y.empty());
	const st::SZone& zone = st::kZoneSquare;
	EXPECT_TRUE(std::stof(x) > zone.Min.X && std::stof(x) < zone.Max.X && std::stof(y) > zone.Min.Y && std::stof(y) < zone.Max.Y)
		<< "the player stands at (" << x << ", " << y << "), outside " << zone.Name;
	EXPECT_EQ(hud_run::checkStartZoneTint(*before), "");
}

INSTANTIATE_TEST_SUITE_P(HudMessages, HudMessagesRun, ::testing::Values(SRunKind{"headless", false}, SRunKind{"window", true}),
						 [](const ::testing::TestParamInfo<SRunKind>& info) { return std::string(info.param.name); });

} // namespace hudmessagesrun

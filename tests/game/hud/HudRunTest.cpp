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
#include "samplepack/SampleTown.h"

// The cases of one run share it: CTest runs them in one process (cmake/Kestrane.cmake).
// One process: HudRun/HudPixelsRun/headless HudRun/HudPixelsRun.*/headless
// One process: HudRun/HudPixelsRun/scaled HudRun/HudPixelsRun.*/scaled
// One process: HudRun/HudPixelsRun/window HudRun/HudPixelsRun.*/window

// The touch HUD over play on the sample town, as a player sees it: saved frames of one run are
// probed at the pack's HUD sheet places. On foot: the minimap with the city map round the arrow,
// the money total, no star; the joystick held and pushed right; the fire button held. Then the
// player stands at the sedan's door, the enter button takes him in, and with tilt steering the
// accelerate pedal is held where no joystick shows; debug key 5 brings the first star.
namespace hudpixelsruntest
{
namespace hs = hud_sheet;
namespace st = sample_town;

// The splash is tapped away at 1000 and the world's first frame is 1001, from where play fades in
// from black until about 1035; the money total shows for 5 s from the HUD's first frame.
constexpr int kStartFrame = 1040;
constexpr int kStick = 1050, kStickFrame = 1075, kStickEnd = 1080;
constexpr int kFire = 1090, kFireFrame = 1100, kFireEnd = 1105;
constexpr int kAtTheCar = 1115, kEnter = 1135;
// Seated by about 1400: the walk to the door, its opening and closing.
constexpr int kAccelerate = 1500, kCarFrame = 1520, kAccelerateEnd = 1530;
constexpr int kWantedKey = 1540, kWantedFrame = 1560;
constexpr int kFrames = 1570;

constexpr int kStickFinger = 2, kFireFinger = 3, kPedalFinger = 4, kEnterFinger = 5;
constexpr int kStickPush = 30;

//! A flat frame's centre in design units.
constexpr hud_run::SDesignPoint centre(const hs::SFlatFrame& f)
{
	return {f.Box.X + f.Box.Width / 2, f.Box.Y + f.Box.Height / 2};
}
constexpr hud_run::SDesignPoint kStickCentre = centre(hs::kJoystickBase);
// Right of the knob's pushed centre, still on it; the base's left, clear of the knob.
constexpr hud_run::SDesignPoint kKnobProbe = {kStickCentre.x + kStickPush + 6, kStickCentre.y};
constexpr hud_run::SDesignPoint kBaseProbe = {hs::kJoystickBase.Box.X + 8, kStickCentre.y};
constexpr hud_run::SDesignPoint kFireCentre = centre(hs::kFireButton);
constexpr hud_run::SDesignPoint kPedalCentre = centre(hs::kAccelerateC);
constexpr hs::SBox kEnterBox = hs::fillerFrameBox(hs::kEnterButtonFrame);
constexpr hud_run::SDesignPoint kEnterCentre = {kEnterBox.X + kEnterBox.Width / 2, kEnterBox.Y + kEnterBox.Height / 2};
constexpr hud_run::SDesignPoint star(int i)
{
	return {hs::kStarX + hs::kStarStep * i + hs::kStarSize / 2, hs::kStarY + hs::kStarSize / 2};
}

std::string touchScript()
{
	hud_run::CTouchLines lines;
	lines.drag(kStick, kStickFinger, kStickCentre.x, kStickCentre.y, kStickCentre.x + kStickPush, kStickCentre.y, 10);
	lines.ended(kStickEnd, kStickFinger, kStickCentre.x + kStickPush, kStickCentre.y);
	lines.began(kFire, kFireFinger, kFireCentre.x, kFireCentre.y);
	lines.ended(kFireEnd, kFireFinger, kFireCentre.x, kFireCentre.y);
	lines.tap(kEnter, kEnterFinger, kEnterCentre.x, kEnterCentre.y);
	lines.began(kAccelerate, kPedalFinger, kPedalCentre.x, kPedalCentre.y);
	lines.ended(kAccelerateEnd, kPedalFinger, kPedalCentre.x, kPedalCentre.y);
	lines.key(kWantedKey, "5");
	return lines.text();
}

//! The sedan on North Street's eastbound lane, the player brought to its driver's door later.
std::string devScript()
{
	return std::string("1 play\n1002 place ") + st::kCarSedanObjectName + " 57400 26900 90\n" + std::to_string(kAtTheCar) +
		   " place " + st::kPlayerObjectName + " 57400 27250 0\n";
}

const std::vector<hud_run::SSavedFrame> kSaved = {{"start", kStartFrame}, {"stick", kStickFrame}, {"fire", kFireFrame},
						 {"car", kCarFrame},	 {"wanted", kWantedFrame}};

struct SRunKind
{
	const char* name;
	const char* scale;
	bool window;
};

void PrintTo(const SRunKind& kind, std::ostream* out)
{
	*out << kind.name;
}

using hud_run::SRunResult;

SRunResult runKind(const SRunKind& kind)
{
	const std::vector<std::string> args = {"--virtual-clock", "--debug-input", "--screen-scale", kind.scale, "--dev-start", "menu", "--touch-script", "hud.txt",
									 "--dev-script",	"play.txt",		 "--world-trace",  "hud.csv",  "--frames",		 std::to_string(kFrames),
									 "--data",			samplePackDataDir()};
	return hud_run::runGame(kind.window, {{"hud.txt", touchScript()}, {"play.txt", devScript()}}, args, "hud.csv",
							std::string("hud_run_") + kind.name, kSaved);
}

using HudPixelsRun = hud_run::CRunFixture<SRunKind, runKind>;

// On foot the minimap follows the town's first player from his first frame.
TEST_P(HudPixelsRun, TheMinimapShowsItsBorderTheCityMapClearOfTheBlipsAndTheWhiteArrow)
{
	const hud_run::CHudFrame* start = frame("start");
	ASSERT_NE(start, nullptr);
	EXPECT_EQ(start->scale(), std::atoi(GetParam().scale));
	EXPECT_EQ(hud_run::checkMinimap(*start, hud_run::minimapViewAt(result->rows, kStartFrame, st::kPlayerObjectName)), "");
}

TEST_P(HudPixelsRun, InTheCarTheMinimapFollowsTheCarOverTheCityMap)
{
	const hud_run::CHudFrame* car = frame("car");
	ASSERT_NE(car, nullptr);
	EXPECT_EQ(hud_run::checkMinimap(*car, hud_run::minimapViewAt(result->rows, kCarFrame, st::kCarSedanObjectName)), "");
}

TEST_P(HudPixelsRun, TheMoneyTotalShowsTheBalanceInWhiteAndNoStarShowsAtLevel0)
{
	const hud_run::CHudFrame* start = frame("start");
	ASSERT_NE(start, nullptr);
	const int money = std::atoi(trace_rows::valueAt(result->rows, "player", "money", kStartFrame).c_str());
	EXPECT_EQ(hud_run::checkMoneyTotal(*start, money), "");
	EXPECT_EQ(trace_rows::valueAt(result->rows, "wanted", "level", kStartFrame), "0");
	EXPECT_EQ(start->expectNot("a star at wanted level 0", star(0).x, star(0).y, hs::kStarColour), "");
	EXPECT_EQ(start->expectNot("an evading star at wanted level 0", star(0).x, star(0).y, hs::kEvadingStarColour), "");
}

TEST_P(HudPixelsRun, TheHeldJoystickShowsItsKnobPushedRightAndTheHeldFireButtonItsColour)
{
	const hud_run::CHudFrame* stick = frame("stick");
	ASSERT_NE(stick, nullptr);
	EXPECT_EQ(stick->expect("the pushed knob", kKnobProbe.x, kKnobProbe.y, hs::kJoystickKnob.Colour), "");
	EXPECT_EQ(stick->expect("the held joystick's base", kBaseProbe.x, kBaseProbe.y, hs::kJoystickBase.Colour), "");
	const hud_run::CHudFrame* fire = frame("fire");
	ASSERT_NE(fire, nullptr);
	EXPECT_EQ(fire->expect("the held fire button", kFireCentre.x, kFireCentre.y, hs::kFireButton.Colour), "");
}

TEST_P(HudPixelsRun, InTheCarTheHeldAcceleratePedalShowsAndUnderTiltSteeringNoJoystick)
{
	EXPECT_EQ(trace_rows::valueAt(result->rows, "hud", "enter", kEnter), "1") << "the enter button shows at the sedan's door";
	EXPECT_EQ(trace_rows::valueAt(result->rows, "hud", "layout", kAccelerate), "car");
	EXPECT_EQ(trace_rows::valueAt(result->rows, "hud", "control", kAccelerate), "0x800000") << "tilt steering";
	const hud_run::CHudFrame* car = frame("car");
	ASSERT_NE(car, nullptr);
	EXPECT_EQ(car->expect("the held accelerate pedal", kPedalCentre.x, kPedalCentre.y, hs::kAccelerateC.Colour), "");
	EXPECT_EQ(car->expectNot("the joystick's base under tilt steering", kBaseProbe.x, kBaseProbe.y, hs::kJoystickBase.Colour), "");
}

// The meter draws the wanted-level manager's current level, however it was raised.
TEST_P(HudPixelsRun, DebugKey5BringsTheFirstStarAndNoSecond)
{
	ASSERT_EQ(trace_rows::valueAt(result->rows, "wanted", "level", kWantedFrame), "1") << "debug key 5";
	// Out of the police's sight the level runs down at once, and the stars play their evading set.
	const bool evading = trace_rows::valueAt(result->rows, "wanted", "escaping", kWantedFrame) == "1";
	const std::uint8_t* colour = evading ? hs::kEvadingStarColour : hs::kStarColour;
	const hud_run::CHudFrame* wanted = frame("wanted");
	ASSERT_NE(wanted, nullptr);
	EXPECT_EQ(wanted->expect(evading ? "the first star, evading" : "the first star", star(0).x, star(0).y, colour), "");
	EXPECT_EQ(wanted->expectNot("a second star", star(1).x, star(1).y, colour), "");
}

INSTANTIATE_TEST_SUITE_P(HudRun, HudPixelsRun,
						 ::testing::Values(SRunKind{"headless", "1", false}, SRunKind{"scaled", "2", false},
										   SRunKind{"window", "1", true}),
						 [](const ::testing::TestParamInfo<SRunKind>& info) { return std::string(info.param.name); });

} // namespace hudpixelsruntest

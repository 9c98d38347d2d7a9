// The money's glow turns to the camera: the sample town's "Money_01" seen from the west and from the
// north (a quarter turn apart, where a flat quad would show edge-on once) shows the glow's yellow at
// the middle of the screen both times, brighter than what lies round it.
#include <array>
#include <string>

#include <gtest/gtest.h>

#include "fixtures/GameProgram.h"
#include "fixtures/TempDir.h"
#include "game/SamplePackFixture.h"
#include "game/startup/GameRunLines.h"
#include "game/support/TownView.h"

namespace glowfacingrun
{
// The camera 1200 units from the money's glow (63400, 20500, 300), level with it, once the fade
// that hides leaving the main menu is over.
constexpr const char* kDevScript = "1 play\n"
								   "1020 camera 62200 20500 320 63400 20500 300\n"
								   "1035 camera 63400 21700 320 63400 20500 300\n";
constexpr int kWestTick = 1030;
constexpr int kNorthTick = 1045;
constexpr int kFrames = 1047;
// The framebuffer's middle and four points 45 pixels round it, outside the glow's disc.
constexpr int kMiddle[2] = {160, 240};
constexpr int kRing[4][2] = {{160, 195}, {160, 285}, {115, 240}, {205, 240}};
constexpr int kBrighter = 20;

std::array<int, 3> framePixel(const town_view::SPicture& picture, int x, int y)
{
	const std::size_t at = (static_cast<std::size_t>(y) * picture.width + static_cast<std::size_t>(x)) * 4;
	return {picture.rgba[at], picture.rgba[at + 1], picture.rgba[at + 2]};
}

//! Empty when the middle shows the additive yellow glow over what is round it, else why not.
std::string glowInTheMiddle(const town_view::SPicture& picture)
{
	if (picture.width != 320 || picture.height != 480)
		return "not a 320 x 480 frame";
	const std::array<int, 3> middle = framePixel(picture, kMiddle[0], kMiddle[1]);
	std::array<int, 3> round = {0, 0, 0};
	for (const auto& p : kRing)
	{
		const std::array<int, 3> c = framePixel(picture, p[0], p[1]);
		for (int i = 0; i < 3; ++i)
			round[i] += c[i];
	}
	for (int& c : round)
		c /= 4;
	const std::string shown = std::to_string(middle[0]) + " " + std::to_string(middle[1]) + " " +
							  std::to_string(middle[2]) + " over " + std::to_string(round[0]) + " " +
							  std::to_string(round[1]) + " " + std::to_string(round[2]);
	if (middle[0] < 180 || middle[1] < 180 || middle[2] > middle[1])
		return "the middle is not the glow's yellow: " + shown;
	if (middle[0] - round[0] < kBrighter || middle[1] - round[1] < kBrighter)
		return "the middle is no brighter than what is round it: " + shown;
	return "";
}
} // namespace glowfacingrun

TEST(GlowFacingRun, TheMoneysGlowFacesTheCameraFromTheWestAndFromTheNorth)
{
	using namespace glowfacingrun;
	TempDir dir;
	ASSERT_TRUE(dir.write("dev.txt", kDevScript));
	ASSERT_TRUE(dir.write("touch.txt", game_run::splashTouchScript()));
	const SProgramRun run = runGameProgram({"--headless", "--virtual-clock", "--data", samplePackDataDir(), "--documents",
											"Documents", "--dev-script", "dev.txt", "--touch-script", "touch.txt",
											"--frames", std::to_string(kFrames), "--save-frame", std::to_string(kWestTick),
											"west.png", "--save-frame", std::to_string(kNorthTick), "north.png"},
										   dir.path());
	ASSERT_EQ(run.exitCode, 0) << run.describe();
	for (const char* view : {"west.png", "north.png"})
	{
		town_view::SPicture picture;
		ASSERT_TRUE(town_view::read(dir.file(view), picture)) << view;
		EXPECT_EQ(glowInTheMiddle(picture), "") << view;
	}
}

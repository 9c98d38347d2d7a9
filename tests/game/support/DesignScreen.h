#ifndef TESTS_GAME_SUPPORT_DESIGNSCREEN_H
#define TESTS_GAME_SUPPORT_DESIGNSCREEN_H

#include <array>
#include <cstdint>
#include <string>

#include "game/support/TownView.h"

// A game run seen in the 480 x 320 design space: touches written at design points become the
// host's portrait points, and design points of a saved frame are found through the splash
// picture's corner mark, whichever way and at whatever scale the frame was saved.
namespace design_screen
{

struct SPoint
{
	int x = 0;
	int y = 0;
};

//! The host's portrait point (in points, 320 x 480) that the game reads as design point (x, y):
//! the game turns touches by EO_270, so design (x, y) is touched at (320 - y, x).
SPoint touchPoint(int x, int y);

//! One touch-script line ("tick phase id x y") at a design point.
std::string touchLine(int tick, const char* phase, int id, int x, int y);

//! A finger down at `tick` and lifted `holdTicks` later, both at a design point.
std::string tapLines(int tick, int id, int x, int y, int holdTicks);

//! How a saved frame holds the design space: one of the four turns and the pixels a unit spans.
struct SFrameTurn
{
	const char* name = nullptr;
	int scale = 0;
	int width = 0;
	int height = 0;
	int turn = -1;
};

//! Finds the turn from a frame that shows the splash picture, by its corner mark at design (0, 0);
//! false (and a reason in `why`) when the frame shows no single mark.
bool findTurn(const town_view::SPicture& splashFrame, SFrameTurn& out, std::string* why = nullptr);

//! Red, green and blue at design point (x, y) of a frame saved as `turn` says, at the unit's
//! top-left pixel; -1s outside the frame or for a frame of another size.
std::array<int, 3> pixel(const town_view::SPicture& frame, const SFrameTurn& turn, int x, int y);

//! Each channel within `tolerance` of the colour.
bool near(const std::array<int, 3>& got, const std::uint8_t (&colour)[3], int tolerance);

//! "(r, g, b)".
std::string describe(const std::array<int, 3>& c);

} // namespace design_screen

#endif

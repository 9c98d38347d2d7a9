#ifndef TESTS_GAME_SUPPORT_SCREENTURNS_H
#define TESTS_GAME_SUPPORT_SCREENTURNS_H

#include <algorithm>
#include <array>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "game/support/TownView.h"

// A saved frame read in the 480 x 320 design space: the frame buffer may hold the screen turned
// any of four ways (a headless frame is the upright 320 x 480 buffer, a window's may differ), so a
// test finds the turn by a mark it knows and then reads design points through it.
namespace screen_turns
{

//! Where design point (x, y), already in pixels, lies in a saved frame of w x h under one turn.
struct STurn
{
	const char* name;
	int (*fx)(int x, int y, int w, int h);
	int (*fy)(int x, int y, int w, int h);
};
inline const STurn kTurns[] = {
	{"none", [](int x, int, int, int) { return x; }, [](int, int y, int, int) { return y; }},
	{"half", [](int x, int, int w, int) { return w - 1 - x; }, [](int, int y, int, int h) { return h - 1 - y; }},
	{"left", [](int, int y, int w, int) { return w - 1 - y; }, [](int x, int, int, int) { return x; }},
	{"right", [](int, int y, int, int) { return y; }, [](int x, int, int, int h) { return h - 1 - x; }},
};

//! Red, green and blue at pixel (x, y) of the picture; -1s outside it.
inline std::array<int, 3> pixel(const town_view::SPicture& p, int x, int y)
{
	if (x < 0 || y < 0 || x >= static_cast<int>(p.width) || y >= static_cast<int>(p.height))
		return {-1, -1, -1};
	const std::size_t at = (static_cast<std::size_t>(y) * p.width + static_cast<std::size_t>(x)) * 4;
	return {p.rgba[at], p.rgba[at + 1], p.rgba[at + 2]};
}

//! Design units to pixels: the frame's long side spans 480 of them (0 for a frame too small).
inline int designScale(const town_view::SPicture& p)
{
	return static_cast<int>(std::max(p.width, p.height)) / 480;
}

//! The colour at design point (x, y) under the turn, at the centre of the design unit's pixels.
inline std::array<int, 3> designPixel(const town_view::SPicture& p, const STurn& turn, int x, int y)
{
	const int scale = designScale(p), w = static_cast<int>(p.width), h = static_cast<int>(p.height);
	const int px = x * scale + scale / 2, py = y * scale + scale / 2;
	return pixel(p, turn.fx(px, py, w, h), turn.fy(px, py, w, h));
}

//! Each channel within tolerance.
inline bool near(const std::array<int, 3>& c, const std::uint8_t* want, int tolerance)
{
	for (int i = 0; i < 3; ++i)
		if (std::abs(c[i] - want[i]) > tolerance)
			return false;
	return true;
}

inline std::string describe(const std::array<int, 3>& c)
{
	return "(" + std::to_string(c[0]) + ", " + std::to_string(c[1]) + ", " + std::to_string(c[2]) + ")";
}

} // namespace screen_turns

#endif

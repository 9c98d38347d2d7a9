/*
 * Converts design points into the host's touch points and into pixels of a saved frame. The touch
 * half builds text: tapLines joins two lines from touchLine, which converts through touchPoint.
 * The frame half needs findTurn first, on a frame showing the splash picture; the SFrameTurn it
 * fills then lets pixel read later frames of the same size. Both read through turnedPixel, which
 * scales, turns and leaves the bounds check to rawPixel.
 */
#include "game/support/DesignScreen.h"

#include <algorithm>
#include <cstdlib>
#include <iterator>

#include "samplepack/SampleTown.h"

namespace design_screen
{
namespace
{
constexpr int kDesignWidth = 480;
constexpr int kDesignHeight = 320;
//! The splash picture keeps its mark's colour exactly; the frame buffer keeps 5 or 6 bits.
constexpr int kMarkTolerance = 8;

//! Frame pixel of the pixel (x, y) of the unturned picture, for a frame of w x h.
struct STurnMap
{
	const char* name;
	int (*fx)(int x, int y, int w, int h);
	int (*fy)(int x, int y, int w, int h);
};
// w and h are the frame's own, so for the quarter turns w is the picture's height. In a 320 x 480
// frame, "left" puts picture pixel (0, 0) at (319, 0) and "right" puts it at (0, 479).
const STurnMap kTurns[] = {
	{"none", [](int x, int, int, int) { return x; }, [](int, int y, int, int) { return y; }},
	{"half", [](int x, int, int w, int) { return w - 1 - x; }, [](int, int y, int, int h) { return h - 1 - y; }},
	{"left", [](int, int y, int w, int) { return w - 1 - y; }, [](int x, int, int, int) { return x; }},
	{"right", [](int, int y, int, int) { return y; }, [](int x, int, int, int h) { return h - 1 - x; }},
};

std::array<int, 3> rawPixel(const town_view::SPicture& p, int x, int y)
{
	if (x < 0 || y < 0 || x >= static_cast<int>(p.width) || y >= static_cast<int>(p.height))
		return {-1, -1, -1};
	const std::size_t at = (static_cast<std::size_t>(y) * p.width + static_cast<std::size_t>(x)) * 4;
	return {p.rgba[at], p.rgba[at + 1], p.rgba[at + 2]};
}

std::array<int, 3> turnedPixel(const town_view::SPicture& p, int turn, int scale, int x, int y)
{
	const int w = static_cast<int>(p.width), h = static_cast<int>(p.height);
	const STurnMap& t = kTurns[turn];
	// Scaling comes before turning: at scale 2, design (10, 20) is picture pixel (20, 40), which
	// "half" finds at (939, 599) of a 960 x 640 frame.
	return rawPixel(p, t.fx(x * scale, y * scale, w, h), t.fy(x * scale, y * scale, w, h));
}
} // namespace

SPoint touchPoint(int x, int y)
{
	return {kDesignHeight - y, x};
}

std::string touchLine(int tick, const char* phase, int id, int x, int y)
{
	const SPoint p = touchPoint(x, y);
	return std::to_string(tick) + " " + phase + " " + std::to_string(id) + " " + std::to_string(p.x) + " " +
		   std::to_string(p.y) + "\n";
}

std::string tapLines(int tick, int id, int x, int y, int holdTicks)
{
	return touchLine(tick, "began", id, x, y) + touchLine(tick + holdTicks, "ended", id, x, y);
}

bool findTurn(const town_view::SPicture& splashFrame, SFrameTurn& out, std::string* why)
{
	// Cleared first, so that a failed search leaves turn at -1, which pixel answers with -1s.
	out = SFrameTurn();
	// The frame's long side spans the design space's 480 units.
	const int scale = static_cast<int>(std::max(splashFrame.width, splashFrame.height)) / kDesignWidth;
	if (scale < 1)
	{
		if (why != nullptr)
			*why = "a frame of " + std::to_string(splashFrame.width) + " x " + std::to_string(splashFrame.height);
		return false;
	}
	const int m = sample_town::kSplashMarkSize;
	int found = -1;
	for (int t = 0; t < static_cast<int>(std::size(kTurns)); ++t)
	{
		const auto at = [&](int x, int y) { return turnedPixel(splashFrame, t, scale, x, y); };
		// The middle of the mark must match and the points beside and below it must not, or a
		// frame of that one colour would fit every turn.
		if (near(at(m / 2, m / 2), sample_town::kSplashMarkColour, kMarkTolerance) &&
			!near(at(m * 2, m / 2), sample_town::kSplashMarkColour, kMarkTolerance) &&
			!near(at(m / 2, m * 2), sample_town::kSplashMarkColour, kMarkTolerance))
		{
			if (found >= 0)
			{
				if (why != nullptr)
					*why = "a corner mark in two corners";
				return false;
			}
			found = t;
		}
	}
	if (found < 0)
	{
		if (why != nullptr)
			*why = "no corner mark";
		return false;
	}
	out.name = kTurns[found].name;
	out.scale = scale;
	out.width = static_cast<int>(splashFrame.width);
	out.height = static_cast<int>(splashFrame.height);
	out.turn = found;
	return true;
}

std::array<int, 3> pixel(const town_view::SPicture& frame, const SFrameTurn& turn, int x, int y)
{
	// The turn check also keeps a default SFrameTurn from indexing kTurns with -1.
	if (turn.turn < 0 || static_cast<int>(frame.width) != turn.width || static_cast<int>(frame.height) != turn.height ||
		x < 0 || y < 0 || x >= kDesignWidth || y >= kDesignHeight)
		return {-1, -1, -1};
	return turnedPixel(frame, turn.turn, turn.scale, x, y);
}

bool near(const std::array<int, 3>& got, const std::uint8_t (&colour)[3], int tolerance)
{
	for (int i = 0; i < 3; ++i)
		if (std::abs(got[i] - colour[i]) > tolerance)
			return false;
	return true;
}

std::string describe(const std::array<int, 3>& c)
{
	return "(" + std::to_string(c[0]) + ", " + std::to_string(c[1]) + ", " + std::to_string(c[2]) + ")";
}

} // namespace design_screen

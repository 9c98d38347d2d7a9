#ifndef TESTS_GAME_HUD_HUDRUNPROBES_H
#define TESTS_GAME_HUD_HUDRUNPROBES_H

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "game/support/ScreenTurns.h"
#include "game/support/TownView.h"
#include "game/support/TraceRows.h"

// What a saved frame of a HUD run shows at the design points of the pack's HUD sheet, and where
// the minimap puts the world's objects, so that the map's own pixels are probed clear of them.
namespace hud_run
{

struct SDesignPoint
{
	int x, y;
};

//! What the minimap needs of the world at one tick: the followed object's place, the zoom its
//! speed gives (unknown for an object the trace gives no speed), the camera's view direction on
//! the ground (normalised) and every listed object's place.
struct SMinimapView
{
	float px = 0, py = 0;
	float dx = 0, dy = 1;
	float zoom = 0.6f;
	bool zoomKnown = true;
	std::vector<std::array<float, 2>> objects;
};

//! The view at the tick from a world trace, following the named object (a character, or a
//! vehicle, whose zoom is then any of the minimap's).
SMinimapView minimapViewAt(const std::vector<trace_rows::SRow>& rows, int tick, const std::string& followed);

//! The minimap's placement of a world position (or, in direction mode, of a direction) in design
//! units on the screen; (-1, -1) when hidden.
SDesignPoint placeOnMinimap(const SMinimapView& view, float qx, float qy, bool directionMode, bool hideOutside);

//! A saved frame read in design units, its turn found by the minimap's border.
class CHudFrame
{
public:
	//! Empty when the frame was read, else why not. The turn is the one under which the minimap's
	//! border shows, else the upright frame buffer's.
	std::string load(const std::string& file);

	std::array<int, 3> at(int x, int y) const { return screen_turns::designPixel(picture, *turn, x, y); }
	int scale() const { return screen_turns::designScale(picture); }
	bool foundBorder() const { return bordered; }
	//! Empty when the point shows the colour (within the frame buffer's tolerance), else a line saying what it shows.
	std::string expect(const char* what, int x, int y, const std::uint8_t* colour) const;
	//! Empty when the point does not show the colour, else a line saying so.
	std::string expectNot(const char* what, int x, int y, const std::uint8_t* colour) const;
	//! Pixels of the design box (x, y, width, height) near the colour, counted at the frame's own resolution.
	int countNear(int x, int y, int width, int height, const std::uint8_t* colour) const;

private:
	town_view::SPicture picture;
	const screen_turns::STurn* turn = &screen_turns::kTurns[0];
	std::string name;
	bool bordered = false;
};

//! Empty when the minimap shows its border, the north marker where the camera's heading puts it,
//! the city map inside at points clear of the arrow, the marker and every object's place, and the
//! white arrow at the window's centre.
std::string checkMinimap(const CHudFrame& frame, const SMinimapView& view);

//! Empty when the money total's box from (17, 97) holds white ink for the balance.
std::string checkMoneyTotal(const CHudFrame& frame, int money);

} // namespace hud_run

#endif

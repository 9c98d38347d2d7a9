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
	//! The same over a box in the frame's own pixels, as design units scaled.
	int countNearPixels(int x, int y, int width, int height, const std::uint8_t* colour) const;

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

//! Empty when the money total from (17, 97) shows the balance's glyphs cell for cell as the builtin
//! font draws them, white on the cells it inks and not on the others.
std::string checkMoneyTotal(const CHudFrame& frame, int money);

//! The message box round a HUD text slot's field (HudSheetLayout.h's kMessageBoxes).
struct SMessageLook
{
	int slot;
	bool shown;
	//! The slots whose texts are up beside it: their fields are not probed.
	std::vector<int> otherTexts;
};
//! Empty when, shown, the box's colour fills its margin round the field (at points clear of the
//! HUD's other pieces and fields) and light text ink lies inside the field; not shown, when neither
//! does, counting no ink where the world frame (the same view without a message, when given) shows
//! ink's colour too. Else a line per fault.
std::string checkMessage(const CHudFrame& frame, const SMessageLook& look, const CHudFrame* world = nullptr);

//! Empty when the screen tint of the start zone shows: the lowest row's green and blue capped by
//! the zone's bottom colour across the width (multiplied into the world) while most of the row
//! keeps the world's own colours, and the row above the band (from 192 at the ratio of 40 %)
//! crossing the town's grey ground untinted.
std::string checkStartZoneTint(const CHudFrame& frame);

//! The design points of the view clear of the HUD: a grid over the world between the top buttons'
//! rows and the tint's band.
std::vector<SDesignPoint> worldPoints();
//! Of the points, those the frame shows on a building's wall (plaster or brick).
std::vector<SDesignPoint> buildingPoints(const CHudFrame& frame, const std::vector<SDesignPoint>& points);
//! How many of the points show colours farther apart than the tolerance in the two frames.
int countChanged(const CHudFrame& a, const CHudFrame& b, const std::vector<SDesignPoint>& points, int tolerance);
//! Empty when every point shows the same colour in both frames within the tolerance, else a line per
//! point that does not.
std::string compareAt(const CHudFrame& a, const CHudFrame& b, const std::vector<SDesignPoint>& points, int tolerance,
					  const char* what);
//! The points of the minimap's border and its arrow, which no turn of the camera moves.
std::vector<SDesignPoint> fixedHudPoints();

} // namespace hud_run

#endif

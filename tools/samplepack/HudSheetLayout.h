#ifndef KESTRANE_TOOLS_SAMPLEPACK_HUDSHEETLAYOUT_H
#define KESTRANE_TOOLS_SAMPLEPACK_HUDSHEETLAYOUT_H

// The pack's HUD sheet ("huds.bsprite" over "huds.png") and map images ("minimap_map.bmp",
// "prison_map.bmp"): every place, size and colour the pack writer draws and the tests probe.
// Frames carry their design-space place in their frame-module offsets, so a frame painted at
// (0, 0) lands where the HUD shows it; the arrow, shadow, north marker and blips are centred on
// their origin instead, since the HUD moves them about.
#include <cstdint>

#include "MenuMovieLayout.h"
#include "SampleTown.h"

namespace hud_sheet
{
inline constexpr const char* kSheetFile = "./huds.bsprite";
inline constexpr const char* kSheetImage = "./huds.png";

//! Ids 0 to kNamedFrames - 1 and 0 to kNamedAnimations - 1 are the ones the HUD asks for.
inline constexpr int kNamedFrames = 205;
inline constexpr int kNamedAnimations = 62;

struct SBox
{
	std::int32_t X, Y, Width, Height;
};
struct SFlatFrame
{
	int Frame;
	SBox Box; // design units; for centred frames X, Y are -Width / 2, -Height / 2
	std::uint8_t Colour[4];
};

inline constexpr SFlatFrame kJoystickBase = {0, {16, 208, 96, 96}, {40, 120, 220, 255}};
inline constexpr SFlatFrame kJoystickKnob = {1, {36, 228, 56, 56}, {240, 240, 240, 255}};
inline constexpr SFlatFrame kFireButton = {3, {400, 240, 64, 64}, {220, 40, 40, 255}};
inline constexpr SFlatFrame kAccelerateC = {182, {408, 160, 64, 64}, {60, 200, 60, 255}};
inline constexpr SFlatFrame kArrow = {6, {-5, -5, 10, 10}, {255, 255, 255, 255}};
inline constexpr SFlatFrame kArrowShadow = {7, {-5, -5, 10, 10}, {0, 0, 0, 128}};
inline constexpr SFlatFrame kNorthMarker = {25, {-5, -5, 10, 10}, {230, 60, 60, 255}};
inline constexpr SFlatFrame kFlatFrames[] = {kJoystickBase, kJoystickKnob, kFireButton, kAccelerateC,
											 kArrow, kArrowShadow, kNorthMarker};

//! The minimap window: a border of kMinimapBorder units round a transparent inside.
inline constexpr SFlatFrame kMinimapWindow = {5, {8, 8, 80, 80}, {30, 30, 30, 255}};
inline constexpr std::int32_t kMinimapBorder = 4;

//! The wanted stars: animations kStarAnimation + i (i 0 to 4) and, while evading,
//! kEvadingStarAnimation + i, each one frame of a star at (kStarX + kStarStep x i, kStarY).
inline constexpr int kStarAnimation = 1;
inline constexpr int kEvadingStarAnimation = 6;
inline constexpr int kStarCount = 5;
inline constexpr std::int32_t kStarSize = 14;
inline constexpr std::int32_t kStarX = 392;
inline constexpr std::int32_t kStarStep = 16;
inline constexpr std::int32_t kStarY = 8;
inline constexpr std::uint8_t kStarColour[4] = {255, 210, 0, 255};
inline constexpr std::uint8_t kEvadingStarColour[4] = {120, 120, 255, 255};
//! The stars' frames come after the named ones: ten of them, the evading set second.
inline constexpr int kStarFrame = kNamedFrames;

//! The money glyph sets (styles 0, 1, 2): the sign, digits 0 to 9, comma, full stop and, for the
//! change popup's styles, an icon ("+" gained, "-" spent), each a frame of one module drawn in
//! the builtin 5 x 7 font at kGlyphScale, its top left at the frame's origin.
struct SGlyphSet
{
	int Sign, Digits, Comma, FullStop, Icon; // Icon -1: none
	char IconGlyph;
	std::uint8_t Colour[4];
};
inline constexpr SGlyphSet kGlyphSets[3] = {{65, 66, 76, 77, -1, 0, {255, 255, 255, 255}},
											{78, 79, 89, 90, 91, '+', {90, 230, 90, 255}},
											{92, 93, 103, 104, 105, '-', {240, 80, 70, 255}}};
//! The glyphs' frames sit at their origin: the HUD places the money total's text at this point.
inline constexpr std::int32_t kMoneyTotalX = 17;
inline constexpr std::int32_t kMoneyTotalY = 97;
inline constexpr std::int32_t kGlyphScale = 2;
//! A glyph's cell: the font's five columns and one of spacing, so the glyphs of a number stand apart.
inline constexpr std::int32_t kGlyphWidth = 6 * kGlyphScale;
inline constexpr std::int32_t kGlyphHeight = 9 * kGlyphScale; // the two rows below the baseline too

//! Every other named frame: a kFillerSize square of its own flat colour on a grid across the top
//! of the screen, clear of the probed frames above.
inline constexpr std::int32_t kFillerSize = 8;
inline constexpr std::int32_t kFillerX = 96;
inline constexpr std::int32_t kFillerY = 24;
inline constexpr int kFillerColumns = 36;
constexpr SBox fillerBox(int order)
{
	return {kFillerX + kFillerSize * (order % kFillerColumns), kFillerY + kFillerSize * (order / kFillerColumns), kFillerSize,
			kFillerSize};
}
constexpr std::uint8_t fillerChannel(int frame, int k) { return static_cast<std::uint8_t>(64 + (frame * k) % 160); }

//! Whether the frame is drawn on its own above (a flat frame, the window or a glyph) rather than as
//! a filler.
constexpr bool drawnApart(int frame)
{
	for (const SFlatFrame& f : kFlatFrames)
		if (f.Frame == frame)
			return true;
	if (frame == kMinimapWindow.Frame)
		return true;
	for (const SGlyphSet& set : kGlyphSets)
		if (frame == set.Sign || (frame >= set.Digits && frame < set.Digits + 10) || frame == set.Comma ||
			frame == set.FullStop || (set.Icon >= 0 && frame == set.Icon))
			return true;
	return false;
}
//! A filler frame's place in the grid: the fillers are laid out in frame order.
constexpr int fillerOrder(int frame)
{
	int order = 0;
	for (int f = 0; f < frame; ++f)
		order += drawnApart(f) ? 0 : 1;
	return order;
}
//! Where a filler frame lies in design units.
constexpr SBox fillerFrameBox(int frame) { return fillerBox(fillerOrder(frame)); }
//! The on-foot button that gets the player into a vehicle.
inline constexpr int kEnterButtonFrame = 2;
static_assert(!drawnApart(kEnterButtonFrame), "the enter button is a filler");

//! Every animation but the stars and the message boxes plays one frame of its own after the stars'
//! frames: a centred kFillerSize square (blips among them).
inline constexpr int kAnimationFrame = kStarFrame + 2 * kStarCount;

//! The checkpoint-restart button (button 16) plays its animation where it stands, so its frame
//! carries the button's place, and the HUD takes the button's touches there.
inline constexpr int kRestartButtonAnimation = 54;
inline constexpr SBox kRestartButtonBox = {sample_town::kHudButton16.left, sample_town::kHudButton16.top,
										   sample_town::kHudButton16.right - sample_town::kHudButton16.left,
										   sample_town::kHudButton16.bottom - sample_town::kHudButton16.top};
inline constexpr std::uint8_t kRestartButtonColour[4] = {250, 150, 30, 255};

//! The message boxes: animation Open grows a flat box of kMessageBoxColour over kMessageBoxSteps
//! frames of kMessageBoxTicks ticks each, to the field's box widened by the margins round the HUD
//! text field of the message's slot; Close plays the same frames back. The HUD draws the last
//! frame of Open while the text is up, and the menu movie draws the text over it. A box grows from
//! a quarter of its size about the field's centre, except the fitted one (the new objective's),
//! which the HUD moves with its text's width: its frames end at their origin and grow leftwards
//! from kFittedFirstWidth, and the HUD puts the origin at text width + 100 - kFittedFirstWidth, so
//! the box ends kFittedMarginRight right of a left-aligned text and covers the field's left part.
struct SMessageBox
{
	int Slot;
	int Open, Close;
	int FirstFrame; // Open plays FirstFrame to FirstFrame + kMessageBoxSteps - 1
	bool Fitted;
};
inline constexpr std::uint8_t kMessageBoxColour[4] = {20, 20, 20, 255};
inline constexpr int kMessageBoxSteps = 4;
inline constexpr int kMessageBoxTicks = 2;
//! Two units on the sides keep the box clear of the minimap's border and the first star.
inline constexpr std::int32_t kMessageBoxMarginX = 2;
inline constexpr std::int32_t kMessageBoxMarginY = 4;
//! Their frames follow the other animations' (kAnimationFrame onwards, one each).
inline constexpr int kMessageBoxFrame = kAnimationFrame + kNamedAnimations - 2 * kStarCount - 4;
inline constexpr SMessageBox kObjectiveBox = {9, 12, 14, kMessageBoxFrame, false};
inline constexpr SMessageBox kNewObjectiveBox = {10, 60, 61, kMessageBoxFrame + kMessageBoxSteps, true};
//! The fitted box's place: the HUD's margin past the text and the first frame's width.
inline constexpr std::int32_t kFittedHudMargin = 100;
inline constexpr std::int32_t kFittedFirstWidth = 36;
inline constexpr SMessageBox kMessageBoxes[] = {kObjectiveBox, kNewObjectiveBox};
constexpr bool isMessageAnimation(int animation)
{
	for (const SMessageBox& m : kMessageBoxes)
		if (animation == m.Open || animation == m.Close)
			return true;
	return false;
}
//! The box of step s (1 to kMessageBoxSteps) of a message's animations, in design units (for the
//! fitted box, relative to the origin the HUD moves).
constexpr SBox messageBox(const SMessageBox& m, int step)
{
	const menu_layout::SRect f = menu_layout::kHudFields[m.Slot].Box;
	const std::int32_t full = f.width() + 2 * kMessageBoxMarginX;
	const std::int32_t height = (f.height() + 2 * kMessageBoxMarginY) * step / kMessageBoxSteps;
	if (m.Fitted)
	{
		const std::int32_t width = kFittedFirstWidth + (full - kFittedFirstWidth) * (step - 1) / (kMessageBoxSteps - 1);
		return {-width, (f.Y0 + f.Y1 - height) / 2, width, height};
	}
	const std::int32_t width = full * step / kMessageBoxSteps;
	return {(f.X0 + f.X1 - width) / 2, (f.Y0 + f.Y1 - height) / 2, width, height};
}
//! Where the HUD puts the fitted box's origin for a text of that width.
constexpr std::int32_t fittedOrigin(std::int32_t textWidth)
{
	return textWidth + kFittedHudMargin - kFittedFirstWidth;
}
inline constexpr std::int32_t kFittedMarginRight = fittedOrigin(0) - menu_layout::kHudFields[kNewObjectiveBox.Slot].Box.X0;
static_assert(kFittedMarginRight > 0, "the fitted box ends right of its text");
static_assert(messageBox(kObjectiveBox, kMessageBoxSteps).X == 88 && messageBox(kObjectiveBox, kMessageBoxSteps).Width == 304,
			  "the full box is the field and its margins");

// The map images: palettized, run-length coded.
struct SMapImage
{
	const char* File;
	std::int32_t Side;
	float MinX, MaxX, MinY, MaxY; // the world bounds the HUD maps the image over
};
inline constexpr SMapImage kCityMap = {"./minimap_map.bmp", 1024, -104820.0f, 95180.0f, -112900.0f, 87100.0f};
inline constexpr SMapImage kPrisonMap = {"./prison_map.bmp", 64, 184700.0f, 190700.0f, 6000.0f, 12000.0f};
inline constexpr std::int32_t kMapGridStep = 64;
inline constexpr std::uint8_t kMapGround[3] = {60, 140, 60};
inline constexpr std::uint8_t kMapGrid[3] = {40, 100, 40};
inline constexpr std::uint8_t kMapStreet[3] = {128, 128, 128};
//! The prison's image: a floor inside a wall kPrisonWall pixels thick.
inline constexpr std::uint8_t kPrisonFloor[3] = {150, 140, 120};
inline constexpr std::uint8_t kPrisonWallColour[3] = {70, 60, 60};
inline constexpr std::int32_t kPrisonWall = 4;

//! The pixel column and row of a world point on a map image (+y north, rows grow southward).
constexpr std::int32_t mapColumn(const SMapImage& map, double x)
{
	return static_cast<std::int32_t>((x - map.MinX) * map.Side / (map.MaxX - map.MinX));
}
constexpr std::int32_t mapRow(const SMapImage& map, double y)
{
	// The minimap reads v as (-y - MinY) / span, so a row stands for -y.
	return static_cast<std::int32_t>((-y - map.MinY) * map.Side / (map.MaxY - map.MinY));
}
//! Whether the city image's pixel lies on a road of the town (an avenue or a street).
constexpr bool onTownRoad(std::int32_t column, std::int32_t row)
{
	namespace st = sample_town;
	const double span = kCityMap.MaxX - kCityMap.MinX;
	const double x = kCityMap.MinX + (column + 0.5) * span / kCityMap.Side;
	const double y = -(kCityMap.MinY + (row + 0.5) * span / kCityMap.Side);
	if (x < st::kTownSouthWest.X || x >= st::kTownNorthEast.X || y < st::kTownSouthWest.Y || y >= st::kTownNorthEast.Y)
		return false;
	for (int i = 0; i < st::kAvenueCount; ++i)
		if (x >= st::avenueWest(i) && x < st::avenueWest(i) + st::kRoadWidth)
			return true;
	for (int j = 0; j < st::kStreetCount; ++j)
		if (y >= st::streetSouth(j) && y < st::streetSouth(j) + st::kRoadWidth)
			return true;
	return false;
}
} // namespace hud_sheet

#endif

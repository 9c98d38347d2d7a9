#include "game/hud/HudRunProbes.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <iterator>
#include <map>

#include "builtinfont/FontGlyphs.h"
#include "samplepack/HudSheetLayout.h"
#include "samplepack/MenuMovieLayout.h"
#include "samplepack/SampleTown.h"

namespace hud_run
{
namespace
{
namespace hs = hud_sheet;

//! The frame buffer keeps 5 or 6 bits of a channel.
constexpr int kTolerance = 8;
//! The filtered map blends its colours: a channel may lie a little outside the two it mixes.
constexpr int kMapTolerance = 10;
constexpr float kPi = 3.14159265358979f;

// The window's place and size, and the margin the minimap keeps inside it.
constexpr int kFx = hs::kMinimapWindow.Box.X, kFy = hs::kMinimapWindow.Box.Y;
constexpr int kW = hs::kMinimapWindow.Box.Width, kH = hs::kMinimapWindow.Box.Height;
constexpr int kMargin = hs::kMinimapBorder;
constexpr int kCentreX = kFx + kW / 2, kCentreY = kFy + kH / 2;

float number(const std::string& text, float otherwise)
{
	char* end = nullptr;
	const float value = std::strtof(text.c_str(), &end);
	return end != text.c_str() ? value : otherwise;
}

float clampUnit(float v)
{
	return std::max(-1.0f, std::min(1.0f, v));
}

//! Border pinning by the bearing, relative to the window.
SDesignPoint pin(float a)
{
	const int w = kW, h = kH, m = kMargin;
	const float quarter = kPi / 2;
	if (a == 0.0f)
		return {w / 2, m};
	if (a == kPi / 4)
		return {w - m, m};
	if (a == kPi / 2)
		return {w - m, h / 2};
	if (a == 3 * kPi / 4)
		return {w - m, h - m};
	if (a == kPi || a == -kPi)
		return {w / 2, h - m};
	if (a == -3 * kPi / 4)
		return {m, h - m};
	if (a == -kPi / 2)
		return {m, h / 2};
	if (a == -kPi / 4)
		return {m, m};
	if (a > -kPi / 4 && a < kPi / 4)
		return {static_cast<int>(m + (w - 2 * m) * (a + kPi / 4) / quarter), m};
	if (a > kPi / 4 && a < 3 * kPi / 4)
		return {w - m, static_cast<int>(m + (h - 2 * m) * (a - kPi / 4) / quarter)};
	if (std::fabs(a) > 3 * kPi / 4)
	{
		const float t = a < 0 ? -3 * kPi / 4 - a : 5 * kPi / 4 - a;
		return {static_cast<int>(m + (w - 2 * m) * t / quarter), h - m};
	}
	return {m, static_cast<int>(m + (h - 2 * m) * (-kPi / 4 - a) / quarter)};
}

//! Each channel between the two colours' (in either order), widened by the map's tolerance.
bool between(const std::array<int, 3>& c, const std::uint8_t* a, const std::uint8_t* b)
{
	for (int k = 0; k < 3; ++k)
	{
		const int low = std::min<int>(a[k], b[k]) - kMapTolerance, high = std::max<int>(a[k], b[k]) + kMapTolerance;
		if (c[k] < low || c[k] > high)
			return false;
	}
	return true;
}

//! A colour of the city map, or a blend of two of them where the filter mixes neighbours.
bool mapColour(const std::array<int, 3>& c)
{
	const std::uint8_t* colours[] = {hs::kMapGround, hs::kMapGrid, hs::kMapStreet};
	for (const std::uint8_t* a : colours)
		for (const std::uint8_t* b : colours)
			if (between(c, a, b))
				return true;
	return false;
}

//! Whether (x, y) lies within `reach` units of a placed point on both axes.
bool covered(const std::vector<SDesignPoint>& places, int x, int y, int reach)
{
	for (const SDesignPoint& p : places)
		if (std::abs(p.x - x) <= reach && std::abs(p.y - y) <= reach)
			return true;
	return false;
}

namespace ml = menu_layout;

//! The fields' light ink, antialiased: the town's sunlit plaster and the sky lie farther off.
constexpr int kInkTolerance = 24;
//! A shown text lights at least this many design units of its field.
constexpr int kLeastInk = 20;
//! The tint's band: "topBottomRatio" 40 of the 320-unit height.
constexpr int kBandTop = 320 - 320 * 40 / 100;
//! The start zone's red bottom leaves green and blue at most this in the lowest row.
constexpr int kTintedChannel = 3;
//! How far apart red and green (twice that for blue) lie in the town's greys.
constexpr int kGreySpread = 8;

bool inside(const SDesignPoint& p, int x0, int y0, int x1, int y1)
{
	return p.x >= x0 && p.x < x1 && p.y >= y0 && p.y < y1;
}

//! Whether a point lies under a HUD piece that may show over a message's margin: another text
//! field whose text is up, or (unless only the fields count) the probed frames, the minimap, the
//! stars or the top rows of buttons.
bool underOtherHud(const SDesignPoint& p, const std::vector<int>& texts, bool buttons = true)
{
	for (const int i : texts)
	{
		const ml::SRect& b = ml::kHudFields[i].Box;
		if (inside(p, b.X0, b.Y0, b.X1, b.Y1))
			return true;
	}
	if (!buttons)
		return false;
	for (const hs::SFlatFrame& f : hs::kFlatFrames)
		if (f.Box.X >= 0 && inside(p, f.Box.X, f.Box.Y, f.Box.X + f.Box.Width, f.Box.Y + f.Box.Height))
			return true;
	const hs::SBox& w = hs::kMinimapWindow.Box;
	if (inside(p, w.X, w.Y, w.X + w.Width, w.Y + w.Height) ||
		inside(p, hs::kStarX, hs::kStarY, hs::kStarX + hs::kStarStep * hs::kStarCount, hs::kStarY + hs::kStarSize))
		return true;
	const hs::SBox last = hs::fillerBox(hs::fillerOrder(hs::kNamedFrames));
	return inside(p, hs::kFillerX, hs::kFillerY, hs::kFillerX + hs::kFillerSize * hs::kFillerColumns, last.Y + last.Height);
}

const hs::SMessageBox* messageOf(int slot)
{
	for (const hs::SMessageBox& m : hs::kMessageBoxes)
		if (m.Slot == slot)
			return &m;
	return nullptr;
}

bool same(const std::array<int, 3>& a, const std::array<int, 3>& b, int tolerance)
{
	for (int k = 0; k < 3; ++k)
		if (std::abs(a[k] - b[k]) > tolerance)
			return false;
	return true;
}

bool inked(const std::array<int, 3>& c)
{
	return screen_turns::near(c, ml::kLightTextColour, kInkTolerance);
}

std::string at(const SDesignPoint& p)
{
	return "(" + std::to_string(p.x) + ", " + std::to_string(p.y) + ")";
}

std::string formatMoney(int money)
{
	std::string digits = std::to_string(money < 0 ? -money : money), text;
	for (std::size_t i = 0; i < digits.size(); ++i)
	{
		if (i > 0 && (digits.size() - i) % 3 == 0)
			text += ',';
		text += digits[i];
	}
	return (money < 0 ? "-$" : "$") + text;
}
} // namespace

SMinimapView minimapViewAt(const std::vector<trace_rows::SRow>& rows, int tick, const std::string& followed)
{
	SMinimapView view;
	std::map<std::string, std::map<std::string, std::string>> last;
	for (const trace_rows::SRow& r : rows)
		if (r.Tick <= tick)
			last[r.Subject][r.Field] = r.Value;
	auto& me = last[followed];
	view.px = number(me["x"], 0);
	view.py = number(me["y"], 0);
	view.zoomKnown = me.count("speed") != 0;
	const float speed = number(me["speed"], 0);
	view.zoom = speed <= 20 ? 0.6f : speed >= 100 ? 1.5f : 0.6f + 0.9f * (speed - 20) / 80;
	auto& camera = last["camera"];
	const float dx = number(camera["tx"], 0) - number(camera["x"], 0), dy = number(camera["ty"], 0) - number(camera["y"], 0);
	const float length = std::sqrt(dx * dx + dy * dy);
	if (length > 0)
	{
		view.dx = dx / length;
		view.dy = dy / length;
	}
	for (auto& [subject, fields] : last)
		if (subject != followed && fields.count("x") != 0 && fields.count("y") != 0 && fields["list"] != "-1")
			view.objects.push_back({number(fields["x"], 0), number(fields["y"], 0)});
	return view;
}

SDesignPoint placeOnMinimap(const SMinimapView& view, float qx, float qy, bool directionMode, bool hideOutside)
{
	const float k = static_cast<float>(hs::kCityMap.Side) / (hs::kCityMap.MaxX - hs::kCityMap.MinX);
	float a = 0;
	if (directionMode)
	{
		const float length = std::sqrt(qx * qx + qy * qy);
		a = std::acos(clampUnit((view.dx * qx + view.dy * qy) / length));
		if (view.dx > 0)
			a = -a;
	}
	else
	{
		const float ex = qx - view.px, ey = qy - view.py;
		const float length = std::sqrt(ex * ex + ey * ey);
		if (length == 0)
			return {kCentreX, kCentreY};
		a = std::acos(clampUnit((view.dx * ex + view.dy * ey) / length));
		if (view.dx * ey - view.dy * ex > 0)
			a = -a;
		const float r = k / view.zoom * length;
		const int half = (kW - 2 * kMargin) / 2;
		if (r < static_cast<float>(static_cast<int>(std::sqrt(float(2 * half * half)))))
		{
			const int x = static_cast<int>(-r * std::sin(a + kPi)) + kW / 2;
			const int y = static_cast<int>(r * std::cos(a + kPi)) + kH / 2;
			if (kMargin < x && x < kW - kMargin && kMargin < y && y < kH - kMargin)
				return {x + kFx, y + kFy};
		}
		if (hideOutside)
			return {-1, -1};
	}
	const SDesignPoint p = pin(a);
	return {p.x + kFx, p.y + kFy};
}

std::string CHudFrame::load(const std::string& file)
{
	name = file;
	if (!town_view::read(file, picture))
		return "no picture " + file + "\n";
	if (scale() < 1)
		return file + ": a frame of " + std::to_string(picture.width) + " x " + std::to_string(picture.height) + "\n";
	// Two points on each side of the window's border, the turn that shows most of them wins.
	const int inBorder = kMargin / 2;
	const SDesignPoint border[] = {{kFx + inBorder, kFy + 20},		{kFx + inBorder, kFy + 60},		{kFx + kW - 1 - inBorder, kFy + 20},
								   {kFx + kW - 1 - inBorder, kFy + 60}, {kFx + 20, kFy + inBorder},		{kFx + 60, kFy + inBorder},
								   {kFx + 20, kFy + kH - 1 - inBorder}, {kFx + 60, kFy + kH - 1 - inBorder}};
	// Without a border, the upright frame buffer's turn, as a headless run saves it.
	turn = &screen_turns::kTurns[2];
	int best = 0;
	for (const screen_turns::STurn& t : screen_turns::kTurns)
	{
		int seen = 0;
		for (const SDesignPoint& p : border)
			seen += screen_turns::near(screen_turns::designPixel(picture, t, p.x, p.y), hs::kMinimapWindow.Colour, kTolerance) ? 1 : 0;
		if (seen > best)
		{
			best = seen;
			turn = &t;
		}
	}
	bordered = best >= 5;
	return "";
}

std::string CHudFrame::expect(const char* what, int x, int y, const std::uint8_t* colour) const
{
	const std::array<int, 3> got = at(x, y);
	if (screen_turns::near(got, colour, kTolerance))
		return "";
	return name + ": " + what + " at (" + std::to_string(x) + ", " + std::to_string(y) + ") shows " + screen_turns::describe(got) +
		   ", not (" + std::to_string(colour[0]) + ", " + std::to_string(colour[1]) + ", " + std::to_string(colour[2]) + ")\n";
}

std::string CHudFrame::expectNot(const char* what, int x, int y, const std::uint8_t* colour) const
{
	const std::array<int, 3> got = at(x, y);
	if (!screen_turns::near(got, colour, kTolerance))
		return "";
	return name + ": " + what + " at (" + std::to_string(x) + ", " + std::to_string(y) + ") shows " + screen_turns::describe(got) + "\n";
}

int CHudFrame::countNear(int x, int y, int width, int height, const std::uint8_t* colour) const
{
	const int s = scale();
	return countNearPixels(x * s, y * s, width * s, height * s, colour);
}

int CHudFrame::countNearPixels(int x, int y, int width, int height, const std::uint8_t* colour) const
{
	const int w = static_cast<int>(picture.width), h = static_cast<int>(picture.height);
	int count = 0;
	for (int v = y; v < y + height; ++v)
		for (int u = x; u < x + width; ++u)
			count += screen_turns::near(screen_turns::pixel(picture, turn->fx(u, v, w, h), turn->fy(u, v, w, h)), colour, kTolerance) ? 1 : 0;
	return count;
}

std::string checkMinimap(const CHudFrame& frame, const SMinimapView& view)
{
	std::string faults;
	if (!frame.foundBorder())
		faults += "no minimap border under any turn: the points read as under the upright frame buffer's\n";
	// The blips (8 units square) and the north marker (10), centred on their places.
	std::vector<SDesignPoint> places;
	// Of an unknown zoom, every one from the least to the most in steps that move a blip less
	// than its size.
	std::vector<float> zooms = {view.zoom};
	if (!view.zoomKnown)
	{
		zooms.clear();
		for (float z = 0.6f; z <= 1.501f; z += 0.05f)
			zooms.push_back(z);
	}
	for (const float z : zooms)
	{
		SMinimapView zoomed = view;
		zoomed.zoom = z;
		for (const std::array<float, 2>& o : view.objects)
			places.push_back(placeOnMinimap(zoomed, o[0], o[1], false, false));
	}
	const int reach = hs::kNorthMarker.Box.Width / 2 + 2;
	// The north marker where the camera's heading puts it on the border, unless a blip may cover it.
	const SDesignPoint north = placeOnMinimap(view, 0, 1, true, false);
	if (!covered(places, north.x, north.y, reach))
		faults += frame.expect("the north marker", north.x, north.y, hs::kNorthMarker.Colour);
	places.push_back(north);
	// The arrow and its shadow turn about the centre and 2 units right and down of it.
	const auto nearArrow = [](int x, int y) {
		const auto within = [&](int cx, int cy) { return (x - cx) * (x - cx) + (y - cy) * (y - cy) <= 10 * 10; };
		return within(kCentreX, kCentreY) || within(kCentreX + 2, kCentreY + 2);
	};

	int border = 0;
	for (int along = kFx + 12; along < kFx + kW - 12; along += 8)
	{
		const SDesignPoint side[] = {{kFx + 1, along}, {kFx + kW - 2, along}, {along, kFy + 1}, {along, kFy + kH - 2}};
		for (const SDesignPoint& p : side)
			if (!covered(places, p.x, p.y, reach))
			{
				faults += frame.expect("the minimap's border", p.x, p.y, hs::kMinimapWindow.Colour);
				++border;
			}
	}
	if (border < 8)
		faults += "only " + std::to_string(border) + " border points lie clear of the blips\n";

	int inside = 0;
	for (int y = kFy + 8; y <= kFy + kH - 8; y += 8)
		for (int x = kFx + 8; x <= kFx + kW - 8; x += 8)
		{
			if (nearArrow(x, y) || covered(places, x, y, reach))
				continue;
			++inside;
			const std::array<int, 3> got = frame.at(x, y);
			if (!mapColour(got))
				faults += "the minimap at (" + std::to_string(x) + ", " + std::to_string(y) + ") shows " + screen_turns::describe(got) +
						  ", no colour of the city map\n";
		}
	if (inside < 8)
		faults += "only " + std::to_string(inside) + " points inside the minimap lie clear of the blips and the arrow\n";
	faults += frame.expect("the player's arrow", kCentreX, kCentreY, hs::kArrow.Colour);
	return faults;
}

std::string checkMoneyTotal(const CHudFrame& frame, int money)
{
	const std::string text = formatMoney(money);
	// Each glyph's cells as the builtin font draws them, kGlyphScale design units square, one cell
	// after another: a cell of ink is white, a blank one holds no white. A sheet sampled between
	// texels thins each stroke to one pixel with a dark fringe beside it. At a larger screen scale the
	// start-up offset, in design units, outweighs the projection's 3/8-pixel shift: a cell's edge
	// pixels may be soft there, its core is white.
	const int s = frame.scale(), side = hs::kGlyphScale * s, edge = s / 2;
	const int core = (side - 2 * edge) * (side - 2 * edge);
	std::string faults;
	int x = hs::kMoneyTotalX;
	for (const char c : text)
	{
		const char* const* glyph = font_glyphs::kGlyphs[c - font_glyphs::kFirstCode];
		for (int row = 0; row < hs::kGlyphHeight / hs::kGlyphScale; ++row)
			for (int column = 0; column < hs::kGlyphWidth / hs::kGlyphScale; ++column)
			{
				const char* line = glyph[row];
				const bool ink = line != nullptr && static_cast<int>(std::strlen(line)) > column && line[column] == '#';
				const int cellX = x + column * hs::kGlyphScale, cellY = hs::kMoneyTotalY + row * hs::kGlyphScale;
				const int white = ink ? frame.countNearPixels(cellX * s + edge, cellY * s + edge, side - 2 * edge, side - 2 * edge,
															  hs::kGlyphSets[0].Colour)
									  : frame.countNear(cellX, cellY, hs::kGlyphScale, hs::kGlyphScale, hs::kGlyphSets[0].Colour);
				if (white != (ink ? core : 0))
					faults += std::string("'") + c + "' of \"" + text + "\": the cell at (" + std::to_string(cellX) + ", " +
							  std::to_string(cellY) + ") has " + std::to_string(white) + " of " +
							  std::to_string(ink ? core : side * side) + " pixels white, the font " + (ink ? "inks" : "leaves") +
							  " it\n";
			}
		x += hs::kGlyphWidth;
	}
	return faults;
}

std::string checkMessage(const CHudFrame& frame, const SMessageLook& look, const CHudFrame* world)
{
	const hs::SMessageBox* message = messageOf(look.slot);
	if (message == nullptr)
		return "slot " + std::to_string(look.slot) + " has no message box\n";
	const ml::SRect field = ml::kHudFields[look.slot].Box;
	const std::string slot = "slot " + std::to_string(look.slot) + ": ";
	std::string faults;
	int ink = 0, inkRight = field.X0;
	for (int y = field.Y0; y < field.Y1; ++y)
		for (int x = field.X0; x < field.X1; ++x)
			if (!underOtherHud({x, y}, look.otherTexts, false) && inked(frame.at(x, y)) && (world == nullptr || !inked(world->at(x, y))))
			{
				++ink;
				inkRight = std::max(inkRight, x + 1);
			}
	if (look.shown && ink < kLeastInk)
		faults += slot + "the field holds " + std::to_string(ink) + " units of text ink, fewer than " + std::to_string(kLeastInk) + "\n";
	if (!look.shown && ink >= kLeastInk / 2)
		faults += slot + "the closed message's field still holds " + std::to_string(ink) + " units of text ink\n";

	// The margin's middle rows and columns, every 8 and 6 units. The fitted box moves with its text: it
	// surely covers the field's left end up to the text's last ink (or, closed, half the field).
	const hs::SBox full = hs::messageBox(*message, hs::kMessageBoxSteps);
	const int left = message->Fitted ? field.X0 - hs::kMessageBoxMarginX : full.X;
	const int right = !message->Fitted ? full.X + full.Width : look.shown ? inkRight : (field.X0 + field.X1) / 2;
	std::vector<SDesignPoint> margin;
	for (int x = left + 4; x < right - 4; x += 8)
		for (const int y : {field.Y0 - hs::kMessageBoxMarginY / 2, field.Y1 + hs::kMessageBoxMarginY / 2})
			margin.push_back({x, y});
	for (int y = field.Y0 + 2; y < field.Y1 - 2; y += 6)
	{
		margin.push_back({field.X0 - hs::kMessageBoxMarginX / 2, y});
		if (!message->Fitted)
			margin.push_back({field.X1 + hs::kMessageBoxMarginX / 2, y});
	}
	int probed = 0;
	for (const SDesignPoint& p : margin)
	{
		if (underOtherHud(p, look.otherTexts))
			continue;
		++probed;
		faults += look.shown ? frame.expect((slot + "the box's margin").c_str(), p.x, p.y, hs::kMessageBoxColour)
							 : frame.expectNot((slot + "the closed box's margin").c_str(), p.x, p.y, hs::kMessageBoxColour);
	}
	if (probed < 8)
		faults += slot + "only " + std::to_string(probed) + " points of the box's margin lie clear of the HUD\n";
	return faults;
}

std::string checkStartZoneTint(const CHudFrame& frame)
{
	// Multiplied in, the bottom colour caps each channel of the lowest row; the world's colours
	// still show through it, so most of the row keeps its green and blue (no red alarm band).
	const std::int32_t (&bottom)[4] = sample_town::kStartZoneTintBottom;
	std::string faults;
	int lit = 0;
	for (int x = 0; x < 480; ++x)
	{
		const std::array<int, 3> c = frame.at(x, 319);
		if (c[1] > bottom[2] + kTintedChannel || c[2] > bottom[3] + kTintedChannel)
			faults += "the lowest row at " + std::to_string(x) + " shows " + screen_turns::describe(c) +
					  ", brighter than the tint lets through\n";
		lit += c[0] > 20 && c[1] * 10 >= c[0] * 6 && c[2] * 10 >= c[0] * 4 ? 1 : 0;
	}
	if (lit * 2 < 480)
		faults += "the lowest row keeps its green and blue at " + std::to_string(lit) +
				  " of 480 points, fewer than half: the tint drowns the world\n";
	// The row above the band crosses the town's grey ground (the asphalt, the walkways) behind the
	// player, which any tint there would redden: most of it stays grey.
	int grey = 0, probed = 0;
	for (int x = 2; x < 480; x += 4)
	{
		const SDesignPoint p = {x, kBandTop - 1};
		if (underOtherHud(p, {}))
			continue;
		++probed;
		const std::array<int, 3> c = frame.at(p.x, p.y);
		grey += std::abs(c[0] - c[1]) <= kGreySpread && std::abs(c[0] - c[2]) <= 2 * kGreySpread ? 1 : 0;
	}
	if (grey * 2 < probed)
		faults += "the row above the band is grey at " + std::to_string(grey) + " of " + std::to_string(probed) +
				  " points, fewer than half\n";
	return faults;
}

std::vector<SDesignPoint> worldPoints()
{
	std::vector<SDesignPoint> points;
	for (int y = 70; y < kBandTop - 10; y += 10)
		for (int x = 120; x <= 380; x += 10)
			if (!underOtherHud({x, y}, {}))
				points.push_back({x, y});
	return points;
}

std::vector<SDesignPoint> buildingPoints(const CHudFrame& frame, const std::vector<SDesignPoint>& points)
{
	const sample_town::SAtlasColour walls[] = {sample_town::kAtlasRegionColours[sample_town::EAR_PLASTER],
											   sample_town::kAtlasRegionColours[sample_town::EAR_BRICK]};
	std::vector<SDesignPoint> found;
	for (const SDesignPoint& p : points)
		for (const sample_town::SAtlasColour& w : walls)
		{
			const std::uint8_t colour[3] = {w.R, w.G, w.B};
			if (screen_turns::near(frame.at(p.x, p.y), colour, kTolerance))
			{
				found.push_back(p);
				break;
			}
		}
	return found;
}

int countChanged(const CHudFrame& a, const CHudFrame& b, const std::vector<SDesignPoint>& points, int tolerance)
{
	int changed = 0;
	for (const SDesignPoint& p : points)
		changed += same(a.at(p.x, p.y), b.at(p.x, p.y), tolerance) ? 0 : 1;
	return changed;
}

std::string compareAt(const CHudFrame& a, const CHudFrame& b, const std::vector<SDesignPoint>& points, int tolerance,
					  const char* what)
{
	std::string faults;
	for (const SDesignPoint& p : points)
		if (countChanged(a, b, {p}, tolerance) != 0)
			faults += std::string(what) + " at " + at(p) + " shows " + screen_turns::describe(b.at(p.x, p.y)) + ", not " +
					  screen_turns::describe(a.at(p.x, p.y)) + "\n";
	return faults;
}

std::vector<SDesignPoint> fixedHudPoints()
{
	std::vector<SDesignPoint> points;
	const int inBorder = kMargin / 2;
	for (int along = 20; along < kW - 12; along += 10)
	{
		points.push_back({kFx + inBorder, kFy + along});
		points.push_back({kFx + kW - 1 - inBorder, kFy + along});
		points.push_back({kFx + along, kFy + inBorder});
		points.push_back({kFx + along, kFy + kH - 1 - inBorder});
	}
	points.push_back({kCentreX, kCentreY});
	return points;
}

} // namespace hud_run

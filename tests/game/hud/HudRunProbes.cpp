#include "game/hud/HudRunProbes.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <map>

#include "samplepack/HudSheetLayout.h"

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
	const int s = scale(), w = static_cast<int>(picture.width), h = static_cast<int>(picture.height);
	int count = 0;
	for (int v = y * s; v < (y + height) * s; ++v)
		for (int u = x * s; u < (x + width) * s; ++u)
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
	const int length = static_cast<int>(text.size());
	// Room for one glyph more than the text the game is expected to format.
	const int ink = frame.countNear(hs::kMoneyTotalX, hs::kMoneyTotalY, (length + 1) * hs::kGlyphWidth, hs::kGlyphHeight,
									hs::kGlyphSets[0].Colour);
	const int scale = frame.scale();
	// Every glyph of the font lights at least three of its 5 x 7 cells, each kGlyphScale square.
	const int least = length * 3 * hs::kGlyphScale * hs::kGlyphScale * scale * scale;
	if (ink >= least)
		return "";
	return "the money total's box from (" + std::to_string(hs::kMoneyTotalX) + ", " + std::to_string(hs::kMoneyTotalY) + ") holds " +
		   std::to_string(ink) + " white pixels, fewer than " + std::to_string(least) + " for \"" + text + "\"\n";
}

} // namespace hud_run

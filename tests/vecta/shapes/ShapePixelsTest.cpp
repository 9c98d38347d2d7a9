// Writer-made shapes drawn through the facade on OpenGL ES 1.1 and read back: solid fills to the
// pixel, a ring's hole, a circle of curves, a linear gradient, a stroked line, a morph halfway
// and a clip that draws from its script.
#include <gtest/gtest.h>

#include <cmath>

#include "menufx/RenderFX.h"
#include "vecta/MovieTestSupport.h"
#include "vecta/menufx/RenderFXTestSupport.h"
#include "vecta/movie_def_impl.h"
#include "vecta/render/gl/GLMovieFixture.h"
#include "vecta/root.h"

namespace shape_pixels_test
{
namespace lv = lumora::video;
using render_gl_test::near;

// SWF stores lengths in twips, 20 to a pixel. The tests think in pixels and multiply by this on
// the way in, so x = 100 is written as 2000.
constexpr int kTwips = 20;

// Each test builds a one-frame movie with show() and then reads single pixels with at(). The frame
// rectangle has the pbuffer's size, so that probe coordinates can be given in movie pixels.
struct ShapePixelsTest : render_gl_test::GLMovieFixture
{
	// A movie of the whole pbuffer holding what fill writes, each character placed at its depth.
	bool show(const std::function<void(SwfWriter&)>& fill)
	{
		SwfWriter w;
		w.setFrameRect(0, render_gl_test::kWidth * kTwips, 0, render_gl_test::kHeight * kTwips);
		// The callback runs before showFrame, so its definitions, placements and actions all
		// belong to the first frame.
		fill(w);
		w.showFrame();
		w.end();
		// A failed load returns false, which stops the caller at its ASSERT_TRUE with the log
		// printed, before any pixel is read.
		if (!load(w.bytes()))
			return false;
		frame();
		return true;
	}
	static void place(SwfWriter& w, int id, int depth, std::optional<int> ratio = std::nullopt)
	{
		SwfPlace p;
		p.depth = depth;
		p.characterId = id;
		// Only a morph needs a ratio. It runs from 0 to 65535, and leaving it empty suits plain
		// shapes.
		p.ratio = ratio;
		w.placeObject2(p);
	}
	static SwfShape filled(std::vector<SwfContour> contours, SwfFillStyle fill)
	{
		SwfShape s;
		// The bounds cover the whole frame whatever the contours are, so a test need not work out
		// its own.
		s.bounds = {0, render_gl_test::kWidth * kTwips, 0, render_gl_test::kHeight * kTwips};
		// This is the only style, so contours refer to it as index 1; index 0 means no fill.
		s.fills = {fill};
		s.records = outlineRecords(contours);
		return s;
	}
	// The far edges are exclusive: x from 100 to 200 covers columns 100 to 199. The fill goes into
	// fill1, with fill0 left at none.
	static SwfContour pixelRectangle(int x0, int y0, int x1, int y1, int fill1 = 1)
	{
		return SwfContour::rectangle(x0 * kTwips, y0 * kTwips, x1 * kTwips, y1 * kTwips, 0, fill1);
	}
};

TEST_F(ShapePixelsTest, ASolidRectangleFillsToThePixelAndARingShowsItsHole)
{
	REQUIRE_GL();
	ASSERT_TRUE(show([](SwfWriter& w) {
		defineShapeTag(w, 1, filled({pixelRectangle(100, 50, 200, 150)}, SwfFillStyle::solid({200, 40, 10, 255})), 22);
		// The hole runs the other way round with the same fill.
		SwfContour reversed;
		reversed.fill1 = 1;
		reversed.start = {300 * kTwips, 100 * kTwips};
		// Down, right, up and back to the start: the opposite turn to the outer rectangle. The
		// hole is 300..340 by 100..140 inside 280..360 by 80..160, which leaves a ring 20 pixels
		// wide.
		reversed.lineTo(300 * kTwips, 140 * kTwips).lineTo(340 * kTwips, 140 * kTwips).lineTo(340 * kTwips, 100 * kTwips)
			.lineTo(300 * kTwips, 100 * kTwips);
		defineShapeTag(w, 2, filled({pixelRectangle(280, 80, 360, 160), reversed}, SwfFillStyle::solid({20, 220, 90, 255})), 32);
		place(w, 1, 1);
		place(w, 2, 2);
	})) << log.text();
	struct Probe
	{
		const char* name;
		int x, y;
		std::array<int, 3> rgb;
	};
	// The probes come in pairs on either side of each edge, such as column 199 filled and 200
	// empty, so a shift of a single pixel in any direction fails.
	const Probe probes[] = {
		{"inside", 150, 100, {200, 40, 10}},
		{"first column", 100, 100, {200, 40, 10}},
		{"last column", 199, 100, {200, 40, 10}},
		{"first row", 150, 50, {200, 40, 10}},
		{"last row", 150, 149, {200, 40, 10}},
		{"left of it", 99, 100, {0, 0, 0}},
		{"right of it", 200, 100, {0, 0, 0}},
		{"above it", 150, 49, {0, 0, 0}},
		{"below it", 150, 150, {0, 0, 0}},
		{"the ring", 290, 120, {20, 220, 90}},
		{"the ring's hole", 320, 120, {0, 0, 0}},
	};
	for (const Probe& p : probes)
		EXPECT_TRUE(near(at(p.x, p.y), p.rgb[0], p.rgb[1], p.rgb[2])) << p.name;
}

TEST_F(ShapePixelsTest, ACircleOfCurvesFillsItsDiscAndNotItsCorners)
{
	REQUIRE_GL();
	const double pi = std::acos(-1.0);
	const int cx = 240, cy = 160, r = 100;
	SwfContour circle;
	circle.fill1 = 1;
	circle.start = {(cx + r) * kTwips, cy * kTwips};
	for (int k = 1; k <= 8; ++k)
	{
		// Each arc spans 45 degrees. Its control point is where the tangents at both anchors meet,
		// at radius r / cos(22.5°), here about 108.2 for r = 100.
		const double rc = r / std::cos(pi / 8);
		// The control point sits at the middle angle of the arc, hence k - 0.5, and the anchor at
		// its end, k. At k = 8 the rounding brings the anchor back exactly to the start (6800,
		// 3200), so the outline closes.
		circle.curveTo(static_cast<int>(std::lround((cx + rc * std::cos((k - 0.5) * pi / 4)) * kTwips)),
			static_cast<int>(std::lround((cy + rc * std::sin((k - 0.5) * pi / 4)) * kTwips)),
			static_cast<int>(std::lround((cx + r * std::cos(k * pi / 4)) * kTwips)),
			static_cast<int>(std::lround((cy + r * std::sin(k * pi / 4)) * kTwips)));
	}
	ASSERT_TRUE(show([&](SwfWriter& w) {
		defineShapeTag(w, 1, filled({circle}, SwfFillStyle::solid({255, 255, 0, 255})), 22);
		place(w, 1, 1);
	})) << log.text();
	EXPECT_TRUE(near(at(cx, cy), 255, 255, 0));
	// These points lie just inside the corners of the square around the circle. (142, 62) is about
	// 138 pixels from the centre, so it is filled only if the curves are drawn as something much
	// wider than arcs.
	for (auto [x, y] : {std::pair{cx - r + 2, cy - r + 2}, {cx + r - 3, cy - r + 2}, {cx - r + 2, cy + r - 3}, {cx + r - 3, cy + r - 3}})
		EXPECT_TRUE(near(at(x, y), 0, 0, 0)) << x << "," << y;
	// Along the axes the edge lies within a pixel of the radius.
	EXPECT_TRUE(near(at(cx + r - 2, cy), 255, 255, 0));
	// Columns 339 and 340 are left unprobed, because flattening and rounding may move the edge by
	// a fraction of a pixel there.
	EXPECT_TRUE(near(at(cx + r + 1, cy), 0, 0, 0));
	EXPECT_TRUE(near(at(cx, cy - r + 1), 255, 255, 0));
	EXPECT_TRUE(near(at(cx, cy - r - 2), 0, 0, 0));
}

TEST_F(ShapePixelsTest, ALinearGradientRunsFromItsFirstToItsLastColour)
{
	REQUIRE_GL();
	// The gradient square (±16384 twips) scaled onto 0..256 pixels: x' = 5120 / 32768 per twip.
	SwfFillStyle g;
	g.type = 0x10;
	g.matrix.hasScale = true;
	g.matrix.scaleX = g.matrix.scaleY = 256.0f * kTwips / 32768.0f;
	// The scaled square runs from -2560 to 2560 twips, so moving it by 128 pixels (2560 twips)
	// puts its left edge at 0 and its right edge at pixel 256.
	g.matrix.translateX = 128 * kTwips;
	g.matrix.translateY = 0;
	g.stops = {{0, {255, 0, 0, 255}}, {255, {0, 0, 255, 255}}};
	ASSERT_TRUE(show([&](SwfWriter& w) {
		defineShapeTag(w, 1, filled({pixelRectangle(0, 0, 256, 40)}, g), 32);
		place(w, 1, 1);
	})) << log.text();
	// Pixel 1 already lies slightly inside the ramp, so its red is a little under 255; the margin
	// of 3 allows for that.
	EXPECT_TRUE(near(at(1, 20), 255, 0, 0, 3));
	EXPECT_TRUE(near(at(254, 20), 0, 0, 255, 3));
	EXPECT_TRUE(near(at(128, 20), 127, 0, 128, 3));
}

TEST_F(ShapePixelsTest, ARadialGradientRunsFromItsCentreToItsCorners)
{
	REQUIRE_GL();
	// The gradient square scaled onto a 200-pixel disc about (240, 160).
	SwfFillStyle g;
	g.type = 0x12;
	g.matrix.hasScale = true;
	// The scale takes ±16384 to ±2000 twips, which is 100 pixels to each side of the centre set
	// below.
	g.matrix.scaleX = g.matrix.scaleY = 200.0f * kTwips / 32768.0f;
	g.matrix.translateX = 240 * kTwips;
	g.matrix.translateY = 160 * kTwips;
	g.stops = {{0, {255, 255, 255, 255}}, {255, {0, 0, 200, 255}}};
	ASSERT_TRUE(show([&](SwfWriter& w) {
		defineShapeTag(w, 1, filled({pixelRectangle(140, 60, 340, 260)}, g), 32);
		place(w, 1, 1);
	})) << log.text();
	// The margin is wide because the gradient bitmap is coarse: StylesTest expects it 64 texels
	// wide, so over 200 pixels one texel covers about 3 pixels, and the texels next to the centre
	// are already at 250 for a white to black ramp.
	EXPECT_TRUE(near(at(240, 160), 255, 255, 255, 12));
	// The corner is about 140 pixels from the centre, beyond the radius of 100, so it must hold
	// the last stop's colour.
	EXPECT_TRUE(near(at(141, 61), 0, 0, 200, 3));
	EXPECT_TRUE(near(at(338, 258), 0, 0, 200, 3));
}

TEST_F(ShapePixelsTest, BitmapFillsRepeatOnlyForTheRepeatingType)
{
	REQUIRE_GL();
	// A 4 x 4 bitmap whose texel (x, y) is (60x + 20, 60y + 20, 0), each texel 10 pixels wide.
	std::vector<std::uint8_t> pixels;
	// Texels go in row by row as four bytes: 255, red, green, blue. Texel (0, 1) is therefore (20,
	// 80, 0) and texel (3, 1) is (200, 80, 0).
	for (int y = 0; y < 4; ++y)
		for (int x = 0; x < 4; ++x)
			pixels.insert(pixels.end(), {255, static_cast<std::uint8_t>(60 * x + 20), static_cast<std::uint8_t>(60 * y + 20), 0});
	const auto fill = [](int type, int x0, int bitmapId) {
		SwfFillStyle f;
		f.type = type;
		f.bitmapId = static_cast<std::uint16_t>(bitmapId);
		f.matrix.hasScale = true;
		// A bitmap fill's matrix maps texels to twips, so 200 twips per texel gives the 10 pixels.
		f.matrix.scaleX = f.matrix.scaleY = 10.0f * kTwips;
		// The bitmap has to start at the rectangle's own left edge. Without this the rectangle at
		// x = 200 would lie wholly past the bitmap, and its first probe would not find texel (0,
		// 1).
		f.matrix.translateX = x0 * kTwips;
		return f;
	};
	ASSERT_TRUE(show([&](SwfWriter& w) {
		// One bitmap each: the wrap mode is a state of the texture.
		w.defineBitsLossless(20, 9, 5, 4, 4, pixels);
		w.defineBitsLossless(20, 10, 5, 4, 4, pixels);
		// The bitmap is 40 pixels wide and the rectangle 80, so the right half lies outside the
		// bitmap, where repeating and clamping differ.
		defineShapeTag(w, 1, filled({pixelRectangle(0, 0, 80, 40)}, fill(0x42, 0, 9)), 32);
		defineShapeTag(w, 2, filled({pixelRectangle(200, 0, 280, 40)}, fill(0x40, 200, 10)), 32);
		place(w, 1, 1);
		place(w, 2, 2);
	})) << log.text();
	nearest();
	// show() drew its frame before nearest() was called, so a second frame is needed for the
	// probes to see its effect.
	frame();
	EXPECT_TRUE(near(at(5, 15), 20, 80, 0, 2)) << "texel (0, 1)";
	// Pixel 45 is texel 4, which wraps round to 0. In the clamped rectangle pixel 265 is 65 from
	// the left, texel 6, which is held at 3.
	EXPECT_TRUE(near(at(45, 15), 20, 80, 0, 2)) << "repeated: texel (0, 1) again ";
	EXPECT_TRUE(near(at(205, 15), 20, 80, 0, 2)) << "texel (0, 1)";
	EXPECT_TRUE(near(at(265, 15), 200, 80, 0, 2)) << "clamped: the last column's texel (3, 1)";
}

TEST_F(ShapePixelsTest, ALineAndAMorphHalfwayDrawWhereComputed)
{
	REQUIRE_GL();
	ASSERT_TRUE(show([](SwfWriter& w) {
		SwfShape line;
		line.bounds = {0, 9600, 0, 6400};
		SwfLineStyle ls;
		ls.width = 3 * kTwips;
		ls.color = {255, 255, 255, 255};
		line.lines = {ls};
		SwfContour stroke;
		stroke.line = 1;
		stroke.start = {20 * kTwips, 300 * kTwips};
		stroke.lineTo(200 * kTwips, 300 * kTwips);
		line.records = outlineRecords({stroke});
		defineShapeTag(w, 1, line, 22);

		SwfMorph m;
		m.startBounds = {0, 100 * kTwips, 0, 100 * kTwips};
		m.endBounds = {0, 300 * kTwips, 0, 200 * kTwips};
		SwfMorphFill f;
		f.startColor = {255, 0, 0, 255};
		f.endColor = {0, 0, 255, 255};
		m.fills = {f};
		// Both outlines are rectangles of four edges in the same order, so each start edge has an
		// end edge to blend with.
		m.startRecords = outlineRecords({SwfContour::rectangle(0, 0, 100 * kTwips, 100 * kTwips, 0, 1)});
		m.endRecords = outlineRecords({SwfContour::rectangle(0, 0, 300 * kTwips, 200 * kTwips, 0, 1)});
		defineMorphShapeTag(w, 2, m, 46);
		// 32768 of 65535 is one half: the width is between 100 and 300, the height between 100 and
		// 200, and the colour between red and blue.
		place(w, 2, 1, 32768);
		place(w, 1, 2);
	})) << log.text();
	// Halfway: 200 x 150 pixels in (128, 0, 128).
	EXPECT_TRUE(near(at(195, 145), 128, 0, 128, 2));
	// Both empty probes lie outside the halfway size but inside the end size of 300 x 200, so a
	// morph drawn at its end state would fail here.
	EXPECT_TRUE(near(at(205, 100), 0, 0, 0));
	EXPECT_TRUE(near(at(100, 155), 0, 0, 0));
	// The line: 3 pixels about y = 300.
	EXPECT_TRUE(near(at(100, 300), 255, 255, 255));
	// The stroke covers about 298.5 to 301.5, so rows 296 and 304 are clear of it on both sides.
	EXPECT_TRUE(near(at(100, 296), 0, 0, 0));
	EXPECT_TRUE(near(at(100, 304), 0, 0, 0));
}

TEST_F(ShapePixelsTest, AClipDrawingFromItsScriptShowsItsFill)
{
	REQUIRE_GL();
	ASSERT_TRUE(show([](SwfWriter& w) {
		SwfActions a;
		// A method call leaves its result on the stack, so each one is followed by a Pop. Script
		// coordinates are in pixels, so kTwips does not appear here.
		a.callMethod("_root", "beginFill", {0x00FF00}).op(SwfOp::Pop);
		a.callMethod("_root", "moveTo", {50, 50}).op(SwfOp::Pop);
		a.callMethod("_root", "lineTo", {150, 50}).op(SwfOp::Pop);
		a.callMethod("_root", "lineTo", {150, 120}).op(SwfOp::Pop);
		// The left side is never drawn; the fill has to close from here back to (50, 50) by
		// itself.
		a.callMethod("_root", "lineTo", {50, 120}).op(SwfOp::Pop);
		a.callMethod("_root", "endFill").op(SwfOp::Pop);
		w.doAction(a);
	})) << log.text();
	EXPECT_TRUE(near(at(100, 80), 0, 255, 0));
	EXPECT_TRUE(near(at(160, 80), 0, 0, 0));
}

// A shape's mesh set draws every fill, then every line: a line drawn before a fill of the same
// canvas stays above that fill, and a line style set inside a fill cuts the figure.
TEST_F(ShapePixelsTest, ACanvasDrawsItsFillsFirstThenItsLines)
{
	REQUIRE_GL();
	ASSERT_TRUE(show([](SwfWriter& w) {
		SwfActions a;
		const auto call = [&](const char* method, std::vector<SwfPush> args) {
			a.callMethod("_root", method, args).op(SwfOp::Pop);
		};
		call("lineStyle", {6, 0xFF0000});
		call("moveTo", {20, 100});
		call("lineTo", {300, 100});
		// An empty lineStyle ends the red line, so the blue square that follows has no outline.
		call("lineStyle", {});
		call("beginFill", {0x0000FF});
		call("moveTo", {100, 50});
		call("lineTo", {200, 50});
		call("lineTo", {200, 150});
		call("lineTo", {100, 150});
		call("endFill", {});
		// The square 250..350 by 200..300, with its line style set after its top side.
		call("beginFill", {0x00FF00});
		call("moveTo", {250, 200});
		call("lineTo", {350, 200});
		// The cut leaves the top side alone in the first part, where it encloses nothing. The
		// second part starts at (350, 200) and closes from (250, 300), so only the triangle below
		// that diagonal is green.
		call("lineStyle", {2, 0xFFFFFF});
		call("lineTo", {350, 300});
		call("lineTo", {250, 300});
		call("endFill", {});
		w.doAction(a);
	})) << log.text();
	EXPECT_TRUE(near(at(150, 100), 255, 0, 0)) << "the earlier line over the later fill";
	EXPECT_TRUE(near(at(150, 70), 0, 0, 255)) << "the fill";
	EXPECT_TRUE(near(at(320, 280), 0, 255, 0)) << "below the cut: the second part's triangle";
	// The diagonal is x + y = 550. This point sums to 485 and stays empty, while (320, 280) sums
	// to 600 and is filled.
	EXPECT_TRUE(near(at(265, 220), 0, 0, 0)) << "the corner the cut leaves out";
	EXPECT_TRUE(near(at(250, 260), 0, 0, 0)) << "the left side is never stroked";
	EXPECT_TRUE(near(at(350, 260), 255, 255, 255)) << "the right side is";
}

} // namespace shape_pixels_test

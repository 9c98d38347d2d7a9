// Fill and line styles at work: gradient bitmaps sampled pixel by pixel, the placeholder with
// bitmaps off, and the render state each style sets.

#include <gtest/gtest.h>

#include "ShapeTestSupport.h"
#include "vecta/cxform.h"
#include "vecta/matrix.h"

using namespace vecta;
using namespace vecta_test;

namespace
{
class Styles : public ShapeFixture
{
protected:
	// The gradient bitmap of a one-fill shape's fill, as the recording handler captured it.
	const RecordingBitmap* gradientOf(const SwfFillStyle& fill)
	{
		SwfShape s;
		s.bounds = {0, 100, 0, 100};
		s.fills = {fill};
		s.records = outlineRecords({SwfContour::rectangle(0, 0, 100, 100, 1)});
		shape_character_def* shape = shapeOf(s, 32);
		return static_cast<const RecordingBitmap*>(shape->m_fill_styles[0].m_gradient_bitmap.get_ptr());
	}
	static SwfFillStyle gradient(int type, std::vector<SwfGradientStop> stops)
	{
		SwfFillStyle f;
		f.type = type;
		f.stops = std::move(stops);
		return f;
	}
};

std::vector<std::uint8_t> rgbaOf(int r, int g, int b, int a)
{
	return {static_cast<std::uint8_t>(r), static_cast<std::uint8_t>(g), static_cast<std::uint8_t>(b), static_cast<std::uint8_t>(a)};
}
} // namespace

TEST_F(Styles, LinearGradientBitmapsSampleTheirRecords)
{
	struct Case
	{
		const char* name;
		std::vector<SwfGradientStop> stops;
		int column;
		std::vector<std::uint8_t> expected;
	};
	const std::vector<SwfGradientStop> redToBlue = {{0, {255, 0, 0, 255}}, {255, {0, 0, 255, 255}}};
	// The stops begin at 64 and end at 200, so the columns outside them have no pair to blend and
	// must hold the nearest stop's colour.
	const std::vector<SwfGradientStop> inner = {{64, {10, 20, 30, 255}}, {200, {200, 100, 50, 255}}};
	// A column is its ratio: column 128 of red to blue has lost 128 of 255 red and gained 128
	// blue, which gives (127, 0, 128).
	const Case cases[] = {
		{"first column", redToBlue, 0, rgbaOf(255, 0, 0, 255)},
		{"middle column", redToBlue, 128, rgbaOf(127, 0, 128, 255)},
		{"last column", redToBlue, 255, rgbaOf(0, 0, 255, 255)},
		{"below the first ratio", inner, 63, rgbaOf(10, 20, 30, 255)},
		{"at the first ratio", inner, 64, rgbaOf(10, 20, 30, 255)},
		{"past the last ratio", inner, 201, rgbaOf(200, 100, 50, 255)},
	};
	for (const Case& c : cases)
	{
		const RecordingBitmap* b = gradientOf(gradient(0x10, c.stops));
		ASSERT_NE(b, nullptr) << c.name;
		ASSERT_EQ(b->Width, 256);
		ASSERT_EQ(b->Height, 8);
		EXPECT_EQ(b->pixel(c.column, 0), c.expected) << c.name;
		// The colour changes only along x, so the bottom row must equal the top one.
		EXPECT_EQ(b->pixel(c.column, 7), c.expected) << c.name;
	}
}

TEST_F(Styles, RadialGradientCornersTakeTheLastRatio)
{
	// The stops at 254 and 255 differ sharply, so a corner that stops one ratio short shows black
	// instead of (9, 9, 9, 9).
	const RecordingBitmap* b = gradientOf(gradient(0x12, {{0, {255, 255, 255, 255}}, {254, {0, 0, 0, 255}}, {255, {9, 9, 9, 9}}}));
	ASSERT_NE(b, nullptr);
	ASSERT_EQ(b->Width, 64);
	// The corners are farther from the centre than the radius, so their ratio has to be held at
	// 255.
	for (auto [x, y] : {std::pair{0, 0}, {63, 0}, {0, 63}, {63, 63}})
		EXPECT_EQ(b->pixel(x, y), rgbaOf(9, 9, 9, 9)) << x << "," << y;
	EXPECT_EQ(b->pixel(31, 31)[0], 250); // ratio 5 next to the centre: 255 - 255 × 5 / 254, rounded
}

TEST_F(Styles, WithBitmapsOffTheGradientHoldsThePlaceholder)
{
	SwfShape s;
	s.bounds = {0, 100, 0, 100};
	s.fills = {gradient(0x10, {{0, {255, 0, 0, 255}}})};
	s.records = outlineRecords({SwfContour::rectangle(0, 0, 100, 100, 1)});
	Movie = read(oneFrameMovie([&](SwfWriter& w) { defineShapeTag(w, 1, s, 32); }).bytes(),
		movie_definition::DO_NOT_LOAD_BITMAPS);
	shape_character_def* shape = static_cast<shape_character_def*>(Movie->get_character_def(1));
	// A count of one shows that the gradient made no bitmap of its own; the check below finds the
	// fill pointing at that same placeholder.
	ASSERT_EQ(Render.bitmapCount(), 1);
	EXPECT_EQ(shape->m_fill_styles[0].m_gradient_bitmap.get_ptr(), Render.bitmap(0));
	EXPECT_EQ(Render.bitmap(0)->Kind, "alpha"); // the 2 x 2 placeholder, no rendered gradient
	EXPECT_EQ(Render.bitmap(0)->Width, 2);
}

TEST_F(Styles, EachStyleSetsItsRenderState)
{
	SwfShape s;
	s.bounds = {0, 100, 0, 100};
	SwfFillStyle clamped;
	clamped.type = 0x40;
	clamped.bitmapId = 7;
	SwfFillStyle repeated = clamped;
	repeated.type = 0x42;
	SwfFillStyle missing = clamped;
	// No bitmap has the id 99. Loading must still succeed and keep the style in its place, so that
	// all five are counted.
	missing.bitmapId = 99;
	s.fills = {SwfFillStyle::solid({1, 2, 3, 4}), gradient(0x10, {{0, {0, 0, 0, 255}}}), clamped, repeated, missing};
	s.lines.resize(1);
	s.lines[0].width = 60;
	Movie = read(oneFrameMovie([&](SwfWriter& w) {
		// The bitmap is defined ahead of the shape that uses its id 7.
		w.defineBitsLossless(20, 7, 3, 3, 2, paletteData(false), 1);
		defineShapeTag(w, 1, s, 32);
	}));
	shape_character_def* shape = static_cast<shape_character_def*>(Movie->get_character_def(1));
	ASSERT_EQ(shape->m_fill_styles.size(), 5);
	// One line for each of the first four fills. The last number is 1 for the gradient and the
	// clamped bitmap and 0 for the repeating one; the fifth fill has no entry because it sets
	// nothing.
	const char* expected[] = {"fill_style_color 0", "fill_style_bitmap 0 1", "fill_style_bitmap 0 1", "fill_style_bitmap 0 0"};
	for (int i = 0; i < 5; ++i)
	{
		// Drops what loading or the previous style recorded, so that the check sees this style's
		// calls alone.
		Render.OwnLines.clear();
		shape->m_fill_styles[i].apply(0, 1.0f);
		if (i < 4)
		{
			ASSERT_EQ(Render.OwnLines.size(), 1u) << i;
			EXPECT_EQ(Render.OwnLines[0], expected[i]) << i;
		}
		else
			EXPECT_TRUE(Render.OwnLines.empty()); // no bitmap of that id: the fill sets nothing
	}
	Render.OwnLines.clear();
	shape->m_line_styles[0].apply(1.0f);
	// Colour comes before width, and at a scale of 1 the width of 60 twips passes through
	// unchanged.
	EXPECT_EQ(Render.OwnLines, (std::vector<std::string>{"line_style_color", "line_style_width 60.000000"}));
}

// The trapezoid tessellator through a recording accepter: areas by hand, band rules, curve
// flattening and its bounds, and sub-shapes.

#include <cmath>

#include <gtest/gtest.h>

#include "ShapeTestSupport.h"

using namespace vecta;
using namespace vecta_test;

namespace
{
class Tessellate : public ShapeFixture
{
};

// Counter-clockwise on screen: the hole of a clockwise outline with the same style.
SwfContour reversedRectangle(int x0, int y0, int x1, int y1, int fill0, int fill1)
{
	SwfContour c;
	c.fill0 = fill0;
	c.fill1 = fill1;
	c.start = {x0, y0};
	c.lineTo(x0, y1).lineTo(x1, y1).lineTo(x1, y0).lineTo(x0, y0);
	return c;
}

// Eight quadratic arcs around the origin, and the exact area they enclose: the octagon of the
// anchors plus two thirds of each control triangle.
SwfContour circle(int radius, int fill1, double* exactArea)
{
	const double pi = std::acos(-1.0);
	const double controlRadius = radius / std::cos(pi / 8);
	SwfContour c;
	c.fill1 = fill1;
	c.start = {radius, 0};
	double area = 0.0;
	int px = radius, py = 0;
	for (int k = 1; k <= 8; ++k)
	{
		const int cx = static_cast<int>(std::lround(controlRadius * std::cos((k - 0.5) * pi / 4)));
		const int cy = static_cast<int>(std::lround(controlRadius * std::sin((k - 0.5) * pi / 4)));
		const int ax = k == 8 ? radius : static_cast<int>(std::lround(radius * std::cos(k * pi / 4)));
		const int ay = k == 8 ? 0 : static_cast<int>(std::lround(radius * std::sin(k * pi / 4)));
		c.curveTo(cx, cy, ax, ay);
		area += 0.5 * (static_cast<double>(px) * ay - static_cast<double>(ax) * py);
		const double tri = 0.5 * std::fabs(static_cast<double>(cx - px) * (ay - py) - static_cast<double>(ax - px) * (cy - py));
		area += 2.0 / 3.0 * tri;
		px = ax;
		py = ay;
	}
	*exactArea = area;
	return c;
}

RecordedTessellation tessellate(const shape_character_def& shape, float tolerance)
{
	RecordedTessellation out;
	shape.tesselate(tolerance, &out);
	return out;
}
} // namespace

TEST_F(Tessellate, TrapezoidAreasMatchTheAreasByHand)
{
	double circleArea = 0.0;
	const SwfContour round = circle(2000, 1, &circleArea);
	SwfContour ell;
	ell.fill1 = 1;
	ell.start = {0, 0};
	ell.lineTo(100, 0).lineTo(100, 200).lineTo(200, 200).lineTo(200, 300).lineTo(0, 300).lineTo(0, 0);
	struct Case
	{
		const char* name;
		std::vector<SwfContour> contours;
		double area;
		double within;
	};
	const Case cases[] = {
		{"square: the band takes left styles", {SwfContour::rectangle(0, 0, 100, 100, 0, 1)}, 10000, 1e-3},
		{"square whose first boundary has only a right style", {reversedRectangle(0, 0, 100, 100, 0, 1)}, 10000, 1e-3},
		{"L shape", {ell}, 40000, 1e-3},
		{"square with a square hole",
			{SwfContour::rectangle(0, 0, 300, 300, 0, 1), reversedRectangle(100, 100, 200, 200, 0, 1)}, 80000, 1e-3},
		// Every flattened piece lies within the tolerance of its curve: the area lost is at most
		// the perimeter times the tolerance.
		{"circle of eight curves", {round}, circleArea, 2.0 * 3.1416 * 2000 * 0.5},
	};
	for (const Case& c : cases)
	{
		smart_ptr<shape_character_def> shape = shapeFromContours(c.contours);
		const RecordedTessellation out = tessellate(*shape, 0.5f);
		EXPECT_NEAR(out.area(0), c.area, c.within) << c.name;
		EXPECT_TRUE(out.strips.empty()) << c.name;
		for (const RecordedTessellation::Trap& t : out.traps)
			EXPECT_LT(t.tr.m_y0, t.tr.m_y1) << c.name; // horizontal edges make no band
	}
}

TEST_F(Tessellate, LinesOnlyShapesGiveLineStripsAndNoSweep)
{
	SwfContour open;
	open.line = 1;
	open.start = {0, 0};
	open.lineTo(100, 0).lineTo(100, 100).curveTo(0, 100, 0, 100); // a curve on its anchor: one point
	smart_ptr<shape_character_def> shape = shapeFromContours({open}, 0, 1);
	const RecordedTessellation out = tessellate(*shape, 0.01f);
	EXPECT_TRUE(out.traps.empty());
	ASSERT_EQ(out.strips.size(), 1u);
	EXPECT_EQ(out.strips[0].style, 0);
	EXPECT_EQ(out.strips[0].points.size(), 4u);
}

TEST_F(Tessellate, AnEdgeFilledFromBothSidesWithSwappedStylesCancels)
{
	SwfContour a;
	a.fill0 = 1;
	a.fill1 = 2;
	a.start = {50, 0};
	a.lineTo(50, 100);
	SwfContour b = a;
	b.fill0 = 2;
	b.fill1 = 1;
	smart_ptr<shape_character_def> shape = shapeFromContours({SwfContour::rectangle(0, 0, 100, 100, 0, 1), a, b}, 2);
	const RecordedTessellation out = tessellate(*shape, 1.0f);
	ASSERT_EQ(out.traps.size(), 1u);
	EXPECT_EQ(out.traps[0].style, 0);
	EXPECT_FLOAT_EQ(out.area(), 10000.0f);
}

TEST_F(Tessellate, ToleranceOfZeroOrNaNActsAsOne)
{
	SwfContour arc;
	arc.line = 1;
	arc.start = {0, 0};
	arc.curveTo(5000, 10000, 10000, 0);
	smart_ptr<shape_character_def> shape = shapeFromContours({arc}, 0, 1);
	const std::size_t atOne = tessellate(*shape, 1.0f).strips.at(0).points.size();
	EXPECT_NE(tessellate(*shape, 50.0f).strips.at(0).points.size(), atOne);
	for (float t : {0.0f, -3.0f, std::nanf("")})
		EXPECT_EQ(tessellate(*shape, t).strips.at(0).points.size(), atOne) << t;
}

TEST_F(Tessellate, HugeCurvesAndCoordinatesStopAtTheDepthBound)
{
	shape_character_def shape(Player.get_ptr());
	path p(0, 0, 1, 0, 1);
	p.m_edges.push_back(edge(3e38f, -3e38f, -3e38f, 3e38f));
	p.m_edges.push_back(edge(1e30f, 1e30f, 0, 0));
	shape.m_paths.push_back(p);
	shape.m_fill_styles.resize(1);
	shape.m_line_styles.resize(1);
	const RecordedTessellation out = tessellate(shape, 1e-30f);
	ASSERT_EQ(out.strips.size(), 1u);
	EXPECT_LE(out.strips[0].points.size(), 2u * (1u << tesselate::kMaxCurveDepth) + 1u);
	for (const point& pt : out.strips[0].points)
		EXPECT_TRUE(std::isfinite(pt.m_x) && std::isfinite(pt.m_y));
}

TEST_F(Tessellate, AFlaggedPathWithEdgesDrawsInTheNewSubShape)
{
	shape_character_def shape(Player.get_ptr());
	shape.m_fill_styles.resize(1);
	// A first sub-shape, then a flagged path that carries its own square.
	path first(0, 0, 0, 1, 0);
	for (auto [x, y] : {std::pair{100, 0}, {100, 100}, {0, 100}, {0, 0}})
		first.m_edges.push_back(edge(x, y, x, y));
	path flagged(50, 50, 0, 1, 0);
	flagged.m_new_shape = true;
	for (auto [x, y] : {std::pair{150, 50}, {150, 150}, {50, 150}, {50, 50}})
		flagged.m_edges.push_back(edge(x, y, x, y));
	shape.m_paths.push_back(first);
	shape.m_paths.push_back(flagged);
	// Swept apart, the overlap counts twice; swept together it would cancel to an even-odd hole.
	EXPECT_FLOAT_EQ(tessellate(shape, 1.0f).area(0), 20000.0f);
}

// The sweep gives each trapezoid the style of its left boundary alone (no winding count), and a
// band takes right-hand styles only when its leftmost boundary has a right style and no left one.
// Figures of one style that overlap, or that are labelled from opposite sides, therefore leave
// parts unfilled; these are the sweep's own results, kept as they are.
TEST_F(Tessellate, OverlapsAndMixedSidesFillAsTheBandRuleSays)
{
	const SwfContour a = SwfContour::rectangle(0, 0, 100, 100, 0, 1);
	const SwfContour b = SwfContour::rectangle(50, 0, 150, 100, 0, 1);
	const SwfContour bReversed = reversedRectangle(50, 0, 150, 100, 0, 1);
	const SwfContour aLeftFill = SwfContour::rectangle(0, 0, 100, 100, 1, 0);
	const SwfContour bLeftFill = SwfContour::rectangle(50, 0, 150, 100, 1, 0);
	const SwfContour below = SwfContour::rectangle(50, 50, 150, 150, 0, 1);
	// Labelled from the outside (fill on the right of a counter-clockwise outline) and leftmost.
	const SwfContour outsideLabelled = reversedRectangle(0, 0, 100, 300, 0, 1);
	const SwfContour bar = SwfContour::rectangle(200, 100, 250, 400, 0, 1);
	const SwfContour square = SwfContour::rectangle(300, 0, 400, 100, 0, 1);
	struct Case
	{
		const char* name;
		std::vector<SwfContour> contours;
		double area;
	};
	const Case cases[] = {
		// A's right side has the fill on its left: the band from x 100 to 150 takes no style.
		{"second square overlapping, drawn the same way round", {a, b}, 10000},
		{"the same, both filled on their left-hand side", {aLeftFill, bLeftFill}, 10000},
		// B's left side now has only a right style: the band from x 50 on takes none either.
		{"second square drawn the other way round", {a, bReversed}, 5000},
		// Only the bands that both squares share lose B's outside part.
		{"second square lower down", {a, below}, 15000},
		// Rows 0 to 300: the leftmost boundary chooses right styles, which the bar and the square
		// lack; below row 300 the bar's rows take left styles again.
		{"a figure labelled from outside leftmost", {outsideLabelled, bar, square}, 30000 + 50 * 100},
		{"the same figures without it", {bar, square}, 50 * 300 + 10000},
	};
	for (const Case& c : cases)
	{
		smart_ptr<shape_character_def> shape = shapeFromContours(c.contours);
		EXPECT_NEAR(tessellate(*shape, 1.0f).area(0), c.area, 1e-3) << c.name;
	}
}

// Separate sub-shapes are swept apart, so the same overlap fills both squares whole.
TEST_F(Tessellate, OverlappingFiguresInSeparateSubShapesBothFill)
{
	SwfShape s;
	s.bounds = {-100000, 100000, -100000, 100000};
	s.fills.resize(1);
	s.records = outlineRecords({SwfContour::rectangle(0, 0, 100, 100, 0, 1)});
	SwfShapeRecord next;
	next.kind = SwfShapeRecord::StyleChange;
	next.newStyles = true;
	next.fills.resize(1);
	s.records.push_back(next);
	for (const SwfShapeRecord& r : outlineRecords({SwfContour::rectangle(50, 0, 150, 100, 0, 1)}))
		s.records.push_back(r);
	shape_character_def* shape = shapeOf(s, 22);
	ASSERT_NE(shape, nullptr);
	// The second square's fill 1 is the first style of the new array: style 2, 0-based 1.
	const RecordedTessellation out = tessellate(*shape, 1.0f);
	EXPECT_FLOAT_EQ(out.area(0), 10000.0f);
	EXPECT_FLOAT_EQ(out.area(1), 10000.0f);
}

// Ear clipping: the triangulator on rings with holes and touching points, and the tessellator's
// joining of fill chains, through a consumer that collects the triangle lists.
#include <gtest/gtest.h>

#include <cmath>
#include <map>
#include <vector>

#include "vecta/ear_clip_tesselator.h"
#include "vecta/ear_clip_triangulate.h"

namespace earclip_test
{

using vecta::array;
using Ring = std::vector<float>;

array<float> toArray(const Ring& ring)
{
	array<float> a;
	for (const float v : ring)
		a.push_back(v);
	return a;
}

//! Triangles of the rings, six floats each.
std::vector<float> triangulate(const std::vector<Ring>& rings, int haltStep = -1, array<float>* debug = nullptr)
{
	std::vector<array<float>> paths;
	for (const Ring& r : rings)
		paths.push_back(toArray(r));
	array<float> result;
	vecta::ear_clip_triangulate::compute(&result, static_cast<int>(paths.size()), paths.data(), haltStep, debug);
	return std::vector<float>(result.data(), result.data() + result.size());
}

double cross(double ax, double ay, double bx, double by, double cx, double cy)
{
	return (bx - ax) * (cy - ay) - (by - ay) * (cx - ax);
}

//! Each triangle's area, positive for the triangulator's winding.
std::vector<double> areas(const std::vector<float>& t)
{
	std::vector<double> out;
	for (std::size_t k = 0; k + 5 < t.size(); k += 6)
		out.push_back(cross(t[k], t[k + 1], t[k + 2], t[k + 3], t[k + 4], t[k + 5]) / 2.0);
	return out;
}

double sum(const std::vector<double>& v)
{
	double s = 0.0;
	for (const double a : v)
		s += a;
	return s;
}

const Ring kSquare = {0, 0, 10, 0, 10, 10, 0, 10};    // inside on the left of a y-up walk
const Ring kHole = {3, 3, 3, 7, 7, 7, 7, 3};           // the other way round

TEST(EarClipTriangulate, RingsWithAndWithoutHolesGiveTheirExactArea)
{
	struct Case
	{
		const char* name;
		std::vector<Ring> rings;
		std::size_t triangles;
		double area;
	};
	const Case cases[] = {
		{"square", {kSquare}, 2, 100.0},
		{"square with a square hole", {kSquare, kHole}, 8, 84.0},
		{"hole given first", {kHole, kSquare}, 8, 84.0},
		{"L shape", {{0, 0, 20, 0, 20, 10, 10, 10, 10, 20, 0, 20}}, 4, 300.0},
		{"two holes", {{0, 0, 30, 0, 30, 10, 0, 10}, {2, 2, 2, 8, 8, 8, 8, 2}, {12, 2, 12, 8, 18, 8, 18, 2}}, 14, 228.0},
	};
	for (const Case& c : cases)
	{
		const std::vector<double> a = areas(triangulate(c.rings));
		EXPECT_EQ(a.size(), c.triangles) << c.name;
		EXPECT_DOUBLE_EQ(sum(a), c.area) << c.name;
		for (const double each : a)
			EXPECT_GT(each, 0.0) << c.name << ": every triangle keeps the ring's winding";
	}
}

TEST(EarClipTriangulate, AHaltedRunWritesTheRemainingRing)
{
	// The square with its hole is one ring of ten vertices (two are the bridge's copies): after one
	// ear nine are left, each written to its next and to its previous. The marks of the rejected
	// ears (sides of 400 twips) stay beside them.
	array<float> debug;
	const std::vector<float> t = triangulate({kSquare, kHole}, 1, &debug);
	EXPECT_EQ(t.size(), 6u) << "one ear";
	ASSERT_EQ(debug.size() % 4, 0);
	int ringSegments = 0;
	for (int k = 0; k < debug.size(); k += 4)
		if (std::hypot(debug[k + 2] - debug[k], debug[k + 3] - debug[k + 1]) < 20.0)
			++ringSegments;
	EXPECT_EQ(ringSegments, 9 * 2);

	array<float> full;
	triangulate({kSquare, kHole}, -1, &full);
	EXPECT_EQ(full.size(), 0) << "a full run leaves no segments";
}

TEST(EarClipTriangulate, ARingTouchingItselfClipsWithoutCrossingTriangles)
{
	// Two squares meeting at (10, 10), walked as one ring through that point twice: the repeated
	// point splits it into two rings of two triangles each.
	const Ring touching = {0, 0, 10, 0, 10, 10, 20, 10, 20, 20, 10, 20, 10, 10, 0, 10};
	const std::vector<float> t = triangulate({touching});
	const std::vector<double> a = areas(t);
	ASSERT_EQ(a.size(), 4u);
	EXPECT_DOUBLE_EQ(sum(a), 200.0);
	for (std::size_t k = 0; k + 5 < t.size(); k += 6)
	{
		bool low = true, high = true; // all three corners in the first square, or in the second
		for (int c = 0; c < 3; ++c)
		{
			const float x = t[k + 2 * c], y = t[k + 2 * c + 1];
			low = low && x <= 10 && y <= 10;
			high = high && x >= 10 && y >= 10;
		}
		EXPECT_TRUE(low || high) << "triangle " << k / 6 << " spans both squares";
	}
}

TEST(EarClipTriangulate, DegenerateAndNonFiniteInputDrawsNothingBadly)
{
	const float nan = std::nanf("");
	const float inf = INFINITY;
	EXPECT_TRUE(triangulate({}).empty());
	EXPECT_TRUE(triangulate({{}}).empty());
	EXPECT_TRUE(triangulate({{1, 1, 2, 2}}).empty()) << "two points";
	EXPECT_TRUE(triangulate({{0, 0, 5, 0, 10, 0}}).empty()) << "collinear";
	// Points that are not finite are left out; the rest still triangulates.
	const std::vector<double> a = areas(triangulate({{0, 0, nan, 3, 10, 0, inf, 1, 10, 10, 0, 10}}));
	EXPECT_DOUBLE_EQ(sum(a), 100.0);
	// Inside out (a hole with no outer ring) and odd float counts end without a crash.
	triangulate({kHole});
	triangulate({{0, 0, 10, 0, 10}});
}

//! Collects what the tessellator reports, triangle areas summed per style.
class Collector : public vecta::tesselate_new::mesh_accepter
{
public:
	void begin_trilist(int style, int count) override
	{
		Style = style;
		Announced[style] += count;
	}
	void accept_trilist_batch(const vecta::point* p, int n) override
	{
		ASSERT_EQ(n % 3, 0);
		for (int k = 0; k < n; k += 3)
			Area[Style] += cross(p[k].m_x, p[k].m_y, p[k + 1].m_x, p[k + 1].m_y, p[k + 2].m_x, p[k + 2].m_y) / 2.0;
		Points[Style] += n;
	}
	void end_trilist() override { ++Lists; }
	void accept_line_strip(int style, const vecta::point*, int n) override { Strips.push_back({style, n}); }
	void end_shape() override { ++Shapes; }

	int Style = -1;
	std::map<int, int> Announced, Points;
	std::map<int, double> Area;
	int Lists = 0;
	int Shapes = 0;
	std::vector<std::pair<int, int>> Strips;
};

struct Chain
{
	int left, right, line;
	std::vector<float> points; // start, then line segments
};

void feed(const std::vector<Chain>& chains, Collector& out, float tolerance = 1.0f)
{
	using namespace vecta::tesselate_new;
	begin_shape(&out, tolerance);
	for (const Chain& c : chains)
	{
		begin_path(c.left, c.right, c.line, c.points[0], c.points[1]);
		for (std::size_t k = 2; k + 1 < c.points.size(); k += 2)
			add_curve_segment(c.points[k], c.points[k + 1], c.points[k], c.points[k + 1]);
		end_path();
	}
	end_shape();
}

TEST(EarClipTesselator, ChainsOfAStyleJoinIntoPolygonsAndBothSidedPartsFillBoth)
{
	// Square 0 spans x 0..10, square 1 x 10..20; the edge they share has 0 on its right and 1 on
	// its left, so it must run both ways to close both polygons.
	std::vector<Chain> chains = {
		{-1, 0, -1, {10, 10, 0, 10, 0, 0, 10, 0}},
		{1, 0, -1, {10, 0, 10, 10}},
		{-1, 1, -1, {10, 0, 20, 0, 20, 10, 10, 10}},
	};
	Collector out;
	feed(chains, out);
	EXPECT_DOUBLE_EQ(out.Area[0], 100.0);
	EXPECT_DOUBLE_EQ(out.Area[1], 100.0);
	EXPECT_EQ(out.Announced[0] * 3, out.Points[0]);
	EXPECT_EQ(out.Lists, 2);
	EXPECT_EQ(out.Shapes, 1);
	EXPECT_TRUE(vecta::tesselate_new::get_path_parts().empty()) << "the parts are forgotten";

	// A square in four pieces given out of order joins through both kinds of continuation; a
	// chain with its fill on the left is turned round.
	Collector pieces;
	feed({{-1, 2, -1, {10, 10, 0, 10}}, {-1, 2, -1, {0, 0, 10, 0}}, {2, -1, -1, {0, 0, 0, 10}},
		  {-1, 2, -1, {10, 0, 10, 10}}},
		 pieces);
	EXPECT_DOUBLE_EQ(pieces.Area[2], 100.0);
}

TEST(EarClipTesselator, OpenChainsAreNotFilledAndLinesGoOnAsStrips)
{
	Collector out;
	feed({{-1, 0, 3, {0, 0, 10, 0, 10, 10}}, {-1, -1, -1, {0, 0, 5, 5}}, {-2, -2, 1, {1, 1}}}, out);
	EXPECT_TRUE(out.Area.empty()) << "a chain that never closes";
	ASSERT_EQ(out.Strips.size(), 1u) << "only a lined path of two points or more";
	EXPECT_EQ(out.Strips[0], std::make_pair(3, 3));
}

TEST(EarClipTesselator, CurvesAreFlattenedWithinTheToleranceAndABoundedDepth)
{
	using namespace vecta::tesselate_new;
	// A circle of radius 100 from four quadratic curves through the corners of its box.
	const auto circle = [](Collector& out, float tolerance, float scale) {
		const float r = 100.0f * scale;
		begin_shape(&out, tolerance);
		begin_path(-1, 0, -1, r, 0);
		add_curve_segment(r, r, 0, r);
		add_curve_segment(-r, r, -r, 0);
		add_curve_segment(-r, -r, 0, -r);
		add_curve_segment(r, -r, r, 0);
		end_path();
		end_shape();
	};
	Collector coarse, fine, nanTolerance;
	circle(coarse, 1.0f, 1.0f);
	circle(fine, 0.01f, 1.0f);
	circle(nanTolerance, std::nanf(""), 1.0f);
	// The inner square of the four chords (2 r²) and four parabolic segments of 2/3 of their
	// triangles (r² / 2 each): 10/3 r².
	const double exact = 10.0 / 3.0 * 100.0 * 100.0;
	EXPECT_NEAR(fine.Area[0], exact, exact * 1e-4);
	EXPECT_NEAR(coarse.Area[0], exact, exact * 1e-2) << "within what a 1-twip tolerance allows";
	EXPECT_LT(coarse.Points[0], fine.Points[0]);
	EXPECT_EQ(nanTolerance.Points[0], coarse.Points[0]) << "a tolerance that is not a number acts as 1";

	// A huge curve stops halving at its depth bound: at most 1024 segments a curve.
	Collector huge;
	circle(huge, 1.0f, 1.0e30f);
	EXPECT_GT(huge.Points[0], 0);
	EXPECT_LE(huge.Points[0], 3 * (4 * 1024 - 2));
}

TEST(EarClipTesselator, TheWalkStartsASubShapeAtAFlaggedPath)
{
	array<vecta::path> paths;
	const auto square = [](float x0, int fill1, bool newShape) {
		vecta::path p(x0, 0, 0, fill1, 0);
		p.m_new_shape = newShape;
		p.m_edges.push_back(vecta::edge(x0 + 10, 0, x0 + 10, 0));
		p.m_edges.push_back(vecta::edge(x0 + 10, 10, x0 + 10, 10));
		p.m_edges.push_back(vecta::edge(x0, 10, x0, 10));
		p.m_edges.push_back(vecta::edge(x0, 0, x0, 0));
		return p;
	};
	paths.push_back(square(0, 1, false));
	paths.push_back(square(20, 1, true));
	Collector out;
	vecta::tesselate_new::walk(paths, 1.0f, &out);
	EXPECT_EQ(out.Shapes, 2);
	EXPECT_EQ(out.Lists, 2) << "the squares of style 0 are triangulated apart";
	EXPECT_DOUBLE_EQ(out.Area[0], 200.0);
}

} // namespace earclip_test

// Overlaps of two triangles through the polygon tessellator, checked by sampling a grid: a
// sample is covered by the strip exactly when it lies inside both triangles.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "vecta/tesselator_accepter.h"
#include "vecta/triangle_intersector.h"

namespace triangle_intersector_test
{
using vecta::point;

// Twice the signed area of triangle a, b, p: its sign tells which side of the line a to b holds p,
// and zero means p is on it. For a (0, 0), b (10, 0) and p (0, 10) it gives 10 * 10 - 0 * 0 = 100.
float side(const point& a, const point& b, const point& p)
{
	return (b.m_x - a.m_x) * (p.m_y - a.m_y) - (b.m_y - a.m_y) * (p.m_x - a.m_x);
}

// The three signs only have to agree, so either winding works. Both tests are strict: a point on
// an edge is outside, a triangle without area holds nothing, and a NaN fails each comparison.
bool inside(const point* t, const point& p)
{
	const float d0 = side(t[0], t[1], p), d1 = side(t[1], t[2], p), d2 = side(t[2], t[0], p);
	return (d0 > 0 && d1 > 0 && d2 > 0) || (d0 < 0 && d1 < 0 && d2 < 0);
}

// Every run of three consecutive points is one triangle. Their winding alternates along a strip,
// which inside() accepts; fewer than three points cover nothing.
bool insideStrip(const vecta::array<point>& strip, const point& p)
{
	for (int i = 0; i + 2 < strip.size(); ++i)
		if (inside(&strip[i], p))
			return true;
	return false;
}

//! Samples on a grid offset from every integer edge; the number covered, or -1 on a mismatch.
int coveredSamples(const point* a, const point* b, const vecta::array<point>& strip)
{
	int covered = 0;
	// The grid runs well past the cases' corners, which lie between -5 and 15, so a strip that
	// spills outside the overlap is caught too.
	for (float y = -10.3f; y < 20.0f; y += 0.5f)
		for (float x = -10.3f; x < 20.0f; x += 0.5f)
		{
			const point p(x, y);
			const bool want = inside(a, p) && inside(b, p);
			// Checked in both directions: a gap in the strip and an excess both end the count. The
			// -1 keeps "wrong" apart from 0, "rightly empty".
			if (insideStrip(strip, p) != want)
				return -1;
			covered += want ? 1 : 0;
		}
	return covered;
}

struct Case
{
	const char* name;
	point a[3];
	point b[3];
	// Whether the triangles share area; a common edge alone does not count.
	bool overlaps;
};

TEST(TriangleIntersector, TheStripCoversExactlyTheOverlap)
{
	// The "overlapping corners" pair shares just the edge x + y = 10, hence false. The
	// "overlapping" pair meets in the pentagon (2, 0), (6, 0), (9, 3), (4, 8), (2, 8), so its
	// strip needs more than one triangle; "clockwise pair" is the same shape with both windings
	// turned.
	const Case cases[] = {
		{"identical", {{0, 0}, {10, 0}, {0, 10}}, {{0, 0}, {10, 0}, {0, 10}}, true},
		{"disjoint", {{0, 0}, {4, 0}, {0, 4}}, {{10, 10}, {14, 10}, {10, 14}}, false},
		{"opposite windings", {{0, 0}, {10, 0}, {0, 10}}, {{0, 10}, {10, 0}, {0, 0}}, true},
		{"one inside the other", {{-5, -5}, {15, -5}, {-5, 15}}, {{1, 1}, {4, 1}, {1, 4}}, true},
		{"overlapping corners", {{0, 0}, {10, 0}, {0, 10}}, {{10, 10}, {0, 10}, {10, 0}}, false},
		{"overlapping", {{0, 0}, {12, 0}, {0, 12}}, {{2, -4}, {14, 8}, {2, 8}}, true},
		{"clockwise pair", {{0, 0}, {0, 12}, {12, 0}}, {{2, -4}, {2, 8}, {14, 8}}, true},
	};
	// One intersector serves all the cases, so points left over from an earlier overlap would show
	// up in the next one.
	vecta::triangle_intersector intersector;
	for (const Case& c : cases)
	{
		vecta::array<point> strip;
		intersector.process(c.a, c.b, strip);
		const int covered = coveredSamples(c.a, c.b, strip);
		EXPECT_GE(covered, 0) << c.name << ": the strip differs from the overlap";
		EXPECT_EQ(covered > 0, c.overlaps) << c.name;
		if (!c.overlaps)
		{
			// Sampling cannot see slivers without area, so the strip itself must be empty.
			EXPECT_EQ(strip.size(), 0) << c.name;
		}
	}
}

TEST(TriangleIntersector, OppositeWindingsIntersectAsEqualOnes)
{
	const point a[3] = {{0, 0}, {12, 0}, {0, 12}};
	const point b[3] = {{2, -4}, {14, 8}, {2, 8}};
	// The same triangle from its last point to its first, which turns the sign of its area.
	const point reversed[3] = {b[2], b[1], b[0]};
	vecta::triangle_intersector intersector;
	vecta::array<point> same, opposite;
	intersector.process(a, b, same);
	intersector.process(a, reversed, opposite);
	EXPECT_EQ(coveredSamples(a, b, same), coveredSamples(a, b, opposite));
	// Two mismatches would also compare equal, as -1 and -1; a positive count rules that out for
	// both strips.
	EXPECT_GT(coveredSamples(a, b, same), 0);
}

TEST(TriangleIntersector, NonFinitePointsYieldNothing)
{
	const float bad[] = {std::numeric_limits<float>::quiet_NaN(), std::numeric_limits<float>::infinity(),
						 -std::numeric_limits<float>::infinity()};
	vecta::triangle_intersector intersector;
	for (float v : bad)
	{
		const point a[3] = {{0, 0}, {10, 0}, {0, 10}};
		const point b[3] = {{0, 0}, {v, 0}, {0, 10}};
		vecta::array<point> strip;
		intersector.process(a, b, strip);
		EXPECT_EQ(strip.size(), 0);
		// The bad triangle is tried in either argument position.
		intersector.process(b, a, strip);
		EXPECT_EQ(strip.size(), 0);
	}
	// The intersector is usable again afterwards.
	const point a[3] = {{0, 0}, {10, 0}, {0, 10}};
	vecta::array<point> strip;
	intersector.process(a, a, strip);
	EXPECT_GT(coveredSamples(a, a, strip), 0);
}

TEST(TesselatorAccepter, AReportedFanBecomesOneStripWithEveryFanTriangle)
{
	vecta::tesselator_accepter accepter(true, false, true);
	accepter.begin_shape();
	const double fan[5][3] = {{0, 0, 0}, {1, 0, 0}, {2, 1, 0}, {1, 2, 0}, {0, 3, 0}};
	accepter.on_begin(6);
	for (const auto& v : fan)
		accepter.on_vertex(v);
	accepter.on_end();
	vecta::array<point> out;
	vecta::array<std::uint16_t> indices;
	accepter.end_shape(out, indices);
	// Read in threes this gives 1 0 2, 0 2 3, 2 3 0 and 3 0 4: the fan's triangles 0 1 2, 0 2 3
	// and 0 3 4, the middle one twice. Returning to the hub, point 0, is what lets a strip follow
	// a fan.
	const int order[] = {1, 0, 2, 3, 0, 4};
	ASSERT_EQ(out.size(), 6);
	for (int i = 0; i < 6; ++i)
	{
		EXPECT_EQ(out[i].m_x, static_cast<float>(fan[order[i]][0])) << i;
		EXPECT_EQ(out[i].m_y, static_cast<float>(fan[order[i]][1])) << i;
	}
}

TEST(TesselatorAccepter, ListModeIndexesStripsAndFansFromTheirBase)
{
	vecta::tesselator_accepter accepter(false, false, false);
	accepter.begin_shape();
	const double strip[4][3] = {{0, 0, 0}, {1, 0, 0}, {0, 1, 0}, {1, 1, 0}};
	accepter.on_begin(5);
	for (const auto& v : strip)
		accepter.on_vertex(v);
	accepter.on_end();
	accepter.on_begin(6);
	for (const auto& v : strip)
		accepter.on_vertex(v);
	accepter.on_end();
	vecta::array<point> out;
	vecta::array<std::uint16_t> indices;
	accepter.end_shape(out, indices);
	EXPECT_EQ(out.size(), 8);
	// The strip's points 0 to 3 give 0 1 2 and 1 2 3. The fan's points are stored after them, so
	// its hub is index 4 and its triangles are 4 5 6 and 4 6 7.
	const std::uint16_t want[] = {0, 1, 2, 1, 2, 3, 4, 5, 6, 4, 6, 7};
	ASSERT_EQ(indices.size(), 12);
	for (int i = 0; i < 12; ++i)
		EXPECT_EQ(indices[i], want[i]) << i;
}

TEST(TesselatorAccepter, ARunOutPoolOrATessellatorErrorYieldsNothing)
{
	vecta::tesselator_accepter accepter(true, false, false);
	accepter.begin_shape();
	accepter.on_begin(4);
	const double v[3] = {0, 0, 0};
	accepter.on_vertex(v);
	accepter.on_vertex(v);
	accepter.on_vertex(v);
	accepter.on_end();
	// The error comes after a completed primitive, so the points already taken have to be dropped
	// as well.
	accepter.on_error();
	vecta::array<point> out;
	vecta::array<std::uint16_t> indices;
	accepter.end_shape(out, indices);
	EXPECT_EQ(out.size(), 0) << "no strip read half built";

	accepter.begin_shape();
	std::vector<point> ring;
	// One point more than the pool holds, all distinct: the divisor is the point count, so the
	// last does not fall on the first.
	for (int i = 0; i < vecta::tesselator_accepter::kPoolSize + 1; ++i)
	{
		const float angle = 6.2831853f * static_cast<float>(i) / (vecta::tesselator_accepter::kPoolSize + 1);
		ring.emplace_back(100.0f * std::cos(angle), 100.0f * std::sin(angle));
	}
	EXPECT_FALSE(accepter.add_contour(ring.data(), static_cast<int>(ring.size())));
	accepter.end_shape(out, indices);
	EXPECT_EQ(out.size(), 0);
	EXPECT_LE(vecta::tesselator_accepter::pool_used(), vecta::tesselator_accepter::kPoolSize);
}

} // namespace triangle_intersector_test

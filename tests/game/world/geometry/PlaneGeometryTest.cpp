/*
 * Checks the flat and spatial distance helpers with small figures whose answers can be worked out
 * by hand: crossing segments, touching capsules and circles, nearest points, and a circle pushed
 * off a capsule. Output parameters mostly start at -7, a value none of the expected results has,
 * so a function that forgets to write one is noticed. Segments and capsules of zero length get
 * cases of their own, since dividing by their length would give NaN.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "Game/World/Geometry/PlaneGeometry.h"

namespace
{
using lumora::core::vector2df;
using lumora::core::vector3df;

// T runs along S and U along O, both from 0 at the first end to 1 at the second. In the second
// case O crosses S at (1, 0), a quarter of the way along each. In the fifth the lines meet at (1,
// 1), but that is U = 1.25, so there is no crossing.
TEST(PlaneGeometry, SegmentsCrossOnlyWithinBothAndNeverWhenParallel)
{
	struct SCase
	{
		Segment2D S, O;
		bool Crosses;
		float T, U, X, Y;
	};
	const std::vector<SCase> cases = {
		{{0, 0, 2, 2}, {0, 2, 2, 0}, true, 0.5f, 0.5f, 1, 1},
		{{0, 0, 4, 0}, {1, -1, 1, 3}, true, 0.25f, 0.25f, 1, 0},
		{{0, 0, 2, 2}, {0, 1, 2, 3}, false, 0, 0, 0, 0},     // parallel, boxes overlapping
		{{0, 0, 2, 2}, {1, 1, 3, 3}, false, 0, 0, 0, 0},     // on one line
		{{0, 0, 2, 2}, {2, 0, 1.2f, 0.8f}, false, 0, 0, 0, 0}, // the lines cross beyond o's end
		{{0, 0, 1, 0}, {2, -1, 2, 1}, false, 0, 0, 0, 0},    // apart
	};
	for (const SCase& c : cases)
	{
		SCOPED_TRACE(std::to_string(c.O.x1) + "," + std::to_string(c.O.y1));
		float t = -7, u = -7;
		vector2df p(-7, -7);
		ASSERT_EQ(segmentsIntersect(c.S, c.O, t, u, p), c.Crosses);
		// After a miss the outputs are left unchecked, so callers should not rely on them.
		if (!c.Crosses)
			continue;
		EXPECT_FLOAT_EQ(t, c.T);
		EXPECT_FLOAT_EQ(u, c.U);
		EXPECT_FLOAT_EQ(p.X, c.X);
		EXPECT_FLOAT_EQ(p.Y, c.Y);
	}
}

// The two segments run parallel at a distance of 1. Radii of 0.6 and 0.5 add up to 1.1 and touch,
// while 0.4 and 0.5 reach just 0.9.
TEST(PlaneGeometry, CapsulesTouchWhenTheRadiiBridgeTheGap)
{
	struct SCase
	{
		float Ra, Rb;
		bool Touch;
	};
	for (const SCase& c : std::vector<SCase>{{0.6f, 0.5f, true}, {0.4f, 0.5f, false}})
	{
		SCOPED_TRACE(c.Ra);
		float ta = -7, tb = -7;
		vector2df p;
		const Capsule2D a(0, 0, 2, 0, c.Ra), b(0, 1, 2, 1, c.Rb);
		ASSERT_EQ(capsulesTouch(a, b, ta, tb, p), c.Touch);
		if (c.Touch)
		{
			// b's first end is the one within reach of a's segment.
			EXPECT_FLOAT_EQ(ta, 0.0f);
			EXPECT_FLOAT_EQ(tb, 0.0f);
		}
		else
		{
			// Without contact both positions are set to -1, which no point on a segment can have.
			EXPECT_FLOAT_EQ(ta, -1.0f);
			EXPECT_FLOAT_EQ(tb, -1.0f);
		}
	}
	float ta = -7, tb = -7;
	vector2df p;
	// These segments cross at their middles, so they touch however small the radii are, and the
	// contact is the crossing point.
	ASSERT_TRUE(capsulesTouch(Capsule2D(0, 0, 2, 2, 0.1f), Capsule2D(0, 2, 2, 0, 0.1f), ta, tb, p));
	EXPECT_FLOAT_EQ(ta, 0.5f);
	EXPECT_FLOAT_EQ(tb, 0.5f);
	EXPECT_FLOAT_EQ(p.X, 1.0f);
}

TEST(PlaneGeometry, NearestPointsClampToTheEndsAndAZeroLengthSegmentGivesItsStart)
{
	const vector3df a(1, 2, 3), b(5, 2, 3);
	struct SCase
	{
		vector3df End, Point, Expected;
	};
	// In order: a point before the start, one beyond the end, one beside the inside at x = 2, and
	// a segment whose two ends are both a.
	const std::vector<SCase> cases = {
		{b, {0, 9, 9}, a}, {b, {8, -9, 0}, b}, {b, {2, 7, 7}, {2, 2, 3}}, {a, {4, 4, 4}, a}};
	for (const SCase& c : cases)
	{
		const vector3df got = closestPointOnSegment3D(a, c.End, c.Point);
		EXPECT_FLOAT_EQ(got.X, c.Expected.X);
		EXPECT_FLOAT_EQ(got.Y, c.Expected.Y);
		EXPECT_FLOAT_EQ(got.Z, c.Expected.Z);
	}

	float t = -7;
	const vector2df p = nearestPointOnSegment(3, 4, 3, 4, vector2df(9, 9), t);
	EXPECT_EQ(t, 0.0f);
	EXPECT_EQ(p.X, 3.0f);
	EXPECT_EQ(p.Y, 4.0f);
	// A zero-length capsule is a circle: the contact tests stay finite.
	vector2df at;
	// The centres are 1 apart: 0.6 + 0.5 reaches across, 0.4 + 0.5 in the next check does not.
	EXPECT_TRUE(circleTouchesCapsule(Circle2D(3, 5, 0.6f), Capsule2D(3, 4, 3, 4, 0.5f), t, at));
	EXPECT_FALSE(circleTouchesCapsule(Circle2D(3, 5, 0.4f), Capsule2D(3, 4, 3, 4, 0.5f), t, at));
	float tb = -7;
	EXPECT_TRUE(capsulesTouch(Capsule2D(0, 0, 0, 0, 0.5f), Capsule2D(0, 0.9f, 0, 0.9f, 0.5f), t, tb, at));
	EXPECT_FALSE(std::isnan(t) || std::isnan(tb) || std::isnan(at.X) || std::isnan(at.Y));
}

TEST(PlaneGeometry, ACircleInTheWayIsPushedBesideTheCapsule)
{
	float t = -7;
	vector2df p;
	// The circle stands 0.5 beside the middle of a capsule from (0, 0) to (4, 0).
	ASSERT_FALSE(pushCircleOffCapsule(Circle2D(2, 0.5f, 0.3f), Capsule2D(0, 0, 4, 0, 0.2f), t, p));
	EXPECT_FLOAT_EQ(t, 0.5f);
	// v = (0, -0.5) + (-2, -0.5), normalised, times 0.3 + 0.2 + 0.1.
	const float length = std::sqrt(4.0f + 1.0f);
	EXPECT_NEAR(p.X, 2.0f - 2.0f / length * 0.6f, 1e-5f);
	EXPECT_NEAR(p.Y, 0.5f - 1.0f / length * 0.6f, 1e-5f);

	// At 0.61 the circle is beyond even 0.3 + 0.2 + 0.1 = 0.6, so the way is free and the result
	// is the capsule's far end with t = 1.
	ASSERT_TRUE(pushCircleOffCapsule(Circle2D(2, 0.61f, 0.3f), Capsule2D(0, 0, 4, 0, 0.2f), t, p));
	EXPECT_EQ(t, 1.0f);
	EXPECT_EQ(p.X, 4.0f);
	EXPECT_EQ(p.Y, 0.0f);
}

} // namespace

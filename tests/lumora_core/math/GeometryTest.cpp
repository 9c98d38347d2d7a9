/*
 * Checks the box, plane and triangle types on small cases that can be worked out by hand. The
 * triangle tests build on one another: first the point test and the intersection of an endless
 * line with the plane, then the limited segment, which has to pass both. Tables give edge cases a
 * name, and coordinates are mostly exact in float, so many results are compared without a
 * tolerance.
 */
#include "lumora/core/aabbox3d.h"
#include "lumora/core/line3d.h"
#include "lumora/core/plane3d.h"
#include "lumora/core/triangle3d.h"

#include <gtest/gtest.h>

using lumora::core::aabbox3df;
using lumora::core::line3df;
using lumora::core::plane3df;
using lumora::core::triangle3df;
using lumora::core::vector3df;

TEST(Aabbox3d, DefaultIsTheUnitCubeAroundTheOrigin)
{
	// A default box is not empty. Points added to it would be joined with this cube, so a box
	// meant to enclose points has to start from the first of them.
	const aabbox3df box;
	EXPECT_EQ(box.MinEdge, vector3df(-1, -1, -1));
	EXPECT_EQ(box.MaxEdge, vector3df(1, 1, 1));
}

TEST(Aabbox3d, AddingPointsAndBoxesWidensEachAxis)
{
	// Built from one point, the box has both edges there and no volume.
	aabbox3df box(vector3df(0, 0, 0));
	box.addInternalPoint(vector3df(2, -1, 0));
	box.addInternalPoint(vector3df(1, 1, -3));
	EXPECT_EQ(box, aabbox3df(0, -1, -3, 2, 1, 0));

	box.addInternalBox(aabbox3df(-5, 0, 0, 0, 4, 1));
	// Each axis and side is decided separately: x takes its minimum from the new box and keeps its
	// old maximum, while y does the reverse.
	EXPECT_EQ(box, aabbox3df(-5, -1, -3, 2, 4, 1));

	// A box inside changes nothing.
	box.addInternalBox(aabbox3df(0, 0, 0, 1, 1, 0));
	EXPECT_EQ(box, aabbox3df(-5, -1, -3, 2, 4, 1));
	EXPECT_EQ(box.getCenter(), vector3df(-1.5f, 1.5f, -1));
	EXPECT_EQ(box.getExtent(), vector3df(7, 5, 4));
}

TEST(Aabbox3d, Intersection)
{
	const aabbox3df box(0, 0, 0, 2, 2, 2);
	struct Case { const char* name; aabbox3df other; bool intersects; };
	const Case cases[] = {
		{"overlapping", {1, 1, 1, 3, 3, 3}, true},
		{"inside", {0.5f, 0.5f, 0.5f, 1, 1, 1}, true},
		{"enclosing", {-1, -1, -1, 3, 3, 3}, true},
		{"touching a face", {2, 0, 0, 3, 2, 2}, true},
		{"apart on x only", {2.1f, 0, 0, 3, 2, 2}, false},
		{"apart on z only", {0, 0, -3, 2, 2, -0.5f}, false},
	};
	for (const Case& c : cases)
	{
		EXPECT_EQ(box.intersectsWithBox(c.other), c.intersects) << c.name;
		// Asked from both sides, since the answer must not depend on which box is the receiver.
		EXPECT_EQ(c.other.intersectsWithBox(box), c.intersects) << c.name;
	}
	// The same corner is inside for the inclusive test and outside for the strict one.
	EXPECT_TRUE(box.isPointInside(vector3df(2, 2, 2)));
	EXPECT_FALSE(box.isPointTotalInside(vector3df(2, 2, 2)));
	// The argument is the inner box and the receiver the enclosing one, which the name does not
	// make obvious.
	EXPECT_TRUE(box.isFullInside(aabbox3df(0.5f, 0.5f, 0.5f, 1, 1, 1)));
}

TEST(Plane3d, SignedDistanceIsNormalDotPointPlusD)
{
	const plane3df up(vector3df(0, 0, 1), -2.0f);
	EXPECT_EQ(up.getDistanceTo(vector3df(5, 5, 5)), 3.0f);
	EXPECT_EQ(up.getDistanceTo(vector3df(0, 0, 0)), -2.0f);

	plane3df p;
	p.setPlane(vector3df(1, 2, 3), vector3df(1, 0, 0));
	// The arguments are a point and a normal. D is minus their dot product, so the point itself
	// gets distance 0.
	EXPECT_EQ(p.D, -1.0f);
	EXPECT_EQ(p.getDistanceTo(vector3df(4, 0, 0)), 3.0f);
}

namespace
{
// Right triangle in the plane z = 0.
const triangle3df kFloor(vector3df(0, 0, 0), vector3df(4, 0, 0), vector3df(0, 4, 0));
} // namespace

TEST(Triangle3d, ContainsPointBySameSideTests)
{
	// Edges and corners count as inside. A point on an edge's line but beyond its end, such as (5,
	// 0, 0), has to be rejected by the other edges. The hypotenuse is x + y = 4.
	struct Case { const char* name; vector3df p; bool inside; };
	const Case cases[] = {
		{"interior", {1, 1, 0}, true},
		{"corner A", {0, 0, 0}, true},
		{"corner C", {0, 4, 0}, true},
		{"on edge AB", {2, 0, 0}, true},
		{"on edge BC", {2, 2, 0}, true},
		{"beyond B on AB's line", {5, 0, 0}, false},
		{"beyond A on CA's line", {0, -1, 0}, false},
		{"past the hypotenuse", {2.5f, 2.5f, 0}, false},
	};
	for (const Case& c : cases)
		EXPECT_EQ(kFloor.containsPoint(c.p), c.inside) << c.name;
}

TEST(Triangle3d, PlaneLineIntersection)
{
	vector3df hit(9, 9, 9);
	// The second vector is a direction, not an end point: z falls from 5 to 0 after 2.5 steps.
	ASSERT_TRUE(kFloor.intersectPlaneWithLine(vector3df(1, 2, 5), vector3df(0, 0, -2), hit));
	EXPECT_TRUE(hit.equals(vector3df(1, 2, 0)));

	// The winding (normal sign) does not matter.
	const triangle3df flipped(kFloor.pointA, kFloor.pointC, kFloor.pointB);
	ASSERT_TRUE(flipped.intersectPlaneWithLine(vector3df(7, -3, 5), vector3df(1, 0, -1), hit));
	// The hit lies far outside the triangle; this method tests only its plane.
	EXPECT_TRUE(hit.equals(vector3df(12, -3, 0)));

	// Parallel, and nearly so within the 1e-6 tolerance.
	const vector3df before(4, 4, 4);
	// A failed call must leave the caller's point untouched.
	hit = before;
	EXPECT_FALSE(kFloor.intersectPlaneWithLine(vector3df(0, 0, 1), vector3df(1, 0, 0), hit));
	EXPECT_FALSE(kFloor.intersectPlaneWithLine(vector3df(0, 0, 1), vector3df(1, 0, 5e-7f), hit));
	EXPECT_EQ(hit, before);
}

TEST(Triangle3d, LimitedLineMustReachThePlaneInsideTheTriangle)
{
	struct Case { const char* name; line3df segment; bool hits; };
	const Case cases[] = {
		{"stops 0.01 short", {1, 1, 1, 1, 1, 0.01f}, false},
		{"extended by 0.02", {1, 1, 1, 1, 1, -0.01f}, true},
		{"from below", {1, 1, -1, 1, 1, 1}, true},
		{"starts past the plane", {1, 1, -0.5f, 1, 1, -1}, false},
		{"crosses outside", {3, 3, 1, 3, 3, -1}, false},
		{"parallel in the plane", {0, 1, 0, 4, 1, 0}, false},
	};
	for (const Case& c : cases)
	{
		vector3df hit;
		EXPECT_EQ(kFloor.intersectLimitedLine(c.segment, hit), c.hits) << c.name;
		if (c.hits)
		{
			EXPECT_TRUE(hit.equals(vector3df(1, 1, 0))) << c.name;
		}
	}
}

TEST(Triangle3d, PlaneThroughTheTriangle)
{
	const triangle3df t(vector3df(0, 0, 1), vector3df(1, 0, 1), vector3df(0, 1, 1));
	const plane3df p = t.getPlane();
	// The points run counterclockwise seen from above, yet the normal points down, so code that
	// depends on the facing side must expect this sign. D = 1 puts z = 1 at distance 0.
	EXPECT_EQ(p.Normal, vector3df(0, 0, -1));
	EXPECT_EQ(p.D, 1.0f);

	const triangle3df degenerate(vector3df(1, 1, 1), vector3df(2, 2, 2), vector3df(3, 3, 3));
	const plane3df none = degenerate.getPlane();
	// Points on one line have no normal. The result is zeros rather than NaN, which gives each
	// finite point the distance 0.
	EXPECT_EQ(none.Normal, vector3df(0, 0, 0));
	EXPECT_EQ(none.D, 0.0f);
}

/*
 * Covers the small value types that other code passes around: vectors, rectangles, dimensions,
 * positions and the byte order codes. The tests fix both their memory layout and their arithmetic,
 * with the edge cases that callers lean on, such as zero vectors, exclusive rectangle edges and
 * truncating conversions.
 */
#include "lumora/core/EEndian.h"
#include "lumora/core/dimension2d.h"
#include "lumora/core/line3d.h"
#include "lumora/core/position2d.h"
#include "lumora/core/rect.h"
#include "lumora/core/vector2d.h"
#include "lumora/core/vector3d.h"
#include "lumora/core/vector4d.h"

#include <gtest/gtest.h>

using lumora::core::dimension2df;
using lumora::core::dimension2di;
using lumora::core::position2di;
using lumora::core::recti;
using lumora::core::vector2df;
using lumora::core::vector3df;
using lumora::core::vector3di;
using lumora::core::vector4df;

TEST(ValueTypes, LayoutsAreTheirComponentsInOrder)
{
	static_assert(sizeof(vector3df) == 12 && sizeof(vector4df) == 16 && sizeof(vector2df) == 8);
	static_assert(sizeof(recti) == 16 && sizeof(dimension2di) == 8 && sizeof(position2di) == 8);
	static_assert(sizeof(lumora::core::line3df) == 24);
	const recti r(1, 2, 3, 4);
	// Reads the rectangle as four plain ints, so left, top, right and bottom must stay in this
	// order without padding.
	const int* v = reinterpret_cast<const int*>(&r);
	EXPECT_EQ(v[0], 1);
	EXPECT_EQ(v[1], 2);
	EXPECT_EQ(v[2], 3);
	EXPECT_EQ(v[3], 4);
}

TEST(Vector3d, ArithmeticCrossAndLength)
{
	const vector3df a(1, 2, 3), b(4, 5, 6);
	EXPECT_EQ(a + b, vector3df(5, 7, 9));
	EXPECT_EQ(b - a, vector3df(3, 3, 3));
	EXPECT_EQ(a * 2.0f, vector3df(2, 4, 6));
	EXPECT_EQ(2.0f * a, vector3df(2, 4, 6));
	EXPECT_EQ(a.dotProduct(b), 32.0f);
	// (2*6 - 3*5, 3*4 - 1*6, 1*5 - 2*4) is (-3, 6, -3); swapping the operands would flip each
	// sign.
	EXPECT_EQ(a.crossProduct(b), vector3df(-3, 6, -3));
	EXPECT_EQ(vector3df(1, 0, 0).crossProduct(vector3df(0, 1, 0)), vector3df(0, 0, 1));
	EXPECT_EQ(vector3df(3, 4, 12).getLength(), 13.0f);
	EXPECT_EQ(vector3df(3, 4, 12).getLengthSQ(), 169.0f);
}

TEST(Vector3d, NormaliseLeavesAZeroVectorAlone)
{
	vector3df v(3, 0, 4);
	v.normalize();
	EXPECT_TRUE(v.equals(vector3df(0.6f, 0, 0.8f)));
	vector3df zero;
	zero.normalize();
	EXPECT_EQ(zero, vector3df(0, 0, 0));
	// A reciprocal length held as an integer would be 1/7 = 0 and wipe out the vector, so the
	// component type must not limit the scaling.
	vector3di i(0, 7, 0);
	i.normalize();
	EXPECT_EQ(i, vector3di(0, 1, 0));
	vector2df w(0, 0);
	w.normalize();
	EXPECT_EQ(w, vector2df(0, 0));
}

TEST(Rect, RightAndBottomAreExclusive)
{
	// Width is 14 - 10 = 4 and covers columns 10 to 13; column 14 is already outside.
	const recti r(10, 20, 14, 23);
	EXPECT_EQ(r.getWidth(), 4);
	EXPECT_EQ(r.getHeight(), 3);
	EXPECT_EQ(r.getSize(), dimension2di(4, 3));

	struct Case { const char* name; position2di p; bool inside; };
	const Case cases[] = {
		{"upper-left corner", {10, 20}, true},
		{"last column and row", {13, 22}, true},
		{"right edge", {14, 21}, false},
		{"bottom edge", {11, 23}, false},
		{"left of it", {9, 21}, false},
	};
	for (const Case& c : cases)
		EXPECT_EQ(r.isPointInside(c.p), c.inside) << c.name;

	EXPECT_EQ(recti(position2di(1, 2), dimension2di(3, 4)), recti(1, 2, 4, 6));
}

TEST(Rect, ClippingAndCollision)
{
	recti a(0, 0, 10, 10);
	// Takes the larger of the left and top edges and the smaller of the right and bottom ones:
	// left 5, top 0, right 10, bottom 8.
	a.clipAgainst(recti(5, -5, 20, 8));
	EXPECT_EQ(a, recti(5, 0, 10, 8));

	// Without overlap the plain edge rule would give left 6 and right 4; the result has to
	// collapse to an empty rectangle that is still valid, not an inverted one.
	recti apart(0, 0, 4, 4);
	apart.clipAgainst(recti(6, 6, 9, 9));
	EXPECT_TRUE(apart.isValid());
	EXPECT_TRUE(apart.isEmpty());

	const recti r(0, 0, 4, 4);
	EXPECT_TRUE(r.isRectCollided(recti(3, 3, 5, 5)));
	EXPECT_FALSE(r.isRectCollided(recti(4, 0, 8, 4))); // shares only the exclusive edge

	recti swapped(5, 6, 1, 2);
	swapped.repair();
	EXPECT_EQ(swapped, recti(1, 2, 5, 6));
	EXPECT_EQ(recti(2, 4, 6, 8) + position2di(1, -1), recti(3, 3, 7, 7));
}

TEST(Dimension2d, ConvertsBetweenComponentTypes)
{
	const dimension2df f(dimension2di(480, 320));
	EXPECT_EQ(f, dimension2df(480.0f, 320.0f));
	// Conversion cuts toward zero, so -2.9 becomes -2 and not -3.
	EXPECT_EQ(dimension2di(dimension2df(2.9f, -2.9f)), dimension2di(2, -2));
}

TEST(EEndian, OnlyCodeOneSwaps)
{
	using namespace lumora::os;
	EXPECT_FALSE(isByteSwapped(EE_NATIVE));
	EXPECT_TRUE(isByteSwapped(EE_BIG_ENDIAN));
	EXPECT_FALSE(isByteSwapped(EE_LITTLE_ENDIAN));
	EXPECT_FALSE(isByteSwapped(static_cast<E_ENDIAN>(7)));
	EXPECT_STREQ(EndianNames[EE_BIG_ENDIAN], "big");
	// The name table ends with a null entry at the index EE_COUNT.
	EXPECT_EQ(EndianNames[EE_COUNT], nullptr);
}

/*
 * Checks the matrix class: its memory layout, identity flag, products, inverse, and transforms of
 * points, directions and boxes. Elements are stored by column, so the translation sits in elements
 * 12 to 14. The flag is kept apart from the sixteen floats, and setProduct, setAffineProduct and
 * getInverse trust it without looking at the values. Several tests therefore flag matrices that
 * are not the identity, which shows whether a shortcut or the arithmetic was used. Small helpers
 * build the inputs, and results are compared either by bytes or within a tolerance.
 */
#include "lumora/core/CMatrix4.h"

#include <gtest/gtest.h>

#include <cstddef>
#include <cstring>

using lumora::core::aabbox3df;
using lumora::core::IdentityMatrix;
using lumora::core::matrix4;
using lumora::core::vector3df;

namespace
{

// Values are given in storage order, one column after another, and missing ones stay zero. The
// flag is passed on as given, even if the values are not the identity. More than 16 values would
// overrun the array.
matrix4 fromElements(std::initializer_list<float> values, bool flag = false)
{
	float e[16] = {};
	int i = 0;
	for (float v : values)
		e[i++] = v;
	return matrix4(e, flag);
}

// Elements 1..16 in storage order: easy to follow by hand.
matrix4 counting(float first)
{
	float e[16];
	for (int i = 0; i < 16; ++i)
		e[i] = first + (float)i;
	return matrix4(e);
}

matrix4 translation(float x, float y, float z)
{
	// A default matrix is the identity, so only elements 12 to 14 need setting; setTranslation
	// also clears the flag.
	matrix4 m;
	m.setTranslation(vector3df(x, y, z));
	return m;
}

matrix4 diagonal(float a, float b, float c, float d)
{
	return fromElements({a, 0, 0, 0, 0, b, 0, 0, 0, 0, c, 0, 0, 0, 0, d});
}

// 90 degrees about z: the x axis turns into +y for a point, with a translation.
matrix4 quarterTurnZ(float tx, float ty, float tz)
{
	return fromElements({0, 1, 0, 0, -1, 0, 0, 0, 0, 0, 1, 0, tx, ty, tz, 1});
}

bool sameBytes(const matrix4& a, const matrix4& b)
{
	// Compares the floats bit for bit, plus the flag and the three bytes after it. Unlike ==, it
	// tells 0.0 from -0.0.
	return std::memcmp(&a, &b, sizeof(matrix4)) == 0;
}

// Checks only as many elements as are listed and ignores the identity flag, so tests check the
// flag separately.
void expectNear(const matrix4& m, std::initializer_list<float> expected, float tolerance = 1e-5f)
{
	int i = 0;
	for (float v : expected)
	{
		EXPECT_NEAR(m[i], v, tolerance) << "element " << i;
		++i;
	}
}

} // namespace

TEST(CMatrix4, RecordIsSixteenFloatsThenTheFlagByte)
{
	static_assert(sizeof(matrix4) == 68);
	matrix4 m;
	const unsigned char* bytes = reinterpret_cast<const unsigned char*>(&m);
	EXPECT_EQ(bytes[64], 1);
	// The padding must be zero, because comparing matrices as raw bytes includes it.
	EXPECT_EQ(bytes[65], 0);
	EXPECT_EQ(bytes[66], 0);
	EXPECT_EQ(bytes[67], 0);
	EXPECT_EQ(m.pointer()[15], 1.0f);
}

TEST(CMatrix4, SharedIdentityIsFlagged)
{
	EXPECT_TRUE(IdentityMatrix.getIdentityFlag());
	EXPECT_TRUE(IdentityMatrix.isIdentity());
	for (int i = 0; i < 16; ++i)
		EXPECT_EQ(IdentityMatrix[i], (i % 5) == 0 ? 1.0f : 0.0f);
}

// A returned reference or pointer can be written through later without the class noticing, so
// handing one out already has to clear the flag. It does not matter that these cases write
// identity values or nothing at all.
TEST(CMatrix4, EveryNonConstAccessClearsTheFlagAndConstAccessKeepsIt)
{
	struct Case { const char* name; void (*touch)(matrix4&); };
	const Case cases[] = {
		{"operator[]", [](matrix4& m) { m[0] = 1.0f; }},
		{"operator()", [](matrix4& m) { m(0, 0) = 1.0f; }},
		{"pointer", [](matrix4& m) { (void)m.pointer(); }},
		{"setTranslation", [](matrix4& m) { m.setTranslation(vector3df(0, 0, 0)); }},
	};
	for (const Case& c : cases)
	{
		matrix4 m;
		c.touch(m);
		EXPECT_FALSE(m.getIdentityFlag()) << c.name;
		EXPECT_TRUE(m.isIdentity()) << c.name; // the values are still those of the identity
	}
	// A const object selects the const overloads, which cannot change the values and so leave the
	// flag set.
	const matrix4 k;
	(void)k[3];
	(void)k(1, 2);
	(void)k.pointer();
	EXPECT_TRUE(k.getIdentityFlag());
}

TEST(CMatrix4, RowColumnAccessIsColumnMajor)
{
	const matrix4 m = counting(0.0f);
	// The index is column * 4 + row, here 3 * 4 + 1.
	EXPECT_EQ(m(1, 3), 13.0f); // row 1 of column 3 is element 13: the translation's y
	EXPECT_EQ(m(3, 0), 3.0f);
}

TEST(CMatrix4, SetProductComputesAtimesBWithBAppliedFirst)
{
	const matrix4 a = counting(1.0f);  // 1..16
	const matrix4 b = counting(17.0f); // 17..32
	matrix4 out;
	matrix4::setProduct(out, a, b);
	// The output starts as a flagged default matrix; a flag left standing would make later
	// products skip these values.
	EXPECT_FALSE(out.getIdentityFlag());
	// Row 0 of a (1, 5, 9, 13) times column 0 of b. Whole numbers this small are exact in float,
	// so EXPECT_EQ is enough.
	EXPECT_EQ(out[0], 538.0f);  // 1·17 + 5·18 + 9·19 + 13·20
	EXPECT_EQ(out[6], 830.0f);  // 3·21 + 7·22 + 11·23 + 15·24
	EXPECT_EQ(out[15], 1240.0f); // 4·29 + 8·30 + 12·31 + 16·32

	// Translate after scaling: p -> (2x + 1, 3y + 2, 4z + 3).
	matrix4::setProduct(out, translation(1, 2, 3), diagonal(2, 3, 4, 1));
	// The translation stays 1, 2, 3 because it comes last; in the opposite order it would be
	// scaled to 2, 6, 12.
	expectNear(out, {2, 0, 0, 0, 0, 3, 0, 0, 0, 0, 4, 0, 1, 2, 3, 1});
}

TEST(CMatrix4, SetProductCopiesWhenAnOperandIsFlaggedIdentity)
{
	// Flagged matrices with non-identity floats show that the shortcut does no arithmetic.
	const matrix4 flaggedA = fromElements({9, 9, 9, 9, 9, 9, 9, 9, 9, 9, 9, 9, 9, 9, 9, 9}, true);
	const matrix4 flaggedB = fromElements({7, 7, 7, 7, 7, 7, 7, 7, 7, 7, 7, 7, 7, 7, 7, 7}, true);
	const matrix4 plain = counting(1.0f);

	struct Case { const char* name; const matrix4& a; const matrix4& b; const matrix4& expected; };
	const Case cases[] = {
		{"a flagged", flaggedA, plain, plain},
		{"b flagged", plain, flaggedB, plain},
		{"both flagged", flaggedA, flaggedB, flaggedB},
	};
	for (const Case& c : cases)
	{
		// Filled with values from neither operand, so that an output left untouched would be
		// noticed.
		matrix4 out = diagonal(5, 5, 5, 5);
		matrix4::setProduct(out, c.a, c.b);
		EXPECT_TRUE(sameBytes(out, c.expected)) << c.name;
	}
}

TEST(CMatrix4, ProductOperatorTakesNoShortcut)
{
	const matrix4 flagged = fromElements({2, 0, 0, 0, 0, 2, 0, 0, 0, 0, 2, 0, 0, 0, 0, 1}, true);
	const matrix4 r = flagged * translation(1, 1, 1);
	EXPECT_FALSE(r.getIdentityFlag());
	// A shortcut would return the plain translation by 1; the arithmetic scales it to 2. The
	// result is never flagged, not even for the identity times itself below.
	expectNear(r, {2, 0, 0, 0, 0, 2, 0, 0, 0, 0, 2, 0, 2, 2, 2, 1});
	const matrix4 i = matrix4() * matrix4();
	EXPECT_FALSE(i.getIdentityFlag());
	EXPECT_TRUE(i.isIdentity());
}

// The output may be either operand, so the inputs must be read before they are overwritten. Note
// the argument order: setProduct takes the output first, setAffineProduct last.
TEST(CMatrix4, ProductsMayWriteIntoAnOperand)
{
	matrix4 a = translation(1, 2, 3);
	matrix4::setProduct(a, a, diagonal(2, 2, 2, 1));
	expectNear(a, {2, 0, 0, 0, 0, 2, 0, 0, 0, 0, 2, 0, 1, 2, 3, 1});
	matrix4 b = diagonal(2, 2, 2, 1);
	matrix4::setAffineProduct(translation(1, 2, 3), b, b);
	expectNear(b, {2, 0, 0, 0, 0, 2, 0, 0, 0, 0, 2, 0, 1, 2, 3, 1});
}

TEST(CMatrix4, AffineProductUsesOnlyRotationAndTranslation)
{
	// The second matrix has a bottom row that must not be read.
	matrix4 second = translation(1, 0, 0);
	second[3] = 5.0f;
	second[15] = 7.0f;
	matrix4 out;
	matrix4::setAffineProduct(quarterTurnZ(10, 0, 0), second, out);
	EXPECT_FALSE(out.getIdentityFlag());
	// The second translation (1, 0, 0) turns into (0, 1, 0) and gains 10 on x. The 5 and 7 have no
	// effect, and the bottom row comes out as 0, 0, 0, 1.
	expectNear(out, {0, 1, 0, 0, -1, 0, 0, 0, 0, 0, 1, 0, 10, 1, 0, 1});
}

TEST(CMatrix4, AffineProductCopiesAFlaggedOperandsPartnerBitForBit)
{
	const matrix4 flagged = fromElements({3, 3, 3, 3, 3, 3, 3, 3, 3, 3, 3, 3, 3, 3, 3, 3}, true);
	matrix4 partner = quarterTurnZ(4, 5, 6);
	// In the shortcut this 8 survives, whereas the computed path would replace it with 0.
	partner[3] = 8.0f; // copied as it is, bottom row included

	matrix4 out;
	matrix4::setAffineProduct(flagged, partner, out);
	EXPECT_TRUE(sameBytes(out, partner));
	matrix4::setAffineProduct(partner, flagged, out);
	EXPECT_TRUE(sameBytes(out, partner));
	matrix4::setAffineProduct(flagged, IdentityMatrix, out);
	EXPECT_TRUE(sameBytes(out, IdentityMatrix));
}

TEST(CMatrix4, InverseOfScaleAndTranslation)
{
	matrix4 m;
	matrix4::setProduct(m, translation(1, 2, 3), diagonal(2, 4, 5, 1));
	matrix4 inv;
	ASSERT_TRUE(m.getInverse(inv));
	EXPECT_FALSE(inv.getIdentityFlag());
	// The scales become 1/2, 1/4 and 1/5, and the translation is divided by them and negated:
	// -1/2, -2/4, -3/5.
	expectNear(inv, {0.5f, 0, 0, 0, 0, 0.25f, 0, 0, 0, 0, 0.2f, 0, -0.5f, -0.5f, -0.6f, 1});
}

TEST(CMatrix4, InverseOfAGeneralMatrixUndoesIt)
{
	// Rotation, scale, translation and a projective bottom row.
	const matrix4 m = fromElements({0, 2, 0, 0.5f, -3, 0, 0, 0, 0, 0, 1, 1, 4, 5, 6, 2});
	matrix4 inv;
	ASSERT_TRUE(m.getInverse(inv));
	// Multiplied from both sides, so that a transposed or partly wrong inverse does not pass.
	expectNear(m * inv, {1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1});
	expectNear(inv * m, {1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1});

	matrix4 inPlace = m;
	ASSERT_TRUE(inPlace.makeInverse());
	EXPECT_TRUE(sameBytes(inPlace, inv));
}

TEST(CMatrix4, InverseFailsAtOrBelowTheDeterminantLimitAndLeavesOutAlone)
{
	// On a diagonal matrix with three ones, the determinant is simply the first element. Its
	// absolute value must be greater than 1e-6, so the limit itself still fails and the sign plays
	// no part.
	struct Case { const char* name; float determinant; bool invertible; };
	const Case cases[] = {
		{"1e-7", 1e-7f, false},
		{"exactly 1e-6", 1e-6f, false},
		{"-1e-7", -1e-7f, false},
		{"zero", 0.0f, false},
		{"2e-6", 2e-6f, true},
		{"-2e-6", -2e-6f, true},
	};
	for (const Case& c : cases)
	{
		const matrix4 m = diagonal(c.determinant, 1, 1, 1);
		const matrix4 before = counting(100.0f);
		matrix4 out = before;
		EXPECT_EQ(m.getInverse(out), c.invertible) << c.name;
		if (c.invertible)
		{
			// The expected value is about 500000 in size, so the tolerance of 1 is small in
			// proportion.
			EXPECT_NEAR(out[0], 1.0f / c.determinant, 1.0f) << c.name;
		}
		else
		{
			EXPECT_TRUE(sameBytes(out, before)) << c.name;
		}
	}
}

TEST(CMatrix4, InverseFlagRules)
{
	// Flagged: a copy, flag included, without arithmetic (the floats are not the identity).
	const matrix4 flagged = fromElements({0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0}, true);
	matrix4 out = counting(1.0f);
	ASSERT_TRUE(flagged.getInverse(out));
	EXPECT_TRUE(sameBytes(out, flagged));

	// An unflagged identity inverts to the identity with the flag still clear.
	matrix4 plainIdentity;
	plainIdentity.setIdentityFlag(false);
	// Starts the output flagged, so a clear flag afterwards must come from getInverse.
	out = IdentityMatrix;
	ASSERT_TRUE(plainIdentity.getInverse(out));
	EXPECT_FALSE(out.getIdentityFlag());
	EXPECT_TRUE(out.isIdentity());
}

TEST(CMatrix4, TransformsPointsAndDirections)
{
	const matrix4 m = counting(1.0f);
	vector3df p;
	m.transformVect(p, vector3df(1, 2, 3));
	// For x: 1 + 2·5 + 3·9 + 13 = 51. The fourth component would be 72, but this overload does not
	// divide by it.
	EXPECT_EQ(p, vector3df(51, 58, 65)); // x·M0 + y·M4 + z·M8 + M12 ...
	vector3df d(1, 2, 3);
	m.rotateVect(d);
	// The same sums without the translation: 51 - 13, 58 - 14 and 65 - 15.
	EXPECT_EQ(d, vector3df(38, 44, 50));
	float h[4];
	m.transformVect(h, vector3df(1, 2, 3));
	EXPECT_EQ(h[3], 72.0f); // 1·4 + 2·8 + 3·12 + 16

	vector3df q(1, 0, 0);
	quarterTurnZ(0, 0, 0).transformVect(q);
	EXPECT_EQ(q, vector3df(0, 1, 0));
}

TEST(CMatrix4, TransformedBoxEnclosesTheEightCorners)
{
	aabbox3df box(0, 0, 0, 1, 2, 3);
	quarterTurnZ(5, 0, 0).transformBox(box);
	// The turn maps x to 5 - y and y to x. The smallest x, 3, comes from the old largest y, so
	// transforming just the two stored edges would not keep them in order.
	EXPECT_TRUE(box.MinEdge.equals(vector3df(3, 0, 0)));
	EXPECT_TRUE(box.MaxEdge.equals(vector3df(5, 1, 3)));

	// Turned by 45 degrees, the unit box reaches sqrt(2) on x and y.
	const float h = 0.70710678f;
	const matrix4 turn45 = fromElements({h, h, 0, 0, -h, h, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1});
	aabbox3df unit(-1, -1, -1, 1, 1, 1);
	turn45.transformBox(unit);
	EXPECT_NEAR(unit.MinEdge.X, -1.41421356f, 1e-5f);
	EXPECT_NEAR(unit.MaxEdge.Y, 1.41421356f, 1e-5f);
	EXPECT_EQ(unit.MaxEdge.Z, 1.0f);
}

TEST(CMatrix4, ScaleIsTheLengthOfTheFirstThreeColumns)
{
	matrix4 m;
	matrix4::setProduct(m, quarterTurnZ(7, 8, 9), diagonal(2, 3, 4, 1));
	// The columns are (0, 2, 0), (-3, 0, 0) and (0, 0, 4). Reading the diagonal instead would give
	// 0, 0, 4, and a length cannot show a negative scale.
	EXPECT_TRUE(m.getScale().equals(vector3df(2, 3, 4)));
	EXPECT_EQ(m.getTranslation(), vector3df(7, 8, 9));
}

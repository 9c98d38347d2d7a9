#include "lumora/core/quaternion.h"
#include "lumora/core/dual_quaternion.h"

#include <gtest/gtest.h>

#include <cmath>

using lumora::core::DEGTORAD;
using lumora::core::dual_quaternion;
using lumora::core::matrix4;
using lumora::core::quaternion;
using lumora::core::vector3df;

namespace
{

const float kHalfSqrt2 = 0.70710678f;

void expectQuat(const quaternion& q, float x, float y, float z, float w, float tolerance = 1e-6f)
{
	EXPECT_NEAR(q.X, x, tolerance);
	EXPECT_NEAR(q.Y, y, tolerance);
	EXPECT_NEAR(q.Z, z, tolerance);
	EXPECT_NEAR(q.W, w, tolerance);
}

// A rotation of angle radians about a unit axis.
quaternion aboutAxis(float angle, float ax, float ay, float az)
{
	const float s = std::sin(angle / 2.0f);
	return quaternion(ax * s, ay * s, az * s, std::cos(angle / 2.0f));
}

} // namespace

TEST(Quaternion, LayoutAndIdentity)
{
	static_assert(sizeof(quaternion) == 16);
	static_assert(sizeof(dual_quaternion) == 32);
	EXPECT_EQ(quaternion(), quaternion(0, 0, 0, 1));
	const dual_quaternion dq;
	EXPECT_EQ(dq.Rotation, quaternion(0, 0, 0, 1));
	EXPECT_EQ(dq.Dual, quaternion(0, 0, 0, 0));
}

TEST(Quaternion, MatrixFollowsTheEngineTableWithoutNormalising)
{
	// (1, 2, 3, 4) is not a unit quaternion: the table is applied to it as it is.
	matrix4 m;
	m.setTranslation(vector3df(7, 7, 7));
	quaternion(1, 2, 3, 4).getMatrix(m);
	const float expected[16] = {-25, -20, 22, 0, 28, -19, 4, 0, -10, 20, -9, 0, 0, 0, 0, 1};
	for (int i = 0; i < 16; ++i)
		EXPECT_EQ(m[i], expected[i]) << "element " << i;
	EXPECT_FALSE(m.getIdentityFlag());

	const matrix4 identity = quaternion().getMatrix();
	EXPECT_TRUE(identity.isIdentity());
	EXPECT_FALSE(identity.getIdentityFlag());
}

TEST(Quaternion, RotationPartKeepsTheTranslation)
{
	matrix4 m;
	m.setTranslation(vector3df(1, 2, 3));
	aboutAxis(DEGTORAD * 90.0f, 0, 0, 1).writeRotationPart(m);
	EXPECT_EQ(m.getTranslation(), vector3df(1, 2, 3));
	// The engine's table turns +x into -y as a point: the transpose of the textbook form.
	vector3df p(1, 0, 0);
	m.rotateVect(p);
	EXPECT_TRUE(p.equals(vector3df(0, -1, 0)));
}

TEST(Quaternion, FromMatrixTakesEachTraceBranch)
{
	// Angles above 120 degrees push the trace to 0 or below, so the largest diagonal
	// element picks the branch; the sign of W must survive each branch.
	struct Case { const char* name; quaternion q; };
	const Case cases[] = {
		{"identity", quaternion()},
		{"trace positive", aboutAxis(DEGTORAD * 90.0f, 0, 0, 1)},
		{"x largest", aboutAxis(DEGTORAD * 150.0f, 1, 0, 0)},
		{"y largest", aboutAxis(DEGTORAD * 150.0f, 0, 1, 0)},
		{"z largest", aboutAxis(DEGTORAD * 150.0f, 0, 0, 1)},
		{"half turn about x", quaternion(1, 0, 0, 0)},
		{"general", quaternion(0.5f, -0.5f, 0.5f, 0.5f)},
	};
	for (const Case& c : cases)
	{
		SCOPED_TRACE(c.name);
		quaternion back;
		back.setFromMatrix(c.q.getMatrix());
		expectQuat(back, c.q.X, c.q.Y, c.q.Z, c.q.W, 1e-5f);
	}
}

TEST(Quaternion, FromMatrixIsNormalisedWhenTheMatrixIsScaled)
{
	matrix4 scaled;
	scaled[0] = 2.0f;
	scaled[5] = 2.0f;
	scaled[10] = 2.0f;
	expectQuat(quaternion(scaled), 0, 0, 0, 1);

	matrix4 m = aboutAxis(DEGTORAD * 60.0f, 0, 1, 0).getMatrix();
	for (int i : {0, 1, 2, 4, 5, 6, 8, 9, 10})
		m[i] *= 3.0f;
	const quaternion q(m);
	EXPECT_NEAR(q.dotProduct(q), 1.0f, 1e-6f);
}

TEST(Quaternion, FromEulerAngles)
{
	struct Case { const char* name; float x, y, z; float qx, qy, qz, qw; };
	const Case cases[] = {
		{"none", 0, 0, 0, 0, 0, 0, 1},
		{"90 about y", 0, 90, 0, 0, kHalfSqrt2, 0, kHalfSqrt2},
		{"90 about x", 90, 0, 0, kHalfSqrt2, 0, 0, kHalfSqrt2},
		{"90 about z", 0, 0, 90, 0, 0, kHalfSqrt2, kHalfSqrt2},
		{"90 about x and y", 90, 90, 0, 0.5f, 0.5f, -0.5f, 0.5f},
	};
	for (const Case& c : cases)
	{
		SCOPED_TRACE(c.name);
		expectQuat(quaternion(c.x * DEGTORAD, c.y * DEGTORAD, c.z * DEGTORAD), c.qx, c.qy, c.qz, c.qw);
	}
}

TEST(Quaternion, HamiltonProduct)
{
	const quaternion i(1, 0, 0, 0), j(0, 1, 0, 0), k(0, 0, 1, 0);
	EXPECT_EQ(i * j, k);
	EXPECT_EQ(j * i, quaternion(0, 0, -1, 0));
	EXPECT_EQ(j * k, i);
	EXPECT_EQ(i * i, quaternion(0, 0, 0, -1));
	const quaternion q(0.1f, 0.2f, 0.3f, 0.9f);
	EXPECT_EQ(q * quaternion(), q);
}

TEST(Quaternion, FromTwoDirections)
{
	const float halfTurnW = -4.371139e-8f;
	struct Case { const char* name; vector3df from, to; float x, y, z, w; };
	const Case cases[] = {
		{"same", {1, 0, 0}, {1, 0, 0}, 0, 0, 0, 1},
		{"same, unnormalised", {0, 3, 0}, {0, 0.5f, 0}, 0, 0, 0, 1},
		{"opposite, first axis", {0, 0, 1}, {0, 0, -1}, 0, 1, 0, halfTurnW},
		{"opposite, fallback axis", {1, 0, 0}, {-1, 0, 0}, 0, 0, 1, halfTurnW},
		{"perpendicular", {1, 0, 0}, {0, 1, 0}, 0, 0, kHalfSqrt2, kHalfSqrt2},
		{"perpendicular, unnormalised", {2, 0, 0}, {0, 0, 5}, 0, -kHalfSqrt2, 0, kHalfSqrt2},
		// A zero direction stays zero: c = 0 and the result is not normalised again.
		{"zero from", {0, 0, 0}, {0, 1, 0}, 0, 0, 0, kHalfSqrt2},
	};
	for (const Case& c : cases)
	{
		SCOPED_TRACE(c.name);
		quaternion out(9, 9, 9, 9);
		quaternion::setFromTwoDirections(out, c.from, c.to);
		expectQuat(out, c.x, c.y, c.z, c.w);
	}
	quaternion out;
	quaternion::setFromTwoDirections(out, vector3df(0, 0, 1), vector3df(0, 0, -1));
	EXPECT_EQ(out.W, halfTurnW); // exactly cos(pi/2) in single precision
}

TEST(Quaternion, FromTwoDirectionsTurnsTheFirstIntoTheSecond)
{
	quaternion q;
	quaternion::setFromTwoDirections(q, vector3df(0, 1, 0), vector3df(1, 1, 0));
	// The engine's table is the textbook matrix transposed, so as a point transform a
	// quaternion's matrix turns the other way round; the conjugate's matrix does the turn.
	quaternion inverse = q;
	inverse.makeInverse();
	vector3df v(0, 1, 0);
	inverse.getMatrix().rotateVect(v);
	EXPECT_TRUE(v.equals(vector3df(kHalfSqrt2, kHalfSqrt2, 0), 1e-6f));
}

TEST(Quaternion, NormaliseScalesToUnitLengthAndLeavesZeroAlone)
{
	quaternion q(0, 0, 0, 2);
	q.normalize();
	EXPECT_EQ(q, quaternion(0, 0, 0, 1));
	quaternion twos(2, 2, 2, 2);
	twos.normalize();
	expectQuat(twos, 0.5f, 0.5f, 0.5f, 0.5f);
	// A zero quaternion would turn into NaNs; it stays zero instead.
	quaternion zero(0, 0, 0, 0);
	zero.normalize();
	EXPECT_EQ(zero, quaternion(0, 0, 0, 0));
}

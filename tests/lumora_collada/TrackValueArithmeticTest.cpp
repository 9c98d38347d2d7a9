/*
 * Checks the arithmetic on animation track values: interpolating, blending and adding quaternions,
 * and decoding a quantised key. Expected interpolation results come from reference formulas
 * computed here in double precision, while the blend checks lean on slerpQuaternion, which the
 * first test covers. Exact equality is asked where the result should be an input or identical
 * arithmetic, and a tolerance where rounding enters.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "lumora/collada/TrackValueArithmetic.h"
#include "lumora_collada/AnimationTestSupport.h"

using namespace lumora;
using namespace lumora::collada;
using namespace lumora::collada::animation_track;

namespace
{
const core::quaternion kIdentity(0, 0, 0, 1);

//! A rotation about x whose dot product with the identity is d.
core::quaternion withDot(float d) { return core::quaternion(std::sqrt(1.0f - d * d), 0, 0, d); }

// Compares component by component, so q and -q count as different although they describe the same
// rotation.
void expectNear(const core::quaternion& a, const core::quaternion& b, float tolerance, const char* what)
{
	EXPECT_NEAR(a.X, b.X, tolerance) << what;
	EXPECT_NEAR(a.Y, b.Y, tolerance) << what;
	EXPECT_NEAR(a.Z, b.Z, tolerance) << what;
	EXPECT_NEAR(a.W, b.W, tolerance) << what;
}

// Works on X and W alone, so both inputs must be rotations about x.
core::quaternion linear(const core::quaternion& from, const core::quaternion& to, double t)
{
	const double x = to.X * t + from.X * (1 - t), w = to.W * t + from.W * (1 - t);
	const double l = std::sqrt(x * x + w * w);
	return core::quaternion(static_cast<float>(x / l), 0, 0, static_cast<float>(w / l));
}

// Divides by sin(theta), so equal inputs have no result here, and it does not flip signs for a
// negative dot product.
core::quaternion spherical(const core::quaternion& from, const core::quaternion& to, double t)
{
	const double theta = std::acos(static_cast<double>(from.W * to.W + from.X * to.X));
	const double a = std::sin(theta * t) / std::sin(theta), b = std::sin(theta * (1 - t)) / std::sin(theta);
	return core::quaternion(static_cast<float>(to.X * a + from.X * b), 0, 0, static_cast<float>(to.W * a + from.W * b));
}
} // namespace

TEST(TrackValueArithmetic, SlerpTakesTheShorterArcAndGoesLinearForCloseRotations)
{
	const core::quaternion flipped(0, 0, 0, -1);
	EXPECT_EQ(slerpQuaternion(kIdentity, flipped, 0.3f), flipped) << "the negated start equals the end exactly";

	const core::quaternion close = withDot(0.96f);
	const core::quaternion linearResult = linear(kIdentity, close, 0.25);
	const core::quaternion sphericalResult = spherical(kIdentity, close, 0.25);
	// At t = 0.25 the X values are about 0.07053 and 0.07089, far enough apart for the 1e-6
	// tolerance below to tell which form ran.
	ASSERT_GT(std::fabs(linearResult.X - sphericalResult.X), 1e-5f) << "the two forms are told apart";
	expectNear(slerpQuaternion(kIdentity, close, 0.25f), linearResult, 1e-6f, "d = 0.96 is linear, renormalised");

	const core::quaternion far = withDot(0.9f);
	expectNear(slerpQuaternion(kIdentity, far, 0.25f), spherical(kIdentity, far, 0.25), 1e-6f, "d = 0.9 is spherical");
}

TEST(TrackValueArithmetic, BlendsSkipZeroWeightsAndAddsComposeWeightedOffsets)
{
	const core::quaternion a = withDot(0.8f);
	const core::quaternion b(0, std::sqrt(0.5f), 0, std::sqrt(0.5f));
	const core::quaternion three[] = {a, b, kIdentity};
	const float skipFirst[] = {0.0f, 1.0f, 0.5f};
	// The leading zero is passed over, and the later 0.5 for the identity has no effect once b has
	// weight 1.
	EXPECT_EQ(blendQuaternions(three, skipFirst, 3), b) << "a first weight of 1 takes that rotation alone";
	const float half = 0.5f;
	EXPECT_EQ(blendQuaternions(&a, &half, 1), a) << "a single rotation is not scaled";
	const float quarters[] = {0.25f, 0.25f};
	// Weights count by their share: 0.25 / (0.25 + 0.25) = 0.5 is the slerp factor.
	EXPECT_EQ(blendQuaternions(three, quarters, 2), slerpQuaternion(a, b, 0.5f));
	const float zeros[] = {0.0f, 0.0f};
	EXPECT_EQ(blendQuaternions(three, zeros, 2), kIdentity);

	const core::quaternion twice[] = {a, a};
	const float undo[] = {1.0f, -1.0f};
	expectNear(addQuaternions(twice, undo, 2), kIdentity, 1e-6f, "an offset and its undoing");
	expectNear(getRotationDelta(b, b), kIdentity, 1e-6f, "the delta of a rotation with itself");
}

TEST(TrackValueArithmetic, QuantisedKeysDecodeAsOffsetPlusSignedElementTimesScale)
{
	SAnimationLayout layout = animationtest::animationOf(2);
	layout.StorageCode = 1;
	layout.Scales = {0.5f};
	layout.Offsets = {1.0f};
	animationtest::LoadedAnimations loaded({layout});
	const std::string block = animationtest::block(AnimationDataBlock::s32({0}), 1, AnimationDataBlock::s16({-32768}), 1);
	float decoded = 0.0f;
	decodeQuantizedKey<std::int16_t>(loaded.accessor(block), 0, 1, &decoded);
	// 1 + (-32768 * 0.5) = -16383, exact in a float; reading the element as unsigned would give
	// 16385.
	EXPECT_EQ(decoded, -16383.0f);
}

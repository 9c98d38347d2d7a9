/*
 * Interpolates, blends, adds and subtracts rotations, and completes one-component and angle keys
 * from a channel's default value. Blending and adding both step through slerpQuaternion, which
 * leaves arcs too wide for linear interpolation to slerpWideArc. Nothing is kept between calls.
 */
#include "lumora/collada/TrackValueArithmetic.h"

#include <cmath>

namespace lumora
{
namespace collada
{
namespace animation_track
{
namespace
{
const core::quaternion kIdentity(0.0f, 0.0f, 0.0f, 1.0f);

//! p (x) q by the component formulas.
core::quaternion product(const core::quaternion& p, const core::quaternion& q)
{
	return core::quaternion(p.W * q.X + p.X * q.W + p.Y * q.Z - p.Z * q.Y, p.W * q.Y - p.X * q.Z + p.Y * q.W + p.Z * q.X,
							p.W * q.Z + p.X * q.Y - p.Y * q.X + p.Z * q.W, p.W * q.W - p.X * q.X - p.Y * q.Y - p.Z * q.Z);
}

core::quaternion conjugate(const core::quaternion& q) { return core::quaternion(-q.X, -q.Y, -q.Z, q.W); }
} // namespace

core::quaternion slerpQuaternion(core::quaternion from, const core::quaternion& to, float t)
{
	return slerpRotationInline(from, to, t);
}

core::quaternion slerpWideArc(const core::quaternion& from, const core::quaternion& to, float d, float t)
{
	if (!(d + 1.0f > kSlerpNearlyEqual))
	{
		// Only a rotation that is not a number gets here.
		constexpr float kHalfTurn = 3.14159274f;
		const float s0 = std::sin(kHalfTurn * (0.5f - t));
		const float s1 = std::sin(kHalfTurn * t);
		return core::quaternion(from.X * s0 - from.Y * s1, from.X * s1 + from.Y * s0, from.Z * s0 - from.W * s1,
								from.Z * s1 + from.W * s0);
	}
	// Through slerpQuaternion d is 0 to 0.95 here, so sin(theta) is at least about 0.31 and the
	// division stays bounded.
	const float theta = std::acos(d);
	const float k = 1.0f / std::sin(theta);
	const float a = std::sin(theta * t) * k;
	const float b = std::sin(theta * (1.0f - t)) * k;
	return core::quaternion(to.X * a + from.X * b, to.Y * a + from.Y * b, to.Z * a + from.Z * b, to.W * a + from.W * b);
}

core::quaternion blendQuaternions(const core::quaternion* rotations, const float* weights, std::int32_t count)
{
	std::int32_t i = 0;
	while (i < count && weights[i] == 0.0f)
		++i;
	// No rotations, or only zero weights, give the identity.
	if (i >= count)
		return kIdentity;
	core::quaternion acc = rotations[i];
	if (weights[i] == 1.0f)
		return acc;
	float sum = weights[i];
	for (std::int32_t j = i + 1; j < count; ++j)
	{
		if (weights[j] == 0.0f)
			continue;
		// The step is the new weight's share of the sum so far: weights 0.5, 0.25, 0.25 slerp by
		// 1/3, then by 1/4. The result depends on the order of the rotations.
		sum += weights[j];
		acc = slerpQuaternion(acc, rotations[j], weights[j] / sum);
	}
	return acc;
}

core::quaternion addQuaternions(const core::quaternion* rotations, const float* weights, std::int32_t count)
{
	core::quaternion acc = kIdentity;
	for (std::int32_t i = 0; i < count; ++i)
	{
		// Slerping from the identity scales the angle: a 90 degree offset turns 45 degrees at
		// weight 0.5, and 45 degrees back at -0.5. A zero weight leaves acc as it is.
		const float w = weights[i];
		if (w > 0.0f)
			acc = product(slerpQuaternion(kIdentity, rotations[i], w), acc);
		else if (w < 0.0f)
			acc = product(slerpQuaternion(kIdentity, conjugate(rotations[i]), -w), acc);
	}
	return acc;
}

core::quaternion getRotationDelta(const core::quaternion& r, const core::quaternion& f)
{
	// With a unit f, product(delta, f) gives r again, and r equal to f gives the identity.
	return core::quaternion(r.X * f.W - r.W * f.X - r.Y * f.Z + r.Z * f.Y, r.Y * f.W - r.W * f.Y - r.Z * f.X + r.X * f.Z,
							r.Z * f.W - r.W * f.Z - r.X * f.Y + r.Y * f.X, r.X * f.X + r.W * f.W + r.Y * f.Y + r.Z * f.Z);
}

void mergeComponentWithDefault(const SAnimationAccessor& accessor, std::int32_t component, float scalar, float* buffer)
{
	const void* defaults = accessor.getDefaultValue();
	if (defaults != nullptr)
		for (std::int32_t i = 0; i < 3; ++i)
			buffer[i] = floatAt(defaults, i);
	// Written last, or the default would overwrite the key's value.
	buffer[component] = scalar;
}

bool quaternionFromAngleKey(const SAnimationAccessor& accessor, float angle, core::quaternion& out)
{
	const void* defaults = accessor.getDefaultValue();
	if (defaults == nullptr)
		return false;
	// Quaternions hold the half angle: pi about (0, 0, 1) gives about (0, 0, 1, 0). The result has
	// unit length only if the stored axis has.
	const float h = angle * 0.5f;
	const float s = std::sin(h);
	out = core::quaternion(floatAt(defaults, 0) * s, floatAt(defaults, 1) * s, floatAt(defaults, 2) * s, std::cos(h));
	return true;
}

} // namespace animation_track
} // namespace collada
} // namespace lumora

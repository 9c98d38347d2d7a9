#ifndef LUMORA_COLLADA_TRACKVALUEARITHMETIC_H
#define LUMORA_COLLADA_TRACKVALUEARITHMETIC_H

// The value operations the scene-node transform tracks share: rotation interpolation, blending
// and deltas, de-quantisation of stored keys, one-component completion and angle rotations.
// Stateless; nothing is validated (keys come from the accessor's search of a checked channel).

#include <cmath>
#include <cstdint>

#include "lumora/collada/AnimationKeys.h"
#include "lumora/collada/SAnimationAccessor.h"
#include "lumora/core/quaternion.h"

namespace lumora
{
namespace collada
{
namespace animation_track
{

//! Spherical interpolation along the shorter arc; nearly equal rotations interpolate linearly
//! and are renormalised. t is not limited to [0, 1].
core::quaternion slerpQuaternion(core::quaternion from, const core::quaternion& to, float t);

//! Rotations closer than this (one less their dot product) interpolate linearly.
constexpr float kSlerpNearlyEqual = 0.05f;

//! The arcs slerpQuaternion does not interpolate linearly, d the dot product after the flip to
//! the shorter arc.
core::quaternion slerpWideArc(const core::quaternion& from, const core::quaternion& to, float d, float t);

//! slerpQuaternion step for step, the nearly-equal arc of steady playback inline.
[[gnu::always_inline]] inline core::quaternion slerpRotationInline(core::quaternion from, const core::quaternion& to,
																	float t)
{
	float d = from.Y * to.Y + from.X * to.X + from.Z * to.Z + from.W * to.W;
	if (d < 0.0f)
	{
		from = core::quaternion(-from.X, -from.Y, -from.Z, -from.W);
		d = -d;
	}
	if (!(d + 1.0f > kSlerpNearlyEqual) || !(1.0f - d < kSlerpNearlyEqual))
		return slerpWideArc(from, to, d, t);
	core::quaternion q(to.X * t + from.X * (1.0f - t), to.Y * t + from.Y * (1.0f - t), to.Z * t + from.Z * (1.0f - t),
					   to.W * t + from.W * (1.0f - t));
	const float length = q.X * q.X + q.Y * q.Y + q.Z * q.Z + q.W * q.W;
	if (length != 1.0f)
	{
		const float inverse = 1.0f / std::sqrt(length);
		q = core::quaternion(q.X * inverse, q.Y * inverse, q.Z * inverse, q.W * inverse);
	}
	return q;
}

//! blendQuaternions over {q0, q1} with weights {1 - a, a}, step for step (the running sum
//! 1 - a + a need not be exactly 1), without the arrays.
[[gnu::always_inline]] inline core::quaternion interpolateKeyRotations(const core::quaternion& q0, const core::quaternion& q1, float a)
{
	const float w0 = 1.0f - a;
	if (w0 == 0.0f)
		return q1; // weight 1 on the second alone
	if (w0 == 1.0f || a == 0.0f)
		return q0;
	const float sum = w0 + a;
	return slerpRotationInline(q0, q1, a / sum);
}
//! Weighted blend of count rotations: leading zero weights are skipped, a first weight of exactly
//! 1 takes that rotation alone, later ones are slerped in by weight over the running sum.
core::quaternion blendQuaternions(const core::quaternion* rotations, const float* weights, std::int32_t count);
//! Rotation offsets scaled by their weights (negative weights undo) and composed newest first.
core::quaternion addQuaternions(const core::quaternion* rotations, const float* weights, std::int32_t count);
//! rotation times the conjugate of reference.
core::quaternion getRotationDelta(const core::quaternion& rotation, const core::quaternion& reference);

//! Key element types: float keys are used as stored, integer keys are de-quantised.
template <class K>
inline float decodeElement(const float* offsets, const float* scales, const SKeyArray& keys, std::int32_t element,
						   std::int32_t i)
{
	const K stored = keyElement<K>(keys, element);
	if constexpr (sizeof(K) == 4)
		return stored;
	else if constexpr (sizeof(K) == 1)
		// Signed whatever the platform's char.
		return floatAt(offsets, i) + static_cast<float>(static_cast<std::int8_t>(stored)) * floatAt(scales, i);
	else
		return floatAt(offsets, i) + static_cast<float>(stored) * floatAt(scales, i);
}

//! The n components of key k: offsets[i] + key element i x scales[i] for integer keys.
template <class K>
inline void decodeQuantizedKey(const SAnimationAccessor& accessor, std::int32_t key, std::int32_t n, float* out)
{
	const SKeyArray keys = accessor.getOutput(0);
	const float* offsets = nullptr;
	const float* scales = nullptr;
	if constexpr (sizeof(K) != 4)
	{
		offsets = accessor.getOffsets();
		scales = accessor.getScales();
	}
	for (std::int32_t i = 0; i < n; ++i)
		out[i] = decodeElement<K>(offsets, scales, keys, key * n + i, i);
}

//! Decodes elements of the channel's keys (sampler 0): the array and factors are fetched once,
//! and each component comes back in a register, never through a buffer.
template <class K>
struct SKeyDecoder
{
	[[gnu::always_inline]] explicit SKeyDecoder(const SAnimationAccessor& accessor) : Keys(accessor.getOutput(0))
	{
		if constexpr (sizeof(K) != 4)
		{
			Offsets = accessor.getOffsets();
			Scales = accessor.getScales();
		}
	}
	//! Component i of key k of n components.
	[[gnu::always_inline]] float operator()(std::int32_t k, std::int32_t n, std::int32_t i) const
	{
		return decodeElement<K>(Offsets, Scales, Keys, k * n + i, i);
	}

	SKeyArray Keys;
	const float* Offsets = nullptr;
	const float* Scales = nullptr;
};

//! Puts scalar into component c of a three-float value; with a default value the other two come
//! from it, without one they stay as the buffer held them.
void mergeComponentWithDefault(const SAnimationAccessor& accessor, std::int32_t component, float scalar, float* buffer);

//! The rotation of angle (radians) about the default value's axis (its first three floats, as
//! stored). Without a default value there is no axis: false, and out is left alone.
bool quaternionFromAngleKey(const SAnimationAccessor& accessor, float angle, core::quaternion& out);

} // namespace animation_track
} // namespace collada
} // namespace lumora

#endif

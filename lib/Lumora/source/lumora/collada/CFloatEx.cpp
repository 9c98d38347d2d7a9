/*
 * Supplies the float arithmetic for animation tracks: weighted sums of values, interpolation
 * between keys, and differences from a reference key. Results go to the caller's memory as one
 * four-byte float, and the methods keep no state of their own.
 */
#include "lumora/collada/CFloatEx.h"

#include <cstring>

#include "lumora/collada/AnimationKeys.h"

namespace lumora
{
namespace collada
{
namespace animation_track
{

CFloatEx CFloatEx::s_Instance;

// The weights are not normalised: values 2 and 4 give 3 with weights of 0.5 each, but 6 with
// weights of 1. A count of 0 or less gives 0.
float sumOfWeighted(const void* values, const float* weights, std::int32_t count)
{
	float sum = 0.0f;
	for (std::int32_t i = 0; i < count; ++i)
		sum += floatAt(values, i) * weights[i];
	return sum;
}

void CFloatEx::getNeutralValue(void* out) const { setFloatAt(out, 0, 0.0f); }

void CFloatEx::getBlendedValue(const void* values, const float* weights, std::int32_t count, void* out) const
{
	setFloatAt(out, 0, sumOfWeighted(values, weights, count));
}

void CFloatEx::getAddedValue(const void* values, const float* weights, std::int32_t count, void* out) const
{
	setFloatAt(out, 0, sumOfWeighted(values, weights, count));
}

void CFloatEx::getKeyBlendedValue(const SAnimationAccessor& accessor, std::int32_t key0, std::int32_t key1, float alpha,
								  void* out) const
{
	// Keys 2 and 6 with alpha 0.25 give 2 + 4 * 0.25 = 3. Alpha is not clamped, so values outside
	// 0 to 1 extrapolate.
	const float k0 = floatKey(accessor, 0, key0);
	setFloatAt(out, 0, k0 + (floatKey(accessor, 0, key1) - k0) * alpha);
}

void CFloatEx::getKeyBlendedDeltaValue(const SAnimationAccessor& accessor, std::int32_t referenceKey, std::int32_t key0,
									   std::int32_t key1, float alpha, void* out) const
{
	const float k0 = floatKey(accessor, 0, key0);
	// Interpolates first, then subtracts the reference: keys 2 and 6, alpha 0.25 and reference 1
	// give 2.
	setFloatAt(out, 0, k0 + (floatKey(accessor, 0, key1) - k0) * alpha - floatKey(accessor, 0, referenceKey));
}

void CFloatEx::getKeyValue(const SAnimationAccessor& accessor, std::int32_t key, void* out) const
{
	std::memcpy(out, accessor.getOutput(0).Data + 4 * static_cast<std::size_t>(key), 4);
}

void CFloatEx::getKeyDeltaValue(const SAnimationAccessor& accessor, std::int32_t referenceKey, std::int32_t key,
								void* out) const
{
	setFloatAt(out, 0, floatKey(accessor, 0, key) - floatKey(accessor, 0, referenceKey));
}

// The target must have room for four bytes; nothing else is written.
void CFloatEx::applyGivenValue(const void* value, void* target, const CApplicatorInfo*) const { std::memcpy(target, value, 4); }

} // namespace animation_track
} // namespace collada
} // namespace lumora

/*
 * Blends, adds and samples three-float values for an animation track. The key forms read
 * components from output 0 of the accessor, interpolating through keyBetween where two keys are
 * given. The weighted forms compute the same results and pass them to moveTowards, which mixes
 * them into a value the caller has already filled.
 */
#include "lumora/collada/CVector3dEx.h"

#include <cstring>

#include "lumora/collada/AnimationKeys.h"

namespace lumora
{
namespace collada
{
namespace animation_track
{

CVector3dEx CVector3dEx::s_Instance;

namespace
{
float keyBetween(const SAnimationAccessor& accessor, std::int32_t key0, std::int32_t key1, float alpha, std::int32_t i)
{
	// Keys are stored as consecutive triples; i picks the component within one.
	const float k0 = floatKey(accessor, 0, key0, 3, i);
	return k0 + (floatKey(accessor, 0, key1, 3, i) - k0) * alpha;
}

//! Moves inout towards value by weight, per component.
void moveTowards(void* inout, std::int32_t i, float value, float weight)
{
	// An existing 10 moved towards 20 by 0.25 becomes 5 + 7.5 = 12.5; weight 0 keeps the old value
	// and weight 1 replaces it.
	setFloatAt(inout, i, value * weight + floatAt(inout, i) * (1.0f - weight));
}
} // namespace

void CVector3dEx::getNeutralValue(void* out) const
{
	for (std::int32_t i = 0; i < 3; ++i)
		setFloatAt(out, i, 0.0f);
}

void CVector3dEx::getBlendedValue(const void* values, const float* weights, std::int32_t count, void* out) const
{
	if (count <= 0)
		return;
	float acc[3] = {floatAt(values, 0), floatAt(values, 1), floatAt(values, 2)};
	float sum = weights[0];
	for (std::int32_t v = 1; v < count; ++v)
	{
		sum += weights[v];
		// Each value pulls the average by its share of the weight so far, so no final division is
		// needed. Values 0, 10, 30 with weights 1, 1, 2 go 0, 5, 17.5, which equals 70 / 4.
		const float share = weights[v] / sum;
		for (std::int32_t i = 0; i < 3; ++i)
			acc[i] += (floatAt(values, 3 * v + i) - acc[i]) * share;
	}
	// Written only after all values are read, so out may overlap values.
	std::memcpy(out, acc, 12);
}

void CVector3dEx::getAddedValue(const void* values, const float* weights, std::int32_t count, void* out) const
{
	// Weights are not normalised here: 2 and 4 with weights 1 and 1 give 6, where the blend gives
	// 3.
	float acc[3] = {0.0f, 0.0f, 0.0f};
	for (std::int32_t v = 0; v < count; ++v)
		for (std::int32_t i = 0; i < 3; ++i)
			acc[i] += floatAt(values, 3 * v + i) * weights[v];
	std::memcpy(out, acc, 12);
}

void CVector3dEx::getKeyBlendedValue(const SAnimationAccessor& accessor, std::int32_t key0, std::int32_t key1, float alpha,
									 void* out) const
{
	for (std::int32_t i = 0; i < 3; ++i)
		setFloatAt(out, i, keyBetween(accessor, key0, key1, alpha, i));
}

void CVector3dEx::getKeyBlendedDeltaValue(const SAnimationAccessor& accessor, std::int32_t referenceKey, std::int32_t key0,
										  std::int32_t key1, float alpha, void* out) const
{
	// Interpolation comes first, then the uninterpolated reference key is subtracted: keys 4 and 8
	// at alpha 0.5 against a reference of 4 give 2.
	for (std::int32_t i = 0; i < 3; ++i)
		setFloatAt(out, i, keyBetween(accessor, key0, key1, alpha, i) - floatKey(accessor, 0, referenceKey, 3, i));
}

void CVector3dEx::getKeyValue(const SAnimationAccessor& accessor, std::int32_t key, void* out) const
{
	// Twelve bytes per key, so key 2 starts at byte 24; key must not be negative.
	std::memcpy(out, accessor.getOutput(0).Data + 12 * static_cast<std::size_t>(key), 12);
}

void CVector3dEx::getKeyDeltaValue(const SAnimationAccessor& accessor, std::int32_t referenceKey, std::int32_t key,
								   void* out) const
{
	for (std::int32_t i = 0; i < 3; ++i)
		setFloatAt(out, i, floatKey(accessor, 0, key, 3, i) - floatKey(accessor, 0, referenceKey, 3, i));
}

void CVector3dEx::getWeightedBlendedValue(const void* values, const float* weights, std::int32_t count, void* inout,
										  float weight) const
{
	// The zeros matter when count is zero, since getBlendedValue then writes nothing; inout is in
	// that case scaled by 1 - weight.
	float blend[3] = {0.0f, 0.0f, 0.0f};
	getBlendedValue(values, weights, count, blend);
	for (std::int32_t i = 0; i < 3; ++i)
		moveTowards(inout, i, blend[i], weight);
}

void CVector3dEx::getWeightedKeyBlendedValue(const SAnimationAccessor& accessor, std::int32_t key0, std::int32_t key1,
											 float alpha, void* inout, float weight) const
{
	for (std::int32_t i = 0; i < 3; ++i)
		moveTowards(inout, i, keyBetween(accessor, key0, key1, alpha, i), weight);
}

void CVector3dEx::getWeightedKeyValue(const SAnimationAccessor& accessor, std::int32_t key, void* inout, float weight) const
{
	for (std::int32_t i = 0; i < 3; ++i)
		moveTowards(inout, i, floatKey(accessor, 0, key, 3, i), weight);
}

void CVector3dEx::applyGivenValue(const void* value, void* target, const CApplicatorInfo*) const
{
	// The target is the raw memory of the three floats, so it needs room for 12 bytes.
	std::memcpy(target, value, 12);
}

} // namespace animation_track
} // namespace collada
} // namespace lumora

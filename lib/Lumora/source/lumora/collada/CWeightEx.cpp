/*
 * Both applies write one float, the weighted sum of the given values, to the start of the target,
 * so the same values and weights give the same result whichever of the two runs.
 */
#include "lumora/collada/CWeightEx.h"

#include "lumora/collada/AnimationKeys.h"

namespace lumora
{
namespace collada
{
namespace animation_track
{

CWeightEx CWeightEx::s_Instance;

void CWeightEx::applyBlendedValue(const void* values, const float* weights, std::int32_t count, void* target,
								  const CApplicatorInfo*) const
{
	setFloatAt(target, 0, sumOfWeighted(values, weights, count));
}

void CWeightEx::applyAddedValue(const void* values, const float* weights, std::int32_t count, void* target,
								const CApplicatorInfo*) const
{
	setFloatAt(target, 0, sumOfWeighted(values, weights, count));
}

} // namespace animation_track
} // namespace collada
} // namespace lumora

#ifndef LUMORA_COLLADA_CFLOATEX_H
#define LUMORA_COLLADA_CFLOATEX_H

#include "lumora/collada/CAnimationTrackEx.h"

namespace lumora
{
namespace collada
{
namespace animation_track
{

//! A float in memory (particle-system float parameters): float keys, weighted sums, and the value
//! copied into the target float. The blended applies do nothing.
class CFloatEx : public CAnimationTrackEx
{
public:
	static CFloatEx s_Instance;

	std::int32_t getValueSize() const override { return 4; }
	void getNeutralValue(void* out) const override;
	//! Sum of values times weights from 0 (0 for no values); the added form is the same.
	void getBlendedValue(const void* values, const float* weights, std::int32_t count, void* out) const override;
	void getAddedValue(const void* values, const float* weights, std::int32_t count, void* out) const override;
	void getKeyBlendedValue(const SAnimationAccessor& accessor, std::int32_t key0, std::int32_t key1, float alpha,
							void* out) const override;
	void getKeyBlendedDeltaValue(const SAnimationAccessor& accessor, std::int32_t referenceKey, std::int32_t key0,
								 std::int32_t key1, float alpha, void* out) const override;
	//! The key copied bit for bit.
	void getKeyValue(const SAnimationAccessor& accessor, std::int32_t key, void* out) const override;
	void getKeyDeltaValue(const SAnimationAccessor& accessor, std::int32_t referenceKey, std::int32_t key,
						  void* out) const override;
	void applyGivenValue(const void* value, void* target, const CApplicatorInfo* info) const override;
	SKeyLayout getKeyLayout() const override { return SKeyLayout{4, 1, 0, 0, false}; }
};

//! The weighted sum of count floats, from 0.
float sumOfWeighted(const void* values, const float* weights, std::int32_t count);

} // namespace animation_track
} // namespace collada
} // namespace lumora

#endif

#ifndef LUMORA_COLLADA_CVECTOR3DEX_H
#define LUMORA_COLLADA_CVECTOR3DEX_H

#include "lumora/collada/CAnimationTrackEx.h"

namespace lumora
{
namespace collada
{
namespace animation_track
{

//! Three floats in memory (particle-system vector parameters). Blends are normalised by the running
//! weight sum; the weighted forms move the caller's value towards the result by the weight.
class CVector3dEx : public CAnimationTrackEx
{
public:
	static CVector3dEx s_Instance;

	std::int32_t getValueSize() const override { return 12; }
	void getNeutralValue(void* out) const override;
	//! One value is taken unweighted; no values leave out unchanged.
	void getBlendedValue(const void* values, const float* weights, std::int32_t count, void* out) const override;
	//! Plain weighted sum from (0, 0, 0).
	void getAddedValue(const void* values, const float* weights, std::int32_t count, void* out) const override;
	void getKeyBlendedValue(const SAnimationAccessor& accessor, std::int32_t key0, std::int32_t key1, float alpha,
							void* out) const override;
	void getKeyBlendedDeltaValue(const SAnimationAccessor& accessor, std::int32_t referenceKey, std::int32_t key0,
								 std::int32_t key1, float alpha, void* out) const override;
	void getKeyValue(const SAnimationAccessor& accessor, std::int32_t key, void* out) const override;
	void getKeyDeltaValue(const SAnimationAccessor& accessor, std::int32_t referenceKey, std::int32_t key,
						  void* out) const override;
	void getWeightedBlendedValue(const void* values, const float* weights, std::int32_t count, void* inout,
								 float weight) const override;
	void getWeightedKeyBlendedValue(const SAnimationAccessor& accessor, std::int32_t key0, std::int32_t key1, float alpha,
									void* inout, float weight) const override;
	void getWeightedKeyValue(const SAnimationAccessor& accessor, std::int32_t key, void* inout,
							 float weight) const override;
	void applyGivenValue(const void* value, void* target, const CApplicatorInfo* info) const override;
	SKeyLayout getKeyLayout() const override { return SKeyLayout{4, 3, 0, 0, false}; }
};

} // namespace animation_track
} // namespace collada
} // namespace lumora

#endif

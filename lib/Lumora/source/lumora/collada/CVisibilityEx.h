#ifndef LUMORA_COLLADA_CVISIBILITYEX_H
#define LUMORA_COLLADA_CVISIBILITYEX_H

#include "lumora/collada/CAnimationTrackEx.h"

namespace lumora
{
namespace collada
{
namespace animation_track
{

//! A scene node's visibility: a key is visible when its float is at least 1.0; values are 1 or 0
//! in their first byte. Visibility steps: between two keys the first one decides.
class CVisibilityEx : public CAnimationTrackEx
{
public:
	static CVisibilityEx s_Instance;

	std::int32_t getValueSize() const override { return 4; }
	void getNeutralValue(void* out) const override;
	//! Visible unless the first value with a weight is hidden.
	void getBlendedValue(const void* values, const float* weights, std::int32_t count, void* out) const override;
	//! Hidden unless the first value with a weight is visible.
	void getAddedValue(const void* values, const float* weights, std::int32_t count, void* out) const override;
	void applyBlendedValue(const void* values, const float* weights, std::int32_t count, void* target,
						   const CApplicatorInfo* info) const override;
	void applyAddedValue(const void* values, const float* weights, std::int32_t count, void* target,
						 const CApplicatorInfo* info) const override;
	void getKeyBlendedValue(const SAnimationAccessor& accessor, std::int32_t key0, std::int32_t key1, float alpha,
							void* out) const override;
	void getKeyBlendedDeltaValue(const SAnimationAccessor& accessor, std::int32_t referenceKey, std::int32_t key0,
								 std::int32_t key1, float alpha, void* out) const override;
	void getKeyValue(const SAnimationAccessor& accessor, std::int32_t key, void* out) const override;
	void getKeyDeltaValue(const SAnimationAccessor& accessor, std::int32_t referenceKey, std::int32_t key,
						  void* out) const override;
	void applyKeyBlendedValue(const SAnimationAccessor& accessor, std::int32_t key0, std::int32_t key1, float alpha,
							  void* target, const CApplicatorInfo* info) const override;
	void applyKeyBlendedDeltaValue(const SAnimationAccessor& accessor, std::int32_t referenceKey, std::int32_t key0,
								   std::int32_t key1, float alpha, void* target) const override;
	void applyKeyValue(const SAnimationAccessor& accessor, std::int32_t key, void* target,
					   const CApplicatorInfo* info) const override;
	void applyKeyDeltaValue(const SAnimationAccessor& accessor, std::int32_t referenceKey, std::int32_t key,
							void* target) const override;
	void applyGivenValue(const void* value, void* target, const CApplicatorInfo* info) const override;
	//! The node's visible bit into the first byte of out; the other bytes are left alone.
	void getTargetValue(const void* target, void* out) const override;
	SKeyLayout getKeyLayout() const override { return SKeyLayout{4, 1, 0, 0, false}; }
};

} // namespace animation_track
} // namespace collada
} // namespace lumora

#endif

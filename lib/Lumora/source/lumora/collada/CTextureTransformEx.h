#ifndef LUMORA_COLLADA_CTEXTURETRANSFORMEX_H
#define LUMORA_COLLADA_CTEXTURETRANSFORMEX_H

#include "lumora/collada/CAnimationTrackEx.h"
#include "lumora/core/CMatrix4.h"

namespace lumora
{
namespace collada
{
namespace animation_track
{

//! A material's texture transform: five floats offset U, offset V, rotation in degrees, scale U,
//! scale V, one channel per component (types 63 to 67), each on its own sampler and key array.
//! Unanimated components come from the default value, else from (0, 0, 0, 1, 1). The target is a
//! CMaterial with a CMaterialApplicatorInfo; the value becomes its texture matrix.
//! The per-key operations do nothing: the time forms evaluate every channel themselves.
class CTextureTransformEx : public CAnimationTrackEx
{
public:
	static CTextureTransformEx s_Instance;

	//! The texture matrix of a value (rotation about the texture's centre, then scale and offset).
	static core::CMatrix4<float> matrixOf(const float value[5]);

	std::int32_t getValueSize() const override { return 20; }
	void getNeutralValue(void* out) const override;
	//! The neutral value plus each value times its weight.
	void getBlendedValue(const void* values, const float* weights, std::int32_t count, void* out) const override;
	void getAddedValue(const void* values, const float* weights, std::int32_t count, void* out) const override;
	void applyBlendedValue(const void* values, const float* weights, std::int32_t count, void* target,
						   const CApplicatorInfo* info) const override;
	void applyAddedValue(const void* values, const float* weights, std::int32_t count, void* target,
						 const CApplicatorInfo* info) const override;
	void getKeyBlendedValue(const SAnimationAccessor&, std::int32_t, std::int32_t, float, void*) const override {}
	void getKeyBlendedDeltaValue(const SAnimationAccessor&, std::int32_t, std::int32_t, std::int32_t, float,
								 void*) const override
	{
	}
	void getKeyValue(const SAnimationAccessor&, std::int32_t, void*) const override {}
	void getKeyDeltaValue(const SAnimationAccessor&, std::int32_t, std::int32_t, void*) const override {}
	//! Every channel searched on its own sampler; the key hint is neither read nor written.
	void getValue(const SAnimationAccessor& accessor, std::int32_t time, void* out, std::int32_t& keyHint,
				  bool interpolate) const override;
	void applyValue(const SAnimationAccessor& accessor, std::int32_t time, void* target, const CApplicatorInfo* info,
					std::int32_t& keyHint, bool interpolate) const override;
	//! Each channel less its key at referenceTime; unanimated components keep the default.
	void getValue(const SAnimationAccessor& accessor, std::int32_t referenceTime, std::int32_t time, void* out,
				  std::int32_t& keyHint, bool interpolate) const override;
	void applyGivenValue(const void* value, void* target, const CApplicatorInfo* info) const override;
	void getTargetValue(const void*, void*) const override {}
	SKeyLayout getKeyLayout() const override { return SKeyLayout{4, 1, 0, 20, true}; }

	using CAnimationTrackEx::applyValue;
	using CAnimationTrackEx::getValue;

private:
	//! The evaluation of every channel at time into out (delta against referenceTime when given).
	static bool evaluate(const SAnimationAccessor& accessor, std::int32_t time, const std::int32_t* referenceTime,
						 bool interpolate, float out[5]);
};

} // namespace animation_track
} // namespace collada
} // namespace lumora

#endif

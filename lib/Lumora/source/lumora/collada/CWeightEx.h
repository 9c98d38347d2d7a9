#ifndef LUMORA_COLLADA_CWEIGHTEX_H
#define LUMORA_COLLADA_CWEIGHTEX_H

#include "lumora/collada/CFloatEx.h"

namespace lumora
{
namespace collada
{
namespace animation_track
{

//! A morph-target weight (a float inside the morphing mesh): the float track whose blended and
//! added applies write the weighted sum into the target.
class CWeightEx : public CFloatEx
{
public:
	static CWeightEx s_Instance;

	void applyBlendedValue(const void* values, const float* weights, std::int32_t count, void* target,
						   const CApplicatorInfo* info) const override;
	void applyAddedValue(const void* values, const float* weights, std::int32_t count, void* target,
						 const CApplicatorInfo* info) const override;
};

} // namespace animation_track
} // namespace collada
} // namespace lumora

#endif

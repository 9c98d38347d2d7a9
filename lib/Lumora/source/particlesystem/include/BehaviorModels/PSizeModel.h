#ifndef LUMORA_PS_PSIZEMODEL_H
#define LUMORA_PS_PSIZEMODEL_H

#include "particlesystem/include/IParticleContext.h"

namespace lumora
{
namespace ps
{

//! Grows a particle to its target size over the growth time after birth and shrinks it over the
//! fade time before death. Parameters "TargetSize" (1), "SizeVariation" (a fraction of the target),
//! "SizeGrowthTime" and "SizeFadeTime" (seconds, 0 for none).
class PSizeModel : public virtual IParticleContext
{
public:
	PSizeModel();

	void resetSize() override {}
	//! One draw per particle, also for no variation: target = TargetSize + spread of
	//! TargetSize x SizeVariation; size 0 when it grows, else the target.
	void initSize(SParticle* first, SParticle* last) override;
	//! The target, scaled by age / growth time while growing, then by remaining life / fade time
	//! while fading (fade wins when both hold).
	void updateSize(SParticle* first, SParticle* last) override;

protected:
	float TargetSize = 1.0f;
	float SizeVariation = 0;
	float SizeGrowthTime = 0;
	float SizeFadeTime = 0;
};

} // namespace ps
} // namespace lumora

#endif

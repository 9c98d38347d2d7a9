#ifndef LUMORA_PS_PSPINMODEL_H
#define LUMORA_PS_PSPINMODEL_H

#include <cstdint>

#include "lumora/core/vector3d.h"
#include "particlesystem/include/IParticleContext.h"

namespace lumora
{
namespace ps
{

//! Gives each particle a spin period, a start angle and an axis, and turns it. Parameters
//! "SpinTime" (seconds per turn, 0 no spin), "SpinVariation" and "SpinPhaseVariation" (fractions),
//! "SpinPhase" (radians), "SpinAxis", "SpinAxisVariation" and "SpinAxisType" (0 random, 2 along
//! the start velocity, any other the given axis).
class PSpinModel : public virtual IParticleContext
{
public:
	PSpinModel();

	void resetSpin() override {}
	//! Period, then angle (each with a draw only for a non-zero spread), then the axis (three draws
	//! for type 0, a scatter otherwise), normalised when not zero. Runs after the motion model.
	void initSpin(SParticle* first, SParticle* last) override;
	//! With a period, the angle grows by 2 pi / period per second; it is not wrapped.
	void updateSpin(SParticle* first, SParticle* last) override;

protected:
	float SpinTime = 0;
	float SpinVariation = 0;
	float SpinPhase = 0;
	float SpinPhaseVariation = 0;
	core::vector3d<float> SpinAxis;
	float SpinAxisVariation = 0;
	std::int32_t SpinAxisType = 0;
};

} // namespace ps
} // namespace lumora

#endif

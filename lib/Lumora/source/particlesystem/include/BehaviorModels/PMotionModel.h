#ifndef LUMORA_PS_PMOTIONMODEL_H
#define LUMORA_PS_PMOTIONMODEL_H

#include "lumora/core/vector3d.h"
#include "particlesystem/include/IParticleContext.h"

namespace lumora
{
namespace ps
{

//! Gives each new particle its start velocity and moves every particle along its velocity.
//! Parameters "Direction" ((0, 0, 0) for random directions), "DirectionVariation" (the scatter),
//! "Speed" and "SpeedVariation" (a fraction of the speed).
class PMotionModel : public virtual IParticleContext
{
public:
	PMotionModel();

	void resetMotion() override {}
	//! Speed plus a spread of speed x variation (a draw only when not 0), along the direction
	//! scattered and turned by the node's rotation and scale, or along a random cube-sampled
	//! direction (three draws) that the node does not turn.
	void initMotion(SParticle* first, SParticle* last) override;
	//! position += velocity x step; runs after the forces.
	void updateMotion(SParticle* first, SParticle* last) override;

protected:
	core::vector3d<float> Direction;
	float DirectionVariation = 0;
	float Speed = 0;
	float SpeedVariation = 0;
};

} // namespace ps
} // namespace lumora

#endif

#ifndef LUMORA_PS_PLIFEMODEL_H
#define LUMORA_PS_PLIFEMODEL_H

#include "particlesystem/include/IParticleContext.h"

namespace lumora
{
namespace ps
{

//! Gives each particle its life span and ages it; the system removes a particle once its life is
//! over. Parameters "Life" and "LifeVariation" (seconds, an absolute spread).
class PLifeModel : public virtual IParticleContext
{
public:
	PLifeModel();

	void resetLife() override {}
	//! One draw per particle: age 0, life = Life + spread of LifeVariation; a life that is not a
	//! finite number becomes 0, so the particle dies at once.
	void initLife(SParticle* first, SParticle* last) override;
	//! Every age grows by the step.
	void updateLife(SParticle* first, SParticle* last) override;

protected:
	float Life = 0;
	float LifeVariation = 0;
};

} // namespace ps
} // namespace lumora

#endif

/*
 * Gives newborn particles an age of zero and a random life, then ages them by deltaTime; nothing
 * here removes a particle whose age has passed its life.
 */
#include "particlesystem/include/BehaviorModels/PLifeModel.h"

#include <cmath>

#include "particlesystem/include/PSRandom.h"

namespace lumora
{
namespace ps
{

PLifeModel::PLifeModel()
{
	registerParameter("Life", EPSPT_FLOAT, &Life);
	registerParameter("LifeVariation", EPSPT_FLOAT, &LifeVariation);
}

void PLifeModel::initLife(SParticle* first, SParticle* last)
{
	PSRandom& random = getRandom();
	for (SParticle* p = first; p != last; ++p)
	{
		p->age = 0;
		// LifeVariation is a width in seconds, not a share of Life: 3 with variation 1 gives 2.5
		// to 3.5. The draw is taken even when the width is zero.
		p->life = Life + random.getSpread(LifeVariation);
		if (!std::isfinite(p->life))
			p->life = 0;
	}
}

void PLifeModel::updateLife(SParticle* first, SParticle* last)
{
	for (SParticle* p = first; p != last; ++p)
		p->age += deltaTime;
}

} // namespace ps
} // namespace lumora

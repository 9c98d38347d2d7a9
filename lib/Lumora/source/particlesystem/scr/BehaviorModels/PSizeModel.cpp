/*
 * Gives each particle a target size once at birth, then works out its current size afresh in every
 * update from age and life, so no error builds up between steps.
 */
#include "particlesystem/include/BehaviorModels/PSizeModel.h"

#include "particlesystem/include/PSRandom.h"

namespace lumora
{
namespace ps
{

PSizeModel::PSizeModel()
{
	registerParameter("TargetSize", EPSPT_FLOAT, &TargetSize);
	registerParameter("SizeVariation", EPSPT_FLOAT, &SizeVariation);
	registerParameter("SizeGrowthTime", EPSPT_FLOAT, &SizeGrowthTime);
	registerParameter("SizeFadeTime", EPSPT_FLOAT, &SizeFadeTime);
}

void PSizeModel::initSize(SParticle* first, SParticle* last)
{
	PSRandom& random = getRandom();
	const float width = TargetSize * SizeVariation;
	for (SParticle* p = first; p != last; ++p)
	{
		// A TargetSize of 10 and a SizeVariation of 0.2 give a width of 2, so targets fall between
		// 9 and 11.
		const float target = TargetSize + random.getSpread(width);
		p->targetSize = target;
		p->size = SizeGrowthTime > 0 ? 0 : target;
	}
}

void PSizeModel::updateSize(SParticle* first, SParticle* last)
{
	for (SParticle* p = first; p != last; ++p)
	{
		p->size = p->targetSize;
		// With a target of 10 and a growth time of 2, age 0.5 gives 2.5.
		if (SizeGrowthTime > 0 && SizeGrowthTime > p->age)
			p->size = p->targetSize * p->age / SizeGrowthTime;
		const float remaining = p->life - p->age;
		// Fading replaces the growth result instead of multiplying it when both windows overlap.
		if (SizeFadeTime > 0 && SizeFadeTime > remaining)
			p->size = p->targetSize * remaining / SizeFadeTime;
	}
}

} // namespace ps
} // namespace lumora

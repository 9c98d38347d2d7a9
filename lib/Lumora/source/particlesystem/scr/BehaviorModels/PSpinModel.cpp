/*
 * Sets a particle's spin period, starting angle and unit axis at birth, then advances only the
 * angle in each update.
 */
#include "particlesystem/include/BehaviorModels/PSpinModel.h"

#include "particlesystem/include/PSRandom.h"

namespace lumora
{
namespace ps
{

PSpinModel::PSpinModel()
{
	registerParameter("SpinTime", EPSPT_FLOAT, &SpinTime);
	registerParameter("SpinVariation", EPSPT_FLOAT, &SpinVariation);
	registerParameter("SpinPhase", EPSPT_FLOAT, &SpinPhase);
	registerParameter("SpinPhaseVariation", EPSPT_FLOAT, &SpinPhaseVariation);
	registerParameter("SpinAxis", EPSPT_VECTOR, &SpinAxis);
	registerParameter("SpinAxisVariation", EPSPT_FLOAT, &SpinAxisVariation);
	registerParameter("SpinAxisType", EPSPT_S32, &SpinAxisType);
}

void PSpinModel::initSpin(SParticle* first, SParticle* last)
{
	PSRandom& random = getRandom();
	const float periodWidth = SpinTime * SpinVariation;
	const float phaseWidth = SpinPhase * SpinPhaseVariation;
	for (SParticle* p = first; p != last; ++p)
	{
		// A zero width draws nothing, so switching variation off also changes which random numbers
		// later draws receive.
		p->spinPeriod = SpinTime + (periodWidth != 0 ? random.getSpread(periodWidth) : 0);
		p->spinAngle = SpinPhase + (phaseWidth != 0 ? random.getSpread(phaseWidth) : 0);
		// Type 0 ignores SpinAxis and takes a random direction. Type 2 scatters around the
		// velocity, which must already be set, so this has to run after the motion setup.
		core::vector3d<float> axis = SpinAxisType == 0
		                                 ? random.getCubePoint()
		                                 : random.scatter(SpinAxisType == 2 ? p->velocity : SpinAxis, SpinAxisVariation);
		p->spinAxis = axis.normalize();
	}
}

void PSpinModel::updateSpin(SParticle* first, SParticle* last)
{
	for (SParticle* p = first; p != last; ++p)
	{
		// One full turn takes spinPeriod: period 2 and deltaTime 0.5 add a quarter turn, about
		// 1.57 radians. Period 0 means no spin.
		if (p->spinPeriod != 0)
			p->spinAngle += 6.2831855f / p->spinPeriod * deltaTime;
	}
}

} // namespace ps
} // namespace lumora

/*
 * Turns elapsed time into whole births, carries the unfinished part of a particle in Fraction to
 * the next step, and appends blank records. generate answers the first new record, and the range
 * from there to end() is what remains to be initialised; it is empty when nothing was born.
 */
#include "particlesystem/include/BehaviorModels/PGenerationModel.h"

#include <cmath>

namespace lumora
{
namespace ps
{

PGenerationModel::PGenerationModel()
{
	registerParameter("BirthRate", EPSPT_FLOAT, &BirthRate);
	registerParameter("MaxParticles", EPSPT_S32, &MaxParticles);
}

std::int32_t PGenerationModel::getParticleCap(std::int32_t maximum)
{
	if (maximum < 0)
		return 0;
	if (maximum == 0 || maximum > MaxParticleCount)
		return MaxParticleCount;
	return maximum;
}

void PGenerationModel::resetGeneration()
{
	Fraction = 0;
	Particles.clear();
	// An uncapped system grows as it needs; a capped one never reallocates in a step.
	if (MaxParticles > 0)
		Particles.reserve(static_cast<std::size_t>(getParticleCap(MaxParticles)));
}

SParticle* PGenerationModel::generate()
{
	LastStep = Time - PreviousTime;
	Fraction += LastStep * BirthRate;
	if (!std::isfinite(Fraction))
		Fraction = 0;
	const float whole = std::trunc(Fraction);
	// With BirthRate 10 and steps of 0.25 s, the first 2.5 gives two births and leaves 0.5; the
	// next step reaches 3 and gives three.
	Fraction -= whole;
	if (whole < 1)
		return end();

	const std::size_t count = Particles.size();
	const std::size_t cap = static_cast<std::size_t>(getParticleCap(MaxParticles));
	// Compared with the cap before the cast, since a float too large for size_t has no defined
	// conversion. Births beyond the cap are lost, not carried over.
	const std::size_t births = whole >= static_cast<float>(cap) ? cap : static_cast<std::size_t>(whole);
	std::size_t total = count + births;
	if (total > cap)
		total = cap;
	// Reached when the cap was lowered below the live count: the tail is cut off and nothing is
	// born.
	if (total < count)
	{
		Particles.resize(total);
		return end();
	}
	Particles.resize(total, SParticle());
	return Particles.data() + count;
}

} // namespace ps
} // namespace lumora

#ifndef LUMORA_PS_PGENERATIONMODEL_H
#define LUMORA_PS_PGENERATIONMODEL_H

#include <cstdint>

#include "particlesystem/include/IParticleContext.h"

namespace lumora
{
namespace ps
{

//! Turns the birth rate into a whole number of births per step, carrying the fraction over, and
//! caps the population. Parameters "BirthRate" (per second, 1) and "MaxParticles" (1; 0 no cap,
//! below 0 no particle). Whatever the maximum, a system never holds more than MaxParticleCount.
class PGenerationModel : public virtual IParticleContext
{
public:
	//! The most particles a system holds, so no rate or maximum can exhaust memory.
	static constexpr std::int32_t MaxParticleCount = 65536;

	PGenerationModel();

	//! Fraction 0, array emptied with room kept for the maximum.
	void resetGeneration() override;
	//! Births of this step appended as new-particle records; particles over the cap are lost with
	//! their share of the fraction, and a lowered maximum cuts the array without births.
	SParticle* generate() override;

	//! The cap of a maximum: limited to MaxParticleCount, MaxParticleCount for no cap (0), 0 below 0.
	static std::int32_t getParticleCap(std::int32_t maximum);

protected:
	float BirthRate = 1.0f;
	std::int32_t MaxParticles = 1;
	float LastStep = 0;
	float Fraction = 0;
};

} // namespace ps
} // namespace lumora

#endif

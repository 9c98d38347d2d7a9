/*
 * Turns a particle's age into a spin angle that climbs from 0 towards a full turn and then starts
 * over. The variation drawn at birth stays in the particle, and later steps reuse it. Each angle
 * is computed afresh from the current time, so nothing accumulates between steps.
 */
#include "lumora/scene/CParticleSpinAffector.h"

#include "lumora/os/Randomizer.h"
#include "lumora/scene/ParticleAffectorSupport.h"
#include "lumora/scene/SParticle.h"

namespace lumora
{
namespace scene
{

CParticleSpinAffector::CParticleSpinAffector(std::uint32_t spinTime, float variation)
	: SpinTime(spinTime == 0 ? 1000u : spinTime), Variation(variation)
{
}

void CParticleSpinAffector::setSpinTime(float timeMs)
{
	SpinTime = particle_affector::toU32(timeMs);
}

void CParticleSpinAffector::affect(std::uint32_t now, SParticle* particles, std::uint32_t count)
{
	if (!Enabled || count == 0 || particles == nullptr)
		return;
	constexpr float HalfTurn = 3.1415927f;
	const float spinTime = (float)SpinTime;
	for (std::uint32_t i = 0; i < count; ++i)
	{
		SParticle& p = particles[i];
		if (p.birthTime == now)
			p.spinVariation = Variation > 0.0f ? particle_affector::drawVariation(Variation, os::Randomizer::rand()) : 0.0f;
		p.spinAngle = 0.0f;
		// The variation is a percentage taken off the period: 1000 ms with 20 gives 800 ms, so at
		// age 1000 ms x is 0.25, a quarter turn. A period below 1 ms keeps the angle at 0 and
		// avoids a modulo by zero.
		const std::int32_t d = particle_affector::toS32(spinTime + (spinTime * p.spinVariation) / -100.0f);
		if (d >= 1)
		{
			const float x = (float)((std::int32_t)(now - p.birthTime) % d) / (float)d;
			p.spinAngle = x * HalfTurn + x * HalfTurn;
		}
	}
}

void CParticleSpinAffector::serializeAttributes(io::IAttributes* out, io::SAttributeReadWriteOptions* options) const
{
	if (out == nullptr)
		return;
	out->addFloat("SpinTime", (float)SpinTime, false);
	out->addFloat("Variation", Variation, false);
}

std::int32_t CParticleSpinAffector::deserializeAttributes(std::int32_t startIndex, io::IAttributes* in, io::SAttributeReadWriteOptions* options)
{
	particle_affector::CBlockReader reader(in, startIndex);
	float spinTime = (float)SpinTime;
	// Variation is read only after SpinTime was found, matching the order in which
	// serializeAttributes writes them.
	if (reader.readFloat("SpinTime", spinTime))
	{
		SpinTime = particle_affector::toU32(spinTime);
		(void)reader.readFloat("Variation", Variation);
	}
	return reader.index();
}

} // namespace scene
} // namespace lumora

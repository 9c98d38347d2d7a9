/*
 * Sets particle sizes from a target size, a variation per particle, and optional growing after
 * birth and shrinking before death. The size is recomputed from these and the particle's times on
 * each call, so only sizeVariation carries over between calls.
 */
#include "lumora/scene/CParticleSizeAffector.h"

#include "lumora/os/Randomizer.h"
#include "lumora/scene/ParticleAffectorSupport.h"
#include "lumora/scene/SParticle.h"

namespace lumora
{
namespace scene
{

CParticleSizeAffector::CParticleSizeAffector(float targetSize, float variation, std::uint32_t growForTime, std::uint32_t fadeForTime)
	: TargetSize(targetSize), Variation(variation), GrowForTime((float)growForTime), FadeForTime((float)fadeForTime)
{
}

void CParticleSizeAffector::affect(std::uint32_t now, SParticle* particles, std::uint32_t count)
{
	if (!Enabled || count == 0 || particles == nullptr)
		return;
	for (std::uint32_t i = 0; i < count; ++i)
	{
		SParticle& p = particles[i];
		// The variation is set only in a call whose time equals the birth time; redrawing it later
		// would make sizes flicker.
		if (p.birthTime == now)
			p.sizeVariation = Variation > 0.0f ? particle_affector::drawVariation(Variation, os::Randomizer::rand()) : 0.0f;
		// The variation is a percentage taken off: target 10 with variation 20 gives 8, and a
		// negative variation enlarges.
		const float s = TargetSize + (TargetSize * p.sizeVariation) / -100.0f;
		p.size = s;
		if (GrowForTime > 0.0f)
		{
			const float age = (float)(now - p.birthTime);
			// At 250 ms of a 1000 ms growth, a size of 8 is scaled to 2.
			if (age < GrowForTime)
				p.size = s * (age / GrowForTime);
		}
		if (FadeForTime > 0.0f)
		{
			// Unsigned subtraction wraps to a large value after death, so the fade no longer
			// applies then.
			const float left = (float)(p.deathTime - now);
			// Starts from s again, so where both periods overlap the fade replaces the growth.
			if (left < FadeForTime)
				p.size = s * (left / FadeForTime);
		}
	}
}

void CParticleSizeAffector::serializeAttributes(io::IAttributes* out, io::SAttributeReadWriteOptions* options) const
{
	if (out == nullptr)
		return;
	out->addFloat("TargetSize", TargetSize, false);
	out->addFloat("Variation", Variation, false);
	out->addFloat("GrowForTime", GrowForTime, false);
	out->addFloat("FadeForTime", FadeForTime, false);
}

std::int32_t CParticleSizeAffector::deserializeAttributes(std::int32_t startIndex, io::IAttributes* in, io::SAttributeReadWriteOptions* options)
{
	// Reading stops at the first value that fails, leaving the later settings as they were.
	particle_affector::CBlockReader reader(in, startIndex);
	(void)(reader.readFloat("TargetSize", TargetSize) && reader.readFloat("Variation", Variation) &&
		reader.readFloat("GrowForTime", GrowForTime) && reader.readFloat("FadeForTime", FadeForTime));
	return reader.index();
}

} // namespace scene
} // namespace lumora

/*
 * Emits single particles from the local origin, using the shared base for the timing, motion and
 * colours. When advance reports anything due, emitt refills its one member particle and hands out
 * its address. Saving and loading cover just the shared emission settings.
 */
#include "lumora/scene/CParticlePointEmitter.h"

namespace lumora
{
namespace scene
{

CParticlePointEmitter::CParticlePointEmitter(const core::vector3df& direction, std::uint32_t minParticlesPerSecond,
											 std::uint32_t maxParticlesPerSecond, video::SColor minStartColor,
											 video::SColor maxStartColor, std::uint32_t lifeTimeMin,
											 std::uint32_t lifeTimeMax, std::int32_t maxAngleDegrees)
	: CParticleEmitterBase(direction, minParticlesPerSecond, maxParticlesPerSecond, minStartColor, maxStartColor,
						   lifeTimeMin, lifeTimeMax, maxAngleDegrees)
{
}

std::uint32_t CParticlePointEmitter::emitt(std::uint32_t now, std::uint32_t timeSinceLastCall, SParticle*& outArray)
{
	// One particle however many are due: the point emitter never bursts after a pause.
	if (advance(timeSinceLastCall) == 0)
		return 0;
	Particle.position = core::vector3df();
	fillMotion(Particle, now);
	// The pointer leads into this emitter, so the caller must use the particle before the next
	// emission overwrites it or the emitter goes away.
	outArray = &Particle;
	return 1;
}

void CParticlePointEmitter::serializeAttributes(io::IAttributes* out, io::SAttributeReadWriteOptions* options) const
{
	particle_emitter::writeEmission(out, getEmission());
}

std::int32_t CParticlePointEmitter::deserializeAttributes(std::int32_t startIndex, io::IAttributes* in,
														  io::SAttributeReadWriteOptions* options)
{
	return readEmissionBlock(in);
}

} // namespace scene
} // namespace lumora

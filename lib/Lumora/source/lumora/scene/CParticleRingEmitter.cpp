/*
 * Emits particles around a centre in the XZ plane, at the centre's height. The base decides how
 * many are due and fills in their motion, while the lambda in emitt supplies each position. The
 * centre, radius and thickness are saved ahead of the shared emission settings.
 */
#include "lumora/scene/CParticleRingEmitter.h"

namespace lumora
{
namespace scene
{

CParticleRingEmitter::CParticleRingEmitter(const core::vector3df& center, float radius, float thickness,
										   const core::vector3df& direction, std::uint32_t minParticlesPerSecond,
	std::uint32_t maxParticlesPerSecond, const video::SColor& minStartColor, const video::SColor& maxStartColor,
	std::uint32_t lifeTimeMin, std::uint32_t lifeTimeMax, std::int32_t maxAngleDegrees)
	: CParticleEmitterBase(direction, minParticlesPerSecond, maxParticlesPerSecond, minStartColor, maxStartColor,
						   lifeTimeMin, lifeTimeMax, maxAngleDegrees),
	  Center(center), Radius(radius), Thickness(thickness)
{
}

std::uint32_t CParticleRingEmitter::emitt(std::uint32_t now, std::uint32_t timeSinceLastCall, SParticle*& outArray)
{
	return emitFromDomain(now, timeSinceLastCall, outArray, [this]() {
		// The span is half the thickness in thousandths: a thickness of 4 gives 2000, and a draw
		// with remainder 1500 becomes an offset of 1.5.
		float d = drawSpan(Thickness * 0.5f * 1000.0f) * 0.001f;
		// A second draw picks the side; reordering the draws would change the particles a given
		// random sequence yields.
		if (os::Randomizer::rand() & 1)
			d = -d;
		// An infinite or NaN radius counts as 0.
		const float r = (std::isfinite(Radius) ? Radius : 0.0f) + d;
		core::vector3df position(Center.X + r, Center.Y, Center.Z + r);
		// Angles come in tenths of a degree, so 2700 means 270 degrees.
		turnXZ(position, Center, static_cast<double>(os::Randomizer::rand() % 3600) * 0.1);
		return position;
	});
}

void CParticleRingEmitter::serializeAttributes(io::IAttributes* out, io::SAttributeReadWriteOptions* options) const
{
	if (out == nullptr)
		return;
	out->addVector3d("Center", Center, false);
	out->addFloat("Radius", Radius, false);
	out->addFloat("Thickness", Thickness, false);
	particle_emitter::writeEmission(out, getEmission());
}

std::int32_t CParticleRingEmitter::deserializeAttributes(std::int32_t startIndex, io::IAttributes* in,
														 io::SAttributeReadWriteOptions* options)
{
	if (in == nullptr)
		return -1;
	particle_emitter::readVector(in, "Center", Center);
	particle_emitter::readFloat(in, "Radius", Radius);
	particle_emitter::readFloat(in, "Thickness", Thickness);
	return readEmissionBlock(in);
}

} // namespace scene
} // namespace lumora

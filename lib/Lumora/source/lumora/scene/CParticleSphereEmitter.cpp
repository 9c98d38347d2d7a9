/*
 * Scatters new particles around a center by drawing one distance and turning the offset through
 * three random angles. emitt passes that recipe to emitFromDomain as a callback, while the
 * constructor hands rate, colors and life times to the base class. Saving writes the shape values
 * ahead of the shared emission block.
 */
#include "lumora/scene/CParticleSphereEmitter.h"

namespace lumora
{
namespace scene
{

namespace
{

//! Turns the point about the center by whole degrees in the plane of axes a and b.
void turnInPlane(core::vector3df& point, const core::vector3df& center, float core::vector3df::*a,
				 float core::vector3df::*b)
{
	const double radians = static_cast<double>(os::Randomizer::rand() % 360) * (3.14159265358979323846 / 180.0);
	const float c = static_cast<float>(std::cos(radians));
	const float s = static_cast<float>(std::sin(radians));
	// Both offsets are taken before either coordinate is written, because each result needs both
	// old values: offset (1, 0) turned by 90 degrees becomes (0, 1).
	const float da = point.*a - center.*a;
	const float db = point.*b - center.*b;
	point.*a = center.*a + da * c - db * s;
	point.*b = center.*b + da * s + db * c;
}

} // namespace

CParticleSphereEmitter::CParticleSphereEmitter(const core::vector3df& center, float radius, const core::vector3df& direction, std::uint32_t minParticlesPerSecond,
	std::uint32_t maxParticlesPerSecond, const video::SColor& minStartColor, const video::SColor& maxStartColor,
	std::uint32_t lifeTimeMin, std::uint32_t lifeTimeMax, std::int32_t maxAngleDegrees)
	: CParticleEmitterBase(direction, minParticlesPerSecond, maxParticlesPerSecond, minStartColor, maxStartColor,
						   lifeTimeMin, lifeTimeMax, maxAngleDegrees),
	  Center(center), Radius(radius)
{
}

std::uint32_t CParticleSphereEmitter::emitt(std::uint32_t now, std::uint32_t timeSinceLastCall,
											SParticle*& outArray)
{
	return emitFromDomain(now, timeSinceLastCall, outArray, [this]() {
		const float d = drawSpan(Radius * 1000.0f) * 0.001f;
		// All three axes get the same d, so the offset is d times the square root of 3 long, and
		// the turns keep that length: d = 2 lands about 3.46 from the center.
		core::vector3df position = Center + core::vector3df(d);
		turnInPlane(position, Center, &core::vector3df::X, &core::vector3df::Y);
		turnInPlane(position, Center, &core::vector3df::Y, &core::vector3df::Z);
		turnInPlane(position, Center, &core::vector3df::X, &core::vector3df::Z);
		return position;
	});
}

void CParticleSphereEmitter::serializeAttributes(io::IAttributes* out, io::SAttributeReadWriteOptions* options) const
{
	if (out == nullptr)
		return;
	// Center has to come first: the particle node's restore makes a sphere emitter only if the
	// attribute right after "Emitter" has this name.
	out->addVector3d("Center", Center, false);
	out->addFloat("Radius", Radius, false);
	particle_emitter::writeEmission(out, getEmission());
}

std::int32_t CParticleSphereEmitter::deserializeAttributes(std::int32_t startIndex, io::IAttributes* in,
														   io::SAttributeReadWriteOptions* options)
{
	if (in == nullptr)
		return -1;
	particle_emitter::readVector(in, "Center", Center);
	particle_emitter::readFloat(in, "Radius", Radius);
	return readEmissionBlock(in);
}

} // namespace scene
} // namespace lumora

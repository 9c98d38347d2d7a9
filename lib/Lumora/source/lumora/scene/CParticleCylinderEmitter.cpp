/*
 * Supplies start positions around a center, spread along an axis, and saves and restores the shape
 * with the emission settings. Each position is built in three steps: an offset in the XZ plane, a
 * turn about the center, and a shift along the axis. The base class's emission code takes the
 * position from there.
 */
#include "lumora/scene/CParticleCylinderEmitter.h"

namespace lumora
{
namespace scene
{

CParticleCylinderEmitter::CParticleCylinderEmitter(const core::vector3df& center, float radius,
												   const core::vector3df& axis, float length, bool outlineOnly,
												   const core::vector3df& direction, std::uint32_t minParticlesPerSecond,
	std::uint32_t maxParticlesPerSecond, const video::SColor& minStartColor, const video::SColor& maxStartColor,
	std::uint32_t lifeTimeMin, std::uint32_t lifeTimeMax, std::int32_t maxAngleDegrees)
	: CParticleEmitterBase(direction, minParticlesPerSecond, maxParticlesPerSecond, minStartColor, maxStartColor,
						   lifeTimeMin, lifeTimeMax, maxAngleDegrees),
	  Center(center), Axis(axis), Radius(radius), Length(length), OutlineOnly(outlineOnly)
{
}

std::uint32_t CParticleCylinderEmitter::emitt(std::uint32_t now, std::uint32_t timeSinceLastCall,
											  SParticle*& outArray)
{
	return emitFromDomain(now, timeSinceLastCall, outArray, [this]() {
		// An infinite or NaN radius would spoil every position, so the outline falls back to 0.
		const float outline = std::isfinite(Radius) ? Radius : 0.0f;
		// The draw is made in thousandths: a radius of 2.5 becomes a span of 2500, scaled back
		// afterwards. Outline mode makes no draw here.
		const float r = OutlineOnly ? outline : drawSpan(Radius * 1000.0f) * 0.001f;
		core::vector3df position(Center.X + r, Center.Y, Center.Z + r);
		// The remainder gives whole degrees from 0 to 359. The turn must come before the axis
		// shift, as it is made about Center.
		turnXZ(position, Center, static_cast<double>(os::Randomizer::rand() % 360));
		const float l = drawSpan(Length * 1000.0f) * 0.001f;
		// Axis is used as given, not normalised, so its own length scales the shift: a drawn l of
		// 1.5 along (0, 2, 0) moves the position up by 3.
		position += Axis * l;
		return position;
	});
}

void CParticleCylinderEmitter::serializeAttributes(io::IAttributes* out, io::SAttributeReadWriteOptions* options) const
{
	if (out == nullptr)
		return;
	out->addVector3d("Center", Center, false);
	out->addVector3d("Axis", Axis, false);
	out->addFloat("Radius", Radius, false);
	out->addFloat("Length", Length, false);
	out->addBool("OutlineOnly", OutlineOnly, false);
	// Written after the shape's own values, and common to the emitters that use this block.
	particle_emitter::writeEmission(out, getEmission());
}

std::int32_t CParticleCylinderEmitter::deserializeAttributes(std::int32_t startIndex, io::IAttributes* in,
															 io::SAttributeReadWriteOptions* options)
{
	// Leaves every field untouched when there is nothing to read from.
	if (in == nullptr)
		return -1;
	particle_emitter::readVector(in, "Center", Center);
	particle_emitter::readVector(in, "Axis", Axis);
	particle_emitter::readFloat(in, "Radius", Radius);
	particle_emitter::readFloat(in, "Length", Length);
	particle_emitter::readBool(in, "OutlineOnly", OutlineOnly);
	// The shape is read first because the emission block supplies the index that is answered.
	return readEmissionBlock(in);
}

} // namespace scene
} // namespace lumora

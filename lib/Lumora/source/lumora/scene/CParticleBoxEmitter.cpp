/*
 * Supplies random start positions inside an axis-aligned box and saves and restores that box with
 * the emission settings. Rates, colours and life times are left to the base class; only the choice
 * of position is made here.
 */
#include "lumora/scene/CParticleBoxEmitter.h"

namespace lumora
{
namespace scene
{

CParticleBoxEmitter::CParticleBoxEmitter(const core::aabbox3df& box, const core::vector3df& direction,
										 std::uint32_t minParticlesPerSecond, std::uint32_t maxParticlesPerSecond,
										 video::SColor minStartColor, video::SColor maxStartColor,
										 std::uint32_t lifeTimeMin, std::uint32_t lifeTimeMax,
										 std::int32_t maxAngleDegrees)
	: CParticleEmitterBase(direction, minParticlesPerSecond, maxParticlesPerSecond, minStartColor, maxStartColor,
						   lifeTimeMin, lifeTimeMax, maxAngleDegrees),
	  Box(box)
{
}

std::uint32_t CParticleBoxEmitter::emitt(std::uint32_t now, std::uint32_t timeSinceLastCall, SParticle*& outArray)
{
	// The lambda answers one position and reads Box through this, so a box set between calls
	// counts from the next emission.
	return emitFromDomain(now, timeSinceLastCall, outArray, [this]() {
		const core::vector3df& lo = Box.MinEdge;
		const core::vector3df& hi = Box.MaxEdge;
		core::vector3df position;
		// Each axis is drawn on its own from the minimum edge: for edges 2 and 6 a span of 4 is
		// drawn and 2 added.
		position.X = lo.X + drawSpan(hi.X - lo.X);
		position.Y = lo.Y + drawSpan(hi.Y - lo.Y);
		position.Z = lo.Z + drawSpan(hi.Z - lo.Z);
		return position;
	});
}

void CParticleBoxEmitter::serializeAttributes(io::IAttributes* out, io::SAttributeReadWriteOptions* options) const
{
	if (out == nullptr)
		return;
	// Only the half size is written, not the place: a box from (2, 0, 0) to (6, 2, 2) is saved as
	// (2, 1, 1) and read back around the origin.
	out->addVector3d("Box", (Box.MaxEdge - Box.MinEdge) * 0.5f, false);
	particle_emitter::writeEmission(out, getEmission());
}

std::int32_t CParticleBoxEmitter::deserializeAttributes(std::int32_t startIndex, io::IAttributes* in,
														io::SAttributeReadWriteOptions* options)
{
	// Without attributes both the box and the emission settings stay as they are.
	if (in == nullptr)
		return -1;
	// The saved half size always replaces the box held, centred on the origin.
	Box = particle_emitter::readBox(in);
	return readEmissionBlock(in);
}

} // namespace scene
} // namespace lumora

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
	return emitFromDomain(now, timeSinceLastCall, outArray, [this]() {
		const core::vector3df& lo = Box.MinEdge;
		const core::vector3df& hi = Box.MaxEdge;
		core::vector3df position;
		position.X = lo.X + drawSpan(hi.X - lo.X);
		position.Y = lo.Y + drawSpan(hi.Y - lo.Y);
		position.Z = lo.Z + drawSpan(hi.Z - lo.Z);
		return position;
	});
}

} // namespace scene
} // namespace lumora

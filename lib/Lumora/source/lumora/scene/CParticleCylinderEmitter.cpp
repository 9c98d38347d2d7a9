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
		const float outline = std::isfinite(Radius) ? Radius : 0.0f;
		const float r = OutlineOnly ? outline : drawSpan(Radius * 1000.0f) * 0.001f;
		core::vector3df position(Center.X + r, Center.Y, Center.Z + r);
		turnXZ(position, Center, static_cast<double>(os::Randomizer::rand() % 360));
		const float l = drawSpan(Length * 1000.0f) * 0.001f;
		position += Axis * l;
		return position;
	});
}

} // namespace scene
} // namespace lumora

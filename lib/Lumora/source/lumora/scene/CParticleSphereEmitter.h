#ifndef LUMORA_SCENE_CPARTICLESPHEREEMITTER_H
#define LUMORA_SCENE_CPARTICLESPHEREEMITTER_H

#include <cstdint>

#include "lumora/scene/CParticleEmitterBase.h"
#include "lumora/scene/EParticleEmitterTypes.h"
#include "lumora/scene/IParticleSphereEmitter.h"

namespace lumora
{
namespace scene
{

//! Places each particle at the center plus a drawn (d, d, d), turned by whole degrees in the XY,
//! YZ and XZ planes about the center. A radius of 0 keeps the center.
class CParticleSphereEmitter : public CParticleEmitterBase<IParticleSphereEmitter>
{
public:
	CParticleSphereEmitter(const core::vector3df& center, float radius, const core::vector3df& direction, std::uint32_t minParticlesPerSecond,
		std::uint32_t maxParticlesPerSecond, const video::SColor& minStartColor, const video::SColor& maxStartColor,
		std::uint32_t lifeTimeMin, std::uint32_t lifeTimeMax, std::int32_t maxAngleDegrees);

	std::uint32_t emitt(std::uint32_t now, std::uint32_t timeSinceLastCall, SParticle*& outArray) override;
	std::int32_t getType() const override { return EPET_SPHERE; }
	//! "Center", "Radius", then the emission block.
	void serializeAttributes(io::IAttributes* out, io::SAttributeReadWriteOptions* options = nullptr) const override;
	using IParticleEmitter::deserializeAttributes;
	//! Reads every value by name (the start index is ignored); answers the index of "MaxAngleDegrees", or -1.
	std::int32_t deserializeAttributes(std::int32_t startIndex, io::IAttributes* in,
									   io::SAttributeReadWriteOptions* options = nullptr) override;

	void setCenter(const core::vector3df& center) override { Center = center; }
	void setRadius(float radius) override { Radius = radius; }
	const core::vector3df& getCenter() const override { return Center; }
	float getRadius() const override { return Radius; }
	std::uint32_t getMinLifeTime() const override { return MinLifeTime; }
	std::uint32_t getMaxLifeTime() const override { return MaxLifeTime; }
	std::int32_t getMaxAngleDegrees() const override { return MaxAngleDegrees; }

private:
	core::vector3df Center;
	float Radius;
};

} // namespace scene
} // namespace lumora

#endif

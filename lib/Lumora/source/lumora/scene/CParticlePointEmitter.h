#ifndef LUMORA_SCENE_CPARTICLEPOINTEMITTER_H
#define LUMORA_SCENE_CPARTICLEPOINTEMITTER_H

#include <cstdint>

#include "lumora/scene/CParticleEmitterBase.h"
#include "lumora/scene/EParticleEmitterTypes.h"
#include "lumora/scene/IParticleEmitter.h"

namespace lumora
{
namespace scene
{

//! Emits at most one particle per step, at the node's origin, however long the pause.
class CParticlePointEmitter : public CParticleEmitterBase<IParticleEmitter>
{
public:
	CParticlePointEmitter(const core::vector3df& direction, std::uint32_t minParticlesPerSecond,
						  std::uint32_t maxParticlesPerSecond, video::SColor minStartColor, video::SColor maxStartColor,
						  std::uint32_t lifeTimeMin, std::uint32_t lifeTimeMax, std::int32_t maxAngleDegrees);

	//! One particle at (0, 0, 0) once the interval has passed, else 0.
	std::uint32_t emitt(std::uint32_t now, std::uint32_t timeSinceLastCall, SParticle*& outArray) override;
	std::int32_t getType() const override { return EPET_POINT; }
	//! The emission block.
	void serializeAttributes(io::IAttributes* out, io::SAttributeReadWriteOptions* options = nullptr) const override;
	using IParticleEmitter::deserializeAttributes;
	//! Reads every value by name (the start index is ignored); answers the index of "MaxAngleDegrees", or -1.
	std::int32_t deserializeAttributes(std::int32_t startIndex, io::IAttributes* in,
									   io::SAttributeReadWriteOptions* options = nullptr) override;

	virtual std::uint32_t getMinLifeTime() const { return MinLifeTime; }
	virtual std::uint32_t getMaxLifeTime() const { return MaxLifeTime; }
	virtual std::int32_t getMaxAngleDegrees() const { return MaxAngleDegrees; }

private:
	//! The one particle handed out.
	SParticle Particle;
};

} // namespace scene
} // namespace lumora

#endif

#ifndef LUMORA_SCENE_CPARTICLEBOXEMITTER_H
#define LUMORA_SCENE_CPARTICLEBOXEMITTER_H

#include <cstdint>

#include "lumora/core/aabbox3d.h"
#include "lumora/scene/CParticleEmitterBase.h"
#include "lumora/scene/EParticleEmitterTypes.h"
#include "lumora/scene/IParticleBoxEmitter.h"

namespace lumora
{
namespace scene
{

//! Places each particle anywhere in its box; an axis of no extent keeps the minimum.
class CParticleBoxEmitter : public CParticleEmitterBase<IParticleBoxEmitter>
{
public:
	CParticleBoxEmitter(const core::aabbox3df& box, const core::vector3df& direction,
						std::uint32_t minParticlesPerSecond, std::uint32_t maxParticlesPerSecond,
						video::SColor minStartColor, video::SColor maxStartColor, std::uint32_t lifeTimeMin,
						std::uint32_t lifeTimeMax, std::int32_t maxAngleDegrees);

	std::uint32_t emitt(std::uint32_t now, std::uint32_t timeSinceLastCall, SParticle*& outArray) override;
	std::int32_t getType() const override { return EPET_BOX; }
	//! "Box" (half the size), then the emission block.
	void serializeAttributes(io::IAttributes* out, io::SAttributeReadWriteOptions* options = nullptr) const override;
	using IParticleEmitter::deserializeAttributes;
	//! Reads every value by name (the start index is ignored); answers the index of "MaxAngleDegrees", or -1.
	std::int32_t deserializeAttributes(std::int32_t startIndex, io::IAttributes* in,
									   io::SAttributeReadWriteOptions* options = nullptr) override;

	void setBox(const core::aabbox3df& box) override { Box = box; }
	const core::aabbox3df& getBox() const override { return Box; }
	std::uint32_t getMinLifeTime() const override { return MinLifeTime; }
	std::uint32_t getMaxLifeTime() const override { return MaxLifeTime; }
	std::int32_t getMaxAngleDegrees() const override { return MaxAngleDegrees; }

private:
	core::aabbox3df Box;
};

} // namespace scene
} // namespace lumora

#endif

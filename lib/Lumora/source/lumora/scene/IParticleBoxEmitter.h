#ifndef LUMORA_SCENE_IPARTICLEBOXEMITTER_H
#define LUMORA_SCENE_IPARTICLEBOXEMITTER_H

#include <cstdint>

#include "lumora/core/aabbox3d.h"
#include "lumora/scene/IParticleEmitter.h"

namespace lumora
{
namespace scene
{

//! An emitter that places particles anywhere in an axis-aligned box.
class IParticleBoxEmitter : public IParticleEmitter
{
public:
	virtual void setBox(const core::aabbox3df& box) = 0;
	virtual const core::aabbox3df& getBox() const = 0;
	virtual std::uint32_t getMinLifeTime() const = 0;
	virtual std::uint32_t getMaxLifeTime() const = 0;
	virtual std::int32_t getMaxAngleDegrees() const = 0;
};

} // namespace scene
} // namespace lumora

#endif

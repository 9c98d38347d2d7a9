#ifndef LUMORA_SCENE_IPARTICLERINGEMITTER_H
#define LUMORA_SCENE_IPARTICLERINGEMITTER_H

#include <cstdint>

#include "lumora/core/vector3d.h"
#include "lumora/scene/IParticleEmitter.h"

namespace lumora
{
namespace scene
{

//! An emitter that places particles on a ring of some thickness about a center.
class IParticleRingEmitter : public IParticleEmitter
{
public:
	virtual void setCenter(const core::vector3df& center) = 0;
	virtual void setRadius(float radius) = 0;
	virtual void setThickness(float thickness) = 0;
	virtual const core::vector3df& getCenter() const = 0;
	virtual float getRadius() const = 0;
	virtual float getThickness() const = 0;
	virtual std::uint32_t getMinLifeTime() const = 0;
	virtual std::uint32_t getMaxLifeTime() const = 0;
	virtual std::int32_t getMaxAngleDegrees() const = 0;
};

} // namespace scene
} // namespace lumora

#endif

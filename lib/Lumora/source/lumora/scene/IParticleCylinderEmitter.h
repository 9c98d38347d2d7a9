#ifndef LUMORA_SCENE_IPARTICLECYLINDEREMITTER_H
#define LUMORA_SCENE_IPARTICLECYLINDEREMITTER_H

#include <cstdint>

#include "lumora/core/vector3d.h"
#include "lumora/scene/IParticleEmitter.h"

namespace lumora
{
namespace scene
{

//! An emitter that places particles in (or on the outline of) a cylinder along an axis.
class IParticleCylinderEmitter : public IParticleEmitter
{
public:
	virtual void setCenter(const core::vector3df& center) = 0;
	virtual void setAxis(const core::vector3df& axis) = 0;
	virtual void setRadius(float radius) = 0;
	virtual void setLength(float length) = 0;
	//! Only the outline: every particle at the full radius.
	virtual void setOutlineOnly(bool outlineOnly) = 0;
	virtual const core::vector3df& getCenter() const = 0;
	virtual const core::vector3df& getAxis() const = 0;
	virtual float getRadius() const = 0;
	virtual float getLength() const = 0;
	virtual bool getOutlineOnly() const = 0;
	virtual std::uint32_t getMinLifeTime() const = 0;
	virtual std::uint32_t getMaxLifeTime() const = 0;
	virtual std::int32_t getMaxAngleDegrees() const = 0;
};

} // namespace scene
} // namespace lumora

#endif

#ifndef LUMORA_SCENE_IPARTICLEROTATIONAFFECTOR_H
#define LUMORA_SCENE_IPARTICLEROTATIONAFFECTOR_H

#include "lumora/scene/IParticleAffector.h"
#include "lumora/core/vector3d.h"

namespace lumora
{
namespace scene
{

//! Turns particles about a pivot at a speed in degrees per second about X, Y and Z.
class IParticleRotationAffector : public IParticleAffector
{
public:
	virtual void setPivotPoint(const core::vector3d<float>& point) = 0;
	virtual void setSpeed(const core::vector3d<float>& speed) = 0;
	virtual const core::vector3d<float>& getPivotPoint() const = 0;
	virtual const core::vector3d<float>& getSpeed() const = 0;
};

} // namespace scene
} // namespace lumora

#endif

#ifndef LUMORA_SCENE_IPARTICLEGRAVITYAFFECTOR_H
#define LUMORA_SCENE_IPARTICLEGRAVITYAFFECTOR_H

#include "lumora/scene/IParticleAffector.h"
#include "lumora/core/vector3d.h"

namespace lumora
{
namespace scene
{

//! Bends a particle's velocity from its birth velocity to the gravity vector (units per ms) over
//! the time force lost (ms).
class IParticleGravityAffector : public IParticleAffector
{
public:
	virtual void setTimeForceLost(float timeMs) = 0;
	virtual void setGravity(const core::vector3d<float>& gravity) = 0;
	virtual float getTimeForceLost() const = 0;
	virtual const core::vector3d<float>& getGravity() const = 0;
};

} // namespace scene
} // namespace lumora

#endif

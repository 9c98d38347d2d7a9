#ifndef LUMORA_SCENE_IPARTICLEATTRACTIONAFFECTOR_H
#define LUMORA_SCENE_IPARTICLEATTRACTIONAFFECTOR_H

#include "lumora/scene/IParticleAffector.h"
#include "lumora/core/vector3d.h"

namespace lumora
{
namespace scene
{

//! Pulls particles towards a point, or pushes them away, at a speed in units per second.
class IParticleAttractionAffector : public IParticleAffector
{
public:
	virtual void setPoint(const core::vector3d<float>& point) = 0;
	virtual void setAttract(bool attract) = 0;
	virtual void setAffectX(bool affect) = 0;
	virtual void setAffectY(bool affect) = 0;
	virtual void setAffectZ(bool affect) = 0;
	virtual const core::vector3d<float>& getPoint() const = 0;
	virtual bool getAttract() const = 0;
	virtual bool getAffectX() const = 0;
	virtual bool getAffectY() const = 0;
	virtual bool getAffectZ() const = 0;
	virtual void setSpeed(float speed) = 0;
	virtual float getSpeed() const = 0;
};

} // namespace scene
} // namespace lumora

#endif

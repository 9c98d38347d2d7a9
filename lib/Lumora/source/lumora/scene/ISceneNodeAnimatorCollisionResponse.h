#ifndef LUMORA_SCENE_ISCENENODEANIMATORCOLLISIONRESPONSE_H
#define LUMORA_SCENE_ISCENENODEANIMATORCOLLISIONRESPONSE_H

#include "lumora/core/vector3d.h"
#include "lumora/scene/ISceneNodeAnimator.h"

namespace lumora
{
namespace scene
{
class ITriangleSelector;

//! Keeps a node from passing through a world of triangles, with gravity.
class ISceneNodeAnimatorCollisionResponse : public ISceneNodeAnimator
{
public:
	virtual bool isFalling() const = 0;
	virtual void setEllipsoidRadius(const core::vector3d<float>& radius) = 0;
	virtual core::vector3d<float> getEllipsoidRadius() const = 0;
	//! Per millisecond.
	virtual void setGravity(const core::vector3d<float>& gravity) = 0;
	virtual core::vector3d<float> getGravity() const = 0;
	//! Offset from the ellipsoid's centre to the node's position.
	virtual void setEllipsoidTranslation(const core::vector3d<float>& translation) = 0;
	virtual core::vector3d<float> getEllipsoidTranslation() const = 0;
	//! Holds a reference on the world (null allowed); the node stands again.
	virtual void setWorld(ITriangleSelector* world) = 0;
	virtual ITriangleSelector* getWorld() const = 0;
	virtual void setSlidingSpeed(float speed) = 0;
	virtual float getSlidingSpeed() const = 0;
};

} // namespace scene
} // namespace lumora

#endif

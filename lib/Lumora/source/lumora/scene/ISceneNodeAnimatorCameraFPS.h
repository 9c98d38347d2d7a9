#ifndef LUMORA_SCENE_ISCENENODEANIMATORCAMERAFPS_H
#define LUMORA_SCENE_ISCENENODEANIMATORCAMERAFPS_H

#include "lumora/SKeyMap.h"
#include "lumora/scene/ISceneNodeAnimator.h"

namespace lumora
{
namespace scene
{

//! A first-person camera controller: the pointer turns the view, mapped keys move the camera.
class ISceneNodeAnimatorCameraFPS : public ISceneNodeAnimator
{
public:
	//! Units per millisecond.
	virtual float getMoveSpeed() const = 0;
	virtual void setMoveSpeed(float speed) = 0;
	//! Degrees per unit of relative pointer offset.
	virtual float getRotateSpeed() const = 0;
	virtual void setRotateSpeed(float speed) = 0;
	//! Replaces the key map with the entries of the array whose action is 0 to 4.
	virtual void setKeyMap(const SKeyMap* map, std::uint32_t count) = 0;
	//! Whether forward, backward and sideways moves may change the height.
	virtual void setVerticalMovement(bool allow) = 0;
};

} // namespace scene
} // namespace lumora

#endif

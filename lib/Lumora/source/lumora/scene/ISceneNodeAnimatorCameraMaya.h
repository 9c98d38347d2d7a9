#ifndef LUMORA_SCENE_ISCENENODEANIMATORCAMERAMAYA_H
#define LUMORA_SCENE_ISCENENODEANIMATORCAMERAMAYA_H

#include "lumora/scene/ISceneNodeAnimator.h"

namespace lumora
{
namespace scene
{

//! An orbit camera controller: mouse drags turn the camera round its target, move the target and
//! change the distance.
class ISceneNodeAnimatorCameraMaya : public ISceneNodeAnimator
{
public:
	virtual float getMoveSpeed() const = 0;
	virtual void setMoveSpeed(float speed) = 0;
	virtual float getRotateSpeed() const = 0;
	virtual void setRotateSpeed(float speed) = 0;
	virtual float getZoomSpeed() const = 0;
	virtual void setZoomSpeed(float speed) = 0;
};

} // namespace scene
} // namespace lumora

#endif

#ifndef LUMORA_SCENE_IANIMATIONENDCALLBACK_H
#define LUMORA_SCENE_IANIMATIONENDCALLBACK_H

#include "lumora/core/IObject.h"

namespace lumora
{
namespace scene
{
class IAnimatedMeshSceneNode;

//! Told when a non-looping frame animation has passed its end (on every later step). Counted.
class IAnimationEndCallBack : public virtual IReferenceCounted
{
public:
	virtual void onAnimationFinished(IAnimatedMeshSceneNode* node) = 0;
};

} // namespace scene
} // namespace lumora

#endif

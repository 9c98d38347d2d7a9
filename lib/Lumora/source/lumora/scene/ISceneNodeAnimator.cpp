/*
 * Passes clip selection on to an optional timeline controller, on which the animator keeps one
 * reference. Without a controller the setters do nothing and the name lookup answers -1.
 */
#include "lumora/scene/ISceneNodeAnimator.h"

#include "lumora/scene/HeldReference.h"
#include "lumora/scene/ITimelineController.h"

namespace lumora
{
namespace scene
{

ISceneNodeAnimator::~ISceneNodeAnimator()
{
	// Gives back the reference still held on the controller last set.
	if (TimelineCtrl != nullptr)
		TimelineCtrl->drop();
}

void ISceneNodeAnimator::setAnimationClip(std::int32_t index)
{
	if (TimelineCtrl != nullptr)
		TimelineCtrl->setClip(index);
}

void ISceneNodeAnimator::setAnimationClip(const char* name)
{
	if (TimelineCtrl != nullptr)
		TimelineCtrl->setClip(name);
}

std::int32_t ISceneNodeAnimator::getAnimationClipIndex(const char* name)
{
	return TimelineCtrl != nullptr ? TimelineCtrl->getClipIndex(name) : -1;
}

void ISceneNodeAnimator::setTimelineCtrl(ITimelineController* controller)
{
	replaceHeld(TimelineCtrl, controller);
}

} // namespace scene
} // namespace lumora

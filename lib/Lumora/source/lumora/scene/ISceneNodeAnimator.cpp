#include "lumora/scene/ISceneNodeAnimator.h"

#include "lumora/scene/ITimelineController.h"

namespace lumora
{
namespace scene
{

ISceneNodeAnimator::~ISceneNodeAnimator()
{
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
	// Grab first: the controller already set may be held only by this animator.
	if (controller != nullptr)
		controller->grab();
	ITimelineController* previous = TimelineCtrl;
	TimelineCtrl = controller;
	if (previous != nullptr)
		previous->drop();
}

} // namespace scene
} // namespace lumora

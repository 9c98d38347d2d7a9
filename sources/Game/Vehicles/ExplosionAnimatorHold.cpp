#include "Game/Vehicles/ExplosionAnimatorHold.h"

#include "lumora/scene/ISceneNodeAnimator.h"
#include "lumora/scene/ITimelineController.h"

ExplosionAnimatorHold::~ExplosionAnimatorHold()
{
	reset(nullptr);
}

void ExplosionAnimatorHold::reset(lumora::scene::ISceneNodeAnimator* animator)
{
	if (held == animator)
	{
		if (animator != nullptr)
			animator->drop(); // the caller's reference: one is held already
		return;
	}
	if (held != nullptr)
	{
		// A model that outlives the vehicle must not call back into it.
		if (lumora::scene::ITimelineController* timeline = held->getTimelineCtrl())
			timeline->setCallback(nullptr, nullptr);
		held->drop();
	}
	held = animator;
}

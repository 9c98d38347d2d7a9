#ifndef LUMORA_SCENE_ISCENENODEANIMATOR_H
#define LUMORA_SCENE_ISCENENODEANIMATOR_H

#include <cstdint>

#include "lumora/IEventReceiver.h"
#include "lumora/io/IAttributeExchangingObject.h"

namespace lumora
{
namespace scene
{
class ISceneNode;
class ITimelineController;

//! The base of everything that changes scene nodes over time. A node runs animateNode every
//! frame for each animator of its animator list and updateTime when time only advances; its
//! binded list only holds animators that drive it from elsewhere. The base keeps an optional
//! timeline controller (one reference) and forwards clip selection to it; every other operation
//! is neutral, so a simple animator provides animateNode and createClone. Counted; the animator
//! holds no reference on the nodes it animates.
class ISceneNodeAnimator : public io::IAttributeExchangingObject, public IEventReceiver
{
public:
	//! The type a plain animator answers, past the classic animator kinds 0 to 8.
	static constexpr std::int32_t kBaseAnimatorType = 10;

	//! Drops the timeline controller.
	~ISceneNodeAnimator() override;

	//! Applies the animation at the engine time (ms) to the node.
	virtual void animateNode(ISceneNode* node, std::uint32_t timeMs) = 0;
	//! Time advances without animating.
	virtual void updateTime(std::uint32_t timeMs) {}
	//! A new animator with the same settings (count 1), or null when it cannot be copied.
	virtual ISceneNodeAnimator* createClone() = 0;
	//! Whether onEvent wants the events a camera passes on.
	virtual bool isEventReceiverEnabled() const { return false; }
	//! An input event; true when consumed.
	bool onEvent(const SEvent& event) override { return false; }
	virtual std::int32_t getType() const { return kBaseAnimatorType; }
	//! The animator was added to the node's animator list.
	virtual void onBind(ISceneNode* node) {}
	//! The animator leaves one of the node's lists.
	virtual void onUnbind(ISceneNode* node) {}

	//! Selects the controller's clip at the index; nothing without a controller.
	virtual void setAnimationClip(std::int32_t index);
	//! Selects the controller's clip of that name; nothing without a controller.
	virtual void setAnimationClip(const char* name);
	//! The controller's index of the clip of that name; -1 without a controller.
	virtual std::int32_t getAnimationClipIndex(const char* name);
	//! Takes a reference on the new controller, then drops the previous one (null allowed; the
	//! controller already set stays set).
	virtual void setTimelineCtrl(ITimelineController* controller);
	virtual const ITimelineController* getTimelineCtrl() const { return TimelineCtrl; }
	virtual ITimelineController* getTimelineCtrl() { return TimelineCtrl; }

	//! Length of the animation (ms); 0 here.
	virtual std::uint32_t getLength() const { return 0; }
	//! First phase of a two-phase evaluation (blenders compute every child first).
	virtual void computeAnimationValues(std::uint32_t timeMs) {}
	//! Second phase: applies what computeAnimationValues found.
	virtual void applyAnimationValues(std::uint32_t timeMs) {}

protected:
	ITimelineController* TimelineCtrl = nullptr;
};

} // namespace scene
} // namespace lumora

#endif

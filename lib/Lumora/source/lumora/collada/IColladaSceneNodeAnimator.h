#ifndef LUMORA_COLLADA_ICOLLADASCENENODEANIMATOR_H
#define LUMORA_COLLADA_ICOLLADASCENENODEANIMATOR_H

#include <cstdint>
#include <vector>

#include "lumora/collada/CApplicatorInfo.h"
#include "lumora/collada/SColladaAnimation.h"
#include "lumora/collada/STriggeredEvent.h"
#include "lumora/scene/ISceneNodeAnimator.h"

namespace lumora
{
namespace collada
{
class CAnimationTrackEx;
class CColladaDatabase;
class CEventsManager;

//! How keys are evaluated: "Step" takes the value of the last key at or before the time.
enum E_INTERPOLATION_MODE : std::int32_t
{
	EIM_DEFAULT = 0,
	EIM_STEP = 1,
	EIM_LINEAR = 2
};

//! The base of the animators that play the channels of collada containers. Every animator has an
//! indexed list of targets, one per channel, found by the channel's target UID under the node it
//! is bound to (nodes, lights, materials, material and particle parameters); a compatibility test
//! between channel types lets other animators redirect channels onto its targets; its timeline
//! controller keeps its time and its events manager fires the container's events. A frame is
//! computed (values into targets or buffers) and applied (through the tracks' applicators).
//! Nodes are not held: a node that goes unbinds the animator (onUnbind), which then forgets it.
class ISceneNodeAnimator : public scene::ISceneNodeAnimator
{
public:
	using CApplicatorInfo = animation_track::CApplicatorInfo;

	//! Drops the events manager.
	~ISceneNodeAnimator() override;

	//! Advances the timeline and fires the events between the times before and after.
	void updateTime(std::uint32_t timeMs) override;
	scene::ISceneNodeAnimator* createClone() override { return nullptr; }
	//! Binds the targets under the node, unless it is already the bound node.
	void onBind(scene::ISceneNode* node) override;
	//! Unbinds the targets with the node's UID; the bound node itself is forgotten.
	void onUnbind(scene::ISceneNode* node) override;
	std::uint32_t getLength() const override { return Length; }

	// --- targets --------------------------------------------------------------------------------
	//! The channel of target i.
	virtual const SChannel* getAnimationTrack(int index) const = 0;
	//! The track that evaluates target i.
	virtual const CAnimationTrackEx* getAnimationTrackEx(int index) const = 0;
	//! Whether some target can take the channel's values.
	virtual bool hasCompatibleTarget(const SChannel& channel) const;
	//! Binds the first target that can take the channel's values; false when none can.
	virtual bool setCompatibleTarget(const SChannel& channel, void* target);
	//! Binds the first target whose UID is the text (case-sensitive).
	virtual void setTarget(const char* uid, void* target);
	//! Binds target i (null unbinds); the info is cloned when given.
	virtual void setTarget(int index, void* target, const CApplicatorInfo* info) = 0;
	virtual const char* getBindURI(int index) const = 0;
	virtual int getTargetCount() const = 0;
	//! Value bytes of target i: its track's value size (0 without a track).
	virtual int getTargetSize(int index) const;
	//! The sum of the targets' value sizes.
	virtual int getTargetsSize() const;
	//! Evaluates target i at the time into out; the time does not advance.
	virtual void getAnimationValue(int index, int timeMs, void* out) = 0;
	virtual bool isTargetEnabled(int index) const { return true; }
	virtual void unbindAll() { forceUnbindAll(); }

	//! (Re)binds every target under the bound node by its channel type.
	void forceBind();
	//! Unbinds every target, takes the animator off the nodes that hold it, forgets the node.
	void forceUnbindAll();
	scene::ISceneNode* getBoundNode() const { return BoundNode; }
	//! Gives every node under root that a node target names room for this animator among its
	//! binded animators, so a later bind to root asks the heap for nothing. Binds nothing.
	void reserveBindings(scene::ISceneNode* root) const;

	// --- interpolation and events ---------------------------------------------------------------
	void setInterpolationMode(E_INTERPOLATION_MODE mode) { InterpolationMode = mode; }
	E_INTERPOLATION_MODE getInterpolationMode() const { return InterpolationMode; }
	//! The names of the modes in order ("Default", "Step", "Linear"), null-ended.
	static const char* const* getStringsInternal(E_INTERPOLATION_MODE*);
	//! Stores the callback here and in the events manager.
	void setEventsCallback(EventsCallback callback, void* user);
	//! A new events manager over the container's events (none without events).
	void setEventsData(const CColladaDatabase& database);
	CEventsManager* getEventsManager() const { return EventsManager; }
	//! The default callback: logs that the event was not handled, then its name (information).
	static void FxEchoNotHandledEvents(const STriggeredEvent& event, void* user);

protected:
	E_INTERPOLATION_MODE InterpolationMode = EIM_DEFAULT;
	scene::ISceneNode* BoundNode = nullptr;
	std::uint32_t Length = 0;
	CEventsManager* EventsManager = nullptr;
	EventsCallback Callback = &FxEchoNotHandledEvents;
	void* CallbackUserData = nullptr;

private:
	//! Whether target i can take the channel's values.
	bool fits(int index, const SChannel& channel) const;
	void bindTarget(int index);
};

//! The target UID of a channel, or "" when it has none.
const char* channelTarget(const SChannel* channel);
//! Stores target i and a clone of the info (null: none), deleting the info it replaces.
void storeTarget(std::vector<void*>& targets, std::vector<animation_track::CApplicatorInfo*>& infos, int index, void* target,
				 const animation_track::CApplicatorInfo* info);

} // namespace collada
} // namespace lumora

#endif

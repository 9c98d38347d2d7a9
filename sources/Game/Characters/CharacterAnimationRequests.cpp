/*
 * Resolves animation ids through the character's table and starts or queues the clips their
 * descriptions name. An immediate request goes through playAnimation, which applies the
 * interruption rules, and then playAnimationEntry, which fills the shared incoming request and
 * plays it. A queued request waits in one of two slots, base or upper, until
 * updateQueuedAnimations finds that layer free and sends it down the same path. The riding lean
 * resolves its id the same way but feeds the blend tree.
 */
#include "Game/Characters/Character.h"

#include "Game/Animation/AnimationDescription.h"
#include "Game/Animation/AnimationManager.h"
#include "Game/Scripts/ScriptManager.h"

namespace charrequestsimpl
{
constexpr int kScriptedSlot = 103;
constexpr int kScriptedAction = 75;
constexpr int kRidingLean = 156;
constexpr int kAimingOnTwoWheeler = 2;
constexpr int kQueuedBase = 0;
constexpr int kQueuedUpper = 1;

//! The description an id's entry names, or null when the table has none: a negative entry is
//! "none", which sets leave for ids a character never plays, so it passes without a log line;
//! an id outside 0-170 or an entry past the descriptions is logged by the manager.
const AnimationDescription* entryDescription(const AnimationSet& table, int id, std::int32_t& entry)
{
	entry = AnimationManager::getAnimation(table, id);
	return entry < 0 ? nullptr : AnimationManager::getInstance()->getDescription(entry);
}
} // namespace charrequestsimpl

// Returns false when the table has no description for the id or when the layer rules refuse it.
// loopArg and rootMotionArg count only for a negative id; for other ids the description's own
// values are used.
bool Character::playAnimation(int id, float speed, int loopArg, int rootMotionArg, int blendMs,
							  AnimationEndCallback endCallback)
{
	if (animation.pendingBlendRestore)
	{
		animation.base.blend = AnimationRequest::kDefaultBlendMs;
		animation.pendingBlendRestore = false;
	}
	// The incoming request takes the id and the entry before the checks, so after a refusal it
	// still names the refused animation. It can't be read as what is playing.
	animation.incoming.animationId = id;
	if (id < 0)
		return playAnimationEntry(id, speed, loopArg != 0, rootMotionArg, blendMs, endCallback);

	std::int32_t entry = -1;
	const AnimationDescription* description = charrequestsimpl::entryDescription(animation.table, id, entry);
	animation.incoming.descriptionIndex = entry;
	if (description == nullptr)
		return false;

	AnimationManager* manager = AnimationManager::getInstance();
	// A cinematic bypasses the layer rules below and may interrupt anything.
	bool allowed = ScriptManager::getInstance()->isInCinematic();
	if (!allowed)
	{
		// A secondary entry needs only the upper layer: finished, or playing an interruptible id
		// while the base entry is not of the primary kind. Any other entry needs only the base
		// layer, finished or interruptible.
		const bool secondary = manager->isSecondaryKind(entry);
		const bool upperFree = !secondary || animation.isUpperLayerDone() ||
			(!manager->isPrimaryKind(animation.base.descriptionIndex) &&
			 AnimationManager::isInterruptible(animation.upper.animationId));
		const bool baseFree =
			secondary || animation.isBaseLayerDone() || AnimationManager::isInterruptible(animation.base.animationId);
		allowed = upperFree && baseFree;
	}
	if (!allowed)
		return false;
	return playAnimationEntry(description->clip, speed, description->loop, description->rootMotionMode, blendMs,
							  endCallback);
}

bool Character::playAnimationEntry(int clip, float speed, bool loop, int rootMotionMode, int blendMs,
								   AnimationEndCallback endCallback)
{
	AnimationRequest& incoming = animation.incoming;
	incoming.loop = loop;
	incoming.reserved = false;
	incoming.done = false;
	incoming.rootMotionMode = rootMotionMode;
	incoming.clip = clip;
	incoming.blend = blendMs;
	incoming.speed = speed;
	incoming.endCallback = endCallback;
	// A negative clip replaces the description index too, so the layer lookup below doesn't use an
	// entry left by an earlier request.
	if (clip < 0)
		incoming.descriptionIndex = clip;
	const bool upper = AnimationManager::getInstance()->isSecondaryKind(incoming.descriptionIndex);
	// A direct play cancels the request waiting for the same layer; updateQueuedAnimations skips a
	// slot whose clip is kNoClip.
	animation.queued[upper ? charrequestsimpl::kQueuedUpper : charrequestsimpl::kQueuedBase].clip = AnimationRequest::kNoClip;
	return animation.play(incoming, blendMs);
}

// Stores the request without playing it. Each layer has one slot, so a second call for the same
// layer replaces the first, and an id without a description leaves the slot as it was.
void Character::playAnimationById(int id, float speed, bool loop, int rootMotionMode, int blendMs)
{
	std::int32_t entry = -1;
	const AnimationDescription* description = charrequestsimpl::entryDescription(animation.table, id, entry);
	if (description == nullptr)
		return;
	// The entry's own kind picks the layer, and the same queued request takes its description's
	// clip: reading the clip as a description would put it on the wrong layer.
	AnimationRequest& queued =
		animation.queued[AnimationManager::getInstance()->isSecondaryKind(entry) ? charrequestsimpl::kQueuedUpper : charrequestsimpl::kQueuedBase];
	queued.animationId = id;
	queued.descriptionIndex = entry;
	queued.clip = description->clip;
	queued.speed = speed;
	queued.loop = loop;
	queued.rootMotionMode = rootMotionMode;
	queued.blend = blendMs;
	queued.reserved = false;
	queued.done = false;
	queued.endCallback = nullptr;
}

void Character::updateQueuedAnimations()
{
	for (int layer = charrequestsimpl::kQueuedBase; layer <= charrequestsimpl::kQueuedUpper; ++layer)
	{
		AnimationRequest& queued = animation.queued[layer];
		if (queued.animationId < 0 || queued.clip == AnimationRequest::kNoClip)
			continue;
		// A looping or released layer never reports an end, so it would hold the request forever.
		const AnimationRequest& playing = layer == charrequestsimpl::kQueuedBase ? animation.base : animation.upper;
		const bool free = playing.done || playing.clip < 0 || (layer == charrequestsimpl::kQueuedBase && playing.loop);
		if (!free)
			continue;
		// The slot is copied and emptied before playing, so a request that playAnimation refuses
		// is dropped and not tried again on the next update.
		const AnimationRequest request = queued;
		queued.animationId = -1;
		queued.clip = AnimationRequest::kNoClip;
		playAnimation(request.animationId, request.speed, request.loop ? 1 : 0, request.rootMotionMode, request.blend,
					  nullptr);
	}
}

void Character::applyRidingLean(float steer, float throttle)
{
	// No lean while clip 2 plays or the character has a target.
	if (animation.isPlaying(charrequestsimpl::kAimingOnTwoWheeler) || target != nullptr)
		return;
	applyLeanBlend(charrequestsimpl::kRidingLean, steer, throttle);
}

void Character::applyLeanBlend(int id, float x, float y)
{
	std::int32_t entry = -1;
	if (const AnimationDescription* description = charrequestsimpl::entryDescription(animation.table, id, entry))
		animation.tree.blendFourWay(description->clip, x, y);
}

void Character::playScriptedAnimation75()
{
	AnimationManager::setAnimation(animation.table, charrequestsimpl::kScriptedSlot, animation.table, charrequestsimpl::kScriptedAction);
	if (AnimationManager::getAnimation(animation.table, charrequestsimpl::kScriptedAction) >= 0)
	{
		// The result is ignored: downTime and scriptedActionFlag are set even if the layer rules
		// refuse the clip. The filter and lastHitVehicle below are reset even when action 75 has
		// no entry.
		playAnimation(charrequestsimpl::kScriptedSlot, 1.0f, 0, 6, AnimationRequest::kDefaultBlendMs, nullptr);
		downTime = 0;
		scriptedActionFlag = 1;
	}
	restoreCollisionFilter();
	lastHitVehicle = nullptr;
}

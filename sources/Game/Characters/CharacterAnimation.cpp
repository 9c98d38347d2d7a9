#include "Game/Characters/CharacterAnimation.h"

#include <cmath>

#include "Game/Animation/AnimationDescription.h"
#include "Game/Animation/AnimationManager.h"
#include "Game/Characters/Character.h"
#include "Game/LumoraExtensions/CustomSceneNodeAnimator.h"
#include "Game/Scripts/ScriptManager.h"
#include "IO/Audio/CharacterSFXManager.h"
#include "lumora/os/Printer.h"
#include "lumora/scene/ISceneNode.h"
#include "lumora/scene/ITimelineController.h"
#include "physics/b2Body.h"

// Named: the unity build puts the tree's own helpers of the same names beside these.
namespace characterplayback
{
constexpr float kDegreesToRadians = 3.14159265358979f / 180.0f;
// Physics units are a hundred world units.
constexpr float kWorldPerPhysics = 100.0f;

const lumora::scene::ITimelineController* timelineOf(const MaskedSceneNodeAnimatorSet* leaf)
{
	return leaf ? leaf->getTimelineCtrl() : nullptr;
}

//! The leaf's time (ms); 0 without a timeline.
int leafTime(const MaskedSceneNodeAnimatorSet* leaf)
{
	const lumora::scene::ITimelineController* timeline = timelineOf(leaf);
	return timeline ? timeline->getCurrentTime() : 0;
}

// The clip bounds are looked up in the database's tables: read only where needed.
int leafClipStart(const MaskedSceneNodeAnimatorSet* leaf)
{
	const lumora::scene::ITimelineController* timeline = timelineOf(leaf);
	return timeline ? timeline->getCurrentClipStart() : 0;
}

int leafClipEnd(const MaskedSceneNodeAnimatorSet* leaf)
{
	const lumora::scene::ITimelineController* timeline = timelineOf(leaf);
	return timeline ? timeline->getCurrentClipEnd() : 0;
}

bool movesByRoot(std::int32_t mode)
{
	return mode == CharacterAnimation::kRootMotionMove || mode == CharacterAnimation::kRootMotionMoveKeepHeight;
}

//! A layer is done once its time wrapped or reached its end - 1.
bool reachedEnd(int oldTime, int newTime, int end)
{
	return !(newTime >= oldTime && newTime < end - 1);
}
} // namespace characterplayback

CharacterAnimation::CharacterAnimation(Character* inOwner) : owner(inOwner)
{
	table.clear();
	upper.clip = AnimationRequest::kReleased;
}

bool CharacterAnimation::metatypeFlag() const
{
	return owner && owner->isAnimal();
}

void CharacterAnimation::replayBaseOnTree()
{
	if (base.clip < 0)
		return;
	tree.play(metatypeFlag(), base, 0, nullptr, 0);
}

lumora::scene::ISceneNode* CharacterAnimation::ownerNode() const
{
	return owner ? owner->getSceneNode() : nullptr;
}

int CharacterAnimation::onFootAxisMode() const
{
	return owner && owner->isInCover() ? EAM_XY : EAM_Y;
}

void CharacterAnimation::clearAxes(float p[3], int axisMode)
{
	switch (axisMode)
	{
	case EAM_X: p[0] = 0; break;
	case EAM_Y: p[1] = 0; break;
	case EAM_Z: p[2] = 0; break;
	case EAM_XY: p[0] = p[1] = 0; break;
	case EAM_XZ: p[0] = p[2] = 0; break;
	case EAM_YZ: p[1] = p[2] = 0; break;
	case EAM_XYZ: p[0] = p[1] = p[2] = 0; break;
	default: break;
	}
}

bool CharacterAnimation::play(const AnimationRequest& request, int blendMs)
{
	if (!enabled || request.clip == AnimationRequest::kNoClip)
		return false;
	AnimationManager* manager = AnimationManager::getInstance();
	if (request.descriptionIndex >= manager->getDescriptionCount())
	{
		lumora::os::Printer::logf(lumora::ELL_WARNING, "Character animation: description %d is past the %d of %s",
			request.descriptionIndex, manager->getDescriptionCount(), AnimationManager::kDescriptionFile);
		return false;
	}
	// A factor of 0 or below would make the blend endless; it then leaves the blend as asked.
	const int blend = speedFactor > 0.0f ? static_cast<int>(static_cast<float>(blendMs) / speedFactor) : blendMs;
	if (manager->isSecondaryKind(request.descriptionIndex))
		return playUpper(request, blend);
	// The owner's stop clip is not started here: it would replace every new base clip at once,
	// a walk by its stop and that by the generic one.
	return playBase(request, blend);
}

bool CharacterAnimation::playBase(const AnimationRequest& request, int blendMs)
{
	if (request.clip == base.clip)
	{
		base.speed = request.speed;
		tree.setBaseSpeed(request.speed);
		return false;
	}
	const std::int32_t oldMode = base.rootMotionMode;
	base = request;
	base.reserved = false;
	base.done = false;
	// Only root motion sets the body's velocity: a clip without it would leave the body sliding on
	// at the last clip's pace, so the character stops where that clip left it.
	if (characterplayback::movesByRoot(oldMode) && !characterplayback::movesByRoot(base.rootMotionMode) && owner && owner->body &&
		!owner->isSeatedInVehicle())
		owner->body->SetLinearVelocity(physics::b2Vec2(0.0f, 0.0f));
	// A root-placement clip ends where the character was put: fading from it would jump back.
	if (oldMode == kRootMotionPlace)
		blendMs = 0;
	AnimationManager* manager = AnimationManager::getInstance();
	if (manager->isPrimaryKind(base.descriptionIndex) || upper.clip == AnimationRequest::kReleased)
	{
		upper.clip = AnimationRequest::kReleased;
		tree.play(metatypeFlag(), base, blendMs, nullptr, 0);
	}
	else
		tree.play(metatypeFlag(), base, blendMs, &upper, manager->chooseBlendMode(table, base, upper));
	return true;
}

bool CharacterAnimation::playUpper(const AnimationRequest& request, int blendMs)
{
	if (request.clip == upper.clip)
	{
		upper.speed = request.speed;
		tree.setUpperSpeed(request.speed);
		return false;
	}
	if (base.blend <= 0)
		blendMs = 0;
	if (request.clip == AnimationRequest::kReleased)
	{
		// Nothing to release onto without a base clip.
		if (base.clip == AnimationRequest::kNoClip)
			return false;
		tree.play(metatypeFlag(), base, blendMs, nullptr, 0);
		upper.clip = AnimationRequest::kReleased;
		return true;
	}
	if (base.clip == AnimationRequest::kNoClip)
	{
		base = request;
		base.reserved = false;
		base.done = false;
		upper = base;
		tree.play(metatypeFlag(), base, blendMs, nullptr, 0);
		return true;
	}
	upper = request;
	upper.reserved = false;
	upper.done = false;
	tree.play(metatypeFlag(), base, blendMs, &upper, AnimationManager::getInstance()->chooseBlendMode(table, base, upper));
	return true;
}

void CharacterAnimation::captureRootMotion(bool delta, bool store, int axisMode)
{
	lumora::core::vector3df p = rootBone->getPosition();
	if (delta)
	{
		rootMotion[0] = p.X - lastRootPosition[0];
		rootMotion[1] = p.Y - lastRootPosition[1];
		rootMotion[2] = 0;
	}
	if (store)
	{
		lastRootPosition[0] = p.X;
		lastRootPosition[1] = p.Y;
		lastRootPosition[2] = p.Z;
	}
	float cleared[3] = {p.X, p.Y, p.Z};
	clearAxes(cleared, axisMode);
	rootBone->setPosition({cleared[0], cleared[1], cleared[2]});
}

void CharacterAnimation::resetRootToPose(lumora::scene::ISceneNode* node, int axisMode)
{
	if (node)
		tree.animateNode(node, static_cast<std::uint32_t>(clock));
	captureRootMotion(false, true, axisMode);
}

void CharacterAnimation::applyRootMotion(int dtMs, bool wrapped)
{
	using namespace characterplayback;
	if (base.rootMotionMode == kRootMotionMoveKeepHeight)
	{
		const lumora::core::vector3df p = rootBone->getPosition();
		if (!wrapped)
		{
			rootMotion[0] = p.X - lastRootPosition[0];
			rootMotion[1] = p.Y - lastRootPosition[1];
			rootMotion[2] = 0;
		}
		lastRootPosition[0] = p.X;
		lastRootPosition[1] = p.Y;
		lastRootPosition[2] = p.Z;
		rootBone->setPosition({0, 0, p.Z});
	}
	else
		captureRootMotion(!wrapped, true, onFootAxisMode());
	if (wrapped || !owner)
		return;
	// Turned as the model is drawn: the node's matrix turns the model the other way round from its
	// rotation's yaw (a turn towards +x has a yaw of -90 degrees), so the clip moves it forward.
	const float angle = -owner->getHeadingDegrees() * kDegreesToRadians;
	const float c = std::cos(angle), s = std::sin(angle);
	const float x = rootMotion[0], y = rootMotion[1];
	rootMotion[0] = x * c - y * s;
	rootMotion[1] = x * s + y * c;
	if (!owner->isSeatedInVehicle() && owner->getSceneNode())
		owner->getSceneNode()->updateAbsolutePosition(false);
	if (!owner->body || owner->landing || dtMs <= 0)
		return;
	// The body's contact normals are not kept in its body record, so nothing trims the velocity
	// against a wall here; the contact listener pushes the character off instead.
	const float perSecond = 1000.0f / static_cast<float>(dtMs) / kWorldPerPhysics;
	owner->body->SetLinearVelocity(physics::b2Vec2(rootMotion[0] * perSecond, rootMotion[1] * perSecond));
	owner->body->WakeUp();
}

bool CharacterAnimation::finish(const AnimationRequest& request)
{
	if (request.endCallback)
		return request.endCallback(owner, request);
	return owner && owner->onAnimationFinished(request);
}

bool CharacterAnimation::update(int dtMs)
{
	using namespace characterplayback;
	if (!enabled)
		return true;
	const bool crossfading = tree.update(dtMs, base.animationId, upper.animationId);
	if (crossfading)
		pendingRootReset = true;
	if (rootBone && pendingRootReset)
	{
		const bool placed = (owner && owner->isInCover()) || base.rootMotionMode == kRootMotionPlace;
		resetRootToPose(ownerNode(), placed ? EAM_XY : EAM_Y);
		pendingRootReset = false;
	}
	clock += static_cast<std::int32_t>(static_cast<float>(dtMs) * speedFactor);

	MaskedSceneNodeAnimatorSet* baseLeaf = tree.getBaseLeaf();
	if (!baseLeaf)
		return false;
	MaskedSceneNodeAnimatorSet* upperLeaf = tree.getUpperLeaf();
	const int baseOld = leafTime(baseLeaf);
	const int upperOld = leafTime(upperLeaf);
	if (lumora::scene::ISceneNode* node = ownerNode())
		tree.animateNode(node, static_cast<std::uint32_t>(clock));
	const int baseNew = leafTime(baseLeaf);
	const bool wrapped = baseNew < baseOld;

	// A step that did not move the clip passes no cue: a cue at 0 would otherwise sound again on
	// the next step, which also starts from 0.
	if (baseNew != baseOld && owner && owner->isPlayer() && !ScriptManager::getInstance()->isInCinematic())
	{
		const AnimationDescription* description = base.descriptionIndex >= 0
			? AnimationManager::getInstance()->getDescription(base.descriptionIndex)
			: nullptr;
		if (description && description->soundCue != -1)
		{
			const int start = leafClipStart(baseLeaf);
			CharacterSFXManager::getInstance()->playCue(owner, description->soundCue, baseOld - start, baseNew - start,
				wrapped);
		}
	}

	const bool upperDone = upperLeaf && !crossfading && reachedEnd(upperOld, leafTime(upperLeaf), leafClipEnd(upperLeaf));
	if (rootBone && (base.rootMotionMode == kRootMotionMove || base.rootMotionMode == kRootMotionMoveKeepHeight))
		applyRootMotion(dtMs, wrapped);
	// A looping base clip never finishes by itself.
	const bool baseDone = !crossfading && !base.loop && reachedEnd(baseOld, baseNew, leafClipEnd(baseLeaf));

	if (upperDone)
	{
		upper.done = true;
		const AnimationRequest finished = upper;
		upper.done = !finish(finished);
	}
	if (baseDone)
	{
		base.done = true;
		if (base.rootMotionMode == kRootMotionPlace && rootBone && owner)
		{
			// The bones' world transforms are only refreshed when the scene is drawn.
			if (lumora::scene::ISceneNode* node = ownerNode())
				node->updateAbsolutePosition(true);
			const lumora::core::vector3df at = rootBone->getAbsolutePosition();
			owner->setPosition({at.X, at.Y, owner->getPosition().Z});
			rootBone->setPosition({0, 0, rootBone->getPosition().Z});
		}
		const AnimationRequest finished = base;
		base.done = !finish(finished);
	}
	return base.loop ? false : base.done;
}

bool CharacterAnimation::isPlayingOnLayer(int id, bool baseLayer) const
{
	const AnimationRequest& layer = baseLayer ? base : upper;
	if (id < 0)
		return layer.clip == id;
	if (id >= AnimationSet::kIdCount)
		return false;
	return layer.descriptionIndex == table.entries[id];
}

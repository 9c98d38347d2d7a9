/*
 * Plays a base clip, and optionally an upper or directional one, through prebuilt animator
 * configurations, one of them current at a time. After build, play picks a configuration by shape
 * and cross-fade and sets its clips, times, masks and weights; update then moves the fade on and
 * leaves the fading configuration when it ends, while animateNode runs the current root. Slots
 * points at the current configuration's parts, and a part it lacks is null. The blend methods
 * steer the directional leaves between calls of play.
 */
#include "Game/Animation/AnimatorTree.h"

#include <algorithm>
#include <cmath>

#include "Game/Animation/AnimationManager.h"
#include "Game/Animation/SceneAnimationSet.h"
#include "Game/LumoraExtensions/CustomSceneNodeAnimator.h"
#include "lumora/os/Printer.h"
#include "lumora/scene/ITimelineController.h"

namespace
{

using lumora::scene::ITimelineController;

ITimelineController* timeline(MaskedSceneNodeAnimatorSet* leaf)
{
	return leaf != nullptr ? leaf->getTimelineCtrl() : nullptr;
}

//! The leaf's time within its clip's range, as a timeline reports it.
int leafTime(MaskedSceneNodeAnimatorSet* leaf)
{
	const ITimelineController* t = timeline(leaf);
	return t != nullptr ? t->getCurrentTime() : 0;
}

int leafClip(MaskedSceneNodeAnimatorSet* leaf)
{
	const ITimelineController* t = timeline(leaf);
	return t != nullptr ? t->getCurrentClipIndex() : -1;
}

void setWeights(MaskedSceneNodeAnimatorBlender* blender, float first, float second)
{
	if (blender == nullptr)
		return;
	blender->setWeight(0, first);
	blender->setWeight(1, second);
}

struct SWeights
{
	float First = 0.5f;
	float Second = 0.5f;
};

SWeights weightsOf(const MaskedSceneNodeAnimatorBlender* blender)
{
	return blender != nullptr ? SWeights{blender->getWeight(0), blender->getWeight(1)} : SWeights{};
}

//! The clip indices the directional clips hold relative to the group's first clip, by sector.
struct SDirection
{
	int Offset;
	float X, Y;
};
// For a group whose first clip is 20, +X is clip 24 and +X+Y clip 26, while -Y is clip 19.
constexpr SDirection kPlusX{4, 1, 0}, kPlusXPlusY{6, 1, 1}, kPlusY{7, 0, 1}, kMinusXPlusY{3, -1, 1}, kMinusX{1, -1, 0},
	kMinusXMinusY{2, -1, -1}, kMinusY{-1, 0, -1}, kPlusXMinusY{5, 1, -1};

} // namespace

AnimatorTree::~AnimatorTree()
{
	for (AnimatorTreeNode*& config : Configurations)
	{
		delete config;
		config = nullptr;
	}
}

bool AnimatorTree::build(lumora::scene::ISceneNode* node, SceneAnimationSet* set, bool upper, bool crossFade)
{
	if (node == nullptr || set == nullptr || !set->hasClips())
	{
		lumora::os::Printer::log("AnimatorTree::build: no node or no animation set with clips; nothing built",
								 lumora::ELL_ERROR);
		return false;
	}
	Node = node;
	Set = set;
	const bool wanted[kConfigurationCount] = {true, crossFade, upper, upper && crossFade, upper, upper && crossFade};
	// A second call adds what is missing and keeps what exists. With upper but no cross-fade, 0, 2
	// and 4 are made. Index 0 is wanted in each case, and hasClip relies on it. None becomes
	// current here; play does that.
	for (int i = 0; i < kConfigurationCount; ++i)
		if (wanted[i] && Configurations[i] == nullptr)
			Configurations[i] = AnimatorTreeNode::create(i, node, *set);
	return Configurations[0] != nullptr;
}

bool AnimatorTree::hasConfiguration(int index) const
{
	return index >= 0 && index < kConfigurationCount && Configurations[index] != nullptr;
}

int AnimatorTree::resolveConfiguration(int wanted) const
{
	if (hasConfiguration(wanted))
		return wanted;
	// A request without a cross-fade never gets one; with one, the same shape goes first.
	const int step = (wanted & 1) != 0 ? 1 : 2;
	// Odd indices are the cross-fading ones. With only 0 and 1 built, a wanted 5 goes down through
	// 4, 3 and 2 to 1, while a wanted 4 steps through 2 to 0 and so skips 1.
	for (int index = wanted; index >= 0; index -= step)
		if (hasConfiguration(index))
		{
			if (!Reported)
			{
				// Once per tree: a character whose data asks for more than its build flags gave.
				const_cast<AnimatorTree*>(this)->Reported = true;
				lumora::os::Printer::logf(lumora::ELL_WARNING,
										  "AnimatorTree: configuration %d was not built; configuration %d plays instead",
										  wanted, index);
			}
			return index;
		}
	return -1;
}

void AnimatorTree::pointSlots(int index)
{
	Current = index;
	Slots = index >= 0 ? Configurations[index]->getSlots() : SAnimatorSlots{};
}

void AnimatorTree::jumpLeaf(MaskedSceneNodeAnimatorSet* leaf, int timeMs)
{
	ITimelineController* t = timeline(leaf);
	if (t == nullptr)
		return;
	t->jumpTo(timeMs);
	// The first update after a jump only anchors; anchoring now keeps the next frame's step.
	if (HasClock)
		t->update(static_cast<int>(LastClock));
}

// Runs after Slots has moved, so old holds the parts that were playing. A part that only one side
// has is skipped, and so is one shared by both.
void AnimatorTree::carryOver(const SAnimatorSlots& old)
{
	auto leaf = [this](MaskedSceneNodeAnimatorSet* to, MaskedSceneNodeAnimatorSet* from) {
		if (to == nullptr || from == nullptr || to == from)
			return;
		ITimelineController* a = timeline(to);
		ITimelineController* b = timeline(from);
		if (a == nullptr || b == nullptr)
			return;
		a->setClip(b->getCurrentClipIndex());
		a->setLoop(b->isLoop());
		a->setSpeed(b->getSpeed());
		jumpLeaf(to, b->getCurrentTime());
		to->params.set(from->params.maskRow, from->params.maskBits, from->params.includeMasked);
	};
	auto blender = [](MaskedSceneNodeAnimatorBlender* to, MaskedSceneNodeAnimatorBlender* from, bool withParams) {
		if (to == nullptr || from == nullptr || to == from)
			return;
		setWeights(to, from->getWeight(0), from->getWeight(1));
		if (withParams)
			to->params.set(from->params.maskRow, from->params.maskBits, from->params.includeMasked);
	};
	leaf(Slots.baseLeaf, old.baseLeaf);
	leaf(Slots.upperLeaf, old.upperLeaf);
	leaf(Slots.directionalLeaf1, old.directionalLeaf1);
	leaf(Slots.directionalLeaf2, old.directionalLeaf2);
	blender(Slots.layerBlender, old.layerBlender, true);
	blender(Slots.groupBlender, old.groupBlender, true);
	blender(Slots.pairBlender, old.pairBlender, true);
	blender(Slots.crossFadeBlender, old.crossFadeBlender, false);
	if (Slots.poseHolder != nullptr && old.poseHolder != nullptr && Slots.poseHolder != old.poseHolder)
		Slots.poseHolder->swapPose(*old.poseHolder);
}

void AnimatorTree::configure(bool crossFade, bool carry)
{
	const int index = resolveConfiguration(Shape + (crossFade ? 1 : 0));
	if (index < 0 || index == Current)
		return;
	// A copy, since pointSlots overwrites Slots. The old configuration stays built, so carryOver
	// can still read its parts.
	const SAnimatorSlots old = Slots;
	pointSlots(index);
	if (carry)
		carryOver(old);
}

bool AnimatorTree::hasClip(int clip, const char* layer) const
{
	// Configuration 0 supplies the count because build makes it first; callers must have checked
	// isBuilt.
	const ITimelineController* t = timeline(Configurations[0]->getSlots().baseLeaf);
	const int count = t != nullptr ? t->getClipCount() : 0;
	// Without a clip library the database plays its whole range as clip 0.
	if (clip >= 0 && (clip < count || (count == 0 && clip == 0)))
		return true;
	lumora::os::Printer::logf(lumora::ELL_WARNING, "AnimatorTree: no %s clip %d among %d; no animation", layer, clip,
							  count);
	return false;
}

// Sorts the request into a shape, saves the times and weights worth keeping, switches
// configuration and then writes the leaves. An unplayable base clip returns false and changes
// nothing; an unplayable upper clip is dropped and the base still plays.
bool AnimatorTree::play(bool metatypeFlag, const AnimationRequest& base, int crossFadeMs, const AnimationRequest* upper,
						int blendMode)
{
	if (!isBuilt() || base.clip < 0 || !hasClip(base.clip, "base"))
		return false;
	const AnimationManager* manager = AnimationManager::getInstance();
	const bool baseKind4 = manager->isKind4(base.descriptionIndex);
	if (upper != nullptr && upper->clip >= 0 && !hasClip(upper->clip, "upper"))
		upper = nullptr;
	// A kind-4 base drives the directional branch itself, so the caller's upper request is set
	// aside.
	const AnimationRequest* u = baseKind4 ? &base : upper;
	int shape = ES_SINGLE;
	int directionalClip = -1;
	// A released upper layer (clip -2) or none (-1) leaves the base alone.
	if (u != nullptr && u->clip < 0)
		u = nullptr;
	if (u != nullptr)
	{
		if (manager->isKind4(u->descriptionIndex) || manager->isKind5(u->descriptionIndex))
		{
			shape = ES_DIRECTIONAL;
			directionalClip = u->clip;
		}
		else
			shape = ES_LAYERED;
	}

	// What the present configuration plays, read before the slots move.
	const int baseStart = Slots.baseLeaf != nullptr && base.loop && base.clip == leafClip(Slots.baseLeaf)
							  ? leafTime(Slots.baseLeaf)
							  : -1;
	// -1 means the clip starts at its beginning. A synced upper clip takes over the base's offset:
	// base time 1300 in a clip starting at 1000 puts an upper clip that starts at 5000 at 5300.
	// Otherwise an upper clip already on the leaf goes on from its present time.
	int upperStart = -1;
	if (u != nullptr && Slots.upperLeaf != nullptr)
	{
		ITimelineController* b = timeline(Slots.baseLeaf);
		ITimelineController* up = timeline(Slots.upperLeaf);
		if (AnimationManager::isSyncedPair(base.animationId, u->animationId) && b != nullptr && up != nullptr)
			upperStart = b->getCurrentTime() - b->getCurrentClipStart() + up->getClipStart(u->clip);
		else if (u->clip == leafClip(Slots.upperLeaf))
			upperStart = leafTime(Slots.upperLeaf);
	}
	// Both pairs stay at equal halves unless a directional upper clip resumes, which keeps its
	// blend from jumping.
	SWeights group, pair;
	if (upperStart >= 0 && shape == ES_DIRECTIONAL && Slots.groupBlender != nullptr && Slots.pairBlender != nullptr)
	{
		group = weightsOf(Slots.groupBlender);
		pair = weightsOf(Slots.pairBlender);
	}

	Shape = shape;
	// Nothing is carried over, because the steps below set the leaves themselves.
	configure(crossFadeMs > 0, false);
	if (Current < 0)
		return false;
	// A fallback configuration may lack the upper branch.
	Shape = Configurations[Current]->getShape();
	// A kind-4 base uses no mask bits and gives the layer blender's second input the whole weight;
	// otherwise the inputs share evenly.
	const int bits = baseKind4 ? 0 : blendMode;
	setWeights(Slots.layerBlender, baseKind4 ? 0.0f : 0.5f, baseKind4 ? 1.0f : 0.5f);

	if (ITimelineController* t = timeline(Slots.baseLeaf))
	{
		t->setClip(base.clip);
		t->setLoop(base.loop);
		t->setSpeed(base.speed);
		// Only a looping clip that was already on the base leaf resumes; a one-shot starts over,
		// even if it is the same clip.
		jumpLeaf(Slots.baseLeaf, baseStart >= 0 ? baseStart : t->getCurrentClipStart());
	}
	// A lone base leaf drives every target: with a mask it would leave the upper body frozen.
	Slots.baseLeaf->params.set(metatypeFlag ? 1 : 0, Slots.upperLeaf != nullptr ? bits : 0, false);

	if (u != nullptr && Slots.upperLeaf != nullptr)
	{
		MaskedSceneNodeAnimatorSet* leaves[3] = {Slots.upperLeaf, Slots.directionalLeaf1, Slots.directionalLeaf2};
		for (int i = 0; i < 3; ++i)
		{
			// A layered shape has no directional leaves, and their null timelines are skipped. In
			// a directional shape all three leaves begin on the same clip, until a blend method
			// picks others.
			ITimelineController* t = timeline(leaves[i]);
			if (t == nullptr)
				continue;
			t->setClip(i == 0 ? u->clip : directionalClip);
			t->setLoop(u->loop);
			t->setSpeed(u->speed);
			jumpLeaf(leaves[i], upperStart >= 0 ? upperStart : t->getCurrentClipStart());
		}
		setWeights(Slots.groupBlender, group.First, group.Second);
		setWeights(Slots.pairBlender, pair.First, pair.Second);
		const std::int32_t row = metatypeFlag ? 1 : 0;
		Slots.upperLeaf->params.set(row, bits, true);
		if (Slots.groupBlender != nullptr)
			Slots.groupBlender->params.set(row, bits, true);
		if (Slots.directionalLeaf1 != nullptr)
			Slots.directionalLeaf1->params.set(row, bits, true);
		if (Slots.directionalLeaf2 != nullptr)
			Slots.directionalLeaf2->params.set(row, bits, true);
		if (Slots.pairBlender != nullptr)
			Slots.pairBlender->params.set(row, bits, true);
	}

	// A fallback configuration may have no pose holder, and the clip then starts without a fade.
	// With one, the second input starts at full weight and update lowers it.
	if (crossFadeMs >= 1 && Slots.poseHolder != nullptr)
	{
		Slots.poseHolder->capturePose();
		setWeights(Slots.crossFadeBlender, 0.0f, 1.0f);
		CrossFadeRemaining = CrossFadeTotal = crossFadeMs;
	}
	else
		CrossFadeRemaining = CrossFadeTotal = 0;
	return true;
}

bool AnimatorTree::update(int dtMs, int baseId, int upperId)
{
	if (Slots.baseLeaf == nullptr)
		return false;
	// Realigned on each call, so the upper clip cannot drift from the base even if their speeds
	// differ.
	if (Slots.upperLeaf != nullptr && AnimationManager::isSyncedPair(baseId, upperId))
	{
		ITimelineController* b = timeline(Slots.baseLeaf);
		ITimelineController* up = timeline(Slots.upperLeaf);
		jumpLeaf(Slots.upperLeaf, b->getCurrentTime() - b->getCurrentClipStart() + up->getCurrentClipStart());
	}
	if (Slots.crossFadeBlender == nullptr || CrossFadeRemaining < 1)
		return false;
	CrossFadeRemaining -= dtMs;
	if (CrossFadeRemaining > 0)
	{
		// With 100 of 125 ms left x is 0.8, giving weights 0.2 and 0.8. The total is above 0 here,
		// as play sets both values together.
		const float x = static_cast<float>(CrossFadeRemaining) / static_cast<float>(CrossFadeTotal);
		setWeights(Slots.crossFadeBlender, 1.0f - x, x);
		return true;
	}
	CrossFadeRemaining = CrossFadeTotal = 0;
	// The same shape without a cross-fade takes over, with clips, times, weights and masks carried
	// across so that the motion goes on unbroken.
	configure(false, true);
	return true;
}

void AnimatorTree::animateNode(lumora::scene::ISceneNode* node, std::uint32_t clockMs)
{
	LastClock = clockMs;
	// A clock of 0 is a valid time, so a separate flag records that one has been seen.
	HasClock = true;
	if (Slots.root != nullptr && node != nullptr)
		Slots.root->animateNode(node, clockMs);
}

void AnimatorTree::setBaseSpeed(float speed)
{
	if (ITimelineController* t = timeline(Slots.baseLeaf))
		t->setSpeed(speed);
}

void AnimatorTree::setUpperSpeed(float speed)
{
	if (ITimelineController* t = timeline(Slots.upperLeaf))
		t->setSpeed(speed);
}

void AnimatorTree::playDirectional(MaskedSceneNodeAnimatorSet* leaf, int clip)
{
	ITimelineController* t = timeline(leaf);
	// A clip already on the leaf is left alone, so calling this every frame does not disturb its
	// time.
	if (t == nullptr || clip < 0 || t->getCurrentClipIndex() == clip)
		return;
	// The new clip goes on at the same offset into it, so a blend that moves between
	// neighbouring clips does not restart their cycle.
	const int offset = t->getCurrentTime() - t->getCurrentClipStart();
	// The offset is read before this and the length after it, because both refer to the current
	// clip. An offset of 250 into a new clip of 200 ms starting at 3000 gives 3050.
	t->setClip(clip);
	const int length = t->getCurrentClipLength();
	jumpLeaf(leaf, t->getCurrentClipStart() + (length > 0 ? std::max(offset, 0) % length : 0));
}

void AnimatorTree::blendBySpeed(int firstClip, float speed, float turn)
{
	const int clip = turn > 0.0f ? firstClip + 1 : (turn < 0.0f ? firstClip + 2 : firstClip);
	playDirectional(Slots.directionalLeaf1, clip);
	playDirectional(Slots.directionalLeaf2, clip);
	// A negative speed would give the pair a negative weight.
	const float g = std::clamp(speed / 160.0f, 0.0f, 1.0f);
	// Speed 40 gives weights 0.25 and 0.75; 160 and above gives 1 and 0.
	setWeights(Slots.groupBlender, g, 1.0f - g);
	setWeights(Slots.pairBlender, 0.5f, 0.5f);
}

void AnimatorTree::blendFourWay(int firstClip, float x, float y)
{
	playDirectional(Slots.directionalLeaf1, x > 0.0f ? firstClip + 2 : (x < 0.0f ? firstClip + 1 : firstClip));
	playDirectional(Slots.directionalLeaf2, y > 0.0f ? firstClip + 4 : (y < 0.0f ? firstClip + 3 : firstClip));
	const float n = std::fabs(x) + std::fabs(y);
	setWeights(Slots.groupBlender, std::fabs(n), std::fabs(1.0f - n));
	setWeights(Slots.pairBlender, std::fabs(x), std::fabs(y));
}

void AnimatorTree::blendEightWay(int firstClip, float x, float y)
{
	const float sx = x < 0.0f ? -1.0f : 1.0f;
	const float sy = y < 0.0f ? -1.0f : 1.0f;
	// Picks one half of the quadrant. Where x and y share a sign it is true for |x| > |y|, where
	// they differ for |y| > |x|, so the branches below order their directions differently.
	const bool below = sx * y - sy * x < 0.0f;
	SDirection d1, d2;
	if (x >= 0.0f && y >= 0.0f)
	{
		d1 = below ? kPlusX : kPlusXPlusY;
		d2 = below ? kPlusXPlusY : kPlusY;
	}
	else if (x >= 0.0f)
	{
		d1 = below ? kPlusXMinusY : kPlusX;
		d2 = below ? kMinusY : kPlusXMinusY;
	}
	else if (y >= 0.0f)
	{
		d1 = below ? kMinusXPlusY : kMinusX;
		d2 = below ? kPlusY : kMinusXPlusY;
	}
	else
	{
		d1 = below ? kMinusX : kMinusXMinusY;
		d2 = below ? kMinusXMinusY : kMinusY;
	}
	// (x, y) = p d1 + q d2; the two directions of a sector are never parallel.
	const float det = d1.X * d2.Y - d1.Y * d2.X;
	// det is 1 or -1. For x 0.5 and y 0.2 the sector is +X and +X+Y: p is 0.3 and q 0.2, so the
	// pair gets 0.31 and 0.19 and the group 0.5 and 0.5.
	const float p = (x * d2.Y - y * d2.X) / det;
	const float q = (d1.X * y - d1.Y * x) / det;
	playDirectional(Slots.directionalLeaf1, firstClip + d1.Offset);
	playDirectional(Slots.directionalLeaf2, firstClip + d2.Offset);
	// On leaf 1's own direction q is 0: its 0.01 shift would be a negative weight, and a pair
	// whose weights sum to 0 blends nothing.
	setWeights(Slots.pairBlender, p + 0.01f, std::max(q - 0.01f, 0.0f));
	// p + q equals the larger of |x| and |y|, so the second weight stays at or above 0 as long as
	// both inputs lie within -1 to 1.
	setWeights(Slots.groupBlender, p + q, 1.0f - (p + q));
}

void AnimatorTree::resetSlots()
{
	// The configurations stay built. With Current at -1 the next configure points the slots again,
	// even at the same configuration.
	pointSlots(-1);
	Shape = ES_SINGLE;
	CrossFadeRemaining = CrossFadeTotal = 0;
}

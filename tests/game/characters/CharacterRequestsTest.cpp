/*
 * Exercises how a character's animation requests reach its base and upper layers. An immediate
 * request through playAnimation is judged at once and either replaces the layer's clip or changes
 * nothing, while playAnimationById puts a request in one of two queues that updateQueuedAnimations
 * later starts. An id leads through the character's own table to a description, and the
 * description gives the layer and the clip, so the checks compare these three numbers separately.
 * The later tests cover the lean blends and the scripted action, which build on the same table and
 * layers. Time passes only where a test calls update.
 */
#include <gtest/gtest.h>

#include "Game/Animation/AnimationManager.h"
#include "Game/Scripts/ScriptManager.h"
#include "game/characters/CharacterRequestsTestSupport.h"
#include "lumora/scene/ITimelineController.h"
#include "physics/b2Body.h"
#include "physics/b2CircleShape.h"
#include "physics/b2Shape.h"
#include "physics/b2ShapeDef.h"
#include "physics/b2World.h"

namespace charrequeststest
{
using charrequests::clipOf;
using charrequests::descriptionOf;
using charrequests::Rig;

class CharacterRequestsTest : public ::testing::Test
{
protected:
	// The initialisers run in declaration order, so rig must stay declared before character and
	// anim: the first calls add() on it and the second refers into the character that add()
	// returned.
	CharacterRequestsTest() : character(rig.add().character), anim(character.animation) {}
	// The script manager is a singleton that outlives the fixture. A cinematic flag left on would
	// let requests through in the next test that ought to be refused.
	~CharacterRequestsTest() override { ScriptManager::getInstance()->inCinematic = false; }

	bool play(int id, int blendMs = 0) { return character.playAnimation(id, 1.0f, 0, 6, blendMs); }
	//! Steps the playback until the base layer reports its clip finished (at most two seconds).
	void finishBase()
	{
		// The rig's clips last 1000 ms, so a one-shot clip ends well inside the 40 steps of 50 ms.
		// The bound matters for a looping clip, which never reports itself done and would
		// otherwise keep the loop running forever.
		for (int i = 0; i < 40 && !anim.isBaseLayerDone(); ++i)
			anim.update(50);
	}

	Rig rig;
	Character& character;
	CharacterAnimation& anim;
};

TEST_F(CharacterRequestsTest, ARequestPlaysItsEntrysDescriptionAndClip)
{
	// 147 is at position 13 of the test list, so its clip is 13 and its description 28 + 13 = 41.
	// Code that mixed up the two numbers would fail one of the next checks.
	ASSERT_TRUE(play(147));
	EXPECT_EQ(anim.base.animationId, 147);
	EXPECT_EQ(anim.base.descriptionIndex, descriptionOf(147));
	EXPECT_EQ(anim.base.clip, clipOf(147));
	EXPECT_FALSE(anim.base.loop);
	EXPECT_TRUE(anim.isPlaying(147));
}

TEST_F(CharacterRequestsTest, IdsAndEntriesOutsideTheTablesPlayNothing)
{
	// The id 83 stays valid but its entry now leads nowhere: the highest description of the set is
	// 28 + 27 = 55. The other ids in the loop fail one step earlier, at the table itself.
	anim.table.entries[83] = 9999;
	for (int id : {83, 170, 171, 1000})
	{
		EXPECT_FALSE(play(id)) << id;
		character.playAnimationById(id, 1.0f, false, 6, 0);
		character.applyLeanBlend(id, 0.5f, 0.5f);
	}
	EXPECT_EQ(anim.queued[0].animationId, -1);
	EXPECT_EQ(anim.queued[1].animationId, -1);
	EXPECT_EQ(anim.base.clip, AnimationRequest::kNoClip);
	// A bad request that had slipped into a queue would show only when the update tries to start
	// it, so the base layer is checked again afterwards.
	character.updateQueuedAnimations();
	EXPECT_EQ(anim.base.clip, AnimationRequest::kNoClip);
}

TEST_F(CharacterRequestsTest, AnUnfinishedUninterruptibleClipRefusesOthersOutsideACinematic)
{
	ASSERT_TRUE(play(147));
	EXPECT_FALSE(play(83));
	EXPECT_TRUE(anim.isPlaying(147)) << "a refused request changes nothing";

	ScriptManager::getInstance()->inCinematic = true;
	EXPECT_TRUE(play(83));
	EXPECT_TRUE(anim.isPlaying(83));
	// Switched off again before the second half, so that 83 gets through there because 147 has
	// finished and not because of the cinematic.
	ScriptManager::getInstance()->inCinematic = false;

	ASSERT_TRUE(play(147));
	finishBase();
	// finishBase also returns when its steps run out, so this makes sure the clip really ended
	// before the request that depends on it.
	ASSERT_TRUE(anim.isBaseLayerDone());
	EXPECT_TRUE(play(83)) << "a finished clip gives way";
	EXPECT_TRUE(anim.isPlaying(83));
}

TEST_F(CharacterRequestsTest, TheUpperReleasePassesEveryGate)
{
	ASSERT_TRUE(play(83));
	ASSERT_TRUE(play(148));
	ASSERT_EQ(anim.upper.clip, clipOf(148));
	EXPECT_FALSE(play(122)) << "148 may not be cut";

	// The release travels the same path as an ordinary request, with kReleased in place of an id.
	// It is accepted although 148 is unfinished and has just refused 122.
	EXPECT_TRUE(character.playAnimation(AnimationRequest::kReleased, 1.0f, 0, 6, 0));
	EXPECT_EQ(anim.upper.clip, AnimationRequest::kReleased);
	EXPECT_EQ(anim.incoming.animationId, AnimationRequest::kReleased);
	EXPECT_EQ(anim.incoming.descriptionIndex, AnimationRequest::kReleased);
	EXPECT_TRUE(anim.isPlaying(83)) << "the base layer plays on";
}

TEST_F(CharacterRequestsTest, AnUpperClipReplacesAnUnfinishedOneOnlyOverANonPrimaryBase)
{
	struct SCase
	{
		int Base, Upper;
		bool Replaced;
	};
	const SCase cases[] = {
		{83, 122, true},   // kind 2 under an interruptible upper clip
		{110, 122, false}, // kind 1 is primary
		{156, 122, false}, // kind 4 is primary too
		{83, 148, false},  // 148 is not interruptible
	};
	for (const SCase& c : cases)
	{
		// Each case takes a fresh character from the rig, so clips left on the layers by one case
		// cannot decide the next.
		Character& other = rig.add().character;
		CharacterAnimation& layers = other.animation;
		// An upper clip comes over a primary base only once the upper layer has finished.
		ASSERT_TRUE(other.playAnimation(83, 1.0f, 0, 6, 0));
		// 121 is played to its end because a finished upper layer is what lets c.Upper start over
		// the primary bases 110 and 156.
		ASSERT_TRUE(other.playAnimation(121, 1.0f, 0, 6, 0));
		for (int i = 0; i < 40 && !layers.isUpperLayerDone(); ++i)
			layers.update(50);
		ASSERT_TRUE(layers.isUpperLayerDone());
		other.playAnimation(c.Base, 1.0f, 0, 6, 0);
		ASSERT_TRUE(other.playAnimation(c.Upper, 1.0f, 0, 6, 0)) << c.Base;
		// The clip just started must still be running; if it were done, 127 would be accepted in
		// each case and the table would prove nothing.
		ASSERT_FALSE(layers.isUpperLayerDone());

		EXPECT_EQ(other.playAnimation(127, 1.0f, 0, 6, 0), c.Replaced) << "base " << c.Base << ", upper " << c.Upper;
		EXPECT_EQ(layers.upper.animationId, c.Replaced ? 127 : c.Upper);
		EXPECT_TRUE(layers.isPlaying(c.Base)) << "an upper request leaves the base layer";
	}

	// Over a primary base an upper request waits for the upper layer to finish.
	ASSERT_TRUE(play(110));
	// This character has not played an upper clip to its end, so 122 is refused, which shows why
	// the loop above had to run 121 out first.
	EXPECT_FALSE(play(122));
}

TEST_F(CharacterRequestsTest, ARepointedSlotKeepsPlayingUntilItIsPlayedAgain)
{
	// Entry 103 now holds the description of 75, 28 + 14 = 42. Playing 103 therefore starts clip
	// 14, and isPlaying says yes to both ids because both lead to the same description.
	ASSERT_TRUE(AnimationManager::setAnimation(anim.table, 103, anim.table, 75));
	ASSERT_TRUE(play(103));
	EXPECT_TRUE(anim.isPlaying(103));
	EXPECT_TRUE(anim.isPlaying(75));

	AnimationManager::setAnimation(anim.table, 103, anim.table, 141);
	EXPECT_EQ(anim.table.entries[103], descriptionOf(141)) << "the entry changes at once";
	EXPECT_EQ(anim.base.clip, clipOf(75)) << "the layer keeps what it started";
	EXPECT_TRUE(anim.isPlaying(75));
	EXPECT_FALSE(anim.isPlaying(103)) << "the slot answers for what it holds now";

	// Only a new request makes the layer follow the changed entry: the clip goes from 14 to 23,
	// the position of 141. No time has passed since 103 was first played, so it also replaces an
	// unfinished clip.
	ASSERT_TRUE(play(103));
	EXPECT_TRUE(anim.isPlaying(103));
	EXPECT_TRUE(anim.isPlaying(141));
	EXPECT_FALSE(anim.isPlaying(75));
	EXPECT_EQ(anim.base.clip, clipOf(141));
}

TEST_F(CharacterRequestsTest, ADeferredRequestQueuesOnItsEntrysLayerWithThatDescriptionsClip)
{
	// Each clip number is also the index of a decoy description of the other layer.
	character.playAnimationById(91, 0.5f, false, 6, 40);
	// Held by reference, so the later check on base.clip reads the live queue slot after the upper
	// request. With 91 the clip is 1 and the description 29; taking 1 for a description would find
	// a decoy of kind 3 and queue on the upper layer instead.
	const AnimationRequest& base = anim.queued[0];
	EXPECT_EQ(base.animationId, 91);
	EXPECT_EQ(base.descriptionIndex, descriptionOf(91));
	EXPECT_EQ(base.clip, clipOf(91));
	EXPECT_EQ(base.speed, 0.5f);
	EXPECT_EQ(base.blend, 40);
	EXPECT_EQ(anim.queued[1].clip, AnimationRequest::kNoClip);

	character.playAnimationById(121, 1.0f, false, 6, 0);
	const AnimationRequest& upper = anim.queued[1];
	EXPECT_EQ(upper.animationId, 121);
	EXPECT_EQ(upper.descriptionIndex, descriptionOf(121));
	EXPECT_EQ(upper.clip, clipOf(121));
	EXPECT_EQ(base.clip, clipOf(91)) << "the base request is left as it was";
	EXPECT_EQ(anim.base.clip, AnimationRequest::kNoClip) << "nothing plays before the update";
}

TEST_F(CharacterRequestsTest, ADeferredRequestStartsAtTheNextUpdateUnlessARawRequestOnItsLayerCameFirst)
{
	ASSERT_TRUE(play(147));
	character.playAnimationById(91, 1.0f, false, 6, 0);
	character.updateQueuedAnimations();
	EXPECT_TRUE(anim.isPlaying(147)) << "it waits for the unfinished clip";
	finishBase();
	// The request has stayed in the queue through the first update. Now that 147 is done this one
	// starts it and empties the slot.
	character.updateQueuedAnimations();
	EXPECT_TRUE(anim.isPlaying(91));
	EXPECT_EQ(anim.queued[0].animationId, -1);

	// A looping clip never finishes, so it gives way at once; the upper layer takes its own.
	ASSERT_TRUE(play(83));
	character.playAnimationById(5, 1.0f, false, 6, 0);
	character.playAnimationById(121, 1.0f, false, 6, 0);
	character.updateQueuedAnimations();
	EXPECT_TRUE(anim.isPlaying(5));
	EXPECT_EQ(anim.upper.animationId, 121);

	// A raw request on the layer cancels its queued one; one on the other layer does not.
	character.playAnimationById(3, 1.0f, false, 6, 0);
	character.playAnimationById(127, 1.0f, false, 6, 0);
	// 164 belongs to the base layer, so it drops the queued 3 and leaves 127 waiting on the upper
	// one. The release that follows does the same to 127, and the last update finds nothing left
	// to start.
	ASSERT_TRUE(play(164));
	EXPECT_EQ(anim.queued[0].clip, AnimationRequest::kNoClip);
	EXPECT_EQ(anim.queued[1].clip, clipOf(127));
	character.releaseUpperLayer(0);
	EXPECT_EQ(anim.queued[1].clip, AnimationRequest::kNoClip);
	character.updateQueuedAnimations();
	EXPECT_TRUE(anim.isPlaying(164));
	EXPECT_EQ(anim.upper.clip, AnimationRequest::kReleased);
}

TEST_F(CharacterRequestsTest, TheLeanBlendsPutTheEntrysClipOnTheDirectionalLeaves)
{
	ASSERT_TRUE(play(156));
	MaskedSceneNodeAnimatorSet* first = anim.tree.getSlots().directionalLeaf1;
	MaskedSceneNodeAnimatorSet* second = anim.tree.getSlots().directionalLeaf2;
	ASSERT_NE(first, nullptr);
	ASSERT_NE(second, nullptr);
	auto clipOn = [](MaskedSceneNodeAnimatorSet* leaf) { return leaf->getTimelineCtrl()->getCurrentClipIndex(); };

	// 156 has clip 22, so these values put clips 24 and 25 on the leaves. The opposite signs below
	// give 23 and 26, which keeps the four directions apart.
	character.applyRidingLean(0.5f, -0.5f);
	EXPECT_EQ(clipOn(first), clipOf(156) + 2);
	EXPECT_EQ(clipOn(second), clipOf(156) + 3);

	character.applyLeanBlend(156, -0.5f, 0.5f);
	EXPECT_EQ(clipOn(first), clipOf(156) + 1);
	EXPECT_EQ(clipOn(second), clipOf(156) + 4);

	// Held while the character has a target.
	LevelObject target;
	character.target = &target;
	character.applyRidingLean(0.0f, 0.0f);
	EXPECT_EQ(clipOn(first), clipOf(156) + 1);
	// The target is a local object, while the character lives on in the fixture, so the pointer is
	// taken back before the object goes out of scope.
	character.target = nullptr;
}

TEST_F(CharacterRequestsTest, TheScriptedActionPlaysSeventyFiveThroughTheSlot)
{
	// A disc whose shapes lost the character's filter, as while riding.
	physics::b2AABB bounds;
	bounds.lowerBound = physics::b2Vec2(-100.0f, -100.0f);
	bounds.upperBound = physics::b2Vec2(100.0f, 100.0f);
	physics::b2World world(bounds, physics::b2Vec2(0.0f, 0.0f), false);
	physics::b2BodyDef def;
	physics::b2Body* disc = world.CreateBody(&def);
	physics::b2CircleDef circle;
	circle.radius = 0.3f;
	// An empty category and mask differ from the character's filter set below, so the three filter
	// checks can pass only if the scripted action writes that filter back to the shape.
	circle.filter.categoryBits = 0;
	circle.filter.maskBits = 0;
	physics::b2Shape* shape = disc->CreateShape(&circle);
	character.body = disc;
	character.collisionFilter = {4, 0xFFFF, 3};

	character.downTime = 900;
	LevelObject vehicle;
	character.lastHitVehicle = &vehicle;
	character.playScriptedAnimation75();
	EXPECT_EQ(shape->GetFilterData().categoryBits, 4);
	EXPECT_EQ(shape->GetFilterData().maskBits, 0xFFFF);
	EXPECT_EQ(shape->GetFilterData().groupIndex, 3);
	// The world and its disc end with this test body, before the fixture destroys the character,
	// so the character must not keep the pointer.
	character.body = nullptr;
	EXPECT_EQ(anim.table.entries[103], descriptionOf(75));
	EXPECT_TRUE(anim.isPlaying(103));
	EXPECT_EQ(anim.base.clip, clipOf(75));
	EXPECT_EQ(character.scriptedActionFlag, 1);
	EXPECT_EQ(character.downTime, 0);
	EXPECT_EQ(character.lastHitVehicle, nullptr);

	// A character without 75 plays nothing and keeps its state.
	Character& other = rig.add().character;
	// Only this character's table loses the entry. The action has to notice that before it touches
	// the flag or the down time, which is why 900 must survive.
	other.animation.table.entries[75] = AnimationSet::kNoEntry;
	other.downTime = 900;
	other.playScriptedAnimation75();
	EXPECT_EQ(other.animation.base.clip, AnimationRequest::kNoClip);
	EXPECT_EQ(other.scriptedActionFlag, 0);
	EXPECT_EQ(other.downTime, 900);
}

} // namespace charrequeststest

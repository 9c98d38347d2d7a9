/*
 * Plays skeleton clips through a scene node animator and compares bone positions, events and
 * attributes with values worked out by hand. Each test writes a container built from a Skeleton,
 * opens it as a Scene and feeds clock values to animateNode. The first clock only anchors
 * playback, so later ones count as time since that anchor. In the default data every bone's x is
 * the time in milliseconds divided by 100, and its y is the bone's index, so a wrong time and a
 * wrong bone show up separately.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "fixtures/LogCapture.h"
#include "lumora/collada/CEventsManager.h"
#include "lumora/io/CAttributes.h"
#include "lumora/scene/ITimelineController.h"
#include "lumora_collada/AnimatorTestSupport.h"

namespace clipanimatortest
{
using animatortest::Scene;
using animatortest::Skeleton;
using lumora::collada::CSceneNodeAnimator;

struct ClipAnimator : ::testing::Test
{
	// The device reads from dir, which is declared first and so outlives it. A Scene made in a
	// test body is destroyed before the fixture's destructor drops the device.
	ClipAnimator() : device(new animatortest::StreamingDevice(dir)) {}
	~ClipAnimator() override { device->drop(); }
	// The container must be written before a Scene or database opens the same name.
	void write(const Skeleton& skeleton, const char* name = "walk.bdae") { ASSERT_TRUE(dir.write(name, skeleton.build(name))); }

	TempDir dir;
	animatortest::StreamingDevice* device;
};

TEST_F(ClipAnimator, SampledTimesPutTheHandComputedTransformsOnTheBones)
{
	write(Skeleton());
	struct Case
	{
		const char* name;
		bool step;
		std::vector<unsigned> clocks;
		float expected; // x of every bone after the last clock
	};
	// Time is the last clock minus the first. For the looping case 11300 - 10000 = 1300, which
	// wraps at the clip's end of 1000 to 300 and gives 3. In step mode 800 falls back to the key
	// at 750, giving 7.5.
	const Case cases[] = {
		{"the first frame only anchors the clock", false, {10000}, 0.0f},
		{"interpolated between keys 0 and 250", false, {10000, 10100}, 1.0f},
		{"in the second segment", false, {10000, 10700}, 7.0f},
		{"looping past the clip end", false, {10000, 10900, 11300}, 3.0f},
		{"Step: the last key at or before the time", true, {10000, 10200}, 0.0f},
		{"Step in the second segment", true, {10000, 10800}, 7.5f},
	};
	for (const Case& c : cases)
	{
		// A new scene for each case, so that the clock anchor, key hints and interpolation mode of
		// the previous one do not leak in.
		Scene scene(*device, "walk.bdae");
		ASSERT_NE(scene.Animator, nullptr) << c.name;
		ASSERT_EQ(scene.Animator->getTargetCount(), 3);
		if (c.step)
			scene.Animator->setInterpolationMode(lumora::collada::EIM_STEP);
		for (unsigned clock : c.clocks)
			scene.Animator->animateNode(scene.Root, clock);
		for (int i = 0; i < 3; ++i)
		{
			const auto& position = scene.bone(Skeleton::kBones[i])->getPosition();
			EXPECT_FLOAT_EQ(position.X, c.expected) << c.name << ", bone " << i;
			EXPECT_FLOAT_EQ(position.Y, static_cast<float>(i)) << c.name << ", bone " << i;
		}
	}
}

TEST_F(ClipAnimator, WithSharedKeysOnlyTheFirstBindingsHintMoves)
{
	Skeleton shared;
	shared.SharedKeys = true;
	write(shared);
	Scene scene(*device, "walk.bdae");
	ASSERT_TRUE(scene.Animator->hasSharedKeys());
	scene.Animator->animateNode(scene.Root, 0);
	scene.Animator->animateNode(scene.Root, 400);
	// At 400 the last key passed is the one at 250, index 1. The search runs once, on the first
	// binding, and the others reuse its result, so their own hints stay at 0.
	EXPECT_EQ(scene.Animator->getBinding(0).KeyHint, 1);
	EXPECT_EQ(scene.Animator->getBinding(1).KeyHint, 0);
	EXPECT_EQ(scene.Animator->getBinding(2).KeyHint, 0);
	EXPECT_FLOAT_EQ(scene.boneX("head"), 4.0f) << "the other bindings still play from the shared search";
}

namespace
{
// The callback is a plain function that ignores its user pointer, so it records into this global.
// A test must clear it before playing.
std::vector<std::string> gEvents;
void recordEvent(const lumora::collada::STriggeredEvent& event, void*) { gEvents.push_back(event.Name); }
} // namespace

TEST_F(ClipAnimator, EachEventFiresOnceAcrossAWrap)
{
	Skeleton withEvents;
	withEvents.HasEvents = true;
	withEvents.Events = {4, {250}, {{"step"}}};
	write(withEvents);
	Scene scene(*device, "walk.bdae");
	ASSERT_NE(scene.Animator->getEventsManager(), nullptr);
	scene.Animator->setEventsCallback(&recordEvent, nullptr);
	gEvents.clear();
	// The event sits at 250. The step from 200 to 300 crosses it once, 1100 wraps to 100, and the
	// step to 1300, which is 300 in the clip, crosses it again.
	for (unsigned clock : {0u, 200u, 300u, 900u, 1100u, 1300u})
		scene.Animator->animateNode(scene.Root, clock);
	EXPECT_EQ(gEvents, (std::vector<std::string>{"step", "step"})) << "once before the wrap, once after it";
}

TEST_F(ClipAnimator, AContainerWithoutClipsLoopsItsWholeRange)
{
	Skeleton noClips;
	noClips.Clips.clear();
	noClips.RangeStart = 500;
	noClips.RangeEnd = 2000;
	write(noClips);
	Scene scene(*device, "walk.bdae");
	// Without clips the range itself is played: 2000 - 500 = 1500. The first clock therefore lands
	// on 500, where x is 5, and not on 0.
	EXPECT_EQ(scene.Animator->getLength(), 1500u);
	scene.Animator->animateNode(scene.Root, 0);
	EXPECT_FLOAT_EQ(scene.boneX("hips"), 5.0f);
	scene.Animator->animateNode(scene.Root, 1800);
	EXPECT_FLOAT_EQ(scene.boneX("hips"), 8.0f) << "2300 wraps to 500 + 300";
}

TEST_F(ClipAnimator, WithoutBindingsEventsOrDataNothingMoves)
{
	write(Skeleton());
	{
		// The inner scope makes the database outlive the animator that was constructed on it,
		// which is dropped before the scope ends.
		lumora::collada::CColladaDatabase database("walk.bdae", &lumora::collada::CColladaDatabase::DefaultFactory);
		auto* empty = new CSceneNodeAnimator(database, database.getAnimationClipLibrary());
		empty->computeAnimationValues(0);
		empty->computeAnimationValues(500);
		EXPECT_EQ(empty->getTimelineCtrl()->getCurrentTime(), 0) << "no binding and no events: the time stays";
		empty->drop();
	}
	Skeleton noSegments;
	noSegments.Segments.clear();
	write(noSegments, "still.bdae");
	Scene scene(*device, "still.bdae");
	// A value the animation would not produce, so that a write of zeros or defaults to the bone
	// would be noticed.
	scene.bone("spine")->setPosition({7, 7, 7});
	scene.Animator->animateNode(scene.Root, 0);
	scene.Animator->animateNode(scene.Root, 300);
	EXPECT_EQ(scene.Animator->getTimelineCtrl()->getCurrentTime(), 300) << "the time advances";
	EXPECT_EQ(scene.bone("spine")->getPosition(), lumora::core::vector3d<float>(7, 7, 7)) << "the targets keep their values";
	// Filled beforehand to show that a query without data leaves the caller's buffer as it was.
	float out[3] = {1, 2, 3};
	scene.Animator->getAnimationValue(1, 300, out);
	EXPECT_EQ(out[0], 1.0f);
}

TEST_F(ClipAnimator, TracksAreAddedAndRemovedByAnimation)
{
	write(Skeleton());
	Scene scene(*device, "walk.bdae");
	CSceneNodeAnimator& animator = *scene.Animator;
	const lumora::collada::SAnimation* spine = animator.getBinding(1).Animation;
	lumora::collada::CColladaDatabase other("walk.bdae", nullptr);
	animator.removeAnimationTrack(nullptr);
	ASSERT_EQ(animator.getTargetCount(), 3) << "an animation without a binding changes nothing";
	animator.removeAnimationTrack(spine);
	ASSERT_EQ(animator.getTargetCount(), 2);
	EXPECT_STREQ(animator.getBindURI(1), "head") << "later bindings move down";
	// Two remaining targets of three floats each: 2 * 3 * 4 = 24 bytes. Offsets close up along
	// with the indices.
	EXPECT_EQ(animator.getTargetsSize(), 24);
	float out[3] = {};
	// Index 1 now has to deliver the head's data: x is 6 at time 600, and y is 2, the head's own
	// index.
	animator.getAnimationValue(1, 600, out);
	EXPECT_FLOAT_EQ(out[0], 6.0f);
	EXPECT_FLOAT_EQ(out[1], 2.0f);
	animator.removeAnimationTracks();
	EXPECT_NE(animator.getBinding(0).Target, nullptr) << "node targets carry no info and stay bound";
}

TEST_F(ClipAnimator, SerializesItsSevenAttributesInOrder)
{
	Skeleton skeleton;
	skeleton.RangeStart = 250;
	write(skeleton);
	Scene scene(*device, "walk.bdae");
	lumora::io::CAttributes attributes;
	scene.Animator->setInterpolationMode(lumora::collada::EIM_STEP);
	scene.Animator->serializeAttributes(&attributes);
	// An ASSERT, since the reads below go by index and need all seven entries.
	ASSERT_EQ(attributes.getAttributeCount(), 7);
	const char* names[] = {"BlendOutWeight", "Start", "End", "Length", "Interpolation Type", "Binded to", "Source"};
	for (int i = 0; i < 7; ++i)
		EXPECT_STREQ(attributes.getAttributeName(i), names[i]);
	EXPECT_FLOAT_EQ(attributes.getFloat(0), 1.0f);
	// Times are written in seconds: the range start of 250 becomes 0.25, and the length is 2.0 -
	// 0.25 = 1.75.
	EXPECT_FLOAT_EQ(attributes.getFloat(1), 0.25f);
	EXPECT_FLOAT_EQ(attributes.getFloat(2), 2.0f);
	EXPECT_FLOAT_EQ(attributes.getFloat(3), 1.75f);
	EXPECT_EQ(attributes.getString(4), "Step");
	EXPECT_EQ(attributes.getString(5), scene.Root->getUID());
	EXPECT_EQ(attributes.getString(6), "walk.bdae");
	// The extra reference keeps the animator alive once the node lets go of it, so it can still be
	// serialized unbound. The drop at the end gives it back.
	scene.Animator->grab();
	scene.Root->removeAnimator(scene.Animator);
	lumora::io::CAttributes unbound;
	scene.Animator->serializeAttributes(&unbound);
	EXPECT_EQ(unbound.getString(5), "") << "an unbound animator names no node";
	scene.Animator->drop();
}

} // namespace clipanimatortest

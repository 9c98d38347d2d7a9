/*
 * Checks an animation set that merges the channels of several libraries, and the animator that
 * plays one library of it at a time. Libraries are added first, compile then fixes the channel
 * list and one binding for each library and channel, and only after that is an animator made over
 * the set and added to a scene root. The bindings lie in one flat array, indexed by library *
 * channel count + channel. The tests look at merging, switching libraries, defaults, refused input
 * and a template that filters and adds channels.
 */
#include <gtest/gtest.h>

#include <boost/smart_ptr/intrusive_ptr.hpp>

#include <cstring>
#include <memory>

#include "fixtures/LogCapture.h"
#include "lumora/collada/CColladaSceneNodeAnimatorSet.h"
#include "lumora/collada/CEventsManager.h"
#include "lumora/collada/IAnimationSetTemplate.h"
#include "lumora/collada/IColladaSceneNodeAnimator.h"
#include "lumora/scene/CEmptySceneNode.h"
#include "lumora/scene/ITimelineController.h"
#include "lumora_collada/AnimationTestSupport.h"
#include "lumora_collada/AnimatorTestSupport.h"

namespace animatorsettest
{
using animatortest::Skeleton;
using lumora::collada::CAnimationSet;
using lumora::collada::CColladaDatabase;
using lumora::collada::CSceneNodeAnimatorSet;

// Starts from the stock animation of the given type and redirects it: the target names the node,
// and sub tells apart channels that share both type and target, like the two weights of "mesh".
SAnimationLayout extra(std::int32_t type, const char* target, std::uint32_t sub = 0)
{
	SAnimationLayout layout = animationtest::animationOf(type);
	layout.Target = target;
	layout.Channels[0].SubTarget = sub;
	return layout;
}

//! Library 0 ("a.bdae"): three bones, clips, events, a bone "tail" of no scene and two morph
//! weights. Library 1 ("b.bdae"): only the hips' x and the spine, no clips, range [500, 2000].
struct AnimatorSet : ::testing::Test
{
	AnimatorSet() : device(new animatortest::StreamingDevice(dir))
	{
		Skeleton a;
		a.Extra = {extra(1, "tail"), extra(14, "mesh", 1), extra(14, "mesh", 2)};
		a.HasEvents = true;
		a.Events = {4, {250}, {{"step"}}};
		EXPECT_TRUE(dir.write("a.bdae", a.build("a.bdae")));
		// Library 1 differs on purpose: its hips drive x alone with one float per key, and its
		// head has a node but no animation. Without clips its range is what counts, 2000 - 500 =
		// 1500 long.
		Skeleton b;
		b.HipsType = 2;
		b.BoneCount = 2;
		b.Clips.clear();
		b.RangeStart = 500;
		EXPECT_TRUE(dir.write("b.bdae", b.build("b.bdae")));
	}
	~AnimatorSet() override
	{
		// Only tests that build a scene set root, so it may still be null here.
		if (root != nullptr)
			root->drop();
		device->drop();
	}
	boost::intrusive_ptr<CAnimationSet> makeSet(bool keep)
	{
		// The false makes the pointer adopt the reference that new created; adding another would
		// leave the set alive after the last pointer went.
		boost::intrusive_ptr<CAnimationSet> set(new CAnimationSet(), false);
		set->setKeepChannelsWithoutDefault(keep ? 1 : 0);
		EXPECT_EQ(set->addAnimationLibrary("a.bdae"), 0);
		EXPECT_EQ(set->addAnimationLibrary("b.bdae"), 1);
		set->compile();
		return set;
	}
	//! An animator set over the set, bound to a scene of library 0.
	CSceneNodeAnimatorSet* bind(const boost::intrusive_ptr<CAnimationSet>& set)
	{
		// Call this once in a test, because root holds a single scene and the destructor drops
		// just that one. The returned pointer is kept alive by the root, not by the caller.
		CColladaDatabase database("a.bdae", &CColladaDatabase::DefaultFactory);
		root = database.constructScene(device->getVideoDriver(), false);
		auto* animator = new CSceneNodeAnimatorSet(set);
		root->addAnimator(animator);
		animator->drop();
		return animator;
	}
	lumora::scene::ISceneNode* bone(const char* uid) const { return root->getSceneNodeFromUID(uid); }

	TempDir dir;
	animatortest::StreamingDevice* device;
	lumora::collada::CRootSceneNode* root = nullptr;
};

TEST_F(AnimatorSet, ChannelsMergeByTargetAndCompatibleType)
{
	const boost::intrusive_ptr<CAnimationSet> kept = makeSet(true);
	ASSERT_EQ(kept->getChannelCount(), 6) << "hips, spine, head, tail and two morph weights";
	EXPECT_EQ(kept->getChannel(0)->ChannelType, 1) << "the hips' position and x are one channel, the first one added";
	// With 6 channels, library 1's bindings start at index 6, so 6 + 0 is its hips and 6 + 2 = 8
	// its head.
	EXPECT_EQ(kept->getBinding(kept->getChannelCount() + 0).Kind, 2) << "library 1 animates it";
	EXPECT_EQ(kept->getBinding(kept->getChannelCount() + 2).Kind, 1) << "library 1 only defaults the head";
	EXPECT_NE(kept->getBinding(kept->getChannelCount() + 2).DefaultValue, nullptr);
	// Without keeping, tail and the two morph weights are dropped, as library 1 has nothing for
	// them: 6 - 3 leaves hips, spine and head. The head survives through its default.
	const boost::intrusive_ptr<CAnimationSet> pruned = makeSet(false);
	EXPECT_EQ(pruned->getChannelCount(), 3) << "what library 1 neither animates nor defaults goes";
	EXPECT_EQ(pruned->getLength(1), 1500);
}

TEST_F(AnimatorSet, EachLibraryPlaysItsOwnAnimationsAndDefaults)
{
	CSceneNodeAnimatorSet* animator = bind(makeSet(true));
	ASSERT_NE(animator->getEventsManager(), nullptr);
	animator->animateNode(root, 0);
	animator->animateNode(root, 300);
	// At 300 the head's x is 300 / 100 = 3, and its y is the bone's index, 2.
	EXPECT_FLOAT_EQ(bone("head")->getPosition().X, 3.0f);
	EXPECT_FLOAT_EQ(bone("head")->getPosition().Y, 2.0f);

	animator->setCurrentAnimation(1);
	EXPECT_EQ(animator->getTimelineCtrl()->getCurrentTime(), 500) << "the timeline restarts at library 1's start";
	EXPECT_EQ(animator->getEventsManager(), nullptr) << "library 1 has no events";
	// The y of 9 is planted so that a library 1 which wrote x alone would be caught: the default
	// has to bring y back to 0.
	bone("hips")->setPosition({0, 9, 9});
	animator->animateNode(root, 1000);
	// The first call after the switch sets the clock, so 1200 - 1000 = 200 ms have passed and the
	// timeline stands at 500 + 200 = 700, giving x = 7.
	animator->animateNode(root, 1200);
	EXPECT_FLOAT_EQ(bone("hips")->getPosition().X, 7.0f) << "library 1's x track plays the merged channel";
	EXPECT_FLOAT_EQ(bone("hips")->getPosition().Y, 0.0f) << "after its default";
	EXPECT_FLOAT_EQ(bone("head")->getPosition().X, 0.0f) << "library 1 defaults the head";
	EXPECT_FLOAT_EQ(bone("spine")->getPosition().X, 7.0f);
}

TEST_F(AnimatorSet, AKeptChannelWithoutDefaultIsLeftAlone)
{
	const boost::intrusive_ptr<CAnimationSet> set = makeSet(true);
	CSceneNodeAnimatorSet* animator = bind(set);
	// Channel 3 is the tail, which has no node in the scene, so a plain array stands in as its
	// target. The fives would change if anything were written for library 1.
	float tail[3] = {5, 5, 5};
	animator->forceUnbindAll(); // compute writes into value buffers only
	animator->setTarget(3, tail, nullptr);
	animator->setCurrentAnimation(1);
	animator->computeAnimationValues(0);
	animator->computeAnimationValues(300);
	EXPECT_EQ(tail[0], 5.0f);
	// Back in library 0 the same channel has a track again, which shows that it was kept and not
	// emptied.
	animator->setCurrentAnimation(0);
	float out[3] = {};
	animator->getAnimationValue(3, 400, out);
	EXPECT_FLOAT_EQ(out[0], 4.0f);
}

TEST_F(AnimatorSet, BadLibrariesAndIndicesAreRefused)
{
	// The capture has to exist before the first refused call, or its warning would be missed.
	LogCapture log(lumora::ELL_WARNING);
	boost::intrusive_ptr<CAnimationSet> set(new CAnimationSet(), false);
	EXPECT_EQ(set->addAnimationLibrary("missing.bdae"), -1);
	EXPECT_TRUE(log.contains("Unable to add url: missing.bdae")) << log.text();
	EXPECT_EQ(set->addAnimationLibrary("a.bdae"), 0);
	EXPECT_EQ(set->addAnimationLibrary("missing.bdae"), -1) << "not the index of an earlier library";
	set->compile();
	CSceneNodeAnimatorSet* animator = bind(set);
	// Only library 0 was added, so 4 is out of range and the current animation stays at 0.
	animator->setCurrentAnimation(4);
	EXPECT_EQ(animator->getCurrentAnimation(), 0);
	EXPECT_TRUE(log.contains("no library 4")) << log.text();
}

//! A node of the scene that no library knows.
struct PropNode : lumora::scene::CEmptySceneNode
{
	const char* getUID() const override { return "prop"; }
};

//! Keeps the libraries' bone channels only, and gives the prop a scale of 2, which no library does.
struct BonesTemplate : lumora::collada::IAnimationSetTemplate
{
	// Refuses type 14, the type of library 0's two morph weights, and counts the calls so that the
	// test can tell the set did ask.
	bool acceptChannel(const lumora::collada::SChannel& channel) override
	{
		++Asked;
		return channel.ChannelType != 14;
	}
	// Answers for the prop's scale alone. The value points at the member array and not at a copy,
	// so the template has to live as long as the bindings that hold this pointer.
	bool getDefaultValue(const lumora::collada::SChannel& channel, void** value) override
	{
		if (channel.ChannelType != 10 || std::strcmp(lumora::collada::channelTarget(&channel), "prop") != 0)
			return false;
		*value = Scale;
		return true;
	}
	float Scale[3] = {2, 2, 2};
	int Asked = 0;
};

TEST_F(AnimatorSet, ATemplateFiltersChannelsAddsItsOwnAndGivesTheirDefaults)
{
	// The scene comes first because the template's records are made from its nodes.
	CColladaDatabase database("a.bdae", &CColladaDatabase::DefaultFactory);
	root = database.constructScene(device->getVideoDriver(), false);
	ASSERT_NE(root, nullptr);
	const boost::intrusive_ptr<PropNode> prop(new PropNode(), false);
	root->addChild(prop.get());
	auto made = std::make_unique<BonesTemplate>();
	// Ownership moves into the set below, so this plain pointer is kept for the later checks and
	// is valid only while the set lives.
	BonesTemplate* bones = made.get();
	// The three records cover the three outcomes: a channel that is new, one that the libraries
	// already have, and one of a type that gets refused.
	bones->addChannelRecord(10, prop.get());
	bones->addChannelRecord(2, bone("hips")) /* library 0 animates the hips already */;
	bones->addChannelRecord(20, bone("head")) /* visibility is no node transform */;

	boost::intrusive_ptr<CAnimationSet> set(new CAnimationSet(), false);
	set->setAnimationTemplate(std::move(made));
	EXPECT_EQ(set->addAnimationLibrary("a.bdae"), 0);
	EXPECT_EQ(set->addAnimationLibrary("b.bdae"), 1);
	LogCapture log(lumora::ELL_WARNING);
	set->compile();
	EXPECT_GT(bones->Asked, 0);
	EXPECT_TRUE(log.contains("channel type 20 is no node transform")) << log.text();

	// Nothing asked for channels without a default to be kept, so the tail goes as well. The
	// prop's channel comes after the three bones, at index 3.
	ASSERT_EQ(set->getChannelCount(), 4) << "hips, spine, head and the template's prop scale; no morph weights";
	const lumora::collada::SChannel* scale = set->getChannel(3);
	ASSERT_NE(scale, nullptr);
	EXPECT_EQ(scale->ChannelType, 10);
	EXPECT_STREQ(lumora::collada::channelTarget(scale), "prop") << "the target string lies where records can reach it";
	EXPECT_EQ(bones->getChannelRecords()[0].Channel, scale);
	EXPECT_EQ(bones->getChannelRecords()[1].Channel, set->getChannel(0)) << "the set's own hips channel is taken";
	EXPECT_FALSE(bones->getChannelRecords()[2].Added);
	// The prop's bindings are at 0 * 4 + 3 = 3 and 1 * 4 + 3 = 7. No library animates it, so both
	// must be defaults that point at the template's own array.
	for (int library = 0; library < 2; ++library)
	{
		const CAnimationSet::SBinding& entry = set->getBinding(library * set->getChannelCount() + 3);
		EXPECT_EQ(entry.Kind, 1);
		EXPECT_EQ(entry.DefaultValue, bones->Scale) << library;
	}

	auto* animator = new CSceneNodeAnimatorSet(set);
	root->addAnimator(animator);
	animator->drop();
	animator->animateNode(root, 0);
	animator->animateNode(root, 100);
	EXPECT_FLOAT_EQ(prop->getScale().Y, 2.0f) << "the template's default reaches the bound node";
}

} // namespace animatorsettest

/*
 * Checks how a blender mixes two clip animators into the nodes of one scene: weight normalisation,
 * resting children, targets that one child lacks, and a blender nested in another. A test builds
 * its tree with clip and blenderOf, hands it to the scene root with bind and then animates in
 * steps. One call starts the clocks and later ones advance them, so positions can be worked out by
 * hand: a bone's x is its clip time divided by 100.
 */
#include <gtest/gtest.h>

#include "lumora/collada/CColladaSceneNodeAnimatorBlender.h"
#include "lumora/scene/ITimelineController.h"
#include "lumora_collada/AnimatorTestSupport.h"

namespace animatorblendertest
{
using animatortest::Skeleton;
using lumora::collada::CColladaDatabase;
using lumora::collada::CSceneNodeAnimator;
using lumora::collada::CSceneNodeAnimatorBlender;

//! A blender over two clip animators of "walk.bdae" (child 1 of "short.bdae", without the
//! head, when asked), child 0 on clip "walk" and child 1 on clip "run", bound to a scene.
struct AnimatorBlender : ::testing::Test
{
	AnimatorBlender() : device(new animatortest::StreamingDevice(dir))
	{
		EXPECT_TRUE(dir.write("walk.bdae", Skeleton().build("walk.bdae")));
		// BoneCount limits the animations, not the nodes: the chain in short.bdae still has its
		// head, but no animation there moves it.
		Skeleton noHead;
		noHead.BoneCount = 2;
		EXPECT_TRUE(dir.write("short.bdae", noHead.build("short.bdae")));
		root = CColladaDatabase("walk.bdae", &CColladaDatabase::DefaultFactory).constructScene(device->getVideoDriver(), false);
	}
	~AnimatorBlender() override
	{
		root->drop();
		device->drop();
	}
	static lumora::collada::ISceneNodeAnimator* clip(const char* file, const char* clipName)
	{
		auto* animator = dynamic_cast<lumora::collada::ISceneNodeAnimator*>(
			CColladaDatabase::constructAnimator(file, &CColladaDatabase::DefaultFactory));
		animator->setAnimationClip(clipName);
		return animator;
	}
	static CSceneNodeAnimatorBlender* blenderOf(lumora::collada::ISceneNodeAnimator* a, lumora::collada::ISceneNodeAnimator* b)
	{
		// Both children are added before the caller's references are dropped, so the blender keeps
		// them alive; compile comes last, when the two are in place.
		auto* blender = new CSceneNodeAnimatorBlender();
		blender->addChild(a, 0);
		blender->addChild(b, 0);
		a->drop();
		b->drop();
		blender->compile(nullptr);
		return blender;
	}
	void bind(CSceneNodeAnimatorBlender* blender)
	{
		// From here the root keeps the blender, and a test's raw pointer stays usable until the
		// fixture drops the root.
		root->addAnimator(blender);
		blender->drop();
	}
	float x(const char* bone) const { return root->getSceneNodeFromUID(bone)->getPosition().X; }

	TempDir dir;
	animatortest::StreamingDevice* device;
	lumora::collada::CRootSceneNode* root;
};

TEST_F(AnimatorBlender, WeightsAreNormalisedAndZeroWeightChildrenRest)
{
	CSceneNodeAnimatorBlender* blender = blenderOf(clip("walk.bdae", "walk"), clip("walk.bdae", "run"));
	bind(blender);
	blender->setWeight(0, 2);
	blender->setWeight(1, 2);
	blender->animateNode(root, 0);
	// The run clip begins at 1000, so after 200 ms walk stands at 200 (x = 2) and run at 1200 (x =
	// 12).
	blender->animateNode(root, 200);
	EXPECT_FLOAT_EQ(blender->getWeight(0), 0.5f);
	EXPECT_FLOAT_EQ(blender->getWeight(1), 0.5f);
	EXPECT_FLOAT_EQ(x("spine"), 7.0f) << "half of 2 and half of 12";
	blender->animateNode(root, 300);
	EXPECT_FLOAT_EQ(blender->getWeight(0), 0.5f) << "and stay so";
	EXPECT_FLOAT_EQ(x("spine"), 8.0f);

	blender->setWeight(0, 1);
	blender->setWeight(1, 0);
	const int before = blender->getChild(1)->getTimelineCtrl()->getCurrentTime();
	blender->animateNode(root, 400);
	EXPECT_EQ(blender->getChild(1)->getTimelineCtrl()->getCurrentTime(), before) << "child 1 does not advance";
	EXPECT_FLOAT_EQ(x("spine"), 4.0f);
	// The preset 1 must survive the call, which shows that the blender leaves the caller's buffer
	// as it was.
	float out[3] = {1, 2, 3};
	blender->getAnimationValue(1, 400, out);
	EXPECT_EQ(out[0], 1.0f);
}

TEST_F(AnimatorBlender, AZeroBlendRightAfterCompileLeavesTheTargets)
{
	CSceneNodeAnimatorBlender* blender = blenderOf(clip("walk.bdae", "walk"), clip("walk.bdae", "run"));
	bind(blender);
	root->getSceneNodeFromUID("spine")->setPosition({9, 9, 9});
	blender->animateNode(root, 0);
	EXPECT_FLOAT_EQ(x("spine"), 9.0f) << "not the blend of the zeroed buffer";
	EXPECT_FLOAT_EQ(blender->getWeight(0), 1.0f);
	// The clocks count from this call, not from the zero blend: 216 - 16 = 200 gives x = 2, where
	// counting from 0 would give 2.16.
	blender->animateNode(root, 16);
	blender->animateNode(root, 216);
	EXPECT_FLOAT_EQ(x("spine"), 2.0f) << "then child 0 alone";
}

TEST_F(AnimatorBlender, ATargetThatAChildCannotFeedComesFromTheOthers)
{
	CSceneNodeAnimatorBlender* blender = blenderOf(clip("walk.bdae", "walk"), clip("short.bdae", "run"));
	bind(blender);
	blender->setWeight(0, 1);
	blender->setWeight(1, 1);
	blender->animateNode(root, 0);
	blender->animateNode(root, 200);
	EXPECT_FLOAT_EQ(x("spine"), 7.0f);
	// Halving child 0's 2 would give 1, so the weights are shared out among the children that do
	// feed the target.
	EXPECT_FLOAT_EQ(x("head"), 2.0f) << "child 0 alone, not half of it";
}

TEST_F(AnimatorBlender, ABlenderChildWritesIntoTheSlotsItsParentGave)
{
	CSceneNodeAnimatorBlender* inner = blenderOf(clip("walk.bdae", "walk"), clip("walk.bdae", "run"));
	inner->setWeight(0, 1);
	inner->setWeight(1, 1);
	// The inner blender yields (2 + 12) / 2 = 7 for the hips; weights 1 and 3 become 0.25 and
	// 0.75, so the outer result is 3.25.
	CSceneNodeAnimatorBlender* outer = blenderOf(inner, clip("walk.bdae", "walk"));
	bind(outer);
	outer->setWeight(0, 1);
	outer->setWeight(1, 3);
	outer->animateNode(root, 0);
	outer->animateNode(root, 200);
	EXPECT_FLOAT_EQ(x("hips"), 0.25f * 7.0f + 0.75f * 2.0f);
	EXPECT_EQ(inner->getBoundNode(), nullptr) << "children are not bound to nodes";
}

} // namespace animatorblendertest

/*
 * Pins down who owns animators and timeline controllers, and when nodes bind, run and unbind them.
 * The counting helpers record calls, while reference counts show who still holds an object. Each
 * object made with new starts with the test's own reference, which the test has to drop besides
 * those that nodes or animators take.
 */
#include <gtest/gtest.h>

#include "lumora_scene/SceneTestSupport.h"

using namespace lumora;
using namespace lumora::scene;
using scenetest::CountingAnimator;
using scenetest::CountingController;
using scenetest::TestNode;

namespace
{

TEST(SceneNodeAnimator, ResettingTheHeldControllerKeepsItEvenAsItsOnlyHolder)
{
	// Lives outside the controller, so it can still be read once the controller is gone.
	bool deleted = false;
	CountingController* controller = new CountingController();
	controller->DeletedFlag = &deleted;
	CountingAnimator animator;
	animator.setTimelineCtrl(controller);
	controller->drop(); // the animator holds the only reference now

	// Releasing the old controller before taking the new one would delete it here, as both are the
	// same object with a count of 1.
	animator.setTimelineCtrl(controller);
	EXPECT_FALSE(deleted);
	EXPECT_EQ(animator.getTimelineCtrl(), controller);
	EXPECT_EQ(controller->getReferenceCount(), 1);

	animator.setAnimationClip("RUN");
	EXPECT_EQ(controller->SelectedIndex, 1);
	animator.setAnimationClip(0);
	EXPECT_EQ(controller->SelectedIndex, 0);
	EXPECT_EQ(animator.getAnimationClipIndex("Walk"), 0);
	EXPECT_EQ(animator.getAnimationClipIndex("swim"), -1);

	// Setting null releases the last reference, which deletes the controller.
	animator.setTimelineCtrl(nullptr);
	EXPECT_TRUE(deleted);
	EXPECT_EQ(animator.getTimelineCtrl(), nullptr);
}

TEST(SceneNodeAnimator, WithoutAControllerClipsAreUnknownAndTheBaseIsNeutral)
{
	CountingAnimator animator;
	animator.setAnimationClip("walk");
	EXPECT_EQ(animator.getAnimationClipIndex("walk"), -1);
	EXPECT_EQ(animator.getType(), 10);
	EXPECT_EQ(animator.getLength(), 0u);
	EXPECT_FALSE(animator.isEventReceiverEnabled());
	EXPECT_FALSE(animator.onEvent(SEvent{}));
}

TEST(SceneNodeAnimator, EachNodeBindsItAndUnbindsItWhenItLeaves)
{
	CountingAnimator* animator = new CountingAnimator();
	TestNode* first = new TestNode(nullptr, "first");
	TestNode* second = new TestNode(nullptr, "second");
	first->addAnimator(animator);
	second->addAnimator(animator);
	second->addAnimator(nullptr);
	EXPECT_EQ(animator->Binds, 2);
	// One reference from the test and one from each node; the null added above counts for nothing.
	EXPECT_EQ(animator->getReferenceCount(), 3);

	first->removeAnimator(animator);
	first->removeAnimator(animator); // no longer there
	EXPECT_EQ(animator->Unbinds, 1);
	second->drop(); // deleting a node unbinds its animators
	EXPECT_EQ(animator->Unbinds, 2);
	EXPECT_EQ(animator->getReferenceCount(), 1);
	first->drop();
	animator->drop();
}

// Binded animators sit in a list of their own: adding one takes a reference but neither binds it
// nor makes onAnimate run it.
TEST(SceneNodeAnimator, BindedAnimatorsAreHeldOnceWithoutBinding)
{
	CountingAnimator* animator = new CountingAnimator();
	TestNode* node = new TestNode(nullptr, "node");
	node->addBindedAnimator(animator);
	node->addBindedAnimator(animator);
	node->addBindedAnimator(nullptr);
	EXPECT_EQ(node->getBindedAnimators().size(), 1u);
	EXPECT_EQ(animator->Binds, 0);
	EXPECT_EQ(animator->getReferenceCount(), 2);

	node->onAnimate(16);
	EXPECT_EQ(animator->Animations, 0) << "only the animator list is run";
	node->drop();
	// Deleting the node unbinds this animator too, although it was never bound, so Unbinds can
	// exceed Binds.
	EXPECT_EQ(animator->Unbinds, 1);
	EXPECT_EQ(animator->getReferenceCount(), 1);
	animator->drop();
}

TEST(SceneNodeAnimator, AnimatorsRunBeforeTheNodesTransformIsRefreshed)
{
	// An animator that moves its node: the move shows in the same frame's absolute matrix.
	struct Mover : CountingAnimator
	{
		void animateNode(ISceneNode* node, std::uint32_t timeMs) override
		{
			node->setPosition(core::vector3d<float>(static_cast<float>(timeMs), 0, 0));
		}
	};
	TestNode* parent = new TestNode(nullptr, "parent");
	TestNode* child = new TestNode(nullptr, "child");
	parent->addChild(child);
	Mover* mover = new Mover();
	parent->addAnimator(mover);
	// Time 25 becomes X = 25 on the parent; the child has no offset of its own, so it must land
	// there too in the same call.
	parent->onAnimate(25);
	EXPECT_EQ(parent->getAbsolutePosition(), core::vector3d<float>(25, 0, 0));
	EXPECT_EQ(child->getAbsolutePosition(), core::vector3d<float>(25, 0, 0));
	mover->drop();
	child->drop();
	parent->drop();
}

} // namespace

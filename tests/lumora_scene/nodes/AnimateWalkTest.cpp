// The animate walk skips subtrees that have nothing to do, and a recompute that lands on the same
// matrix does not make the children recompute. Each case runs the same changes on two trees of the
// same shape: one of plain empty nodes, which the walk may skip, and one of a kind it never skips.
// After every frame each node's absolute matrix must be the same in both, and every node whose
// whole chain is shown must hold the product of the relative matrices along it.
#include <cstring>
#include <functional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "lumora/scene/CEmptySceneNode.h"
#include "lumora/scene/ISceneNodeAnimator.h"

using namespace lumora;
using namespace lumora::scene;

namespace
{

//! Adds nothing to an empty node, but is not one, so the walk visits it every frame.
class CAlwaysWalkedNode : public CEmptySceneNode
{
};

//! Calls its action once per frame with the node it drives and the time.
class CActionAnimator : public ISceneNodeAnimator
{
public:
	explicit CActionAnimator(std::function<void(ISceneNode*, std::uint32_t)> action) : Action(std::move(action)) {}
	void animateNode(ISceneNode* node, std::uint32_t timeMs) override { Action(node, timeMs); }
	ISceneNodeAnimator* createClone() override { return nullptr; }

private:
	std::function<void(ISceneNode*, std::uint32_t)> Action;
};

enum E_NODE
{
	ROOT,
	A,
	A1,
	A1X, // the deep child: root > a > a1 > a1x
	A2,
	B,
	B1,
	NODE_COUNT
};

//! root { a { a1 { a1x }, a2 }, b { b1 } }, each node placed off its parent.
struct STree
{
	std::vector<ISceneNode*> Nodes;

	template <class TNode>
	static STree make()
	{
		STree tree;
		for (int i = 0; i < NODE_COUNT; ++i)
		{
			ISceneNode* node = new TNode();
			node->setPosition(core::vector3d<float>(float(i), 1.0f, 0.5f * float(i)));
			tree.Nodes.push_back(node);
		}
		const int parents[NODE_COUNT] = {-1, ROOT, A, A1, A, ROOT, B};
		for (int i = 1; i < NODE_COUNT; ++i)
		{
			tree.Nodes[parents[i]]->addChild(tree.Nodes[i]);
			tree.Nodes[i]->drop();
		}
		return tree;
	}

	~STree()
	{
		if (!Nodes.empty())
			Nodes[ROOT]->drop();
	}
	STree(STree&& other) noexcept : Nodes(std::move(other.Nodes)) { other.Nodes.clear(); }
	STree() = default;

	ISceneNode* operator[](int i) const { return Nodes[i]; }
};

//! To the bit: the shortcuts may only leave out work whose result is the matrix already held.
void expectSameMatrices(const STree& skipped, const STree& walked, const std::string& when)
{
	for (int i = 0; i < NODE_COUNT; ++i)
	{
		const core::CMatrix4<float>& a = skipped[i]->getAbsoluteTransformation();
		const core::CMatrix4<float>& b = walked[i]->getAbsoluteTransformation();
		ASSERT_EQ(std::memcmp(a.pointer(), b.pointer(), 16 * sizeof(float)), 0) << when << ": node " << i;
		ASSERT_EQ(a.getIdentityFlag(), b.getIdentityFlag()) << when << ": node " << i;
	}
}

//! The chain's product computed afresh, for nodes whose whole chain is shown and settled (a hidden
//! node's subtree keeps what it had, and a change made during the walk after a node was updated
//! reaches it on the next frame).
void expectComposed(ISceneNode* node, const core::CMatrix4<float>& parent, const std::string& when)
{
	if (!node->isVisible() || (node->getFlags() & ISceneNode::ESNF_RECOMPUTE_MASK) != 0)
		return;
	core::CMatrix4<float> expected;
	core::CMatrix4<float>::setAffineProduct(parent, node->getRelativeTransformation(), expected);
	for (int e = 0; e < 16; ++e)
		ASSERT_FLOAT_EQ(node->getAbsoluteTransformation()[e], expected[e]) << when << ": element " << e;
	for (ISceneNode* child : node->getChildren())
		expectComposed(child, node->getAbsoluteTransformation(), when);
}

struct SChangeCase
{
	const char* name;
	//! Applied to both trees after they have settled.
	std::function<void(STree&)> change;
};

TEST(AnimateWalk, SkippingSettledSubtreesLeavesEveryAbsoluteMatrixAsAFullWalk)
{
	const SChangeCase cases[] = {
		{"nothing changes", [](STree&) {}},
		{"a moved parent moves its children", [](STree& t) { t[A]->setPosition({5, -2, 3}); }},
		{"a rotated and scaled root", [](STree& t) {
			 t[ROOT]->setRotation(core::quaternion(0.3f, 0.2f, 0.1f));
			 t[ROOT]->setScale({2, 2, 2});
		 }},
		{"an absolute matrix set in the middle", [](STree& t) {
			 core::CMatrix4<float> m;
			 m.setTranslation(core::vector3d<float>(7, 8, 9));
			 t[A1]->setAbsoluteTransformation(m);
		 }},
		{"a child of a hidden parent moves, then the parent is shown", [](STree& t) {
			 t[A]->setVisible(false);
			 t[ROOT]->onAnimate(100);
			 t[A1X]->setPosition({0, 9, 0});
			 t[A]->setPosition({1, 1, 1});
			 t[ROOT]->onAnimate(116);
			 t[A]->setVisible(true);
		 }},
		{"a parent moves while its child is hidden and stands still when the child is shown", [](STree& t) {
			 t[A1]->setVisible(false);
			 t[A]->setPosition({4, 4, 4});
			 t[ROOT]->onAnimate(100);
			 t[A]->setPosition({4, 4, 4}); // the same place again
			 t[ROOT]->onAnimate(116);
			 t[A1]->setVisible(true);
		 }},
		{"a setter given the value the node has", [](STree& t) {
			 t[B]->setPosition(t[B]->getPosition());
			 t[B]->setRotation(t[B]->getRotation());
		 }},
		// A walked tree's node never takes the setters' shortcut, so each of these compares it
		// with the recompute it leaves out: the same values given again must still rebuild what
		// the parts would give when the matrices came from elsewhere or the parent moved unseen.
		{"the same values after the relative matrix was set", [](STree& t) {
			 const float sheared[16] = {1, 0.25f, 0, 0, 0, 1, 0, 0, 0.5f, 0, 1, 0, 2, 3, 4, 1};
			 t[A1]->setRelativeTransformation(core::CMatrix4<float>(sheared));
			 t[ROOT]->onAnimate(100);
			 t[A1]->setRotation(t[A1]->getRotation());
			 t[A1]->setScale(t[A1]->getScale());
		 }},
		{"the same place after the absolute matrix was set under a turned parent", [](STree& t) {
			 t[A]->setRotation(core::quaternion(0.3f, 0.7f, -0.2f));
			 t[ROOT]->onAnimate(100);
			 core::CMatrix4<float> m;
			 m.setTranslation(core::vector3d<float>(0.1f, 7.3f, -9.9f));
			 t[A1]->setAbsoluteTransformation(m);
			 t[ROOT]->onAnimate(116);
			 t[A1]->setPosition(t[A1]->getPosition());
		 }},
		{"the same place while hidden under a parent that moved", [](STree& t) {
			 t[A1]->setVisible(false);
			 t[A]->setPosition({4, 4, 4});
			 t[ROOT]->onAnimate(100);
			 t[A1]->setPosition(t[A1]->getPosition());
			 t[A1]->updateAbsolutePosition(true);
		 }},
		{"the same values at every frame from an animator", [](STree& t) {
			 auto* animator = new CActionAnimator([](ISceneNode* node, std::uint32_t) {
				 node->setPosition(core::vector3d<float>(2, 1, 1));
				 node->setRotation(core::quaternion(0.1f, 0.2f, 0.3f));
			 });
			 t[A1]->addAnimator(animator);
			 animator->drop();
		 }},
		{"a node re-parented by an animator during the walk", [](STree& t) {
			 ISceneNode* moved = t[A1];
			 ISceneNode* target = t[B1];
			 auto* animator = new CActionAnimator([moved, target](ISceneNode*, std::uint32_t) {
				 if (moved->getParent() != target)
					 target->addChild(moved);
			 });
			 t[B]->addAnimator(animator);
			 animator->drop();
		 }},
		{"an animator on the deep child", [](STree& t) {
			 auto* animator = new CActionAnimator(
				 [](ISceneNode* node, std::uint32_t timeMs) { node->setPosition({float(timeMs % 7), 0, 0}); });
			 t[A1X]->addAnimator(animator);
			 animator->drop();
		 }},
		{"an animator on a leaf moves its settled parent", [](STree& t) {
			 ISceneNode* parent = t[A];
			 auto* animator = new CActionAnimator(
				 [parent](ISceneNode*, std::uint32_t timeMs) { parent->setPosition({0, float(timeMs % 5), 0}); });
			 t[A2]->addAnimator(animator);
			 animator->drop();
		 }},
		{"a new child under a settled node", [](STree& t) {
			 ISceneNode* added = new CEmptySceneNode();
			 added->setPosition({3, 3, 3});
			 t[B1]->addChild(added);
			 added->drop();
			 // The newcomer's child: its place depends on the newcomer having been walked.
			 added->addChild(t[A1X]);
		 }},
	};
	for (const SChangeCase& c : cases)
	{
		SCOPED_TRACE(c.name);
		STree skipped = STree::make<CEmptySceneNode>();
		STree walked = STree::make<CAlwaysWalkedNode>();
		std::uint32_t time = 0;
		for (int frame = 0; frame < 3; ++frame, time += 16)
		{
			skipped[ROOT]->onAnimate(time);
			walked[ROOT]->onAnimate(time);
		}
		ASSERT_TRUE(skipped[ROOT]->isAnimationSettled()) << "an idle tree of empty nodes settles";
		ASSERT_FALSE(walked[ROOT]->isAnimationSettled());
		expectSameMatrices(skipped, walked, "settled");

		c.change(skipped);
		c.change(walked);
		for (int frame = 0; frame < 4; ++frame, time += 16)
		{
			skipped[ROOT]->onAnimate(time);
			walked[ROOT]->onAnimate(time);
			expectSameMatrices(skipped, walked, "frame " + std::to_string(frame));
			expectComposed(skipped[ROOT], core::CMatrix4<float>(), "frame " + std::to_string(frame));
		}
	}
}

TEST(AnimateWalk, ASettledSubtreeWakesOnEachKindOfChange)
{
	struct SWakeCase
	{
		const char* name;
		std::function<void(ISceneNode&)> change;
	};
	const SWakeCase cases[] = {
		{"position", [](ISceneNode& n) { n.setPosition({1, 0, 0}); }},
		{"rotation", [](ISceneNode& n) { n.setRotation(core::quaternion(0.1f, 0, 0)); }},
		{"scale", [](ISceneNode& n) { n.setScale({2, 1, 1}); }},
		{"relative matrix", [](ISceneNode& n) { n.setRelativeTransformation(core::CMatrix4<float>()); }},
		{"absolute matrix", [](ISceneNode& n) { n.setAbsoluteTransformation(core::CMatrix4<float>()); }},
		{"hidden", [](ISceneNode& n) { n.setVisible(false); }},
		{"an animator", [](ISceneNode& n) {
			 auto* animator = new CActionAnimator([](ISceneNode*, std::uint32_t) {});
			 n.addAnimator(animator);
			 animator->drop();
		 }},
		{"a child", [](ISceneNode& n) {
			 ISceneNode* child = new CEmptySceneNode();
			 n.addChild(child);
			 child->drop();
		 }},
	};
	for (const SWakeCase& c : cases)
	{
		SCOPED_TRACE(c.name);
		STree tree = STree::make<CEmptySceneNode>();
		tree[ROOT]->onAnimate(0);
		tree[ROOT]->onAnimate(16);
		ASSERT_TRUE(tree[A1X]->isAnimationSettled());
		c.change(*tree[A1X]);
		EXPECT_FALSE(tree[A1X]->isAnimationSettled());
		EXPECT_FALSE(tree[A1]->isAnimationSettled());
		EXPECT_FALSE(tree[ROOT]->isAnimationSettled()) << "the change climbs to the top";
		EXPECT_TRUE(tree[B]->isAnimationSettled()) << "another branch stays settled";
		// Setting the same visibility again is no change.
		tree[ROOT]->onAnimate(32);
		tree[ROOT]->onAnimate(48);
		const bool settledAgain = tree[ROOT]->isAnimationSettled();
		tree[B1]->setVisible(true);
		EXPECT_EQ(tree[ROOT]->isAnimationSettled(), settledAgain);
	}
}

} // namespace

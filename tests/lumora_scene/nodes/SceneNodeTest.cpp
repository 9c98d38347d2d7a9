/*
 * Pins down the base behaviour of scene nodes: change flags, transform updates from parent to
 * child, the cached world box, the child list, searches, cloning and attributes. Most of it rests
 * on one flow: a setter raises flags, an update recomputes the absolute matrix and marks it
 * changed, children react to that mark, and onAnimate clears it at the end. A parent therefore has
 * to be updated before its child. Nodes and animators are reference counted, so the tests drop
 * what they create once a parent or node holds its own reference. The last tests compare matrices
 * and boxes bit by bit.
 */
#include <cmath>
#include <cstring>
#include <functional>

#include <gtest/gtest.h>

#include "fixtures/LogCapture.h"
#include "lumora/io/CAttributes.h"
#include "lumora/scene/CEmptySceneNode.h"
#include "lumora_scene/SceneTestSupport.h"

using namespace lumora;
using namespace lumora::scene;
using scenetest::CountingAnimator;
using scenetest::Journal;
using scenetest::TestNode;

namespace
{

// A node with its transform applied, its box read and its frame flag cleared.
void settle(ISceneNode& node)
{
	// The two calls together take a new node from 0x721 to 0x601. onAnimate also walks the
	// subtree, so settling a parent settles the matrices of its children.
	node.onAnimate(0);
	node.getTransformedBoundingBox();
}

struct FlagCase
{
	const char* name;
	std::function<void(ISceneNode&)> change;
	// The whole flag word after the change, not just the bits that were added.
	std::uint32_t expected;
};

TEST(SceneNode, EachSetterRaisesOnlyItsFlags)
{
	core::CMatrix4<float> moved;
	moved.setTranslation(core::vector3d<float>(1, 2, 3));
	// Read each value against the settled 0x601. Position adds 0x8, rotation 0x4, scale 0x2, the
	// debug mark 0x80 and a new parent 0x40, while hiding removes 0x1. Reading the relative matrix
	// after a move turns the pending 0x8 into 0x10, giving 0x611 instead of 0x609.
	const FlagCase cases[] = {
		{"settled", [](ISceneNode&) {}, 0x601},
		{"position", [](ISceneNode& n) { n.setPosition({1, 0, 0}); }, 0x609},
		{"rotation", [](ISceneNode& n) { n.setRotation(core::quaternion(0.1f, 0, 0)); }, 0x605},
		{"scale", [](ISceneNode& n) { n.setScale({2, 2, 2}); }, 0x603},
		{"hidden", [](ISceneNode& n) { n.setVisible(false); }, 0x600},
		{"debug object", [](ISceneNode& n) { n.setIsDebugObject(true); }, 0x681},
		{"relative matrix read after a move", [](ISceneNode& n) { n.setPosition({1, 0, 0}); n.getRelativeTransformation(); }, 0x611},
		{"relative matrix set", [&](ISceneNode& n) { n.setRelativeTransformation(moved); }, 0x611},
		{"absolute matrix set", [&](ISceneNode& n) { n.setAbsoluteTransformation(moved); }, 0x621},
		{"moved and updated", [](ISceneNode& n) { n.setPosition({1, 0, 0}); n.updateAbsolutePosition(false); }, 0x721},
		{"given a parent", [](ISceneNode& n) { n.setParent(nullptr); }, 0x641},
	};
	for (const FlagCase& c : cases)
	{
		SCOPED_TRACE(c.name);
		// A new node for each case keeps the flags of one change from leaking into the next.
		TestNode node(nullptr, "n");
		EXPECT_EQ(node.getFlags(), 0x721u) << "a new node already has its absolute matrix";
		settle(node);
		c.change(node);
		EXPECT_EQ(node.getFlags(), c.expected);
	}
}

TEST(SceneNode, AParentsMoveReachesTheChildOnlyAfterTheParentIsUpdated)
{
	// The same move is carried down both ways: by one onAnimate on the parent, or by updating the
	// two nodes one after the other.
	for (bool byAnimate : {false, true})
	{
		SCOPED_TRACE(byAnimate ? "through onAnimate" : "through updateAbsolutePosition");
		TestNode* parent = new TestNode(nullptr, "parent");
		TestNode* child = new TestNode(nullptr, "child");
		parent->addChild(child);
		child->setPosition({0, 1, 0});
		settle(*parent);
		ASSERT_EQ(child->getAbsolutePosition(), core::vector3d<float>(0, 1, 0));

		parent->setPosition({10, 0, 0});
		// The child combines with the absolute matrix the parent has stored, and that one still
		// has the parent at the origin.
		child->updateAbsolutePosition(false);
		EXPECT_EQ(child->getAbsolutePosition(), core::vector3d<float>(0, 1, 0)) << "the parent has not recomputed yet";

		if (byAnimate)
			parent->onAnimate(16);
		else
		{
			// Parent first: its update raises the changed flag that makes the child recompute. In
			// the reverse order the child would stay at (0, 1, 0).
			parent->updateAbsolutePosition(false);
			child->updateAbsolutePosition(false);
		}
		EXPECT_EQ(child->getAbsolutePosition(), core::vector3d<float>(10, 1, 0));
		// A plain update leaves 0x20 standing so that children can still see it; onAnimate has
		// already passed the change down and clears it.
		EXPECT_EQ(parent->getFlags() & ISceneNode::ESNF_ABSOLUTE_CHANGED, byAnimate ? 0u : 0x20u)
			<< "onAnimate ends the parent's frame";
		// This gives up the creator's reference; the parent keeps the child alive until it goes
		// itself.
		child->drop();
		parent->drop();
	}
}

TEST(SceneNode, TheRelativeMatrixComesFromPositionRotationAndScale)
{
	TestNode node(nullptr, "n");
	node.setPosition({1, 2, 3});
	node.setRotation(core::quaternion(0, 0.70710678f, 0, 0.70710678f)); // a quarter turn about y
	node.setScale({2, 3, 4});
	const core::CMatrix4<float>& m = node.getRelativeTransformation();
	// Four values per row, with the translation in the last row. The quarter turn sends x to +z,
	// scaled by 2, and z to -x, scaled by 4; y stays and is scaled by 3.
	const float expected[16] = {0, 0, 2, 0, 0, 3, 0, 0, -4, 0, 0, 0, 1, 2, 3, 1};
	for (unsigned int i = 0; i < 16; ++i)
		EXPECT_NEAR(m[i], expected[i], 1e-5f) << "element " << i;

	core::CMatrix4<float> inverse;
	ASSERT_TRUE(m.getInverse(inverse));
	TestNode other(nullptr, "other");
	// Setting a matrix splits it back into its parts, so position and scale have to come out as
	// they went in.
	other.setRelativeTransformation(m);
	EXPECT_TRUE(other.getPosition().equals({1, 2, 3}));
	EXPECT_TRUE(other.getScale().equals({2, 3, 4}, 1e-5f));
}

TEST(SceneNode, SetAbsoluteTransformationUnderAParentSolvesForTheRelativeTransform)
{
	TestNode* parent = new TestNode(nullptr, "parent");
	TestNode* child = new TestNode(nullptr, "child");
	parent->addChild(child);
	parent->setPosition({10, 0, 0});
	parent->setScale({2, 2, 2});
	// The solve uses the parent's absolute matrix, which has to include the move and the scale by
	// now.
	settle(*parent);

	core::CMatrix4<float> world;
	// Undoing the parent gives (14 - 10) / 2 = 2 and (6 - 0) / 2 = 3 for the position, and 1 / 2 =
	// 0.5 for the scale.
	world.setTranslation(core::vector3d<float>(14, 6, 0));
	child->setAbsoluteTransformation(world);
	EXPECT_TRUE(child->getPosition().equals({2, 3, 0}, 1e-5f));
	EXPECT_TRUE(child->getScale().equals({0.5f, 0.5f, 0.5f}, 1e-5f));
	// The absolute matrix is exactly the one given, with no rounding from the solved relative
	// parts.
	EXPECT_EQ(child->getAbsoluteTransformation(), world);
	child->drop();
	parent->drop();
}

TEST(SceneNode, TheTransformedBoxIsCachedUntilTheAbsoluteMatrixIsRecomputed)
{
	TestNode node(nullptr, "n");
	node.setPosition({5, 0, 0});
	node.updateAbsolutePosition(false);
	// The test node's box runs from -1 to 1 on each axis, so at x = 5 it spans 4 to 6.
	EXPECT_EQ(node.getTransformedBoundingBox(), core::aabbox3d<float>(4, -1, -1, 6, 1, 1));
	// Writing the field directly raises no flag, so the node cannot notice the new box until its
	// matrix is recomputed.
	node.Box = core::aabbox3d<float>(0, 0, 0, 1, 1, 1);
	EXPECT_EQ(node.getTransformedBoundingBox(), core::aabbox3d<float>(4, -1, -1, 6, 1, 1)) << "still the cache";
	node.setPosition({6, 0, 0});
	node.updateAbsolutePosition(false);
	// The new box from 0 to 1, moved by 6, spans 6 to 7 on x.
	EXPECT_EQ(node.getTransformedBoundingBox(), core::aabbox3d<float>(6, 0, 0, 7, 1, 1));
}

TEST(SceneNode, ReparentingListsTheNodeOnceAtTheEndOfTheNewParent)
{
	TestNode first(nullptr, "first"), second(nullptr, "second");
	TestNode* node = new TestNode(nullptr, "node");
	TestNode* sibling = new TestNode(nullptr, "sibling");
	TestNode* other = new TestNode(nullptr, "other");
	first.addChild(node);
	first.addChild(sibling);
	second.addChild(other);
	// Adding to a second parent also takes the node out of the first one's list and releases that
	// parent's reference.
	second.addChild(node);

	EXPECT_EQ(first.getChildCount(), 1u);
	EXPECT_EQ(first.getChildren().front(), sibling);
	ASSERT_EQ(second.getChildCount(), 2u);
	EXPECT_EQ(second.getChildren().front(), other);
	EXPECT_EQ(second.getChildren().back(), node);
	EXPECT_EQ(node->getParent(), &second);
	EXPECT_EQ(node->getReferenceCount(), 2) << "the creator's and the new parent's";

	second.addChild(other); // again to the same parent: moves to the end
	EXPECT_EQ(second.getChildren().front(), node);
	EXPECT_EQ(second.getChildren().back(), other);
	EXPECT_EQ(second.getChildCount(), 2u);

	// A refused removal must leave the node where it is; the next line still finds it under its
	// real parent.
	EXPECT_FALSE(first.removeChild(node)) << "not a child of first";
	EXPECT_TRUE(second.removeChild(node));
	EXPECT_EQ(node->getParent(), nullptr);
	EXPECT_EQ(node->getReferenceCount(), 1);
	// For the removed node this is the last reference. The other two are still held by their
	// parents, which release them when they go out of scope.
	for (TestNode* n : {node, sibling, other})
		n->drop();
}

TEST(SceneNode, AddingItselfOrNullChangesNothing)
{
	TestNode node(nullptr, "n");
	// A node listed under itself would be a cycle holding its own reference. The count of 1 at the
	// end shows that no reference was taken.
	node.addChild(&node);
	node.addChild(nullptr);
	EXPECT_EQ(node.getChildCount(), 0u);
	EXPECT_TRUE(node.getChildren().empty());
	EXPECT_EQ(node.getParent(), nullptr);
	EXPECT_EQ(node.getReferenceCount(), 1);
}

TEST(SceneNode, InvisibleNodesAreNeitherAnimatedNorGivenTime)
{
	Journal journal;
	TestNode* parent = new TestNode(nullptr, "parent");
	TestNode* child = new TestNode(nullptr, "child");
	parent->addChild(child);
	CountingAnimator* own = new CountingAnimator(&journal, "own");
	CountingAnimator* below = new CountingAnimator(&journal, "below");
	parent->addAnimator(own);
	child->addAnimator(below);
	// Hiding the parent has to silence the child's animator as well, although the child itself is
	// still visible.
	parent->setVisible(false);

	parent->onAnimate(16);
	parent->onUpdateTime(16);
	EXPECT_TRUE(journal.empty()) << "neither the hidden node nor its subtree";

	parent->setVisible(true);
	child->setVisible(false);
	parent->onAnimate(32);
	parent->onUpdateTime(48);
	// Now just the child is hidden, so its parent's animator runs once for each call, and the two
	// calls pass on their own times.
	EXPECT_EQ(journal, (Journal{"animate own 32", "time own 48"}));
	own->drop();
	below->drop();
	child->drop();
	parent->drop();
}

TEST(SceneNode, SubtreeSearchesIgnoreCaseAndGoPreOrder)
{
	TestNode root(nullptr, "root");
	TestNode* a = new TestNode(nullptr, "a");
	TestNode* a1 = new TestNode(nullptr, "a1");
	TestNode* b = new TestNode(nullptr, "b");
	// The unique ids differ in nothing but case, so the search order decides which node is found.
	root.Uid = "root";
	a->Uid = "door";
	a1->Uid = "Door";
	b->Uid = "DOOR";
	b->Type = ESNT_LIGHT;
	a1->Type = ESNT_LIGHT;
	root.addChild(a);
	a->addChild(a1);
	root.addChild(b);

	// The spelling matches b exactly, but a comes earlier in pre-order and wins.
	EXPECT_EQ(root.getSceneNodeFromUID("DOOR"), a);
	// A search starts with the node it is called on and does not climb to the parent.
	EXPECT_EQ(b->getSceneNodeFromUID("door"), b);
	EXPECT_EQ(root.getSceneNodeFromUID("window"), nullptr);

	std::vector<ISceneNode*> all;
	root.getSceneNodesFromType(ESNT_ANY, all);
	EXPECT_EQ(all, (std::vector<ISceneNode*>{&root, a, a1, b}));
	// The list already holds an entry, to show that results are added behind it and nothing is
	// cleared.
	std::vector<ISceneNode*> lights{&root};
	root.getSceneNodesFromType(ESNT_LIGHT, lights);
	EXPECT_EQ(lights, (std::vector<ISceneNode*>{&root, a1, b})) << "appended, in pre-order";

	TestNode plain(nullptr, "plain");
	EXPECT_EQ(plain.getSceneNodeFromUID(""), &plain) << "the base unique id is empty";
	for (TestNode* n : {a, a1, b})
		n->drop();
}

TEST(SceneNode, ACloneCopiesTheSubtreeAndOnlyTheAnimatorsThatCanBeCopied)
{
	// Made on the heap so that the test can release it before the animators, which the last lines
	// still use.
	TestNode& source = *new TestNode(nullptr, "source");
	source.setPosition({1, 2, 3});
	source.setID(7);
	source.setAutomaticCulling(EAC_FRUSTUM_BOX);
	source.setIsDebugObject(true);
	source.setRenderingLayer(5);
	// The last argument says whether the animator can be copied; the one that cannot is left out
	// of the clone without making the clone fail.
	CountingAnimator* clonable = new CountingAnimator(nullptr, "clonable", true);
	CountingAnimator* fixed = new CountingAnimator(nullptr, "fixed", false);
	source.addAnimator(clonable);
	source.addAnimator(fixed);
	TestNode* child = new TestNode(nullptr, "child");
	source.addChild(child);
	child->drop();

	ISceneNode* copy = source.clone();
	ASSERT_NE(copy, nullptr);
	EXPECT_STREQ(copy->getName(), "source");
	EXPECT_EQ(copy->getID(), 7);
	EXPECT_EQ(copy->getPosition(), core::vector3d<float>(1, 2, 3));
	EXPECT_EQ(copy->getAutomaticCulling(), EAC_FRUSTUM_BOX);
	EXPECT_EQ(copy->getFlags(), source.getFlags());
	EXPECT_EQ(copy->getRenderingLayer(), 0) << "the layer is the game's and not copied";
	ASSERT_EQ(copy->getAnimators().size(), 1u);
	EXPECT_EQ(static_cast<CountingAnimator*>(copy->getAnimators()[0])->Label, "clonable copy");
	ASSERT_EQ(copy->getChildCount(), 1u);
	// Children are cloned too: the copy has a child of the same name that is a different object.
	EXPECT_NE(copy->getChildren().front(), child);
	EXPECT_STREQ(copy->getChildren().front()->getName(), "child");
	copy->drop();
	// The copy is already gone at this point, and the source goes before the test gives up its own
	// animator references.
	source.drop(); // the last drop unbinds the animators
	clonable->drop();
	fixed->drop();
}

TEST(SceneNode, AttributesRoundTripAndTheRenderOrderValuesOnlyWithTheirOption)
{
	TestNode source(nullptr, "lamp post");
	source.setID(12);
	source.setPosition({1, 2, 3});
	source.setRotation(core::quaternion(0.3f, 0.2f, 0.1f));
	source.setScale({2, 2, 2});
	source.setVisible(false);
	source.setAutomaticCulling(EAC_FRUSTUM_BOX_3);
	source.setIsDebugObject(true);
	source.setCameraOffset(40);
	source.setRenderingLayer(140);

	for (bool withOption : {false, true})
	{
		SCOPED_TRACE(withOption ? "flags 2" : "no options");
		io::SAttributeReadWriteOptions options;
		// This flag adds the camera offset and the rendering layer, which makes 10 attributes
		// instead of 8.
		options.Flags = io::EARWF_RENDER_ORDER;
		io::CAttributes bag;
		source.serializeAttributes(&bag, withOption ? &options : nullptr);
		EXPECT_EQ(bag.getAttributeCount(), withOption ? 10 : 8);
		EXPECT_STREQ(bag.getEnum("AutomaticCulling"), "frustum_box_3");

		TestNode copy(nullptr, "");
		// Reading takes the same options as writing. Without them the two render order fields keep
		// their defaults of 0.
		copy.deserializeAttributes(&bag, withOption ? &options : nullptr);
		EXPECT_STREQ(copy.getName(), "lamp post");
		EXPECT_EQ(copy.getID(), 12);
		EXPECT_EQ(copy.getPosition(), source.getPosition());
		EXPECT_TRUE(copy.getRotation().equals(source.getRotation()));
		EXPECT_EQ(copy.getScale(), source.getScale());
		EXPECT_FALSE(copy.isVisible());
		EXPECT_EQ(copy.getAutomaticCulling(), EAC_FRUSTUM_BOX_3);
		EXPECT_TRUE(copy.isDebugObject());
		EXPECT_EQ(copy.getCameraOffset(), withOption ? 40.0f : 0.0f);
		EXPECT_EQ(copy.getRenderingLayer(), withOption ? 140 : 0);
		// No update is called here, so reading the attributes has to refresh the absolute matrix
		// itself.
		EXPECT_EQ(copy.getAbsolutePosition(), source.getPosition()) << "the transform is applied at the end";
	}
}

TEST(SceneNode, ARotationGivenAsDegreesIsConverted)
{
	io::CAttributes bag;
	// The rotation is stored as a vector of angles here, not as a quaternion, and the reader has
	// to accept that form as well.
	bag.addVector3d("Rotation", core::vector3d<float>(0, 90, 0));
	TestNode node(nullptr, "n");
	node.deserializeAttributes(&bag);
	// A quaternion holds the half angle: for 90 degrees about y, W = cos 45 and Y = sin 45, both
	// about 0.7071.
	EXPECT_NEAR(node.getRotation().W, 0.7071f, 1e-4f);
	EXPECT_NEAR(node.getRotation().Y, 0.7071f, 1e-4f);
	EXPECT_NEAR(node.getRotation().X, 0.0f, 1e-6f);
	EXPECT_NEAR(node.getRotation().Z, 0.0f, 1e-6f);
}

TEST(SceneNode, MissingOrWronglyTypedAttributesLeaveTheirFields)
{
	TestNode node(nullptr, "keep");
	node.setID(3);
	node.setPosition({1, 1, 1});
	node.setAutomaticCulling(EAC_BOX);
	io::CAttributes bag;
	// Each of these three has a known name but the wrong type: text for a number, a float for a
	// vector, an integer for a boolean. Name, rotation and culling are missing altogether.
	bag.addString("Id", "not a number");
	bag.addFloat("Position", 5.0f);
	bag.addInt("Visible", 0);
	node.deserializeAttributes(&bag);
	EXPECT_STREQ(node.getName(), "keep");
	EXPECT_EQ(node.getID(), 3);
	EXPECT_EQ(node.getPosition(), core::vector3d<float>(1, 1, 1));
	EXPECT_TRUE(node.isVisible());
	EXPECT_EQ(node.getAutomaticCulling(), EAC_BOX);
	EXPECT_TRUE(node.getRotation() == core::quaternion());
	// A null bag is accepted and changes nothing.
	node.deserializeAttributes(nullptr);
	EXPECT_EQ(node.getID(), 3);
}

TEST(SceneNode, CullingLiteralsConvertThroughTheirTable)
{
	struct Case
	{
		const char* literal;
		std::int32_t value;
	};
	const Case known[] = {{"false", 0}, {"box", 1}, {"frustum_box", 2}, {"frustum_sphere", 4}, {"frustum_box_3", 8}};
	for (const Case& c : known)
	{
		SCOPED_TRACE(c.literal);
		EXPECT_EQ(getCullingTypeFromName(c.literal), c.value);
		EXPECT_STREQ(getCullingTypeName(c.value), c.literal);
	}
	// The value 3 is box and frustum_box combined, and the table has no entry for that.
	EXPECT_STREQ(getCullingTypeName(3), "false") << "no literal: written as the value that culls alike";

	LogCapture log;
	io::CAttributes bag;
	bag.addEnum("AutomaticCulling", "frustum_cone", CullingTypeNames);
	TestNode node(nullptr, "n");
	// Starting from a value other than off shows that an unknown literal really resets the
	// culling, unlike a missing attribute, which keeps it.
	node.setAutomaticCulling(EAC_FRUSTUM_BOX);
	node.deserializeAttributes(&bag);
	EXPECT_EQ(node.getAutomaticCulling(), EAC_OFF);
	EXPECT_TRUE(log.contains("frustum_cone", ELL_WARNING)) << log.text();
}

TEST(SceneNode, EmptyNodesCloneWithTheirBoxAndNoManager)
{
	scenetest::SceneFixture scene;
	CEmptySceneNode* group = new CEmptySceneNode(4);
	scene.manager->getRootSceneNode()->addChild(group);
	group->drop();
	// A child inside the group shows that the whole cloned subtree, not just its top, is without a
	// manager.
	scene.add("inside", ESNRP_SOLID, nullptr, group);
	EXPECT_EQ(group->getAutomaticCulling(), EAC_OFF);
	EXPECT_EQ(group->getType(), ESNT_EMPTY);

	ISceneNode* copy = group->clone();
	EXPECT_EQ(copy->getType(), ESNT_EMPTY);
	EXPECT_EQ(copy->getID(), 4);
	EXPECT_EQ(copy->getSceneManager(), nullptr);
	EXPECT_EQ(copy->getChildren().front()->getSceneManager(), nullptr);
	EXPECT_EQ(copy->getBoundingBox(), group->getBoundingBox());
	copy->drop();
}

} // namespace

namespace
{
// Compares raw bytes because float equality treats -0 and +0 as the same value and would hide a
// lost sign.
bool sameBits(const void* a, const void* b, std::size_t size)
{
	return std::memcmp(a, b, size) == 0;
}

struct ProductCase
{
	// Names the case in the trace; the function beside it puts both nodes into the state whose
	// product is checked.
	const char* name;
	std::function<void(ISceneNode& parent, ISceneNode& child)> place;
};
} // namespace

// The recompute and the world box are written without the matrix class's temporaries; they must
// give its results to the bit, identity shortcuts, signed zeros and ties included.
TEST(SceneNode, TheAbsoluteMatrixAndTheWorldBoxAreTheMatrixOperationsToTheBit)
{
	const core::quaternion turn(0.0f, 0.70710677f, 0.0f, 0.70710677f);
	const core::quaternion tilt(0.3f, -0.1f, 0.2f, 0.927f);
	// Equal to the unit matrix by value but not by bits, with the negative zeros in the
	// translation and off the diagonal.
	const float signedZeros[16] = {1, -0.0f, 0, 0, 0, 1, -0.0f, 0, 0, 0, 1, 0, -0.0f, -0.0f, -0.0f, 1};
	const ProductCase cases[] = {
		{"both placed",
		 [&](ISceneNode& parent, ISceneNode& child) {
			 parent.setPosition({10, -3, 0.25f});
			 parent.setRotation(turn);
			 parent.setScale({2, -1, 0.5f});
			 child.setPosition({-0.0f, 1e-7f, 3});
			 child.setRotation(tilt);
		 }},
		// Copied, not multiplied: 1 * -0 + 0 would lose the sign, and the box's corners at -0 and
		// +0 tie on x.
		{"parent's matrix flagged identity",
		 [&](ISceneNode& parent, ISceneNode& child) {
			 // A default matrix carries the identity flag, which selects the shortcut; the matrix
			 // built from the array below does not carry it.
			 parent.setAbsoluteTransformation(core::CMatrix4<float>());
			 child.setRelativeTransformation(core::CMatrix4<float>(signedZeros));
		 }},
		{"child's matrix flagged identity",
		 [&](ISceneNode& parent, ISceneNode& child) {
			 parent.setRotation(tilt);
			 child.setRelativeTransformation(core::CMatrix4<float>());
		 }},
		{"unit but unflagged",
		 [&](ISceneNode& parent, ISceneNode& child) {
			 // Neither side is flagged, so this pair goes through the full multiplication although
			 // both matrices are unit by value.
			 parent.setRelativeTransformation(core::CMatrix4<float>(signedZeros));
			 child.setRelativeTransformation(core::CMatrix4<float>(signedZeros));
		 }},
	};
	for (const ProductCase& c : cases)
	{
		SCOPED_TRACE(c.name);
		TestNode parent(nullptr, "parent");
		TestNode* child = new TestNode(nullptr, "child");
		parent.addChild(child);
		child->drop();
		parent.updateAbsolutePosition(false);
		c.place(parent, *child);
		// The child reads the parent's stored matrix, so the parent is brought up to date between
		// placing and the child's own update.
		parent.updateAbsolutePosition(false);
		// On x the box has no width and its edges differ in sign alone, so the order of the
		// comparisons decides which zero ends up in which edge.
		child->Box = core::aabbox3d<float>(-0.0f, -1, -2, 0.0f, 3, 4);
		child->updateAbsolutePosition(false);

		core::CMatrix4<float> expected;
		core::CMatrix4<float>::setAffineProduct(parent.getAbsoluteTransformation(), child->getRelativeTransformation(),
												expected);
		EXPECT_TRUE(sameBits(child->getAbsoluteTransformation().pointer(), expected.pointer(), 16 * sizeof(float)));
		// The recomputed matrix does not carry the flag, even when one of the factors did.
		EXPECT_FALSE(child->getAbsoluteTransformation().getIdentityFlag());

		// A copy, because transformBox overwrites the box it is given.
		core::aabbox3d<float> box = child->Box;
		child->getAbsoluteTransformation().transformBox(box);
		const core::aabbox3d<float>& world = child->getTransformedBoundingBox();
		EXPECT_TRUE(sameBits(&world.MinEdge, &box.MinEdge, sizeof box.MinEdge));
		EXPECT_TRUE(sameBits(&world.MaxEdge, &box.MaxEdge, sizeof box.MaxEdge));

		// The same matrix again tells the children nothing; a new one does.
		child->onAnimate(0);
		// The setter alone asks for a recompute; the result has the same values, so the changed
		// flag stays down. The shift by 1 on x further down does raise it.
		child->setPosition(child->getPosition());
		child->updateAbsolutePosition(false);
		EXPECT_EQ(child->getFlags() & ISceneNode::ESNF_ABSOLUTE_CHANGED, 0u);
		child->setPosition(child->getPosition() + core::vector3d<float>(1, 0, 0));
		child->updateAbsolutePosition(false);
		EXPECT_NE(child->getFlags() & ISceneNode::ESNF_ABSOLUTE_CHANGED, 0u);
	}
}

TEST(SceneNode, ARecomputeThatOnlyClearsTheIdentityFlagTellsTheChildrenNothing)
{
	TestNode node(nullptr, "n");
	settle(node);
	// This puts a flagged identity into the node, and onAnimate then clears the changed flag, so a
	// flag seen at the end could come from the recompute alone.
	node.setAbsoluteTransformation(core::CMatrix4<float>());
	node.onAnimate(0);
	ASSERT_TRUE(node.getAbsoluteTransformation().getIdentityFlag());
	// Assigning its own position makes the node recompute. That drops the identity flag while all
	// matrix values remain equal.
	node.setPosition(node.getPosition());
	node.updateAbsolutePosition(false);
	EXPECT_FALSE(node.getAbsoluteTransformation().getIdentityFlag());
	EXPECT_EQ(node.getFlags() & ISceneNode::ESNF_ABSOLUTE_CHANGED, 0u) << "the values are the same";
}

// The k-d tree behind draw clustering: where elements are filed, which ones removal takes, and
// that the pruned nearest search finds what a full scan finds.
#include <gtest/gtest.h>

#include <algorithm>
#include <random>

#include "lumora/core/CKdTree.h"

namespace kd_tree_test
{
using namespace lumora::core;

// The box is a unit cube around the given point, so the element's centre, which decides where it
// is filed, is that point.
SKdElement elementAt(std::uint32_t index, float x, float y = 0.0f, float z = 0.0f)
{
	return SKdElement{index, aabbox3d<float>(x - 0.5f, y - 0.5f, z - 0.5f, x + 0.5f, y + 0.5f, z + 0.5f)};
}

TEST(KdTree, DepthZeroKeepsEveryElementInTheRoot)
{
	// With no levels to descend, the root is itself the leaf, and no child nodes are created.
	CKdTree tree(0, aabbox3d<float>(0, 0, 0, 10, 10, 10));
	for (std::uint32_t i = 0; i < 5; ++i)
		tree.addElement(elementAt(i, 2.0f * static_cast<float>(i)));
	EXPECT_EQ(tree.getRoot()->Elements.size(), 5u);
	EXPECT_EQ(tree.getRoot()->Low, nullptr);
	EXPECT_EQ(tree.getRoot()->High, nullptr);
	EXPECT_EQ(tree.getElementCount(), 5u);
}

TEST(KdTree, ElementsSitAtFullDepthOnTheSideOfTheirCentre)
{
	// The root splits X at 4, the middle of 0 to 8, and the next level splits Y at 4. So (1, 1)
	// ends up low, low and (4, 6) high, high.
	CKdTree tree(2, aabbox3d<float>(0, 0, 0, 8, 8, 8));
	tree.addElement(elementAt(0, 1.0f, 1.0f));
	tree.addElement(elementAt(1, 4.0f, 6.0f)); // on the split of x: the high side
	const CKdTree::SKdNode* root = tree.getRoot();
	ASSERT_NE(root->Low, nullptr);
	ASSERT_NE(root->High, nullptr);
	EXPECT_TRUE(root->Elements.empty());
	EXPECT_EQ(root->Low->Axis, 1);
	EXPECT_FLOAT_EQ(root->Low->Split, 4.0f);
	ASSERT_NE(root->Low->Low, nullptr);
	EXPECT_EQ(root->Low->Low->Elements.size(), 1u);
	ASSERT_NE(root->High->High, nullptr);
	EXPECT_EQ(root->High->High->Elements.front().Index, 1u);
	// The axis advances by one per level, so the nodes two levels down carry Z.
	EXPECT_EQ(root->High->High->Axis, 2);
}

TEST(KdTree, RemovalTakesOnlyElementsEqualInIndexAndEveryBoxValue)
{
	CKdTree tree(3, aabbox3d<float>(0, 0, 0, 10, 10, 10));
	const SKdElement kept = elementAt(7, 3.0f, 3.0f, 3.0f);
	tree.addElement(kept);
	struct Case
	{
		const char* name;
		SKdElement probe;
		std::uint32_t removed;
	};
	SKdElement shifted = kept;
	// Both edges move by the same amount, so the size is unchanged and only the position tells the
	// boxes apart.
	shifted.Box.MaxEdge.Z += 0.25f;
	shifted.Box.MinEdge.Z += 0.25f; // a quarter higher: another box
	SKdElement otherIndex = kept;
	otherIndex.Index = 8;
	const Case cases[] = {
		{"same box, other index", otherIndex, 0},
		{"same index, other box", shifted, 0},
		{"equal", kept, 1},
		{"already gone", kept, 0},
	};
	// The rows depend on their order: the near misses must fail while the element is still
	// present, and the last row needs the removal before it.
	for (const Case& c : cases)
		EXPECT_EQ(tree.removeElement(c.probe), c.removed) << c.name;
	EXPECT_EQ(tree.getElementCount(), 0u);
}

TEST(KdTree, NearestSearchAgreesWithAFullScan)
{
	// The fixed seed makes a failure repeatable.
	std::mt19937 random(12345);
	std::uniform_real_distribution<float> coordinate(0.0f, 100.0f);
	std::vector<SKdElement> elements;
	for (std::uint32_t i = 0; i < 400; ++i)
		elements.push_back(elementAt(i, coordinate(random), coordinate(random), coordinate(random)));
	CKdTree tree(5, aabbox3d<float>(-1, -1, -1, 101, 101, 101));
	for (const SKdElement& e : elements)
		tree.addElement(e);

	// The counts run from a single neighbour, where most pruning is possible, to 399 of the 400
	// elements, where almost nothing can be skipped.
	for (std::uint32_t k : {1u, 4u, 17u, 399u})
	{
		for (std::uint32_t probe : {0u, 123u, 399u})
		{
			const SKdElement& from = elements[probe];
			std::vector<float> scan;
			// Squared lengths are collected because the tree reports its distances squared too.
			for (const SKdElement& e : elements)
				if (e.Index != from.Index)
					scan.push_back((e.getCenter() - from.getCenter()).getLengthSQ());
			std::sort(scan.begin(), scan.end());
			// The probe itself is in the tree, at distance 0.
			scan.insert(scan.begin(), 0.0f);
			// The list holds 400 distances and k is at most 399, so this only ever cuts it.
			scan.resize(k);

			std::vector<CKdTree::SKdDistance> out;
			tree.findKNearest(k, from, out);
			ASSERT_EQ(out.size(), k);
			std::vector<float> found;
			// The result comes farthest first, so it is read backwards to line up with the
			// ascending scan. Comparing distances instead of indices keeps ties from mattering.
			for (auto it = out.rbegin(); it != out.rend(); ++it)
				found.push_back(it->Distance);
			EXPECT_TRUE(std::is_sorted(found.begin(), found.end())) << "farthest first";
			for (std::size_t i = 0; i < k; ++i)
				EXPECT_FLOAT_EQ(found[i], scan[i]) << "k " << k << " probe " << probe << " rank " << i;
		}
	}
}

TEST(KdTree, TheFarthestListGivesTheWalksSeedsWhileElementsGo)
{
	// Whole coordinates on a small grid: many equal distances, so the walk order decides.
	std::mt19937 random(99);
	std::uniform_int_distribution<int> coordinate(0, 6);
	CKdTree tree(3, aabbox3d<float>(-0.5f, -0.5f, -0.5f, 6.5f, 6.5f, 6.5f));
	for (std::uint32_t i = 0; i < 300; ++i)
		tree.addElement(elementAt(i, float(coordinate(random)), float(coordinate(random)), float(coordinate(random))));
	std::vector<SKdElement> list;
	// The list is made once, before any removal, and must still predict the walk's choice in every
	// later round.
	tree.listByFarthest(list);
	ASSERT_EQ(list.size(), 300u);
	std::size_t next = 0;
	std::vector<CKdTree::SKdDistance> nearest;
	while (tree.getElementCount() != 0)
	{
		const SKdElement* walked = tree.findFarthest();
		ASSERT_NE(walked, nullptr);
		// Elements already taken are skipped, so the next one still in the tree should be what a
		// fresh walk finds.
		while (next < list.size() && !tree.contains(list[next]))
			++next;
		ASSERT_LT(next, list.size());
		ASSERT_EQ(list[next], *walked);
		// Copied because the pointer leads into the tree, and the removal that follows may
		// invalidate it.
		const SKdElement seed = *walked;
		tree.removeElement(seed);
		tree.findKNearest(4, seed, nearest);
		// The search results also point at elements in the tree, so all of them are copied before
		// the first one is removed.
		std::vector<SKdElement> taken;
		for (const CKdTree::SKdDistance& d : nearest)
			taken.push_back(*d.Element);
		for (const SKdElement& e : taken)
			tree.removeElement(e);
	}
}

TEST(KdTree, NearestSearchWithNoPlaceFindsNothing)
{
	CKdTree tree(1, aabbox3d<float>(0, 0, 0, 4, 4, 4));
	tree.addElement(elementAt(0, 1.0f));
	// The vector starts with three entries to show that the search clears old results even when it
	// looks for none.
	std::vector<CKdTree::SKdDistance> out(3);
	tree.findKNearest(0, elementAt(1, 2.0f), out);
	EXPECT_TRUE(out.empty());
}

} // namespace kd_tree_test

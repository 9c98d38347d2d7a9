/*
 * Checks how an element's rectangle is worked out from its parent, its alignment, its size limits
 * and its clipping flags. The tests build root, parent and child, change a rectangle, then compare
 * up to four results: the desired rectangle as it was set, the relative one after layout, the
 * absolute one, and the clipping rectangle. A table covers the ordinary rules, with one fresh tree
 * for each row. Separate tests cover inverted rectangles, construction, nesting and extreme
 * coordinates. Each test drops its root at the end, which frees the tree.
 */
#include <cstdint>
#include <limits>

#include <gtest/gtest.h>

#include "lumora/gui/IGUIElement.h"
#include "lumora/io/CAttributes.h"

using namespace lumora;
using namespace lumora::gui;
using Rect = core::rect<std::int32_t>;

namespace
{
// A plain element is the environment's root as much as any widget.
IGUIElement* makeElement(IGUIElement* parent, const Rect& r, EGUI_ELEMENT_TYPE type = EGUIET_STATIC_TEXT)
{
	// The new object starts with one reference for its creator. An element without a parent keeps
	// it, so the caller must drop it; with a parent it is given up below and the returned pointer
	// is borrowed.
	IGUIElement* element = new IGUIElement(type, nullptr, parent, -1, r);
	if (parent != nullptr)
		element->drop(); // the parent's list keeps it
	return element;
}

// The desired rectangle is read through the "Rect" attribute, because getRelativePosition returns
// the result after swapping and size limits.
Rect desiredRect(const IGUIElement& element)
{
	io::CAttributes bag;
	element.serializeAttributes(&bag);
	return bag.getRect("Rect");
}

// Comparing text makes a failed check print the four coordinates.
std::string text(const Rect& r)
{
	return std::to_string(r.UpperLeftCorner.X) + "," + std::to_string(r.UpperLeftCorner.Y) + "," +
		   std::to_string(r.LowerRightCorner.X) + "," + std::to_string(r.LowerRightCorner.Y);
}

// One row of the table: the inputs first, then the three rectangles expected after the parent has
// changed from parentBefore to parentAfter.
struct LayoutCase
{
	const char* name;
	Rect parentBefore;
	// For {5,5,106,56} to {5,5,103,53} the size goes from 101 x 51 to 98 x 48, a change of -3 each
	// way. A lower-right edge at 20 moves to 17. A centred one moves by -3/2, truncated to -1, and
	// lands on 19.
	Rect parentAfter;
	Rect child;
	// Applied to all four edges, so a row tests one alignment at a time.
	EGUI_ALIGNMENT alignment;
	core::dimension2d<std::int32_t> minSize;
	// Each direction is limited by itself, and 0 switches the limit off: {30, 0} cuts a 150 x 180
	// child to 30 x 180.
	core::dimension2d<std::int32_t> maxSize;
	bool noClip;
	bool ignoreAllClipping;
	Rect relative;
	// The relative rectangle shifted by the parent's upper-left corner: 20 in a parent at 5 gives
	// 25.
	Rect absolute;
	// The absolute rectangle cut to the area that clips it. A child at 205 to 255 in a parent that
	// ends at 25 has both its left and right edges pulled to 25, which leaves a valid rectangle of
	// no width.
	Rect clip;
};

// The root covers (0, 0, 400, 300); the parent sits in it, the child in the parent.
const LayoutCase kLayoutCases[] = {
	// The parent shrinks by an odd 3 pixels each way.
	{"upperLeft keeps its distance to the upper-left", {5, 5, 106, 56}, {5, 5, 103, 53}, {20, 10, 80, 40},
	 EGUIA_UPPERLEFT, {1, 1}, {0, 0}, false, false, {20, 10, 80, 40}, {25, 15, 85, 45}, {25, 15, 85, 45}},
	{"lowerRight moves by the whole change", {5, 5, 106, 56}, {5, 5, 103, 53}, {20, 10, 80, 40}, EGUIA_LOWERRIGHT,
	 {1, 1}, {0, 0}, false, false, {17, 7, 77, 37}, {22, 12, 82, 42}, {22, 12, 82, 42}},
	{"center moves by half the change, toward zero", {5, 5, 106, 56}, {5, 5, 103, 53}, {20, 10, 80, 40}, EGUIA_CENTER,
	 {1, 1}, {0, 0}, false, false, {19, 9, 79, 39}, {24, 14, 84, 44}, {24, 14, 84, 44}},
	// 20/101 x 98 = 19.4, 80/101 x 98 = 77.6, 10/51 x 48 = 9.4, 40/51 x 48 = 37.6.
	{"scale keeps its fraction, truncated", {5, 5, 106, 56}, {5, 5, 103, 53}, {20, 10, 80, 40}, EGUIA_SCALE, {1, 1},
	 {0, 0}, false, false, {19, 9, 77, 37}, {24, 14, 82, 42}, {24, 14, 82, 42}},
	{"a minimum of 50 x 50 widens a 10-wide rectangle", {0, 0, 200, 200}, {0, 0, 200, 200}, {10, 10, 20, 20},
	 EGUIA_UPPERLEFT, {50, 50}, {0, 0}, false, false, {10, 10, 60, 60}, {10, 10, 60, 60}, {10, 10, 60, 60}},
	{"a maximum of 0 is no limit", {0, 0, 200, 200}, {0, 0, 200, 200}, {0, 0, 150, 180}, EGUIA_UPPERLEFT, {1, 1},
	 {0, 0}, false, false, {0, 0, 150, 180}, {0, 0, 150, 180}, {0, 0, 150, 180}},
	{"a maximum limits only its own direction", {0, 0, 200, 200}, {0, 0, 200, 200}, {0, 0, 150, 180},
	 EGUIA_UPPERLEFT, {1, 1}, {30, 0}, false, false, {0, 0, 30, 180}, {0, 0, 30, 180}, {0, 0, 30, 180}},
	{"an inverted rectangle is swapped", {0, 0, 200, 200}, {0, 0, 200, 200}, {50, 40, 10, 5}, EGUIA_UPPERLEFT, {1, 1},
	 {0, 0}, false, false, {10, 5, 50, 40}, {10, 5, 50, 40}, {10, 5, 50, 40}},
	{"the parent clips", {5, 5, 25, 25}, {5, 5, 25, 25}, {0, 0, 100, 100}, EGUIA_UPPERLEFT, {1, 1}, {0, 0}, false,
	 false, {0, 0, 100, 100}, {5, 5, 105, 105}, {5, 5, 25, 25}},
	{"NoClip is clipped only by the root", {5, 5, 25, 25}, {5, 5, 25, 25}, {0, 0, 500, 100}, EGUIA_UPPERLEFT, {1, 1},
	 {0, 0}, true, false, {0, 0, 500, 100}, {5, 5, 505, 105}, {5, 5, 400, 105}},
	{"IgnoreAllClipping is not clipped, also off-screen", {5, 5, 25, 25}, {5, 5, 25, 25}, {-50, -50, 500, 500},
	 EGUIA_UPPERLEFT, {1, 1}, {0, 0}, false, true, {-50, -50, 500, 500}, {-45, -45, 505, 505}, {-45, -45, 505, 505}},
	{"wholly outside the parent collapses onto its edge", {5, 5, 25, 25}, {5, 5, 25, 25}, {200, 0, 250, 10},
	 EGUIA_UPPERLEFT, {1, 1}, {0, 0}, false, false, {200, 0, 250, 10}, {205, 5, 255, 15}, {25, 5, 25, 15}},
};
} // namespace

TEST(GUIElementLayout, UpdateAbsolutePositionFollowsAlignmentSizeLimitsAndClipping)
{
	for (const LayoutCase& c : kLayoutCases)
	{
		IGUIElement* root = makeElement(nullptr, Rect(0, 0, 400, 300), EGUIET_ROOT);
		IGUIElement* parent = makeElement(root, c.parentBefore);
		IGUIElement* child = makeElement(parent, c.child);
		// The settings are made while the parent still has its first size. The change of size
		// below is then laid out with the row's alignment and not with the default one.
		child->setAlignment(c.alignment, c.alignment, c.alignment, c.alignment);
		child->setMinSize(c.minSize);
		child->setMaxSize(c.maxSize);
		child->setNotClipped(c.noClip);
		child->setIgnoreAllClipping(c.ignoreAllClipping);

		// Changing the parent lays out its child too; the child itself is not asked to update.
		parent->setRelativePosition(c.parentAfter);

		EXPECT_EQ(text(child->getRelativePosition()), text(c.relative)) << c.name;
		EXPECT_EQ(text(child->getAbsolutePosition()), text(c.absolute)) << c.name;
		EXPECT_EQ(text(child->getAbsoluteClippingRect()), text(c.clip)) << c.name;
		root->drop();
	}
}

TEST(GUIElementLayout, AnInvertedRectangleStaysInvertedAsDesired)
{
	IGUIElement* root = makeElement(nullptr, Rect(0, 0, 400, 300), EGUIET_ROOT);
	IGUIElement* child = makeElement(root, Rect(0, 0, 1, 1));
	// The layout swaps the corners for its own result but leaves the rectangle that was asked for
	// untouched, so a later pass starts from the caller's values.
	child->setRelativePosition(Rect(50, 40, 10, 5));
	EXPECT_EQ(text(desiredRect(*child)), "50,40,10,5");
	EXPECT_EQ(text(child->getRelativePosition()), "10,5,50,40");
	root->drop();
}

TEST(GUIElementLayout, ConstructionPlacesAndClipsInsideTheParentWithoutALayoutPass)
{
	IGUIElement* root = makeElement(nullptr, Rect(0, 0, 400, 300), EGUIET_ROOT);
	IGUIElement* parent = makeElement(root, Rect(100, 50, 150, 80));
	// No layout pass: the minimum size is not applied yet.
	IGUIElement* child = makeElement(parent, Rect(40, 20, 40, 90));
	// The parent's corner (100, 50) is added to each corner: 40 + 100 = 140, 20 + 50 = 70 and 90 +
	// 50 = 140. The clipping rectangle stops at the parent's lower edge, 80.
	EXPECT_EQ(text(child->getAbsolutePosition()), "140,70,140,140");
	EXPECT_EQ(text(child->getAbsoluteClippingRect()), "140,70,140,80");
	// The explicit pass applies the minimum size of 1, so the width of 0 becomes 1 and the right
	// edge goes from 140 to 141.
	child->updateAbsolutePosition();
	EXPECT_EQ(text(child->getAbsolutePosition()), "140,70,141,140");
	root->drop();
}

TEST(GUIElementLayout, ChildrenFollowTheirParentThroughNestedLayouts)
{
	IGUIElement* root = makeElement(nullptr, Rect(0, 0, 400, 300), EGUIET_ROOT);
	IGUIElement* parent = makeElement(root, Rect(0, 0, 100, 100));
	IGUIElement* middle = makeElement(parent, Rect(10, 10, 90, 90));
	IGUIElement* leaf = makeElement(middle, Rect(5, 5, 75, 75));
	// The left and top edges stay while the right and bottom ones follow, so the middle element
	// grows with its parent. The leaf has all edges tied to the lower-right and moves without
	// growing.
	middle->setAlignment(EGUIA_UPPERLEFT, EGUIA_LOWERRIGHT, EGUIA_UPPERLEFT, EGUIA_LOWERRIGHT);
	leaf->setAlignment(EGUIA_LOWERRIGHT, EGUIA_LOWERRIGHT, EGUIA_LOWERRIGHT, EGUIA_LOWERRIGHT);
	parent->setRelativePosition(Rect(20, 20, 140, 140)); // 20 wider and higher
	// The middle element's far edges go from 90 to 110. With the parent now at 20, it covers 30 to
	// 130.
	EXPECT_EQ(text(middle->getAbsolutePosition()), "30,30,130,130");
	// The middle element grew by 20, so the leaf moves from 5..75 to 25..95, and adding 30 gives
	// 55..125.
	EXPECT_EQ(text(leaf->getAbsolutePosition()), "55,55,125,125");
	// From 25,25,95,95 the move takes 5 off each x and adds 1 to each y.
	leaf->move(core::position2d<std::int32_t>(-5, 1));
	EXPECT_EQ(text(leaf->getRelativePosition()), "20,26,90,96");
	root->drop();
}

// Wild rectangles and a parent of no size must lay out without overflow, division by zero or an
// out-of-range conversion; the sanitizer build checks each step.
TEST(GUIElementLayout, ExtremeRectanglesAndAZeroSizedParentLayOutWithoutOverflow)
{
	const std::int32_t big = std::numeric_limits<std::int32_t>::max();
	const std::int32_t small = std::numeric_limits<std::int32_t>::min();
	// The first rectangle is wider than a 32-bit signed integer can hold. The second has no size,
	// which matters for EGUIA_SCALE, where the parent's old size is the divisor.
	const Rect parents[] = {{small, small, big, big}, {0, 0, 0, 0}, {big, big, big, big}, {small, small, small, small},
							{0, 0, 1, 1}};
	const EGUI_ALIGNMENT alignments[] = {EGUIA_UPPERLEFT, EGUIA_LOWERRIGHT, EGUIA_CENTER, EGUIA_SCALE};
	// Each rectangle is followed by each other one and by itself, under all four alignments: 5 x 5
	// x 4 = 100 trees.
	for (const Rect& before : parents)
		for (const Rect& after : parents)
			for (EGUI_ALIGNMENT alignment : alignments)
			{
				IGUIElement* root = makeElement(nullptr, Rect(small, small, big, big), EGUIET_ROOT);
				IGUIElement* parent = makeElement(root, before);
				IGUIElement* child = makeElement(parent, Rect(small, 0, big, big));
				child->setAlignment(alignment, alignment, alignment, alignment);
				// The limits contradict each other in height on purpose: at least the largest
				// integer, at most 1.
				child->setMinSize(core::dimension2d<std::int32_t>(big, big));
				child->setMaxSize(core::dimension2d<std::int32_t>(big, 1));
				child->setNotClipped(true);
				parent->setRelativePosition(after);
				// Adding the largest and smallest integers to corners that may already be at the
				// limits goes past the 32-bit range.
				parent->move(core::position2d<std::int32_t>(big, small));
				// The exact place is left open for such input; what must hold is that the results
				// are still proper rectangles.
				EXPECT_TRUE(child->getRelativePosition().isValid());
				EXPECT_TRUE(child->getAbsoluteClippingRect().isValid());
				root->drop();
			}
}

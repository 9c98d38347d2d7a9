/*
 * Checks the element tree: hit testing, drawing, ownership, look-up and tab order. Probe elements
 * write their id to a log when drawn and its negative when destroyed, so one list of numbers shows
 * both order and lifetime. Elements are handed to their parents at once, and dropping the root at
 * the end of a test frees what is left. The tab tests depend on order: an element needs its
 * parent, and its flags, before it asks for an automatic number.
 */
#include <cstdint>
#include <vector>

#include <gtest/gtest.h>

#include "lumora/gui/IGUIElement.h"

using namespace lumora;
using namespace lumora::gui;
using Rect = core::rect<std::int32_t>;
using Point = core::position2d<std::int32_t>;

namespace
{
// Counts its destruction and its draws, so ownership and drawing order show.
class ProbeElement : public IGUIElement
{
public:
	// The log is borrowed and the destructor writes to it, so it must outlive the element. The
	// tests declare it before the root and drop the root before it goes out of scope. Without a
	// log the probe is silent.
	ProbeElement(IGUIElement* parent, std::int32_t id, const Rect& r, std::vector<std::int32_t>* log = nullptr)
		: IGUIElement(EGUIET_BUTTON, nullptr, parent, id, r), Log(log)
	{
	}
	~ProbeElement() override
	{
		// The minus sign tells a destruction from a draw, so logged probes need ids other than 0.
		if (Log != nullptr)
			Log->push_back(-ID);
	}
	void draw() override
	{
		// Returning here also skips the base class call, which is what draws the children. That is
		// how a hidden element hides its subtree.
		if (!IsVisible)
			return;
		if (Log != nullptr)
			Log->push_back(ID);
		// Comes after the element's own entry, so a parent is logged before its children.
		IGUIElement::draw();
	}
	std::vector<std::int32_t>* Log;
};

// The creator's reference goes at once: the tree owns its elements.
ProbeElement* add(IGUIElement* parent, std::int32_t id, const Rect& r, std::vector<std::int32_t>* log = nullptr)
{
	// Needs a parent, which holds the remaining reference after the drop; the returned pointer is
	// borrowed.
	ProbeElement* element = new ProbeElement(parent, id, r, log);
	element->drop();
	return element;
}

// The caller owns the root and must drop it.
IGUIElement* makeRoot() { return new IGUIElement(EGUIET_ROOT, nullptr, nullptr, 0, Rect(0, 0, 100, 100)); }
} // namespace

TEST(GUIElementTree, TheTopmostVisibleChildUnderThePointWins)
{
	IGUIElement* root = makeRoot();
	ProbeElement* a = add(root, 1, Rect(10, 10, 50, 50));
	ProbeElement* b = add(root, 2, Rect(30, 30, 70, 70));
	ProbeElement* inner = add(a, 3, Rect(0, 0, 10, 10));

	// The two overlap from 30 to 50, and the child added later lies on top.
	EXPECT_EQ(root->getElementFromPoint(Point(40, 40)), b);
	EXPECT_EQ(root->getElementFromPoint(Point(50, 50)), b);
	EXPECT_EQ(root->getElementFromPoint(Point(20, 20)), inner) << "the lower-right edge is inside";
	EXPECT_EQ(root->getElementFromPoint(Point(5, 5)), root);
	// The root ends at 100, inclusive, so 101 is outside and there is nothing to return.
	EXPECT_EQ(root->getElementFromPoint(Point(101, 5)), nullptr);

	// Bringing an element to the front changes which sibling wins at the same point, without
	// moving either rectangle.
	EXPECT_TRUE(root->bringToFront(a));
	EXPECT_EQ(root->getElementFromPoint(Point(40, 40)), a);
	EXPECT_FALSE(root->bringToFront(inner)) << "not a child of the root";

	b->setVisible(false);
	a->setVisible(false);
	EXPECT_EQ(root->getElementFromPoint(Point(20, 20)), root) << "a hidden element hides its subtree";
	// Hiding a parent leaves the child's own flag alone, so isVisible does not tell whether the
	// element can be seen.
	EXPECT_TRUE(inner->isVisible());
	root->drop();
}

TEST(GUIElementTree, ACollapsedClippingRectangleStillAnswersForItsLine)
{
	IGUIElement* root = makeRoot();
	ProbeElement* parent = add(root, 1, Rect(5, 5, 25, 25));
	ProbeElement* outside = add(parent, 2, Rect(200, 0, 250, 10));
	// The absolute rectangle starts at x = 205, beyond the parent's right edge, so both x values
	// are cut to 25.
	ASSERT_EQ(outside->getAbsoluteClippingRect(), Rect(25, 5, 25, 15));
	// Edges count as inside, so a rectangle of no width still contains the points with x = 25 and
	// y from 5 to 15.
	EXPECT_TRUE(outside->isPointInside(Point(25, 10)));
	EXPECT_FALSE(outside->isPointInside(Point(26, 10)));
	EXPECT_EQ(root->getElementFromPoint(Point(25, 15)), outside);
	root->drop();
}

TEST(GUIElementTree, HiddenElementsAndTheirChildrenAreNotDrawn)
{
	std::vector<std::int32_t> log;
	IGUIElement* root = makeRoot();
	ProbeElement* a = add(root, 1, Rect(0, 0, 10, 10), &log);
	add(a, 2, Rect(0, 0, 5, 5), &log);
	add(root, 3, Rect(0, 0, 10, 10), &log);
	root->draw();
	EXPECT_EQ(log, (std::vector<std::int32_t>{1, 2, 3}));
	// The log keeps growing across draws, so it is emptied before the second one.
	log.clear();
	a->setVisible(false);
	root->draw();
	EXPECT_EQ(log, (std::vector<std::int32_t>{3}));
	root->drop();
}

TEST(GUIElementTree, TheChildListOwnsItsChildren)
{
	std::vector<std::int32_t> log;
	IGUIElement* root = makeRoot();
	ProbeElement* a = add(root, 1, Rect(0, 0, 10, 10), &log);
	ProbeElement* b = add(root, 2, Rect(0, 0, 10, 10), &log);
	ProbeElement* c = add(a, 3, Rect(0, 0, 10, 10), &log);
	// One reference means that the parent's list is the sole owner.
	EXPECT_EQ(c->getReferenceCount(), 1);

	b->addChild(c); // moves, keeping one reference
	EXPECT_EQ(c->getParent(), b);
	EXPECT_TRUE(a->getChildren().empty());
	EXPECT_EQ(c->getReferenceCount(), 1);
	// An empty log proves that the move did not let the count reach 0 on the way, which would have
	// destroyed the element.
	EXPECT_TRUE(log.empty());

	// Leaving the root's list takes away the last reference, so the pointer is dead after this
	// call. The former child 3 survives because another parent now owns it.
	a->remove();
	EXPECT_EQ(log, (std::vector<std::int32_t>{-1}));
	root->drop();
	// The log shows -2 before -3 because a derived destructor's body runs before the base class
	// releases its children.
	EXPECT_EQ(log, (std::vector<std::int32_t>{-1, -2, -3}));
}

TEST(GUIElementTree, LookUpByIdChildAndTabGroupFollowTheTree)
{
	IGUIElement* root = makeRoot();
	ProbeElement* a = add(root, 1, Rect(0, 0, 10, 10));
	ProbeElement* c = add(a, 3, Rect(0, 0, 10, 10));
	// Two elements share id 2, one nested and one directly under the root, so the result shows in
	// which order the search goes.
	ProbeElement* d = add(a, 2, Rect(0, 0, 10, 10));
	ProbeElement* b = add(root, 2, Rect(0, 0, 10, 10));

	EXPECT_EQ(root->getElementFromId(3), nullptr) << "children only";
	EXPECT_EQ(root->getElementFromId(3, true), c);
	EXPECT_EQ(root->getElementFromId(2, true), d) << "a's subtree is searched before b";
	EXPECT_EQ(root->getElementFromId(2, false), b);
	EXPECT_EQ(a->getElementFromId(1, true), nullptr) << "the element itself is not tested";

	EXPECT_TRUE(root->isMyChild(c));
	EXPECT_TRUE(a->isMyChild(c));
	EXPECT_FALSE(b->isMyChild(c));
	EXPECT_FALSE(a->isMyChild(a)) << "the walk starts at the element's parent";
	EXPECT_TRUE(root->isMyChild(root)) << "an element without a parent is where the walk starts";
	EXPECT_FALSE(root->isMyChild(nullptr));

	// The search for a group goes upwards and starts with the element itself, so the nearest group
	// wins and a group is its own.
	EXPECT_EQ(c->getTabGroup(), nullptr);
	root->setTabGroup(true);
	EXPECT_EQ(c->getTabGroup(), root);
	a->setTabGroup(true);
	EXPECT_EQ(c->getTabGroup(), a);
	EXPECT_EQ(a->getTabGroup(), a);
	root->drop();
}

TEST(GUIElementTree, AutomaticTabNumberingCountsOnAfterTheHighestTabStopOfTheGroup)
{
	IGUIElement* root = makeRoot();
	root->setTabGroup(true);
	ProbeElement* group = add(root, 10, Rect(0, 0, 100, 100));
	group->setTabGroup(true);

	std::vector<ProbeElement*> stops;
	for (std::int32_t i = 0; i < 3; ++i)
	{
		ProbeElement* stop = add(group, i, Rect(0, 0, 10, 10));
		if (i == 1)
			stop->setVisible(false); // hidden tab stops still count where they are numbered
		stop->setTabStop(true);
		// An order of -1 asks for the next free number: one more than the highest stop in the
		// group, or 1 for the first stop.
		stop->setTabOrder(-1);
		stops.push_back(stop);
	}
	EXPECT_EQ(stops[0]->getTabOrder(), 1);
	EXPECT_EQ(stops[1]->getTabOrder(), 2);
	EXPECT_EQ(stops[2]->getTabOrder(), 3);

	// A nested tab group numbers its own stops, and is itself numbered among the groups.
	ProbeElement* nested = add(group, 20, Rect(0, 0, 10, 10));
	nested->setTabGroup(true);
	nested->setTabStop(true);
	// The result is 1 and not 4, since a group is not counted with the three plain stops beside
	// it.
	nested->setTabOrder(-1);
	ProbeElement* inner = add(nested, 21, Rect(0, 0, 10, 10));
	inner->setTabStop(true);
	inner->setTabOrder(-1);
	EXPECT_EQ(inner->getTabOrder(), 1);
	EXPECT_EQ(nested->getTabOrder(), 1);

	// No parent holds this element, so the test keeps the creator's reference and drops it itself.
	ProbeElement* loose = new ProbeElement(nullptr, 30, Rect(0, 0, 10, 10));
	loose->setTabOrder(-1);
	EXPECT_EQ(loose->getTabOrder(), 0) << "no tab group to count in";
	loose->setTabOrder(7);
	EXPECT_EQ(loose->getTabOrder(), 7);
	loose->drop();
	root->drop();
}

TEST(GUIElementTree, TabSearchFindsTheNextStopAndWrapsToTheFirst)
{
	IGUIElement* root = makeRoot();
	root->setTabGroup(true);
	ProbeElement* stops[3];
	// Deliberately not in child order, so the result must come from the tab order and not from the
	// place in the list.
	const std::int32_t orders[3] = {5, 2, 9};
	for (int i = 0; i < 3; ++i)
	{
		stops[i] = add(root, i, Rect(0, 0, 10, 10));
		stops[i]->setTabStop(true);
		stops[i]->setTabOrder(orders[i]);
	}
	IGUIElement* first = nullptr;
	IGUIElement* closest = nullptr;
	// The return value tells whether the exact next order was found. After 2 that would be 3,
	// which no stop has, so the call gives false and leaves the nearest candidate in closest.
	EXPECT_FALSE(root->findNextTabElement(2, false, false, first, closest));
	EXPECT_EQ(closest, stops[0]) << "5 is the nearest after 2";
	EXPECT_EQ(first, stops[1]);

	// Both pointers carry candidates into the search as well as out of it, so they are cleared
	// before each new one.
	first = closest = nullptr;
	EXPECT_TRUE(root->findNextTabElement(4, false, false, first, closest));
	EXPECT_EQ(closest, stops[0]) << "5 is exactly the next order";

	first = closest = nullptr;
	// No order is above 9, so closest stays null and the caller falls back on first.
	root->findNextTabElement(9, false, false, first, closest);
	EXPECT_EQ(closest, nullptr);
	EXPECT_EQ(first, stops[1]) << "wraps round to the lowest";

	first = closest = nullptr;
	root->findNextTabElement(-1, true, false, first, closest);
	EXPECT_EQ(first, stops[2]) << "backwards from nothing starts at the highest";
	root->drop();
}

/*
 * Checks that an element's common attributes survive a trip through an attribute bag, and what the
 * element becomes when the bag lacks them. Elements hang in a small tree that frees them at the
 * end of a test, so the tests work with borrowed pointers. Whole bags are compared as text, which
 * catches a difference in any name, value or position at once. A few direct getter checks then
 * confirm that the values reached the element and not just the bag.
 */
#include <cstdint>
#include <string>

#include <gtest/gtest.h>

#include "lumora/gui/IGUIElement.h"
#include "lumora/io/CAttributes.h"

using namespace lumora;
using namespace lumora::gui;
using Rect = core::rect<std::int32_t>;

namespace
{
// Every attribute of the bag as "name=value" lines, in order.
std::string dump(io::CAttributes& bag)
{
	std::string out;
	for (std::int32_t i = 0; i < bag.getAttributeCount(); ++i)
		out += std::string(bag.getAttributeName(i)) + "=" + bag.getString(i).c_str() + "\n";
	return out;
}

// Holds the creator's reference to the root and gives it back in the destructor, which also
// releases the elements below it. Pointers from add are therefore valid only while the Tree lives.
struct Tree
{
	IGUIElement* Root = new IGUIElement(EGUIET_ROOT, nullptr, nullptr, 0, Rect(0, 0, 400, 300));
	~Tree() { Root->drop(); }
	IGUIElement* add(const Rect& r)
	{
		IGUIElement* element = new IGUIElement(EGUIET_WINDOW, nullptr, Root, -1, r);
		element->drop();
		return element;
	}
};
} // namespace

TEST(GUIElementAttributes, TheCommonAttributesRoundTripThroughABag)
{
	Tree tree;
	IGUIElement* source = tree.add(Rect(10, 20, 110, 220));
	source->setID(42);
	source->setName("panel");
	source->setText(L"Caption \u00e9");
	source->setMinSize(core::dimension2d<std::int32_t>(5, 6));
	// A height of 0 means no limit. The rectangle is 100 x 200, so neither limit changes it.
	source->setMaxSize(core::dimension2d<std::int32_t>(300, 0));
	source->setNotClipped(true);
	source->setIgnoreAllClipping(true);
	// The order is left, right, top, bottom. Four different values make a mix-up of two edges
	// show.
	source->setAlignment(EGUIA_LOWERRIGHT, EGUIA_CENTER, EGUIA_SCALE, EGUIA_UPPERLEFT);
	source->setVisible(false);
	source->setEnabled(false);
	source->setTabStop(true);
	source->setTabGroup(true);
	source->setTabOrder(7);

	io::CAttributes written;
	source->serializeAttributes(&written);
	EXPECT_EQ(written.getAttributeCount(), 17);

	// The copy starts with another rectangle and none of the settings above, so equal dumps mean
	// the values came from the bag.
	IGUIElement* copy = tree.add(Rect(0, 0, 1, 1));
	copy->deserializeAttributes(&written);
	io::CAttributes rewritten;
	copy->serializeAttributes(&rewritten);
	EXPECT_EQ(dump(rewritten), dump(written));
	EXPECT_EQ(copy->getRelativePosition(), Rect(10, 20, 110, 220));
	EXPECT_EQ(std::wstring(copy->getText()), L"Caption \u00e9");
}

TEST(GUIElementAttributes, MissingKeysGiveTheBagsDefaults)
{
	Tree tree;
	IGUIElement* element = tree.add(Rect(10, 20, 30, 40));
	// A value other than the default shows that a missing key overwrites the old value instead of
	// leaving it.
	element->setTabOrder(5);
	io::CAttributes empty;
	element->deserializeAttributes(&empty);

	EXPECT_EQ(element->getTabOrder(), 0) << "not -1";
	EXPECT_FALSE(element->isVisible());
	EXPECT_FALSE(element->isEnabled());
	EXPECT_EQ(element->getMinSize(), (core::dimension2d<std::int32_t>(1, 1)));
	EXPECT_EQ(element->getMaxSize(), (core::dimension2d<std::int32_t>(0, 0)));
	EXPECT_EQ(element->getID(), 0);
	EXPECT_STREQ(element->getName(), "");
	// A zero rectangle, widened to the minimum size by the layout.
	io::CAttributes bag;
	// Writing the element out again gives the desired rectangle, while getRelativePosition gives
	// the one after layout.
	element->serializeAttributes(&bag);
	EXPECT_EQ(bag.getRect("Rect"), Rect(0, 0, 0, 0));
	EXPECT_EQ(element->getRelativePosition(), Rect(0, 0, 1, 1));
	EXPECT_EQ(bag.getEnum("LeftAlign"), std::string()) << "an alignment of -1 has no name";

	// Alignments of -1 leave their edges in place when the parent changes size.
	element->setRelativePosition(Rect(10, 20, 30, 40));
	// The root shrinks by 200 each way. An edge tied to the lower-right would move from 10 to
	// -190.
	tree.Root->setRelativePosition(Rect(0, 0, 200, 100));
	EXPECT_EQ(element->getRelativePosition(), Rect(10, 20, 30, 40));
}

TEST(GUIElementAttributes, AMinimumSizeBelowOneReadsAsOne)
{
	Tree tree;
	IGUIElement* element = tree.add(Rect(10, 20, 30, 40));
	io::CAttributes bag;
	element->serializeAttributes(&bag);
	// Only this entry of a full bag is altered. Sizes are stored as positions, and both 0 and -4
	// must come back as 1.
	bag.setAttribute("MinSize", core::position2d<std::int32_t>(0, -4));
	element->deserializeAttributes(&bag);
	EXPECT_EQ(element->getMinSize(), (core::dimension2d<std::int32_t>(1, 1)));
}

TEST(GUIElementAttributes, TypeNamesComeFromTheTableAndTheRootHasNone)
{
	EXPECT_STREQ(getGUIElementTypeName(EGUIET_BUTTON), "button");
	EXPECT_STREQ(getGUIElementTypeName(EGUIET_WINDOW), "window");
	IGUIElement root(EGUIET_ROOT, nullptr, nullptr, 0, Rect(0, 0, 1, 1));
	// A type without a name gives null, not an empty string.
	EXPECT_EQ(root.getTypeName(), nullptr);
	IGUIElement image(EGUIET_IMAGE, nullptr, nullptr, 0, Rect(0, 0, 1, 1));
	EXPECT_STREQ(image.getTypeName(), "image");
}

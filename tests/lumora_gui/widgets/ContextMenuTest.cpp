// Context menus and the menu bar with the fixture font of 10 x 12 glyphs: layout, what clicks on
// each kind of item do, pop-ups closing themselves, sub-menus, the bar's clicks and moves, and
// menus through GUI files.
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "fixtures/LogCapture.h"
#include "lumora/gui/CGUIContextMenu.h"
#include "lumora/gui/CGUIMenu.h"
#include "lumora/gui/IGUIStaticText.h"
#include "lumora/io/CAttributes.h"
#include "lumora_gui/GUIRig.h"

using namespace lumora;
using namespace lumora::gui;
using Rect = core::rect<std::int32_t>;

namespace
{
// Ten pixels per character make the expected widths easy to work out by hand: four characters are
// 40 pixels before the padding.
struct MenuRig : GUIRig
{
	MenuRig() { useFont(fixtureFont(10, 12)); }

	// Only the upper left corner of the rectangle decides the layout; the menu sizes itself from
	// its items.
	CGUIContextMenu* popUp(const Rect& r = Rect(50, 50, 150, 150))
	{
		return static_cast<CGUIContextMenu*>(Env->addContextMenu(r));
	}
	// Moves onto the point, then presses and releases there.
	void pick(std::int32_t x, std::int32_t y)
	{
		mouse(EMIE_MOUSE_MOVED, x, y);
		click(x, y);
	}
	int selected() const { return Receiver.count(EGUI_EVENT_MENU_ITEM_SELECTED); }
	// Searches from the newest event backwards and returns null when no item was chosen. A choice
	// can already have removed the menu, so use the result for comparing addresses only.
	IGUIElement* lastCaller() const
	{
		for (auto it = Receiver.Events.rbegin(); it != Receiver.Events.rend(); ++it)
			if (it->EventType == EET_GUI_EVENT && it->GUIEvent.GUIEventType == EGUI_EVENT_MENU_ITEM_SELECTED)
				return it->GUIEvent.Caller;
		return nullptr;
	}
	// Compares addresses without following e, so it also works for a menu that has been removed.
	// It looks at the direct children of the root only, so a sub-menu is not found.
	bool rootHas(const IGUIElement* e) const
	{
		for (const IGUIElement* child : Env->getRootGUIElement()->getChildren())
			if (child == e)
				return true;
		return false;
	}
};

// Keeps the GUI events it is handed.
struct EventSink : IGUIElement
{
	// It has no parent that would keep or release it, so the test that creates it must drop it.
	explicit EventSink(IGUIEnvironment* env) : IGUIElement(EGUIET_ROOT, env, nullptr, -1, Rect(0, 0, 1, 1)) {}
	bool onEvent(const SEvent& event) override
	{
		Events.push_back(event);
		// True marks the event as handled.
		return true;
	}
	std::vector<SEvent> Events;
};
} // namespace

TEST(ContextMenu, ItemsAreLaidOutFromThreePixelsDownAndTheMenuIsAtLeastAHundredWide)
{
	MenuRig rig;
	CGUIContextMenu* menu = rig.popUp();
	EXPECT_EQ(menu->getRelativePosition(), Rect(50, 50, 150, 60)) << "empty: 100 x 10";
	menu->addItem(L"Open");
	menu->addSeparator();
	menu->addItem(L"Properties...");
	const CGUIContextMenu::ItemArray& items = menu->getItems();
	// The width is the text plus 40: "Open" gives 4 * 10 + 40 = 80 and "Properties..." 13 * 10 +
	// 40 = 170. A separator is 100 x 10 whatever the font.
	EXPECT_EQ(items[0].Dim, (core::dimension2d<std::int32_t>(80, 12)));
	EXPECT_EQ(items[1].Dim, (core::dimension2d<std::int32_t>(100, 10)));
	EXPECT_EQ(items[2].Dim, (core::dimension2d<std::int32_t>(170, 12)));
	// Each position is the previous one plus the previous height: 3 + 12 = 15, 15 + 10 = 25, and
	// the end is 25 + 12 = 37.
	EXPECT_EQ(items[0].PosY, 3);
	EXPECT_EQ(items[1].PosY, 15);
	EXPECT_EQ(items[2].PosY, 25);
	EXPECT_EQ(menu->getRelativePosition(), Rect(50, 50, 220, 92)) << "37 plus 5 high";
	EXPECT_TRUE(items[1].IsSeparator);
	// Index 3 is the first past the list. Each getter has its own answer for that: -1, null or
	// false.
	EXPECT_EQ(menu->getItemCommandId(3), -1);
	EXPECT_EQ(menu->getItemText(3), nullptr);
	EXPECT_FALSE(menu->isItemEnabled(9));
}

TEST(ContextMenu, OnlyEnabledPlainItemsCanBeChosenAndChoosingOneClosesThePopUp)
{
	MenuRig rig;
	CGUIContextMenu* menu = rig.popUp();
	menu->addItem(L"Disabled", 1, false);
	menu->addSeparator();
	menu->addItem(L"More", 3, true, true);
	menu->addItem(L"Go", 4);
	ASSERT_TRUE(rig.Env->hasFocus(menu));
	// Five pixels into the disabled item, the separator and the item with a sub-menu, whose rows
	// start at 3, 15 and 25. None of them may report or close the menu.
	for (const std::int32_t y : {50 + 3 + 5, 50 + 15 + 5, 50 + 25 + 5})
	{
		SCOPED_TRACE(y);
		rig.pick(60, y);
		EXPECT_EQ(rig.selected(), 0);
		EXPECT_TRUE(rig.rootHas(menu)) << "still open";
	}
	// "Go" starts at 25 + 12 = 37.
	rig.pick(60, 50 + 37 + 5);
	EXPECT_EQ(rig.selected(), 1);
	EXPECT_EQ(rig.lastCaller(), menu);
	EXPECT_FALSE(rig.rootHas(menu)) << "a choice closes the pop-up";
}

TEST(ContextMenu, AClickOutsideRemovesThePopUpWithoutAnEvent)
{
	MenuRig rig;
	CGUIContextMenu* menu = rig.popUp();
	menu->addItem(L"One", 1);
	// An item with a sub-menu is included, so that a menu with a child element is removed too.
	menu->addItem(L"Two", 2, true, true);
	rig.click(400, 300);
	EXPECT_TRUE(rig.Env->getRootGUIElement()->getChildren().empty());
	EXPECT_EQ(rig.selected(), 0);
}

TEST(ContextMenu, SubMenusAreHiddenUntilTheirItemIsHighlightedAndTheirItemsReportThemselves)
{
	MenuRig rig;
	CGUIContextMenu* menu = rig.popUp();
	menu->addItem(L"First", 10, true, true);
	menu->addItem(L"Second", 20, true, true);
	IGUIContextMenu* first = menu->getSubMenu(0);
	IGUIContextMenu* second = menu->getSubMenu(1);
	ASSERT_NE(first, nullptr);
	// The sub-menu takes the command id of its item as its element id.
	EXPECT_EQ(first->getID(), 10);
	EXPECT_FALSE(first->isVisible());
	first->addItem(L"Deep", 11);

	// y 58 is in the first row, from 53 to 65; y 70 further down is in the second, which starts at
	// 65.
	rig.mouse(EMIE_MOUSE_MOVED, 60, 50 + 3 + 5);
	EXPECT_TRUE(first->isVisible());
	EXPECT_FALSE(second->isVisible());
	rig.mouse(EMIE_MOUSE_MOVED, 60, 50 + 15 + 5);
	EXPECT_FALSE(first->isVisible()) << "only the highlighted item's sub-menu is open";
	EXPECT_TRUE(second->isVisible());
	rig.mouse(EMIE_MOUSE_MOVED, 60, 50 + 3 + 5);
	// The menu is 100 wide, so its right edge is at 150, and five pixels back give 145.
	EXPECT_EQ(first->getAbsolutePosition().UpperLeftCorner, (core::position2d<std::int32_t>(50 + 95, 50 + 3)))
		<< "to the right, five pixels over the edge, level with its item";

	// The sub-menu starts at (145, 53) and its first row 3 pixels lower, so y 61 is 5 pixels into
	// "Deep". x 155 is past the parent's right edge, so the point belongs to the sub-menu alone.
	rig.pick(50 + 95 + 10, 50 + 3 + 3 + 5);
	EXPECT_EQ(rig.selected(), 1);
	EXPECT_EQ(rig.lastCaller(), first) << "the menu holding the item";
	EXPECT_EQ(first->getSelectedItem(), 0);
	// Choosing in the sub-menu closes the pop-up that holds it as well.
	EXPECT_FALSE(rig.rootHas(menu));
}

TEST(ContextMenu, AMenuWithoutAParentReportsToItsEventParent)
{
	MenuRig rig;
	EventSink* sink = new EventSink(rig.Env);
	CGUIContextMenu* menu = new CGUIContextMenu(rig.Env, nullptr, -1, Rect(0, 0, 10, 10), false, false);
	menu->addItem(L"Item", 7);
	menu->setEventParent(sink);
	// There is no parent to place this menu, so its absolute rectangle is brought up to date by
	// hand before points are tested against it.
	menu->updateAbsolutePosition();
	// The row starts at y 3, so (5, 5) is on the only item.
	EXPECT_TRUE(menu->highlight(core::position2d<std::int32_t>(5, 5), true));
	EXPECT_EQ(menu->sendClick(core::position2d<std::int32_t>(5, 5)), 1u);
	ASSERT_EQ(sink->Events.size(), 1u);
	EXPECT_EQ(sink->Events[0].GUIEvent.Caller, menu);
	EXPECT_EQ(sink->Events[0].GUIEvent.GUIEventType, EGUI_EVENT_MENU_ITEM_SELECTED);
	EXPECT_EQ(menu->sendClick(core::position2d<std::int32_t>(500, 5)), 0u) << "outside: nothing";
	// The test owns both objects. The menu goes first because it was told to report to the sink.
	menu->drop();
	sink->drop();
}

TEST(MenuBar, ItSpansItsParentAlsoAfterAResize)
{
	MenuRig rig;
	IGUIElement* frame = rig.Env->addStaticText(L"", Rect(10, 10, 310, 210), false, false);
	CGUIMenu* bar = static_cast<CGUIMenu*>(rig.Env->addMenu(frame));
	// The width comes from the frame, 310 - 10 = 300, and the height is 12 + 5.
	EXPECT_EQ(bar->getRelativePosition(), Rect(0, 0, 300, 17)) << "\"A\" plus 5 high";
	frame->setRelativePosition(Rect(10, 10, 410, 110));
	EXPECT_EQ(bar->getRelativePosition(), Rect(0, 0, 400, 17));
	bar->addItem(L"File");
	// The bar pads a text by 20 and not by the 40 of a pop-up: 4 * 10 + 20 = 60.
	EXPECT_EQ(bar->getItems()[0].Dim.Width, 60);
}

TEST(MenuBar, ClicksOpenAndCloseSubMenusAndMovingAlongTheBarSwitchesThem)
{
	MenuRig rig;
	CGUIMenu* bar = static_cast<CGUIMenu*>(rig.Env->addMenu());
	bar->addItem(L"File", 1, true, true);
	bar->addItem(L"Edit", 2, true, true);
	IGUIContextMenu* file = bar->getSubMenu(0);
	IGUIContextMenu* edit = bar->getSubMenu(1);
	file->addItem(L"Quit", 9);

	// "File" covers x 0 to 60 and "Edit" follows, so 70 is on the second item. The click on "File"
	// below therefore has to change the highlighted item by itself.
	rig.mouse(EMIE_MOUSE_MOVED, 70, 8);
	rig.click(10, 8);
	EXPECT_TRUE(file->isVisible()) << "a click on an item opens its sub-menu";
	// The sub-menu hangs from the left edge of its item at the bottom of the bar.
	EXPECT_EQ(file->getAbsolutePosition().UpperLeftCorner, (core::position2d<std::int32_t>(0, 17)));
	rig.mouse(EMIE_MOUSE_MOVED, 70, 8);
	EXPECT_FALSE(file->isVisible());
	EXPECT_TRUE(edit->isVisible()) << "moving along the bar opens the other one instead";
	rig.click(70, 8);
	EXPECT_FALSE(edit->isVisible()) << "a second click closes it";
	rig.mouse(EMIE_MOUSE_MOVED, 10, 8);
	EXPECT_FALSE(file->isVisible()) << "with none open, moving only highlights";
	EXPECT_EQ(bar->getSelectedItem(), 0);

	rig.click(10, 8);
	// The sub-menu starts at y 17 and its row at 20, so 25 is on "Quit".
	rig.pick(20, 17 + 3 + 5);
	EXPECT_EQ(rig.selected(), 1);
	EXPECT_EQ(rig.lastCaller(), file);
	// A choice closes a pop-up, but the bar is not one.
	EXPECT_TRUE(rig.rootHas(bar)) << "the bar stays";
}

TEST(MenuFiles, MenusComeBackWithTheirItemsFlagsAndSubMenus)
{
	MenuRig rig;
	// The id 5 is how the loaded bar is found again below.
	CGUIMenu* bar = static_cast<CGUIMenu*>(rig.Env->addMenu(nullptr, 5));
	// The item is disabled while the bar stays enabled, so a reader that confuses the two flags is
	// noticed.
	bar->addItem(L"File", 100, false, true);
	bar->addSeparator();
	bar->addItem(L"Help", 300, true, false, true);
	CGUIContextMenu* file = static_cast<CGUIContextMenu*>(bar->getSubMenu(0));
	file->addItem(L"Open", 101, true, false, true);
	// With "Open" this makes 300 items, so indices have up to three digits and go past 255. The
	// id, the enabled flag and the check mark all follow from i, so a swapped or shifted item
	// shows.
	for (int i = 1; i < 300; ++i)
		file->addItem((L"Recent " + std::to_wstring(i)).c_str(), 1000 + i, i % 2 == 0, false, i % 3 == 0);
	ASSERT_TRUE(rig.Env->saveGUI("menus.xml"));

	MenuRig copy;
	std::string bytes = rig.Dir.read("menus.xml");
	// The second rig gets the file's contents from memory. The string is declared first and
	// outlives the reader that is built on its buffer.
	io::IReadFile* in = io::createMemoryReadFile(bytes.data(), int(bytes.size()), "menus.xml", false);
	ASSERT_TRUE(copy.Env->loadGUI(in));
	in->drop();
	// The cast checks the class too: an element of another type under id 5 would also give null.
	CGUIMenu* barBack = dynamic_cast<CGUIMenu*>(copy.Env->getElementById(5));
	ASSERT_NE(barBack, nullptr);
	ASSERT_EQ(barBack->getItemCount(), 3u);
	EXPECT_FALSE(barBack->isItemEnabled(0)) << "item 0's own flag, not the element's";
	EXPECT_TRUE(barBack->isEnabled());
	EXPECT_TRUE(barBack->getItems()[1].IsSeparator);
	EXPECT_EQ(barBack->getItemCommandId(2), 300);
	EXPECT_TRUE(barBack->isItemChecked(2));
	IGUIContextMenu* fileBack = barBack->getSubMenu(0);
	ASSERT_NE(fileBack, nullptr) << "the sub-menu comes back through \"ParentItem\"";
	EXPECT_FALSE(fileBack->isVisible());
	ASSERT_EQ(fileBack->getItemCount(), 300u);
	EXPECT_TRUE(fileBack->isItemEnabled(0));
	EXPECT_TRUE(fileBack->isItemChecked(0));
	// The indices lie around the change from one digit to two, around 256 and at the end. They
	// cover the four flag combinations: 1 has neither, 9 is only checked, 10 only enabled, and 60
	// is both.
	for (std::uint32_t i : {1u, 9u, 10u, 60u, 255u, 256u, 299u})
	{
		SCOPED_TRACE(i);
		EXPECT_EQ(std::wstring(fileBack->getItemText(i)), L"Recent " + std::to_wstring(i));
		EXPECT_EQ(fileBack->getItemCommandId(i), std::int32_t(1000 + i));
		EXPECT_EQ(fileBack->isItemEnabled(i), i % 2 == 0);
		EXPECT_EQ(fileBack->isItemChecked(i), i % 3 == 0);
	}
}

TEST(MenuFiles, ItemZeroKeepsItsOwnEnabledFlagAndABadParentItemIsIgnored)
{
	MenuRig rig;
	CGUIContextMenu* menu = rig.popUp();
	// The item's flag and the element's flag are given opposite values, so that reading one for
	// the other fails a check below.
	menu->addItem(L"Zero", 1, false);
	menu->setEnabled(true);
	io::CAttributes bag(rig.Driver);
	menu->serializeAttributes(&bag);
	CGUIContextMenu* copy = rig.popUp();
	copy->deserializeAttributes(&bag);
	EXPECT_TRUE(copy->isEnabled());
	EXPECT_FALSE(copy->isItemEnabled(0));

	// A file with one "Enabled" only: it serves both.
	io::CAttributes single(rig.Driver);
	// The bag is built by hand with a single flag. The text of item 0 is stored under "Text" with
	// no number.
	single.addBool("Enabled", true);
	single.addInt("ItemCount", 1);
	single.addString("Text", L"Only");
	CGUIContextMenu* parent = rig.popUp();
	// The holder is added without a sub-menu, so one could only come from the "ParentItem" read
	// below.
	parent->addItem(L"Holder", 1, true, false);
	CGUIContextMenu* child = new CGUIContextMenu(rig.Env, parent, 3, Rect(0, 0, 10, 10), false, false);
	// Gives up the reference from new; the parent keeps the child alive.
	child->drop();
	// The parent has one item, so 7 is past its list.
	single.addInt("ParentItem", 7);
	child->deserializeAttributes(&single);
	EXPECT_TRUE(child->isItemEnabled(0));
	EXPECT_EQ(parent->getSubMenu(0), nullptr) << "a parent item past the list is ignored";

	// A count the bag cannot back is cut to what it holds, with a log line.
	single.setAttribute("ItemCount", 2000000000);
	// Starts after the first read, so it holds only what the second one logs.
	LogCapture log;
	child->deserializeAttributes(&single);
	EXPECT_TRUE(log.contains("ItemCount")) << log.text();
	// The limit is the number of attributes, four here, so a huge count cannot make the menu
	// create two billion items.
	EXPECT_EQ(child->getItemCount(), std::uint32_t(single.getAttributeCount()));
	EXPECT_STREQ(child->getItemText(0), L"Only");
	EXPECT_STREQ(child->getItemText(1), L"") << "missing items read as empty ones";
}

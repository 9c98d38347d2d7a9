// List boxes with a font whose "A" is 10 high (rows of 14): the scroll bar's range, clicks and
// second clicks, type-ahead, keys, hover selection, removing items, drawing only the rows in view,
// and lists without a skin.
#include <set>
#include <string>

#include <gtest/gtest.h>

#include "lumora/EKEY_CODE.h"
#include "lumora/gui/CGUIListBox.h"
#include "lumora/gui/IGUIScrollBar.h"
#include "lumora/io/CAttributes.h"
#include "lumora_gui/GUIRig.h"

using namespace lumora;
using namespace lumora::gui;
using Rect = core::rect<std::int32_t>;

namespace
{
// 200 x 100 at (50, 50); row i spans 51 + 14 i to 65 + 14 i when not scrolled.
const Rect kList(50, 50, 250, 150);

// Counts run from the start of the test or from the last clearing of Receiver.Events, so tests
// that count per step clear the events first.
struct ListRig : GUIRig
{
	ListRig() { useFont(fixtureFont(6, 10)); }

	CGUIListBox* add(std::initializer_list<const wchar_t*> items = {})
	{
		CGUIListBox* list = static_cast<CGUIListBox*>(Env->addListBox(kList));
		for (const wchar_t* item : items)
			list->addItem(item);
		return list;
	}
	// The middle of row i, unscrolled.
	void clickRow(std::int32_t i) { click(100, 51 + 14 * i + 7); }
	int changed() const { return Receiver.count(EGUI_EVENT_LIST_BOX_CHANGED); }
	int again() const { return Receiver.count(EGUI_EVENT_LIST_BOX_SELECTED_AGAIN); }
};

std::wstring selectedText(const CGUIListBox* list)
{
	// Without a selection the index is -1, which as an unsigned number would be far past the last
	// item, so it is tested before the cast.
	return list->getSelected() >= 0 ? list->getListItem(std::uint32_t(list->getSelected())) : L"<none>";
}
} // namespace

TEST(ListBox, TheScrollBarShowsWhenTheRowsDoNotFitWithTheHiddenHeightAsItsRange)
{
	ListRig rig;
	CGUIListBox* list = rig.add();
	EXPECT_EQ(list->getSelected(), -1);
	EXPECT_FALSE(list->getScrollBar()->isVisible());
	EXPECT_EQ(list->getItemHeight(), 14);
	for (int i = 0; i < 7; ++i)
		list->addItem(L"item");
	// 7 rows x 14 = 98, within the list's height of 100.
	EXPECT_FALSE(list->getScrollBar()->isVisible()) << "98 pixels fit";
	for (int i = 0; i < 3; ++i)
		list->addItem(L"item");
	EXPECT_TRUE(list->getScrollBar()->isVisible());
	// 10 rows x 14 = 140, less the 100 that show, leaves 40 to scroll.
	EXPECT_EQ(list->getScrollBar()->getMax(), 40);
	EXPECT_EQ(list->getScrollBar()->getPos(), 40) << "with nothing selected the last item stays in view";
	// The bar takes the right-hand 14 pixels of the list: 200 - 14 = 186.
	EXPECT_EQ(list->getScrollBar()->getRelativePosition(), Rect(186, 0, 200, 100));
}

TEST(ListBox, ASecondClickOnTheItemWithinHalfASecondChoosesItAgain)
{
	ListRig rig;
	CGUIListBox* list = rig.add({L"a", L"b", L"c"});
	os::Timer::setTime(20000);
	rig.clickRow(2);
	// 499 ms after the first click still counts as a second one. The click at 21000 is measured
	// from this one, 501 ms later, and comes too late.
	os::Timer::setTime(20499);
	rig.clickRow(2);
	EXPECT_EQ(rig.changed(), 1);
	EXPECT_EQ(rig.again(), 1);
	os::Timer::setTime(21000);
	rig.clickRow(2);
	EXPECT_EQ(rig.changed(), 2) << "more than 500 ms later: changed again, though the selection did not";
	EXPECT_EQ(list->getSelected(), 2);
	// (149 - 51) / 14 gives row 7, which is cut to the last index, 2.
	rig.click(100, 149);
	EXPECT_EQ(list->getSelected(), 2) << "below the last item: the last item";
}

TEST(ListBox, TypedLettersStepThroughAndNarrowTheItemsThatBeginWithThem)
{
	ListRig rig;
	CGUIListBox* list = rig.add({L"apple", L"Banana", L"berry", L"bread"});
	rig.Env->setFocus(list);
	std::uint32_t now = 30000;
	const auto typeAt = [&](wchar_t c, std::uint32_t later) {
		// Each gap is added to a running clock, so "later" is the time since the previous letter
		// and not since the start.
		os::Timer::setTime(now += later);
		rig.type(c);
		return selectedText(list);
	};
	EXPECT_EQ(typeAt(L'b', 0), L"Banana") << "letter case is ignored";
	// The same letter again within the time steps to the next item beginning with it. It does not
	// look for "bb", which would find nothing.
	EXPECT_EQ(typeAt(L'b', 100), L"berry");
	EXPECT_EQ(typeAt(L'b', 499), L"bread");
	// The 600 ms pause ends the typed text, so "b" starts afresh after "bread", passes "apple" and
	// comes to "Banana".
	EXPECT_EQ(typeAt(L'b', 600), L"Banana") << "the search wraps round";
	EXPECT_EQ(typeAt(L'r', 100), L"bread") << "\"br\"";
	EXPECT_EQ(typeAt(L'e', 100), L"bread") << "\"bre\" still fits the selected item";
	EXPECT_EQ(typeAt(L'x', 100), L"bread") << "nothing begins with \"brex\"";
	// Banana, berry, bread, Banana, bread: the "e" and the "x" left the selection where it was and
	// reported nothing.
	EXPECT_EQ(rig.changed(), 5);
}

TEST(ListBox, KeysMoveTheSelectionWithinTheItemsAndReportOnlyChanges)
{
	ListRig rig;
	CGUIListBox* list = rig.add();
	rig.Env->setFocus(list);
	// The key counts as handled even when there is nothing to select.
	EXPECT_TRUE(rig.key(EKC_HOME, true));
	EXPECT_EQ(list->getSelected(), -1) << "no items, no selection";
	for (int i = 0; i < 20; ++i)
		list->addItem(L"item");
	// A page is 100 / 14 = 7 whole rows: from 5 down to 12, from 5 up to -2, cut to 0, and from 15
	// down to 22, cut to 19. Down without a selection goes from -1 to 0.
	const struct
	{
		std::int32_t key;
		std::int32_t from;
		std::int32_t to;
	} kKeys[] = {{EKC_HOME, 5, 0},       {EKC_END, 5, 19},   {EKC_DOWN, 19, 19}, {EKC_UP, 0, 0},
				 {EKC_PAGE_DOWN, 5, 12}, {EKC_PAGE_UP, 5, 0}, {EKC_DOWN, -1, 0}, {EKC_PAGE_DOWN, 15, 19}};
	for (const auto& k : kKeys)
	{
		SCOPED_TRACE(k.key);
		list->setSelected(k.from);
		// Cleared after setSelected(), so that what is counted comes from the key alone.
		rig.Receiver.Events.clear();
		EXPECT_TRUE(rig.key(k.key, true));
		EXPECT_EQ(list->getSelected(), k.to);
		EXPECT_EQ(rig.changed(), k.from != k.to ? 1 : 0);
	}
	EXPECT_FALSE(rig.key(EKC_LEFT, true)) << "left and right are not list keys";

	rig.Receiver.Events.clear();
	EXPECT_TRUE(rig.key(EKC_RETURN, false));
	EXPECT_TRUE(rig.key(EKC_SPACE, false));
	EXPECT_EQ(rig.again(), 2) << "a released Return or Space chooses the selection again";
	EXPECT_EQ(list->getSelected(), 19);

	list->setSelected(10); // scrolled up to put row 10 at the top
	// 10 x 14 = 140, while the range is 20 x 14 - 100 = 180. The list had stood at its end, above
	// which row 10 was hidden.
	EXPECT_EQ(list->getScrollBar()->getPos(), 140);
	// The part after the point is dropped: 1.9 counts as 1. Turning the wheel forward scrolls
	// towards the first item.
	EXPECT_TRUE(rig.wheel(1.9f, 100, 100));
	EXPECT_EQ(list->getScrollBar()->getPos(), 130) << "one whole wheel step is 10 pixels";
}

TEST(ListBox, WithMoveOverSelectHoveringAndKeysSelectWithoutEvents)
{
	ListRig rig;
	CGUIListBox* list = new CGUIListBox(rig.Env, rig.Env, -1, kList, true, false, true);
	list->drop();
	for (const wchar_t* item : {L"a", L"b", L"c", L"d"})
		list->addItem(item);
	// (68 - 51) / 14 gives row 1. No button is pressed; the move alone selects.
	rig.mouse(EMIE_MOUSE_MOVED, 100, 51 + 14 + 3);
	EXPECT_EQ(list->getSelected(), 1);
	rig.mouse(EMIE_MOUSE_MOVED, 100, 51 + 14 * 3 + 3);
	EXPECT_EQ(list->getSelected(), 3);
	rig.Env->setFocus(list);
	rig.key(EKC_UP, true);
	EXPECT_EQ(list->getSelected(), 2);
	// Hovering twice and the Up key changed the selection silently, whereas in an ordinary list
	// the key would have reported it.
	EXPECT_EQ(rig.changed(), 0);
	rig.click(100, 51 + 3);
	EXPECT_EQ(rig.changed(), 1) << "a click still reports";
}

TEST(ListBox, RemovingItemsKeepsTheSelectedItemOrClearsTheSelection)
{
	ListRig rig;
	CGUIListBox* list = rig.add({L"a", L"b", L"c", L"d"});
	list->setSelected(2);
	list->removeItem(0);
	// The index moves with the item: "c" was 2 and is 1 after the removal in front of it.
	EXPECT_EQ(selectedText(list), L"c");
	list->removeItem(2);
	EXPECT_EQ(selectedText(list), L"c") << "an item below it";
	// This takes away the selected item itself. No neighbour is selected in its place.
	list->removeItem(1);
	EXPECT_EQ(list->getSelected(), -1);
	// An index past the end is ignored, which leaves "b" alone in the list.
	list->removeItem(7);
	EXPECT_EQ(list->getItemCount(), 1u);

	EXPECT_EQ(list->insertItem(0, L"z", 4), 0);
	EXPECT_EQ(list->insertItem(9, L"far", -1), -1) << "past the end: nothing inserted";
	list->swapItems(0, 1);
	EXPECT_STREQ(list->getListItem(1), L"z");
	// The icon travels with its text when items are swapped.
	EXPECT_EQ(list->getIcon(1), 4);
	EXPECT_EQ(list->getIcon(2), -1);
	EXPECT_EQ(list->getListItem(2), nullptr);
	list->setItemOverrideColor(1, EGUI_LISTBOX_COLOR_TEXT, video::colorFromARGB(0xFF00FF00));
	EXPECT_TRUE(list->hasItemOverrideColor(1, EGUI_LISTBOX_COLOR_TEXT));
	EXPECT_FALSE(list->hasItemOverrideColor(1, static_cast<EGUI_LISTBOX_COLOR>(4)));
	// Two items are left, so index 5 is past the end and simply answers no.
	EXPECT_FALSE(list->hasItemOverrideColor(5, EGUI_LISTBOX_COLOR_TEXT));
}

TEST(ListBox, OnlyTheRowsInViewAreDrawnTheSelectedOneHighlighted)
{
	ListRig rig;
	CGUIListBox* list = rig.add();
	for (int i = 0; i < 20; ++i)
		list->addItem(L"AB");
	list->setSelected(3);
	// Scrolling comes after selecting, because setSelected() moves the bar itself to bring the
	// item into view.
	list->getScrollBar()->setPos(35);
	rig.Recorder.clear();
	list->draw();
	std::set<std::int32_t> rowTops;
	// Each letter is recorded as an image. The x of 57 picks the first letter of a row, so "AB" is
	// counted once, by its top.
	for (const GUIDrawingRecorder::SRecord& r : rig.Recorder.Records)
		if (r.Call.Form == GUIDrawingRecorder::EF_IMAGE && r.Call.Destination.UpperLeftCorner.X == 50 + 1 + 3 + 3)
			rowTops.insert(r.Call.Destination.UpperLeftCorner.Y);
	// At 35 pixels down, row 2 spans -7 to 7 and row 9 spans 91 to 105 of the 100 in view, so both
	// are partly visible and must be drawn.
	EXPECT_EQ(rowTops.size(), 8u) << "rows 2 to 9 overlap the list";
	// Row 3 spans 42 to 56 in the list, here 57 to 71 on the screen. It ends at 236, where the bar
	// begins, and the clip stays one pixel inside the border.
	const std::string highlight = "rect " + rig.colour(EGDC_HIGH_LIGHT) + " 51 " + std::to_string(50 - 35 + 42) + " 236 " +
								  std::to_string(50 - 35 + 56) + " clip 51 51 236 149";
	const std::vector<std::string> lines = rig.Recorder.lines();
	EXPECT_NE(std::find(lines.begin(), lines.end(), highlight), lines.end()) << highlight;
}

TEST(ListBox, WithoutASkinItUsesAFourteenPixelBarAndDrawsNothingOfTheSkin)
{
	ListRig rig;
	// The skin goes before the list is made, so the list has neither a font nor a bar width to
	// take from it.
	rig.Env->setSkin(nullptr);
	CGUIListBox* list = rig.add({L"a", L"b"});
	EXPECT_EQ(list->getScrollBar()->getRelativePosition(), Rect(186, 0, 200, 100));
	EXPECT_EQ(list->getItemHeight(), 0) << "no skin, no font";
	rig.Env->setFocus(list);
	rig.clickRow(1);
	EXPECT_EQ(list->getSelected(), 0) << "rows without height: a list without a selection selects its first item";
	rig.type(L'b');
	// With rows of height 0 there is no page to work out from 100 / height. The letter and the key
	// just have to be survived.
	rig.key(EKC_PAGE_DOWN, true);
	rig.Recorder.clear();
	rig.Env->drawAll();
	EXPECT_TRUE(rig.Recorder.Records.empty());
	EXPECT_EQ(list->getItemDefaultColor(EGUI_LISTBOX_COLOR_TEXT).color, 0u);
}

TEST(ListBox, IconsAreNeverReadBackFromAttributes)
{
	ListRig rig;
	CGUIListBox* list = rig.add();
	list->addItem(L"one", 2);
	list->addItem(L"two", 5);
	io::CAttributes bag(rig.Driver);
	list->serializeAttributes(&bag);
	// The item already in the copy shows that reading replaces the list: two items afterwards, not
	// three.
	CGUIListBox* copy = rig.add({L"old"});
	copy->deserializeAttributes(&bag);
	ASSERT_EQ(copy->getItemCount(), 2u);
	EXPECT_STREQ(copy->getListItem(1), L"two");
	// Icons 2 and 5 come back as -1, no icon, so whoever reads a list from attributes has to set
	// them again.
	EXPECT_EQ(copy->getIcon(0), -1);
	EXPECT_EQ(copy->getIcon(1), -1);
}

// Combo boxes with a font whose "A" is 10 high: items and the shown text, the height of the open
// list, picking, closing, the wheel and keys, and combo boxes without a skin.
#include <string>

#include <gtest/gtest.h>

#include "lumora/EKEY_CODE.h"
#include "lumora/gui/CGUIComboBox.h"
#include "lumora/gui/IGUIButton.h"
#include "lumora/gui/IGUIListBox.h"
#include "lumora/gui/IGUIStaticText.h"
#include "lumora_gui/GUIRig.h"

using namespace lumora;
using namespace lumora::gui;
using Rect = core::rect<std::int32_t>;

namespace
{
// 150 x 20 at (50, 50); the arrow button is (183, 52, 198, 68); the open list starts at y 70.
struct ComboRig : GUIRig
{
	// The glyph height of 10 is what the row height of 14 in the open list comes from.
	ComboRig() { useFont(fixtureFont(6, 10)); }

	// Remembers the new box in Combo, which the other helpers read, so it has to run before them.
	// Item i is named "item i", so a text shows which original item is meant after the indices
	// have moved.
	CGUIComboBox* add(int items)
	{
		Combo = static_cast<CGUIComboBox*>(Env->addComboBox(Rect(50, 50, 200, 70)));
		for (int i = 0; i < items; ++i)
			Combo->addItem((L"item " + std::to_wstring(i)).c_str());
		return Combo;
	}
	// The point is on the arrow and above the open list, so the same click serves to open and to
	// close.
	void clickArrow() { click(190, 60); }
	// Reads the text element inside the box, not the item list, so a test can tell when the two
	// differ.
	std::wstring shown() const { return Combo->getSelectedText()->getText(); }
	// Counts from the creation of the rig, so expected numbers add up over a whole test.
	int changed() const { return Receiver.count(EGUI_EVENT_COMBO_BOX_CHANGED); }

	CGUIComboBox* Combo = nullptr;
};
} // namespace

TEST(ComboBox, TheFirstItemAddedIsSelectedAndShownAndClearEmptiesTheText)
{
	ComboRig rig;
	CGUIComboBox* combo = rig.add(0);
	EXPECT_EQ(combo->getSelected(), -1);
	// With nothing selected the text is a null pointer, not an empty string, while the text
	// element shows an empty one.
	EXPECT_EQ(combo->getText(), nullptr);
	combo->addItem(L"one");
	combo->addItem(L"two");
	EXPECT_EQ(combo->getSelected(), 0);
	EXPECT_EQ(rig.shown(), L"one");
	combo->setSelected(1);
	EXPECT_STREQ(combo->getText(), L"two");
	EXPECT_EQ(rig.changed(), 0) << "setSelected tells nobody";
	combo->clear();
	EXPECT_EQ(combo->getSelected(), -1);
	EXPECT_EQ(rig.shown(), L"");
	EXPECT_EQ(combo->getItem(0), nullptr);
}

TEST(ComboBox, SelectionsOutsideTheItemsAreIgnoredAndRemovingTheSelectedItemClearsIt)
{
	ComboRig rig;
	CGUIComboBox* combo = rig.add(4);
	combo->setSelected(2);
	// -2 lies below the "nothing" value -1, and 4 is the first index past four items. Both leave
	// the selection at 2.
	combo->setSelected(-2);
	combo->setSelected(4);
	EXPECT_EQ(combo->getSelected(), 2);
	combo->removeItem(0);
	EXPECT_EQ(combo->getSelected(), 2) << "the index stays, on what was the next item";
	EXPECT_STREQ(combo->getText(), L"item 3");
	combo->removeItem(9);
	EXPECT_EQ(combo->getItemCount(), 3u);
	combo->removeItem(2);
	EXPECT_EQ(combo->getSelected(), -1);
	EXPECT_EQ(rig.shown(), L"");
}

TEST(ComboBox, TheOpenListHasUpToFiveRowsOfTheFontsHeight)
{
	// The pairs cover a list longer than the limit of five, an empty one, which still gets one
	// row, and one in between.
	for (const auto& [items, rows] : {std::pair{12, 5}, std::pair{0, 1}, std::pair{3, 3}})
	{
		SCOPED_TRACE(items);
		ComboRig rig;
		rig.add(items);
		rig.clickArrow();
		IGUIListBox* list = rig.Combo->getListBox();
		ASSERT_NE(list, nullptr);
		// The position is relative to the combo box, so the list starts at its height of 20. A row
		// is the font's 10 plus 4: five rows end at 20 + 70 = 90.
		EXPECT_EQ(list->getRelativePosition(), Rect(0, 20, 150, 20 + rows * 14));
		EXPECT_EQ(list->getItemCount(), std::uint32_t(items));
		EXPECT_TRUE(rig.Env->hasFocus(list));
		rig.clickArrow();
		EXPECT_EQ(rig.Combo->getListBox(), nullptr) << "a second click closes it";
		EXPECT_TRUE(rig.Env->hasFocus(rig.Combo));
	}
}

TEST(ComboBox, APickSendsOneChangeAndClosesTheList)
{
	ComboRig rig;
	rig.add(12);
	rig.clickArrow();
	// The list starts at y 70 with one pixel of border, so row 3 starts at 71 + 42 = 113, and the
	// point is 5 pixels into it.
	rig.mouse(EMIE_MOUSE_MOVED, 100, 71 + 14 * 3 + 5);
	EXPECT_EQ(rig.Combo->getListBox()->getSelected(), 3) << "the open list selects under the pointer";
	EXPECT_EQ(rig.changed(), 0);
	rig.click(100, 71 + 14 * 3 + 5);
	EXPECT_EQ(rig.changed(), 1);
	EXPECT_EQ(rig.Combo->getListBox(), nullptr);
	EXPECT_STREQ(rig.Combo->getText(), L"item 3");
	EXPECT_EQ(rig.shown(), L"item 3");
}

TEST(ComboBox, EscapeAndAClickElsewhereCloseTheListWithoutAChange)
{
	ComboRig rig;
	rig.add(3);
	// A button gives the click something that takes the focus, which is what closes the list.
	IGUIButton* elsewhere = rig.Env->addButton(Rect(300, 10, 350, 30));
	rig.clickArrow();
	ASSERT_NE(rig.Combo->getListBox(), nullptr);
	EXPECT_TRUE(rig.key(EKC_ESCAPE, true));
	EXPECT_EQ(rig.Combo->getListBox(), nullptr);

	rig.clickArrow();
	rig.click(320, 20);
	EXPECT_EQ(rig.Combo->getListBox(), nullptr) << "the focus left the combo box and its list";
	EXPECT_TRUE(rig.Env->hasFocus(elsewhere));
	EXPECT_EQ(rig.changed(), 0);
	EXPECT_EQ(rig.Combo->getSelected(), 0);
}

TEST(ComboBox, TheWheelAndKeysSelectWithoutOpeningAndReportOnlyChanges)
{
	ComboRig rig;
	rig.add(3);
	rig.Env->setFocus(rig.Combo);
	rig.wheel(-1);
	EXPECT_EQ(rig.Combo->getSelected(), 1) << "a negative turn goes to the next item";
	rig.wheel(-1);
	// The third turn finds the last item already selected: the selection neither wraps round nor
	// reports.
	rig.wheel(-1);
	EXPECT_EQ(rig.Combo->getSelected(), 2);
	EXPECT_EQ(rig.changed(), 2) << "the wheel at the last item sends nothing";
	rig.wheel(1);
	EXPECT_EQ(rig.Combo->getSelected(), 1);

	EXPECT_TRUE(rig.key(EKC_END, true));
	EXPECT_EQ(rig.Combo->getSelected(), 2);
	EXPECT_TRUE(rig.key(EKC_HOME, true));
	EXPECT_TRUE(rig.key(EKC_UP, true));
	EXPECT_EQ(rig.Combo->getSelected(), 0);
	// Two from the wheel going down, one from it going up, one each from End and Home. Up at item
	// 0 adds none.
	EXPECT_EQ(rig.changed(), 5);
	EXPECT_EQ(rig.Combo->getListBox(), nullptr);

	// Set silently to nothing, to prepare the key below.
	rig.Combo->setSelected(-1);
	EXPECT_FALSE(rig.key(EKC_KEY_A, true)) << "other keys go on";
	EXPECT_EQ(rig.Combo->getSelected(), 0) << "but select the first item when nothing was";

	rig.key(EKC_SPACE, true);
	// The release matters, since the list opens on it and not on the press.
	rig.key(EKC_SPACE, false);
	EXPECT_NE(rig.Combo->getListBox(), nullptr) << "a released Space opens it";
}

TEST(ComboBox, WithoutASkinTheArrowIsFifteenPixelsAndNothingFails)
{
	ComboRig rig;
	rig.Env->setSkin(nullptr);
	rig.add(2);
	// The right edge stays 2 pixels inside the width of 150, at 148, and 148 - 15 = 133.
	EXPECT_EQ(rig.Combo->getListButton()->getRelativePosition(), Rect(133, 2, 148, 18));
	rig.clickArrow();
	ASSERT_NE(rig.Combo->getListBox(), nullptr);
	// Two items at one pixel each make the list end at 20 + 2 = 22.
	EXPECT_EQ(rig.Combo->getListBox()->getRelativePosition(), Rect(0, 20, 150, 22)) << "one pixel per row";
	// Emptied here so that only the records of the next draw count.
	rig.Recorder.clear();
	rig.Env->drawAll();
	EXPECT_TRUE(rig.Recorder.Records.empty());
	rig.clickArrow();
	EXPECT_EQ(rig.Combo->getListBox(), nullptr);
}

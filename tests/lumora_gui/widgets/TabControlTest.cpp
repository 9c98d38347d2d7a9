// Tab controls with the fixture font of 10 x 12 glyphs (a four-letter tab is 60 wide): pages
// placed by number, the active page, the scroll arrows, clicks on the row, the sizes, drawing,
// bad page numbers, removing pages and GUI files.
#include <string>

#include <gtest/gtest.h>

#include "fixtures/LogCapture.h"
#include "lumora/gui/CGUITab.h"
#include "lumora/gui/CGUITabControl.h"
#include "lumora/gui/IGUIButton.h"
#include "lumora/io/CAttributes.h"
#include "lumora_gui/GUIRig.h"

using namespace lumora;
using namespace lumora::gui;
using Rect = core::rect<std::int32_t>;

namespace
{
struct TabRig : GUIRig
{
	TabRig() { useFont(fixtureFont(10, 12)); }

	CGUITabControl* control(const Rect& r = Rect(10, 10, 410, 210))
	{
		// The last argument is the control's ID, by which the GUI file test finds it again after
		// loading.
		return static_cast<CGUITabControl*>(Env->addTabControl(r, nullptr, true, true, 1));
	}
	// A page read from a file with the number, under the control.
	CGUITab* readPage(CGUITabControl* control, std::int32_t number, const wchar_t* caption = L"Page")
	{
		// The page is first added in the normal way, then renumbered by reading attributes.
		// Writing its own attributes first fills the bag completely, so only the three changed
		// ones differ.
		CGUITab* page = static_cast<CGUITab*>(Env->addTab(Rect(0, 0, 50, 50), control));
		io::CAttributes bag(Driver);
		page->serializeAttributes(&bag);
		bag.setAttribute("TabNumber", number);
		bag.setAttribute("Caption", caption);
		// Stored as hidden, so a page that is visible afterwards was shown by the control and not
		// by the file.
		bag.setAttribute("Visible", false);
		page->deserializeAttributes(&bag);
		return page;
	}
	// What the skin draws for calls made by draw, as recorded lines.
	template <class Draw>
	std::vector<std::string> linesOf(Draw draw)
	{
		// Each call discards the earlier records, so anything read from the recorder itself must
		// be read before the next call.
		Recorder.clear();
		draw();
		return Recorder.lines();
	}
};

bool containsInOrder(const std::vector<std::string>& all, const std::vector<std::string>& part, std::size_t from = 0)
{
	// The wanted lines must appear in this order, but others may stand between them: a, b is found
	// in a, x, b, while b, a is not. An empty list is always found.
	for (const std::string& line : part)
	{
		while (from < all.size() && all[from] != line)
			++from;
		if (from == all.size())
			return false;
		// Steps past the match, so a line wanted twice must also be present twice.
		++from;
	}
	return true;
}
} // namespace

TEST(TabControl, APageNumberedThreeLeavesThreeEmptyPlacesDrawnAsButtonsWithoutText)
{
	TabRig rig;
	CGUITabControl* control = rig.control();
	CGUITab* page = rig.readPage(control, 3);
	// The list grows to 3 + 1 places, and those before the page stay null.
	EXPECT_EQ(control->getTabCount(), 4);
	for (std::int32_t i = 0; i < 3; ++i)
		EXPECT_EQ(control->getTab(i), nullptr) << i;
	EXPECT_EQ(control->getTab(3), page);
	EXPECT_EQ(control->getActiveTab(), 3);
	EXPECT_TRUE(page->isVisible());

	IGUISkin* skin = rig.Env->getSkin();
	const std::vector<std::string> drawn = rig.linesOf([&] { control->draw(); });
	int glyphs = 0;
	for (const GUIDrawingRecorder::SRecord& r : rig.Recorder.Records)
		glyphs += r.Call.Form == GUIDrawingRecorder::EF_IMAGE;
	EXPECT_EQ(glyphs, 4) << "only the active page has a caption";
	// The reference comes from the same skin call the control is expected to make. The buttons
	// span 12 to 32, 32 to 52 and 52 to 72, and are as high as the tab row, 12 to 44.
	const std::vector<std::string> buttons = rig.linesOf([&] {
		for (std::int32_t i = 0; i < 3; ++i)
			skin->draw3DTabButton(control, false, Rect(12 + 20 * i, 12, 32 + 20 * i, 44), &control->getAbsoluteClippingRect());
	});
	EXPECT_TRUE(containsInOrder(drawn, buttons)) << "three 20-pixel buttons, from two pixels in";
}

TEST(TabControl, AnOccupiedNumberMovesItsPageToTheEndAndTheActivePageAnswersWithoutAnEvent)
{
	TabRig rig;
	CGUITabControl* control = rig.control();
	IGUITab* first = control->addTab(L"One");
	IGUITab* second = control->addTab(L"Two");
	// One and Two become New, Two, One: only the page whose number was taken moves, the others
	// keep their places.
	CGUITab* intruder = rig.readPage(control, 0, L"New");
	EXPECT_EQ(control->getTabCount(), 3);
	EXPECT_EQ(control->getTab(0), intruder);
	EXPECT_EQ(control->getTab(2), first);
	EXPECT_EQ(first->getNumber(), 2);
	EXPECT_EQ(control->getTab(1), second);

	// Adding pages may have left events behind, so counting starts here.
	rig.Receiver.Events.clear();
	EXPECT_FALSE(control->setActiveTab(-1));
	EXPECT_FALSE(control->setActiveTab(3));
	EXPECT_EQ(control->getActiveTab(), 0);
	// Choosing the page that is already active succeeds but changes nothing, so no event is sent.
	EXPECT_TRUE(control->setActiveTab(0));
	EXPECT_EQ(rig.Receiver.count(EGUI_EVENT_TAB_CHANGED), 0);
	EXPECT_TRUE(control->setActiveTab(second));
	EXPECT_EQ(rig.Receiver.count(EGUI_EVENT_TAB_CHANGED), 1);
	EXPECT_TRUE(second->isVisible());
	EXPECT_FALSE(intruder->isVisible());
	// An element that is not one of the control's pages is refused, even though the call accepts
	// any element.
	EXPECT_FALSE(control->setActiveTab(rig.Env->getRootGUIElement()));
}

TEST(TabControl, ArrowsShowOnlyWhenTheTabsDoNotFit)
{
	TabRig rig;
	CGUITabControl* control = rig.control(Rect(10, 10, 192, 110));
	for (const wchar_t* caption : {L"ABCD", L"EFGH", L"IJKL"})
		control->addTab(caption);
	EXPECT_FALSE(control->isScrollControlShown()) << "2 + 3 x 60 exactly fill 182 pixels";
	EXPECT_FALSE(control->getScrollLeftButton()->isVisible());
	// One pixel narrower, 181 against the 182 needed, is enough to bring up the arrows.
	control->setRelativePosition(Rect(10, 10, 191, 110));
	EXPECT_TRUE(control->isScrollControlShown());
	EXPECT_TRUE(control->getScrollRightButton()->isVisible());

	// The point is taken from the button's own rectangle, so the click still lands if the layout
	// of the arrows changes.
	rig.click(control->getScrollRightButton()->getAbsolutePosition().UpperLeftCorner.X + 2,
			  control->getScrollRightButton()->getAbsolutePosition().UpperLeftCorner.Y + 2);
	EXPECT_EQ(control->getFirstVisibleTab(), 1);
	rig.click(control->getScrollLeftButton()->getAbsolutePosition().UpperLeftCorner.X + 2,
			  control->getScrollLeftButton()->getAbsolutePosition().UpperLeftCorner.Y + 2);
	EXPECT_EQ(control->getFirstVisibleTab(), 0);
}

TEST(TabControl, AClickOnATabActivatesItAndAClickBesideTheTabsGoesToTheParent)
{
	TabRig rig;
	CGUITabControl* control = rig.control();
	control->addTab(L"ABCD");
	control->addTab(L"EFGH");
	// The row starts two pixels in, at 12, so the first tab covers 12 to 72 and x = 100 falls on
	// the second.
	EXPECT_TRUE(rig.mouse(EMIE_LMOUSE_PRESSED_DOWN, 100, 20));
	EXPECT_TRUE(rig.mouse(EMIE_LMOUSE_LEFT_UP, 100, 20)) << "on the second tab, 72 to 132";
	EXPECT_EQ(control->getActiveTab(), 1);
	EXPECT_EQ(rig.Receiver.count(EGUI_EVENT_TAB_CHANGED), 1);
	EXPECT_TRUE(rig.mouse(EMIE_LMOUSE_PRESSED_DOWN, 300, 20)) << "a press is always taken";
	// The release is what picks a tab. With none under the pointer the control does not take it,
	// and the active page stays.
	EXPECT_FALSE(rig.mouse(EMIE_LMOUSE_LEFT_UP, 300, 20)) << "on the row but on no tab";
	EXPECT_EQ(control->getActiveTab(), 1);
}

TEST(TabControl, TheArrowsRoomFollowsWhicheverOfHeightAndAlignmentWasSetLast)
{
	TabRig rig;
	CGUITabControl* control = rig.control();
	EXPECT_EQ(control->getTabHeight(), 32) << "the skin's button height plus 2";
	// The order of these calls is the point: the two setters work out the room by different rules,
	// and the later call decides.
	control->setTabHeight(20);
	control->setTabVerticalAlignment(EGUIA_LOWERRIGHT);
	// 2.5 x 15 is 37.5, cut to 37.
	EXPECT_EQ(control->getScrollAreaWidth(), 37) << "2.5 x the 15-pixel window button";
	control->setTabHeight(20);
	EXPECT_EQ(control->getScrollAreaWidth(), 40) << "2 x the tab height";
	control->setTabHeight(-5);
	EXPECT_EQ(control->getTabHeight(), 0);
	control->setTabHeight(10);
	// With a height of 10 the button shrinks from 15 to 10, and 2.5 x 10 gives 25.
	control->setTabVerticalAlignment(EGUIA_UPPERLEFT);
	EXPECT_EQ(control->getScrollAreaWidth(), 25) << "the button is capped at the tab height";
	// The room ends one pixel before the right edge of the 400 wide control, so the left arrow
	// covers 374 to 384.
	EXPECT_EQ(control->getScrollLeftButton()->getRelativePosition(), Rect(400 - 1 - 25, 0, 400 - 1 - 15, 10));
}

TEST(TabControl, WithoutPagesItDrawsTheFillTheUnbrokenLineAndTheBody)
{
	TabRig rig;
	CGUITabControl* control = rig.control();
	IGUISkin* skin = rig.Env->getSkin();
	const Rect clip = control->getAbsoluteClippingRect();
	const std::vector<std::string> drawn = rig.linesOf([&] { control->draw(); });
	// The expected lines are recorded from the same calls made by hand, so the test checks which
	// calls are made and in what order, without repeating how the skin draws.
	const std::vector<std::string> expected = rig.linesOf([&] {
		lumora::video::C2DDriver::draw2DRectangle(rig.Driver, skin->getColor(EGDC_3D_HIGH_LIGHT), control->getAbsolutePosition(), &clip);
		skin->draw2DRectangle(control, skin->getColor(EGDC_3D_HIGH_LIGHT), Rect(10, 43, 410, 44), &clip);
		skin->draw3DTabBody(control, true, true, control->getAbsolutePosition(), &clip, 32, EGUIA_UPPERLEFT);
	});
	EXPECT_EQ(drawn, expected);

	rig.Env->setSkin(nullptr);
	EXPECT_TRUE(rig.linesOf([&] { control->draw(); }).empty());
	// Without a skin no page is made either, so a caller has to be ready for null.
	EXPECT_EQ(control->addTab(L"No skin"), nullptr);
}

TEST(TabControl, PageNumbersFromFilesAreBoundedWithALogLine)
{
	TabRig rig;
	CGUITabControl* control = rig.control();
	{
		// The inner block ends this capture before the second one starts, so the two messages are
		// looked for separately.
		LogCapture log;
		CGUITab* huge = rig.readPage(control, 2000000000);
		EXPECT_TRUE(log.contains("above"));
		EXPECT_EQ(huge->getNumber(), CGUITabControl::MaxTabNumber);
		// Numbers start at 0, so the highest one allowed gives one more place than its value.
		EXPECT_EQ(control->getTabCount(), CGUITabControl::MaxTabNumber + 1);
	}
	LogCapture log;
	CGUITab* negative = rig.readPage(control, -7);
	EXPECT_TRUE(log.contains("below -1"));
	// The limit applies to the number read, not to adding at the end, so this page may lie one
	// past it.
	EXPECT_EQ(negative->getNumber(), CGUITabControl::MaxTabNumber + 1) << "read as -1: at the end";
	EXPECT_EQ(control->getTab(control->getTabCount() - 1), negative);
}

TEST(TabControl, RemovingPagesKeepsTheActivePageAndTheIndexInRange)
{
	TabRig rig;
	CGUITabControl* control = rig.control();
	IGUITab* a = control->addTab(L"A");
	IGUITab* b = control->addTab(L"B");
	IGUITab* c = control->addTab(L"C");
	control->setActiveTab(2);
	// Removing a page before the active one shifts the rest down. The index has to go from 2 to 1
	// to stay on the same page.
	a->remove();
	EXPECT_EQ(control->getActiveTab(), 1) << "the active page stays active";
	EXPECT_EQ(control->getTab(1), c);
	EXPECT_EQ(c->getNumber(), 1);
	c->remove();
	// Index 1 no longer exists once only B is left, so it is pulled back to 0 and B is shown.
	EXPECT_EQ(control->getActiveTab(), 0) << "the page now in its place, within the list";
	EXPECT_TRUE(b->isVisible());
	b->remove();
	// With no pages left the index is -1, and getTab(0) has to answer null instead of reading an
	// empty list.
	EXPECT_EQ(control->getActiveTab(), -1);
	EXPECT_EQ(control->getTab(0), nullptr);
	control->draw();
}

TEST(TabControl, PagesComeBackFromAGUIFileWithTheActiveOne)
{
	TabRig rig;
	CGUITabControl* control = rig.control();
	control->addTab(L"One");
	IGUITab* two = control->addTab(L"Two", 22);
	two->setTextColor(video::colorFromARGB(0xFF112233));
	control->setActiveTab(1);
	control->setTabHeight(24);
	ASSERT_TRUE(rig.Env->saveGUI("tabs.xml"));

	// A second, fresh environment, so everything found in it must have come from the file.
	TabRig copy;
	std::string bytes = rig.Dir.read("tabs.xml");
	// The file is made over the string's memory, so the string is a named variable that lives
	// until after the drop.
	io::IReadFile* file = io::createMemoryReadFile(bytes.data(), int(bytes.size()), "tabs.xml", false);
	ASSERT_TRUE(copy.Env->loadGUI(file));
	file->drop();
	// The cast gives null for a missing element as well as for one of another type, and the check
	// after it covers both.
	CGUITabControl* back = dynamic_cast<CGUITabControl*>(copy.Env->getElementById(1));
	ASSERT_NE(back, nullptr);
	ASSERT_EQ(back->getTabCount(), 2);
	EXPECT_EQ(back->getActiveTab(), 1);
	EXPECT_EQ(back->getTabHeight(), 24);
	EXPECT_STREQ(back->getTab(0)->getText(), L"One");
	EXPECT_EQ(back->getTab(1)->getID(), 22);
	EXPECT_EQ(back->getTab(1)->getTextColor().color, video::colorFromARGB(0xFF112233).color);
	// The page that was not active comes back hidden, so only the active one shows after loading.
	EXPECT_FALSE(back->getTab(0)->isVisible());
}

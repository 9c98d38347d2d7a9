// The main menu, the panel, the page arrows and the dialogs over a writer-made movie: which
// releases report which codes, the sounds they ask for, the selected tab and the page counter.
#include "game/menus/MenuWidgetTestSupport.h"

#include "Game/Menus/WidgetArrows.h"
#include "Game/Menus/WidgetConfirm.h"
#include "Game/Menus/WidgetIGMenu.h"
#include "Game/Menus/WidgetMainMenu.h"

namespace menu_widgets_test
{

using NavigationWidgets = MenuWidgetsFixture;

// A disabled button still records its digit and answers the release with a sound of its own, but
// the owner hears nothing. An enabled one reports and leaves the sound list empty.
TEST_F(NavigationWidgets, MainButtonsReportOnlyWhenEnabledAndKeepTheDigit)
{
	WidgetMainMenu menu(&Fx);
	EXPECT_FALSE(visible("widgetMainMenu.btnTwitter"));
	menu.setOwner(&Owner);
	menu.show();
	// The last two arguments are enabled and visible: button 0 is shown but disabled, button 1 is
	// both, button 3 is enabled but hidden.
	menu.setButton(0, kTextA, false, true);
	menu.setButton(1, kTextB, true, true);
	menu.setButton(3, kTextC, true, false);
	EXPECT_FALSE(enabled("widgetMainMenu.btnMain0"));
	EXPECT_EQ(label("widgetMainMenu.btnMain0"), "disabled");
	EXPECT_FALSE(visible("widgetMainMenu.btnMain3"));

	struct SCase
	{
		const char* button;
		int chosen;
		int code; //!< -1: no report
		int sound; //!< -1: none
	};
	// The rows share one menu, so their order matters. btnMain1 sets the chosen digit to 1 and
	// reports it as its code; btnTandry and btnMore have no digit in their names, so the 1 stays
	// while they report 3 and 4.
	const SCase cases[] = {
		{"btnMain0", 0, -1, 94},
		{"btnMain1", 1, 1, -1},
		{"btnTandry", 1, 3, -1},
		{"btnMore", 1, 4, -1},
	};
	for (const SCase& c : cases)
	{
		// Both logs are emptied for each row, so a row is judged by what its own release caused.
		Owner.reports.clear();
		Sounds.sounds.clear();
		RenderFX::Event e = event(std::string("widgetMainMenu.") + c.button, RenderFX::EVENT_RELEASE);
		menu.onEvent(e);
		EXPECT_TRUE(e.handled) << c.button;
		EXPECT_TRUE(MenuManager::getInstance().isCaptureReleaseSet()) << c.button;
		EXPECT_EQ(menu.getChosenButton(), c.chosen) << c.button;
		if (c.code < 0)
			EXPECT_TRUE(Owner.reports.empty()) << c.button;
		else
			EXPECT_EQ(Owner.reports, (std::vector<std::pair<MenuWidget*, int>>{{&menu, c.code}})) << c.button;
		EXPECT_EQ(Sounds.sounds, c.sound < 0 ? std::vector<int>{} : std::vector<int>{c.sound}) << c.button;
	}

	Sounds.sounds.clear();
	RenderFX::Event over = event("widgetMainMenu.btnMain2", RenderFX::EVENT_ROLL_OVER);
	menu.onEvent(over);
	EXPECT_FALSE(over.handled) << "roll-overs are not marked handled";
	EXPECT_TRUE(MenuManager::getInstance().isCursorCaptured());
	EXPECT_EQ(Sounds.sounds, std::vector<int>{95});

	// Button 1 gets the text of the id given to setButton(). The test never sets one for btnMore,
	// so the widget or the movie supplies that text.
	menu.refresh();
	EXPECT_EQ(text("widgetMainMenu.btnMain1.text"), "Bravo");
	EXPECT_EQ(text("widgetMainMenu.btnMore.text"), "More");
}

// With no owner set the widget has to skip the report, yet the release is still consumed and the
// digit 1 is still taken from the button's name.
TEST_F(NavigationWidgets, AReleaseWithoutOwnerIsHandledWithNoReport)
{
	WidgetMainMenu menu(&Fx);
	RenderFX::Event e = event("widgetMainMenu.btnMain1", RenderFX::EVENT_RELEASE);
	menu.onEvent(e);
	EXPECT_TRUE(e.handled);
	EXPECT_EQ(menu.getChosenButton(), 1);
}

TEST_F(NavigationWidgets, ThePanelSelectsOneTabAndReselectsItOnRelease)
{
	WidgetIGMenu panel(&Fx);
	panel.setOwner(&Owner);
	panel.show();
	// The third argument is enabled. Tab 1 is disabled here so that leaving it later can be told
	// apart from leaving an enabled tab; it can still be selected.
	panel.setButton(1, kTextA, false);
	// Selecting also moves the focus to the tab, which is why the checks that follow look at both
	// the label and GetFocus().
	panel.select(0, false);
	EXPECT_EQ(label("widgetIGMenu.groupBoutons.btnMenu0"), "selected");
	EXPECT_EQ(Fx.GetFocus(0), at("widgetIGMenu.groupBoutons.btnMenu0"));

	panel.select(1, false);
	// The old tab, enabled, goes to "activated"; the focus leaving it then plays its "focus_out".
	EXPECT_EQ(label("widgetIGMenu.groupBoutons.btnMenu0"), "focus_out") << "the old tab, enabled";
	EXPECT_EQ(label("widgetIGMenu.groupBoutons.btnMenu1"), "selected");
	panel.select(2, false);
	EXPECT_EQ(label("widgetIGMenu.groupBoutons.btnMenu1"), "disabled") << "the old tab, disabled";

	// The selected tab released: selected again, no report.
	Fx.SetFocus(static_cast<vecta::character*>(nullptr), 0);
	// The focus is dropped and the clip put on "released" by hand, so the "selected" label and the
	// focus found afterwards can only come from onEvent().
	Fx.GotoFrame("widgetIGMenu.groupBoutons.btnMenu2", "released", false);
	RenderFX::Event again = event("widgetIGMenu.groupBoutons.btnMenu2", RenderFX::EVENT_RELEASE);
	panel.onEvent(again);
	EXPECT_TRUE(again.handled);
	EXPECT_TRUE(Owner.reports.empty());
	EXPECT_EQ(label("widgetIGMenu.groupBoutons.btnMenu2"), "selected");
	EXPECT_EQ(Fx.GetFocus(0), at("widgetIGMenu.groupBoutons.btnMenu2"));

	// Releasing another tab reports code 2 and changes the chosen button to 3, while the selected
	// one stays 2. Code 1 is kept for the back button.
	RenderFX::Event other = event("widgetIGMenu.groupBoutons.btnMenu3", RenderFX::EVENT_RELEASE);
	panel.onEvent(other);
	EXPECT_EQ(Owner.reports, (std::vector<std::pair<MenuWidget*, int>>{{&panel, 2}}));
	EXPECT_EQ(panel.getChosenButton(), 3);
	EXPECT_EQ(panel.getSelectedButton(), 2) << "the state decides whether to select it";

	Owner.reports.clear();
	RenderFX::Event back = event("widgetIGMenu.btnBack", RenderFX::EVENT_RELEASE);
	panel.onEvent(back);
	EXPECT_TRUE(back.handled);
	EXPECT_EQ(Owner.reports, (std::vector<std::pair<MenuWidget*, int>>{{&panel, 1}}));

	// The sound list is not cleared between the two roll-overs, so a single 95 covers both: tab 2
	// is selected and stays silent, tab 4 sounds.
	Sounds.sounds.clear();
	RenderFX::Event overSelected = event("widgetIGMenu.groupBoutons.btnMenu2", RenderFX::EVENT_ROLL_OVER);
	panel.onEvent(overSelected);
	RenderFX::Event overOther = event("widgetIGMenu.groupBoutons.btnMenu4", RenderFX::EVENT_ROLL_OVER);
	panel.onEvent(overOther);
	EXPECT_EQ(Sounds.sounds, std::vector<int>{95}) << "no roll-over sound on the selected tab";

	// Unlike the move from tab 0 to tab 1, no "focus_out" follows here, so the old tab is still on
	// "activated" when it is checked.
	panel.select(WidgetIGMenu::kNoButton, false);
	EXPECT_EQ(label("widgetIGMenu.groupBoutons.btnMenu2"), "activated") << "none clears the highlight";
}

TEST_F(NavigationWidgets, TheSelectedTabKeepsItsHighlightThroughFocusChangesButNotThroughClearingTheFocus)
{
	WidgetIGMenu panel(&Fx);
	panel.show();
	panel.select(2, false);
	struct SCase
	{
		int type;
		bool clearing;
		const char* after;
	};
	const SCase cases[] = {
		{RenderFX::EVENT_FOCUS_OUT, false, "selected"},
		{RenderFX::EVENT_FOCUS_IN, false, "selected"},
	};
	for (const SCase& c : cases)
	{
		// The clip is first moved off "selected", as the movie's own focus animation would do, so
		// each row proves that the handler put the highlight back.
		Fx.GotoFrame("widgetIGMenu.groupBoutons.btnMenu2", "focus_out", false);
		RenderFX::Event e = event("widgetIGMenu.groupBoutons.btnMenu2", c.type);
		panel.onEvent(e);
		EXPECT_TRUE(e.handled);
		EXPECT_EQ(label("widgetIGMenu.groupBoutons.btnMenu2"), c.after) << c.type << " " << c.clearing;
	}
	Fx.GotoFrame("widgetIGMenu.groupBoutons.btnMenu3", "focus_out", false);
	RenderFX::Event other = event("widgetIGMenu.groupBoutons.btnMenu3", RenderFX::EVENT_FOCUS_IN);
	panel.onEvent(other);
	EXPECT_EQ(label("widgetIGMenu.groupBoutons.btnMenu3"), "focus_out") << "another tab is left alone";

	// The manager's own panel under an open menu: clearing the focus routes a focus-out to it that
	// it leaves alone.
	MenuManager& manager = MenuManager::getInstance();
	manager.pushMenu("OptionVolumes", true);
	// Widget 1 is the manager's own panel, not the local one above. The cast gives null for any
	// other widget type, which the assertion catches before the pointer is used.
	auto* own = dynamic_cast<WidgetIGMenu*>(manager.getWidget(1));
	ASSERT_NE(own, nullptr);
	own->select(2, false);
	// Gaining the focus leaves the highlight in place; checking that first shows that the later
	// "focus_out" label is due to clearFocus().
	Fx.SetFocus("widgetIGMenu.groupBoutons.btnMenu2", 0);
	EXPECT_EQ(label("widgetIGMenu.groupBoutons.btnMenu2"), "selected");
	manager.clearFocus();
	EXPECT_EQ(Fx.GetFocus(0), nullptr);
	EXPECT_EQ(label("widgetIGMenu.groupBoutons.btnMenu2"), "focus_out") << "the clearing's focus-out is ignored";
	// The manager is a singleton, so a menu left open here would still be open for whatever uses
	// it next.
	manager.closeAllMenus(true);
}

TEST_F(NavigationWidgets, ThePanelFillsTitleTabsAndBack)
{
	WidgetIGMenu panel(&Fx);
	// Hiding comes before show() on purpose: it proves that show() makes the tabs visible again
	// and does not just leave them as they were.
	panel.hideButtons();
	EXPECT_FALSE(visible("widgetIGMenu.groupBoutons.btnMenu4"));
	panel.show();
	EXPECT_TRUE(visible("widgetIGMenu.groupBoutons.btnMenu4")) << "showing brings the five tabs back";
	// The old text is planted so that an empty title proves refresh() wrote it. Without it, a
	// field that was never touched could pass as well.
	Fx.SetText("widgetIGMenu.txtTitle.text", "old", false);
	panel.setButton(0, kTextB, true);
	panel.setBackId(kTextC);
	panel.refresh();
	EXPECT_EQ(text("widgetIGMenu.txtTitle.text"), "") << "title -1: the empty text";
	EXPECT_EQ(text("widgetIGMenu.groupBoutons.btnMenu0.text"), "Bravo");
	EXPECT_EQ(text("widgetIGMenu.btnBack.text"), "Charlie");
	panel.setTitleId(kTextA);
	panel.refresh();
	EXPECT_EQ(text("widgetIGMenu.txtTitle.text"), "Alpha");

	// Blanked by hand for the same reason: no refresh() follows, so "Charlie" has to come from
	// disableButtons().
	Fx.SetText("widgetIGMenu.btnBack.text", "", false);
	panel.disableButtons();
	EXPECT_EQ(text("widgetIGMenu.btnBack.text"), "Charlie") << "disabling sets the back text again";
	panel.setGroupFrame("Show5");
	EXPECT_EQ(label("widgetIGMenu.groupBoutons"), "Show5");
}

// The counter shows page + 1 over the count, so page 2 of 3 reads "3/3". A new count, or a forced
// call, reports code 2 to the owner.
TEST_F(NavigationWidgets, PageCountsKeepAPageAboveZeroAndShowTheArrowsFromTwoPages)
{
	WidgetArrows arrows(&Fx);
	arrows.setOwner(&Owner);
	arrows.show();
	struct SStep
	{
		int count, page;
		bool force;
		const char* shows;
		bool reported;
		bool arrowsVisible;
	};
	// Each step starts from the page the previous one left. Step 1 goes from page 0 to 2. Step 3
	// keeps that page but lowers it to 1, the last of two, and ignores the requested 0. Step 4
	// lowers it to 0. From page 0 an unforced call takes the requested page if it is in range, so
	// 9 of 4 gives 0; a forced call stays on 0 even though 3 would fit.
	const SStep steps[] = {
		{3, 2, false, "3/3", true, true},
		{3, 0, false, "3/3", false, true},  // the count did not change
		{2, 0, true, "2/2", true, true},    // a page above 0 stays, lowered into range
		{1, 0, false, "1/1", true, false},  // one page: no arrows even while shown
		{4, 9, false, "1/4", true, true},   // from page 0 an out-of-range page gives 0
		{4, 3, true, "1/4", true, true},    // forced from page 0: 0
	};
	for (const SStep& s : steps)
	{
		Owner.reports.clear();
		arrows.setPageCount(s.count, s.page, s.force);
		arrows.refresh();
		EXPECT_EQ(text("widgetArrows.text"), s.shows) << s.count << " " << s.page << " " << s.force;
		EXPECT_EQ(!Owner.reports.empty() && Owner.reports[0].second == 2, s.reported) << s.count << " " << s.page;
		// show() was called once, before the steps, so the visibility must follow the page count:
		// hidden at one page, back again at four.
		EXPECT_EQ(visible("widgetArrows"), s.arrowsVisible) << s.count;
	}
}

TEST_F(NavigationWidgets, ArrowReleasesWrapAroundAndAreIgnoredDuringASwipe)
{
	WidgetArrows arrows(&Fx);
	// The count is set before the owner, so the report it causes does not reach the owner's list.
	arrows.setPageCount(3, 0, false);
	arrows.setOwner(&Owner);
	arrows.show();
	struct SStep
	{
		const char* button;
		int page;
	};
	// From page 0 of 3, left wraps to 2, right wraps back to 0, right goes on to 1 and left
	// returns to 0. Turning a page reports code 1, where a changed count reports 2.
	const SStep steps[] = {{"btnArrowLeft", 2}, {"btnArrowRight", 0}, {"btnArrowRight", 1}, {"btnArrowLeft", 0}};
	for (const SStep& s : steps)
	{
		Owner.reports.clear();
		Sounds.sounds.clear();
		RenderFX::Event e = event(std::string("widgetArrows.") + s.button, RenderFX::EVENT_RELEASE);
		arrows.onEvent(e);
		EXPECT_TRUE(e.handled);
		EXPECT_EQ(arrows.getPage(), s.page) << s.button;
		EXPECT_EQ(text("widgetArrows.text"), std::to_string(s.page + 1) + "/3") << "refreshed";
		EXPECT_EQ(Owner.reports, (std::vector<std::pair<MenuWidget*, int>>{{&arrows, 1}}));
		EXPECT_EQ(Sounds.sounds, std::vector<int>{95});
	}

	MenuManager::getInstance().pushMenu("Splash", true);
	swipe(Owner);
	ASSERT_TRUE(MenuManager::getInstance().isSwipeInProgress());
	// While a swipe is in progress the release is left unhandled and the page does not move, so
	// one gesture cannot turn pages twice.
	RenderFX::Event swiped = event("widgetArrows.btnArrowLeft", RenderFX::EVENT_RELEASE);
	arrows.onEvent(swiped);
	EXPECT_FALSE(swiped.handled);
	EXPECT_EQ(arrows.getPage(), 0);
	MenuManager::getInstance().update(StateMachine::GetInstance());
	EXPECT_FALSE(MenuManager::getInstance().isSwipeInProgress()) << "the next update ends it";
	MenuManager::getInstance().closeAllMenus(true);
	Owner.reports.clear();

	// Stepping (the swipe's turn) wraps the same way and sounds only with pages to turn.
	arrows.step(true);
	EXPECT_EQ(arrows.getPage(), 2);
	arrows.step(false);
	EXPECT_EQ(arrows.getPage(), 0);

	// A widget whose count was never set has no pages, so the wrap must not be computed from a
	// count of zero; the page stays 0.
	WidgetArrows none(&Fx);
	Sounds.sounds.clear();
	RenderFX::Event empty = event("widgetArrows.btnArrowRight", RenderFX::EVENT_RELEASE);
	none.onEvent(empty);
	EXPECT_EQ(none.getPage(), 0) << "no pages: the button only sounds";
	EXPECT_EQ(Sounds.sounds, std::vector<int>{95});
	// The list still holds the 95 from the release above; a sound from step() would show up as a
	// second entry.
	none.step(false);
	EXPECT_EQ(Sounds.sounds, std::vector<int>{95}) << "stepping no pages is silent";
}

TEST_F(NavigationWidgets, OnlyTheDialogsOwnButtonsAnswer)
{
	WidgetConfirm dialog(&Fx, "widgetConfirm");
	dialog.setOwner(&Owner);
	dialog.show();
	EXPECT_EQ(dialog.getPressedButton(), -1);
	struct SCase
	{
		const char* path;
		bool counts;
		int pressed;
	};
	// The pressed code carries over from row to row: btnYes gives 11, btnNo gives 13, and the rows
	// after them leave 13 alone. A button of this dialog is handled and reported even when it has
	// no code, whereas another dialog's button or a text field is not.
	const SCase cases[] = {
		{"widgetConfirm.btnYes", true, 11},
		{"widgetConfirm.btnNo", true, 13},
		{"widgetConfirm.btnMaybe", true, 13}, // outside the table: the pressed button stays
		{"otherDialog.btnYes", false, 13},
		{"widgetConfirm.txtMessage", false, 13},
	};
	for (const SCase& c : cases)
	{
		Owner.reports.clear();
		RenderFX::Event e = event(c.path, RenderFX::EVENT_RELEASE);
		dialog.onEvent(e);
		EXPECT_EQ(e.handled, c.counts) << c.path;
		EXPECT_EQ(Owner.reports.size(), c.counts ? 1u : 0u) << c.path;
		EXPECT_EQ(dialog.getPressedButton(), c.pressed) << c.path;
	}
	dialog.show();
	EXPECT_EQ(dialog.getPressedButton(), -1) << "each showing starts unanswered";

	// Zero is a real code, that of btnOk, so "no button" has to be tested as -1. Names must match
	// in full: btnYess is not taken for btnYes.
	EXPECT_EQ(WidgetConfirm::codeOf("btnOk"), 0);
	EXPECT_EQ(WidgetConfirm::codeOf("btnIgnore"), 17);
	EXPECT_EQ(WidgetConfirm::codeOf("btnYess"), -1);
}

TEST_F(NavigationWidgets, ThePriceFormShowsTheGroupedAmountInBlueAfterTheMessage)
{
	// The third argument turns on the price form, in which refresh() puts the amount after the
	// message in a font tag.
	WidgetConfirm price(&Fx, "widgetConfirm", true);
	price.setMessageId(kTextA);
	price.setPrice(12345);
	price.refresh();
	EXPECT_EQ(text("widgetConfirm.btnYes.text"), "Yes");
	EXPECT_EQ(text("widgetConfirm.btnNo.text"), "No");
	// The expected text uses the same formatter as the game, so it alone would not notice missing
	// grouping. The search for the plain digits "12345" does.
	const std::string shown = text("widgetConfirm.txtMessage");
	EXPECT_EQ(shown, std::string("Alpha <font color=\"#0000FF\">") + Strings->formatNumber(12345, false, false) + "</font>");
	EXPECT_EQ(shown.find("12345"), std::string::npos) << "grouped: " << shown;
}

} // namespace menu_widgets_test

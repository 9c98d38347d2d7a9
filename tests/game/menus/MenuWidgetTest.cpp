// The base widget and the display widgets over a writer-made movie: showing and hiding with the
// clip's labels, enabling only visible buttons, owner hand-over, the shared dialog clip, the
// text fields each widget fills and the black backdrop's forms.
#include "game/menus/MenuWidgetTestSupport.h"

#include "Game/Menus/WidgetAchievement.h"
#include "Game/Menus/WidgetBlackBox.h"
#include "Game/Menus/WidgetConfirm.h"
#include "Game/Menus/WidgetHelp.h"
#include "Game/Menus/WidgetMainMenu.h"
#include "Game/Menus/WidgetMoney.h"
#include "Game/Menus/WidgetTitle.h"

namespace menu_widgets_test
{

using MenuWidgetTest = MenuWidgetsFixture;

// The shown flag and the clip's visibility are separate: hiding clears the flag at once either
// way, but an animated hide leaves the clip visible to play its label.
TEST_F(MenuWidgetTest, HideAtOnceOrThroughTheHideLabel)
{
	MenuWidget widget(&Fx, "widgetBGMain");
	EXPECT_FALSE(visible("widgetBGMain")) << "construction hides the clip";
	widget.show();
	EXPECT_TRUE(widget.isShown());
	EXPECT_TRUE(visible("widgetBGMain"));
	EXPECT_EQ(label("widgetBGMain"), "show");

	widget.hide(false);
	EXPECT_FALSE(widget.isShown());
	EXPECT_FALSE(visible("widgetBGMain")) << "without animation the clip goes at once";

	// Shown again so that the animated hide starts from a visible clip; the first hide had already
	// taken it away.
	widget.show();
	widget.hide(true);
	EXPECT_FALSE(widget.isShown());
	EXPECT_TRUE(visible("widgetBGMain")) << "the hide animation plays on a visible clip";
	EXPECT_EQ(label("widgetBGMain"), "hide");
	// Enough frames for the hide label to run out. The clip must rest inside that label and not
	// play on into whatever follows it on the timeline.
	frames(4);
	EXPECT_EQ(label("widgetBGMain"), "hide");
	EXPECT_EQ(at("widgetBGMain")->get_play_state(), vecta::character::STOP) << "the label ends in a stop";
}

// A widget whose clip is not in the movie holds a null clip, and so does one without a movie. Its
// methods must accept that, so callers need no check of their own.
TEST_F(MenuWidgetTest, AMissingClipIsNamedOnceAndEveryOperationDoesNothing)
{
	MenuWidget widget(&Fx, "widgetNowhere");
	EXPECT_EQ(widget.getClip(), nullptr);
	EXPECT_TRUE(Log.contains("widgetNowhere"));
	widget.show();
	widget.enableButtons();
	widget.disableButtons();
	widget.hide(true);
	EXPECT_FALSE(widget.isShown());

	MenuWidget noMovie(nullptr, "widgetBGMain");
	noMovie.show();
	EXPECT_EQ(noMovie.getClip(), nullptr);
}

TEST_F(MenuWidgetTest, DisablingLeavesInvisibleButtonsAndEnablingTakesOnlyVisibleOnes)
{
	WidgetMainMenu widget(&Fx);
	widget.show();
	// Made invisible before the buttons are disabled, so the call skips it and it keeps its
	// enabled state.
	at("widgetMainMenu.btnMain1")->set_visible(false);
	widget.disableButtons();
	EXPECT_FALSE(widget.areButtonsEnabled());
	EXPECT_FALSE(enabled("widgetMainMenu.btnMain0"));
	EXPECT_TRUE(enabled("widgetMainMenu.btnMain1")) << "invisible: left as it was";
	EXPECT_FALSE(enabled("widgetMainMenu.btnMain2"));
	EXPECT_EQ(label("widgetMainMenu.btnMain0"), "disabled");

	// The opposite order: this button was disabled while visible and is hidden only now. Enabling
	// passes over it, so the widget can report its buttons enabled while this one is not.
	at("widgetMainMenu.btnMain3")->set_visible(false);
	widget.enableButtons();
	EXPECT_TRUE(widget.areButtonsEnabled());
	EXPECT_TRUE(enabled("widgetMainMenu.btnMain0"));
	EXPECT_TRUE(enabled("widgetMainMenu.btnMain2"));
	EXPECT_FALSE(enabled("widgetMainMenu.btnMain3")) << "invisible when enabling: stays disabled";
	// Holds if the button is disabled or invisible, and fails only when it is both enabled and
	// visible.
	EXPECT_FALSE(enabled("widgetMainMenu.btnTwitter") && visible("widgetMainMenu.btnTwitter"));
}

TEST_F(MenuWidgetTest, OnlyAChangeOfOwnerTellsThePreviousOneWithCodeZero)
{
	MenuWidget widget(&Fx, "widgetBGMain");
	RecordingState other("Other");
	// The first call replaces no owner, so there is nobody to tell; the second changes nothing.
	// Neither leaves a report.
	widget.setOwner(&Owner);
	widget.setOwner(&Owner);
	EXPECT_TRUE(Owner.reports.empty()) << "the same owner again";
	widget.setOwner(&other);
	ASSERT_EQ(Owner.reports.size(), 1u);
	EXPECT_EQ(Owner.reports[0], std::make_pair(&widget, 0));
	// Clearing the owner counts as a change too, so the state that held the widget is told in the
	// same way.
	widget.setOwner(nullptr);
	ASSERT_EQ(other.reports.size(), 1u);
	EXPECT_EQ(other.reports[0].second, 0);
	EXPECT_EQ(widget.getOwner(), nullptr);
}

TEST_F(MenuWidgetTest, TheTwoDialogWidgetsShareOneClip)
{
	WidgetConfirm dialog(&Fx, "widgetConfirm");
	// A second widget on the same clip, as slots 21 and 30 of the widget table are. Flags, message
	// ids and prices are kept per widget, while visibility and text fields belong to the clip.
	WidgetConfirm price(&Fx, "widgetConfirm", true);
	EXPECT_EQ(dialog.getClip(), price.getClip());
	dialog.show();
	EXPECT_TRUE(visible("widgetConfirm"));
	EXPECT_FALSE(price.isShown()) << "each widget keeps its own shown flag";

	dialog.setMessageId(kTextA);
	dialog.refresh();
	EXPECT_EQ(text("widgetConfirm.txtMessage"), "Alpha");
	price.setMessageId(kTextB);
	price.setPrice(5);
	price.refresh();
	// Searching backwards from position 0 can match only at the start, so this checks that the
	// text begins with "Bravo" and leaves open what follows.
	EXPECT_EQ(text("widgetConfirm.txtMessage").rfind("Bravo", 0), 0u) << "the later refresh wins";
	// This widget was never shown itself, yet hiding it still acts on the clip and takes the
	// dialog's picture away.
	price.hide(false);
	EXPECT_FALSE(visible("widgetConfirm")) << "hiding either hides the clip of both";
}

TEST_F(MenuWidgetTest, DisplayWidgetsFillTheirFieldsAndKeepTextsForMinusOne)
{
	WidgetTitle title(&Fx);
	WidgetHelp help(&Fx);
	WidgetMoney money(&Fx);
	WidgetAchievement achievement(&Fx);
	// The fields get a known text first. The ids are still -1, so a refresh that looked them up
	// would replace it.
	Fx.SetText("widgetTitle.text", "before", false);
	Fx.SetText("widgetHelp.text", "before", false);
	Fx.SetText("widgetAchievement.anim.txtName", "before", false);
	title.refresh();
	help.refresh();
	achievement.refresh();
	EXPECT_EQ(text("widgetTitle.text"), "before") << "id -1 is never looked up";
	EXPECT_EQ(text("widgetHelp.text"), "before");
	EXPECT_EQ(text("widgetAchievement.anim.txtName"), "before");
	// The caption does not depend on the name id, so it is filled even while the name is left
	// alone.
	EXPECT_EQ(text("widgetAchievement.anim.txtAchievement"), "Achievement unlocked");

	title.setTextId(kTextA);
	help.setTextId(kTextB);
	achievement.setNameId(kTextC);
	Player rich;
	rich.setMoney(1234567);
	Player::currentPlayer = &rich;
	title.refresh();
	help.refresh();
	achievement.refresh();
	money.refresh();
	EXPECT_EQ(text("widgetTitle.text"), "Alpha");
	EXPECT_EQ(text("widgetHelp.text"), "Bravo");
	EXPECT_EQ(text("widgetAchievement.anim.txtName"), "Charlie");
	EXPECT_EQ(text("widgetMoney.group.txtMoney"), "Money");
	EXPECT_EQ(text("widgetMoney.group.txtAmount"), Strings->formatNumber(1234567, false, false));
	// Guards the line above: if the formatter returned plain digits, both sides there would agree
	// and the missing grouping would go unnoticed.
	EXPECT_NE(text("widgetMoney.group.txtAmount"), "1234567") << "grouped";

	EXPECT_FALSE(achievement.canClose());
	EXPECT_TRUE(title.canClose());
}

TEST_F(MenuWidgetTest, IconsGoToTheirLabelStopped)
{
	WidgetTitle title(&Fx);
	WidgetHelp help(&Fx);
	WidgetAchievement achievement(&Fx);
	title.setIcon("iconB");
	help.setIcon("iconA");
	achievement.setIcon("iconB");
	EXPECT_EQ(label("widgetTitle.icon"), "iconB");
	EXPECT_EQ(label("widgetHelp.icon"), "iconA");
	EXPECT_EQ(label("widgetAchievement.anim.icon"), "iconB");
	EXPECT_EQ(at("widgetTitle.icon")->get_play_state(), vecta::character::STOP);
	// An icon was set above, so this also shows that null takes the clip back to its first frame
	// instead of leaving "iconB" standing.
	title.setIcon(nullptr);
	EXPECT_EQ(at("widgetTitle.icon")->get_current_frame(), 0) << "no label: the first frame";
}

TEST_F(MenuWidgetTest, TheBlackBoxChangesFormOnlyWhileShown)
{
	WidgetBlackBox box(&Fx);
	// A hidden box ignores the call altogether, so a form chosen too early is lost and has to be
	// set again after show().
	box.setWidth(1);
	EXPECT_EQ(box.getWidth(), 0) << "hidden: nothing stored";
	box.show();
	EXPECT_EQ(label("widgetBlackBox"), "show") << "showing later does not play \"wide\"";

	struct SStep
	{
		int form;
		const char* label;
	};
	// The form starts at 0. Going to 1 plays "wide", and asking for 1 again plays nothing. 1 to 0
	// plays "thin", 0 to 2 is stored without a label, and 2 to 0 plays "thin" again.
	const SStep steps[] = {{1, "wide"}, {1, "show"}, {0, "thin"}, {2, "show"}, {0, "thin"}};
	for (const SStep& step : steps)
	{
		box.show(); // back to "show" so that a label played by setWidth is seen
		box.setWidth(step.form);
		EXPECT_EQ(label("widgetBlackBox"), step.label) << "form " << step.form;
		EXPECT_EQ(box.getWidth(), step.form);
	}
}

} // namespace menu_widgets_test

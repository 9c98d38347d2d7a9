// The ask-answer-read protocol of the yes/no dialogs: a question pushes its dialog over the
// asker's screen, the answer pops it, and the asker takes the answer once, on its first frame
// after the dialog closed; an answer nobody asked for is not taken.
#include "game/menus/MenuWidgetTestSupport.h"

#include "Game/Menus/DialogQuestion.h"
#include "Game/Menus/PanelMenuState.h"
#include "Game/Menus/WidgetConfirm.h"

namespace menu_widgets_test
{
namespace
{

class DialogProtocol : public MenuWidgetsFixture
{
protected:
	~DialogProtocol() override
	{
		MenuManager::getInstance().closeAllMenus(true);
		// The flag is static and outlives the fixture, so it is cleared to keep one test's value
		// from reaching the next.
		PanelMenuState::serviceNote = false;
	}

	void release(const std::string& path)
	{
		// The event goes to whichever state is on top, so a dialog's button can be released only
		// while that dialog is open. Some menu has to be open, since the state is not checked for
		// null.
		RenderFX::Event e = event(path, RenderFX::EVENT_RELEASE);
		Fx.GetCurrentState()->OnEvent(e);
	}
	//! One frame of the menus, then the asker's own update reading its question.
	bool frame(DialogQuestion& question, bool& yes)
	{
		// The menus update before the question is read, the order in which an asker's own frame
		// would see them.
		MenuManager::getInstance().update(StateMachine::GetInstance());
		return question.takeAnswer(yes);
	}
	// An empty name stands for no state at all, so a comparison fails instead of reading through a
	// null pointer.
	const char* top() { return Fx.GetCurrentState() != nullptr ? Fx.GetCurrentState()->GetName() : ""; }
	MenuWidget* widget(int index) { return MenuManager::getInstance().getWidget(index); }
};

TEST_F(DialogProtocol, AConfirmOverTheShopKeepsItShownAndItsAnswerArrivesOnceAfterItClosed)
{
	MenuManager& manager = MenuManager::getInstance();
	manager.pushMenu("ServiceWeaponShop", false);
	for (const bool answer : {true, false})
	{
		SCOPED_TRACE(answer);
		// Taken before the question is asked, because the open dialog disables the row. The value
		// is compared again after the answer to show that the row's state came back.
		const bool rowShown = enabled("widgetShop.btnItem0"); // the shop's own rule, money and stock
		DialogQuestion question;
		ASSERT_TRUE(question.ask(kTextB));
		EXPECT_TRUE(question.isPending());
		EXPECT_STREQ(top(), "Confirm");
		EXPECT_EQ(text("widgetConfirm.txtMessage"), "Bravo");
		EXPECT_TRUE(widget(3)->isShown()) << "the shop stays under the dialog";
		EXPECT_FALSE(enabled("widgetShop.btnItem0"));

		// Starting from the opposite of the expected answer means a value that was never written
		// cannot pass for the right one.
		bool yes = !answer;
		EXPECT_FALSE(frame(question, yes)) << "nothing to read while the dialog is open";
		EXPECT_EQ(yes, !answer) << "left untouched";

		release(answer ? "widgetConfirm.btnYes" : "widgetConfirm.btnNo");
		EXPECT_STREQ(top(), "ServiceWeaponShop") << "the answer popped the dialog";
		EXPECT_TRUE(question.isPending()) << "not read on the frame it closed";
		EXPECT_TRUE(widget(3)->isShown());
		EXPECT_EQ(enabled("widgetShop.btnItem0"), rowShown) << "the shop's rows as they were";

		EXPECT_TRUE(frame(question, yes));
		EXPECT_EQ(yes, answer);
		EXPECT_FALSE(question.isPending());
		EXPECT_FALSE(frame(question, yes)) << "one answer, one read";
	}
}

TEST_F(DialogProtocol, AnAnswerReadWithoutItsPendingFlagIsDropped)
{
	MenuManager& manager = MenuManager::getInstance();
	manager.pushMenu("ServiceWeaponShop", false);
	DialogQuestion asked;
	ASSERT_TRUE(asked.ask(kTextA));
	release("widgetConfirm.btnYes");
	// The answer stays in the dialog's state after it closes, where a later asker could find it.
	// What decides whether it is taken is the pending flag each question keeps for itself.
	ASSERT_TRUE(manager.getState("Confirm")->getAnswer()) << "the dialog keeps its yes";

	DialogQuestion other;
	bool yes = false;
	EXPECT_FALSE(other.takeAnswer(yes)) << "another asker never asked";
	EXPECT_FALSE(yes);

	// The first answer was never taken, so this also shows that a question can be asked again
	// while still pending.
	ASSERT_TRUE(asked.ask(kTextA));
	asked.cancel();
	release("widgetConfirm.btnYes");
	EXPECT_FALSE(asked.takeAnswer(yes)) << "a cancelled question is not read";
}

TEST_F(DialogProtocol, APriceQuestionCarriesItsAmountAndAnUnknownDialogPushesNothing)
{
	MenuManager& manager = MenuManager::getInstance();
	manager.pushMenu("ServiceWeaponShop", false);
	DialogQuestion repair("CarRepair");
	ASSERT_TRUE(repair.ask(kTextC, 750));
	EXPECT_STREQ(top(), "CarRepair");
	const auto* price = dynamic_cast<const WidgetConfirm*>(widget(30));
	// The cast gives null if widget 30 is of another type, so the test stops here before using it.
	ASSERT_NE(price, nullptr);
	EXPECT_EQ(price->getMessageId(), kTextC);
	EXPECT_EQ(price->getPrice(), 750);

	// The depth is taken with the CarRepair dialog still open, so an equal depth afterwards shows
	// that the refused questions neither pushed a menu nor closed this one.
	const int depth = manager.getMenuDepth();
	DialogQuestion missing("NoSuchDialog");
	DialogQuestion notADialog("ServiceCarRental");
	EXPECT_FALSE(missing.ask(kTextA));
	EXPECT_FALSE(notADialog.ask(kTextA)) << "a tab has no question to set";
	EXPECT_FALSE(missing.isPending());
	EXPECT_EQ(manager.getMenuDepth(), depth);
}

} // namespace
} // namespace menu_widgets_test

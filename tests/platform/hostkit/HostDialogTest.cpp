/*
 * Drives action sheets and alerts without a user: a test shows a dialog, answers it through the
 * bridge by button index, and the delegate notes what it was told. The bridge tracks which dialog
 * is up and keeps a list of those shown. One delegate object serves both kinds of dialog and
 * notes, at the moment of the call, whether the dialog had already left the screen. Several checks
 * then confirm that a refused answer reaches no delegate.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "bridge/HostBridge.h"
#include "hostui/HostActionSheet.h"
#include "hostui/HostAlertView.h"

namespace
{

// Remembers each answer and whether the dialog was already off the screen when it came.
struct SDialogAnswers : host::IHostActionSheetDelegate, host::IHostAlertViewDelegate
{
	void actionSheetClickedButtonAtIndex(host::HostActionSheet* sheet, int buttonIndex) override
	{
		indexes.push_back(buttonIndex);
		// Has to be read inside the callback; checked afterwards, it could not tell a sheet that
		// left before the call from one that left after it.
		goneFirst.push_back(!sheet->isVisible() && sheet->superview() == nullptr);
		// Lets go of the caller's view while the sheet is still in the middle of answering, so the
		// sheet must not depend on that view after this call.
		if (dropOnAnswer)
			dropOnAnswer->reset();
	}
	void alertViewClickedButtonAtIndex(host::HostAlertView* alert, int buttonIndex) override
	{
		indexes.push_back(buttonIndex);
		goneFirst.push_back(!alert->isVisible());
	}
	std::vector<int> indexes;
	std::vector<bool> goneFirst;
	std::shared_ptr<host::HostView>* dropOnAnswer = nullptr;
};

class HostDialog : public ::testing::Test
{
protected:
	// The bridge is shared by the whole process, so dialogs left from an earlier test would
	// otherwise count as visible or add to the lists.
	void SetUp() override { host::HostBridge::Get().Reset(); }
	void TearDown() override { host::HostBridge::Get().Reset(); }
	host::HostBridge& bridge = host::HostBridge::Get();
	SDialogAnswers answers;
};

TEST_F(HostDialog, ASheetLiesOnTopAlongTheBottomAndLeavesBeforeItsDelegateHearsTheIndex)
{
	auto screen = std::make_shared<host::HostView>(host::SHostRect{0, 0, 320, 480});
	screen->addSubview(std::make_shared<host::HostView>(host::SHostRect{0, 0, 10, 10}));
	auto sheet = std::make_shared<host::HostActionSheet>("Interact", &answers);
	for (const char* title : {"Send Message", "Compare Games", "Cancel"})
		sheet->addButtonWithTitle(title);
	sheet->cancelButtonIndex = 2;
	EXPECT_EQ("Compare Games", sheet->buttonTitleAtIndex(1));
	EXPECT_EQ("", sheet->buttonTitleAtIndex(3));

	sheet->showInView(screen.get());
	ASSERT_EQ(2u, screen->subviews().size());
	EXPECT_EQ(sheet, screen->subviews().back());
	// The sheet is 208 high in a view of 480, so its top is at 272 and its lower edge meets the
	// bottom of the view.
	EXPECT_EQ(480, sheet->frame().y + sheet->frame().height);
	EXPECT_EQ(320, sheet->frame().width);
	EXPECT_EQ(sheet.get(), bridge.VisibleActionSheet());
	EXPECT_NE(std::string::npos, screen->dump().find("ActionSheet (0,272,320,208) title=\"Interact\" buttons=\"Send Message|Compare Games|Cancel\" cancel=2")) << screen->dump();

	// With three buttons the valid indexes are 0 to 2. A refused index leaves the sheet up, which
	// is why the answer 1 that follows still works.
	EXPECT_FALSE(bridge.AnswerActionSheet(3));
	EXPECT_FALSE(bridge.AnswerActionSheet(-1));
	EXPECT_TRUE(bridge.AnswerActionSheet(1));
	EXPECT_EQ((std::vector<int>{1}), answers.indexes);
	EXPECT_EQ((std::vector<bool>{true}), answers.goneFirst);
	EXPECT_EQ(1u, screen->subviews().size());
	EXPECT_EQ(nullptr, bridge.VisibleActionSheet());
	EXPECT_FALSE(bridge.AnswerActionSheet(0));
	EXPECT_FALSE(sheet->clickButtonAtIndex(0));
	// Neither of the two late clicks reached the delegate, so the count stays at the one real
	// answer.
	EXPECT_EQ(1u, answers.indexes.size());
	// The list is a history: the sheet stays in it after it has left the screen.
	EXPECT_EQ(1u, bridge.actionSheets.size());
}

TEST_F(HostDialog, ASheetThatIsNotShownOrHasNoViewTakesNoAnswer)
{
	auto sheet = std::make_shared<host::HostActionSheet>("", &answers);
	sheet->addButtonWithTitle("OK");
	// A valid index is not enough; the sheet also has to be on the screen.
	EXPECT_FALSE(sheet->clickButtonAtIndex(0));
	sheet->showInView(nullptr);
	EXPECT_FALSE(sheet->isVisible());
	// Not held by a shared owner: it cannot go into a view tree.
	host::HostActionSheet loose("", &answers);
	host::HostView screen;
	loose.showInView(&screen);
	EXPECT_FALSE(loose.isVisible());
	EXPECT_TRUE(screen.subviews().empty());
	// A sheet that failed to show is not entered in the history either.
	EXPECT_TRUE(bridge.actionSheets.empty());
	EXPECT_TRUE(answers.indexes.empty());
}

TEST_F(HostDialog, ADelegateMayLetGoOfTheViewTheSheetWasShownIn)
{
	std::shared_ptr<host::HostView> screen = std::make_shared<host::HostView>(host::SHostRect{0, 0, 320, 480});
	auto sheet = std::make_shared<host::HostActionSheet>("t", &answers);
	sheet->addButtonWithTitle("Cancel");
	sheet->showInView(screen.get());
	answers.dropOnAnswer = &screen;
	EXPECT_TRUE(bridge.AnswerActionSheet(0));
	EXPECT_EQ(nullptr, screen);
	EXPECT_EQ((std::vector<int>{0}), answers.indexes);
}

TEST_F(HostDialog, AlertButtonsPutTheCancelButtonFirstAndTheLatestAlertUpIsAnswered)
{
	struct SCase
	{
		const char* cancel;
		std::vector<std::string> others;
		std::vector<std::string> titles;
		int cancelIndex;
	};
	// An empty cancel title adds no button and leaves the index at -1, even if one of the other
	// buttons happens to be called "Cancel". A given title takes index 0 and moves the others up
	// by one.
	const SCase cases[] = {
		{"Cancel", {"OK"}, {"Cancel", "OK"}, 0},
		{"", {"Thumbs up", "Thumbs down", "Cancel"}, {"Thumbs up", "Thumbs down", "Cancel"}, -1},
		{"OK", {}, {"OK"}, 0},
	};
	for (const SCase& c : cases)
	{
		host::HostAlertView alert("", "m", &answers, c.cancel, c.others);
		EXPECT_EQ(c.titles, alert.buttonTitles()) << c.cancel;
		EXPECT_EQ(c.cancelIndex, alert.cancelButtonIndex) << c.cancel;
	}

	auto first = std::make_shared<host::HostAlertView>("", "Rate", &answers, "", std::vector<std::string>{"Thumbs up", "Thumbs down", "Cancel"});
	auto second = std::make_shared<host::HostAlertView>("", "Delete Friend", &answers, "Cancel", std::vector<std::string>{"OK"});
	// Creating an alert does not put it up; until show() there is nothing to answer.
	EXPECT_EQ(nullptr, bridge.VisibleAlertView());
	EXPECT_FALSE(bridge.AnswerAlertView(0));
	first->show();
	second->show();
	EXPECT_EQ(second.get(), bridge.VisibleAlertView());
	// Index 2 exists on the first alert but not on the second, so the refusal shows that the
	// answer goes to the latest alert and does not fall through to the one below.
	EXPECT_FALSE(bridge.AnswerAlertView(2));
	EXPECT_TRUE(bridge.AnswerAlertView(1));
	// Once the second alert is gone the first is on top again, and the same index 2 is now
	// accepted.
	EXPECT_EQ(first.get(), bridge.VisibleAlertView());
	EXPECT_TRUE(bridge.AnswerAlertView(2));
	EXPECT_EQ((std::vector<int>{1, 2}), answers.indexes);
	EXPECT_EQ((std::vector<bool>{true, true}), answers.goneFirst);
	EXPECT_EQ(2u, bridge.alertViews.size());
	// The history is in the order of showing, not of answering, so the second alert is at index 1
	// although it was answered first.
	EXPECT_EQ("Delete Friend", bridge.alertViews[1]->message);
	EXPECT_FALSE(bridge.AnswerAlertView(0));
}

} // namespace

// Test label: threads
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Hub/SendSmsViewController.h"
#include "Hub/TandryHubSender.h"
#include "Hub/TandryHubSignalBack.h"
#include "hostui/HostAlertView.h"
#include "hostui/HostKeyboard.h"
#include "hostui/HostViewAnimations.h"
#include "tandry/support/TandryHubFixture.h"

namespace
{

// Reads links without a hub or server: the function compares the link with the given answer
// address and sorts it into one of three kinds. Name and id are filled only for an answer.
TEST(HubSignalBack, LinksAreReadAsTheirNameAndIdOrClosingOrNeither)
{
	const std::string base = "http://127.0.0.1:8080/tandry/signal-back";
	struct SCase
	{
		std::string link;
		tandry::E_SIGNAL_BACK kind;
		const char* name;
		const char* id;
	};
	// The address is matched without regard to case. An answer needs both values, neither empty,
	// with the name first. Values are returned as they stand: %20 is not decoded, and the id runs
	// to the end of the link, so user_id=7&x=1 gives 7&x=1. A lone question mark already makes the
	// link something other than the closing form.
	const SCase cases[] = {
		{base, tandry::ESB_CLOSE, "", ""},
		{"HTTP://127.0.0.1:8080/TANDRY/Signal-Back", tandry::ESB_CLOSE, "", ""},
		{base + "?user_name=Bob&user_id=42", tandry::ESB_ANSWER, "Bob", "42"},
		{base + "?user_name=Ann%20Lee&user_id=7&x=1", tandry::ESB_ANSWER, "Ann%20Lee", "7&x=1"},
		{base + "?user_name=B&user_id=", tandry::ESB_OTHER, "", ""},
		{base + "?user_name=&user_id=42", tandry::ESB_OTHER, "", ""},
		{base + "?user_id=42&user_name=Bob", tandry::ESB_OTHER, "", ""},
		{base + "?user_name=Bob", tandry::ESB_OTHER, "", ""},
		{base + "?page=2", tandry::ESB_OTHER, "", ""},
		{base + "?", tandry::ESB_OTHER, "", ""},
		{"http://127.0.0.1:8080/tandry/friends/?user_name=Bob&user_id=42", tandry::ESB_OTHER, "", ""},
		{"http://127.0.0.1:8080/tandry/signal", tandry::ESB_OTHER, "", ""},
		{"", tandry::ESB_OTHER, "", ""},
	};
	for (const SCase& c : cases)
	{
		const tandry::SSignalBack answer = tandry::readSignalBack(c.link, base);
		EXPECT_EQ(c.kind, answer.kind) << c.link;
		EXPECT_EQ(c.name, answer.name) << c.link;
		EXPECT_EQ(c.id, answer.id) << c.link;
	}
	// An empty answer address would be a beginning of any link, so it is made to match none.
	EXPECT_EQ(tandry::ESB_OTHER, tandry::readSignalBack(base, "").kind) << "no answer address, no answer";
}

// Like the mail composer's tests, these reset the shared keyboard and animation state on both
// sides of the hub. The friends page, the send address and the page of sent messages are all
// served before the hub opens.
class HubMessageComposer : public TandryHubFixture
{
protected:
	void SetUp() override
	{
		TandryHubFixture::SetUp();
		host::HostKeyboard::Get().reset();
		host::HostViewAnimations::reset();
		// Tests click these links by position: 0 closes, 1 answers with Bob, 2 is an ordinary page
		// link.
		servePage("/tandry/friends/", html("Friends", {address("/tandry/signal-back"), address("/tandry/signal-back?user_name=Bob&user_id=42"),
														address("/tandry/friends/page/2")}));
		servePage("/tandry/messages/send-message", html("Sent", {}, ""));
		servePage("/tandry/messages/sent/iDelete=1", html("Sent messages"));
		open();
	}
	void TearDown() override
	{
		// The hub goes first, so that what its closing does to keyboard and animations is wiped by
		// the resets after it.
		TandryHubFixture::TearDown();
		host::HostKeyboard::Get().reset();
		host::HostViewAnimations::reset();
	}

	// Valid only while the hub holds a composer: after one of the send calls has opened it and
	// before quitTANDRY().
	SendSmsViewController& composer() { return *Hub->smsController; }
	// A view counts as shown when it hangs in another view; a null pointer counts as not shown.
	bool shown(const std::shared_ptr<host::HostView>& view) { return view && view->superview() != nullptr; }
	std::vector<std::string> chipTexts()
	{
		std::vector<std::string> texts;
		for (const auto& chip : composer().recipientsTexFieldsArray)
			texts.push_back(chip->text());
		return texts;
	}
	std::string lastPageLine() { return pageLines().empty() ? std::string() : pageLines().back(); }
	std::string lastBody()
	{
		const std::vector<std::string> raw = Server.pageRequests();
		return raw.empty() ? std::string() : raw.back().substr(raw.back().find("\r\n\r\n") + 4);
	}
	void typeText(const std::string& text)
	{
		// The text view takes the focus first, as it would from a touch, and the keys then go
		// through the same path as real typing.
		composer().smsContentView->becomeFirstResponder();
		composer().smsContentView->type(text);
	}
};

TEST_F(HubMessageComposer, TheFriendsPageAnswersWithARecipientOrClosesAndOtherLinksAreIgnored)
{
	Hub->sendNewMessage(nullptr);
	SendSmsViewController& sms = composer();
	ASSERT_TRUE(sms.addButtonTouchArea->press());
	EXPECT_TRUE(shown(sms.myWebView));
	EXPECT_TRUE(shown(sms.closeButton)) << "the close button stays while the page loads";
	EXPECT_FALSE(sms.smsContentView->isFirstResponder());
	// Loading the page raises the hub's activity count. It must be back at zero on both ways out,
	// the finished load and the close button.
	EXPECT_EQ(1, Hub->browser_haveActivity);
	settle();
	EXPECT_EQ("GET /tandry/friends/?select=yes&udid=" + std::string(kUdid) + " HTTP/1.1", lastPageLine()) << "the fixed identifier setting";
	EXPECT_FALSE(shown(sms.closeButton)) << "a loaded page offers its own way back";
	EXPECT_EQ(0, Hub->browser_haveActivity);
	// The identifier is part of the requested address but must not be written to the log.
	EXPECT_FALSE(Log.contains(kUdid)) << Log.text();

	// The link to page 2 comes first because it leaves the page up, so the answering link can be
	// clicked on the same page afterwards.
	ASSERT_TRUE(sms.myWebView->clickLink(2));
	settle();
	EXPECT_TRUE(shown(sms.myWebView)) << "a link of neither form leaves the page up";
	EXPECT_FALSE(pageRequested("/tandry/friends/page/2")) << "and is not followed";
	EXPECT_TRUE(Log.contains("neither answer form")) << Log.text();

	ASSERT_TRUE(sms.myWebView->clickLink(1));
	settle();
	EXPECT_FALSE(shown(sms.myWebView));
	EXPECT_EQ(std::vector<std::string>{"Bob"}, sms.recipientsNamesArray);
	// The id is stored at the same index as the name, so the message goes to the id while the chip
	// shows the name.
	EXPECT_EQ(std::vector<std::string>{"42"}, sms.recipientsUsersIdArray);
	EXPECT_EQ(std::vector<std::string>{"Bob"}, chipTexts());
	EXPECT_TRUE(sms.smsContentView->isFirstResponder()) << "the text takes the keyboard back";

	sms.showFriends();
	settle();
	ASSERT_TRUE(sms.myWebView->clickLink(0));
	settle();
	EXPECT_FALSE(shown(sms.myWebView)) << "the bare answer closes the page";
	EXPECT_EQ(1u, sms.recipientsNamesArray.size()) << "and adds no one";
	// The answer link is read by the composer and not loaded, so the server sees no request for
	// it.
	EXPECT_FALSE(pageRequested("/tandry/signal-back"));

	// There is no settle() between opening and closing, so the page is still loading when the
	// button takes it away.
	sms.showFriends();
	sms.closeButton->press();
	EXPECT_FALSE(shown(sms.myWebView)) << "the close button takes the loading page away";
	EXPECT_FALSE(shown(sms.closeButton));
	EXPECT_TRUE(sms.smsContentView->isFirstResponder());
	EXPECT_EQ(0, Hub->browser_haveActivity);
	EXPECT_TRUE(Server.violations().empty());
}

TEST_F(HubMessageComposer, SendPostsTheIdsAndTheTextAsOneValueEachThenTheSentPageOpens)
{
	// Opening with an id and a name makes Bob the recipient at once, without a visit to the
	// friends page.
	Hub->sendNewMessageToFriend("42", "Bob");
	typeText("hi");
	ASSERT_TRUE(composer().sendButton->press());
	EXPECT_FALSE(composer().view()->superview()) << "the composer closes at once";
	ASSERT_FALSE(Hub->m_subVC->view()->animations().empty());
	const host::SHostTransition& reveal = Hub->m_subVC->view()->animations().back().transition;
	EXPECT_EQ("reveal", reveal.type);
	EXPECT_EQ("fromBottom", reveal.subtype);
	EXPECT_EQ(0.3, reveal.duration);
	EXPECT_EQ("easeOut", reveal.timing);
	settle();
	const std::vector<std::string> lines = pageLines();
	// The next lines index from the end, so two lines must be there.
	ASSERT_GE(lines.size(), 2u);
	EXPECT_EQ("POST /tandry/messages/send-message HTTP/1.1", lines[lines.size() - 2]);
	EXPECT_EQ("GET /tandry/messages/sent/iDelete=1 HTTP/1.1", lines.back()) << "the sent page opens after the answer";
	EXPECT_EQ(1u, Hub->webViews.size()) << "as the only page";
	const std::vector<std::string> raw = Server.pageRequests();
	// The POST is the last request but one, as the page of sent messages is fetched after it.
	const std::string& post = raw[raw.size() - 2];
	EXPECT_EQ("&user_id[]=42&message=hi", post.substr(post.find("\r\n\r\n") + 4));

	// Both the id and the text try to smuggle in a second recipient. Encoded, & is %26, = is %3D,
	// a space is %20 and + is %2B, so the body still has one id field and one message field. The
	// brackets inside the values stay unencoded.
	Hub->sendNewMessageToFriend("42&user_id[]=99", "Bob");
	typeText("hi&user_id[]=99 = 1+1");
	composer().done();
	settle();
	const std::vector<std::string> again = Server.pageRequests();
	const std::string& injected = again[again.size() - 2];
	EXPECT_EQ("&user_id[]=42%26user_id[]%3D99&message=hi%26user_id[]%3D99%20%3D%201%2B1", injected.substr(injected.find("\r\n\r\n") + 4))
		<< "no value adds a field";
}

TEST_F(HubMessageComposer, AComposerThatGoesBeforeItsAnswerIsNeverCalledAndALongAnswerIsCut)
{
	// The answer of 102400 bytes is longer than the sender keeps, so the stored data must stop at
	// the cap.
	servePage("/tandry/messages/send-message", std::string(100 * 1024, 'x'));
	Hub->sendNewMessageToFriend("42", "Bob");
	typeText("hi");
	composer().done();
	settle();
	EXPECT_EQ(TandryHubSender::kMaxAnswerBytes, composer().receivedData.size());

	Hub->sendNewMessageToFriend("42", "Bob");
	typeText("again");
	composer().done();
	// Closing before settle() means the answer is still on its way when its receiver is destroyed.
	Hub->quitTANDRY(nullptr);   // the composer goes with the hub
	settle();
	EXPECT_FALSE(Hub->smsController);
	// The first message opened the sent page once. The second must add nothing, so the count over
	// the whole test stays at one.
	EXPECT_EQ(1u, [this] {
		std::size_t sent = 0;
		for (const std::string& line : pageLines())
			sent += line.rfind("GET /tandry/messages/sent/", 0) == 0;
		return sent;
	}()) << "no sent page for the answer that came after the composer went";
}

TEST_F(HubMessageComposer, TheRecipientsAreaGrowsToTwoLinesThenScrolls)
{
	Hub->sendNewMessage(nullptr);
	SendSmsViewController& sms = composer();
	// Two such chips cannot share a line, so the number of names is also the number of lines.
	const std::string wide(22, 'w');   // 207 points: one such chip a line
	struct SCase
	{
		const char* what;
		std::vector<std::string> names;
		double frameHeight;
		double contentHeight;
		bool scrolls;
		double addButtonY;
	};
	// Each line adds 30 to the button's position. Two lines need 66, which fits the tallest frame
	// of 71, so nothing scrolls; three need 96 and do.
	const SCase cases[] = {
		{"one line", {"Bob"}, 41, 41, false, 6},
		{"two lines", {wide, wide}, 71, 66, false, 36},
		{"three lines", {wide, wide, wide}, 71, 96, true, 66},
	};
	for (const SCase& c : cases)
	{
		// Drops the recipients of the row before, so each case is laid out from an empty area.
		sms.initArrays();
		for (const std::string& name : c.names)
			sms.addTextFieldWithString(name);
		EXPECT_EQ(c.frameHeight, sms.recipientsScrollView->frame().height) << c.what;
		EXPECT_EQ(c.contentHeight, sms.recipientsScrollView->contentSize.height) << c.what;
		EXPECT_EQ(c.scrolls, sms.recipientsScrollView->scrollEnabled) << c.what;
		EXPECT_EQ(c.addButtonY, sms.addButton->frame().y) << c.what;
		// The touch area begins 7 above the visible button and has to move down with it, or a
		// press on the button would miss.
		EXPECT_EQ(c.addButtonY - 7, sms.addButtonTouchArea->frame().y) << c.what;
	}
	// These checks look at the chips of the last case, which has three lines: the third chip sits
	// at the left edge, two steps of 30 below y 6.
	EXPECT_EQ(207, sms.recipientsTexFieldsArray[0]->frame().width);
	EXPECT_EQ(8, sms.recipientsTexFieldsArray[2]->frame().x);
	EXPECT_EQ(66, sms.recipientsTexFieldsArray[2]->frame().y);
	sms.addTextFieldWithString(std::string(10000, 'n'));
	EXPECT_EQ(290, sms.recipientsTexFieldsArray.back()->frame().width) << "a long name is cut to the widest chip";
}

TEST_F(HubMessageComposer, TheTextBandGrowsUpwardToSixLinesAndNeverShrinksBelowTwo)
{
	Hub->sendNewMessage(nullptr);
	SendSmsViewController& sms = composer();
	EXPECT_EQ(21, sms.lineHeight);
	struct SStep
	{
		const char* what;
		std::string text;
		double fieldHeight;
		double bandY;
		bool scrolls;
	};
	// The field is 21 a line plus 10: two lines give 52, three 73 and six 136, where growth stops
	// and scrolling begins. The band's top is 256 minus that height, so 73 gives 183. The last two
	// rows keep 73, because a jump from three lines straight to one or none leaves the height as
	// it was.
	const SStep steps[] = {
		{"one line", "a", 52, 204, false},
		{"two lines", "a\nb", 52, 204, false},
		{"a third line", "a\nb\nc", 73, 183, false},
		{"a line feed at the end opens a line", "a\nb\nc\n", 94, 162, false},
		{"six lines", "a\nb\nc\nd\ne\nf", 136, 120, false},
		{"a seventh line scrolls", "a\nb\nc\nd\ne\nf\ng", 136, 120, true},
		{"a long line wraps", std::string(28, 'w') + "\nb", 73, 183, false},
		{"back to one line", "a", 73, 183, false},
		{"all text deleted", "", 73, 183, false},
	};
	for (const SStep& step : steps)
	{
		sms.smsContentView->setText(step.text);
		// Called by hand because the text was set by the program; typed keys reach this fit on
		// their own, as the part below shows.
		sms.textViewDidChange(sms.smsContentView.get());
		EXPECT_EQ(step.fieldHeight, sms.smsContentView->frame().height) << step.what;
		EXPECT_EQ(step.bandY, sms.backgroundView->frame().y) << step.what;
		// The band must grow upward only, so its top and its height have to change by the same
		// amount.
		EXPECT_EQ(264, sms.backgroundView->frame().y + sms.backgroundView->frame().height) << step.what << ": the band's bottom stays";
		EXPECT_EQ(step.scrolls, sms.smsContentView->scrollEnabled) << step.what;
	}

	// Typing goes through the same fit; deleting key by key shrinks it to two lines, never one.
	sms.smsContentView->setText("");
	sms.smsContentView->becomeFirstResponder();
	sms.smsContentView->type("1\n2\n3\n4\n5\n6\n7");
	EXPECT_TRUE(sms.smsContentView->scrollEnabled);
	EXPECT_EQ(136, sms.smsContentView->frame().height);
	// Seven lines of 21 are 147 high and the field shows 136, so the view scrolls by 11.
	EXPECT_EQ(147 - 136, sms.smsContentView->contentOffset().y) << "the caret at the end shows the last line";
	// Seven digits and six line feeds make thirteen keys. Going one at a time, the text passes
	// through two lines, which brings the field back to 52 before the last line goes.
	for (int i = 0; i < 13; ++i)
		sms.smsContentView->deleteBackward();
	EXPECT_EQ("", sms.smsContentView->text());
	EXPECT_EQ(52, sms.smsContentView->frame().height);
	EXPECT_EQ(204, sms.backgroundView->frame().y);
}

TEST_F(HubMessageComposer, SendWithoutRecipientOrTextTellsWhyAndSendsNothing)
{
	// A message to one player fixes its recipient, which is why the add button is hidden and its
	// touch area refuses the press.
	Hub->sendNewMessageToFriend("42", "Bob");
	SendSmsViewController& sms = composer();
	EXPECT_TRUE(sms.addButton->hidden);
	EXPECT_FALSE(sms.addButtonTouchArea->press()) << "a message to one player takes no more recipients";
	ASSERT_EQ(1u, sms.recipientsTexFieldsArray.size());
	// The touch removes the recipient although it returns false, which leaves a composer that has
	// nobody to send to.
	EXPECT_FALSE(sms.recipientsTexFieldsArray[0]->tap()) << "a chip never becomes editable";
	EXPECT_TRUE(sms.recipientsTexFieldsArray.empty());
	EXPECT_TRUE(sms.recipientsUsersIdArray.empty());

	const std::size_t before = pageLines().size();
	// Three attempts follow: text without recipient, neither of the two, and neither again in a
	// newly opened general message. The first complains about the recipient, the others about the
	// text.
	typeText("hi");
	sms.done();
	sms.smsContentView->setText("");
	sms.done();
	Hub->sendNewMessage(nullptr);
	// The same composer is used again, so the restrictions of a message to one player have to be
	// undone on this opening.
	EXPECT_FALSE(sms.addButton->hidden);
	EXPECT_TRUE(sms.addButtonTouchArea->enabled);
	sms.done();
	settle();
	// Must hold before the alerts are read by index.
	ASSERT_EQ(3u, Bridge.alertViews.size());
	EXPECT_EQ("Please select at least one recipient", Bridge.alertViews[0]->message);
	EXPECT_EQ("", Bridge.alertViews[0]->title);
	EXPECT_EQ(std::vector<std::string>{"OK"}, Bridge.alertViews[0]->buttonTitles());
	EXPECT_EQ("You cannot send an empty message", Bridge.alertViews[1]->message);
	EXPECT_EQ("You cannot send an empty message", Bridge.alertViews[2]->message) << "empty text wins over no recipient";
	EXPECT_EQ(before, pageLines().size()) << "nothing is sent";
	EXPECT_TRUE(sms.view()->superview()) << "the screen stays";
}

TEST_F(HubMessageComposer, KeyboardNoticesSwitchViewAnimationsOffUntilTheKeyboardIsUp)
{
	Hub->sendNewMessage(nullptr);
	EXPECT_TRUE(composer().smsContentView->isFirstResponder());
	// Switched off by hand before the pending notices are delivered, so that finding it on
	// afterwards can only come from the keyboard having appeared.
	host::HostViewAnimations::setEnabled(false);
	settle();
	EXPECT_EQ((std::vector<std::string>{"willShow", "didShow"}), host::HostKeyboard::Get().delivered());
	EXPECT_TRUE(host::HostViewAnimations::enabled()) << "on once the keyboard has appeared";
	// Cancel closes the composer and sends the keyboard away; its notices again arrive only during
	// settle().
	composer().cancel();
	settle();
	EXPECT_FALSE(host::HostViewAnimations::enabled()) << "off once it has gone";
	EXPECT_FALSE(composer().view()->superview());
	EXPECT_EQ(0u, Server.pageRequests().size() - pageLines().size());
}

} // namespace

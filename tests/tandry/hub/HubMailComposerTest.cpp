// Test label: threads
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Hub/MyUIScrollView.h"
#include "Hub/SendMailViewController.h"
#include "Hub/TableViewController.h"
#include "Hub/TandryHubChip.h"
#include "Hub/TandryHubSender.h"
#include "hostcontacts/HostAddressBook.h"
#include "hostui/HostAlertView.h"
#include "hostui/HostKeyboard.h"
#include "hostui/HostViewAnimations.h"
#include "tandry/support/TandryHubFixture.h"

namespace
{

// Keyboard, view animations and address book are reached through process-wide host objects, so
// what one test leaves there would show up in the next. Setup and teardown therefore clear them
// around the hub's own life.
class HubMailComposer : public TandryHubFixture
{
protected:
	void SetUp() override
	{
		TandryHubFixture::SetUp();
		host::HostKeyboard::Get().reset();
		host::HostViewAnimations::reset();
		// The link to another page is there to be left alone: a test checks that it is not
		// requested. The subject variable is what the composer shows as its subject line.
		servePage("/tandry/games/recommend-via-mail/id/7", html("Preview", {address("/tandry/elsewhere")}, "var sSubject = \"Try Kestrane\";"));
		servePage("/tandry/friends/show-invite-email", html("Invite"));
		open();
	}
	void TearDown() override
	{
		// The people are dropped before the hub is torn down; only the picker test fills the book.
		host::HostAddressBook::Get().people.clear();
		// The hub is closed first and the host state reset afterwards, so that changes made by the
		// closing itself are cleared too.
		TandryHubFixture::TearDown();
		host::HostKeyboard::Get().reset();
		host::HostViewAnimations::reset();
	}

	// Opens the composer with a template and an id, then waits for the preview, so callers find
	// the subject already filled in. The reference stays usable for later openings, because the
	// hub keeps the same composer.
	SendMailViewController& recommend()
	{
		Hub->sendMail(0, "7", address("/tandry/games/recommend-via-mail/id/%@"));
		settle();
		return *Hub->sendMailViewController;
	}
	//! A tap on the recipients area, then the keys.
	void typeAddress(SendMailViewController& mail, const std::string& keys)
	{
		mail.mailScrollView->touchesEnded();
		// The touch is what creates the entry field. This ASSERT leaves only the helper, not the
		// calling test.
		ASSERT_TRUE(mail.textFieldForEdit);
		mail.textFieldForEdit->type(keys);
	}
	std::vector<std::string> chipTexts(SendMailViewController& mail)
	{
		std::vector<std::string> texts;
		for (const auto& chip : mail.recipientsTextFieldsArray)
			texts.push_back(chip->text());
		return texts;
	}
	//! The body of the last request for path.
	std::string lastBodyFor(const std::string& path)
	{
		// Each match overwrites the one before, so the last request wins, and the result is empty
		// when there is none. The space after the path keeps a longer path with the same beginning
		// from matching, and the 4 skips the blank line that ends the headers.
		std::string body;
		for (const std::string& raw : Server.pageRequests())
			if (raw.rfind("POST " + path + " ", 0) == 0)
				body = raw.substr(raw.find("\r\n\r\n") + 4);
		return body;
	}
	std::size_t postsTo(const std::string& path)
	{
		// Adds each comparison as 0 or 1. The whole request line must match, so the GET for the
		// preview at the same path is not counted.
		std::size_t count = 0;
		for (const std::string& line : pageLines())
			count += line == "POST " + path + " HTTP/1.1";
		return count;
	}
	//! Ticks the people of the picker that are shown under these index letters, first row each.
	void tick(SendMailViewController& mail, const std::vector<int>& sections)
	{
		// The picker exists only while it is open, so it must have been shown before anything is
		// ticked.
		ASSERT_TRUE(mail.mailController);
		for (int section : sections)
			mail.mailController->tableViewDidSelectRow(section, 0);
	}
};

TEST_F(HubMailComposer, TypedAddressesBecomeChipsAndGoOutWithTheirTextAsNameAndMail)
{
	SendMailViewController& mail = recommend();
	EXPECT_TRUE(pageRequested("/tandry/games/recommend-via-mail/id/7")) << "the game id fills the placeholder";
	EXPECT_EQ("Try Kestrane", mail.subjectLabel->text);
	EXPECT_EQ(0, Hub->browser_haveActivity);

	// The comma ends the entry in the middle of the typing, so the b behind it has no field to go
	// to and appears in no chip.
	typeAddress(mail, "a@x,b");
	EXPECT_EQ(std::vector<std::string>{"a@x"}, chipTexts(mail)) << "the comma commits and is not typed";
	EXPECT_FALSE(mail.textFieldForEdit) << "the entry field went with the comma";
	EXPECT_EQ(40, mail.recipientsTextFieldsArray[0]->frame().x);
	// The sum is 45.5 and the fraction is dropped, giving 45.
	EXPECT_EQ(45, mail.recipientsTextFieldsArray[0]->frame().width) << "25.5 points of text and 20, whole points";

	typeAddress(mail, "b@y.example-1");
	// The new field starts at the cursor that the first chip left behind, on the same line.
	EXPECT_EQ(mail.cursorX, mail.textFieldForEdit->frame().x);
	EXPECT_EQ(130, mail.textFieldForEdit->frame().width) << "the field fits its text";
	EXPECT_EQ(host::EKT_DEFAULT, mail.textFieldForEdit->keyboardType);
	// The keyboard type is still the default one until the keyboard's notices have been delivered,
	// which happens while settling.
	settle();
	EXPECT_EQ(host::EKT_EMAIL_ADDRESS, mail.textFieldForEdit->keyboardType) << "the keyboard about to show is the e-mail one";
	mail.doneSendMailBarButton->press();
	EXPECT_EQ((std::vector<std::string>{"a@x", "b@y.example-1"}), chipTexts(mail)) << "Send commits the typing first";
	EXPECT_FALSE(mail.view()->superview()) << "the composer closes at once";
	// The last animation on the hub's containing view is the one started by closing the composer.
	const host::SHostTransition& reveal = Hub->m_subVC->view()->animations().back().transition;
	EXPECT_EQ("reveal", reveal.type);
	EXPECT_EQ("fromBottom", reveal.subtype);
	EXPECT_EQ(0.3, reveal.duration);
	EXPECT_EQ("easeOut", reveal.timing);
	settle();
	// All addresses come first and the names follow in the same order, so the receiver can pair
	// them by position. A typed recipient has no separate name and its text fills both fields.
	EXPECT_EQ("&email[]=a@x&email[]=b@y.example-1&name[]=a@x&name[]=b@y.example-1", lastBodyFor("/tandry/games/recommend-via-mail/id/7"));
	EXPECT_FALSE(pageRequested("/tandry/elsewhere"));

	// Empty typing adds no one; Return ends it too.
	mail.reinit();
	// The semicolon ends an entry just as the comma does. With nothing typed before it no chip is
	// made, so the next entry is the first recipient.
	typeAddress(mail, ";");
	typeAddress(mail, "c@z");
	mail.textFieldForEdit->pressReturn();
	EXPECT_EQ(std::vector<std::string>{"c@z"}, chipTexts(mail));
}

TEST_F(HubMailComposer, ChipsWrapPastX294AndTheAreaScrollsFromTheSecondLine)
{
	SendMailViewController& mail = recommend();
	// Chips of given widths, laid out from the start.
	auto layOut = [&](const std::vector<int>& widths) {
		// Starts each case with no chips and the cursor at the first position, so rows cannot
		// influence each other.
		mail.reinit();
		for (int width : widths)
		{
			auto chip = tandry::makeChip("x", 290, &mail);
			// The width is forced on the chip so that the cases give exact edges and do not depend
			// on measured text.
			chip->setFrame(host::SHostRect{0, 0, static_cast<double>(width), 25});
			mail.recipientsTextFieldsArray.push_back(chip);
			// Chips and contacts are parallel arrays: each chip needs its contact at the same
			// index, since removing and sending go by position.
			mail.recipientsNamesArray.push_back(tandry::typedContact("x"));
			mail.mailScrollView->addSubview(chip);
		}
		mail.refreshRecipientsList();
	};
	struct SCase
	{
		const char* what;
		std::vector<int> widths;
		double lastX, lastY;
		double contentHeight;
		bool scrolls;
	};
	// The first chip starts at x 40 and chips stand 5 apart. After a width of 155 the next begins
	// at 200 and would end at 300, past 294, so it moves to x 8 one line (30) lower. After 149 it
	// begins at 194, ends at exactly 294 and stays.
	const SCase cases[] = {
		{"one chip", {100}, 40, 6, 65, false},
		{"a 100-wide chip at x 200 wraps", {155, 100}, 8, 36, 96, true},
		{"ending at 294 still fits", {149, 100}, 194, 6, 65, false},
		{"three lines", {250, 250, 250}, 8, 66, 126, true},
	};
	for (const SCase& c : cases)
	{
		layOut(c.widths);
		const host::SHostRect& last = mail.recipientsTextFieldsArray.back()->frame();
		EXPECT_EQ(c.lastX, last.x) << c.what;
		EXPECT_EQ(c.lastY, last.y) << c.what;
		EXPECT_EQ(c.contentHeight, mail.mailScrollView->contentSize.height) << c.what;
		EXPECT_EQ(c.scrolls, mail.mailScrollView->scrollEnabled) << c.what;
		EXPECT_EQ(65, mail.mailScrollView->frame().height) << c.what << ": the frame keeps its size";
		// The last subview lies on top, so the button must be put back there after chips are added
		// or it could end up beneath them.
		EXPECT_EQ(mail.addButtonTouchArea, mail.mailScrollView->subviews().back()) << c.what << ": the add button stays on top";
	}

	// Touching a chip removes exactly that recipient and lays the rest out from (40, 6).
	mail.reinit();
	for (const char* text : {"a@x", "b@y", "c@z"})
		typeAddress(mail, std::string(text) + ",");
	typeAddress(mail, "d@w");
	// The fourth address is still being typed when the second chip is touched. Committing it
	// appends it at the end, so index 1 still means b@y and that is the one removed.
	EXPECT_FALSE(mail.recipientsTextFieldsArray[1]->tap()) << "a chip is never edited";
	EXPECT_EQ((std::vector<std::string>{"a@x", "c@z", "d@w"}), chipTexts(mail)) << "the typing was committed first";
	ASSERT_EQ(3u, mail.recipientsNamesArray.size());
	EXPECT_EQ("c@z", tandry::contactMail(mail.recipientsNamesArray[1]));
	EXPECT_EQ(40, mail.recipientsTextFieldsArray[0]->frame().x);
	EXPECT_EQ(6, mail.recipientsTextFieldsArray[0]->frame().y);
	// The first chip starts at 40 and is 45 wide; with the gap of 5 the next one closes up to 90.
	EXPECT_EQ(90, mail.recipientsTextFieldsArray[1]->frame().x);

	mail.addTextFieldWithString(std::string(10000, 'n'));
	EXPECT_EQ(290, mail.recipientsTextFieldsArray.back()->frame().width) << "a long name is cut to the widest chip";
}

TEST_F(HubMailComposer, PickedContactsAreRecipientsOnceInTickOrderAndGoOutEscaped)
{
	// The book is not in alphabetical order, and the person without an address must not reach the
	// picker. The last entry carries & and = in name and address, to show that neither can add a
	// field to the body.
	host::HostAddressBook::Get().people = {
		{"", "B", {"b@y"}},
		{"", "A", {"a@x"}},
		{"", "Nomail", {}},
		{"", "C&name[]=x", {"c@z&email[]=evil@w"}},
	};
	SendMailViewController& mail = recommend();
	mail.addButtonTouchArea->press();
	ASSERT_TRUE(mail.mailController);
	EXPECT_TRUE(mail.mailController->view()->isDescendantOfView(mail.view().get()));
	EXPECT_EQ("Choose mail", mail.mailBar->title);
	EXPECT_EQ("Done", mail.mailBar->rightButton->title);
	EXPECT_EQ(3u, mail.mailController->listOfItems.size()) << "only people with an address";
	// Sections follow the sorted letters (A is 0, B is 1), so ticking 1 before 0 tells tick order
	// apart from list order.
	tick(mail, {1, 0});   // B, then A
	mail.doneSelectMailBarButton->press();
	EXPECT_FALSE(mail.mailController);
	EXPECT_EQ("New message", mail.mailBar->title);
	EXPECT_EQ("Send", mail.mailBar->rightButton->title);
	EXPECT_EQ((std::vector<std::string>{"B", "A"}), chipTexts(mail));

	// The picker opens from this button, from the add button and by a direct call; the test uses
	// each way once.
	mail.openAddressBookButton->press();
	tick(mail, {0, 2});   // A again, and C
	mail.doneSelectMail();
	EXPECT_EQ((std::vector<std::string>{"B", "A", "C&name[]=x"}), chipTexts(mail)) << "a contact ticked in two openings is one recipient";

	mail.showPicker();
	tick(mail, {1});
	mail.cancelSelectMailBarButton->press();
	EXPECT_EQ(3u, mail.recipientsNamesArray.size()) << "cancel adds no one";
	EXPECT_EQ("Send", mail.mailBar->rightButton->title);

	// Sends the recipients gathered over both confirmed openings in a single request.
	mail.doneSendMail();
	settle();
	EXPECT_EQ(1u, postsTo("/tandry/games/recommend-via-mail/id/7"));
	// Inside a value & becomes %26 and = becomes %3D, while brackets and @ stay as they are. The
	// three picked people thus give exactly three email and three name fields.
	EXPECT_EQ("&email[]=b@y&email[]=a@x&email[]=c@z%26email[]%3Devil@w&name[]=B&name[]=A&name[]=C%26name[]%3Dx",
			  lastBodyFor("/tandry/games/recommend-via-mail/id/7"))
		<< "each contact once, every value one value";
}

TEST_F(HubMailComposer, SendWithoutRecipientsAlertsAndTheTemplateAndSubjectHaveTheirDefaults)
{
	SendMailViewController& mail = recommend();
	const std::size_t before = pageLines().size();
	// Opens the entry field without typing, so Send has an empty entry to commit and still finds
	// no recipient.
	typeAddress(mail, "");
	mail.doneSendMail();
	ASSERT_NE(nullptr, Bridge.VisibleAlertView());
	EXPECT_EQ("Please select at least one recipient", Bridge.VisibleAlertView()->message);
	EXPECT_EQ("", Bridge.VisibleAlertView()->title);
	EXPECT_EQ(std::vector<std::string>{"OK"}, Bridge.VisibleAlertView()->buttonTitles());
	EXPECT_TRUE(mail.view()->superview()) << "the screen stays";
	// Waiting before the count gives a request that was wrongly started time to show up.
	settle();
	EXPECT_EQ(before, pageLines().size()) << "nothing is sent";

	// The invitation's template has no placeholder, and its preview no subject.
	Hub->sendMail(1, "1", address("/tandry/friends/show-invite-email"));
	settle();
	// The earlier reference still names the hub's composer after the second opening. Without a
	// placeholder the template is used unchanged, and the id passed with it appears nowhere.
	EXPECT_EQ(address("/tandry/friends/show-invite-email"), mail.address());
	EXPECT_EQ("GET /tandry/friends/show-invite-email HTTP/1.1", pageLines().back());
	// Also shows that the subject of the first preview does not carry over.
	EXPECT_EQ("", mail.subjectLabel->text);
	EXPECT_TRUE(mail.recipientsNamesArray.empty()) << "each opening starts without recipients";

	// Cancel sends nothing and drops the typing.
	typeAddress(mail, "a@x");
	// The address was typed but not committed; Cancel must neither turn it into a recipient nor
	// post it.
	mail.cancelSendMailBarButton->press();
	settle();
	EXPECT_FALSE(mail.view()->superview());
	EXPECT_TRUE(mail.recipientsNamesArray.empty());
	EXPECT_EQ(0u, postsTo("/tandry/friends/show-invite-email"));
	EXPECT_FALSE(host::HostKeyboard::Get().isShown());
	EXPECT_FALSE(host::HostViewAnimations::enabled()) << "animations are off once the keyboard has gone";
}

TEST_F(HubMailComposer, ASendAnswerOverTheCapIsCutAndDropped)
{
	// Replaces the short page from the setup. The same oversized body answers both the preview's
	// GET and the later POST.
	servePage("/tandry/friends/show-invite-email", std::string(TandryHubSender::kMaxAnswerBytes + 5000, 'x'));
	Hub->sendMail(1, "1", address("/tandry/friends/show-invite-email"));
	settle();
	SendMailViewController& mail = *Hub->sendMailViewController;
	typeAddress(mail, "a@x");
	mail.doneSendMail();
	settle();
	// Exactly the cap is kept and the 5000 bytes beyond it are dropped, though the server still
	// sees one ordinary POST.
	EXPECT_EQ(TandryHubSender::kMaxAnswerBytes, mail.receivedData.size());
	EXPECT_EQ(1u, postsTo("/tandry/friends/show-invite-email"));
}

} // namespace

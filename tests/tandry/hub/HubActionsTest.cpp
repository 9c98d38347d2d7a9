// Test label: threads
#include <gtest/gtest.h>

#include <chrono>
#include <thread>

#include "Hub/ChooseAvatarViewController.h"
#include "Hub/InteractViewController.h"
#include "Hub/SendMailViewController.h"
#include "Hub/SendSmsViewController.h"
#include "Hub/TandryHubForm.h"
#include "hostcontacts/HostAddressBook.h"
#include "tandry/support/TandryHubFixture.h"

namespace
{

class HubActions : public TandryHubFixture
{
protected:
	void TearDown() override
	{
		// The address book is one shared object that outlives the test, so people left in it would
		// turn up in whichever test runs next.
		host::HostAddressBook::Get().people.clear();
		TandryHubFixture::TearDown();
	}

	//! The last page request's body, and its request line.
	std::string lastBody()
	{
		// Each entry is a whole request as text. The body starts after the blank line that ends
		// the headers, so the position found is moved on by the four characters of that separator.
		// With no page request yet the result is empty, just as for a request with an empty body.
		const std::vector<std::string> raw = Server.pageRequests();
		return raw.empty() ? std::string() : raw.back().substr(raw.back().find("\r\n\r\n") + 4);
	}
	// Asks isViewLoaded first, so view() is not called on a screen that has none yet. Only a
	// direct child of the container counts.
	bool inContainer(host::HostViewController& screen) { return screen.isViewLoaded() && screen.view()->superview() == Hub->m_subVC->view().get(); }
	const host::SHostLayerAnimation* containerAnimation(const std::string& key)
	{
		// The pointer leads into the container's own list, so read it before another action adds
		// or clears animations. The first match wins when a key occurs twice.
		for (const host::SHostLayerAnimation& animation : Hub->m_subVC->view()->animations())
			if (animation.key == key)
				return &animation;
		return nullptr;
	}
};

TEST_F(HubActions, TheAddressBookSearchPostsEveryFirstAddressInNameOrder)
{
	// The names tell the possible orders apart. By first name, ignoring case and accents, the
	// result is adam, emile, eve, zoe; by last name it would be zoe, adam, eve, emile, and by
	// plain bytes the lower-case adam would come after Zoe. Adam's second address must not be
	// posted.
	host::HostAddressBook::Get().people = {
		{"Zoe", "Adams", {"zoe@x.example"}},
		{"", "", {}},
		{"adam", "Brown", {"adam@x.example", "adam2@x.example"}},
		{"Émile", "Zola", {"emile@x.example"}},
		{"Eve", "Stone", {"eve@x.example&mail[]=victim@y.example"}},
		{"Bob", "Nomail", {}},
	};
	servePage("/tandry/friends/search-friends", html("Found", {}, "var iIdsNo = 0;"));
	open();
	Hub->sendMails();
	settle();
	ASSERT_FALSE(pageLines().empty());
	EXPECT_EQ("POST /tandry/friends/search-friends HTTP/1.1", pageLines().back());
	// The & and = inside Eve's address become %26 and %3D, so the server counts four mail[] values
	// and not five.
	EXPECT_EQ("&mail[]=adam@x.example&mail[]=emile@x.example&mail[]=eve@x.example%26mail[]%3Dvictim@y.example&mail[]=zoe@x.example", lastBody())
		<< "people without an address are skipped, and an address stays one value";
	EXPECT_EQ(1u, Hub->webViews.size()) << "the answer is shown in the current page";
	EXPECT_EQ("Found", Hub->m_titleLabel->text);

	// The hub stays open between the two searches. If the second one sent nothing, lastBody()
	// would still return the four addresses above.
	host::HostAddressBook::Get().people.clear();
	Hub->sendMails();
	settle();
	EXPECT_EQ("", lastBody()) << "an empty address book posts an empty body";
	EXPECT_TRUE(Server.violations().empty()) << Server.violations().front();
}

TEST(HubForm, ValuesStayOneValue)
{
	EXPECT_EQ("a@x.example", tandry::formValue("a@x.example"));
	EXPECT_EQ("Ann%20Lee%26x%3D1%2B%25%3B%23", tandry::formValue("Ann Lee&x=1+%;#"));
	// Bytes above ASCII pass through a form value unchanged, while pathSegment below turns each of
	// them into a percent code.
	EXPECT_EQ("\xC3\x89mile", tandry::formValue("\xC3\x89mile"));
	EXPECT_EQ("Ann_Lee", tandry::pathSegment("Ann_Lee"));
	// Slash, question mark and number sign would end the segment, so they are escaped. The
	// trailing dots stay, because dots matter only when they are the whole segment, as in the next
	// two checks.
	EXPECT_EQ("a%2Fb%3Fc%23..", tandry::pathSegment("a/b?c#.."));
	EXPECT_EQ("%2E%2E", tandry::pathSegment("..")) << "a part of its own cannot climb the path";
	EXPECT_EQ("%2E", tandry::pathSegment("."));
	EXPECT_EQ("%C3%89", tandry::pathSegment("\xC3\x89"));
	// The length is given explicitly because a string built from a literal would stop at the zero
	// byte and be empty.
	EXPECT_EQ("%00", tandry::pathSegment(std::string(1, '\0')));
}

TEST_F(HubActions, TheInteractionSheetGetsThePagesGameOrUser)
{
	servePage("/tandry/", html("Game", {}, "var iGameId = \"77\"; var sGameName = \"Orvalis Racer\"; var sMessage = \"Try it\";"));
	open();
	Hub->recommendGame(nullptr);
	ASSERT_TRUE(Hub->interactViewController);
	InteractViewController& sheet = *Hub->interactViewController;
	EXPECT_TRUE(inContainer(sheet));
	EXPECT_EQ("77", sheet.iGameid);
	EXPECT_EQ("Orvalis Racer", sheet.sGameName);
	EXPECT_EQ("Try it", sheet.sMessage);
	EXPECT_TRUE(sheet.bRecommendGame);
	EXPECT_FALSE(sheet.bInteractFriend);
	Hub->quitTANDRY(nullptr);

	struct Case
	{
		// Written as the page's script would write them, quoted or bare. Only 1 counts as true:
		// the third row's empty text, "yes" and "2" all give false.
		const char* flags;   // values of bIsFriend, bShowAdd, bShowEvaluate
		bool isFriend, showAdd, showRate;
	};
	for (const Case& c : {Case{"\"1\", \"0\", \"1\"", true, false, true}, Case{"0, 1, 0", false, true, false}, Case{"\"\", \"yes\", \"2\"", false, false, false}})
	{
		const std::string values = c.flags;
		std::vector<std::string> v;
		// Cuts the flags at each comma and blank. For "0, 1, 0" the pieces start at 0, 3 and 6;
		// the last one ends at the text's size, 7, which moves start to 9 and ends the loop.
		for (std::size_t start = 0, comma; start <= values.size(); start = comma + 2)
		{
			comma = values.find(", ", start);
			if (comma == std::string::npos)
				comma = values.size();
			v.push_back(values.substr(start, comma - start));
		}
		servePage("/tandry/", html("User", {}, "var iUserId = \"42\"; var sUserName = \"Bob\"; var bIsFriend = " + v[0] + "; var bShowAdd = " + v[1] +
												   "; var bShowEvaluate = " + v[2] + ";"));
		open();
		Hub->m_interactFriendButton->press();
		ASSERT_TRUE(Hub->interactViewController) << c.flags;
		InteractViewController& user = *Hub->interactViewController;
		EXPECT_TRUE(inContainer(user));
		EXPECT_EQ("42", user.userIdString);
		EXPECT_EQ("Bob", user.userNameString);
		EXPECT_FALSE(user.bRecommendGame);
		EXPECT_TRUE(user.bInteractFriend);
		EXPECT_EQ(c.isFriend, user.bIsFriend) << c.flags;
		EXPECT_EQ(c.showAdd, user.bShowAddFriend) << c.flags;
		EXPECT_EQ(c.showRate, user.bShowRate) << c.flags;
		Hub->quitTANDRY(nullptr);
	}
}

TEST_F(HubActions, TheComposersOpenWithTheirRecipientsAndSlideInFromTheTop)
{
	open();
	Hub->sendNewMessageToFriend("42", "Bob");
	ASSERT_TRUE(Hub->smsController);
	// This reference is used across the following calls, which works because the hub reuses the
	// composer until quitTANDRY lets it go.
	SendSmsViewController& sms = *Hub->smsController;
	EXPECT_TRUE(inContainer(sms));
	EXPECT_FALSE(sms.allowAddRecipients);
	EXPECT_EQ(std::vector<std::string>{"Bob"}, sms.recipientsNamesArray);
	EXPECT_EQ(std::vector<std::string>{"42"}, sms.recipientsUsersIdArray);
	ASSERT_EQ(1u, sms.recipientsTexFieldsArray.size());
	EXPECT_EQ("Bob", sms.recipientsTexFieldsArray[0]->text());
	const host::SHostLayerAnimation* slide = containerAnimation("sendsms");
	ASSERT_NE(nullptr, slide);
	EXPECT_EQ("moveIn", slide->transition.type);
	EXPECT_EQ("fromTop", slide->transition.subtype);
	EXPECT_EQ(0.3, slide->transition.duration);
	EXPECT_EQ("easeInEaseOut", slide->transition.timing);

	Hub->sendNewMessageWithText("hello");
	EXPECT_EQ(Hub->smsController.get(), &sms) << "the composer is made once and reused";
	EXPECT_TRUE(sms.allowAddRecipients);
	EXPECT_TRUE(sms.recipientsNamesArray.empty()) << "the recipients start afresh";
	EXPECT_EQ("hello", sms.smsContentView->text());
	// The button opens the composer with no text, so the "hello" of the previous call must not
	// linger.
	Hub->m_NewMessage->press();
	EXPECT_EQ("", sms.smsContentView->text());

	// Set to 1 beforehand, so that the 0 checked below can only come from sendMail.
	Hub->browser_haveActivity = 1;
	Hub->sendMail(1, "1", address("/tandry/friends/show-invite-email"));
	ASSERT_TRUE(Hub->sendMailViewController);
	EXPECT_TRUE(inContainer(*Hub->sendMailViewController));
	EXPECT_EQ(address("/tandry/friends/show-invite-email"), Hub->sendMailViewController->urlView);
	EXPECT_EQ("1", Hub->sendMailViewController->gameId);
	EXPECT_EQ(0, Hub->browser_haveActivity);
	ASSERT_NE(nullptr, containerAnimation("sendmail"));
	EXPECT_EQ("moveIn", containerAnimation("sendmail")->transition.type);

	Hub->quitTANDRY(nullptr);
	EXPECT_FALSE(Hub->smsController || Hub->sendMailViewController) << "the screens go when the hub closes";
}

TEST_F(HubActions, TheAvatarChooserLeavesWhenItCannotStart)
{
	open();
	Hub->browser_haveActivity = 1;
	Hub->openAvatarChooser(true);
	ASSERT_TRUE(Hub->avatarViewController);
	EXPECT_TRUE(Hub->avatarViewController->makePhoto);
	EXPECT_EQ(nullptr, Hub->avatarViewController->view()->superview()) << "no camera: the chooser is not left on screen";
	EXPECT_EQ(0, Hub->browser_haveActivity);
	Hub->openAvatarChooser(false);
	EXPECT_FALSE(Hub->avatarViewController->makePhoto);
	EXPECT_TRUE(inContainer(*Hub->avatarViewController)) << "the library picker starts";

	// Both are put in the content view by hand, so that starting an upload has something to take
	// out and ending it something to put back.
	Hub->m_contentView->addSubview(Hub->m_EditButton);
	Hub->m_contentView->addSubview(Hub->m_EditLabel);
	Hub->startUploadingPhoto();
	EXPECT_EQ(nullptr, Hub->m_EditButton->superview());
	EXPECT_EQ(nullptr, Hub->m_EditLabel->superview());
	Hub->endUploadingPhoto();
	EXPECT_EQ(Hub->m_contentView.get(), Hub->m_EditButton->superview());
	EXPECT_EQ(Hub->m_contentView.get(), Hub->m_EditLabel->superview());
	EXPECT_FALSE(Hub->activityIndicator->isAnimating());
}

TEST_F(HubActions, AnAlertFromAnotherThreadShowsOnTheMainLoop)
{
	open();
	std::thread worker([this] { Hub->startAlert("Download done"); });
	// After the join the worker has finished, but the main loop has not run yet. An alert present
	// at this point would have been shown from the worker's thread; settle() then runs the loop
	// and lets it appear.
	worker.join();
	EXPECT_TRUE(Bridge.alerts.empty()) << "the worker only schedules it";
	settle();
	ASSERT_EQ(1u, Bridge.alerts.size());
	EXPECT_EQ("", Bridge.alerts[0].title);
	EXPECT_EQ("Download done", Bridge.alerts[0].message);
	EXPECT_EQ("OK", Bridge.alerts[0].button);
}

} // namespace

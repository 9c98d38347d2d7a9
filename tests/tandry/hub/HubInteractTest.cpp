/*
 * Drives the hub's interaction sheet from a served page through to the request, screen or alert
 * that a chosen button leads to. A test serves a page whose script variables describe a user or a
 * game, opens the hub, presses a hub button and answers the sheet through the host bridge. It then
 * waits with settle() and compares the server's request lines and the hub's controllers with what
 * it expects. Tests that open more than one sheet close the hub in between, so the next opening
 * starts afresh. Address building and the text tables are checked without opening the hub.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "Hub/FaceBookSessionViewController.h"
#include "Hub/InteractViewController.h"
#include "Hub/SendMailViewController.h"
#include "Hub/SendSmsViewController.h"
#include "Hub/TandryHubTexts.h"
#include "hostui/HostActionSheet.h"
#include "hostsocial/HostSocialScript.h"
#include "hostui/HostAlertView.h"
#include "tandry/support/TandryHubFixture.h"

namespace
{

// The helpers hand out references into the hub and the bridge. A sheet obtained from sheetFor()
// must not be used after quitTANDRY().
class HubInteract : public TandryHubFixture
{
protected:
	//! Opens the hub on a page of a user (or, with game, of a game) and presses its sheet button.
	InteractViewController& sheetFor(const std::string& variables, bool game = false)
	{
		// The page has to be served before open(), because the hub reads the variables from the
		// page it loads, and they decide which buttons the sheet gets.
		servePage("/tandry/", html("Page", {}, variables));
		open();
		// The pressed button selects the sheet's mode: the same controller lists either the game's
		// or the user's choices.
		if (game)
			Hub->m_recommendGameButton->press();
		else
			Hub->m_interactFriendButton->press();
		// EXPECT is used because gtest's ASSERT macros return without a value, which a function
		// returning a reference cannot do.
		EXPECT_TRUE(Hub->interactViewController);
		return *Hub->interactViewController;
	}
	// Writes the flags as 1 or 0, since the page carries them as script numbers, while the id
	// stays a quoted string. user(true, false, true) gives bIsFriend = 1, bShowAdd = 0 and
	// bShowEvaluate = 1.
	static std::string user(bool isFriend, bool showAdd, bool showRate, const std::string& id = "42")
	{
		return "var iUserId = \"" + id + "\"; var sUserName = \"Bob\"; var bIsFriend = " + (isFriend ? "1" : "0") + "; var bShowAdd = " + (showAdd ? "1" : "0") +
			   "; var bShowEvaluate = " + (showRate ? "1" : "0") + ";";
	}
	// Needs a visible sheet, as it dereferences the bridge's pointer; callers check for one first
	// or rely on sheetFor() having just opened it.
	static std::vector<std::string> titles() { return host::HostBridge::Get().VisibleActionSheet()->buttonTitles(); }
	std::string lastPageLine()
	{
		const std::vector<std::string> lines = pageLines();
		return lines.empty() ? std::string() : lines.back();
	}
};

TEST_F(HubInteract, EachSheetListsItsButtonsInIndexOrderWithCancelLast)
{
	struct SCase
	{
		bool isFriend, showAdd, showRate;
		std::vector<std::string> buttons;
	};
	// The friend flag outranks the other two. Row two asks for the add button but gets none
	// because Bob is already a friend, and rows three and four ask for a rating but get none
	// because he is not.
	const SCase cases[] = {
		{true, false, true, {"Invite to play", "Send Message", "Compare Games", "Rate", "Delete Friend", "Cancel"}},
		{true, true, false, {"Invite to play", "Send Message", "Compare Games", "Delete Friend", "Cancel"}},
		{false, true, true, {"Send Message", "Compare Games", "Add as friend", "Cancel"}},
		{false, false, true, {"Send Message", "Compare Games", "Cancel"}},
	};
	for (const SCase& c : cases)
	{
		InteractViewController& sheet = sheetFor(user(c.isFriend, c.showAdd, c.showRate));
		// Stops the test here when no sheet is up, since the next lines read through the pointer.
		ASSERT_NE(nullptr, Bridge.VisibleActionSheet());
		EXPECT_EQ("Interact", Bridge.VisibleActionSheet()->title);
		EXPECT_EQ(c.buttons, titles());
		// Indices count from zero, so the first row's six titles put Cancel at 5 and the last
		// row's three put it at 2.
		EXPECT_EQ(static_cast<int>(c.buttons.size()) - 1, Bridge.VisibleActionSheet()->cancelButtonIndex);
		EXPECT_EQ(sheet.view().get(), Bridge.VisibleActionSheet()->superview()) << "shown in the screen's view";
		Hub->quitTANDRY(nullptr);
		EXPECT_EQ(nullptr, Bridge.VisibleActionSheet()) << "closing the hub takes the sheet away";
	}

	sheetFor("var iGameId = \"7\"; var sMessage = \"Try it\";", true);
	EXPECT_EQ("Recommend game via", Bridge.VisibleActionSheet()->title);
	EXPECT_EQ((std::vector<std::string>{"Email", "Twitter", "Facebook", "Cancel"}), titles());
	Hub->quitTANDRY(nullptr);

	// Asked again, the sheet replaces the one still up.
	InteractViewController& again = sheetFor(user(false, false, false));
	// The first sheet is still unanswered here. A single subview afterwards shows that it was
	// removed and not merely covered.
	again.showActionSheet(nullptr);
	EXPECT_EQ(1u, again.view()->subviews().size());
	EXPECT_EQ(again.actionSheet.get(), Bridge.VisibleActionSheet());
	Hub->quitTANDRY(nullptr);

	// This controller is made without the hub, so neither of the two buttons has given it a mode.
	InteractViewController none;
	none.view();
	none.showActionSheet(nullptr);
	EXPECT_EQ(nullptr, Bridge.VisibleActionSheet()) << "no mode, no sheet";
	EXPECT_TRUE(none.view()->subviews().empty());
}

// What one chosen button does: the page it opens (the request line the server read), or the
// hub's screen it opens, or the alert it asks with.
TEST_F(HubInteract, AChosenButtonLeavesAndOpensItsPageOrScreen)
{
	struct SCase
	{
		bool isFriend, showAdd, showRate;
		int index;
		std::string page;    // the request line, "" for none
		std::string alert;   // the alert's message, "" for none
		bool composer;       // the message composer for Bob, 42
	};
	// The meaning of an index shifts with the flags. Index 3 is Rate when rating is offered, but
	// Delete Friend when it is not, and Cancel moves from 5 to 4 in the same way.
	const SCase cases[] = {
		{true, false, true, 0, "GET /tandry/challenges/create-challenge?challenged_user_id=42 HTTP/1.1", "", false},
		{true, false, true, 1, "", "", true},
		{true, false, true, 2, "GET /tandry/games/compare/uid/42 HTTP/1.1", "", false},
		{true, false, true, 3, "", "Rate", false},
		{true, false, true, 4, "", "Delete Friend", false},
		{true, false, true, 5, "", "", false},
		{true, false, false, 3, "", "Delete Friend", false},
		{true, false, false, 4, "", "", false},
		{false, false, false, 0, "", "", true},
		{false, true, false, 2, "GET /tandry/account/add-friend/uid/42 HTTP/1.1", "", false},
		{false, false, false, 2, "", "", false},
	};
	for (const SCase& c : cases)
	{
		const std::string label = std::to_string(c.isFriend) + std::to_string(c.showAdd) + std::to_string(c.showRate) + " index " + std::to_string(c.index);
		InteractViewController& sheet = sheetFor(user(c.isFriend, c.showAdd, c.showRate));
		// Both counts are taken with the sheet already up, so requests made while opening it are
		// left out and a difference of one can be put down to the button.
		const std::size_t before = pageLines().size();
		const std::size_t alerts = Bridge.alertViews.size();
		ASSERT_TRUE(Bridge.AnswerActionSheet(c.index)) << label;
		// Lets a request started by the button reach the server; counting earlier could miss it.
		settle();
		EXPECT_EQ(nullptr, sheet.view()->superview()) << label << ": the screen leaves whatever the button";
		EXPECT_EQ(c.page.empty() ? before : before + 1, pageLines().size()) << label;
		if (!c.page.empty())
		{
			EXPECT_EQ(c.page, lastPageLine()) << label;
		}
		EXPECT_EQ(c.alert.empty() ? alerts : alerts + 1, Bridge.alertViews.size()) << label;
		// The count above is an EXPECT and lets the test run on, so a missing alert has to be
		// ruled out again before its message is read.
		if (!c.alert.empty() && Bridge.VisibleAlertView() != nullptr)
		{
			EXPECT_EQ(c.alert, Bridge.VisibleAlertView()->message) << label;
		}
		// Evaluated from left to right: a null controller, or one whose view is not loaded, counts
		// as no composer before view() is reached.
		const bool composer = Hub->smsController && Hub->smsController->isViewLoaded() && Hub->smsController->view()->superview() != nullptr;
		EXPECT_EQ(c.composer, composer) << label;
		if (c.composer)
		{
			// Id and name both come from the page's variables and sit at the same position in
			// their two arrays.
			EXPECT_EQ(std::vector<std::string>{"42"}, Hub->smsController->recipientsUsersIdArray);
			EXPECT_EQ(std::vector<std::string>{"Bob"}, Hub->smsController->recipientsNamesArray);
		}
		Hub->quitTANDRY(nullptr);
	}
}

TEST_F(HubInteract, TheAlertsOpenTheRateAndDeletePagesOnlyForTheirButtons)
{
	struct SCase
	{
		int sheetIndex;   // 3 Rate, 4 Delete Friend
		int alertIndex;
		std::string page;
	};
	// Thumbs up sends value 1 and thumbs down value 0. Cancel is the last button of the rating
	// alert (2) but the first of the delete alert (0), so the same index can confirm in one and
	// cancel in the other.
	const SCase cases[] = {
		{3, 0, "GET /tandry/friends/evaluate/fid/42/value/1/iDelete=1 HTTP/1.1"},
		{3, 1, "GET /tandry/friends/evaluate/fid/42/value/0/iDelete=1 HTTP/1.1"},
		{3, 2, ""},
		{4, 1, "GET /tandry/friends/delete-friend/uid/42 HTTP/1.1"},
		{4, 0, ""},
	};
	for (const SCase& c : cases)
	{
		// The sheet must list Rate for the indices 3 and 4 to hold; without it Delete Friend would
		// move up to 3.
		sheetFor(user(true, false, true));
		ASSERT_TRUE(Bridge.AnswerActionSheet(c.sheetIndex));
		ASSERT_NE(nullptr, Bridge.VisibleAlertView());
		// The reference is read only until the alert is answered below.
		const host::HostAlertView& alert = *Bridge.VisibleAlertView();
		EXPECT_EQ("", alert.title);
		const std::vector<std::string> rate = {"Thumbs up", "Thumbs down", "Cancel"}, remove = {"Cancel", "OK"};
		EXPECT_EQ(c.sheetIndex == 3 ? rate : remove, alert.buttonTitles());
		const std::size_t before = pageLines().size();
		ASSERT_TRUE(Bridge.AnswerAlertView(c.alertIndex));
		settle();
		EXPECT_EQ(c.page.empty() ? before : before + 1, pageLines().size()) << c.sheetIndex << "/" << c.alertIndex;
		if (!c.page.empty())
		{
			EXPECT_EQ(c.page, lastPageLine());
		}
		Hub->quitTANDRY(nullptr);
	}

	// Closing the hub while an alert is up takes the alert away: nothing answers to a gone screen.
	sheetFor(user(true, false, true));
	ASSERT_TRUE(Bridge.AnswerActionSheet(3));
	ASSERT_NE(nullptr, Bridge.VisibleAlertView());
	Hub->quitTANDRY(nullptr);
	EXPECT_EQ(nullptr, Bridge.VisibleAlertView());
	// With no alert up there is nothing to answer, and the bridge reports that with false.
	EXPECT_FALSE(Bridge.AnswerAlertView(0));
}

TEST_F(HubInteract, RecommendingMailsTweetsOrPostsTheMessage)
{
	sheetFor("var iGameId = \"7\"; var sGameName = \"Racer\"; var sMessage = \"Try it\";", true);
	ASSERT_TRUE(Bridge.AnswerActionSheet(0));
	ASSERT_TRUE(Hub->sendMailViewController);
	EXPECT_EQ("7", Hub->sendMailViewController->gameId);
	// The address still holds the placeholder, and the id travels beside it in gameId. The mail
	// composer joins the two later, unlike the Twitter address below, which already contains the
	// 7.
	EXPECT_EQ(Server.base() + "/tandry/games/recommend-via-mail/id/" + InteractViewController::kGameIdPlaceholder, Hub->sendMailViewController->urlView);
	Hub->quitTANDRY(nullptr);

	sheetFor("var iGameId = \"7\"; var sMessage = \"Try it\";", true);
	ASSERT_TRUE(Bridge.AnswerActionSheet(1));
	settle();
	EXPECT_EQ("GET /tandry/games/recommend-via-twitter/id/7 HTTP/1.1", lastPageLine());
	Hub->quitTANDRY(nullptr);

	// A saved session with the status permission: the status goes out at once.
	host::HostSocialScript& social = host::HostSocialScript::Get();
	// The script is filled in before the button is pressed, because the Facebook choice starts
	// asking for the user and the permission as soon as it is made.
	social.savedSession = true;
	host::HostSocialScript::SAnswer user, granted;
	user.result.rows = {{{"uid", "77"}, {"name", "Ann Lee"}}};
	// The permission query is answered with the text 1, which lets the status go out without a
	// further question.
	granted.result.value = "1";
	social.answer("facebook.fql.query", user);
	social.answer("facebook.users.hasAppPermission", granted);
	sheetFor("var iGameId = \"7\"; var sMessage = \"Try it\";", true);
	ASSERT_TRUE(Bridge.AnswerActionSheet(2));
	settle();
	ASSERT_TRUE(Hub->faceBookViewController);
	EXPECT_EQ("Try it", Hub->faceBookViewController->statusString);
	const auto& calls = social.calls;
	// Searches by method name because the log also takes the other social calls, so the position
	// of the status call does not matter.
	const auto posted = std::find_if(calls.begin(), calls.end(), [](const host::HostSocialScript::SCall& call) { return call.method == "facebook.users.setStatus"; });
	ASSERT_NE(calls.end(), posted) << "the scripted social client got the status";
	EXPECT_EQ("Try it", posted->params.at("status"));
	Hub->quitTANDRY(nullptr);

	InteractViewController& sheet = sheetFor("var iGameId = \"7\"; var sMessage = \"Try it\";", true);
	// Counted after the sheet is up, so the comparison covers Cancel alone.
	const std::size_t before = pageLines().size();
	ASSERT_TRUE(Bridge.AnswerActionSheet(3));
	settle();
	EXPECT_EQ(before, pageLines().size()) << "Cancel opens nothing";
	EXPECT_EQ(nullptr, sheet.view()->superview());
	EXPECT_FALSE(Hub->sendMailViewController && Hub->sendMailViewController->isViewLoaded() && Hub->sendMailViewController->view()->superview());
}

TEST_F(HubInteract, IdsFromThePageStayOneValueInTheAddresses)
{
	// Made directly and given its ids by hand, since building an address needs neither a page nor
	// an open sheet.
	InteractViewController sheet;
	// Mixes characters that separate fields or path segments with ones that may stay. In the query
	// & and = become %26 and %3D but the slash stays; in a path segment the slash becomes %2F too,
	// so the id cannot add a segment. The characters @, . and - pass in both.
	sheet.userIdString = "4&x=1/../a@b.c-d";
	sheet.iGameid = "7?id=9#";
	// The expected addresses start with the fixture's own service base, so they follow whatever
	// address the test server was given.
	const std::string base = Hub->settings.serviceBase;
	EXPECT_EQ(base + "/tandry/challenges/create-challenge?challenged_user_id=4%26x%3D1/../a@b.c-d", sheet.challengeAddress());
	EXPECT_EQ(base + "/tandry/games/compare/uid/4%26x%3D1%2F..%2Fa@b.c-d", sheet.compareGamesAddress());
	EXPECT_EQ(base + "/tandry/account/add-friend/uid/4%26x%3D1%2F..%2Fa@b.c-d", sheet.addFriendAddress());
	EXPECT_EQ(base + "/tandry/friends/evaluate/fid/4%26x%3D1%2F..%2Fa@b.c-d/value/0/iDelete=1", sheet.rateAddress(0));
	EXPECT_EQ(base + "/tandry/friends/delete-friend/uid/4%26x%3D1%2F..%2Fa@b.c-d", sheet.deleteFriendAddress());
	// An open ? would begin a query and # a fragment, so both are encoded and 7?id=9# remains one
	// path segment.
	EXPECT_EQ(base + "/tandry/games/recommend-via-twitter/id/7%3Fid%3D9%23", sheet.recommendViaTwitterAddress());
	// An id of nothing but two dots would be a step to the parent directory in a path, so here the
	// dots are encoded as well. In the longer id above they could stay, because the encoded
	// slashes keep them inside a larger segment.
	sheet.userIdString = "..";
	EXPECT_EQ(base + "/tandry/games/compare/uid/%2E%2E", sheet.compareGamesAddress());
}

// The rows come from transcribe_hub_texts.py run over the interaction screen's text table.
TEST(HubInteractTexts, EveryLanguageMatchesTheTranscribedTable)
{
	struct SRow
	{
		const char* name;
		// A row with more texts than there are languages does not compile. One with fewer leaves
		// null pointers, which EXPECT_STREQ reports as different from a real text.
		const char* texts[tandry::kHubLanguageCount];
	};
	const SRow transcribed[] = {
#include "tandry/hub/HubInteractTexts.inc"
	};
	struct STable
	{
		const char* name;
		// A pointer to the whole array keeps the number of languages in the type, so a table of
		// another length cannot be entered below.
		const char* const (*texts)[tandry::kHubLanguageCount];
	};
	// Rows are matched by position, so this order has to follow the included file. A text added
	// there needs its entry here at the same place.
	const STable tables[] = {
		{"TXT_RECOMMEND_VIA", &tandry::TXT_RECOMMEND_VIA}, {"TXT_EMAIL", &tandry::TXT_EMAIL},
		{"TXT_INTERACT", &tandry::TXT_INTERACT},           {"TXT_CHALLENGE", &tandry::TXT_CHALLENGE},
		{"TXT_SEND_MESSAGE", &tandry::TXT_SEND_MESSAGE},   {"TXT_COMPARE_GAMES", &tandry::TXT_COMPARE_GAMES},
		{"TXT_RATE", &tandry::TXT_RATE},                   {"TXT_DELETE_FRIEND", &tandry::TXT_DELETE_FRIEND},
		{"TXT_ADD_FRIEND", &tandry::TXT_ADD_FRIEND},       {"TXT_RATE_UP", &tandry::TXT_RATE_UP},
		{"TXT_RATE_DOWN", &tandry::TXT_RATE_DOWN},         {"TXT_TANDRY_CANCEL", &tandry::TXT_TANDRY_CANCEL},
	};
	// The loop uses one index for both arrays, so unequal lengths must end the test before it
	// starts.
	ASSERT_EQ(std::size(tables), std::size(transcribed));
	for (std::size_t t = 0; t < std::size(tables); ++t)
	{
		EXPECT_STREQ(transcribed[t].name, tables[t].name);
		for (int language = 0; language < tandry::kHubLanguageCount; ++language)
			EXPECT_STREQ(transcribed[t].texts[language], (*tables[t].texts)[language]) << tables[t].name << " " << language;
	}
}

TEST_F(HubInteract, TheSheetSpeaksTheHubsLanguage)
{
	servePage("/tandry/", html("Page", {}, user(false, true, false)));
	// The argument selects the language, and it is given before the button press because the sheet
	// takes its texts when it is shown.
	open(2);
	Hub->m_interactFriendButton->press();
	ASSERT_NE(nullptr, Bridge.VisibleActionSheet());
	EXPECT_EQ("Interagieren", Bridge.VisibleActionSheet()->title);
	// Bob is no friend and may be added, which gives three choices and Cancel, so each title is
	// checked in its translated form.
	EXPECT_EQ((std::vector<std::string>{"Nachricht abschicken", "Spiele vergleichen", "Als Freund hinzufügen", "Abbrechen"}), titles());
}

} // namespace

// Test label: threads
#include <gtest/gtest.h>

#include <functional>

#include "Hub/ChooseAvatarViewController.h"
#include "Hub/FaceBookSessionViewController.h"
#include "Hub/SendMailViewController.h"
#include "Hub/TandryHubCommands.h"
#include "TandryManager/TandryProfileFile.h"
#include "TandryManager/TandryState.h"
#include "TandryManager/client/KynoPlayerUser.h"
#include "tandry/support/TandryHubFixture.h"

namespace
{

using HubFilter = TandryHubFixture;

// Counts messages, not occurrences: a message that holds the fragment twice adds one.
int count(const TandryLogCapture& log, const std::string& fragment)
{
	int found = 0;
	for (const std::string& message : log.messages())
		found += message.find(fragment) != std::string::npos ? 1 : 0;
	return found;
}

bool alerted(const host::HostBridge& bridge, const std::string& message)
{
	// The whole text has to match, and earlier alerts count too, since the list is searched from
	// its start.
	for (const auto& alert : bridge.alerts)
		if (alert.message == message)
			return true;
	return false;
}

// Most commands need the service's base address followed by exactly their path, with letter case
// ignored. A query, a fragment or further path parts make the address an ordinary page. Logout is
// looser: it is found with a query behind it, and even inside the query of another site's address.
TEST(HubCommands, KnowsEachCommandByItsWholeAddress)
{
	const std::string base = "http://s.example:8080";
	struct Case
	{
		std::string address;
		TandryHubCommands::E_COMMAND command;
	};
	const Case cases[] = {
		{base + "/tandry/account/signal-choose-photo", TandryHubCommands::EC_CHOOSE_PHOTO},
		{"HTTP://S.EXAMPLE:8080/TANDRY/ACCOUNT/SIGNAL-USER-CAMERA", TandryHubCommands::EC_USER_CAMERA},
		{base + "/tandry/account/signal-upload?x=1", TandryHubCommands::EC_NONE},
		{base + "/tandry/account/signal-download#top", TandryHubCommands::EC_NONE},
		{base + "/tandry/account/facebook-login/id/1/name/Ann", TandryHubCommands::EC_NONE},
		{base + "/tandry/account/facebook-logout", TandryHubCommands::EC_FACEBOOK_LOGOUT},
		{base + "/tandry/friends/signal-facebook-invite", TandryHubCommands::EC_FACEBOOK_INVITE},
		{base + "/tandry/friends/show-invite-email", TandryHubCommands::EC_SHOW_INVITE_EMAIL},
		{base + "/tandry/friends/signal-email-search", TandryHubCommands::EC_EMAIL_SEARCH},
		{base + "/tandry/friends/signal-facebook-search", TandryHubCommands::EC_FACEBOOK_SEARCH},
		{base + "/tandry/logout?after=1", TandryHubCommands::EC_LOGOUT},
		{"http://elsewhere.example/?next=" + base + "/tandry/LOGOUT", TandryHubCommands::EC_LOGOUT},
		{"http://elsewhere.example/tandry/account/signal-upload", TandryHubCommands::EC_NONE},
		{base + "/tandry/", TandryHubCommands::EC_NONE},
	};
	// Comparing the names and not the enum values makes a failure print which command was
	// recognised.
	for (const Case& c : cases)
		EXPECT_STREQ(TandryHubCommands::kCommandNames[c.command], TandryHubCommands::kCommandNames[TandryHubCommands::classify(c.address, base)])
			<< c.address;
}

TEST(HubCommands, MarkersSetTheNextPageChange)
{
	struct Case
	{
		const char* address;
		int transition;
		int pagesToRemove;
		bool noBackground;
	};
	// A transition counts only at the very end of the address, so "&x=1" behind it leaves -1, the
	// value for no marker. Its value ignores case but the word "transition" does not. The iDelete
	// number is found in any place: "iDelete=2&x=3" gives 2, no digits give 0, and a huge number
	// is capped at 999999999. bNoBackground sets the transition to 0 by itself.
	const Case cases[] = {
		{"/tandry/friends/?transition=no_transition", 0, -1, false},
		{"/tandry/friends/?transition=NO_TRANSITION", 0, -1, false},
		{"/tandry/friends/?transition=no_transition&x=1", -1, -1, false},
		{"/tandry/friends/?transition=transition_left", 2, -1, false},
		{"/tandry/friends/?Transition=no_transition", -1, -1, false},
		{"/tandry/friends/evaluate/fid/7/value/1/iDelete=1", -1, 1, false},
		{"/tandry/friends/?iDelete=2&x=3", -1, 2, false},
		{"/tandry/friends/?iDelete=", -1, 0, false},
		{"/tandry/friends/?iDelete=99999999999999", -1, 999999999, false},
		{"/tandry/friends/?transition=transition_left&bNoBackground", 0, -1, true},
		{"/tandry/friends/", -1, -1, false},
	};
	for (const Case& c : cases)
	{
		const TandryHubCommands::SMarkers markers = TandryHubCommands::readMarkers(c.address);
		EXPECT_EQ(c.transition, markers.transition) << c.address;
		EXPECT_EQ(c.pagesToRemove, markers.pagesToRemove) << c.address;
		EXPECT_EQ(c.noBackground, markers.noBackground) << c.address;
	}
}

TEST_F(HubFilter, CommandsRunTheirEffectAndNeverReachTheServer)
{
	const int kFollowed = host::EHNT_LINK_CLICKED;
	const int kScript = host::EHNT_OTHER;
	struct Case
	{
		const char* path;
		int navigation;
		// Polled until it becomes true, since some effects need a message or a page to reach the
		// server first.
		std::function<bool()> effect;   // the command ran
		bool loaded;                    // the address was loaded as a page
		bool previewed = false;         // the mail composer loads it as its preview, the hub does not
	};
	// Built before the table and captured by value in the row that compares the composer's address
	// with it.
	const std::string inviteAddress = address("/tandry/friends/show-invite-email");
	// The last three rows repeat addresses from above with the other kind of navigation. These
	// commands run only when the user follows the link; when a script goes there, the address
	// loads as a page. Their effect is always true because the checks on loading do the work.
	const Case cases[] = {
		{"/tandry/account/signal-choose-photo", kFollowed, [this] { return Hub->avatarViewController && !Hub->avatarViewController->makePhoto; }, false},
		{"/tandry/account/signal-user-camera", kScript, [this] { return Hub->avatarViewController && Hub->avatarViewController->makePhoto; }, false},
		{"/tandry/account/signal-upload", kFollowed, [this] { return alerted(Bridge, "No file to upload"); }, false},
		{"/tandry/account/signal-download", kScript,
		 [this] {
			 // The download has no visible result here, so its effect is the message it sends to
			 // the server, recognised by how it begins.
			 TandryTestServer::SRequest request;
			 return Server.nextRequest(request, 0) && request.decoded.rfind("f|65|", 0) == 0;
		 },
		 false},
		{"/tandry/account/facebook-login", kFollowed, [this] { return Hub->faceBookViewController && Hub->faceBookViewController->m_bLogin; }, false},
		{"/tandry/account/facebook-logout", kScript, [this] { return pageRequested("/tandry/account/facebook-logout/after=yes"); }, false},
		{"/tandry/friends/signal-facebook-invite", kFollowed,
		 [this] { return Hub->faceBookViewController && Hub->faceBookViewController->statusString == "Join me"; }, false},
		{"/tandry/friends/show-invite-email", kFollowed,
		 [this, inviteAddress] {
			 // The composer shows the invitation in its own web view. The server therefore sees a
			 // request for this address although the hub's page never goes there.
			 return Hub->sendMailViewController && Hub->sendMailViewController->urlView == inviteAddress &&
					Hub->sendMailViewController->myWebView->url() == inviteAddress;
		 },
		 false, true},
		{"/tandry/friends/signal-email-search", kFollowed, [this] { return pageRequested("/tandry/friends/search-friends"); }, false},
		{"/tandry/friends/signal-facebook-search", kFollowed,
		 [this] { return Hub->faceBookViewController && Hub->faceBookViewController->m_bSearchFriends; }, false},
		{"/tandry/friends/show-invite-email", kScript, [] { return true; }, true},
		{"/tandry/friends/signal-email-search", kScript, [] { return true; }, true},
		{"/tandry/friends/signal-facebook-search", kScript, [] { return true; }, true},
	};
	for (const Case& c : cases)
	{
		const std::string what = std::string(c.path) + (c.navigation == kFollowed ? " followed" : " by script");
		// One home page serves all rows: its only link is the command, and its script variable
		// supplies the text that the Facebook invitation must carry.
		servePage("/tandry/", html("Home", {address(c.path)}, "var strFacebookInvite = \"Join me\";"));
		open();
		// Gives the upload and download rows a file name to work with. The upload still ends in
		// its alert, as no such file has been written by this test.
		Hub->saveFileName = "saveFile";
		// Taken after open(), so the load of the home page is not counted.
		const std::size_t requestsBefore = pageLines().size();
		if (c.navigation == kFollowed)
			click(0);
		else
			scriptNavigate(address(c.path));
		EXPECT_TRUE(pumpUntil(c.effect)) << what << ": no effect";
		if (c.loaded)
		{
			EXPECT_FALSE(Hub->sendMailViewController || Hub->faceBookViewController) << what << ": a page load runs no command";
			EXPECT_EQ(requestsBefore + 1, pageLines().size()) << what << ": only the page itself is asked for";
		}
		// A command's address must not show up among the requests at all. The Facebook logout row
		// asks for a longer address that begins with the command's path, so this check relies on
		// whole paths being compared.
		EXPECT_EQ(c.loaded || c.previewed, pageRequested(c.path)) << what;
		if (c.previewed)
		{
			EXPECT_NE(address(c.path), current().url()) << what << ": the hub's page never shows it";
		}
		EXPECT_EQ(1u, Hub->webViews.size()) << what << ": no page is pushed";
		// Closing the hub lets the next row start with one page and without the controllers that
		// its effect tests for.
		Hub->quitTANDRY(nullptr);
	}
	EXPECT_TRUE(Server.violations().empty()) << Server.violations().front();
}

TEST_F(HubFilter, LogoutDropsTheRememberedPasswordAndStillLoads)
{
	// Has to come before open(), which takes the remembered login from the profile; bAutologin is
	// checked right after it.
	ASSERT_EQ(1, TandryProfileFile::Save(true, "ann", "secret"));
	servePage("/tandry/", html("Home", {address("/tandry/logout")}));
	open();
	ASSERT_EQ(1, Hub->bAutologin);
	click(0);
	EXPECT_TRUE(pageRequested("/tandry/logout"));
	// Unlike the other commands, logout also goes on to load its address, which adds a second
	// page.
	EXPECT_EQ(2u, Hub->webViews.size());
	char user[17] = {};
	char password[256] = {};
	// Read from the file again, because clearing only the hub's own fields would bring the
	// password back the next time.
	ASSERT_EQ(1, TandryProfileFile::Read(user, sizeof(user), password, sizeof(password)));
	EXPECT_STREQ("ann", user) << "the name is kept";
	EXPECT_STREQ("", password) << "the remembered password is gone";
	EXPECT_EQ(0, Hub->bAutologin);
	EXPECT_EQ("", Hub->mPassword);

	Hub->m_friendsButton->press();
	settle();
	// The blank at the end of the fragment is the one before the HTTP version, so nothing may
	// follow remember_me=0 in the address.
	EXPECT_NE(std::string::npos, pageLines().back().find("&username=ann&pass=&remember_me=0 ")) << "later pages log nobody in";
}

TEST_F(HubFilter, TheAddressMarkersShapeThePageChange)
{
	struct Case
	{
		const char* link;
		const char* subtype;     // the slide of the new page; null: none
		bool oldPageStays;       // the old page stays in view under the new one
	};
	// In the second row the marker is not at the end of the address, so it is ignored and the page
	// slides in from the right as usual. The last row has no slide, and the old page stays beneath
	// the new one.
	const Case cases[] = {
		{"/tandry/a?transition=no_transition", nullptr, false},
		{"/tandry/a?transition=no_transition&x=1", "fromRight", false},
		{"/tandry/a?transition=transition_left", "fromLeft", false},
		{"/tandry/a?bNoBackground", nullptr, true},
	};
	for (const Case& c : cases)
	{
		servePage("/tandry/", html("Home", {c.link}));
		servePage("/tandry/a", html("A"));
		open();
		// A shared copy keeps the old page alive, so its place in the view tree can be asked for
		// after the click.
		const auto home = Hub->webViews[0];
		// Clears what opening the hub may have added, so that the slides counted below belong to
		// the click.
		Hub->m_contentView->removeAllAnimations();
		click(0);
		ASSERT_EQ(2u, Hub->webViews.size()) << c.link;
		const auto& slides = Hub->m_contentView->animations();
		if (c.subtype == nullptr)
			EXPECT_TRUE(slides.empty()) << c.link;
		else if (slides.size() == 1)
			EXPECT_EQ(c.subtype, slides[0].transition.subtype) << c.link;
		else
			ADD_FAILURE() << c.link << ": " << slides.size() << " slides";
		EXPECT_EQ(c.oldPageStays, home->isDescendantOfView(Hub->m_contentView.get())) << c.link;
		// The flag serves a single page change and must be back at 0, or the next page would also
		// leave the old one in view.
		EXPECT_EQ(0, Hub->bNoBackground);
		Hub->quitTANDRY(nullptr);
	}
}

TEST_F(HubFilter, PagesOfAnotherSiteCanNeitherCommandNorLogIn)
{
	// The same test server under the name localhost. The hub takes it for a different site than
	// the one address() names, so no second server is needed.
	const std::string otherSite = "http://localhost:" + std::to_string(Server.port());
	servePage("/tandry/", html("Home", {otherSite + "/tandry/elsewhere"}));
	servePage("/tandry/elsewhere",
			  html("Elsewhere", {address("/tandry/account/signal-download"), address("/tandry/logout"), otherSite + "/tandry/bounce"},
				   "var sUserUid = \"intruder\"; var iUserId = 666; var strUserName = \"eve\"; var strPassword = \"stolen\"; "
				   "var blnRememberMe = 1; var strFacebookMessage = \"spam\";"));
	// The link itself points to the other site, and only the redirect leads to a command of the
	// service. The refusal must therefore also cover addresses reached through a redirect.
	ASSERT_TRUE(Server.redirect("/tandry/bounce", address("/tandry/account/signal-upload")));
	ASSERT_EQ(1, TandryProfileFile::Save(true, "ann", "secret"));
	open();
	click(0);
	ASSERT_EQ(2u, Hub->webViews.size()) << "the other site's page is shown";
	EXPECT_EQ("Elsewhere", Hub->m_titleLabel->text);
	EXPECT_TRUE(Log.contains("a page of another site set login, user or post variables; they are ignored"));
	EXPECT_EQ("ann", Hub->mUsername);
	EXPECT_EQ("secret", Hub->mPassword);
	EXPECT_EQ(nullptr, TandryStateTANDRY::m_user->GetUID()) << "the client's user is not rebound";
	EXPECT_FALSE(Hub->faceBookViewController) << "nothing is posted on Facebook";

	// click counts the links of the page in view, so 0, 1 and 2 are now the download, the logout
	// and the bounce on the other site's page.
	click(0);
	click(1);
	// With a file name set, the upload is not held back for lack of one, and the refusal is what
	// stops it.
	Hub->saveFileName = "saveFile";
	click(2);
	EXPECT_EQ(3, count(Log, "refused")) << "the download and logout links, and the redirect to the upload";
	EXPECT_FALSE(pageRequested("/tandry/logout"));
	EXPECT_EQ(3u, Hub->webViews.size()) << "only the link to the other site's page was followed";
	char user[17] = {};
	char password[256] = {};
	// Checks the file and not just the hub's fields, because a logout would have emptied the
	// password there.
	ASSERT_EQ(1, TandryProfileFile::Read(user, sizeof(user), password, sizeof(password)));
	EXPECT_STREQ("secret", password) << "the other site did not log the user out";
	EXPECT_TRUE(Server.violations().empty());
}

TEST_F(HubFilter, OnlyServicePagesNameAContextButton)
{
	const std::string otherSite = "http://localhost:" + std::to_string(Server.port());
	servePage("/tandry/", html("Home", {otherSite + "/tandry/elsewhere", "/tandry/own"}));
	servePage("/tandry/elsewhere", html("Elsewhere", {}, "var sButton = \"interact-friend\"; var sUserName = \"eve\";"));
	servePage("/tandry/own", html("Own", {}, "var sButton = \"interact-friend\";"));
	open();
	click(0);
	ASSERT_EQ("Elsewhere", Hub->m_titleLabel->text);
	EXPECT_EQ(nullptr, Hub->m_interactFriendButton->superview()) << "another site's page shows no sheet button";
	EXPECT_TRUE(Log.contains("a page of another site named a context button; it is ignored"));
	// Back on the home page, so that click(1) means its second link, the service's own page. That
	// page names the same button, and there it is shown.
	Hub->m_backButton->press();
	click(1);
	ASSERT_EQ("Own", Hub->m_titleLabel->text);
	EXPECT_EQ(Hub->m_contentView.get(), Hub->m_interactFriendButton->superview());
}

TEST_F(HubFilter, AStoreAddressIsHandedToTheSystem)
{
	open();
	// The hub opens no page for a store address; it appears among the addresses handed to the
	// system, and the page count stays at one.
	scriptNavigate(address("/tandry/store/app42"));
	EXPECT_EQ(std::vector<std::string>{address("/tandry/store/app42")}, Bridge.openedUrls);
	EXPECT_EQ(1u, Hub->webViews.size());
}

} // namespace

// Test label: threads
#include <gtest/gtest.h>

#include "Hub/BadgeNumber.h"
#include "Hub/InteractViewController.h"
#include "TandryManager/TandryProfileFile.h"
#include "TandryManager/TandryState.h"
#include "TandryManager/client/KynoPlayerUser.h"
#include "tandry/support/TandryHubFixture.h"

namespace
{

using HubFinish = TandryHubFixture;

// The page's script variables reach the user record when the page finishes: sUserUid becomes the
// uid and iUserId the number text. The trophy request carries the uid only.
TEST_F(HubFinish, ALoggedInUsersPageSendsTheTrophyRequest)
{
	servePage("/tandry/", html("Home", {"/tandry/games/"}, "var sUserUid = \"u77\"; var iUserId = \"4242\";"));
	servePage("/tandry/games/", html("Games"));
	open();
	TandryTestServer::SRequest request;
	ASSERT_TRUE(Server.nextRequest(request));
	EXPECT_EQ("f|86|i|1234|u|u77|", request.decoded);
	// The Games page declares neither variable, so this second finish shows that missing values
	// overwrite nothing.
	click(0);
	EXPECT_STREQ("u77", TandryStateTANDRY::m_user->GetUID()) << "a page without a uid leaves the user as it was";
	EXPECT_EQ("4242", TandryStateTANDRY::m_user->getUserNumberText());
}

TEST_F(HubFinish, TheBadgesShowThePagesCounts)
{
	// One count is a quoted string and the others are plain numbers; both forms must end up as
	// integers in the badges.
	servePage("/tandry/", html("Home", {"/tandry/next"}, "var iInboxMessages = 12; var iGamesMessages = \"3\"; var iFriendsMessages = 105;"));
	servePage("/tandry/next", html("Next"));
	open();
	EXPECT_EQ(12, Hub->inboxBadge->count);
	EXPECT_EQ(3, Hub->gamesBadge->count);
	EXPECT_EQ(105, Hub->friendsBadge->count);
	click(0);
	EXPECT_EQ(0, Hub->inboxBadge->count) << "a page without the count hides the badge";
	EXPECT_EQ(0, Hub->gamesBadge->count);
	EXPECT_EQ(0, Hub->friendsBadge->count);
}

TEST_F(HubFinish, EnteredCredentialsAreRememberedAsTheUserChose)
{
	struct Case
	{
		const char* remember;
		char autologin;
		const char* stored;   // the password the profile gives back
	};
	// The profile gives the password back only for "1". With "0" or an empty choice the read still
	// succeeds and returns the name, but the password is an empty string. The ampersand in pw&1
	// must come through unchanged.
	const Case cases[] = {{"1", 1, "pw&1"}, {"0", 0, ""}, {"", 0, ""}};
	for (const Case& c : cases)
	{
		servePage("/tandry/", html("Login", {}, std::string("var strUserName = \"ann\"; var strPassword = \"pw&1\"; var blnRememberMe = \"") + c.remember + "\";"));
		open();
		EXPECT_EQ("ann", Hub->mUsername) << c.remember;
		EXPECT_EQ("pw&1", Hub->mPassword) << c.remember;
		EXPECT_EQ(c.autologin, Hub->bAutologin) << c.remember;
		char user[17] = {};
		char password[256] = {};
		ASSERT_EQ(1, TandryProfileFile::Read(user, sizeof(user), password, sizeof(password)));
		EXPECT_STREQ("ann", user);
		EXPECT_STREQ(c.stored, password) << c.remember;
		// Each round has to leave the hub, so that the next open() loads the login page served for
		// the next case.
		Hub->quitTANDRY(nullptr);
	}
}

TEST_F(HubFinish, ASentInvitationClosesTheHubOnlyFromTheInteractionScreen)
{
	servePage("/tandry/", html("Home", {"/tandry/invited"}, "var sButton = \"interact-friend\"; var sUserName = \"bob\";"));
	servePage("/tandry/invited", html("Invited", {}, "var bHasSentInvitation = \"1\";"));
	open();
	click(0);
	EXPECT_TRUE(Hub->isInTandry()) << "no interaction screen: nothing happens";
	// Back to Home first: the interaction button and the name bob both come from that page's
	// variables.
	Hub->goBack(nullptr);
	Hub->m_interactFriendButton->press();
	ASSERT_NE(nullptr, Hub->interactViewController);
	EXPECT_EQ("bob", Hub->interactViewController->userNameString);
	// This is the same link as before. Only the interaction screen now being up makes the
	// difference.
	click(0);
	EXPECT_FALSE(Hub->isInTandry());
}

TEST_F(HubFinish, TheSearchFriendsPageListsTheIdsTheServiceDidNotFind)
{
	servePage("/tandry/", html("Home", {"/tandry/friends/search-friends", "/tandry/other"}));
	// The count limits the list: with iIdsNo at 2, the third id, f3, is not taken.
	servePage("/tandry/friends/search-friends", html("Found", {}, "var iIdsNo = 2; var aNotFoundIds = [\"f1\", \"f2\", \"f3\"];"));
	// The same variables under another address, so the test can tell a check of the address from a
	// check of the variables.
	servePage("/tandry/other", html("Other", {}, "var iIdsNo = 2; var aNotFoundIds = [\"x\"];"));
	open();
	click(0);
	EXPECT_EQ((std::vector<std::string>{"f1", "f2"}), Hub->m_IdsFromFBFriends);
	EXPECT_EQ(Hub->m_contentView.get(), Hub->m_facebookFriendsButton->superview());
	EXPECT_EQ(Hub->m_contentView.get(), Hub->m_facebookFriendsLabel->superview());
	Hub->goBack(nullptr);
	EXPECT_EQ(nullptr, Hub->m_facebookFriendsButton->superview()) << "leaving the page takes the button away";
	click(1);
	EXPECT_EQ(nullptr, Hub->m_facebookFriendsButton->superview()) << "only the search-friends page shows it";
}

TEST_F(HubFinish, AnEndlessIdCountReadsABoundedList)
{
	servePage("/tandry/", html("Home", {"/tandry/friends/search-friends"}));
	// The count is far beyond the one id in the array. The hub stops at kMaxNotFoundIds entries,
	// and each index past the array's end reads as an empty string instead of ending the list, so
	// the size equals the limit.
	servePage("/tandry/friends/search-friends", html("Found", {}, "var iIdsNo = 2000000000; var aNotFoundIds = [\"f1\"];"));
	open();
	click(0);
	ASSERT_EQ(static_cast<std::size_t>(tandryViewController::kMaxNotFoundIds), Hub->m_IdsFromFBFriends.size());
	EXPECT_EQ("f1", Hub->m_IdsFromFBFriends[0]);
	EXPECT_EQ("", Hub->m_IdsFromFBFriends[1]);
}

} // namespace

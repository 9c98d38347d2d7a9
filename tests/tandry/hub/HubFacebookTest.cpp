// Test label: threads
#include <gtest/gtest.h>

#include "Hub/FaceBookFriendsTableViewController.h"
#include "Hub/FaceBookSessionViewController.h"
#include "tandry/support/TandryHubFixture.h"

namespace
{

// Checks what the hub sends and shows for its Facebook actions, mostly by reading the raw requests
// that reached the test server.
class HubFacebook : public TandryHubFixture
{
protected:
	//! The raw bytes of the last page request the server read for that path.
	std::string lastRequestFor(const std::string& path)
	{
		std::string found;
		for (const std::string& raw : Server.pageRequests())
		{
			// The target lies between the first two spaces: "POST /a?x=1 HTTP/1.1" gives start 5
			// and target "/a?x=1".
			const std::size_t start = raw.find(' ') + 1;
			const std::string target = raw.substr(start, raw.find(' ', start) - start);
			// Compares without the query; with no '?' find gives npos and the whole target is
			// kept. The loop runs on after a match, so the latest request wins, and no match gives
			// an empty string.
			if (target.substr(0, target.find('?')) == path)
				found = raw;
		}
		return found;
	}
	// Expects a request with a complete header. For an empty string npos + 4 wraps to 3 and substr
	// throws, so a request that never came fails the test instead of passing as an empty body.
	static std::string body(const std::string& raw) { return raw.substr(raw.find("\r\n\r\n") + 4); }
	// True only while the screen's view sits directly in the view of m_subVC.
	bool inContainer() { return Hub->faceBookViewController->isViewLoaded() && Hub->faceBookViewController->view()->superview() == Hub->m_subVC->view().get(); }
};

TEST_F(HubFacebook, TheFriendsIdsArePostedToTheSearchPage)
{
	servePage("/tandry/friends/search-friends", html("Found"));
	open();
	// The third id contains a separator and a field name. Its '&' and '=' must arrive as %26 and
	// %3D, or the server would read a fourth id.
	Hub->sendForSearchFacebookData({{"u1", "Ann"}, {"u2", "Bob"}, {"u3&id[]=u9", "Cy"}});
	settle();
	const std::string posted = lastRequestFor("/tandry/friends/search-friends");
	EXPECT_EQ(0u, posted.rfind("POST ", 0));
	EXPECT_EQ("&id[]=u1&id[]=u2&id[]=u3%26id[]%3Du9", body(posted)) << "in the friends' order, each id one value";
	EXPECT_EQ(1u, Hub->webViews.size());
	EXPECT_EQ("Found", Hub->m_titleLabel->text);
	// Had the empty list sent nothing, lastRequestFor would still return the first post with its
	// three ids. The empty body thus proves a second post.
	Hub->sendForSearchFacebookData({});
	settle();
	EXPECT_EQ("", body(lastRequestFor("/tandry/friends/search-friends")));
}

TEST_F(HubFacebook, TheFacebookLoginPageCarriesTheNameAsOnePart)
{
	open();
	struct Case
	{
		const char* name;
		const char* path;
	};
	// A space becomes '_', while '/' and '?' are percent-encoded, so the second name stays one
	// path part and starts no query.
	for (const Case& c : {Case{"Ann Lee", "/tandry/account/facebook-login/id/77/name/Ann_Lee"},
						  Case{"x/../../logout?y", "/tandry/account/facebook-login/id/77/name/x%2F..%2F..%2Flogout%3Fy"}})
	{
		Hub->gotoUrlForSaveFacebookData("77", c.name);
		EXPECT_EQ(0, Hub->nTransition) << "the page comes without a slide";
		settle();
		EXPECT_TRUE(pageRequested(c.path)) << c.name << "\n" << pageLines().back();
		EXPECT_EQ(1u, Hub->webViews.size()) << "loaded into the current page";
	}
	EXPECT_FALSE(pageRequested("/tandry/logout"));
}

TEST_F(HubFacebook, TheSavePostsGoInTheBackgroundAndTheirAnswersAreDropped)
{
	open();
	// Counted before the posts, so the later comparison shows that neither of them added a page.
	const std::size_t pages = Hub->webViews.size();
	Hub->sendForSaveFacebookData("77", "Ann Lee");
	// The encoded '&' and '=' keep this name from adding a second name field to the body.
	Hub->sendForSaveFacebookDataFromAutoLogin("78", "Bo&name=Eve");
	settle();
	const std::string save = lastRequestFor("/tandry/friends/save-facebook-data");
	EXPECT_EQ(0u, save.rfind("POST /tandry/friends/save-facebook-data HTTP/1.1\r\n", 0));
	// In a post body the space is sent as %20, unlike the underscore used in the login page's
	// path.
	EXPECT_EQ("&id=77&name=Ann%20Lee", body(save));
	const std::string login = lastRequestFor("/tandry/account/facebook-login");
	EXPECT_EQ(0u, login.rfind("POST /tandry/account/facebook-login HTTP/1.1\r\n", 0));
	EXPECT_EQ("&id=78&name=Bo%26name%3DEve", body(login));
	EXPECT_FALSE(Hub->receivedData) << "the answer buffer is freed";
	EXPECT_EQ(pages, Hub->webViews.size()) << "nothing is shown";
	// gtest builds the message only on failure, so front() is not called on an empty list.
	EXPECT_TRUE(Server.violations().empty()) << Server.violations().front();
}

TEST_F(HubFacebook, ALogoutWithoutASessionOnlyTellsTheService)
{
	servePage("/tandry/", html("Home", {"/tandry/friends/"}));
	servePage("/tandry/account/facebook-logout/after=yes", html("Logged out"));
	open();
	// Opens the friends page, so that there is a page under the logout page to be dropped: two
	// pages become three, then two again.
	click(0);
	ASSERT_EQ(2u, Hub->webViews.size());
	Hub->facebookLogin(false);
	settle();
	EXPECT_TRUE(pageRequested("/tandry/account/facebook-logout/after=yes"));
	EXPECT_EQ(2u, Hub->webViews.size()) << "the page under the logout page is dropped";
	EXPECT_EQ(1u, Hub->webPagesTitles.size());
	EXPECT_EQ("Logged out", Hub->m_titleLabel->text);
	ASSERT_TRUE(Hub->faceBookViewController);
	EXPECT_FALSE(inContainer()) << "no Facebook screen";
	// The controller exists and carries the log-out flag although its view was never placed.
	EXPECT_TRUE(Hub->faceBookViewController->m_bLogout);
}

TEST_F(HubFacebook, TheFacebookScreenOpensInTheAskedMode)
{
	// The login case takes its status text from this script variable in the page.
	servePage("/tandry/", html("Home", {}, "var strFacebookLoginStatus = \"I play Orvalis\";"));
	open();
	struct Case
	{
		const char* what;
		std::function<void()> ask;
		bool search, setStatus, login, logout;
		const char* status;
	};
	// A login also sets the status flag. The friends case leaves its status text unchecked, as
	// only cases with setStatus compare it.
	const Case cases[] = {
		{"friends", [this] { Hub->getFacebookFriends(); }, true, false, false, false, ""},
		{"status", [this] { Hub->setFaceBookStatus("Hello"); }, false, true, false, false, "Hello"},
		{"login", [this] { Hub->facebookLogin(true); }, false, true, true, false, "I play Orvalis"},
	};
	for (const Case& c : cases)
	{
		// Drops the previous case's controller, so the flags read below come from this request
		// alone.
		Hub->faceBookViewController.reset();
		Hub->browser_haveActivity = 1;
		c.ask();
		ASSERT_TRUE(Hub->faceBookViewController) << c.what;
		const FaceBookSessionViewController& screen = *Hub->faceBookViewController;
		EXPECT_TRUE(inContainer()) << c.what;
		EXPECT_EQ(c.search, screen.m_bSearchFriends) << c.what;
		EXPECT_EQ(c.setStatus, screen.m_bSetStatus) << c.what;
		EXPECT_EQ(c.login, screen.m_bLogin) << c.what;
		EXPECT_EQ(c.logout, screen.m_bLogout) << c.what;
		if (c.setStatus)
		{
			EXPECT_EQ(c.status, screen.statusString) << c.what;
		}
	}
	EXPECT_EQ(1u, Hub->webViews.size());
}

TEST_F(HubFacebook, TheFriendsListShowsTheFriendsTheServiceDidNotFind)
{
	open();
	Hub->getFacebookFriends();
	Hub->faceBookViewController->facebookFriends = {{"a", "Ann"}, {"b", "Bob"}, {"c", "Cy"}};
	// The list keeps the friends whose ids are named here, in the friends' own order: a, then c.
	// Bob is not named, and zz matches no friend.
	Hub->m_IdsFromFBFriends = {"c", "a", "zz"};
	Hub->viewFacebookFriends(nullptr);
	ASSERT_TRUE(Hub->facebookFriendsTableView);
	// Holding the first list keeps it alive after the hub replaces it, so its view can still be
	// checked and its address cannot be reused by the second list.
	const std::shared_ptr<FaceBookFriendsTableViewController> first = Hub->facebookFriendsTableView;
	EXPECT_EQ(FaceBookFriendsTableViewController::ETS_PLAIN, first->style);
	ASSERT_EQ(2u, first->listOfItems.size());
	EXPECT_EQ("a", first->listOfItems[0].uid);
	EXPECT_EQ("c", first->listOfItems[1].uid);
	EXPECT_EQ(Hub->view().get(), first->view()->superview()) << "on the hub's root view";
	EXPECT_EQ(3u, Hub->faceBookViewController->facebookFriends.size()) << "the screen's own list is kept";

	Hub->viewFacebookFriends(nullptr);
	EXPECT_NE(first, Hub->facebookFriendsTableView) << "a new list each time";
	EXPECT_EQ(nullptr, first->view()->superview());
}

} // namespace

// Test label: threads
#include <gtest/gtest.h>

#include "Hub/FaceBookSessionViewController.h"
#include "hostsocial/HostSocialRequest.h"
#include "hostsocial/HostSocialScript.h"
#include "tandry/support/TandryHubFixture.h"

namespace
{

typedef host::HostSocialScript Script;

// Runs the Facebook screen against a scripted social service. A test queues answers by method name
// in Social, opens the hub, triggers one hub action and calls settle() before it checks the
// recorded calls, the page requests and the label.
class HubFacebookScreen : public TandryHubFixture
{
protected:
	void SetUp() override
	{
		TandryHubFixture::SetUp();
		// Social refers to one object shared by all tests, so answers and calls left from an
		// earlier test must be dropped before new ones are queued.
		Social.reset();
		servePage("/tandry/friends/search-friends", html("Found"));
	}
	void TearDown() override
	{
		TandryHubFixture::TearDown();
		// The reset follows the base teardown, so anything the teardown still records in the
		// shared script is wiped too.
		Social.reset();
	}
	static Script::SAnswer rows(std::vector<host::SHostSocialResult::Row> rows)
	{
		Script::SAnswer answer;
		answer.result.rows = std::move(rows);
		return answer;
	}
	static Script::SAnswer value(const std::string& text)
	{
		Script::SAnswer answer;
		answer.result.value = text;
		return answer;
	}
	static Script::SAnswer failure(int code)
	{
		Script::SAnswer answer;
		answer.errorCode = code;
		answer.description = "refused";
		return answer;
	}
	// Queues a single user row. A test that leaves this out gets a login without a user.
	void answerUser(const char* uid, const char* name) { Social.answer("facebook.fql.query", rows({{{"uid", uid}, {"name", name}}})); }
	std::vector<Script::SCall> callsOf(const std::string& method) const
	{
		std::vector<Script::SCall> found;
		for (const Script::SCall& call : Social.calls)
			if (call.method == method)
				found.push_back(call);
		return found;
	}
	// The space after the path ends the match, so "/tandry/account/facebook-login" does not also
	// match the longer "/tandry/account/facebook-login/id/77/...".
	bool posted(const std::string& path)
	{
		for (const std::string& raw : Server.pageRequests())
			if (raw.rfind("POST " + path + " ", 0) == 0)
				return true;
		return false;
	}
	// Needs faceBookViewController to be set. The hub keeps the controller after its view has left
	// the screen, which is why tests can still read the label then.
	FaceBookSessionViewController& screen() { return *Hub->faceBookViewController; }
	// The checks run left to right: a missing controller ends the test before screen() would
	// dereference it.
	bool onScreen() { return Hub->faceBookViewController && screen().isViewLoaded() && screen().view()->superview() != nullptr; }

	Script& Social = Script::Get();
};

TEST_F(HubFacebookScreen, ALoginReportsTheUserOpensTheSavePageAndEnds)
{
	Social.uid = 77;
	answerUser("77", "Ann Lee");
	open();
	Hub->facebookLogin(true);
	// Asked before settle(): the view is placed by the call itself, not by a later answer.
	EXPECT_TRUE(onScreen());
	settle();
	EXPECT_EQ(std::vector<std::string>{"login"}, Social.dialogs);
	const auto queries = callsOf("facebook.fql.query");
	ASSERT_EQ(1u, queries.size());
	EXPECT_EQ("select uid,name from user where uid == 77", queries[0].params.at("query"));
	EXPECT_TRUE(posted("/tandry/friends/save-facebook-data"));
	EXPECT_TRUE(posted("/tandry/account/facebook-login"));
	// The page path carries the name with its space turned into an underscore.
	EXPECT_TRUE(pageRequested("/tandry/account/facebook-login/id/77/name/Ann_Lee"));
	EXPECT_EQ("Logged in as Ann Lee", screen()._label->text);
	EXPECT_EQ("Ann Lee", screen().userName);
	EXPECT_FALSE(onScreen()) << "the login is done";
	EXPECT_EQ(nullptr, screen()._label->superview()) << "the screen's own controls are never placed";
	EXPECT_EQ(0, Hub->browser_haveActivity);
}

TEST_F(HubFacebookScreen, ACancelledLoginEndsTheModeWithoutAQuery)
{
	Social.loginSucceeds = false;
	open();
	Hub->facebookLogin(true);
	settle();
	EXPECT_EQ("Canceled login", screen()._label->text);
	EXPECT_FALSE(screen().m_bIsLoggedIn);
	EXPECT_TRUE(Social.calls.empty());
	EXPECT_FALSE(onScreen());
	EXPECT_FALSE(posted("/tandry/account/facebook-login"));

	// The second login passes its dialog, but no user row is queued. The query therefore yields
	// nobody, and the label shows code 0 with "no user".
	Social.loginSucceeds = true;
	Hub->facebookLogin(true);
	settle();
	EXPECT_EQ("Error(0) no user", screen()._label->text) << "an answer without a user reports nobody";
	EXPECT_FALSE(posted("/tandry/account/facebook-login"));
	// This is the path an empty id and an empty name would produce.
	EXPECT_FALSE(pageRequested("/tandry/account/facebook-login/id//name/"));
}

TEST_F(HubFacebookScreen, ALogoutOfASavedSessionOpensTheLogoutPageAndReportsNobody)
{
	Social.savedSession = true;
	// With a user row available, the missing save post below shows that the log-out itself skips
	// the report.
	answerUser("77", "Ann Lee");
	open();
	Hub->facebookLogin(false);
	settle();
	EXPECT_TRUE(Social.dialogs.empty()) << "no login dialog for a log-out";
	EXPECT_TRUE(pageRequested("/tandry/account/facebook-logout/after=yes"));
	EXPECT_FALSE(posted("/tandry/friends/save-facebook-data"));
	EXPECT_FALSE(Social.savedSession);
	EXPECT_EQ("Disconnected", screen()._label->text);
	EXPECT_TRUE(screen()._statusButton->hidden);
	EXPECT_FALSE(onScreen());
}

TEST_F(HubFacebookScreen, AFriendSearchFillsTheFriendsAndPostsTheirIds)
{
	ASSERT_TRUE(Folders.writePicture("pic.png", 50, 50, true));
	servePage("/tandry/pics/cy.png", Folders.readDocument("pic.png"));
	servePage("/tandry/pics/bob.png", "not a picture");
	Social.savedSession = true;
	answerUser("77", "Ann Lee");
	host::SHostSocialResult uids;
	uids.list = {"a", "b", "c"};
	Social.answer("facebook.friends.get", Script::SAnswer{uids, 0, ""});
	// Rows are matched to the ids by position: a is Cy, b is anna, c is Bob. The fourth row has no
	// id left and is dropped.
	Social.answer("facebook.users.getinfo", rows({{{"name", "Cy"}, {"pic_square", address("/tandry/pics/cy.png")}},
												  {{"name", "anna"}, {"pic_square", std::nullopt}},
												  {{"name", "Bob"}, {"pic_square", address("/tandry/pics/bob.png")}},
												  {{"name", "Extra"}}}));
	open();
	Hub->getFacebookFriends();
	settle();
	const auto info = callsOf("facebook.users.getinfo");
	ASSERT_EQ(1u, info.size());
	// Each id is followed by a comma, the last one included.
	EXPECT_EQ("a,b,c,", info[0].params.at("uids"));
	EXPECT_EQ("name,pic_square", info[0].params.at("fields"));
	EXPECT_TRUE(posted("/tandry/friends/search-friends"));
	const auto& friends = screen().facebookFriends;
	ASSERT_EQ(3u, friends.size()) << "rows beyond the friends are ignored";
	// The order ignores case: anna, Bob, Cy. A plain byte comparison would put the lower-case anna
	// last.
	EXPECT_EQ("anna", friends[0].name);
	EXPECT_EQ("Bob", friends[1].name);
	EXPECT_EQ("Cy", friends[2].name);
	// The id moves with its friend in the sort: anna came second in the answer and so keeps b.
	EXPECT_EQ("b", friends[0].uid);
	EXPECT_FALSE(friends[0].pictureImage) << "a null picture address gives no picture";
	EXPECT_FALSE(friends[1].pictureImage) << "a picture that is not one";
	ASSERT_TRUE(friends[2].pictureImage);
	EXPECT_EQ(50, friends[2].pictureImage->width);
	int pictureRequests = 0;
	// Each matching line adds one. Bob's address counts although its bytes are no picture, so Cy
	// and Bob make two.
	for (const std::string& line : pageLines())
		pictureRequests += line.find("/pics/") != std::string::npos;
	EXPECT_EQ(2, pictureRequests) << "no download without an address";
	EXPECT_EQ("", screen()._label->text);
	EXPECT_FALSE(onScreen());
}

TEST_F(HubFacebookScreen, TheFriendsCountIsShownBeforeTheirDetailsAreAsked)
{
	open();
	Hub->faceBookViewController = std::make_shared<FaceBookSessionViewController>();
	FaceBookSessionViewController& fb = *Hub->faceBookViewController;
	fb.view();
	std::shared_ptr<host::HostSocialRequest> request = host::HostSocialRequest::make(nullptr);
	request->call("facebook.friends.get", {});
	host::SHostSocialResult uids;
	uids.list = {"a", "b", "c"};
	// The answer is handed over directly instead of through settle(), so the label can be read
	// while the details are still outstanding.
	fb.requestDidLoad(request.get(), uids);
	EXPECT_EQ("Friends 3 ceva", fb._label->text);
	ASSERT_EQ(1u, callsOf("facebook.users.getinfo").size());
	EXPECT_EQ("a,b,c,", callsOf("facebook.users.getinfo")[0].params.at("uids"));
	// Lets the getinfo call just made run its course while the request and the controller are
	// still alive.
	settle();
}

TEST_F(HubFacebookScreen, AStatusWithoutThePermissionAsksForItAndIsSentAgainAFewTimes)
{
	struct Case
	{
		const char* permission;
		std::vector<Script::SAnswer> statusAnswers;
		std::size_t dialogs, statusCalls;
		const char* label;
		bool stays;
	};
	// The second case is refused once with 250, shows one dialog and succeeds on the second send.
	// The third has five refusals queued but uses four, with still only one dialog. The fourth
	// shows that code 100 is not retried.
	for (const Case& c : {Case{"1", {value("1")}, 0, 1, "Status successfully set", false},
						  Case{"0", {failure(250), value("1")}, 1, 2, "Status successfully set", false},
						  Case{"0", {failure(250), failure(250), failure(250), failure(250), failure(250)}, 1, 4, "Error(250) refused", true},
						  Case{"1", {failure(100)}, 0, 1, "Error(100) refused", true}})
	{
		// The third case leaves its fifth refusal unused; without a reset it would answer the next
		// case's first status, and old dialogs would be counted again.
		Social.reset();
		Social.savedSession = true;
		answerUser("77", "Ann Lee");
		Social.answer("facebook.users.hasAppPermission", value(c.permission));
		for (const Script::SAnswer& a : c.statusAnswers)
			Social.answer("facebook.users.setStatus", a);
		open();
		Hub->setFaceBookStatus("racing");
		settle();
		const auto status = callsOf("facebook.users.setStatus");
		EXPECT_EQ(c.statusCalls, status.size()) << c.label;
		// The count check above does not stop the test, so an empty list must not be indexed.
		if (!status.empty())
		{
			EXPECT_EQ("racing", status[0].params.at("status"));
			EXPECT_EQ("true", status[0].params.at("status_includes_verb"));
		}
		EXPECT_EQ(c.dialogs, Social.dialogs.size()) << c.label;
		EXPECT_EQ(c.label, screen()._label->text);
		EXPECT_EQ(c.stays, onScreen()) << "a failure leaves the empty view in place";
		EXPECT_EQ(0, Hub->browser_haveActivity);
		// Closes the hub so that the next case's open() starts anew, also after a failure that
		// left the view on screen.
		Hub->quitTANDRY(nullptr);
	}
	EXPECT_TRUE(Log.contains("the status was refused 4 times; it is not sent again"));
}

} // namespace

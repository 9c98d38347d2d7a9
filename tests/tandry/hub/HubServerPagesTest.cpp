// Test label: threads
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tandry/support/TandryHubFixture.h"

// The loopback server's own pages for the addresses the hub's screens open, so their tests need
// no page of their own: each served to the hub's web view by GET and by POST.
namespace
{

using HubServerPages = TandryHubFixture;

TEST_F(HubServerPages, TheScreensAddressesHaveTheirPages)
{
	struct SCase
	{
		const char* path;
		const char* title;
		const char* subject; // the page's "sSubject"
	};
	const SCase cases[] = {
		{"/tandry/challenges/create-challenge?challenged_user_id=42", "Challenge", ""},
		{"/tandry/games/compare/uid/42", "Compare games", ""},
		{"/tandry/account/add-friend/uid/42", "Friend added", ""},
		{"/tandry/friends/evaluate/fid/42/value/1/iDelete=1", "Rated", ""},
		{"/tandry/friends/evaluate/fid/42/value/0/iDelete=1", "Rated", ""},
		{"/tandry/friends/delete-friend/uid/42", "Friend deleted", ""},
		{"/tandry/games/recommend-via-twitter/id/7", "Recommended", ""},
		{"/tandry/games/recommend-via-mail/id/7", "Recommend", "Come and play"},
		{"/tandry/friends/show-invite-email", "Invite friends", "Join me"},
		{"/tandry/messages/send-message", "Sending", ""},
		{"/tandry/messages/sent/iDelete=1", "Message sent", ""},
		{"/tandry/friends/evaluate/fid/42/value/2/iDelete=1", "Not found", ""},
	};
	open();
	for (const SCase& c : cases)
	{
		for (const char* method : {"GET", "POST"})
		{
			current().navigate(address(c.path), host::EHNT_OTHER, method, std::string(method) == "POST" ? "&a=1" : "");
			settle();
			EXPECT_EQ(c.title, current().page().title()) << method << " " << c.path;
			EXPECT_EQ(c.subject, current().stringByEvaluatingJavaScriptFromString("sSubject")) << c.path;
		}
	}
	current().navigate(address("/tandry/friends/?select=yes&udid=" + std::string(kUdid)), host::EHNT_OTHER);
	settle();
	EXPECT_EQ((std::vector<std::string>{address("/tandry/signal-back"), address("/tandry/signal-back?user_name=Bob&user_id=42")}),
			  current().page().links());
	current().navigate(address("/tandry/friends/?from=TEST"), host::EHNT_OTHER);
	settle();
	EXPECT_EQ("Friends", current().page().title());
	EXPECT_TRUE(Server.violations().empty());
}

} // namespace

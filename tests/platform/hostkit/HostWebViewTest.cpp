// Test label: threads
#include <gtest/gtest.h>

#include <memory>
#include <set>
#include <string>
#include <vector>

#include "hosthttp/HostUrl.h"
#include "hostloop/HostMainLoop.h"
#include "hostweb/HostWebView.h"
#include "platform/support/LoopbackHttpServer.h"

namespace
{

std::string pathOf(const std::string& url) { return url.empty() ? "-" : host::HostUrl::withoutQuery(url).substr(url.find('/', 8)); }

class RecordingDelegate : public host::IHostWebViewDelegate
{
public:
	bool webViewShouldStartLoadWithRequest(host::HostWebView*, const host::SHostUrlRequest& request, int type) override
	{
		events.push_back("should " + std::to_string(type) + " " + pathOf(request.url) + " from " + pathOf(request.originUrl));
		return refused.count(pathOf(request.url)) == 0;
	}
	void webViewDidStartLoad(host::HostWebView*) override { events.push_back("start"); }
	void webViewDidFinishLoad(host::HostWebView* view) override { events.push_back("finish " + view->stringByEvaluatingJavaScriptFromString("document.title")); }
	void webViewDidFailLoadWithError(host::HostWebView*, const std::string&) override { events.push_back("fail"); }

	std::vector<std::string> events;
	std::set<std::string> refused;
};

class HostWebViewTest : public ::testing::Test
{
protected:
	void SetUp() override
	{
		Loop.useVirtualClock(true);
		View->setDelegate(&Delegate);
		Server.answer("/home", LoopbackHttpServer::ok("<title>Home</title><a href=\"/next?x=1\">n</a><a href=\"/moved\">m</a>"));
		Server.answer("/next", LoopbackHttpServer::ok("<title>Next</title><script>var iUserId = 7;</script>"));
		Server.answer("/moved", LoopbackHttpServer::redirect(302, "/next"));
		Server.answer("/refresh", LoopbackHttpServer::ok("<meta http-equiv=\"refresh\" content=\"0;url=/next\"><title>Wait</title>"));
		Server.answer("/held", "");
	}
	void TearDown() override { Loop.reset(); }

	void load(const std::string& path)
	{
		host::SHostUrlRequest request;
		request.url = Server.base() + path;
		View->loadRequest(request);
		ASSERT_TRUE(Loop.runUntilIdle());
	}

	host::HostMainLoop& Loop = host::HostMainLoop::Get();
	LoopbackHttpServer Server;
	RecordingDelegate Delegate;
	std::shared_ptr<host::HostWebView> View = std::make_shared<host::HostWebView>();
};

TEST_F(HostWebViewTest, TellsItsDelegateAboutEachLoad)
{
	load("/home");
	EXPECT_EQ((std::vector<std::string>{"should 5 /home from -", "start", "finish Home"}), Delegate.events);
	EXPECT_EQ(Server.base() + "/home", View->url());
	Delegate.events.clear();
	ASSERT_TRUE(View->clickLink(0));
	ASSERT_TRUE(Loop.runUntilIdle());
	EXPECT_EQ((std::vector<std::string>{"should 0 /next from /home", "start", "finish Next"}), Delegate.events);
	EXPECT_EQ("7", View->stringByEvaluatingJavaScriptFromString("iUserId"));
	EXPECT_FALSE(View->clickLink(5));
}

TEST_F(HostWebViewTest, ARefusedNavigationNeverReachesTheServer)
{
	load("/home");
	Delegate.refused.insert("/next");
	View->clickLink(0);
	ASSERT_TRUE(Loop.runUntilIdle());
	EXPECT_EQ(1u, Server.requests().size());
	EXPECT_EQ("Home", View->stringByEvaluatingJavaScriptFromString("document.title")) << "the page stays";
}

TEST_F(HostWebViewTest, ARedirectIsAskedAgainAsComingFromTheRedirectingAddress)
{
	load("/home");
	Delegate.events.clear();
	View->clickLink(1);
	ASSERT_TRUE(Loop.runUntilIdle());
	EXPECT_EQ((std::vector<std::string>{"should 0 /moved from /home", "start", "should 5 /next from /moved", "finish Next"}), Delegate.events);

	Delegate.events.clear();
	Delegate.refused.insert("/next");
	load("/moved");
	EXPECT_EQ((std::vector<std::string>{"should 5 /moved from -", "start", "should 5 /next from /moved", "fail"}), Delegate.events);
}

TEST_F(HostWebViewTest, ARefreshNavigatesAsTheScriptWould)
{
	load("/refresh");
	EXPECT_EQ((std::vector<std::string>{"should 5 /refresh from -", "start", "finish Wait", "should 5 /next from /refresh", "start", "finish Next"}),
			  Delegate.events);
}

TEST_F(HostWebViewTest, AStoppedOrDroppedLoadReportsNothingMore)
{
	host::SHostUrlRequest request;
	request.url = Server.base() + "/next";
	View->loadRequest(request);
	ASSERT_TRUE(Loop.runUntilIdle());
	Delegate.events.clear();
	// A held answer never comes, so the stop surely lands while the fetch is out; its timeout then
	// ends the fetch, which must report nothing to a stopped view.
	request.url = Server.base() + "/held";
	request.timeoutSeconds = 0.2;
	View->loadRequest(request);
	Loop.pump();
	View->stopLoading();
	ASSERT_TRUE(Loop.runUntilIdle());
	EXPECT_EQ((std::vector<std::string>{"should 5 /held from -", "start"}), Delegate.events);
	EXPECT_FALSE(View->isLoading());

	View->loadRequest(request);
	Loop.pump();
	View.reset();   // the view goes while its answer is outstanding
	EXPECT_TRUE(Loop.runUntilIdle());
}

TEST_F(HostWebViewTest, ALoadThatFailsSaysSo)
{
	host::SHostUrlRequest request;
	request.url = "https://service.example/tandry/";
	View->loadRequest(request);
	ASSERT_TRUE(Loop.runUntilIdle());
	EXPECT_EQ((std::vector<std::string>{"should 5 /tandry/ from -", "start", "fail"}), Delegate.events);
}

} // namespace

// Test label: threads
#include <gtest/gtest.h>

#include <memory>
#include <set>
#include <string>
#include <vector>

#include "fixtures/TempDir.h"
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

// Pages shown from strings and from files, as the promotion shows its redirect page: each load
// is asked, started and finished at later turns of the loop, and a refresh is one more navigation.
TEST(HostWebViewPages, EventOrderAndRefresh)
{
	struct SCase
	{
		const char* name;
		const char* html;       // shown by loadHTMLString as core/redir.htm
		std::vector<std::string> events;
	};
	const std::vector<SCase> cases = {
		{"plain", "<title>R</title>", {"should 5 core/redir.htm from -", "start", "finish R"}},
		{"relative refresh", "<meta http-equiv=\"refresh\" content=\"0;url=index.htm?v=1&l=EN\"><title>R</title>",
			{"should 5 core/redir.htm from -", "start", "finish R", "should 5 core/index.htm?v=1&l=EN from core/redir.htm", "start",
				"finish Index"}},
		{"refresh up a folder", "<meta http-equiv=\"refresh\" content=\"0; URL='../top.htm'\">",
			{"should 5 core/redir.htm from -", "start", "finish ", "should 5 top.htm from core/redir.htm", "start", "finish Top"}},
		{"refresh to a missing file", "<meta http-equiv=\"refresh\" content=\"0;url=gone.htm\">",
			{"should 5 core/redir.htm from -", "start", "finish ", "should 5 core/gone.htm from core/redir.htm", "start", "fail"}},
		{"refused", "<title>No</title>", {"should 5 core/redir.htm from -"}},
	};
	host::HostMainLoop& loop = host::HostMainLoop::Get();
	loop.useVirtualClock(true);
	TempDir root;
	ASSERT_TRUE(root.write("core/index.htm", "<title>Index</title>"));
	ASSERT_TRUE(root.write("top.htm", "<title>Top</title>"));
	const std::string base = "file://" + root.path() + "/";
	for (const SCase& c : cases)
	{
		SCOPED_TRACE(c.name);
		class Recorder : public host::IHostWebViewDelegate
		{
		public:
			explicit Recorder(const std::string& base) : Base(base) {}
			std::string local(const std::string& url) const { return url.empty() ? "-" : url.substr(url.rfind(Base, 0) == 0 ? Base.size() : 0); }
			bool webViewShouldStartLoadWithRequest(host::HostWebView*, const host::SHostUrlRequest& r, int type) override
			{
				events.push_back("should " + std::to_string(type) + " " + local(r.url) + " from " + local(r.originUrl));
				return !refuse;
			}
			void webViewDidStartLoad(host::HostWebView*) override { events.push_back("start"); }
			void webViewDidFinishLoad(host::HostWebView* v) override { events.push_back("finish " + v->stringByEvaluatingJavaScriptFromString("document.title")); }
			void webViewDidFailLoadWithError(host::HostWebView*, const std::string&) override { events.push_back("fail"); }
			std::string Base;
			std::vector<std::string> events;
			bool refuse = false;
		} delegate(base);
		delegate.refuse = std::string(c.name) == "refused";
		auto view = std::make_shared<host::HostWebView>();
		view->setDelegate(&delegate);
		view->loadHTMLString(c.html, base + "core/redir.htm");
		EXPECT_TRUE(delegate.events.empty()) << "nothing is told before the loop turns";
		ASSERT_TRUE(loop.runUntilIdle());
		EXPECT_EQ(c.events, delegate.events);
		EXPECT_FALSE(view->isLoading());
		if (delegate.refuse)
		{
			EXPECT_EQ("", view->url()) << "a refused page is not shown";
		}
	}
	loop.reset();
}

TEST(HostWebViewPages, ADelayedRefreshWaitsAndALaterLoadOrAStopCancels)
{
	host::HostMainLoop& loop = host::HostMainLoop::Get();
	loop.useVirtualClock(true);
	TempDir root;
	ASSERT_TRUE(root.write("next.htm", "<title>Next</title>"));
	const std::string base = "file://" + root.path() + "/";
	auto view = std::make_shared<host::HostWebView>();
	view->loadHTMLString("<meta http-equiv=\"refresh\" content=\"2;url=next.htm\">", base + "a.htm");
	ASSERT_TRUE(loop.runUntilIdle());
	ASSERT_TRUE(loop.advance(1.9));
	EXPECT_EQ(base + "a.htm", view->url());
	ASSERT_TRUE(loop.advance(0.2));
	EXPECT_EQ(base + "next.htm", view->url());

	view->loadHTMLString("<meta http-equiv=\"refresh\" content=\"2;url=next.htm\">", base + "b.htm");
	ASSERT_TRUE(loop.runUntilIdle());
	view->loadHTMLString("<title>C</title>", base + "c.htm");
	ASSERT_TRUE(loop.advance(3));
	EXPECT_EQ(base + "c.htm", view->url());

	// A stop before the loop turns drops a string page that was not shown yet.
	view->loadHTMLString("<title>D</title>", base + "d.htm");
	view->stopLoading();
	ASSERT_TRUE(loop.runUntilIdle());
	EXPECT_EQ(base + "c.htm", view->url());
	loop.reset();
}

TEST_F(HostWebViewTest, AWebPageCannotOpenALocalFile)
{
	Server.answer("/sneaky", LoopbackHttpServer::ok("<meta http-equiv=\"refresh\" content=\"0;url=file:///etc/passwd\"><title>S</title>"));
	load("/sneaky");
	EXPECT_EQ((std::vector<std::string>{"should 5 /sneaky from -", "start", "finish S"}), Delegate.events);
	EXPECT_EQ(Server.base() + "/sneaky", View->url());
}

TEST(HostWebViewPages, ResolvesAgainstFileAddresses)
{
	const std::string base = "file:///data/html/core/redir.htm?x=1#top";
	const std::vector<std::pair<std::string, std::string>> cases = {
		{"index.htm?a=1", "file:///data/html/core/index.htm?a=1"},
		{"../RES/a.jpg", "file:///data/html/RES/a.jpg"},
		{"../../../../up.htm", "file:///up.htm"},
		{"/abs/p.htm#f", "file:///abs/p.htm#f"},
		{"?y=2", "file:///data/html/core/redir.htm?y=2"},
		{"#f", "file:///data/html/core/redir.htm?x=1#f"},
		{"http://store.example/app", "http://store.example/app"},
		{"mailto:a@b", "mailto:a@b"},
	};
	for (const auto& c : cases)
		EXPECT_EQ(c.second, host::HostWebView::resolve(base, c.first)) << c.first;
	EXPECT_EQ("http://h.example/b/c", host::HostWebView::resolve("http://h.example/b/a", "c"));
}

TEST_F(HostWebViewTest, BackAndForwardStepThroughTheShownPages)
{
	View->loadHTMLString("<title>S</title><a href=\"/home\">h</a>", Server.base() + "/string");
	ASSERT_TRUE(Loop.runUntilIdle());
	load("/next");
	EXPECT_TRUE(View->canGoBack());
	EXPECT_FALSE(View->canGoForward());
	Delegate.events.clear();
	View->goBack();
	ASSERT_TRUE(Loop.runUntilIdle());
	View->goForward();
	ASSERT_TRUE(Loop.runUntilIdle());
	EXPECT_EQ((std::vector<std::string>{"should 2 /string from /next", "start", "finish S", "should 2 /next from /string", "start", "finish Next"}),
		Delegate.events);
	for (const std::string& raw : Server.requests())
		EXPECT_EQ(0u, raw.rfind("GET /next", 0)) << "the string page is shown again from its string";
	// A new page after a step back drops the pages ahead.
	View->goBack();
	ASSERT_TRUE(Loop.runUntilIdle());
	ASSERT_TRUE(View->clickLink(0));
	ASSERT_TRUE(Loop.runUntilIdle());
	EXPECT_FALSE(View->canGoForward());
	EXPECT_EQ(Server.base() + "/home", View->url());
}

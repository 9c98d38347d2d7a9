#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "Promotion/zebohtmlAppDelegate.h"
#include "hosthttp/HostUrl.h"
#include "tandry/support/PromotionFixture.h"

namespace PromotionAppTest
{

// The stand-alone host over a bundle whose redirect page refreshes to the start page, with the
// page test switched off (its host is not configured), so the only two finished loads are the
// redirect page and the page it refreshes to.
class PromotionApp : public PromotionFixture
{
protected:
	void SetUp() override
	{
		PromotionFixture::SetUp();
		writeBundle();
		Root.write("bundle/html/core/redir.htm",
			"<html><head><meta http-equiv=\"refresh\" content=\"0;url=index.htm?v=VERSION&from=FROM&lg=LANG&country=COUNTRY"
			"&d=DEVICE&f=FIRMWARE&udid=UDIDPHONE\"></head></html>");
		Root.write("bundle/response_EN.txt", ";;index.htm;;topdeals_EN.htm;;\n##A##B##\n??C??\n<SEPARATOR><html><title>Index</title>"
			"<a href=\"" + Settings.redirectPrefix + "/close.php\">close</a></html><SEPARATOR><html>deals</html><SEPARATOR>\nversion=3");
		Settings.reachabilityHost = "https://www.reach.example";
		zebohtmlViewController::resetProcessState();
		App.window = std::make_shared<host::HostWindow>();
		App.viewController = std::make_shared<zebohtmlViewController>(Settings);
	}
	void TearDown() override
	{
		App.viewController.reset();
		zebohtmlViewController::resetProcessState();
		PromotionFixture::TearDown();
	}

	std::vector<std::string> posts()
	{
		std::vector<std::string> out;
		for (const std::string& raw : Server.pageRequests())
			if (raw.rfind("POST ", 0) == 0)
				out.push_back(raw);
		return out;
	}

	zebohtmlAppDelegate App;
};

TEST_F(PromotionApp, TheRedirectPagesRefreshStartsTheUpdateAndTheRedirectLinkCloses)
{
	serve("/redir/iphone150.php", "4\n^^style.css^^\n;;\n<SEPARATOR>\n");
	serve("/redir/zebohtml_res/style.css", "served style");
	App.applicationDidFinishLaunching();
	ASSERT_TRUE(App.window->isKeyAndVisible());
	zebohtmlViewController& c = *App.viewController;
	c.startZeboHtmlWithLanguage(0);
	EXPECT_FALSE(App.promotionClosed());

	// The copy poll, the redirect page, its refresh and the update's overlay all turn on the
	// loop's clock; nothing here calls the controller's page events.
	ASSERT_TRUE(pumpUntil([&] {
		Loop.advance(zebohtmlViewController::kPollSeconds);
		return c.zebohtmlViewControllerActivityDone();
	}));
	ASSERT_NE(c.zebo_html_webView, nullptr);
	const std::string url = c.zebo_html_webView->url();
	EXPECT_EQ(host::HostUrl::withoutQuery(url), "file://" + Root.file("home") + "/Documents/html/core/index.htm");
	EXPECT_EQ(url.substr(url.find('?')), "?v=1.5.0&from=KSTR&lg=EN&country=FR&d=" + c.values.deviceModel + "&f=3.1.2&udid=" + kUdid);
	EXPECT_EQ(c.zebo_html_webView->stringByEvaluatingJavaScriptFromString("document.title"), "Index");
	EXPECT_EQ(c.webview_load_times, 2);
	const std::vector<std::string> sent = posts();
	ASSERT_EQ(sent.size(), 1u);
	EXPECT_EQ(sent[0].substr(sent[0].find("\r\n\r\n") + 4), "bundle=A,B,,C&downloaded=");
	EXPECT_EQ(c.updateStateHistory(), (std::vector<int>{1, 2, 3, 4, 0}));
	EXPECT_EQ(home("Documents/html/core/style.css"), "served style");
	EXPECT_EQ(home("Documents/html/version.txt"), "4");

	// Coming back to the foreground shows the redirect page again; the update does not rerun.
	App.applicationWillEnterForeground();
	ASSERT_TRUE(Loop.runUntilIdle());
	EXPECT_EQ(c.webview_load_times, 4);
	EXPECT_EQ(posts().size(), 1u);

	// The start page's link to the maker's redirect address closes the page; the host still holds
	// the controller and may ask it.
	ASSERT_TRUE(c.zebo_html_webView->clickLink(0));
	ASSERT_TRUE(Loop.runUntilIdle());
	EXPECT_TRUE(App.promotionClosed());
	EXPECT_FALSE(c.zeboRunning());
	EXPECT_TRUE(c.zebohtmlViewControllerActivityDone());
	App.applicationWillEnterForeground();
	ASSERT_TRUE(Loop.runUntilIdle());
	EXPECT_EQ(c.zebo_html_webView, nullptr);

	// The next showing runs an update of its own.
	App.applicationDidFinishLaunching();
	c.startZeboHtmlWithLanguage(0);
	ASSERT_TRUE(pumpUntil([&] {
		Loop.advance(zebohtmlViewController::kPollSeconds);
		return posts().size() == 2 && !c.updateRunning();
	}));
	EXPECT_FALSE(App.promotionClosed());
	EXPECT_EQ(c.webview_load_times, 2);
	c.shutDown();
}

} // namespace PromotionAppTest

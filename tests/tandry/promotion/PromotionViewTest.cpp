#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "Promotion/zebohtmlViewController.h"
#include "hostui/HostKeyboard.h"
#include "hostui/HostTextField.h"
#include "hostui/HostWindow.h"
#include "tandry/support/PromotionFixture.h"

namespace PromotionViewTest
{

class PromotionView : public PromotionFixture
{
protected:
	void SetUp() override
	{
		PromotionFixture::SetUp();
		writeBundle();
		zebohtmlViewController::resetProcessState();
		serve("/", "<html><title>home</title></html>");
		// The update the second finished load starts hears "nothing new" unless a test says more.
		ASSERT_TRUE(Server.status("/redir/iphone150.php", 300, ""));
		Window = std::make_shared<host::HostWindow>();
	}
	void TearDown() override
	{
		host::HostKeyboard::Get().reset();
		zebohtmlViewController::resetProcessState();
		PromotionFixture::TearDown();
	}

	//! Opens the page as the host does and lets the copy and the page test finish.
	void open(zebohtmlViewController& c)
	{
		Window->addSubview(c.view());
		c.startZeboHtmlWithLanguage(0);
		ASSERT_TRUE(pumpUntil([&] { return c.b_thread_done.load(); }));
		ASSERT_TRUE(Loop.advance(0.2));
		ASSERT_TRUE(c.zebo_html_webView != nullptr);
		ASSERT_TRUE(Loop.runUntilIdle());
		// The update then runs to its end, or to the overlay it waits for.
		ASSERT_TRUE(pumpUntil([&] { return !c.updateRunning() || c.b_update_done.load() == zebohtmlViewController::EUS_WAITING_OVERLAY; }));
	}

	bool filter(zebohtmlViewController& c, const std::string& url, int type = host::EHNT_OTHER)
	{
		host::SHostUrlRequest request;
		request.url = url;
		return c.webViewShouldStartLoadWithRequest(c.zebo_html_webView.get(), request, type);
	}

	std::shared_ptr<host::HostWindow> Window;
};

TEST_F(PromotionView, StartBuildsThePageInTheHostsWindow)
{
	zebohtmlViewController c(Settings);
	const host::SHostColor orange{1, 0.5, 0, 1};
	EXPECT_TRUE(c.view()->backgroundColor() == orange);
	EXPECT_FALSE(c.viewHasWindow());
	open(c);
	EXPECT_TRUE(c.view()->backgroundColor() == (host::SHostColor{0.5, 0.5, 0.5, 1}));
	EXPECT_TRUE(c.viewHasWindow());
	EXPECT_TRUE(c.zeboRunning());
	EXPECT_FALSE(c.copyResToDocumentsFolderIndicator->isAnimating());
	EXPECT_EQ(c.zebo_html_webView->url(), "file://" + Root.file("home") + "/Documents/html/core/redir.htm");
	EXPECT_TRUE(c.m_imgBlackView->hidden);
	EXPECT_EQ(c.m_updateDesignLabel->text, "Updating, please wait...");
	// The first run cut the bundle's pages; the page test has loaded its page.
	EXPECT_TRUE(homeHas("Documents/html/core/index.htm"));
	EXPECT_FALSE(c.b_bad_network);
}

TEST_F(PromotionView, TheSecondFinishedLoadStartsTheUpdateOnce)
{
	serve("/redir/iphone150.php", "2\n^^style.css^^\n;;\n<SEPARATOR>\n");
	serve("/redir/zebohtml_res/style.css", "new style");
	zebohtmlViewController c(Settings);
	open(c);
	// The redirect page and the page test are the two loads the web views finished.
	EXPECT_EQ(c.webview_load_times, 2);
	// The overlay poll turns on the loop's clock.
	ASSERT_TRUE(pumpUntil([&] {
		Loop.advance(zebohtmlViewController::kPollSeconds);
		return !c.updateRunning() && c.b_can_release_zebohtmlViewController.load();
	}));
	EXPECT_TRUE(c.zebohtmlViewControllerActivityDone());
	// The overlay poll played the handshake.
	EXPECT_EQ(c.updateStateHistory(), (std::vector<int>{1, 2, 3, 4, 0}));
	EXPECT_EQ(home("Documents/html/core/style.css"), "new style");
	c.refreshWebView();
	ASSERT_TRUE(Loop.runUntilIdle());
	EXPECT_EQ(c.webview_load_times, 4);
	std::size_t posts = 0;
	for (const std::string& raw : Server.pageRequests())
		posts += raw.rfind("POST ", 0) == 0;
	EXPECT_EQ(posts, 1u);
	c.shutDown();
}

TEST_F(PromotionView, LinkFilter)
{
	zebohtmlViewController c(Settings);
	open(c);
	SZeboProcessState& process = zeboProcessState();
	const std::string deals = "file://" + Root.file("home") + "/Documents/html/core/topdeals_EN.htm";

	// A bad network: top deals are refused with the alert, the redirect prefix still quits.
	c.b_bad_network = true;
	EXPECT_FALSE(filter(c, deals, host::EHNT_LINK_CLICKED));
	EXPECT_EQ(Bridge.alerts.size(), 1u);
	EXPECT_FALSE(c.b_try_to_open_topdeals);
	c.b_bad_network = false;

	// A clicked store link comes back as another navigation and opens the store.
	const std::string store = Settings.storePrefix1 + "app42";
	EXPECT_FALSE(filter(c, store, host::EHNT_LINK_CLICKED));
	EXPECT_TRUE(Bridge.openedUrls.empty());
	ASSERT_TRUE(Loop.runUntilIdle());
	EXPECT_EQ(Bridge.openedUrls, (std::vector<std::string>{store}));

	// The test part of a link is judged as "&".
	EXPECT_TRUE(filter(c, "file:///x/index.htm?a=1&udid=TEST&f=&b=2"));
	EXPECT_EQ(process.lastRequestedURL, "file:///x/index.htm?a=1&b=2");

	// A video link passes, then everything is refused for 10 s; asking again does not restart it.
	const std::string video = "file:///x/video.htm?youtube=1";
	EXPECT_TRUE(filter(c, video));
	ASSERT_TRUE(Loop.advance(5));
	EXPECT_FALSE(filter(c, video));
	EXPECT_FALSE(filter(c, "file:///x/index.htm"));
	ASSERT_TRUE(Loop.advance(4.9));
	EXPECT_FALSE(filter(c, "file:///x/index.htm"));
	ASSERT_TRUE(Loop.advance(0.2));
	EXPECT_TRUE(filter(c, "file:///x/index.htm"));
	EXPECT_EQ(process.lastRequestedURL, "file:///x/index.htm");

	// While a page loads, other navigations pass unfiltered; the store prefixes are still caught.
	c.webViewDidStartLoad(c.zebo_html_webView.get());
	Bridge.openedUrls.clear();
	EXPECT_TRUE(filter(c, "file:///x/frame.htm", host::EHNT_LINK_CLICKED));
	EXPECT_TRUE(filter(c, store));
	EXPECT_EQ(Bridge.openedUrls.size(), 1u);

	// The redirect prefix with the network bad closes the page.
	c.b_bad_network = true;
	ASSERT_GE(c.loading_complete.load(), 1);
	c.loading_complete = 2;
	EXPECT_FALSE(filter(c, Settings.redirectPrefix + "/index.php?x=1"));
	EXPECT_FALSE(c.viewHasWindow());
	EXPECT_FALSE(c.zeboRunning());
	EXPECT_EQ(c.zebo_html_webView, nullptr);
	c.shutDown();
}

TEST_F(PromotionView, QuitNeedsTwoLoadsAndTheKeyboardDown)
{
	zebohtmlViewController c(Settings);
	open(c);
	EXPECT_TRUE(c.zebohtmlViewControllerActivityDone()) << "the second finished load ran the update";
	c.loading_complete = 1;
	c.quitZeboHtml();
	EXPECT_TRUE(c.zeboRunning());
	EXPECT_TRUE(c.viewHasWindow());

	// A field in the page takes the keyboard; the controller hears it from the keyboard's notices.
	c.loading_complete = 2;
	auto field = std::make_shared<host::HostTextField>(host::SHostRect{0, 0, 100, 30});
	c.view()->addSubview(field);
	ASSERT_TRUE(field->becomeFirstResponder());
	ASSERT_TRUE(Loop.runUntilIdle());
	EXPECT_TRUE(c.keyboard_is_shown);
	c.quitZeboHtml();
	EXPECT_FALSE(c.zeboRunning());
	EXPECT_TRUE(c.viewHasWindow());
	// No longer active: a refresh does nothing.
	const std::shared_ptr<host::HostWebView> test = c.testNetwork;
	c.refreshWebView();
	EXPECT_EQ(c.testNetwork, test);

	field->resignFirstResponder();
	ASSERT_TRUE(Loop.runUntilIdle());
	EXPECT_FALSE(c.keyboard_is_shown);
	c.quitZeboHtml();
	EXPECT_FALSE(c.viewHasWindow());
	EXPECT_EQ(c.zebo_html_webView, nullptr);
	EXPECT_FALSE(c.b_dont_parse) << "the update had ended";
	c.shutDown();
}

TEST_F(PromotionView, TheVideoButtonIsPressedOnlyWhenThereIsOne)
{
	zebohtmlViewController c(Settings);
	open(c);
	const std::string flag = "<script>var IsVideoButtonPlayed = \"true\";</script>";
	c.zebo_html_webView->loadHTMLString("<html>" + flag + "</html>", "file:///x/a.htm");
	ASSERT_TRUE(Loop.runUntilIdle());
	EXPECT_EQ(c.can_press_play_video_button_timer, nullptr);

	c.zebo_html_webView->loadHTMLString("<html>" + flag + "<video src=\"a.mp4\"></video></html>", "file:///x/b.htm");
	ASSERT_TRUE(Loop.runUntilIdle());
	ASSERT_NE(c.can_press_play_video_button_timer, nullptr);
	ASSERT_TRUE(Loop.advance(1.4));
	EXPECT_EQ(c.zebo_html_webView->videoButtonPresses(), 0);
	ASSERT_TRUE(Loop.advance(0.2));
	EXPECT_EQ(c.zebo_html_webView->videoButtonPresses(), 1);
	c.shutDown();
}

TEST_F(PromotionView, AMissingRedirectPageLoadsAnEmptyPage)
{
	zebohtmlViewController c(Settings);
	Window->addSubview(c.view());
	std::remove(Root.file("bundle/html/core/redir.htm").c_str());
	c.startZeboHtmlWithLanguage(0);
	ASSERT_TRUE(pumpUntil([&] { return c.b_thread_done.load(); }));
	ASSERT_TRUE(Loop.advance(0.2));
	ASSERT_NE(c.zebo_html_webView, nullptr);
	EXPECT_TRUE(c.zebo_html_webView->page().links().empty());
	c.shutDown();
}

} // namespace PromotionViewTest

namespace PromotionViewTest
{

TEST_F(PromotionView, TheLanguageChooserStartsInThePressedLanguageAndComesBackAtQuit)
{
	zebohtmlViewController c(Settings);
	Window->addSubview(c.view());
	c.createMMButtons();
	const char* const codes[] = {"EN", "FR", "DE", "IT", "SP", "JP"};
	for (int i = 0; i < 6; ++i)
	{
		const std::shared_ptr<host::HostButton>& b = c.lang_buttons[static_cast<std::size_t>(i)];
		ASSERT_NE(b, nullptr);
		EXPECT_EQ(b->title, codes[i]);
		EXPECT_EQ(b->frame().x, 10.0 + 50 * i);
		EXPECT_EQ(b->frame().y, 15.0);
		EXPECT_EQ(b->frame().width, 50.0);
		EXPECT_EQ(b->frame().height, 50.0);
		EXPECT_EQ(b->superview(), c.view().get());
	}
	ASSERT_TRUE(c.lang_buttons[2]->press());
	for (const std::shared_ptr<host::HostButton>& b : c.lang_buttons)
		EXPECT_EQ(b->superview(), nullptr);
	EXPECT_EQ(c.language(), 2);
	EXPECT_TRUE(c.viewHasWindow()) << "the gray root took the orange one's place";
	ASSERT_TRUE(pumpUntil([&] { return c.b_thread_done.load(); }));
	ASSERT_TRUE(Loop.advance(0.2));
	ASSERT_TRUE(Loop.runUntilIdle());
	ASSERT_NE(c.m_updateDesignLabel, nullptr);
	EXPECT_EQ(c.m_updateDesignLabel->text, "Aktualisiert, bitte warten...");

	// With the chooser built once, a quit shows it again instead of leaving the window.
	ASSERT_GE(c.loading_complete.load(), 2);
	EXPECT_FALSE(filter(c, Settings.redirectPrefix + "/x"));
	EXPECT_FALSE(c.zeboRunning());
	EXPECT_TRUE(c.viewHasWindow());
	EXPECT_EQ(c.lang_buttons[0]->superview(), c.view().get());
	// Another sender starts in English.
	c.startZeboHtmlUsingMMButton(nullptr);
	EXPECT_EQ(c.language(), 0);
	EXPECT_EQ(c.lang_buttons[5]->superview(), nullptr);
	c.shutDown();
}

TEST_F(PromotionView, NetworkErrorPaths)
{
	zebohtmlViewController c(Settings);
	open(c);
	// A page has loaded: the error timer's check does nothing.
	c.netErrorMethod();
	EXPECT_TRUE(Bridge.alerts.empty());
	EXPECT_NE(c.zebo_html_webView, nullptr);
	c.connection_was_ok = false;
	c.netErrorMethod();
	EXPECT_EQ(Bridge.alerts.size(), 1u);
	EXPECT_EQ(c.zebo_html_webView, nullptr);
	EXPECT_EQ(c.m_subVC, nullptr);
	EXPECT_TRUE(c.b_is_in_mm);

	// The reachability host answers: no alert; an unconfigured one is not asked and alerts.
	const std::size_t asked = Server.pageRequests().size();
	c.showAlertWhenNetworkDown();
	EXPECT_EQ(Bridge.alerts.size(), 1u);
	EXPECT_EQ(Server.pageRequests().size(), asked + 1);
	c.shutDown();
	STandryPromotionSettings unset;
	zebohtmlViewController quiet(unset);
	quiet.showAlertWhenNetworkDown();
	EXPECT_EQ(Bridge.alerts.size(), 2u);
	EXPECT_EQ(Server.pageRequests().size(), asked + 1);
}

TEST_F(PromotionView, AHostsAddressBarAndBackButton)
{
	Root.write("home/page.htm", "<title>Typed</title>");
	zebohtmlViewController c(Settings);
	open(c);
	c.addressBar = std::make_shared<host::HostTextField>(host::SHostRect{0, 0, 320, 30});
	c.m_backButton = std::make_shared<host::HostButton>(host::SHostRect{0, 440, 40, 40});
	c.view()->addSubview(c.addressBar);
	c.view()->addSubview(c.m_backButton);
	ASSERT_TRUE(c.addressBar->becomeFirstResponder());
	c.addressBar->setText("file://" + Root.file("home/page.htm"));
	c.gotoAddress();
	EXPECT_FALSE(c.addressBar->isFirstResponder());
	ASSERT_TRUE(Loop.runUntilIdle());
	EXPECT_EQ(c.zebo_html_webView->stringByEvaluatingJavaScriptFromString("document.title"), "Typed");
	c.goBack();
	ASSERT_TRUE(Loop.runUntilIdle());
	EXPECT_EQ(c.zebo_html_webView->url(), "file://" + Root.file("home") + "/Documents/html/core/redir.htm");
	c.goForward();
	ASSERT_TRUE(Loop.runUntilIdle());
	EXPECT_EQ(c.zebo_html_webView->stringByEvaluatingJavaScriptFromString("document.title"), "Typed");

	// The bundle's start page, shown in the address bar.
	c.viewDidAppear();
	EXPECT_EQ(c.addressBar->text(), zeboProcessState().zeboHtmlLink);
	EXPECT_EQ(c.addressBar->text().rfind(bundlePath() + "/index.htm?from=", 0), 0u);

	c.removeAllWidgetsFromSuperview();
	EXPECT_EQ(c.m_backButton, nullptr);
	EXPECT_EQ(c.zebo_html_webView, nullptr);
	c.goBack();
	c.gotoAddress();
	c.shutDown();
}

TEST_F(PromotionView, ALoadKeepsTheControllerUntilItEndsOrIsStopped)
{
	auto c = std::make_shared<zebohtmlViewController>(Settings);
	const std::weak_ptr<zebohtmlViewController> seen = c;
	open(*c);
	EXPECT_EQ(c.use_count(), 1) << "every load of the opening finished";
	host::HostWebView* page = c->zebo_html_webView.get();
	c->webViewDidStartLoad(page);
	c->webViewDidStartLoad(c->testNetwork.get());
	c->webViewDidFailLoadWithError(c->testNetwork.get(), "gone");
	ASSERT_TRUE(Loop.runUntilIdle());
	EXPECT_EQ(c.use_count(), 2) << "the page view still loads";
	c->webViewDidFinishLoad(page);
	ASSERT_TRUE(Loop.runUntilIdle());
	EXPECT_EQ(c.use_count(), 1);

	// The host lets go during a load; tearing the page down gives the load's reference back.
	c->webViewDidStartLoad(page);
	zebohtmlViewController* raw = c.get();
	c.reset();
	ASSERT_FALSE(seen.expired());
	raw->removeAllWidgetsFromSuperview();
	ASSERT_TRUE(Loop.runUntilIdle());
	EXPECT_TRUE(seen.expired());
}

} // namespace PromotionViewTest

/*
 * Checks how one base address turns into the promotion settings, and that the delegate then runs a
 * real promotion page whose state answers the bridge's questions. The fixture sets up the
 * application, the host options, a main loop on a virtual clock and the page's folders before it
 * launches the delegate. The page then advances only as the test moves the clock, and its
 * background work is waited for by hand. Host, main loop and the page's process state are global,
 * so TearDown resets them.
 */
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "Core/GameDelegate.h"
#include "Core/LifeCycleGlobals.h"
#include "Core/PlatformBridge.h"
#include "Promotion/PromotionHosts.h"
#include "Promotion/zebohtmlViewController.h"
#include "bridge/HostBridge.h"
#include "fixtures/TempDir.h"
#include "game/startup/AppTestFixture.h"
#include "host/Host.h"
#include "hostloop/HostMainLoop.h"

namespace
{

TEST(PromotionHosts, OneBaseNamesEveryHostAndPrefix)
{
	STandryPromotionSettings s;
	// The trailing slash is dropped from the base, so joining "/redir" does not produce a double
	// slash.
	ASSERT_TRUE(tandry::promotion::settingsForBase("http://127.0.0.1:8081/", s));
	EXPECT_EQ(s.serviceHost, "http://127.0.0.1:8081");
	EXPECT_EQ(s.resourceHost, "http://127.0.0.1:8081");
	EXPECT_EQ(s.reachabilityHost, "http://127.0.0.1:8081");
	EXPECT_EQ(s.redirectPrefix, "http://127.0.0.1:8081/redir");
	EXPECT_EQ(s.storePrefix1, "http://127.0.0.1:8081/store1/");
	EXPECT_EQ(s.storePrefix2, "http://127.0.0.1:8081/store2/");
	EXPECT_EQ(s.productCode, "KSTR");
	// In turn: nothing at all, no scheme, a scheme other than http, a host and port without a
	// scheme, and a scheme without a host.
	for (const char* bad : {"", "/", "ftp://127.0.0.1", "127.0.0.1:8081", "http://"})
	{
		STandryPromotionSettings kept;
		EXPECT_FALSE(tandry::promotion::settingsForBase(bad, kept)) << bad;
		// A refused base leaves the service host at its default and not half filled in.
		EXPECT_EQ(kept.serviceHost, STandryPromotionSettings().serviceHost) << bad;
	}
}

// The delegate with --promotion-base among the host's options, over a bundle and a home folder.
class PromotionWiringTest : public AppTest
{
protected:
	void SetUp() override
	{
		AppTest::SetUp();
		brix::gGameApp = app;
		host::SHostOptions options;
		options.promotionBase = "http://127.0.0.1:9";
		host::Host::Get().Configure(options);
		// Work posted to the main thread runs on this thread when the test advances the loop, so
		// no real time has to pass.
		host::HostMainLoop::Get().makeCurrentThreadMain();
		host::HostMainLoop::Get().useVirtualClock(true);
		ASSERT_TRUE(Dir.write("bundle/html/core/redir.htm", "<html></html>"));
		ASSERT_TRUE(Dir.makeDir("home"));
		app->GetFs().SetBundleDir((Dir.file("bundle") + "/").c_str());
		app->GetFs().SetHomeDir((Dir.file("home") + "/").c_str());
		// Done on both sides of a test, so a page started by an earlier one cannot affect this
		// one.
		zebohtmlViewController::resetProcessState();
		delegate.DidFinishLaunchingWithOptions();
	}
	void TearDown() override
	{
		// The page goes first, while the loop, the host and the application it works with are
		// still there.
		delegate.ReleaseZebo();
		host::HostMainLoop::Get().reset();
		host::HostMainLoop::Get().useVirtualClock(false);
		zebohtmlViewController::resetProcessState();
		host::Host::Get().Reset();
		brix::gGameApp = nullptr;
		AppTest::TearDown();
	}

	TempDir Dir;
	GameDelegate delegate{0, nullptr};
};

TEST_F(PromotionWiringTest, TheDelegateHoldsTheRealPageAndTheBridgeAsksIt)
{
	host::HostBridge& bridge = host::HostBridge::Get();
	EXPECT_TRUE(IsPromotionDone()) << "no controller yet";
	StartZeboOnMainThread(3);
	zebohtmlViewController* first = delegate.GetPromotionController();
	ASSERT_NE(first, nullptr);
	EXPECT_EQ(first->language(), 3);
	// The folder was handed to the file system with a trailing slash, and the page holds it
	// without one.
	EXPECT_EQ(first->bundlePath, Dir.file("bundle"));
	EXPECT_EQ(first->homePath, Dir.file("home"));
	EXPECT_EQ(first->settings().redirectPrefix, "http://127.0.0.1:9/redir");
	EXPECT_TRUE(first->zeboRunning());
	// The extra parentheses are needed: the commas inside the braces would otherwise split the
	// macro's argument.
	EXPECT_TRUE(first->view()->backgroundColor() == (host::SHostColor{0.5, 0.5, 0.5, 1})) << "the started page's root";
	EXPECT_EQ(bridge.promotionOpenLanguages, std::vector<int>{3});
	EXPECT_EQ(bridge.statusBarOrientation, 1);
	EXPECT_FALSE(bridge.promotionControllerExists) << "the record stays for runs without a base";
	EXPECT_FALSE(IsPromotionViewClosed());
	EXPECT_FALSE(IsPromotionDone());

	// The page's copy runs, then the first poll builds its web view over the redirect page.
	ASSERT_TRUE(host::HostMainLoop::Get().advance(0.2));
	// The copy runs outside the loop, so moving the clock does not finish it. Waiting here makes
	// sure the next poll finds the redirect page in place.
	delegate.WaitForPromotionWork();
	ASSERT_TRUE(host::HostMainLoop::Get().advance(0.2));
	ASSERT_NE(first->zebo_html_webView, nullptr);
	EXPECT_TRUE(Dir.exists("home/Documents/html/core/redir.htm"));
	delegate.ApplicationDidBecomeActive();
	EXPECT_EQ(bridge.promotionRefreshCount, 1);

	// Closing the page takes its root out of the window.
	first->view()->removeFromSuperview();
	EXPECT_TRUE(IsPromotionViewClosed());
	// Opening it again makes a new controller; the old one's threads were joined.
	StartZeboOnMainThread(0);
	ASSERT_NE(delegate.GetPromotionController(), nullptr);
	EXPECT_FALSE(IsPromotionViewClosed());
	// Language 0 in place of 3 tells the new controller from the old. Comparing pointers would not
	// do, since a new object may get the old address. `first` must not be used from here on.
	EXPECT_EQ(delegate.GetPromotionController()->language(), 0);
	delegate.ReleaseZebo();
	EXPECT_EQ(delegate.GetPromotionController(), nullptr);
	EXPECT_TRUE(IsPromotionDone());
	EXPECT_TRUE(IsPromotionViewClosed()) << "the bridge's record: no window";
}

} // namespace

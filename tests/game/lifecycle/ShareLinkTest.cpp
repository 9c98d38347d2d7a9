/*
 * Checks the calls by which the game reaches the platform: the share link, the preferred
 * languages, the status bar, and the online and promotion views. The tests script the host
 * bridge's answers, call the game's free functions, and read back from the bridge which addresses
 * were requested or opened and which alerts were shown. Activation goes through the delegate,
 * which the fixture launches beside the application. The bridge and the language and reopen
 * variables are global, so records are cleared where a test repeats a request.
 */
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include <brix/EAGLView.h>

#include "Core/GameDelegate.h"
#include "Core/LifeCycleGlobals.h"
#include "Core/PlatformBridge.h"
#include "Core/ShareLink.h"
#include "bridge/HostBridge.h"
#include "fixtures/LogCapture.h"
#include "game/startup/AppTestFixture.h"

namespace
{

// The delegate beside an application that already exists, as after the first activation.
class ShareLinkTest : public AppTest
{
protected:
	void SetUp() override
	{
		AppTest::SetUp();
		brix::gGameApp = app;
		delegate.DidFinishLaunchingWithOptions();
		host::HostBridge& bridge = host::HostBridge::Get();
		// The space and the comma are there on purpose: they show how the link encodes the model.
		bridge.deviceModel = "Phone 3,1 GS";
		bridge.deviceIdentifier = "f00dfeedf00dfeedf00dfeedf00dfeedf00dfeed";
		bridge.localeCountry = "FR";
	}
	void TearDown() override
	{
		brix::gGameApp = nullptr;
		AppTest::TearDown();
	}

	GameDelegate delegate{0, nullptr};
};

TEST_F(ShareLinkTest, TheLinkCarriesEncodedFactsAndNoDeviceIdentifier)
{
	host::HostBridge& bridge = host::HostBridge::Get();
	// The request is answered within the call, so its results can be checked right after
	// RequestShareLink returns.
	bridge.connectionScript = host::HostBridge::ECS_ANSWER;
	bridge.connectionAnswer = "https://promo.kestrane.example/go";
	RequestShareLink(9);
	ASSERT_EQ(bridge.requestedUrls.size(), 1u);
	const std::string& url = bridge.requestedUrls[0];
	EXPECT_EQ(url.find(bridge.deviceIdentifier), std::string::npos);
	const std::string tail = "&udid=";
	// The parameter is still sent, but empty and as the last one: nothing may follow the equals
	// sign.
	EXPECT_EQ(url.compare(url.size() - tail.size(), tail.size(), tail), 0) << url;
	EXPECT_NE(url.find("&lg=EN&"), std::string::npos) << "language 9 has no code of its own";
	// The space becomes an underscore and the comma becomes %2C, so "Phone 3,1 GS" goes out as
	// "Phone_3%2C1_GS".
	EXPECT_NE(url.find("&d=Phone_3%2C1_GS&"), std::string::npos) << url;
	EXPECT_NE(url.find("&country=FR&"), std::string::npos);
	EXPECT_NE(url.find("from=KST2&"), std::string::npos);
	EXPECT_EQ(bridge.openedUrls, std::vector<std::string>{"https://promo.kestrane.example/go"});
	EXPECT_FALSE(bridge.activityIndicatorShown);
}

TEST_F(ShareLinkTest, OnlyAnHttpsAnswerToTheServiceIsOpened)
{
	struct Case
	{
		const char* answer;
		const char* opened; // null: refused
	};
	const Case cases[] = {
		{"https://promo.kestrane.example/share?x=1", "https://promo.kestrane.example/share?x=1"},
		{"  https://www.promo.kestrane.example/a\r\n", "https://www.promo.kestrane.example/a"},
		{"http://promo.kestrane.example/a", nullptr},
		{"https://promo.kestrane.example.evil.test/a", nullptr},
		{"https://evilpromo.kestrane.example/a", nullptr},
		{"https://promo.kestrane.example@evil.test/", nullptr},
		{"tel:12345", nullptr},
		{"https://promo.kestrane.example/a b", nullptr},
		{"", nullptr},
	};
	for (const Case& c : cases)
	{
		SCOPED_TRACE(c.answer);
		host::HostBridge& bridge = host::HostBridge::Get();
		// The bridge keeps its record between rows, so an address opened by an earlier row would
		// hide a refusal.
		bridge.openedUrls.clear();
		bridge.connectionScript = host::HostBridge::ECS_ANSWER;
		bridge.connectionAnswer = c.answer;
		RequestShareLink(0);
		if (c.opened == nullptr)
			EXPECT_TRUE(bridge.openedUrls.empty());
		else
			EXPECT_EQ(bridge.openedUrls, std::vector<std::string>{c.opened});
	}
}

TEST_F(ShareLinkTest, AFailedRequestShowsTheAlertOfTheStoredLanguageAndLogsNoQuery)
{
	struct Case
	{
		host::HostBridge::E_CONNECTION_SCRIPT script;
		int language;
		const char* button;
	};
	// The middle row fails before a connection exists, and the user still gets an alert. The three
	// button texts differ, so a row cannot pass with another language's text.
	const Case cases[] = {{host::HostBridge::ECS_FAIL, 3, "Acep."},
						  {host::HostBridge::ECS_CANNOT_CREATE, 5, "Ok"},
						  {host::HostBridge::ECS_FAIL, 0, "OK"}};
	for (const Case& c : cases)
	{
		SCOPED_TRACE(c.language);
		// One capture per row, so the checks below look at this request's lines alone.
		LogCapture log;
		host::HostBridge& bridge = host::HostBridge::Get();
		bridge.alerts.clear();
		bridge.connectionScript = c.script;
		RequestShareLink(c.language);
		ASSERT_EQ(bridge.alerts.size(), 1u);
		EXPECT_EQ(bridge.alerts[0].title, "");
		EXPECT_EQ(bridge.alerts[0].message, ShareLink::AlertMessage(c.language));
		EXPECT_EQ(bridge.alerts[0].button, c.button);
		EXPECT_FALSE(bridge.activityIndicatorShown);
		EXPECT_EQ(shareLanguage, c.language);
		// The parameter's name and the encoded model stand for the whole query: finding either
		// would mean that the address was logged with its facts about the device.
		EXPECT_FALSE(log.contains("udid")) << log.text();
		EXPECT_FALSE(log.contains("Phone_3")) << log.text();
		if (c.script == host::HostBridge::ECS_FAIL)
		{
			EXPECT_TRUE(log.contains("Connection failed! Error - ")) << log.text();
		}
	}
}

TEST_F(ShareLinkTest, AnIndexWithoutTextsGetsTheEnglishAlert)
{
	// The index is checked at both ends: 9 lies past the languages that have texts, and -1 lies
	// below the first.
	EXPECT_STREQ(ShareLink::AlertMessage(9), ShareLink::AlertMessage(0));
	EXPECT_STREQ(ShareLink::AlertButton(-1), "OK");
}

TEST(PlatformBridge, PreferredLanguagesAreIndependentTextsOwnedByTheCaller)
{
	host::HostBridge::Get().preferredLanguages = {"en-GB", "fr"};
	std::vector<char*> languages = GetPreferredLanguages();
	ASSERT_EQ(languages.size(), 2u);
	EXPECT_STREQ(languages[0], "en-GB");
	EXPECT_STREQ(languages[1], "fr");
	EXPECT_NE(languages[0], languages[1]);
	languages[0][0] = 'X'; // the caller's own copy
	EXPECT_EQ(host::HostBridge::Get().preferredLanguages[0], "en-GB");
	// Releases the texts and empties the vector, so no dangling pointers stay behind with the
	// caller.
	FreePreferredLanguages(languages);
	EXPECT_TRUE(languages.empty());
	host::HostBridge::Get().Reset();
}

TEST(PlatformBridge, ViewChecksAnswerDoneAndClosedWithoutControllers)
{
	host::HostBridge& bridge = host::HostBridge::Get();
	// There is no fixture here to clean up, so the test resets the bridge before and after itself.
	bridge.Reset();
	EXPECT_TRUE(IsPromotionDone());
	EXPECT_TRUE(IsPromotionViewClosed());
	EXPECT_FALSE(IsOnlineViewUp());
	ShowStatusBar(false);
	EXPECT_FALSE(bridge.statusBarHidden);
	// The flag passed to either status bar call picks the side: false gives orientation 4, true
	// gives 3.
	EXPECT_EQ(bridge.statusBarOrientation, 4);
	SetStatusBarOrientation(true);
	EXPECT_EQ(bridge.statusBarOrientation, 3);
	HideStatusBar();
	EXPECT_TRUE(bridge.statusBarHidden);
	bridge.Reset();
}

TEST_F(ShareLinkTest, ActivationClosesAnOpenOnlineViewAndRemembersToReopenIt)
{
	host::HostBridge& bridge = host::HostBridge::Get();
	StartTandryOnMainThread(2);
	EXPECT_EQ(bridge.onlineOpenLanguages, std::vector<int>{2});
	EXPECT_EQ(bridge.statusBarOrientation, 1);
	EXPECT_TRUE(IsOnlineViewUp());
	delegate.ApplicationDidBecomeActive();
	EXPECT_EQ(bridge.onlineQuitCount, 1);
	EXPECT_FALSE(bridge.onlineViewUp);
	EXPECT_TRUE(onlineClosedByActivation);
	// Still true although the view is down: a view that is waiting to be reopened counts as up.
	EXPECT_TRUE(IsOnlineViewUp());
}

// A hub as the game program installs one with --online-base; it records what the game asks.
class RecordingOnlineHub : public host::IHostOnlineHub
{
public:
	void Open(int language) override
	{
		opened.push_back(language);
		open = true;
	}
	bool IsOpen() const override { return open; }
	void Close() override
	{
		++closes;
		open = false;
	}
	void NotifyTrophy(int trophy) override { trophies.push_back(trophy); }

	std::vector<int> opened;
	std::vector<int> trophies;
	// Counted apart from `open`, so a second Close on a hub already closed would show.
	int closes = 0;
	bool open = false;
};

TEST_F(ShareLinkTest, AnInstalledHubIsOpenedClosedAndToldOfTrophiesThroughTheBridge)
{
	host::HostBridge& bridge = host::HostBridge::Get();
	RecordingOnlineHub hub;
	// Cleared because a set flag alone makes IsOnlineViewUp true, and the check below must depend
	// on the hub.
	onlineClosedByActivation = false;
	bridge.InstallOnlineHub(&hub);
	StartTandryOnMainThread(3);
	EXPECT_EQ(hub.opened, std::vector<int>{3});
	EXPECT_EQ(bridge.statusBarOrientation, 1);
	EXPECT_TRUE(IsOnlineViewUp());
	EXPECT_FALSE(bridge.onlineViewUp) << "the hub answers, not the bridge's record";
	NotifyTrophy(5);
	EXPECT_EQ(hub.trophies, std::vector<int>{5});
	delegate.ApplicationDidBecomeActive();
	EXPECT_EQ(hub.closes, 1);
	EXPECT_FALSE(hub.open);
	EXPECT_TRUE(onlineClosedByActivation);
	// The hub lives on this test's stack and the bridge holds a bare pointer to it, so it has to
	// be taken out before the test returns.
	bridge.InstallOnlineHub(nullptr);
	onlineClosedByActivation = false;
}

// A delegate whose main view a test hands in; the delegate releases it.
class ViewedDelegate : public GameDelegate
{
public:
	ViewedDelegate() : GameDelegate(0, nullptr) {}
	void SetMainView(brix::EAGLView* view) { mMainView = view; }
};

TEST_F(ShareLinkTest, ActivationSetsTheMainViewsFrameIntervalTo2)
{
	ViewedDelegate viewed;
	viewed.DidFinishLaunchingWithOptions();
	// Shows that an activation copes with a delegate that has no main view yet.
	viewed.ApplicationDidBecomeActive(); // without a view: nothing to set
	brix::EAGLView* view = new brix::EAGLView();
	// The interval starts at 1, so the 2 found later can only come from the activation.
	ASSERT_EQ(view->GetAnimationFrameInterval(), 1);
	viewed.SetMainView(view);
	viewed.ApplicationDidBecomeActive();
	EXPECT_EQ(view->GetAnimationFrameInterval(), 2);
	// `viewed` ends with this scope, so the fixture's delegate is launched again to be the last
	// one that was.
	delegate.DidFinishLaunchingWithOptions();
}

TEST_F(ShareLinkTest, ThePromotionViewOpensInTheWindowWithTheStoredLanguage)
{
	host::HostBridge& bridge = host::HostBridge::Get();
	StartZeboOnMainThread(4);
	EXPECT_EQ(promotionLanguage, 4);
	EXPECT_EQ(bridge.promotionOpenLanguages, std::vector<int>{4});
	EXPECT_TRUE(delegate.GetWindow().keyAndVisible);
	EXPECT_EQ(bridge.statusBarOrientation, 1);
	// Without a promotion base there is no page object here, so these answers come from the
	// bridge's own record of the opened view.
	EXPECT_FALSE(IsPromotionDone());
	EXPECT_FALSE(IsPromotionViewClosed());
	delegate.ApplicationDidBecomeActive();
	EXPECT_EQ(bridge.promotionRefreshCount, 1);
}

} // namespace

// Test label: threads
#include <gtest/gtest.h>

#include "Hub/TandryHubTexts.h"
#include "tandry/support/TandryHubFixture.h"

namespace
{

using HubWatchdog = TandryHubFixture;

// The two steps of the loop's clock lie on either side of the limit: at 24.9 seconds the hub is
// still open, at 25.1 it has closed with one alert. The network indicator is switched on by hand
// beforehand so that its clearing can be seen.
TEST_F(HubWatchdog, AHubWhoseFirstPageNeverLoadsClosesAfter25Seconds)
{
	ASSERT_TRUE(Server.drop("/tandry/"));
	Bridge.activityIndicatorShown = true;
	open(1);
	EXPECT_FALSE(Bridge.activityIndicatorShown) << "a failed load clears the network indicator";
	ASSERT_TRUE(Loop.advance(24.9));
	EXPECT_TRUE(Hub->isInTandry());
	EXPECT_TRUE(Bridge.alerts.empty());
	ASSERT_TRUE(Loop.advance(0.2));
	EXPECT_FALSE(Hub->isInTandry());
	ASSERT_EQ(1u, Bridge.alerts.size());
	EXPECT_EQ("", Bridge.alerts[0].title);
	EXPECT_EQ(tandry::TXT_TANDRY_NET_ERROR[1], Bridge.alerts[0].message);
	EXPECT_EQ("OK", Bridge.alerts[0].button);
	ASSERT_TRUE(Loop.advance(100));
	EXPECT_EQ(1u, Bridge.alerts.size()) << "the closed hub's watchdogs are gone";
}

// The games page is dropped too, so no page ever loads. It is the press within the 25 seconds that
// keeps the hub open, which the 30 seconds then go past.
TEST_F(HubWatchdog, ATabPressedInTimeKeepsTheHubOpen)
{
	ASSERT_TRUE(Server.drop("/tandry/"));
	ASSERT_TRUE(Server.drop("/tandry/games/"));
	open();
	Hub->m_gamesButton->press();
	settle();
	ASSERT_TRUE(Loop.advance(30));
	EXPECT_TRUE(Hub->isInTandry());
}

TEST_F(HubWatchdog, AStalledNavigationShowsTheAlertOnce)
{
	servePage("/tandry/", html("Home", {"/tandry/stalled", "/tandry/fine"}));
	servePage("/tandry/fine", html("Fine"));
	ASSERT_TRUE(Server.drop("/tandry/stalled"));
	open();
	ASSERT_TRUE(Loop.advance(60));
	EXPECT_TRUE(Bridge.alerts.empty()) << "nothing is pending";

	// Once a first page has loaded, a stalled link raises the alert but does not close the hub,
	// unlike a first page that never comes.
	click(0);
	ASSERT_TRUE(Loop.advance(24.9));
	EXPECT_TRUE(Bridge.alerts.empty());
	ASSERT_TRUE(Loop.advance(0.2));
	ASSERT_EQ(1u, Bridge.alerts.size());
	EXPECT_EQ(tandry::TXT_TANDRY_NET_ERROR[0], Bridge.alerts[0].message);
	ASSERT_TRUE(Loop.advance(100));
	EXPECT_EQ(1u, Bridge.alerts.size()) << "once per stalled navigation";
	EXPECT_TRUE(Hub->isInTandry());
	EXPECT_EQ(Hub->blankView->superview(), Hub->m_contentView.get()) << "the loading background stays";

	Hub->goBack(nullptr);
	current().clickLink(1);
	settle();
	ASSERT_TRUE(Loop.advance(60));
	EXPECT_EQ(1u, Bridge.alerts.size()) << "a navigation that finishes raises none";
}

TEST_F(HubWatchdog, TheSpinnerShowsOnlyForALoadThatLasts)
{
	servePage("/tandry/", html("Home", {"/tandry/stalled", "/tandry/fine"}));
	servePage("/tandry/fine", html("Fine"));
	ASSERT_TRUE(Server.drop("/tandry/stalled"));
	open();
	click(1);
	ASSERT_TRUE(Loop.advance(1));
	EXPECT_FALSE(Hub->activityIndicator->isAnimating()) << "a page that loads at once shows no spinner";

	Hub->goBack(nullptr);
	current().clickLink(0);
	settle();
	ASSERT_TRUE(Loop.advance(0.4));
	EXPECT_FALSE(Hub->activityIndicator->isAnimating());
	ASSERT_TRUE(Loop.advance(0.2));
	EXPECT_TRUE(Hub->activityIndicator->isAnimating());
	EXPECT_FALSE(Hub->activityIndicator->hidden);
	EXPECT_EQ(Hub->view()->subviews().back(), Hub->activityIndicator) << "the spinner lies over the page";
}

} // namespace

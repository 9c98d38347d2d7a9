// Test label: threads
#include <gtest/gtest.h>

#include <thread>

#include "Hub/TandryHubLink.h"
#include "hostdevice/HostDevice.h"
#include "tandry/support/TandryHubFixture.h"

namespace
{

using HubPages = TandryHubFixture;

TEST_F(HubPages, TheHomeAddressCarriesTheDeviceAndNoUser)
{
	open();
	ASSERT_FALSE(pageLines().empty());
	// Before any login the username and pass fields are still sent, but empty, and remember_me is
	// 0.
	EXPECT_EQ(std::string("GET /tandry/?from=TEST&ver=1.0.0&lg=EN&country=FR&d=iPhone2,1&f=3.1.2&udid=") + kUdid +
				  "&VRN=1234&device_token=&username=&pass=&remember_me=0 HTTP/1.1",
			  pageLines()[0]);
}

TEST(HubLink, AValueNeverAddsFieldsOrTakesAnotherValue)
{
	// The user name contains the word PASSWORD, which is itself a placeholder. Replacing the keys
	// one after another over the growing result would put s3cret#1 inside the username field. The
	// ampersand and the hash must be escaped as well, or the first would begin a new field and the
	// second would cut the address off at a fragment.
	const TandryHubLink::SValues values = {{"USER_NAME", "PASSWORD & co"}, {"PASSWORD", "s3cret#1"}, {"AUTOLOGIN", "0"}};
	EXPECT_EQ("http://s.example/tandry/?username=PASSWORD%20%26%20co&pass=s3cret%231&remember_me=0",
			  TandryHubLink::fill("http://s.example/tandry/?username=USER_NAME&pass=PASSWORD&remember_me=AUTOLOGIN", values));
	EXPECT_EQ("no placeholder here", TandryHubLink::fill("no placeholder here", values));
}

TEST_F(HubPages, AFollowedLinkPushesAPageAndOffersTheWayBack)
{
	servePage("/tandry/", html("Home", {"/tandry/friends/list"}));
	servePage("/tandry/friends/list", html("List"));
	open();
	click(0);
	// The titles list holds the pages beneath the current one, so it is one shorter than the list
	// of views: two views, one title. The back label shows its last entry.
	ASSERT_EQ(2u, Hub->webViews.size());
	EXPECT_EQ(std::vector<std::string>{"Home"}, Hub->webPagesTitles);
	EXPECT_FALSE(Hub->m_backButton->hidden);
	EXPECT_TRUE(Hub->m_backButton->enabled);
	EXPECT_EQ("Home", Hub->back_button_label->text);
	EXPECT_EQ("List", Hub->m_titleLabel->text);
	EXPECT_EQ(nullptr, Hub->webViews[0]->delegate()) << "only the current page reports to the hub";
	EXPECT_EQ(Hub->webViews[1].get(), Hub->m_contentView->subviews().back().get());
	// The push slid in from the right on the content view.
	ASSERT_EQ(1u, Hub->m_contentView->animations().size());
	EXPECT_EQ("SwitchToView1", Hub->m_contentView->animations()[0].key);
	EXPECT_EQ("fromRight", Hub->m_contentView->animations()[0].transition.subtype);
	EXPECT_EQ("linear", Hub->m_contentView->animations()[0].transition.timing);
}

TEST_F(HubPages, APageThatFinishesDropsThePagesItAsksToDrop)
{
	struct Case
	{
		int drop;
		std::size_t pages;
		std::size_t titles;
	};
	// Three pages are on the stack when B finishes: Home, A and B. Dropping 1 removes A and leaves
	// Home and B with one title; dropping 2 leaves B alone. 5 and 999999999 ask for more than the
	// two pages beneath, so the result is the same as for 2, and 0 keeps all three.
	const Case cases[] = {{1, 2, 1}, {2, 1, 0}, {5, 1, 0}, {0, 3, 2}, {999999999, 1, 0}};
	for (const Case& c : cases)
	{
		servePage("/tandry/", html("Home", {"/tandry/a"}));
		servePage("/tandry/a", html("A", {"/tandry/b/iDelete=" + std::to_string(c.drop)}));
		servePage("/tandry/b/iDelete=" + std::to_string(c.drop), html("B"));
		open();
		click(0);
		click(0);
		EXPECT_EQ(c.pages, Hub->webViews.size()) << "iDelete=" << c.drop;
		EXPECT_EQ(c.titles, Hub->webPagesTitles.size()) << "iDelete=" << c.drop;
		EXPECT_EQ("B", current().stringByEvaluatingJavaScriptFromString("document.title")) << "the new page stays";
		// The pending count must be used up here, or the next page to finish would drop pages
		// again.
		EXPECT_EQ(0, Hub->nPagesToRemove);
		EXPECT_EQ(c.titles > 0, !Hub->m_backButton->hidden);
		Hub->quitTANDRY(nullptr);
	}
}

TEST_F(HubPages, TheBackStepReturnsWithASlideFromTheLeft)
{
	servePage("/tandry/", html("Home", {"/tandry/friends/list"}, "var sButton = \"edit-account\";"));
	servePage("/tandry/friends/list", html("List", {}, "var sButton = \"add-friend\";"));
	open();
	click(0);
	// Holding the first view lets the test check that the very same view returns, not a new one
	// loaded from the same address.
	const auto first = Hub->webViews[0];
	// The push left its own slide on the content view. Clearing it makes the count of one below
	// stand for the back step alone.
	Hub->m_contentView->removeAllAnimations();
	Hub->m_backButton->press();
	ASSERT_EQ(1u, Hub->webViews.size());
	EXPECT_EQ(first, Hub->webViews[0]);
	EXPECT_EQ(Hub, first->delegate());
	EXPECT_TRUE(first->isDescendantOfView(Hub->m_contentView.get())) << "the first page is back in view";
	EXPECT_TRUE(Hub->webPagesTitles.empty());
	EXPECT_TRUE(Hub->m_backButton->hidden);
	EXPECT_FALSE(Hub->m_backButton->enabled);
	EXPECT_EQ("Home", Hub->m_titleLabel->text);
	ASSERT_EQ(1u, Hub->m_contentView->animations().size());
	EXPECT_EQ("fromLeft", Hub->m_contentView->animations()[0].transition.subtype);
	EXPECT_EQ("easeInEaseOut", Hub->m_contentView->animations()[0].transition.timing);
	EXPECT_EQ(1, Hub->nTransition);
	EXPECT_EQ(Hub->m_contentView.get(), Hub->m_EditButton->superview()) << "the first page's own control is back";
	EXPECT_EQ(nullptr, Hub->m_AddFriends->superview());

	Hub->goBack(nullptr);
	EXPECT_EQ(1u, Hub->webViews.size()) << "with one page the back step does nothing";
}

TEST_F(HubPages, ATabOpensItsPageAsTheOnlyPage)
{
	servePage("/tandry/", html("Home", {"/tandry/a"}));
	servePage("/tandry/a", html("A", {"/tandry/b"}));
	servePage("/tandry/messages/", html("Messages of ann"));
	open();
	// Two links deep, Home to A to B, so the tab has several pages to replace.
	click(0);
	click(0);
	ASSERT_EQ(3u, Hub->webViews.size());

	Hub->m_contentView->removeAllAnimations();
	Hub->m_inboxButton->press();
	EXPECT_EQ(1u, Hub->webViews.size());
	EXPECT_TRUE(Hub->webPagesTitles.empty());
	// Everything from here to the settle() call is checked before the new page has loaded: the
	// press itself empties the stack and switches the tab's look, and only the title changes again
	// later.
	EXPECT_EQ("Inbox", Hub->m_titleLabel->text) << "the tab's name until the page's title arrives";
	EXPECT_EQ(1, Hub->nCurrentPage);
	EXPECT_TRUE(Hub->unselectedImage[1]->hidden);
	EXPECT_FALSE(Hub->unselectedImage[0]->hidden);
	EXPECT_EQ(122, Hub->selectedImage->center().x);
	EXPECT_EQ((host::SHostColor{1, 1, 1, 1}), Hub->m_inboxLabel->textColor);
	EXPECT_EQ((host::SHostColor{0.5, 0.7, 0.8, 1}), Hub->m_homeLabel->textColor);
	EXPECT_TRUE(Hub->m_backButton->hidden);
	settle();
	EXPECT_EQ("Messages of ann", Hub->m_titleLabel->text);
	EXPECT_TRUE(Hub->m_contentView->animations().empty()) << "a tab's page does not slide in";

	const std::size_t requests = pageLines().size();
	// Black is neither the selected nor the unselected colour seen above, so a needless
	// recolouring of the tabs would overwrite it and be noticed.
	Hub->m_inboxLabel->textColor = {0, 0, 0, 1};
	Hub->m_inboxButton->press();
	settle();
	EXPECT_EQ(requests + 1, pageLines().size()) << "pressing the current tab reloads its page";
	EXPECT_EQ((host::SHostColor{0, 0, 0, 1}), Hub->m_inboxLabel->textColor) << "and changes no tab colours";
}

TEST_F(HubPages, TheHeaderShowsTheControlThePageNames)
{
	struct Case
	{
		const char* sButton;
		std::vector<std::string> shown;
	};
	// The page's sButton picks the controls. close-window brings the info button along with close,
	// while LOGIN shows close alone; an unknown or empty name shows none.
	const Case cases[] = {
		{"edit-account", {"edit", "edit caption"}},
		{"add-friend", {"add"}},
		{"Send-Message", {"new message"}},
		{"interact-friend", {"interact"}},
		{"close-window", {"close", "info"}},
		{"LOGIN", {"close"}},
		{"recommend-game", {"recommend"}},
		{"other", {}},
		{"", {}},
	};
	for (const Case& c : cases)
	{
		// The tested page is opened through a link from a Home page that names no control, so
		// whatever the header shows comes from the second page.
		servePage("/tandry/", html("Home", {"/tandry/page"}));
		servePage("/tandry/page", html("Page", {}, std::string("var sButton = \"") + c.sButton + "\";"));
		open();
		click(0);
		const std::pair<const char*, std::shared_ptr<host::HostView>> controls[] = {
			{"edit", Hub->m_EditButton},
			{"edit caption", Hub->m_EditLabel},
			{"add", Hub->m_AddFriends},
			{"new message", Hub->m_NewMessage},
			{"interact", Hub->m_interactFriendButton},
			{"close", Hub->m_closeButton},
			{"info", Hub->m_infoButton},
			{"recommend", Hub->m_recommendGameButton},
		};
		// A control counts as shown when its parent is the content view; the hub takes the others
		// out of the view tree instead of hiding them. The names are collected in the order of the
		// controls array, so each list in the case table must keep that order: edit before its
		// caption, close before info.
		std::vector<std::string> shown;
		for (const auto& control : controls)
			if (control.second->superview() == Hub->m_contentView.get())
				shown.push_back(control.first);
		EXPECT_EQ(c.shown, shown) << "sButton \"" << c.sButton << "\"";
		Hub->quitTANDRY(nullptr);
	}
}

TEST_F(HubPages, AHeaderLinkPushesItsPageFromTheTop)
{
	servePage("/tandry/", html("Home", {}, "var sButton = \"edit-account\";"));
	servePage("/tandry/account/edit/", html("Account"));
	open();
	Hub->m_EditButton->press();
	// Checked before settle(), so the button goes away at the press and not when the account page
	// finishes.
	EXPECT_EQ(nullptr, Hub->m_EditButton->superview()) << "the pressed button leaves the header";
	settle();
	ASSERT_EQ(2u, Hub->webViews.size());
	EXPECT_EQ("Account", Hub->m_titleLabel->text);
	EXPECT_TRUE(pageRequested("/tandry/account/edit/"));
	ASSERT_FALSE(Hub->m_contentView->animations().empty());
	// Only the newest animation is looked at, because earlier ones may still be listed.
	EXPECT_EQ("fromTop", Hub->m_contentView->animations().back().transition.subtype);
}

TEST_F(HubPages, AReloadAskedFromAnotherThreadReloadsOnTheMainThread)
{
	open();
	const std::size_t requests = pageLines().size();
	// The worker only asks for the reload. It is joined before settle(), so the two threads do not
	// use the hub at the same time, and the request is then carried out while settle() runs the
	// loop on this thread.
	std::thread worker([this] { Hub->reloadPage(); });
	worker.join();
	settle();
	EXPECT_EQ(requests + 1, pageLines().size());
}

} // namespace

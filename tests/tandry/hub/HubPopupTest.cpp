// Test label: threads
#include <gtest/gtest.h>

#include <vector>

#include "tandry/support/TandryHubFixture.h"

namespace
{

// The popup banners, stepped one 0.02 s tick at a time on the virtual clock.
class HubPopup : public TandryHubFixture
{
protected:
	// The pictures are in place before the hub opens. The banner's height of 63 matters to the
	// tests: it is the distance of the slide, from -63 to 0.
	void SetUp() override
	{
		TandryHubFixture::SetUp();
		ASSERT_TRUE(Folders.writePicture("server_icon.png", 48, 48));
		ASSERT_TRUE(Folders.writePicture("popup_w.png", 303, 63));
		open();
	}

	//! Starts the machinery with that list and polls once between two ticks; the next tick builds.
	void startPopup(const std::string& list)
	{
		// Entries are separated by a semicolon and fields by two bars. An entry beginning with 0
		// is a service message followed by its text; one beginning with 1 is a friend's message
		// with an icon address before the text.
		Hub->settings.popupMessageList = list;
		Hub->initAndPreparePopupMessages();
		// Half a tick of offset keeps every later 0.02 s step clear of the moment a tick is due,
		// so each step holds exactly one. The poll is then called by hand instead of waiting for
		// its fifteen seconds.
		ASSERT_TRUE(Loop.advance(0.01));
		Hub->checkForPopupNewMessagesMethod(nullptr);
	}
	void tick() { ASSERT_TRUE(Loop.advance(host::HostMainLoop::Get().usesVirtualClock() ? 0.02 : 0)); }
	//! Ticks while the state stays; the ticks it took (cap when it never changed).
	int ticksIn(int state, int cap = 400)
	{
		// The result is 0 if the popup is not in that state to begin with, so a test that ignores
		// the count should check the state afterwards.
		int ticks = 0;
		while (Hub->popup_AnimState == state && ticks < cap)
		{
			tick();
			++ticks;
		}
		return ticks;
	}
};

TEST_F(HubPopup, TwoMessagesSlideInCrossFadeAndFadeOut)
{
	startPopup("0||First;0||Second");
	ASSERT_EQ(1, Hub->popup_AnimState);
	EXPECT_FALSE(Hub->popupMessagesJobsDone);
	EXPECT_EQ(2, Hub->popup_numberOfMessages);
	// State 1 lasts a single tick, the one that builds the views and places the banner just above
	// the screen at -63.
	EXPECT_EQ(1, ticksIn(1));
	ASSERT_TRUE(Hub->popup_windowView && Hub->popup_messageLabel && Hub->popup_IconView);
	EXPECT_EQ(Hub->m_subVC->view().get(), Hub->popup_windowView->superview()) << "the banner lies in the container";
	EXPECT_EQ(-63, Hub->popup_windowY);
	EXPECT_EQ("popup_w.png", Hub->popup_windowView->image->name);
	EXPECT_EQ("server_icon.png", Hub->popup_IconView->image->name) << "a service message shows the server icon";
	EXPECT_EQ("First", Hub->popup_messageLabel->text);

	EXPECT_EQ(9, ticksIn(2)) << "63 points at 7 a tick";
	EXPECT_EQ(0, Hub->popup_windowY);
	EXPECT_EQ(8, Hub->popup_windowView->frame().x);
	EXPECT_EQ(0, Hub->popup_windowView->frame().y);
	EXPECT_EQ(71, Hub->popup_messageLabel->frame().x);
	EXPECT_EQ(20, Hub->popup_IconView->frame().x);
	EXPECT_EQ(5, Hub->popup_IconView->frame().y);

	// 2 s at 0.02 s a tick is 100 ticks. The end of the display time may fall on either side of a
	// tick, hence the margin of one.
	EXPECT_NEAR(100, ticksIn(3), 1) << "two seconds of display";
	ASSERT_EQ(5, Hub->popup_AnimState);
	// From 1 to 0 by 0.01 is 100 ticks; the margin allows for rounding as the small steps add up.
	// The text changes at the end of state 5, before state 4 fades it in.
	EXPECT_NEAR(100, ticksIn(5), 2) << "the text fades out by 0.01 a tick";
	EXPECT_EQ("Second", Hub->popup_messageLabel->text);
	EXPECT_EQ(4, Hub->popup_AnimState);
	EXPECT_NEAR(100, ticksIn(4), 2) << "and the next fades in";
	EXPECT_FLOAT_EQ(1, Hub->popup_messageLabelAlpha);
	// The second message has no follower, so its display leads to state 6 and not to the
	// cross-fade of state 5.
	EXPECT_NEAR(100, ticksIn(3), 1);
	ASSERT_EQ(6, Hub->popup_AnimState) << "the list is over";
	EXPECT_NEAR(100, ticksIn(6), 2);
	EXPECT_EQ(0, Hub->popup_AnimState);
	EXPECT_TRUE(Hub->popupMessagesJobsDone);
	EXPECT_LE(Hub->popup_windowView->alpha, 0.01);
}

TEST_F(HubPopup, ThePollStartsAListEveryFifteenSeconds)
{
	Hub->settings.popupMessageList = "0||Hello";
	Hub->initAndPreparePopupMessages();
	// Just short of the fifteen seconds; the next 0.02 s carries the clock to 15.01 and over the
	// poll.
	ASSERT_TRUE(Loop.advance(14.99));
	EXPECT_EQ(0, Hub->popup_AnimState);
	ASSERT_TRUE(Loop.advance(0.02));
	EXPECT_NE(0, Hub->popup_AnimState);

	Hub->cancelPopupMessages();
	Hub->settings.popupMessageList.clear();
	ASSERT_TRUE(Loop.advance(15.0));
	EXPECT_EQ(0, Hub->popup_AnimState) << "an empty list shows nothing";
	EXPECT_TRUE(Hub->popupMessagesJobsDone);
}

TEST_F(HubPopup, AFriendsMessageShowsTheDownloadedIcon)
{
	const std::string icon = address("/tandry/icons/anna.png");
	ASSERT_TRUE(Folders.writePicture("anna.png", 40, 40, true));
	servePage("/tandry/icons/anna.png", Folders.readDocument("anna.png"));
	// Nothing is served at the second icon's address, so its download fails while its text must
	// still appear.
	startPopup("1||" + icon + "||Anna wrote;1||" + address("/tandry/icons/none.png") + "||Tom wrote");
	EXPECT_EQ(1, Hub->popup_messageFrom);
	tick();
	ASSERT_TRUE(Hub->popup_IconView->image);
	EXPECT_EQ(icon, Hub->popup_IconView->image->name);
	EXPECT_EQ(40, Hub->popup_IconView->image->width);
	EXPECT_EQ("Anna wrote", Hub->popup_messageLabel->text);
	ticksIn(2);
	ticksIn(3);
	ticksIn(5);
	EXPECT_EQ("Tom wrote", Hub->popup_messageLabel->text);
	EXPECT_FALSE(Hub->popup_IconView->image) << "an icon that cannot be downloaded leaves the icon empty";
	EXPECT_EQ(4, Hub->popup_AnimState);
}

TEST_F(HubPopup, EntriesWithoutATextShowAnEmptyBanner)
{
	// Three entries: one without separators, one empty, one complete. The first two still take
	// their full turn as messages with an empty text, so Last comes third.
	startPopup("lonely;;0||Last");
	tick();
	EXPECT_EQ("", Hub->popup_messageLabel->text);
	ticksIn(2);
	ticksIn(3);
	ticksIn(5);
	EXPECT_EQ("", Hub->popup_messageLabel->text) << "the empty entry";
	ticksIn(4);
	ticksIn(3);
	ticksIn(5);
	EXPECT_EQ("Last", Hub->popup_messageLabel->text);
}

TEST_F(HubPopup, ATouchEndsThePopupWithinTwentyTicksFromAnyState)
{
	// Touched in the slide, just before a message's time runs out, in a cross-fade, in the fade-out.
	struct Case
	{
		int state;
		int ticksInto;
	};
	// A message is displayed for about 100 ticks, so 99 ticks into state 3 puts the touch right at
	// the point where the display time is about to end by itself.
	for (const Case& c : {Case{2, 3}, Case{3, 99}, Case{5, 30}, Case{4, 50}, Case{6, 10}})
	{
		startPopup("0||One;0||Two");
		for (int guard = 0; Hub->popup_AnimState != c.state && guard < 2000; ++guard)
			tick();
		ASSERT_EQ(c.state, Hub->popup_AnimState);
		for (int i = 0; i < c.ticksInto && Hub->popup_AnimState == c.state; ++i)
			tick();
		// The loop above also stops if the state moves on early; this makes sure the touch really
		// lands in the intended state.
		ASSERT_EQ(c.state, Hub->popup_AnimState);
		// Keeping the old timer allows its validity to be checked after the hub has replaced it.
		const std::shared_ptr<host::HostTimer> oldPoll = Hub->checkForPopupMessagesTimer;
		Hub->touchesBegan();
		int ticks = 0;
		std::vector<int> seen;
		while (Hub->popup_AnimState != 0 && ticks < 100)
		{
			tick();
			++ticks;
			// Every state after the touch is recorded, because a display timer still running could
			// move the popup to another state before it reaches 0.
			seen.push_back(Hub->popup_AnimState);
		}
		EXPECT_LE(ticks, 20) << "state " << c.state;
		for (int state : seen)
			EXPECT_TRUE(state == 7 || state == 0) << "state " << c.state << " went on to " << state;
		EXPECT_TRUE(Hub->popupMessagesJobsDone);
		ASSERT_TRUE(Hub->checkForPopupMessagesTimer);
		EXPECT_FALSE(oldPoll->isValid()) << "the poll starts again";
		EXPECT_TRUE(Hub->checkForPopupMessagesTimer->isValid());
	}
}

TEST_F(HubPopup, TheBackButtonFadesThePopupInsteadOfGoingBack)
{
	servePage("/tandry/", html("Home", {"/tandry/next"}));
	servePage("/tandry/next", html("Next"));
	// The hub was opened in SetUp, before these pages were served, so it has to be opened again to
	// load them.
	Hub->quitTANDRY(nullptr);
	open();
	click(0);
	ASSERT_EQ(2u, Hub->webViews.size());
	startPopup("0||One");
	// One tick takes the popup out of state 1, so the back button meets a banner that is already
	// sliding in.
	ticksIn(1);
	Hub->goBack(nullptr);
	EXPECT_EQ(7, Hub->popup_AnimState);
	EXPECT_EQ(2u, Hub->webViews.size());
}

TEST_F(HubPopup, APopupFreezesWhileAPageLoadsAndANavigationCancelsIt)
{
	startPopup("0||One;0||Two");
	// The first tick builds the banner at -63 and the second moves it to -56. After the freeze a
	// single tick must give -49, with no catching up for the five frozen ones.
	tick();
	tick();
	const int y = Hub->popup_windowY;
	Hub->browser_haveActivity = 1;
	for (int i = 0; i < 5; ++i)
		tick();
	EXPECT_EQ(y, Hub->popup_windowY) << "frozen while a page loads";
	Hub->browser_haveActivity = 0;
	tick();
	EXPECT_EQ(y + 7, Hub->popup_windowY);

	ticksIn(2);
	ASSERT_EQ(3, Hub->popup_AnimState);
	scriptNavigate(address("/tandry/friends/"));
	EXPECT_EQ(0, Hub->popup_AnimState) << "a request cancels the popup";
	EXPECT_TRUE(Hub->popupMessagesJobsDone);
	EXPECT_EQ(0, Hub->popup_windowView->alpha);
	EXPECT_EQ(0, Hub->popup_messageLabel->alpha);
	EXPECT_EQ(0, Hub->popup_IconView->alpha);
	// Three seconds outlast the two of the display but stay well short of the next poll, so
	// neither the old message nor a new one has cause to change the state.
	ASSERT_TRUE(Loop.advance(3.0));
	EXPECT_EQ(0, Hub->popup_AnimState) << "the display time of the cancelled message changes nothing";
	EXPECT_EQ(0, Hub->popup_currentMessage);
}

} // namespace

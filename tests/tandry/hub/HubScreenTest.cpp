// Test label: threads
#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <thread>

#include "Hub/BadgeNumber.h"
#include "Hub/MyUIScrollView.h"
#include "Hub/SendMailViewController.h"
#include "Hub/Tandry.h"
#include "Hub/TandryHubBridge.h"
#include "Hub/TandryHubTexts.h"
#include "Hub/tandryAppDelegate.h"
#include "TandryManager/TandryProfileFile.h"
#include "TandryManager/TandryState.h"
#include "tandry/support/TandryHubFixture.h"

namespace
{

using HubScreen = TandryHubFixture;

// The screen as the hub builds it at opening, before any page has answered.
const char* const kOpenedScreen =
	"View (0,0,320,480)\n"
	"  View (0,0,320,480) bg=(0.43,0.58,0.65,1)\n"
	"    View (0,0,320,418) bg=(0.43,0.58,0.65,1)\n"
	"      ImageView (0,0,320,44) image=footer.png\n"
	"      ImageView (0,0,320,44) image=header.png\n"
	"      Label (70,7,180,30) text=\"Orvalis TANDRY!\" color=(1,1,1,1) bold 18 shrinks centred bg=(0,0,0,0)\n"
	"      Button (0,4,72,33) image=back_button.png pressed=back_button_on.png disabled hidden\n"
	"      Label (10,4,60,33) text=\" Home \" color=(1,1,1,1) bold 14 centred bg=(1,1,1,0) hidden\n"
	"      Button (255,2,70,35) image=back.png pressed=back_on.png\n"
	"      WebView (0,44,320,374) url=none bg=(0.43,0.58,0.65,1)\n"
	"    ImageView (0,418,320,62) image=footer.png\n"
	"    ImageView (15,421,62,56) image=unselected.png hidden\n"
	"    ImageView (15,421,62,56) image=selected.png\n"
	"    Button (15,421,62,56) bg=(0,0,0,0)\n"
	"      ImageView (16,3,30,30) image=home.png\n"
	"    Label (15,461.5,62,15) text=\"Home\" color=(1,1,1,1) bold 10 centred bg=(0,0,0,0)\n"
	"    ImageView (91,421,62,56) image=unselected.png\n"
	"    Button (91,421,62,56) bg=(0,0,0,0)\n"
	"      ImageView (16,10,30,24) image=inbox.png\n"
	"      Badge (0,0,62,56) count=0 red right=62 bg=(0,0,0,0)\n"
	"    Label (91,461.5,62,15) text=\"Inbox\" color=(0.5,0.7,0.8,1) bold 10 centred bg=(0,0,0,0)\n"
	"    ImageView (167,421,62,56) image=unselected.png\n"
	"    Button (167,421,62,56) bg=(0,0,0,0)\n"
	"      ImageView (16,6,30,28) image=friends.png\n"
	"      Badge (0,0,62,56) count=0 blue right=62 bg=(0,0,0,0)\n"
	"    Label (167,461.5,62,15) text=\"Friends\" color=(0.5,0.7,0.8,1) bold 10 centred bg=(0,0,0,0)\n"
	"    ImageView (243,421,62,56) image=unselected.png\n"
	"    Button (243,421,62,56) bg=(0,0,0,0)\n"
	"      ImageView (16,8,30,26) image=games.png\n"
	"      Badge (0,0,62,56) count=0 blue right=62 bg=(0,0,0,0)\n"
	"    Label (243,461.5,62,15) text=\"Games\" color=(0.5,0.7,0.8,1) bold 10 centred bg=(0,0,0,0)\n"
	"  Spinner (142,192,36,36) white-large stopped hidden\n";

// The dump is compared before settle(), so it shows the screen as startTANDRY() leaves it: the web
// view has no address yet and the spinner is stopped. Only after settle() are the served page's
// effects checked, such as its title in the header.
TEST_F(HubScreen, OpeningBuildsTheScreenOfTheTable)
{
	servePage("/tandry/", html("Welcome"));
	Hub->startTANDRY(0, GameView, &Bridge);
	EXPECT_TRUE(Hub->isInTandry());
	EXPECT_EQ(kOpenedScreen, Hub->view()->dump());
	EXPECT_EQ(Hub->view().get(), GameView->subviews().back().get()) << "the hub lies over the game's view";
	EXPECT_TRUE(Bridge.statusBarHidden);
	EXPECT_EQ(0, Hub->nCurrentPage);
	EXPECT_EQ(1u, Hub->webViews.size());
	EXPECT_TRUE(Hub->webPagesTitles.empty());

	settle();
	// The page has replaced the loading background in the content view; only the close button
	// stands in the header.
	EXPECT_EQ(Hub->webViews[0].get(), Hub->m_contentView->subviews().back().get());
	EXPECT_EQ(nullptr, Hub->blankView->superview());
	for (const auto& control : {Hub->m_EditButton, Hub->m_AddFriends, Hub->m_NewMessage, Hub->m_infoButton, Hub->m_interactFriendButton,
								Hub->m_recommendGameButton, Hub->m_facebookFriendsButton})
		EXPECT_EQ(nullptr, control->superview());
	EXPECT_EQ(Hub->m_contentView.get(), Hub->m_closeButton->superview());
	EXPECT_EQ("Welcome", Hub->m_titleLabel->text);
}

// The orientation is set to 3 before opening, because the hub keeps the value it finds then and
// puts it back when it closes. Opening changes it to 1 in between, so the later 3 can only come
// from the kept value.
TEST_F(HubScreen, ClosingRestoresTheOrientationAndEndsTheWorkerLoop)
{
	Bridge.SetStatusBarOrientation(3, false);   // the game runs in landscape
	open();
	EXPECT_EQ(1, Bridge.statusBarOrientation) << "the hub is portrait";
	ASSERT_NE(nullptr, TandryStateTANDRY::Singleton);

	Hub->m_closeButton->press();
	EXPECT_FALSE(Hub->isInTandry());
	EXPECT_EQ(3, Bridge.statusBarOrientation);
	EXPECT_TRUE(GameView->subviews().empty());
	EXPECT_TRUE(Hub->webViews.empty());
	EXPECT_EQ(nullptr, Hub->m_contentView);

	// The quit flag is set: a loop started now returns at once.
	std::atomic<bool> returned{false};
	// Update() runs on a thread of its own so that the wait for it can have a limit, here 10
	// seconds. The result crosses between the threads through an atomic, since the test polls it
	// while the loop may still be running.
	std::thread loop([&] {
		TandryStateTANDRY::Singleton->Update();
		returned = true;
	});
	const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
	while (!returned && std::chrono::steady_clock::now() < deadline)
		std::this_thread::yield();
	// join() waits without a limit, so when the time has run out the quit flag is set here;
	// otherwise a loop that never ended would hang the whole test program.
	if (!returned)
		TandryStateTANDRY::Singleton->SetQuit(true);
	loop.join();
	EXPECT_TRUE(returned) << "the client's quit flag was not set";

	// The orientation is moved to 4 after the close, so that the 3 seen after the second
	// quitTANDRY() shows the kept value being applied again and not merely left in place.
	Bridge.SetStatusBarOrientation(4, false);
	Hub->quitTANDRY(nullptr);
	EXPECT_EQ(3, Bridge.statusBarOrientation) << "closing a closed hub restores the orientation again";
}

// The first session goes two pages away from the start, over a link and then the friends tab (page
// 2), before it closes. The second must match the same dump as a first opening, so no page, title
// or tab selection may outlive quitTANDRY().
TEST_F(HubScreen, OpeningAgainShowsAFreshScreen)
{
	servePage("/tandry/", html("Welcome", {"/tandry/friends/x"}));
	open();
	click(0);
	Hub->m_friendsButton->press();
	settle();
	EXPECT_EQ(2, Hub->nCurrentPage);
	Hub->quitTANDRY(nullptr);

	Hub->startTANDRY(0, GameView, &Bridge);
	EXPECT_EQ(kOpenedScreen, Hub->view()->dump());
	EXPECT_EQ(0, Hub->nCurrentPage);
	EXPECT_EQ(1, Hub->nTransition);
}

// The second call asks for language 3 so that a language still at 0 shows it was turned away
// before it changed anything. The copied pointer keeps the first content view alive, so a rebuilt
// one could not pass by landing on the same address.
TEST_F(HubScreen, ASecondOpeningWhileOpenIsIgnored)
{
	open();
	const auto content = Hub->m_contentView;
	Hub->startTANDRY(3, GameView, &Bridge);
	EXPECT_EQ(content, Hub->m_contentView);
	EXPECT_EQ(0, tandry::_gamelanguage);
	EXPECT_EQ(1u, GameView->subviews().size());
	EXPECT_TRUE(Log.contains("the hub is open already"));
}

TEST_F(HubScreen, EachLanguageShowsItsTexts)
{
	struct Case
	{
		const char* code;
		const char* home;
		const char* inbox;
		const char* friends;
		const char* games;
		const char* edit;
	};
	// The position in the table is the language number given to startTANDRY(), so the order
	// matters: 0 is EN, 1 is FR, and 7 is CN.
	const Case cases[tandry::kHubLanguageCount] = {
		{"EN", "Home", "Inbox", "Friends", "Games", "Edit"},
		{"FR", "Accueil", "Messagerie", "Amis", "Jeux", "Modifier"},
		{"DE", "Home", "Inbox", "Freunde", "Spiele", "Bearbeiten"},
		{"IT", "Home", "Messaggi", "Amici", "Giochi", "Modifica"},
		{"SP", "Inicio", "Mensajes", "Amigos", "Juegos", "Editar"},
		{"JP", "ホーム", "メール", "フレンド", "ゲーム", "編集"},
		{"KR", "홈", "받은 편지함", "친구", "게임", "편집"},
		{"CN", "首页", "邮件", "好友", "游戏", "编辑"},
	};
	// Each round has to close the hub again, because a start while it is open is ignored and all
	// later rounds would still see the first language. The address is searched for the code with
	// its closing ampersand, so that only the exact code matches.
	for (int language = 0; language < tandry::kHubLanguageCount; ++language)
	{
		const Case& c = cases[language];
		Hub->startTANDRY(language, GameView, &Bridge);
		EXPECT_EQ("Orvalis TANDRY!", Hub->m_titleLabel->text) << c.code;
		EXPECT_EQ(c.home, Hub->m_homeLabel->text) << c.code;
		EXPECT_EQ(c.inbox, Hub->m_inboxLabel->text) << c.code;
		EXPECT_EQ(c.friends, Hub->m_friendsLabel->text) << c.code;
		EXPECT_EQ(c.games, Hub->m_gamesLabel->text) << c.code;
		EXPECT_EQ(c.edit, Hub->m_EditLabel->text) << c.code;
		EXPECT_NE(std::string::npos, tandry::urlAddressTandry.find(std::string("&lg=") + c.code + "&")) << c.code;
		Hub->quitTANDRY(nullptr);
	}
	Hub->startTANDRY(9, GameView, &Bridge);
	EXPECT_EQ("Home", Hub->m_homeLabel->text) << "an index outside 0 to 7 gives the English texts";
	EXPECT_NE(std::string::npos, tandry::urlAddressTandry.find("&lg=EN&"));
}

// The password holds an ampersand, which would end the pass value early if it went out as it is;
// in the address it must read pa%26ss. When the user is not to be remembered, the saved profile
// gives an empty pass and no automatic login, although Save() was handed the password. The last
// name is exactly 16 characters long and must come back uncut.
TEST_F(HubScreen, ARememberedPasswordOpensWithAutomaticLogin)
{
	struct Case
	{
		const char* name;
		bool remember;
		const char* query;   // the end of the home address
		char autologin;
	};
	const Case cases[] = {
		{"ann", true, "&username=ann&pass=pa%26ss&remember_me=1", 1},
		{"ann", false, "&username=ann&pass=&remember_me=0", 0},
		{"sixteen-letters!", true, "&username=sixteen-letters%21&pass=pa%26ss&remember_me=1", 1},
	};
	for (const Case& c : cases)
	{
		ASSERT_EQ(1, TandryProfileFile::Save(c.remember, c.name, "pa&ss"));
		open();
		EXPECT_EQ(c.name, Hub->mUsername) << c.name;
		EXPECT_EQ(c.autologin, Hub->bAutologin) << c.name;
		// open() has just loaded the home page, so the last request line is the one for it. Adding
		// HTTP/1.1 to the searched text pins the query to the end of the address, so nothing may
		// follow remember_me.
		const std::string home = pageLines().back();
		EXPECT_NE(std::string::npos, home.find(std::string(c.query) + " HTTP/1.1")) << home;
		Hub->quitTANDRY(nullptr);
	}
	for (const std::string& message : Log.messages())
		EXPECT_EQ(std::string::npos, message.find("pa&ss")) << "no log line holds the password: " << message;
}

// Each thread writes its own element of the array and both are joined before it is read, so the
// test needs no lock. Both must get the very object the fixture holds, and allocWithZone() must
// hand out no second one.
TEST_F(HubScreen, ThereIsOneInstanceWhicheverThreadAsksFirst)
{
	tandryViewController* seen[2] = {};
	std::thread first([&] { seen[0] = tandryViewController::sharedSingleton(); });
	std::thread second([&] { seen[1] = tandryViewController::sharedSingleton(); });
	first.join();
	second.join();
	EXPECT_EQ(Hub, seen[0]);
	EXPECT_EQ(Hub, seen[1]);
	EXPECT_EQ(nullptr, tandryViewController::allocWithZone());
}

// The launcher's subviews are counted before the press, because the hub then adds its own view to
// the same parent, as the last one. The button's index is the language number: number 3 carries
// the title IT and opens the hub with the Italian texts.
TEST_F(HubScreen, TheStandAloneLauncherOpensTheHubInThePressedLanguage)
{
	tandryAppDelegate application;
	application.applicationDidFinishLaunching();
	ASSERT_TRUE(application.window->isKeyAndVisible());
	const auto& launcher = application.viewController->view();
	EXPECT_EQ(launcher.get(), application.window->subviews().at(0).get());
	EXPECT_EQ(8u, launcher->subviews().size());
	EXPECT_EQ("IT", application.viewController->lang_buttons[3]->title);
	EXPECT_EQ(120, application.viewController->lang_buttons[3]->frame().x);

	application.viewController->lang_buttons[3]->press();
	EXPECT_EQ(3, tandry::_gamelanguage);
	EXPECT_EQ("Messaggi", Hub->m_inboxLabel->text);
	EXPECT_EQ("saveFile", Hub->saveFileName);
	EXPECT_EQ(Tandry::kTestDeviceToken, Hub->deviceToken);
	EXPECT_EQ(Hub->view().get(), launcher->subviews().back().get());
	settle();

	application.applicationWillTerminate();
	EXPECT_FALSE(Hub->isInTandry());
}

// The area is given no reference to the composer, so the composer has to be set on the shared hub
// before the touch. It is taken off again at the end, because the hub is a single object that
// would carry it into whatever uses it next.
TEST_F(HubScreen, TheMailComposersRecipientAreaStartsARecipientOnATapOnly)
{
	Hub->sendMailViewController = std::make_shared<SendMailViewController>();
	MyUIScrollView area;
	area.dragging = true;
	area.touchesEnded();
	EXPECT_FALSE(Hub->sendMailViewController->textFieldForEdit) << "a drag belongs to the scrolling";
	area.dragging = false;
	area.touchesEnded();
	ASSERT_TRUE(Hub->sendMailViewController->textFieldForEdit);
	EXPECT_TRUE(Hub->sendMailViewController->textFieldForEdit->isFirstResponder()) << "a tap opens the entry field";
	Hub->sendMailViewController.reset();
}

// The trophy file is read while the hub is still up, so the notification itself must write it and
// not the closing. It has a fixed size of 1024 bytes, and trophy 3 sets byte 19 + 3 = 22.
TEST_F(HubScreen, TheGameReachesTheHubThroughThePlatformBridge)
{
	TandryHubBridge hub(GameView);
	Bridge.InstallOnlineHub(&hub);
	Bridge.StartOnlineHub(1);
	EXPECT_TRUE(Bridge.IsOnlineHubUp());
	EXPECT_EQ("Accueil", Hub->m_homeLabel->text);
	settle();
	Bridge.NotifyOnlineTrophy(3);
	const std::string trophies = Folders.readDocument("trophy.sav");
	ASSERT_EQ(1024u, trophies.size());
	EXPECT_EQ(1, trophies[19 + 3]) << "the trophy's byte is set";
	Bridge.QuitOnlineHub();
	EXPECT_FALSE(Bridge.IsOnlineHubUp());
	EXPECT_TRUE(GameView->subviews().empty());
}

} // namespace

namespace
{

// The first character alone decides: 3.1.2 and 4 count as newer, while 10.0 begins with a 1 and
// counts as older, like 2.2.1. An empty version or one that starts with a letter gives false.
TEST_F(HubScreen, TheFirstDigitOfTheSystemVersionTellsANewerSystem)
{
	const std::pair<const char*, bool> cases[] = {{"3.1.2", true}, {"4", true}, {"2.2.1", false}, {"10.0", false}, {"", false}, {"x", false}};
	for (const auto& c : cases)
	{
		Bridge.systemVersion = c.first;
		EXPECT_EQ(c.second, Hub->isFW3()) << c.first;
	}
}

} // namespace

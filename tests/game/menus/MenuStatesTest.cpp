// The menu states over the widget table on a writer-made movie, driven through the stand-in
// manager's stack: which widgets a screen leaves shown, enabled or hidden, how a dialog answers,
// where tabs lead, which back buttons sound, and event routing.
#include "game/menus/MenuWidgetTestSupport.h"

#include <memory>

#include "Core/AppGlobals.h"

#include "Game/Menus/AchievementState.h"
#include "Game/Menus/BlockingTutorialState.h"
#include "Game/Menus/CarRentalState.h"
#include "Game/Menus/CarRepairState.h"
#include "Game/Menus/ConfirmState.h"
#include "Game/Menus/CopBribeState.h"
#include "Game/Menus/CorruptionState.h"
#include "Game/Menus/GameSettingsState.h"
#include "Game/Menus/InGameCarRentalState.h"
#include "Game/Menus/InGameWeaponShopState.h"
#include "Game/Menus/InfoAboutState.h"
#include "Game/Menus/InfoAchievementsState.h"
#include "Game/Menus/InfoHelpState.h"
#include "Game/Menus/InfoStatisticsState.h"
#include "Game/Menus/MainMenuState.h"
#include "Game/Menus/MapMenuState.h"
#include "Game/Menus/MinisaveState.h"
#include "Game/Menus/OptionControlsState.h"
#include "Game/Menus/OptionLanguageState.h"
#include "Game/Menus/OptionVolumesState.h"
#include "Game/Menus/ServiceMissionsState.h"
#include "Game/Menus/SplashState.h"
#include "Game/Menus/TutorialState.h"
#include "Game/Menus/WeaponShopState.h"
#include "Game/Menus/WidgetAchievement.h"
#include "Game/Menus/WidgetArrows.h"
#include "Game/Menus/WidgetBlackBox.h"
#include "Game/Menus/WidgetConfirm.h"
#include "Game/Menus/WidgetHelp.h"
#include "Game/Menus/WidgetIGMenu.h"
#include "Game/Menus/WidgetMainMenu.h"
#include "Game/Menus/WidgetMoney.h"
#include "Game/Menus/WidgetTitle.h"

namespace menu_widgets_test
{

//! The clips of the 34 widgets in table order.
const char* const kWidgetClips[34] = {"widgetMainMenu", "widgetIGMenu", "widgetObjective", "widgetShop",
	"widgetMapLegend", "widgetCorruption", "widgetMission", "widgetVolumes", "widgetControls", "widgetLanguage",
	"widgetAchievement", "widgetAchievements", "widgetStatistics", "widgetHelp", "widgetAbout", "widgetTitle",
	"widgetMoney", "widgetContentBox", "widgetArrows", "widgetBG", "widgetBGMain", "widgetConfirm", "widgetCarRepair",
	"widgetTutorial", "widgetTutoBlock", "widgetSplash", "widgetSplashKorean", "widgetSplashJapanese",
	"widgetGameSetting", "widgetBlackBox", "widgetConfirm", "widgetRetroEffect", "topBar", "widgetBGMain"};

// The fixture the state tests share. A test pushes registered states onto the manager's stack,
// sends events to whichever state is on top and reads the outcome back from the widget table, the
// clips and the recorded sounds. The manager is a singleton, so whatever a test leaves on its
// stack would still be there for the next one.
class MenuStates : public MenuWidgetsFixture
{
protected:
	// The body runs before the base fixture is destroyed, so the menus close while the fixture's
	// own objects still exist. The service note is a static of the panel states and has to be
	// reset by hand for the same reason as the stack.
	~MenuStates() override
	{
		MenuManager::getInstance().closeAllMenus(true);
		PanelMenuState::serviceNote = false;
	}

	//! The manager's registered state of that name.
	template <class T>
	static T& state(const char* name)
	{
		// The cast gives null for a null pointer as well as for a state of another class, so a
		// missing name and a wrong type both fail the expectation below.
		T* found = dynamic_cast<T*>(MenuManager::getInstance().getState(name));
		EXPECT_NE(found, nullptr) << name;
		static T s_missing;
		return found != nullptr ? *found : s_missing;
	}

	// The index is a position in the widget table, the same one that orders kWidgetClips: 21 and
	// 30 are two widgets on the clip "widgetConfirm".
	MenuWidget* widget(int index) { return MenuManager::getInstance().getWidget(index); }
	// Reads each widget's own shown flag, not its clip's visibility; the two differ while a hide
	// animation plays. The indexes come out in ascending order without repeats, so expected lists
	// must be sorted that way.
	std::vector<int> shownWidgets()
	{
		std::vector<int> shown;
		for (int i = 0; i < 34; ++i)
			if (widget(i)->isShown())
				shown.push_back(i);
		return shown;
	}
	//! The event sent to the top state, as the movie routes it.
	RenderFX::Event send(const std::string& path, int type)
	{
		// The event is returned after the state has seen it, so a caller can check its handled
		// flag. The stack must not be empty here, as the top state is used without a null check.
		RenderFX::Event e = event(path, type);
		Fx.GetCurrentState()->OnEvent(e);
		return e;
	}
	void push(const char* name) { MenuManager::getInstance().pushMenu(name, false); }

	// These references are bound while the fixture is constructed, after its base class and before
	// any SetUp, so the states must already be registered with the manager by then. They stay
	// valid while a state is off the stack.
	MainMenuState& MainMenu = state<MainMenuState>("MainMenu");
	MapMenuState& Map = state<MapMenuState>("Map");
	ServiceMissionsState& Missions = state<ServiceMissionsState>("ServiceMissions");
	WeaponShopState& WeaponShop = state<WeaponShopState>("ServiceWeaponShop");
	CarRentalState& CarRental = state<CarRentalState>("ServiceCarRental");
	OptionVolumesState& Volumes = state<OptionVolumesState>("OptionVolumes");
	ConfirmState& Confirm = state<ConfirmState>("Confirm");
	CopBribeState& Bribe = state<CopBribeState>("CopBribe");
	AchievementState& Achievement = state<AchievementState>("Achievement");
};

// The states here are built fresh and never pushed, so their lists come from the constructors
// alone and not from anything the manager did.
TEST_F(MenuStates, TheClassTreeGivesEachStateItsWidgets)
{
	struct SCase
	{
		std::unique_ptr<MenuState> state;
		std::vector<int> widgets;
	};
	// The comparison is exact in order and in repeats. 29 and 1, the black box and the in-game
	// menu bar, lead every panel state's list, and the weapon shop names 17 twice.
	SCase cases[] = {
		{std::make_unique<MainMenuState>(), {0, 20}},
		{std::make_unique<SplashState>(), {25}},
		{std::make_unique<TutorialState>(), {23}},
		{std::make_unique<BlockingTutorialState>(), {24}},
		{std::make_unique<AchievementState>(), {10}},
		{std::make_unique<ConfirmState>(), {21}},
		{std::make_unique<MinisaveState>(), {21}},
		{std::make_unique<CopBribeState>(), {30, 16, 32}},
		{std::make_unique<CarRepairState>(), {30, 16, 32}},
		{std::make_unique<MapMenuState>(), {29, 1, 2, 4}},
		{std::make_unique<ServiceMissionsState>(), {29, 1, 17, 19, 6, 18, 15}},
		{std::make_unique<WeaponShopState>(), {29, 1, 17, 19, 17, 16, 3, 18, 20}},
		{std::make_unique<InGameWeaponShopState>(), {29, 1, 17, 17, 16, 3, 18, 20}},
		{std::make_unique<CarRentalState>(), {29, 1, 17, 19, 16, 3, 18, 20}},
		{std::make_unique<InGameCarRentalState>(), {29, 1, 17, 16, 3, 18, 20}},
		{std::make_unique<CorruptionState>(), {29, 1, 17, 19, 16, 5}},
		{std::make_unique<OptionVolumesState>(), {29, 1, 17, 19, 7}},
		{std::make_unique<OptionControlsState>(), {29, 1, 17, 19, 8}},
		{std::make_unique<OptionLanguageState>(), {29, 1, 17, 19, 9}},
		{std::make_unique<GameSettingsState>(), {29, 1, 17, 19, 18, 28}},
		{std::make_unique<InfoHelpState>(), {29, 1, 17, 19, 18, 15, 13}},
		{std::make_unique<InfoAboutState>(), {29, 1, 17, 19, 14, 18}},
		{std::make_unique<InfoAchievementsState>(), {29, 1, 17, 19, 11, 18, 15}},
		{std::make_unique<InfoStatisticsState>(), {29, 1, 17, 19, 12}},
	};
	for (const SCase& c : cases)
		EXPECT_EQ(c.state->getWidgets(), c.widgets) << c.state->GetName();
	EXPECT_EQ(InfoHelpState::helpPageCount, 13);
	EXPECT_TRUE(Confirm.keepsOtherWidgets());
	EXPECT_FALSE(WeaponShop.keepsOtherWidgets());
	// Both dialogs draw on the same clip but must get separate widgets, so that a bribe's amount
	// and a confirm's message are not kept in one object.
	EXPECT_EQ(Confirm.getDialogWidget(), widget(21));
	EXPECT_EQ(Bribe.getDialogWidget(), widget(30));

	Confirm.setDialogText(kTextA);
	// The cast is unchecked and relies on slots 21 and 30 of the table holding WidgetConfirm
	// objects.
	EXPECT_EQ(static_cast<WidgetConfirm*>(widget(21))->getMessageId(), kTextA);
	Bribe.setDialogAmount(250);
	EXPECT_EQ(static_cast<WidgetConfirm*>(widget(30))->getPrice(), 250);
}

TEST_F(MenuStates, AConfirmOverAShopKeepsItsWidgetsWithButtonsOffUntilAnswered)
{
	// A player who can buy the first row (health).
	Player buyer;
	buyer.setMoney(1000);
	buyer.health = 10;
	// The player is in place before the shop is pushed, so the first row can already be bought
	// when its button is checked.
	Player::currentPlayer = &buyer;
	push("MainMenu");
	push("ServiceWeaponShop");
	// The main menu lists {0, 20} and the shop {29, 1, 17, 19, 17, 16, 3, 18, 20}. Only 0 is
	// missing from the shop's list, so it is hidden, while 20 stays up for both.
	EXPECT_EQ(shownWidgets(), (std::vector<int>{1, 3, 16, 17, 18, 19, 20, 29})) << "the main menu's buttons went";
	EXPECT_EQ(WeaponShop.getPushDepth(), 2);
	EXPECT_TRUE(enabled("widgetShop.btnItem0"));

	Confirm.setDialogText(kTextA);
	push("Confirm");
	// Confirm keeps other widgets, so 21 joins the shop's eight instead of replacing them. What
	// the shop loses is only the use of its buttons.
	EXPECT_EQ(shownWidgets(), (std::vector<int>{1, 3, 16, 17, 18, 19, 20, 21, 29}));
	EXPECT_FALSE(enabled("widgetShop.btnItem0"));
	EXPECT_FALSE(enabled("widgetIGMenu.btnBack"));
	EXPECT_TRUE(enabled("widgetConfirm.btnYes"));
	EXPECT_EQ(text("widgetConfirm.txtMessage"), "Alpha") << "the push refreshed the dialog";

	const RenderFX::Event e = send("widgetConfirm.btnYes", RenderFX::EVENT_RELEASE);
	EXPECT_TRUE(e.handled);
	// The answer is read after the dialog has left the stack. That works because the registered
	// state object outlives its time on top.
	EXPECT_TRUE(Confirm.getAnswer());
	EXPECT_EQ(Fx.GetCurrentState(), &WeaponShop) << "the answer popped the dialog";
	EXPECT_EQ(shownWidgets(), (std::vector<int>{1, 3, 16, 17, 18, 19, 20, 29}));
	EXPECT_TRUE(enabled("widgetShop.btnItem0")) << "the shop's buttons work again";
	EXPECT_TRUE(enabled("widgetIGMenu.btnBack"));
	EXPECT_EQ(widget(21)->getOwner(), nullptr) << "the dialog released its widget";

	// The first round left the answer true, so a second round ending in false shows that No really
	// overwrites it.
	push("Confirm");
	send("widgetConfirm.btnNo", RenderFX::EVENT_RELEASE);
	EXPECT_FALSE(Confirm.getAnswer());
}

// The three service tabs are btnMenu0 for the missions, btnMenu1 for the weapon shop and btnMenu2
// for the car rental. The test walks from 1 to 2 to 0 and compares the widgets at each stop.
TEST_F(MenuStates, ATabSwitchesWithinTheFamilyAndKeepsTheSharedWidgets)
{
	push("MainMenu");
	push("ServiceWeaponShop");
	EXPECT_EQ(static_cast<WidgetIGMenu*>(widget(1))->getSelectedButton(), 1);
	EXPECT_EQ(label("widgetIGMenu.groupBoutons"), "Show4");
	EXPECT_EQ(text("widgetIGMenu.btnBack.text"), "Back");
	// Drops whatever the two pushes recorded, so the list compared below holds the tab's sound
	// alone.
	Sounds.sounds.clear();
	// Lets the shop's clip play on from where showing it put it. Hiding and showing it again would
	// send it back to its label, and the frame number kept here would no longer match.
	frames(4);
	const int shopFrame = at("widgetShop")->get_current_frame();

	send("widgetIGMenu.groupBoutons.btnMenu2", RenderFX::EVENT_RELEASE);
	EXPECT_EQ(Sounds.sounds, std::vector<int>{99});
	EXPECT_EQ(Fx.GetCurrentState(), &CarRental);
	const std::vector<int> shop = {1, 3, 16, 17, 18, 19, 20, 29};
	EXPECT_EQ(shownWidgets(), shop) << "the car rental shows the same widgets";
	EXPECT_EQ(at("widgetShop")->get_current_frame(), shopFrame) << "kept, not hidden and shown again";
	EXPECT_EQ(static_cast<WidgetIGMenu*>(widget(1))->getSelectedButton(), 2);
	EXPECT_EQ(widget(1)->getOwner(), &CarRental);
	// The tab replaces the top state instead of being stacked on it: the car rental takes over the
	// weapon shop's depth of 2, with the main menu still below at 1.
	EXPECT_EQ(CarRental.getPushDepth(), 2) << "a switch keeps the depth";

	send("widgetIGMenu.groupBoutons.btnMenu0", RenderFX::EVENT_RELEASE);
	EXPECT_EQ(Fx.GetCurrentState(), &Missions);
	// From the shop's eight widgets 3, 16 and 20 go, 6 and 15 come, and 1, 17, 18, 19 and 29 are
	// in both lists and stay.
	EXPECT_EQ(shownWidgets(), (std::vector<int>{1, 6, 15, 17, 18, 19, 29})) << "the shop's own widgets went";
	EXPECT_EQ(label("widgetShop"), "hide");
	EXPECT_EQ(Missions.getPushDepth(), 0) << "the mission list records no depth";

	swipe(Missions);
	ASSERT_TRUE(MenuManager::getInstance().isSwipeInProgress());
	// The mission list is already the selected tab, so this first tap could not lead elsewhere.
	// The tap on btnMenu2 is the one that would change the state if the swipe did not block it.
	send("widgetIGMenu.groupBoutons.btnMenu0", RenderFX::EVENT_RELEASE);
	send("widgetIGMenu.groupBoutons.btnMenu2", RenderFX::EVENT_RELEASE);
	EXPECT_EQ(Fx.GetCurrentState(), &Missions) << "a tab is ignored during a swipe";
}

TEST_F(MenuStates, ARollOverOntoAButtonMovesTheFocusAndCountsAsHandled)
{
	push("MainMenu");
	push("ServiceWeaponShop");
	// The counter belongs to the singleton and may already have counted other events, so the test
	// compares with its value at this point instead of with zero.
	const int before = MenuManager::getInstance().getHandledEventCount();
	const RenderFX::Event e = send("widgetShop.btnItem0", RenderFX::EVENT_ROLL_OVER);
	EXPECT_TRUE(e.handled) << "no widget takes it, the state does";
	EXPECT_EQ(Fx.GetFocus(0), at("widgetShop.btnItem0"));
	EXPECT_EQ(MenuManager::getInstance().getHandledEventCount(), before + 1);

	// A press on the same button is neither handled nor counted; the buttons in these tests act on
	// the release.
	const RenderFX::Event press = send("widgetShop.btnItem0", RenderFX::EVENT_PRESS);
	EXPECT_FALSE(press.handled);
	EXPECT_EQ(MenuManager::getInstance().getHandledEventCount(), before + 1);
}

// Each row stacks a bottom menu and perhaps a tab, taps back once and compares the exact sounds
// and the state left on top.
TEST_F(MenuStates, TheBackButtonOfATabSoundsInTheFrontEndAndThePauseMenu)
{
	struct SCase
	{
		const char* bottom;
		const char* tab; //!< null: back on the bottom menu itself
		bool sounds;
		const char* topAfter;
	};
	// A null topAfter means an empty stack. It is compared as "", because EXPECT_STREQ treats a
	// null pointer and an empty string as different.
	const SCase cases[] = {
		{"MainMenu", "OptionVolumes", true, "MainMenu"},
		{"Map", "OptionVolumes", true, "Map"},
		{"Map", "ServiceWeaponShop", true, "Map"},
		{"Map", nullptr, false, nullptr},
	};
	for (const SCase& c : cases)
	{
		MenuManager& manager = MenuManager::getInstance();
		push(c.bottom);
		// The map swallows events for its first moments.
		if (c.tab == nullptr)
			Map.update(MapMenuState::kInputBlockMs);
		// With a tab on top the event goes to the tab and not to the map, so these rows need not
		// wait out the map's input block.
		if (c.tab != nullptr)
			push(c.tab);
		Sounds.sounds.clear();
		send("widgetIGMenu.btnBack", RenderFX::EVENT_RELEASE);
		// The map's own back plays no 93; popping the map plays 100.
		EXPECT_EQ(Sounds.sounds, c.sounds ? std::vector<int>{93} : std::vector<int>{100}) << c.bottom << " " << (c.tab ? c.tab : "");
		MenuFX::State* top = Fx.GetCurrentState();
		EXPECT_STREQ(top != nullptr ? top->GetName() : "", c.topAfter != nullptr ? c.topAfter : "");
		// The rows share one manager, so each must leave an empty stack and a map depth of zero
		// for the next.
		manager.closeAllMenus(true);
		EXPECT_EQ(manager.getMapMenuDepth(), 0);
	}
}

TEST_F(MenuStates, PoppingTheLastMenuHidesWhatMayClose)
{
	struct SCase
	{
		bool animate;
		bool clipStillVisible;
	};
	// The widgets' shown flags drop at once in both rows. Only the clip differs: with animation it
	// stays visible to play its hide label, without it the clip is gone immediately.
	for (const SCase c : {SCase{true, true}, SCase{false, false}})
	{
		MenuManager::getInstance().setAnimateWidgetHiding(c.animate);
		push("MainMenu");
		// Shown directly, with no state behind it that lists it. Its canClose() is false, which is
		// what keeps it up when the last menu goes.
		widget(10)->show();
		EXPECT_EQ(MainMenu.getPushDepth(), 1);
		MenuManager::getInstance().popMenu(false);
		EXPECT_EQ(shownWidgets(), std::vector<int>{10}) << "the achievement pop-up may not close";
		EXPECT_EQ(visible("widgetMainMenu"), c.clipStillVisible) << "animate " << c.animate;
		EXPECT_EQ(MainMenu.getPushDepth(), 0);
		// Popping menus leaves this widget up, so the test has to put it away itself.
		widget(10)->hide(false);
	}
}

TEST_F(MenuStates, TheMapSwallowsEventsAtFirstAndOwnsTheMapOpenFlag)
{
	push("MainMenu");
	push("Map");
	EXPECT_TRUE(gMapMenuOpen);
	RenderFX::Event early = send("widgetIGMenu.btnBack", RenderFX::EVENT_RELEASE);
	EXPECT_TRUE(early.handled);
	EXPECT_EQ(Fx.GetCurrentState(), &Map) << "the tap that paused presses nothing";
	// The block is counted down across calls: kInputBlockMs - 1 leaves one millisecond, and the
	// update by 1 below ends it exactly. The swallowed taps do not extend it.
	Map.update(MapMenuState::kInputBlockMs - 1);
	send("widgetIGMenu.btnBack", RenderFX::EVENT_RELEASE);
	EXPECT_EQ(Fx.GetCurrentState(), &Map) << "1 ms of the block is left";
	Map.update(1);
	send("widgetIGMenu.btnBack", RenderFX::EVENT_RELEASE);
	EXPECT_EQ(Fx.GetCurrentState(), &MainMenu);
	EXPECT_FALSE(gMapMenuOpen) << "cleared on deactivation";
}

TEST_F(MenuStates, TheMapsPanelButtonsOpenTheirMenusAndQuitAsksFirst)
{
	const char* const targets[] = {"ServiceMissions", "OptionVolumes", "InfoAchievements"};
	for (int n = 0; n < 3; ++n)
	{
		push("Map");
		// Passes the whole input block first; otherwise the map would swallow the tap and still be
		// on top.
		Map.update(MapMenuState::kInputBlockMs);
		send("widgetIGMenu.groupBoutons.btnMenu" + std::to_string(n), RenderFX::EVENT_RELEASE);
		MenuFX::State* top = Fx.GetCurrentState();
		EXPECT_STREQ(top != nullptr ? top->GetName() : "", targets[n]);
		MenuManager::getInstance().closeAllMenus(true);
	}

	struct SCase
	{
		const char* answer;
		std::vector<int> sounds;
		int depthAfter;
	};
	// No plays 93 and leaves the map as the only menu, depth 1. Yes plays 96, then 100 as the map
	// is popped, and leaves depth 0.
	const SCase cases[] = {
		{"widgetConfirm.btnNo", {93}, 1},
		{"widgetConfirm.btnYes", {96, 100}, 0},
	};
	for (const SCase& c : cases)
	{
		push("Map");
		Map.update(MapMenuState::kInputBlockMs);
		send("widgetIGMenu.groupBoutons.btnMenu3", RenderFX::EVENT_RELEASE);
		ASSERT_EQ(Fx.GetCurrentState(), &Confirm);
		// The map only notes that it has asked. The dialog stores the answer and pops itself, and
		// the map acts on it in its next update, so both steps are needed before anything changes.
		EXPECT_TRUE(Map.isQuitPending());
		EXPECT_EQ(text("widgetConfirm.txtMessage"), MenuManager::getInstance().getString(4132)) << "no mission runs";
		send(c.answer, RenderFX::EVENT_RELEASE);
		ASSERT_EQ(Fx.GetCurrentState(), &Map);
		// Clears the sounds of the tap on the dialog, so that those compared below come from the
		// map's update.
		Sounds.sounds.clear();
		Map.update(16);
		EXPECT_FALSE(Map.isQuitPending());
		EXPECT_EQ(Sounds.sounds, c.sounds) << c.answer;
		EXPECT_EQ(MenuManager::getInstance().getMenuDepth(), c.depthAfter) << c.answer;
		MenuManager::getInstance().closeAllMenus(true);
	}
}

} // namespace menu_widgets_test

/*
 * Sends resign, activation and orientation events to the application and checks how it stops and
 * resumes. The outcome is read from the life-cycle globals, the state stack, the sound manager and
 * the number of buffer swaps that a Tick reports. LifeCycleTest first runs one frame to get past
 * the late start-up, while EarlyLifeCycleTest leaves that to the test, since the same event has
 * other effects before that point. What a resign does depends on what is up at that moment, so the
 * order of set-up, resign and activation matters throughout.
 */
#include <algorithm>
#include <gtest/gtest.h>

#include "aurix/ios/AurixIphone.h"
#include "bridge/HostBridge.h"
#include "Core/AppGlobals.h"
#include "Core/LifeCycleGlobals.h"
#include "Data/Text/StringManager.h"
#include "game/audio/SoundTestSupport.h"
#include "Game/HUD/CHudManager.h"
#include "Game/HUD/Elements/MiniMap.h"
#include "Game/Weapon/Weapon.h"
#include "Game/Player/Player.h"
#include "Game/Menus/MenuManager.h"
#include "Game/Scripts/ScriptManager.h"
#include "game/startup/AppTestFixture.h"
#include "Game/States/GSTestFill.h"
#include "Game/States/GSLogo.h"
#include "Game/States/GSMap.h"
#include "IO/Audio/SoundEmitter.h"
#include "IO/Audio/SoundManager.h"
#include "Movie/MovieInterface.h"
#include "Movie/MovieState.h"
#include "music/HostMusicPlayer.h"
#include "StateMachine/StateMachine.h"

namespace
{

constexpr unsigned kBecameActive = 0x80000008u;
constexpr unsigned kWillResign = 0x80000009u;

// An application past its late start-up, with a plain state on top (no logo movie).
class LifeCycleTest : public AppTest
{
protected:
	void SetUp() override
	{
		AppTest::SetUp();
		// Must be in place before the first Tick, because that frame makes the first state and
		// would otherwise bring up the default one.
		app->SetFirstStateFactory([]() -> State* { return new GSTestFill(); });
		Tick(0);
		ASSERT_TRUE(gLateInitDone);
	}
	// Codes go in as raw numbers, so a test can also send values that have no name here, and the
	// event carries no data.
	void Event(unsigned code) { app->HandleEvent(static_cast<brix::Event>(code), nullptr); }
	static int StateCount() { return StateMachine::GetInstance().GetStateCount(); }
};

TEST_F(LifeCycleTest, ResignDuringTheFirstLoadStopsFramesAtOnce)
{
	ASSERT_TRUE(gStopAtOnce);
	// Records the first "play". The one added by the activation makes the two counted below.
	host::HostMusicPlayer::Get().play(); // the user's own music plays
	Event(kWillResign);
	EXPECT_TRUE(gStopFrames);
	// No countdown begins: frames stop with the event itself, and the very next Tick swaps
	// nothing.
	EXPECT_EQ(gStopCountdown, 0);
	EXPECT_TRUE(aurix::AurixIphone::GetIphoneInternal()->IsSuspended());
	EXPECT_EQ(Tick(16), 0);
	Event(kBecameActive);
	EXPECT_FALSE(gStopFrames);
	EXPECT_FALSE(gAppInactive);
	EXPECT_FALSE(aurix::AurixIphone::GetIphoneInternal()->IsSuspended());
	// The device's music played at the resign, so it plays again.
	const std::vector<std::string> calls = host::HostMusicPlayer::Get().calls();
	EXPECT_EQ(std::count(calls.begin(), calls.end(), "play"), 2);
	EXPECT_EQ(Tick(16), 1);
}

TEST_F(LifeCycleTest, ResignWithTheMainMenuUpRunsUndrawnForAbout4sThenStops)
{
	// Turns off the immediate stop, so the resign starts a countdown and frames go on running
	// without being drawn.
	gStopAtOnce = false;
	gMainMenuActive = true;
	MenuManager::getInstance().init(); // the in-game content widget is held once the widgets are made
	Event(kWillResign);
	EXPECT_EQ(StateCount(), 1) << "no map state over the main menu";
	EXPECT_EQ(gStopCountdown, 1);
	int swaps = 0;
	// 39 frames of 100 ms make 3900 ms, with no swap in any of them. The fortieth frame, after the
	// loop, brings the total to 4000 ms and stops the frames.
	for (int i = 0; i < 39; ++i)
		swaps += Tick(100);
	EXPECT_EQ(swaps, 0);
	Tick(100);
	EXPECT_TRUE(gStopFrames);
	Event(kBecameActive);
	EXPECT_EQ(Tick(16), 1);
}

TEST_F(LifeCycleTest, ResignPushesTheMapStateAsTheHudAndMenusSay)
{
	struct Case
	{
		const char* name;
		bool minimapPressed;
		bool menuInput;
		bool player;
		// 0 leaves the HUD's layout alone, 3 turns on the targeting layout, and 4 does the same
		// with the camera selected as the weapon.
		int layout;
		bool mainMenu;
		bool inGameContent;
		bool pushed;
		bool skipFade;
		int closeAll;
	};
	// The two rows with the main menu up push nothing, even with the minimap held. The fifth
	// layout pushes the map without in-game content, and plain play is the one row that skips the
	// fade and closes the menus.
	const Case cases[] = {
		{"minimap held", true, false, false, 0, false, true, true, false, 0},
		{"minimap held under a menu", true, true, false, 0, true, true, false, false, 0},
		{"map layout", false, false, true, 3, false, true, true, false, 0},
		{"fifth layout", false, false, true, 4, false, false, true, false, 0},
		{"plain play", false, false, true, 0, false, true, true, true, 1},
		{"main menu up", false, false, true, 0, true, true, false, false, 0},
		{"no in-game content", false, false, false, 0, false, false, false, false, 0},
	};
	for (const Case& c : cases)
	{
		SCOPED_TRACE(c.name);
		// Gives each row a fresh application. The calls still pair up, because the framework's own
		// SetUp came before the loop and its TearDown follows the last row.
		TearDown();
		SetUp();
		CHudManager* hud = CHudManager::getInstance();
		ASSERT_NE(hud, nullptr);
		hud->init();
		hud->getMiniMap()->setPressed(c.minimapPressed);
		if (c.menuInput)
			hud->blockInput();
		// Static, because the HUD and Player::currentPlayer are given bare pointers that are not
		// taken back at the end of the row.
		static Weapon camera;
		camera.setType(15);
		hud->setSelectedWeapon(c.layout == 4 ? &camera : nullptr);
		if (c.layout >= 3)
			hud->useTargetingLayout();
		static Player player;
		Player::currentPlayer = c.player ? &player : nullptr;
		gMainMenuActive = c.mainMenu;
		// Both branches act, so the presence of the in-game content is set by the row and not by
		// whatever the set-up left behind.
		if (c.inGameContent)
			MenuManager::getInstance().init();
		else
			MenuManager::getInstance().shutdown();
		SoundManager::getInstance()->loadSounds();
		// Cleared after the preparation, so that the steps counted below come from the resign and
		// not from setting up the menus.
		calls.clear();
		menuSteps.clear();
		Event(kWillResign);
		// The plain test state is the first of the two, and the map state goes on top of it.
		EXPECT_EQ(StateCount(), c.pushed ? 2 : 1);
		if (c.pushed)
		{
			EXPECT_NE(dynamic_cast<GSMap*>(StateMachine::GetInstance().GetTopState()), nullptr);
			EXPECT_EQ(GSMap::GetSkipFade(), c.skipFade);
			EXPECT_TRUE(SoundManager::getInstance()->getFlags() & SoundManager::ESMF_PAUSED);
		}
		EXPECT_EQ(menuSteps.count("close all"), c.closeAll);
		Event(kBecameActive);
		EXPECT_EQ(StateCount(), c.pushed ? 2 : 1) << "the map state stays after activation";
	}
}

TEST_F(LifeCycleTest, ActivationWithTheOnlineViewClosedByTheDelegateReopensIt)
{
	// Index 13 is played below, so the table needs 14 entries. The other 13 are filler.
	std::vector<std::string> names(14, "sfx_unused.wav");
	names[13] = "m_menu.wav";
	soundtest::SoundTable table(names);
	SoundManager::getInstance()->loadSounds();
	SoundManager::getInstance()->playMusicStream(13, true);
	app->GetStringManager()->setCurrentLanguage(3);
	// Set by hand to what the delegate leaves behind when an activation closes the online view.
	// The event has to use the flag up, so that it leads to one reopening.
	onlineClosedByActivation = true;
	Event(kBecameActive);
	EXPECT_EQ(onlineLanguage, 4) << "Spanish as the online view numbers it";
	EXPECT_FALSE(onlineClosedByActivation);
	EXPECT_TRUE(SoundManager::getInstance()->getFlags() & SoundManager::ESMF_PAUSED);
	ASSERT_NE(SoundManager::getInstance()->getMusicStream(), nullptr);
	// The stream is still there but on its way to stopping, so the test looks at its state and not
	// for a null stream.
	EXPECT_EQ(SoundManager::getInstance()->getMusicStream()->state, SoundEmitter::ESES_STOPPING);
}

TEST_F(LifeCycleTest, OnlyLandscapeOrientationsTurnTheScreenAndOnlyWhenAutoRotating)
{
	struct Case
	{
		unsigned code;
		bool autoRotate;
		bool cinematic;
		int expected; // 0: unchanged
	};
	// Code 3 gives orientation 3 and code 4 gives 1, while 5 and 1 change nothing. The last row
	// shows that the high byte is ignored: 0x01000003 acts as 3. Code 4 is also blocked when
	// auto-rotation is off or a cinematic runs.
	const Case cases[] = {{3, true, false, 3}, {4, true, false, 1}, {5, true, false, 0}, {1, true, false, 0},
						  {4, false, false, 0}, {4, true, true, 0}, {0x01000003, true, false, 3}};
	for (const Case& c : cases)
	{
		SCOPED_TRACE(c.code);
		gScreenOrientation = 0; // neither orientation: shows whether the event set one
		// The driver is reset along with the global, otherwise a row that expects no change would
		// still see the turn made by the row before it.
		device->Driver->setOrientation(lumora::video::EO_0);
		gAutoRotate = c.autoRotate;
		ScriptManager::getInstance()->inCinematic = c.cinematic;
		Event(c.code);
		EXPECT_EQ(gScreenOrientation, c.expected);
		EXPECT_EQ(device->Driver->getOrientation(), c.expected) << "the driver turns with the screen";
	}
}

// Before the late start-up: the logo movie is still loading.
class EarlyLifeCycleTest : public AppTest
{
protected:
	void Event(unsigned code) { app->HandleEvent(static_cast<brix::Event>(code), nullptr); }
};

TEST_F(EarlyLifeCycleTest, ResignBeforeTheLogoIsPreloadedRestartsTheLogoOnActivation)
{
	app->SetFirstStateFactory([]() -> State* { return new GSLogo(); });
	Tick(0);
	State* firstLogo = StateMachine::GetInstance().GetTopState();
	ASSERT_NE(firstLogo, nullptr);
	// The case depends on this gap: the movie has been asked for but is not ready. Without these
	// checks the test could pass through another path unnoticed.
	ASSERT_TRUE(IsMovieRequested());
	ASSERT_FALSE(IsMoviePreloaded());
	Event(kWillResign);
	EXPECT_TRUE(gRestartToLogo);
	EXPECT_TRUE(gMovieHeldByResign);
	EXPECT_TRUE(gStopFrames);
	EXPECT_TRUE(gAppInactive);
	Event(kBecameActive);
	EXPECT_FALSE(gRestartToLogo);
	EXPECT_FALSE(gAppInactive);
	// The new logo takes the place of the old one. A count of 2 would mean it had been stacked on
	// top.
	EXPECT_EQ(StateMachine::GetInstance().GetStateCount(), 1);
	EXPECT_NE(dynamic_cast<GSLogo*>(StateMachine::GetInstance().GetTopState()), nullptr);
	EXPECT_TRUE(IsMovieRequested());
}

TEST_F(EarlyLifeCycleTest, OrientationBeforeTheLateStartUpOnlyNeedsAutoRotate)
{
	Tick(0);
	ASSERT_FALSE(gLateInitDone);
	// The same flag blocks the turn once the late start-up is done, as the table of the landscape
	// test shows. Here code 4 still gives orientation 1.
	ScriptManager::getInstance()->inCinematic = true; // not asked yet
	Event(4);
	EXPECT_EQ(gScreenOrientation, 1);
	EXPECT_EQ(device->Driver->getOrientation(), 1);
}

} // namespace

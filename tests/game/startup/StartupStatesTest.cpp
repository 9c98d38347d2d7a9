/*
 * Runs the logo, loading and splash states one at a time on the state machine of an application
 * that has been through its deferred start-up. The fixture clears the states the start-up pushed
 * and loads the menus, because the states write their texts into HUD slots. Each test then enters
 * a state and moves it with Update(), which advances a hand-set clock, so time limits can be
 * checked to the millisecond. Results are read from the top state, the HUD texts, the menu steps
 * and a few globals.
 */
#include <string>

#include <gtest/gtest.h>

#include "Core/AppGlobals.h"
#include "Data/Text/StringManager.h"
#include "Data/ASprite/ASprite.h"
#include "fixtures/LogCapture.h"
#include "game/audio/SoundTestSupport.h"
#include "Game/ControlHandlers/MultiTouchHandler.h"
#include "Game/HUD/CHudManager.h"
#include "Game/Menus/MenuManager.h"
#include "game/support/PackMenus.h"
#include "game/startup/AppTestFixture.h"
#include "Game/States/GS3DStuff.h"
#include "Game/States/GSLoading.h"
#include "Game/States/GSLogo.h"
#include "Game/States/GSSplash.h"
#include "IO/Audio/SoundManager.h"
#include "lumora/io/CMissingDataFile.h"
#include "Movie/MovieInterface.h"
#include "StateMachine/StateMachine.h"

namespace
{

// Start-up states over a started application, each pushed alone on the machine.
class StartupStatesTest : public AppTest
{
protected:
	void SetUp() override
	{
		AppTest::SetUp();
		Tick(0); // the deferred start-up: handlers, string manager
		ClearStates();
		// The menus as the late start-up sets them up, ahead of the states that use them.
		menusUp.load(false);
	}

	static StateMachine& Machine() { return StateMachine::GetInstance(); }
	template <class T>
	static T* Top()
	{
		// Null means that the top state is of another type or that there is none, so this also
		// serves as a check of the current state.
		return dynamic_cast<T*>(Machine().GetTopState());
	}
	void Update(std::uint32_t advanceMs)
	{
		// The clock moves first and touches are handled before the states run, so a state sees the
		// time and input of the same update. The machine is given 16.0 whatever the advance, and
		// Update(0) still runs a full step while the clock stands still.
		device->Clock->Now += advanceMs;
		app->GetTouchHandler()->Update(0.0);
		Machine().Update(16.0);
	}

	menus_test::SPackMenus menusUp;
};

TEST_F(StartupStatesTest, LogoRequestsItsMovieThenShowsTheDisclaimerFor5001Ms)
{
	Machine().ChangeState(new GSLogo());
	EXPECT_TRUE(IsMovieRequested());
	MenuManager& menus = MenuManager::getInstance();
	// This update shows the disclaimer and starts its time. After 5000 ms it is still up; one more
	// makes 5001 and moves on to loading.
	Update(0);
	EXPECT_EQ(menus.getHudTextId(18), 24580);
	Update(5000);
	EXPECT_NE(Top<GSLogo>(), nullptr) << "5000 ms is still the disclaimer";
	Update(1);
	EXPECT_NE(Top<GSLoading>(), nullptr);
	// A slot without text answers -1.
	EXPECT_EQ(menus.getHudTextId(18), -1);

	// A second logo state (after an interrupted start) skips the disclaimer already shown.
	Machine().ChangeState(new GSLogo());
	Update(0);
	EXPECT_NE(Top<GSLoading>(), nullptr);
}

TEST_F(StartupStatesTest, LoadingRunsOneStepPerFrameAndNeverShowsMoreThan100Percent)
{
	Machine().ChangeState(new GSLoading());
	EXPECT_FALSE(isInGame());
	EXPECT_EQ(MenuManager::getInstance().getHudTextId(7), 24576);
	for (int frame = 1; frame <= 15; ++frame)
	{
		Update(16);
		ASSERT_NE(Top<GSLoading>(), nullptr) << frame;
		EXPECT_EQ(Top<GSLoading>()->GetStep(), frame) << "one step a frame, from step 0";
		// std::stoi reads the leading digits and ignores what follows, but throws if there is no
		// number, so the slot must be filled by the first step.
		const std::string shown = menus_test::hudText(8);
		EXPECT_LE(std::stoi(shown), 100) << shown;
		EXPECT_LE(Top<GSLoading>()->GetShownProgress(), 100);
	}
	// After 15 updates the state stands at step 15 with the flag set; the next update uses it to
	// hand over and clears it.
	EXPECT_TRUE(gStopAtOnce);
	Update(16); // step 15 answers 16 and hands over at once
	EXPECT_NE(Top<GSSplash>(), nullptr);
	EXPECT_FALSE(gStopAtOnce);
	EXPECT_TRUE(isInGame());
}

TEST_F(StartupStatesTest, TheSplashPictureFollowsTheScreenWidthAndTheScaleIsRestored)
{
	struct Case
	{
		int width;
		const char* sheet;
		float scale;
	};
	// Only a width of exactly 960 halves the scale; 961 gets the same 1.0 as 480.
	const Case cases[] = {{960, "./splash960.bsprite", 0.5f}, {480, "./splash.bsprite", 1.0f}, {961, "./splash.bsprite", 1.0f}};
	for (const Case& c : cases)
	{
		SCOPED_TRACE(c.width);
		device->Driver->setScreenSize(lumora::core::dimension2d<std::int32_t>(c.width, 320));
		ASprite::s_scale = 1.0f;
		Machine().ChangeState(new GSSplash());
		EXPECT_FLOAT_EQ(ASprite::s_scale, c.scale);
		ClearStates();
		EXPECT_FLOAT_EQ(ASprite::s_scale, 1.0f);
	}
}

TEST_F(StartupStatesTest, ATouchOnTheSplashEntersTheWorldEvenWhileThePromptIsHidden)
{
	// 97 entries make 96 the last valid index, which the start sound needs; the menu music sits at
	// 13. The table must be in place before the splash is entered, since that loads the sounds.
	std::vector<std::string> names(97, "sfx_unused.wav");
	names[13] = "m_menu.wav";
	names[96] = "int_start.wav";
	soundtest::SoundTable table(names);
	lumora::io::CMissingDataFile::reset();
	LogCapture log;
	Machine().ChangeState(new GSSplash());
	EXPECT_TRUE(SoundManager::getInstance()->isLoaded());
	EXPECT_EQ(SoundManager::getInstance()->getMusicStreamResource(), 13);
	device->Clock->Now = 1024; // bit 9 clear: prompt hidden
	Update(0);
	EXPECT_EQ(MenuManager::getInstance().getHudTextId(14), -1);
	// 1024 + 512 = 1536 has bit 9 set, so the prompt appears.
	Update(512);
	EXPECT_EQ(MenuManager::getInstance().getHudTextId(14), 24577);
	// Two menus left over from the start: the splash's exit takes both down.
	MenuManager::getInstance().pushMenu("Splash", true);
	MenuManager::getInstance().pushMenu("OptionVolumes", true);
	// The pushes just made are forgotten, so the checks below see only what the touch causes. At
	// 2048 bit 9 is clear again and the prompt is hidden.
	menuSteps.clear();
	device->Clock->Now = 2048;
	Touch(10, 10);
	Update(0);
	EXPECT_EQ(menuSteps.count("push MainMenu silent"), 1) << "the world entered and pushed its menu";
	// No data pack: the start sound is asked for and named missing.
	EXPECT_TRUE(log.contains("missing data file: int_start.wav (sound 96)")) << log.text();
	EXPECT_EQ(gRenderSkipFrames, 4);
	// The menus come down from the top, the last one pushed first.
	EXPECT_EQ(menuSteps.starting("pop "), (std::vector<std::string>{"pop OptionVolumes", "pop Splash"}));
	EXPECT_EQ(MenuManager::getInstance().getMenuDepth(), 1) << "only the main menu is up";
}

TEST_F(StartupStatesTest, RatingMarksShowOnlyForKoreanAndJapanese)
{
	struct Case
	{
		int language;
		const char* shown;
	};
	const Case cases[] = {{6, "widgetSplashKorean"}, {5, "widgetSplashJapanese"}, {1, nullptr}};
	for (const Case& c : cases)
	{
		SCOPED_TRACE(c.language);
		app->GetStringManager()->setCurrentLanguage(c.language);
		Machine().ChangeState(new GSLoading());
		// Both marks are hidden by hand first, so a mark seen afterwards was shown by this
		// Render() and not left by an earlier case.
		for (const char* splash : {"widgetSplashKorean", "widgetSplashJapanese"})
			if (MenuFX* fx = MenuManager::getInstance().getMenuFX())
				fx->SetVisible(splash, false);
		Machine().Render();
		for (const char* splash : {"widgetSplashKorean", "widgetSplashJapanese"})
			EXPECT_EQ(menus_test::clipVisible(splash), c.shown != nullptr && std::string(splash) == c.shown) << splash;
		ClearStates();
	}
}

} // namespace

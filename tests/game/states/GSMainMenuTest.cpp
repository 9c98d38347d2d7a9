/*
 * Pushes the world state and the main menu state onto the real state machine and checks what they
 * do to the HUD, the scripts, the camera, the fades and the logos. The world's entry puts the menu
 * on top of it, so a single push leaves two states, and popping the top one hands play back to the
 * world. The fixture clears the process-wide singletons and globals on both sides of a test, since
 * the states talk to each other through them. Recorders take down calls and menu steps, which the
 * tests compare with the state left behind.
 */
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include <brix/Clock.h>

#include "Core/AppGlobals.h"
#include "Core/Application.h"
#include "Game/Camera/CameraManager.h"
#include "Game/HUD/CHudManager.h"
#include "Game/Menus/MenuManager.h"
#include "game/support/PackMenus.h"
#include "Game/Scripts/Script.h"
#include "Game/Scripts/ScriptManager.h"
#include "Game/States/GS3DStuff.h"
#include "Game/States/GSMainMenu.h"
#include "Game/Story/StoryManager.h"
#include "IO/Audio/SoundManager.h"
#include "StateMachine/StateMachine.h"
#include "game/audio/SoundTestSupport.h"
#include "game/support/KeptStoryScripts.h"
#include "game/support/HudStepJournal.h"
#include "game/support/RecordedCalls.h"
#include "game/support/RecordedMenuSteps.h"

namespace gsmainmenutest
{

class MainMenu : public ::testing::Test
{
protected:
	void SetUp() override
	{
		Application::ForgetInstance();
		soundtest::resetAudio();
		GS3DStuff::ResetWorldFrameGlobals();
		GS3DStuff::ResetServices();
		gMainMenuActive = false;
		hud = CHudManager::create();
	}
	// States are popped while the HUD still exists, because leaving the menu unblocks the HUD's
	// input. The seen flag and gMainMenuActive are cleared by hand so that the next test starts
	// without them.
	void TearDown() override
	{
		StateMachine& machine = StateMachine::GetInstance();
		while (machine.GetStateCount() > 0)
			machine.PopState();
		CHudManager::destroy();
		ScriptManager::getInstance()->storyScript = nullptr;
		MenuManager::getInstance().setMainMenuSeen(false);
		gMainMenuActive = false;
		GS3DStuff::ResetWorldFrameGlobals();
		GS3DStuff::ResetServices();
		SoundManager::destroyInstance();
		soundtest::resetAudio();
	}

	CHudManager* hud = nullptr;
	// Declared before hudSteps, whose callback writes into it. Members are destroyed in reverse
	// order, so the journal is gone before the recorder it reports to.
	RecordedCalls calls;
	RecordedMenuSteps menuSteps;
	//! The HUD's steps, in the calls with the rest.
	HudStepJournal hudSteps{[this](const std::string& line) { calls.called(line); }};
	menus_test::SPackMenus menusUp{false, menus_test::addClips({"LogoLatin", "LogoKorean", "LogoJapanese"})};
};

TEST_F(MainMenu, TheWorldPushesTheMenuWhichParksEverythingAndLeavesBehindABlackout)
{
	// The menu's background script is story script 81; 5 waits for the outfit that plays.
	KeptStoryScripts scripts{82};
	Script& menuScript = scripts[81];
	scripts[5].setState(ESS_WAITING, -1);
	StateMachine& machine = StateMachine::GetInstance();
	machine.PushState(new GS3DStuff());
	ASSERT_EQ(machine.GetStateCount(), 2);
	ASSERT_NE(dynamic_cast<GSMainMenu*>(machine.GetTopState()), nullptr);

	EXPECT_EQ(calls.count("CHudManager::refreshLayout"), 1) << "the world's own enter";
	EXPECT_EQ(menuSteps.count("push MainMenu silent"), 1);
	EXPECT_EQ(scripts.running(), std::vector<int>{81});
	EXPECT_EQ(gMenuScript, &menuScript);
	EXPECT_TRUE(gMainMenuOpen);
	EXPECT_TRUE(gMainMenuActive);
	EXPECT_TRUE(hud->isInputBlocked());
	EXPECT_FALSE(CameraManager::getInstance()->isFollowing());
	const std::vector<std::string> hidden = {"MenuManager::SetVisible LogoLatin hidden",
											 "MenuManager::SetVisible LogoKorean hidden",
											 "MenuManager::SetVisible LogoJapanese hidden"};
	EXPECT_EQ(menus_test::visibilityLines({"LogoLatin", "LogoKorean", "LogoJapanese"}), hidden);

	// Both recorders start over here, so the counts below belong to the pop and not to the entry.
	calls.clear();
	menuSteps.clear();
	CameraManager::getInstance()->setDragEnded(true); // a mark the menu's camera manager carries, a new one not
	StoryManager::getInstance()->getMissionManager().longIntro = true;
	// 40 is just a value other than the -999 expected after the pop, so the check shows that
	// leaving wrote the slot.
	ScriptManager::getInstance()->fadeValues[0] = 40;
	machine.PopState();
	EXPECT_EQ(machine.GetStateCount(), 1);
	EXPECT_EQ(menuSteps.count("close all"), 1);
	EXPECT_FALSE(CameraManager::getInstance()->isDragEnded()) << "the menu's camera manager is destroyed, play gets a new one";
	EXPECT_EQ(scripts[5].getState(), ESS_RUNNING) << "the waiting scripts are resumed";
	EXPECT_EQ(ScriptManager::getInstance()->fadeValues[0], -999);
	EXPECT_FALSE(StoryManager::getInstance()->getMissionManager().hasLongIntro());
	EXPECT_FALSE(gMainMenuOpen);
	EXPECT_FALSE(gMainMenuActive);
	EXPECT_FALSE(hud->isInputBlocked());
	EXPECT_TRUE(CameraManager::getInstance()->isFollowing());
	EXPECT_EQ(GS3DStuff::GetBlackoutState(), 3) << "the change hides behind a blackout";
	EXPECT_EQ(menus_test::visibilityLines({"LogoLatin", "LogoKorean", "LogoJapanese"}), hidden);
}

TEST_F(MainMenu, TheWorldsFirstUpdateSeesAboutOneMillisecondNotTheTimeSinceTheClockBegan)
{
	// The clock already reads 900000. A first frame measured from zero would give about that
	// number instead of 1.
	brix::ManualClock clock(900000);
	GS3DStuff world;
	world.Enter(StateMachine::GetInstance());
	world.Update(StateMachine::GetInstance());
	EXPECT_EQ(gWorldFrameTime, 1u);
}

TEST_F(MainMenu, EachUpdateShowsOnlyTheLogoOfTheLanguage)
{
	struct Case
	{
		int language;
		const char* shown;
	};
	// 5 and 6 have logos of their own and the rest fall back to the Latin one. 4 and 7 sit on
	// either side of the pair, so a range check that is off by one shows up.
	const Case cases[] = {{6, "LogoKorean"}, {5, "LogoJapanese"}, {0, "LogoLatin"}, {4, "LogoLatin"}, {7, "LogoLatin"}};
	// The language is a process-wide global. The loop uses EXPECT, which does not return early, so
	// the line that puts it back is reached even after a mismatch.
	const int saved = gLanguageSetting;
	GSMainMenu menu;
	for (const Case& c : cases)
	{
		SCOPED_TRACE(c.language);
		gLanguageSetting = c.language;
		calls.clear();
		menu.Update(StateMachine::GetInstance());
		EXPECT_TRUE(MenuManager::getInstance().isMainMenuSeen());
		std::vector<std::string> expected;
		for (const char* logo : {"LogoLatin", "LogoKorean", "LogoJapanese"})
			expected.push_back(std::string("MenuManager::SetVisible ") + logo +
							   (std::string(logo) == c.shown ? " shown" : " hidden"));
		EXPECT_EQ(menus_test::visibilityLines({"LogoLatin", "LogoKorean", "LogoJapanese"}), expected);
	}
	gLanguageSetting = saved;
}
} // namespace gsmainmenutest

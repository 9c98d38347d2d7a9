// The checkpoint restart over the pack's menus, the HUD, the game-flow state machine and the on-foot
// handler that pushes it: what the button's release does, the question, and both answers.
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include <brix/InputManager.h>

#include "Game/ControlHandlers/CFootControlHandler.h"
#include "Game/ControlHandlers/MultiTouchHandler.h"
#include "Game/HUD/CHudManager.h"
#include "Game/HUD/Elements/AnimatedButton.h"
#include "Game/Menus/MenuManager.h"
#include "Game/Menus/WidgetConfirm.h"
#include "Game/Persistence/Persistence.h"
#include "Game/Scripts/ScriptManager.h"
#include "Game/States/GS3DStuff.h"
#include "Game/States/GSMinisave.h"
#include "IO/Audio/SoundManager.h"
#include "StateMachine/StateMachine.h"
#include "fixtures/RecordingDriver.h"
#include "game/player/ControlTestSupport.h"
#include "game/support/PackMenus.h"
#include "game/support/RecordedUISounds.h"
#include "game/support/SoundJournal.h"

namespace gsminisavetest
{
constexpr double kFrameMs = 16.0;

class GSMinisaveTest : public controltest::ControlFixture
{
protected:
	// The stack is emptied first, as the tests expect exactly 0 states before the button is
	// released and 1 after. The HUD comes before the handler's idle run, and its layout is
	// refreshed after that, so each test begins with the buttons and texts showing.
	GSMinisaveTest()
	{
		popStates();
		GS3DStuff::ResetServices();
		// The state plays on the sound manager the game made at start.
		SoundManager::getInstance();
		hud = CHudManager::create();
		hud->SetVideoDriver(&driver);
		hud->init();
		// The on-foot handler takes the HUD's buttons.
		runToIdle();
		hud->refreshLayout();
		MenuManager::getInstance().showHudTexts();
	}
	// The first test ends with the question still open, so the state is popped here while the HUD
	// it gives back still exists. Scripts, menus and the stored checkpoint are shared by the whole
	// process and are cleared for the next test.
	~GSMinisaveTest() override
	{
		popStates();
		CHudManager::destroy();
		MenuManager::getInstance().closeAllMenus(true);
		ScriptManager::getInstance()->resumeScripts();
		GS3DStuff::ResetServices();
		Persistence::clearCheckpoint();
		SoundManager::destroyInstance();
	}
	static void popStates()
	{
		StateMachine& machine = StateMachine::GetInstance();
		while (machine.GetStateCount() > 0)
			machine.PopState();
	}
	//! The state's own sounds asked for: 93 for no, 96 for yes (the menus' sounds aside).
	std::vector<std::string> answerSounds() const
	{
		// Order and repeats are kept, so a sound asked for twice gives two entries and the size
		// check in the last test would notice it.
		std::vector<std::string> found;
		for (const std::string& call : calls.calls)
			if (call == "SoundManager::play 93" || call == "SoundManager::play 96")
				found.push_back(call);
		return found;
	}
	static StateMachine& machine() { return StateMachine::GetInstance(); }
	// The cast gives null when another kind of state is on top, so a non-null result proves that
	// the restart is there.
	static GSMinisave* restart() { return dynamic_cast<GSMinisave*>(machine().GetTopState()); }
	static void frames(int count)
	{
		for (int i = 0; i < count; ++i)
			machine().Update(kFrameMs);
	}
	//! The release over the button that the HUD posts, after a finger landed somewhere.
	void releaseButton16(std::int32_t kind)
	{
		// The touch gives the list an entry, so that a test can tell whether the state ended it or
		// left it alone.
		touches.OnTouchBegan(TouchPoint(232, 24), 0);
		button(CFootControlHandler::kCheckpointButton, kind);
	}
	//! Pushes the state through the button and answers the question.
	void answer(bool yes)
	{
		releaseButton16(BUTTON_RELEASED);
		ASSERT_NE(restart(), nullptr);
		// The release is only handed to the dialog here. The state acts on the answer in its next
		// update, so the tests run a frame before they look. A fatal failure in this helper
		// returns from the helper and not from the test.
		ASSERT_TRUE(menus_test::releaseOn(yes ? "widgetConfirm.btnYes" : "widgetConfirm.btnNo"));
	}

	menus_test::SPackMenus menus;
	// Declared before touches, which is built on it.
	brix::InputManager input;
	MultiTouchHandler touches{input};
	RecordingDriver driver;
	CHudManager* hud = nullptr;
	SoundJournal sounds{[this](const std::string& line) { calls.called(line); }};
};

TEST_F(GSMinisaveTest, AReleaseOffTheButtonPushesNothingAndOneOverItAsksTheQuestion)
{
	// This local hides the fixture's journal of the same name, so the count of 97 further down
	// comes from here.
	RecordedUISounds sounds;
	releaseButton16(BUTTON_CANCELLED);
	EXPECT_EQ(machine().GetStateCount(), 0);
	EXPECT_TRUE(menus_test::openMenuNames().empty());
	// A release that was cancelled leaves the finger in the list; the one that counts empties it.
	ASSERT_EQ(touches.GetActiveTouchList().size(), 1u);
	ASSERT_TRUE(hud->isLayoutShown());

	releaseButton16(BUTTON_RELEASED);
	ASSERT_EQ(machine().GetStateCount(), 1);
	ASSERT_NE(restart(), nullptr);
	EXPECT_TRUE(touches.GetActiveTouchList().empty()) << "the touch that pressed the button ends";
	EXPECT_TRUE(ScriptManager::getInstance()->arePaused());
	EXPECT_FALSE(hud->isLayoutShown());
	EXPECT_FALSE(hud->getButton16()->isVisible());
	EXPECT_FALSE(menus_test::clipVisible("Texts")) << "the HUD texts are hidden";
	EXPECT_EQ(menus_test::openMenuNames(), std::vector<std::string>{"Minisave"});
	EXPECT_EQ(restart()->getSavedMenuDepth(), 0);
	const auto* dialog = dynamic_cast<WidgetConfirm*>(MenuManager::getInstance().getWidget(21));
	ASSERT_NE(dialog, nullptr);
	EXPECT_EQ(dialog->getMessageId(), GSMinisave::kQuestionText);
	EXPECT_EQ(sounds.count(97), 1) << "the menu-open sound";

	// 30 frames are 480 ms. The timer still reads 0 after them, so the time spent on the question
	// is not counted.
	frames(30);
	ASSERT_NE(restart(), nullptr) << "the open question holds the state";
	EXPECT_EQ(restart()->getTimer(), 0) << "and no time runs";
	EXPECT_EQ(restart()->getPhase(), GSMinisave::EP_WAITING);
	EXPECT_TRUE(answerSounds().empty());
}

TEST_F(GSMinisaveTest, NoPlaysItsSoundAndReturnsToPlayWithTheHudAndScripts)
{
	// With a checkpoint stored there is something to restore, so an unchanged counter shows that
	// No left it alone.
	Persistence::storeCheckpoint(nullptr, nullptr);
	const int restores = Persistence::getCheckpointRestores();
	answer(false);
	EXPECT_TRUE(menus_test::openMenuNames().empty());
	frames(1);
	EXPECT_EQ(machine().GetStateCount(), 0);
	EXPECT_EQ(answerSounds(), std::vector<std::string>{"SoundManager::play 93"});
	EXPECT_TRUE(hud->isLayoutShown());
	EXPECT_TRUE(menus_test::clipVisible("Texts"));
	EXPECT_FALSE(ScriptManager::getInstance()->arePaused());
	EXPECT_EQ(Persistence::getCheckpointRestores(), restores);
	EXPECT_EQ(GS3DStuff::GetBlackoutState(), 0);
}

TEST_F(GSMinisaveTest, YesRestoresAndStartsTheBlackOutOnceThenLeavesTwoFramesLater)
{
	Persistence::storeCheckpoint(nullptr, nullptr);
	// The counter is static and may hold restores from earlier tests, so only the difference is
	// compared.
	const int restores = Persistence::getCheckpointRestores();
	answer(true);
	// Yes takes three frames: this one plays the sound, restores and starts the black-out, the
	// second moves from settling to leaving, and the third pops the state.
	frames(1);
	ASSERT_NE(restart(), nullptr);
	EXPECT_EQ(answerSounds(), std::vector<std::string>{"SoundManager::play 96"});
	EXPECT_EQ(Persistence::getCheckpointRestores() - restores, 1);
	EXPECT_EQ(GS3DStuff::GetBlackoutState(), 3);
	EXPECT_EQ(restart()->getPhase(), GSMinisave::EP_SETTLING);
	// A second start would show as the black-out starting over.
	GS3DStuff::ResetServices();
	frames(1);
	ASSERT_NE(restart(), nullptr);
	EXPECT_EQ(restart()->getPhase(), GSMinisave::EP_LEAVING);
	frames(1);
	EXPECT_EQ(machine().GetStateCount(), 0);
	EXPECT_EQ(Persistence::getCheckpointRestores() - restores, 1);
	// The reset above put this back from 3 to 0, so 0 here means that neither of the last two
	// frames started the black-out again.
	EXPECT_EQ(GS3DStuff::GetBlackoutState(), 0);
	EXPECT_EQ(answerSounds().size(), 1u);
	EXPECT_TRUE(hud->isLayoutShown());
	EXPECT_FALSE(ScriptManager::getInstance()->arePaused());
}
} // namespace gsminisavetest

// The side-mission question answered by a real finger: the touch slots the handler fills, read by
// the confirmation state while the menu's "Confirm" is on top.

#include <cstdint>

#include <brix/InputManager.h>
#include <gtest/gtest.h>

#include "Core/TouchPoint.h"
#include "Game/ControlHandlers/MultiTouchHandler.h"
#include "Game/Kestrane/Player.h"
#include "Game/Menus/MenuManager.h"
#include "Game/Scripts/ScriptManager.h"
#include "Game/SideMissions/SideMissionManager.h"
#include "Game/World/LevelObject.h"
#include "StateMachine/StateMachine.h"
#include "game/support/RecordedCalls.h"

namespace sidemissionconfirmtouchtest
{
constexpr int kCab = 242;

int drawZero()
{
	return 0;
}

class ConfirmTouch : public ::testing::Test
{
protected:
	void SetUp() override
	{
		popStates();
		MenuManager::getInstance().closeAllMenus(true);
		cab.setMetatype(kCab);
		player.flags = Player::kInVehicleFlag;
		player.currentVehicle = &cab;
		Player::currentPlayer = &player;
		SideMissionManager::setRandomSource(drawZero);
		manager = SideMissionManager::createInstance();
	}
	void TearDown() override
	{
		popStates();
		SideMissionManager::destroyInstance();
		SideMissionManager::setRandomSource(nullptr);
		Player::currentPlayer = nullptr;
		MenuManager::getInstance().closeAllMenus(true);
		ScriptManager::getInstance()->resumeScripts();
	}
	static void popStates()
	{
		StateMachine& machine = StateMachine::GetInstance();
		while (machine.GetStateCount() > 0)
			machine.PopState();
	}
	//! The offer shown and its button pressed: the question is up.
	void openQuestion()
	{
		manager->update(16);
		manager->update(SideMissionManager::kOfferDelayMs);
		ASSERT_EQ(manager->getState(), SideMissionManager::ESMM_OFFERED);
		manager->onSideMissionButton();
		ASSERT_TRUE(MenuManager::getInstance().isCurrentState("Confirm"));
	}
	static void frame() { StateMachine::GetInstance().Update(16.0); }

	brix::InputManager input;
	MultiTouchHandler touches{input};
	LevelObject cab;
	Player player;
	SideMissionManager* manager = nullptr;
};

TEST_F(ConfirmTouch, TheLiftedFingersHalfOfTheScreenAnswers)
{
	// Without an application the screen is the 480 x 320 design space.
	struct SCase
	{
		std::int16_t x;
		std::int16_t y;
		bool yes;
	};
	const SCase cases[] = {{10, 300, true}, {239, 10, true}, {240, 160, false}, {470, 20, false}};
	for (const SCase& c : cases)
	{
		SCOPED_TRACE(c.x);
		openQuestion();
		RecordedCalls calls;
		touches.OnTouchBegan(TouchPoint(c.x, c.y), 0);
		frame();
		frame();
		EXPECT_TRUE(MenuManager::getInstance().isCurrentState("Confirm")) << "a finger still down answers nothing";
		touches.OnTouchEnded(TouchPoint(c.x, c.y), 0);
		frame();
		EXPECT_EQ(StateMachine::GetInstance().GetStateCount(), 0) << "the answer closes the question";
		EXPECT_EQ(MenuManager::getInstance().getConfirmAnswer(), c.yes ? 1 : 0);
		EXPECT_EQ(calls.count(c.yes ? "SideMission::playSound 96" : "SideMission::playSound 93"), 1);
		EXPECT_EQ(manager->getState(),
				  c.yes ? SideMissionManager::ESMM_START_LEG : SideMissionManager::ESMM_IDLE);
		// Back to a fresh offer for the next case.
		manager->endActiveMission(false);
	}
}

TEST_F(ConfirmTouch, AFingerDownBeforeTheQuestionOrOverAnotherMenuDoesNotAnswer)
{
	MenuManager& menus = MenuManager::getInstance();
	// The finger that was on the screen as the question opened.
	touches.OnTouchBegan(TouchPoint(100, 100), 0);
	openQuestion();
	frame();
	touches.OnTouchEnded(TouchPoint(100, 100), 0);
	frame();
	EXPECT_TRUE(menus.isCurrentState("Confirm"));
	EXPECT_EQ(menus.getConfirmAnswer(), -1);

	// A menu over the question takes the tap.
	menus.pushMenu("Pause", true);
	touches.OnTouchBegan(TouchPoint(100, 100), 1);
	frame();
	touches.OnTouchEnded(TouchPoint(100, 100), 1);
	frame();
	menus.popMenu(true);
	frame();
	EXPECT_TRUE(menus.isCurrentState("Confirm"));
	EXPECT_EQ(menus.getConfirmAnswer(), -1);

	// And a tap after it closed answers.
	touches.OnTouchBegan(TouchPoint(100, 100), 1);
	frame();
	touches.OnTouchEnded(TouchPoint(100, 100), 1);
	frame();
	EXPECT_EQ(menus.getConfirmAnswer(), 1);
	EXPECT_EQ(manager->getState(), SideMissionManager::ESMM_START_LEG);
}
} // namespace sidemissionconfirmtouchtest

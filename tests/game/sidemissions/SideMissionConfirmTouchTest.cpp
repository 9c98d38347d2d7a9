// The side-mission question answered by a real finger: the touch slots the handler fills, fed by
// the menu manager to the pack's menu movie, whose "Confirm" dialog answers on its buttons.

#include <cstdint>

#include <brix/InputManager.h>
#include <gtest/gtest.h>

#include "Core/TouchPoint.h"
#include "Game/ControlHandlers/MultiTouchHandler.h"
#include "Game/Player/Player.h"
#include "Game/Menus/MenuManager.h"
#include "Game/Menus/MenuState.h"
#include "Game/Scripts/ScriptManager.h"
#include "Game/SideMissions/SideMissionManager.h"
#include "Game/World/LevelObject.h"
#include "StateMachine/StateMachine.h"
#include "samplepack/MenuMovieLayout.h"
#include "game/support/PackMenus.h"
#include "game/support/RecordedUISounds.h"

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
	static void frame()
	{
		StateMachine& machine = StateMachine::GetInstance();
		machine.Update(16.0);
		MenuManager::getInstance().update(machine);
	}
	//! A finger down on the point for two frames, then lifted for a few.
	void tap(std::int16_t x, std::int16_t y, int slot)
	{
		touches.OnTouchBegan(TouchPoint(x, y), slot);
		frame();
		frame();
		touches.OnTouchEnded(TouchPoint(x, y), slot);
		for (int i = 0; i < 4; ++i)
			frame();
	}
	static bool answeredYes()
	{
		const MenuState* dialog = MenuManager::getInstance().getState("Confirm");
		return dialog != nullptr && dialog->getAnswer();
	}
	static TouchPoint centre(const menu_layout::SRect& r)
	{
		return TouchPoint(static_cast<std::int16_t>((r.X0 + r.X1) / 2), static_cast<std::int16_t>((r.Y0 + r.Y1) / 2));
	}

	menus_test::SPackMenus menusUp;
	brix::InputManager input;
	MultiTouchHandler touches{input};
	LevelObject cab;
	Player player;
	SideMissionManager* manager = nullptr;
};

TEST_F(ConfirmTouch, TheButtonUnderTheLiftedFingerAnswers)
{
	// Without an application the movie's units are the screen's pixels.
	struct SCase
	{
		menu_layout::SRect button;
		bool yes;
	};
	const SCase cases[] = {{menu_layout::kConfirmYes, true}, {menu_layout::kConfirmNo, false}};
	for (const SCase& c : cases)
	{
		SCOPED_TRACE(c.yes ? "yes" : "no");
		openQuestion();
		RecordedUISounds sounds;
		const TouchPoint at = centre(c.button);
		touches.OnTouchBegan(at, 0);
		frame();
		frame();
		EXPECT_TRUE(MenuManager::getInstance().isCurrentState("Confirm")) << "a finger still down answers nothing";
		touches.OnTouchEnded(at, 0);
		for (int i = 0; i < 4; ++i)
			frame();
		EXPECT_EQ(StateMachine::GetInstance().GetStateCount(), 0) << "the answer closes the question";
		EXPECT_EQ(answeredYes(), c.yes);
		EXPECT_EQ(sounds.count(c.yes ? 96 : 93), 1);
		EXPECT_EQ(manager->getState(),
				  c.yes ? SideMissionManager::ESMM_START_LEG : SideMissionManager::ESMM_IDLE);
		// Back to a fresh offer for the next case.
		manager->endActiveMission(false);
	}
}

TEST_F(ConfirmTouch, ATapBesideTheButtonsOrOverAnotherMenuDoesNotAnswer)
{
	MenuManager& menus = MenuManager::getInstance();
	const TouchPoint yes = centre(menu_layout::kConfirmYes);
	openQuestion();
	tap(20, 20, 0);
	EXPECT_TRUE(menus.isCurrentState("Confirm"));

	// A menu over the question takes the tap.
	menus.pushMenu("Map", true);
	tap(yes.x, yes.y, 1);
	menus.popMenu(true);
	frame();
	EXPECT_TRUE(menus.isCurrentState("Confirm"));
	EXPECT_EQ(StateMachine::GetInstance().GetStateCount(), 1);

	// And a tap after it closed answers.
	tap(yes.x, yes.y, 1);
	EXPECT_TRUE(answeredYes());
	EXPECT_EQ(manager->getState(), SideMissionManager::ESMM_START_LEG);
}
} // namespace sidemissionconfirmtouchtest

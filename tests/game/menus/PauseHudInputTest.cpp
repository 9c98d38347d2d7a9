// The pause state over play: the HUD takes no touches while the map menu and the menus above it are
// up (the panel's buttons lie over the minimap and the pedals), and gets them back when it leaves.
#include "game/menus/MenuWidgetTestSupport.h"

#include "Game/HUD/CHudManager.h"
#include "Game/Player/Player.h"
#include "Game/Menus/MenuManager.h"
#include "Game/States/GSMap.h"
#include "StateMachine/State.h"
#include "StateMachine/StateMachine.h"

namespace menu_widgets_test
{
namespace
{
struct SPausedPlay : State
{
	void Enter(StateMachine&) override {}
	void Exit(StateMachine&) override {}
	void Update(StateMachine&) override {}
};

class PauseHudInput : public MenuWidgetsFixture
{
protected:
	PauseHudInput()
	{
		Hud = CHudManager::create();
		Player::currentPlayer = Player::mainPlayer = &Hero;
		StateMachine::GetInstance().PushState(new SPausedPlay());
	}
	~PauseHudInput() override
	{
		StateMachine& machine = StateMachine::GetInstance();
		while (machine.GetStateCount() > 0)
			machine.PopState();
		MenuManager::getInstance().closeAllMenus(true);
		CHudManager::destroy();
		Player::mainPlayer = nullptr;
	}

	CHudManager* Hud = nullptr;
	Player Hero;
};

TEST_F(PauseHudInput, TheHudTakesNoTouchesFromThePauseUntilThePauseStateLeaves)
{
	StateMachine& machine = StateMachine::GetInstance();
	ASSERT_FALSE(Hud->isInputBlocked());
	machine.PushState(new GSMap());
	EXPECT_TRUE(Hud->isInputBlocked()) << "while the view fades out";
	machine.Update(GSMap::kFadeOutMs);
	EXPECT_TRUE(Hud->isInputBlocked()) << "with the map up";
	// A service tab over the map deactivates "Map"; the HUD stays off beneath it.
	MenuManager::getInstance().pushMenu("Confirm", false);
	machine.Update(16);
	EXPECT_TRUE(Hud->isInputBlocked()) << "with a menu over the map";
	MenuManager::getInstance().closeAllMenus(true);
	machine.Update(16);
	EXPECT_TRUE(Hud->isInputBlocked()) << "while the view fades back in";
	machine.Update(GSMap::kFadeInMs);
	ASSERT_EQ(machine.GetStateCount(), 1) << "the pause state left with the menus";
	EXPECT_FALSE(Hud->isInputBlocked()) << "back in play";
}
} // namespace
} // namespace menu_widgets_test

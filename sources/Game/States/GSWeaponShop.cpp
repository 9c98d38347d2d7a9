#include "Game/States/GSWeaponShop.h"

#include "Game/HUD/CHudManager.h"
#include "Game/Kestrane/Player.h"
#include "Game/Menus/MenuManager.h"
#include "Game/States/PlayFreeze.h"

void GSWeaponShop::Enter(StateMachine&)
{
	if (Player* player = Player::currentPlayer)
		player->stop();
	PlayFreeze::freeze();
	MenuManager& menus = MenuManager::getInstance();
	menus.hideHudTexts();
	menus.pushMenu(kMenu, false);
	// The camera's drag zone covers the screen: the menu's buttons must not turn the camera.
	if (CHudManager* hud = CHudManager::getInstance())
		hud->disableTouchZone();
}

void GSWeaponShop::Exit(StateMachine&)
{
	PlayFreeze::giveBack();
	if (CHudManager* hud = CHudManager::getInstance())
		hud->enableTouchZone();
}

void GSWeaponShop::Update(StateMachine&)
{
}

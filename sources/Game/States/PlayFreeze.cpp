/*
 * Wraps play in matching enter and exit steps for whatever state is laid over it: freeze is undone
 * by giveBack, and openShop, which builds on freeze, by closeShop. No state is kept here, so the
 * caller has to pair the calls itself.
 */
#include "Game/States/PlayFreeze.h"

#include <string>

#include "Core/Application.h"
#include "Game/ControlHandlers/MultiTouchHandler.h"
#include "Game/HUD/CHudManager.h"
#include "Game/Player/Player.h"
#include "Game/Menus/MenuManager.h"
#include "Game/Scripts/ScriptManager.h"
#include "IO/Audio/SoundManager.h"

void PlayFreeze::resetTouches()
{
	if (Application* app = Application::GetInstance())
		if (MultiTouchHandler* touches = app->GetTouchHandler())
			touches->ResetAllTouches();
}

void PlayFreeze::freeze()
{
	resetTouches();
	if (ScriptManager* scripts = ScriptManager::getInstance())
		scripts->pauseScripts();
	if (CHudManager* hud = CHudManager::getInstance())
		hud->hideAll();
}

void PlayFreeze::giveBack()
{
	MenuManager::getInstance().showHudTexts();
	if (CHudManager* hud = CHudManager::getInstance())
		hud->refreshLayout();
	if (ScriptManager* scripts = ScriptManager::getInstance())
		scripts->resumeScripts();
}

void PlayFreeze::playSound(int id)
{
	if (SoundManager* sounds = SoundManager::getInstance())
		sounds->play(id);
}

void PlayFreeze::openShop(const char* menu)
{
	if (Player* player = Player::currentPlayer)
		player->stop();
	freeze();
	MenuManager& menus = MenuManager::getInstance();
	// freeze leaves the HUD texts alone, so the shop hides them itself; giveBack shows them again
	// when closeShop runs.
	menus.hideHudTexts();
	menus.pushMenu(menu, false);
	if (CHudManager* hud = CHudManager::getInstance())
		hud->disableTouchZone();
}

void PlayFreeze::closeShop()
{
	giveBack();
	if (CHudManager* hud = CHudManager::getInstance())
		hud->enableTouchZone();
}

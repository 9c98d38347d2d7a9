#include "Game/States/GSBlockingTutorial.h"

#include "Game/HUD/CHudManager.h"
#include "Game/Menus/MenuManager.h"
#include "Game/Scripts/ScriptManager.h"
#include "Game/States/PlayFreeze.h"
#include "IO/Audio/SoundManager.h"
#include "StateMachine/StateMachine.h"

void GSBlockingTutorial::Enter(StateMachine&)
{
	PlayFreeze::resetTouches();
	if (ScriptManager* scripts = ScriptManager::getInstance())
		scripts->pauseScripts();
	if (CHudManager* hud = CHudManager::getInstance())
		hud->blockInput();
	MenuManager& menus = MenuManager::getInstance();
	if (menus.isTutorialOpen())
		menus.popToTutorial();
	if (SoundManager* sounds = SoundManager::getInstance())
	{
		sounds->beginExclusive();
		exclusiveHeld = true;
	}
	// Not silent: the closing sound plays.
	menus.closeAllMenus(false);
	menuDepthAtEnter = menus.getMenuDepth();
	menus.hideHudTexts();
	menus.pushMenu(kMenu, false);
}

void GSBlockingTutorial::Exit(StateMachine&)
{
	if (exclusiveHeld)
	{
		if (SoundManager* sounds = SoundManager::peekInstance())
			sounds->endExclusive();
		exclusiveHeld = false;
	}
	MenuManager& menus = MenuManager::getInstance();
	// Popped from outside while the page is up: the page goes with the state.
	if (menus.isCurrentState(kMenu))
		menus.popMenu(true);
	menus.showHudTexts();
	if (CHudManager* hud = CHudManager::getInstance())
		hud->unblockInput();
	if (ScriptManager* scripts = ScriptManager::getInstance())
		scripts->resumeScripts();
}

void GSBlockingTutorial::Update(StateMachine& machine)
{
	// The page is up while the menus stand above the depth at enter.
	if (MenuManager::getInstance().getMenuDepth() > menuDepthAtEnter)
		return;
	// The machine deletes this state inside the pop: nothing may follow it.
	machine.PopState();
}

#include "Game/States/GSMap.h"

#include "Game/HUD/CHudManager.h"
#include "Game/Menus/MenuManager.h"
#include "StateMachine/StateMachine.h"
#include "standin/CallRecorder.h"

bool GSMap::skipFade = false;

GSMap::GSMap()
{
	CallRecorder::Record("GSMap::GSMap");
}

void GSMap::Enter(StateMachine& machine)
{
	(void)machine;
	MenuManager& menus = MenuManager::getInstance();
	menus.mapAction = 0;
	// The panel's buttons lie over the minimap and the pedals: a press meant for the menus must not
	// reach the play controls beneath (a second map would open over the first).
	if (CHudManager* hud = CHudManager::getInstance())
		hud->blockInput();
	menus.pushMenu("Map", false);
}

void GSMap::Exit(StateMachine& machine)
{
	(void)machine;
	if (CHudManager* hud = CHudManager::getInstance())
		hud->unblockInput();
}

void GSMap::Update(StateMachine& machine)
{
	MenuManager& menus = MenuManager::getInstance();
	if (menus.getMapMenuDepth() != 0)
		return;
	// An action that closed the map has set the scene and the HUD itself; the byte is read once.
	menus.mapAction = 0;
	// The pop deletes this state, so nothing may follow it.
	machine.PopState();
}

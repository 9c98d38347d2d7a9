#include "Game/SideMissions/SideMissionConfirmState.h"

#include "Game/ControlHandlers/MultiTouchHandler.h"
#include "Game/HUD/CHudManager.h"
#include "Game/Kestrane/Vehicle/Vehicle.h"
#include "Game/Menus/MenuManager.h"
#include "Game/Menus/MenuState.h"
#include "Game/Scripts/ScriptManager.h"
#include "Game/SideMissions/SideMissionManager.h"
#include "Game/SideMissions/SideMissionWorld.h"
#include "StateMachine/StateMachine.h"

SideMissionConfirmState::SideMissionConfirmState(int questionTextIdValue) : questionTextId(questionTextIdValue)
{
}

void SideMissionConfirmState::Enter(StateMachine&)
{
	if (MultiTouchHandler* touches = MultiTouchHandler::GetInstance())
		touches->ResetAllTouches();
	if (ScriptManager* scripts = ScriptManager::getInstance())
		scripts->pauseScripts();
	if (CHudManager* hud = CHudManager::getInstance())
		hud->hideAll();
	MenuManager& menus = MenuManager::getInstance();
	menuDepth = menus.getMenuDepth();
	menus.hideHudTexts();
	menus.pushMenu(kMenuName, false);
	if (MenuState* dialog = menus.getState(kMenuName))
		dialog->setDialogText(questionTextId);
	if (Vehicle* vehicle = sidemissionworld::playerVehicleBody())
		vehicle->stopDriving();
}

void SideMissionConfirmState::Update(StateMachine& machine)
{
	MenuManager& menus = MenuManager::getInstance();
	// The menus feed the touches to the dialog; its answer pops it.
	if (menus.getMenuDepth() > menuDepth)
		return;
	SideMissionManager* manager = SideMissionManager::getInstance();
	const MenuState* dialog = menus.getState(kMenuName);
	if (dialog != nullptr && dialog->getAnswer())
	{
		sidemissionworld::playSound(kYesSound);
		if (manager != nullptr)
			manager->acceptOffer();
		// Deletes this state: nothing may follow.
		machine.PopState();
		return;
	}
	sidemissionworld::playSound(kNoSound);
	if (manager != nullptr)
		manager->endActiveMission(true);
	machine.PopState();
}

void SideMissionConfirmState::Exit(StateMachine&)
{
	MenuManager::getInstance().showHudTexts();
	if (CHudManager* hud = CHudManager::getInstance())
		hud->refreshLayout();
	if (ScriptManager* scripts = ScriptManager::getInstance())
		scripts->resumeScripts();
}

/*
 * Asks the player whether to take a side mission. Enter leaves play and opens the dialog, Update
 * waits until the menu depth has fallen back and then passes the answer to SideMissionManager, and
 * Exit returns to play.
 */
#include "Game/SideMissions/SideMissionConfirmState.h"

#include "Game/Vehicles/Vehicle.h"
#include "Game/Menus/MenuManager.h"
#include "Game/Menus/MenuState.h"
#include "Game/SideMissions/SideMissionManager.h"
#include "Game/SideMissions/SideMissionWorld.h"
#include "Game/States/QuestionOverPlay.h"
#include "StateMachine/StateMachine.h"

SideMissionConfirmState::SideMissionConfirmState(int questionTextIdValue) : questionTextId(questionTextIdValue)
{
}

void SideMissionConfirmState::Enter(StateMachine&)
{
	// Taken before the dialog is pushed, so a greater depth later means that it is still open.
	menuDepth = question_over_play::leavePlay();
	MenuManager& menus = MenuManager::getInstance();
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
	// A dialog that cannot be found counts as a no.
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
	// The job has not started yet, so end returns early and shows no failure text; the call serves
	// to clear the offer.
	if (manager != nullptr)
		manager->endActiveMission(true);
	machine.PopState();
}

void SideMissionConfirmState::Exit(StateMachine&)
{
	question_over_play::returnToPlay();
}

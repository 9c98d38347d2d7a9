/*
 * Records the call and leaves the menu stack as it is.
 */
#include "Game/Menus/MenuManager.h"
#include "standin/CallRecorder.h"

void MenuManager::popToTutorialBlocked()
{
	CallRecorder::Record("MenuManager::popToTutorialBlocked");
}

#include "Game/Menus/MenuManager.h"

// The map view and its blips come with the pause menu over the city map.
void MenuManager::initMapView()
{
}

void MenuManager::drawMapOverlay()
{
}

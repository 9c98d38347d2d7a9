#include "Game/Scripts/MissionManager.h"

// ---- script manager ----
void MissionManager::update(int) {}

void MissionManager::draw()
{
	draw2D();
}

void MissionManager::showMessage(int) {}

int MissionManager::getRunningMissionId() const
{
	return -1;
}
// ---- end script manager ----

/*
 * Manages one side mission manager whose lifetime the caller controls. Only createInstance builds
 * it; getInstance returns null before that and again after destroyInstance. The mission calls are
 * just recorded.
 */
#include "Game/SideMissions/SideMissionManager.h"

#include "standin/CallRecorder.h"

namespace
{
SideMissionManager* gSideMissionManagerInstance = nullptr;
}

SideMissionManager* SideMissionManager::createInstance()
{
	CallRecorder::Record("SideMissionManager::createInstance");
	// A repeated call returns the existing object, so pointers already handed out stay valid.
	if (gSideMissionManagerInstance == nullptr)
		gSideMissionManagerInstance = new SideMissionManager();
	return gSideMissionManagerInstance;
}

SideMissionManager* SideMissionManager::getInstance()
{
	return gSideMissionManagerInstance;
}

void SideMissionManager::destroyInstance()
{
	CallRecorder::Record("SideMissionManager::destroyInstance");
	// Deleting null does nothing, so destroying twice or before creation is harmless.
	delete gSideMissionManagerInstance;
	gSideMissionManagerInstance = nullptr;
}

void SideMissionManager::updateVehicleMission(int)
{
	CallRecorder::Record("SideMissionManager::updateVehicleMission");
}

void SideMissionManager::endActiveMission()
{
	CallRecorder::Record("SideMissionManager::endActiveMission");
}

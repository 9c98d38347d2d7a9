#include "Game/Scripts/MissionManager.h"

#include "standin/CallRecorder.h"

void MissionManager::start(int, int, bool)
{
	CallRecorder::Record("MissionManager::start");
}

void MissionManager::complete()
{
	CallRecorder::Record("MissionManager::complete");
}

void MissionManager::fail()
{
	CallRecorder::Record("MissionManager::fail");
}

void MissionManager::clear()
{
	CallRecorder::Record("MissionManager::clear");
}

void MissionManager::clearObjectives()
{
	CallRecorder::Record("MissionManager::clearObjectives");
}

void MissionManager::setObjectiveText(int, bool)
{
	CallRecorder::Record("MissionManager::setObjectiveText");
}

#include "Game/Scripts/MissionManager.h"

#include "standin/CallRecorder.h"

void MissionManager::draw2D()
{
	CallRecorder::Record("MissionManager::draw2D");
}

/*
 * Records drawing and loading; a null file name is recorded as an empty string.
 */
#include "Game/Scripts/MissionManager.h"

#include "standin/CallRecorder.h"

void MissionManager::draw2D()
{
	CallRecorder::Record("MissionManager::draw2D");
}

void MissionManager::load(const char* file)
{
	if (CallRecorder::Listening())
		CallRecorder::Record("MissionManager::load", file != nullptr ? file : "");
}

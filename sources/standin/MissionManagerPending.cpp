/*
 * Records the objective text without storing it, so getObjectiveText returns -1 whatever was set
 * before.
 */
#include <string>

#include "Game/Scripts/MissionManager.h"
#include "standin/CallRecorder.h"

void MissionManager::setObjectiveText(int textId, bool quiet)
{
	if (CallRecorder::Listening())
		CallRecorder::Record("MissionManager::setObjectiveText", std::to_string(textId) + (quiet ? " quiet" : " shown"));
}

int MissionManager::getObjectiveText() const
{
	return -1;
}

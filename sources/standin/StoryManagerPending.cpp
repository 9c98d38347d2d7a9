/*
 * Mission starts, completions and objective clearing are only recorded; no mission state changes.
 * A quiet start of mission 3 with 5000 ms records as "3 5000 quiet".
 */
#include <string>

#include "Game/Story/StoryManager.h"
#include "standin/CallRecorder.h"

void StoryManager::startMission(int index, int durationMs, bool quiet)
{
	if (CallRecorder::Listening())
		CallRecorder::Record("StoryManager::startMission",
							 std::to_string(index) + " " + std::to_string(durationMs) + (quiet ? " quiet" : " normal"));
}

void StoryManager::completeMission()
{
	CallRecorder::Record("StoryManager::completeMission");
}

void StoryManager::clearObjectives()
{
	CallRecorder::Record("StoryManager::clearObjectives");
}

#include "Game/Scripts/ScriptManager.h"

#include <string>

#include "standin/CallRecorder.h"

// Stands in for the failure steps: no failure is detected; the cinematic steps run as they are.

bool ScriptManager::updatePresentation(int dtMs)
{
	updateCinematicSteps(dtMs);
	return true;
}

void ScriptManager::updatePresentationLate(int dtMs)
{
	updateCinematicLateSteps(dtMs);
}

void ScriptManager::restartScripts(int chapter)
{
	lastRestartChapter = chapter;
	if (CallRecorder::Listening())
		CallRecorder::Record("ScriptManager::restartScripts", std::to_string(chapter));
}

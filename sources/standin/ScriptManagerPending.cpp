#include "Game/Scripts/ScriptManager.h"

#include "standin/CallRecorder.h"

void ScriptManager::startChapterScripts(bool, int)
{
	CallRecorder::Record("ScriptManager::startChapterScripts");
}

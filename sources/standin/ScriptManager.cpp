#include "Game/Scripts/ScriptManager.h"

#include <string>

#include "standin/CallRecorder.h"

ScriptManager* ScriptManager::getInstance()
{
	static ScriptManager instance;
	return &instance;
}

void ScriptManager::draw()
{
	CallRecorder::Record("ScriptManager::draw");
}

void ScriptManager::initHud()
{
	CallRecorder::Record("ScriptManager::initHud");
}

void ScriptManager::loadChapterStartup()
{
	CallRecorder::Record("ScriptManager::loadChapterStartup");
}

void ScriptManager::stopAllRunningScripts(int code)
{
	if (CallRecorder::Listening())
		CallRecorder::Record("ScriptManager::stopAllRunningScripts", std::to_string(code));
}

void ScriptManager::restartScripts(int chapter)
{
	if (CallRecorder::Listening())
		CallRecorder::Record("ScriptManager::restartScripts", std::to_string(chapter));
}

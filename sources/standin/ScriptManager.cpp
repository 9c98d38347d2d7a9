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

LevelObject* ScriptManager::findObjectByName(const char* name)
{
	if (CallRecorder::Listening())
		CallRecorder::Record("ScriptManager::findObjectByName", name != nullptr ? name : "");
	return nullptr;
}

void ScriptManager::loadScripts()
{
	CallRecorder::Record("ScriptManager::loadScripts");
}

void ScriptManager::loadDialogSounds()
{
	CallRecorder::Record("ScriptManager::loadDialogSounds");
}

void ScriptManager::loadProps()
{
	CallRecorder::Record("ScriptManager::loadProps");
}

void ScriptManager::cleanUp()
{
	CallRecorder::Record("ScriptManager::cleanUp");
}

void ScriptManager::update(int dtMs)
{
	if (CallRecorder::Listening())
		CallRecorder::Record("ScriptManager::update", std::to_string(dtMs));
}

void ScriptManager::stopScriptsOfOwner(Script*, int first, int second)
{
	if (CallRecorder::Listening())
		CallRecorder::Record("ScriptManager::stopScriptsOfOwner", std::to_string(first) + " " + std::to_string(second));
}

void ScriptManager::resumeWaitingScripts()
{
	CallRecorder::Record("ScriptManager::resumeWaitingScripts");
}

Script* ScriptManager::getScript(int id, int chapter)
{
	if (CallRecorder::Listening())
		CallRecorder::Record("ScriptManager::getScript", std::to_string(id) + " " + std::to_string(chapter));
	return storyScript;
}

Script* ScriptManager::getBankScript(int /*bank*/, int /*id*/)
{
	return nullptr;
}

void ScriptManager::pauseScripts()
{
	paused = true;
	CallRecorder::Record("ScriptManager::pauseScripts");
}

void ScriptManager::resumeScripts()
{
	paused = false;
	CallRecorder::Record("ScriptManager::resumeScripts");
}

void ScriptManager::showSkipButton()
{
	skipButtonShown = true;
	CallRecorder::Record("ScriptManager::showSkipButton");
}

void ScriptManager::hideSkipButton()
{
	skipButtonShown = false;
	CallRecorder::Record("ScriptManager::hideSkipButton");
}

void ScriptManager::clearFullScreenFade()
{
	fadeValues[0] = fadeValues[1] = -999;
	CallRecorder::Record("ScriptManager::clearFullScreenFade");
}

void ScriptManager::playMissionSound(LevelObject*, int id)
{
	if (CallRecorder::Listening())
		CallRecorder::Record("ScriptManager::playMissionSound", std::to_string(id));
}

// ---- counters (non-player characters) ----
void ScriptManager::decrementCounter64()
{
	CallRecorder::Record("ScriptManager::decrementCounter64");
}
// ---- end counters ----

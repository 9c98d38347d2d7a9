/*
 * Keeps the mission script and the saved objective text in namespace variables and not in the
 * manager object, so ScriptManager::clearScripts does not reset them. Their getters and setters
 * leave no record, while the other calls do nothing but record their arguments.
 */
#include <string>

#include "Game/Scripts/ScriptManager.h"
#include "standin/CallRecorder.h"

namespace scriptmanagerpending
{
// Null until setMissionScript is called; the script is not owned, as nothing here deletes it.
Script* missionScript = nullptr;
// Reads as -1 until a text id is saved.
int savedObjectiveText = -1;
} // namespace scriptmanagerpending

void ScriptManager::holdUntilStreamed(bool hold)
{
	CallRecorder::Record("ScriptManager::holdUntilStreamed", hold ? "1" : "0");
}

void ScriptManager::showMissionMessage(int textId)
{
	if (CallRecorder::Listening())
		CallRecorder::Record("ScriptManager::showMissionMessage", std::to_string(textId));
}

Script* ScriptManager::getMissionScript() const
{
	return scriptmanagerpending::missionScript;
}

void ScriptManager::setMissionScript(Script* script)
{
	scriptmanagerpending::missionScript = script;
}

int ScriptManager::getSavedObjectiveText() const
{
	return scriptmanagerpending::savedObjectiveText;
}

void ScriptManager::setSavedObjectiveText(int textId)
{
	scriptmanagerpending::savedObjectiveText = textId;
}

void ScriptManager::setAchievementPopupTime(int timeMs)
{
	if (CallRecorder::Listening())
		CallRecorder::Record("ScriptManager::setAchievementPopupTime", std::to_string(timeMs));
}

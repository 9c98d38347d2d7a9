/*
 * Holds the scripts in banks, a table of variables and a few display flags, and records many of
 * the calls. addScript returns the index by which getBankScript later finds the script.
 * stopScriptsOfOwner and resumeWaitingScripts pick story bank scripts by state and owner outfit,
 * to suspend or wake them. Loading, drawing and updating only record.
 */
#include "Game/Scripts/ScriptManager.h"

#include <string>

#include "Game/Kestrane/Player.h"
#include "Game/Scripts/Script.h"
#include "lumora/os/Printer.h"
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

void ScriptManager::stopScriptsOfOwner(Script* except, int owner, int opcode)
{
	// Recorded before the owner is resolved, so the record shows the -1 that was passed and not
	// the outfit it becomes.
	if (CallRecorder::Listening())
		CallRecorder::Record("ScriptManager::stopScriptsOfOwner", std::to_string(owner) + " " + std::to_string(opcode));
	// An owner of -1 stands for the current player's outfit. Without a current player it stays -1
	// and matches only scripts whose owner outfit is -1.
	if (owner == -1 && Player::currentPlayer != nullptr)
		owner = Player::currentPlayer->getOutfit();
	// Scripts in other banks are not looked at, and the excepted script keeps running even when
	// its owner matches.
	for (Script* script : bankScripts[Script::kStoryBank])
		if (script != except && script->getState() == ESS_RUNNING && script->getOwnerOutfit() == owner)
			script->suspendTo(opcode);
}

void ScriptManager::resumeWaitingScripts()
{
	CallRecorder::Record("ScriptManager::resumeWaitingScripts");
	// Without a current player only waiting scripts with owner outfit -1 are woken.
	const int outfit = Player::currentPlayer != nullptr ? Player::currentPlayer->getOutfit() : -1;
	for (Script* script : bankScripts[Script::kStoryBank])
		if (script->getState() == ESS_WAITING && script->getOwnerOutfit() == outfit)
			script->setState(ESS_RUNNING, -1);
}

Script* ScriptManager::getScript(int id, int bank)
{
	if (CallRecorder::Listening())
		CallRecorder::Record("ScriptManager::getScript", std::to_string(id) + " " + std::to_string(bank));
	// A set storyScript answers for any id and bank, even invalid ones. The two lookups take their
	// arguments in opposite order: id first here, bank first in getBankScript.
	return storyScript != nullptr ? storyScript : getBankScript(bank, id);
}

Script* ScriptManager::getBankScript(int bank, int id)
{
	// The bank must be checked before the id, because the last test already indexes bankScripts
	// with it.
	if (bank < 0 || bank >= kBankCount || id < 0 || id >= static_cast<int>(bankScripts[bank].size()))
		return nullptr;
	return bankScripts[bank][static_cast<std::size_t>(id)];
}

// ---- scripts (run loop) ----
int ScriptManager::addScript(int bank, Script* script)
{
	// Keeping null out of the banks matters: the story bank loops use each entry without testing
	// it.
	if (bank < 0 || bank >= kBankCount || script == nullptr)
		return -1;
	bankScripts[bank].push_back(script);
	// The index of the new entry: the third script of a bank gets 2. It stays valid until
	// clearScripts, since nothing here removes single entries.
	return static_cast<int>(bankScripts[bank].size()) - 1;
}

void ScriptManager::clearScripts()
{
	// Only the pointers are dropped; the scripts themselves are not deleted here.
	for (std::vector<Script*>& bank : bankScripts)
		bank.clear();
	autosaveScript = nullptr;
	for (std::int32_t& variable : variables)
		variable = 0;
}

std::int32_t ScriptManager::getVariable(int index) const
{
	// An index out of range reads as 0, which a caller cannot tell from a cleared variable.
	return index >= 0 && index < kVariableCount ? variables[index] : 0;
}

bool ScriptManager::setVariable(int index, std::int32_t value)
{
	// A bad index leaves the table untouched and is reported by the warning and by false.
	if (index < 0 || index >= kVariableCount)
	{
		lumora::os::Printer::logf(lumora::ELL_WARNING, "scripts: variable %d is none of 0-17; ignored", index);
		return false;
	}
	variables[index] = value;
	return true;
}
// ---- end scripts (run loop) ----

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

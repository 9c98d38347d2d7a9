#include "Game/Scripts/ScriptCommandsMissionFlow.h"

#include "Game/Achievements/Achievements.h"
#include "Game/Kestrane/Player.h"
#include "Game/Kestrane/Vehicle/Vehicle.h"
#include "Game/Persistence/Persistence.h"
#include "Game/Scripts/MissionManager.h"
#include "Game/Scripts/Script.h"
#include "Game/Scripts/ScriptManager.h"
#include "Game/States/GS3DStuff.h"
#include "Game/Story/StoryManager.h"
#include "IO/Audio/SoundManager.h"
#include "lumora/os/Printer.h"

namespace
{
MissionManager& missions()
{
	return StoryManager::getInstance()->getMissionManager();
}

//! A story script of the command's index; null with a log line when the bank has none.
Script* storyScript(int index, const char* what)
{
	Script* target = ScriptManager::getInstance()->getScript(index, Script::kStoryBank);
	if (target == nullptr)
		lumora::os::Printer::logf(lumora::ELL_WARNING, "script: %s of story script %d skipped: no such script", what,
								  index);
	return target;
}
} // namespace

void SaveCheckpointCommand::enter()
{
	Persistence persistence;
	persistence.storeCheckpoint(script, &missions());
}

void MissionStartCommand::enter()
{
	Persistence persistence;
	persistence.clearCheckpoint();
	ScriptManager* manager = ScriptManager::getInstance();
	manager->setMissionScript(script);
	Player* player = Player::currentPlayer;
	if (player != nullptr)
	{
		if (player->getCurrentVehicle() != nullptr)
			SoundManager::getInstance()->stopRadio();
		// A rented car left nearly wrecked is mended for the mission.
		Vehicle* rented = player->playerVehicle != nullptr ? dynamic_cast<Vehicle*>(player->playerVehicle) : nullptr;
		if (rented != nullptr && rented->getHealth() < 10)
			rented->restore(true);
	}
	if (Player::mainPlayer != nullptr && Player::mainPlayer != Player::currentPlayer)
		Player::mainPlayer->makeCurrent();
	manager->setAchievementPopupTime(1);
	GS3DStuff::StartBlackout();
}

bool MissionStartCommand::poll(int)
{
	ScriptManager* manager = ScriptManager::getInstance();
	switch (missions().getState())
	{
	case EMS_IDLE:
		StoryManager::getInstance()->startMission(m_field1, manager->isSkipRequested() ? 0 : -1, false);
		manager->stopScriptsOfOwner(script, -1, -1);
		return false;
	case EMS_FADE_IN:
	case EMS_RUNNING:
		manager->holdUntilStreamed(true);
		return true;
	default:
		// A failing mission stops the script itself.
		return false;
	}
}

void MissionStartCommand::skip()
{
	StoryManager::getInstance()->startMission(m_field1, 0, true);
	ScriptManager::getInstance()->stopScriptsOfOwner(script, -1, -1);
}

void MissionCompleteCommand::enter()
{
	StoryManager::getInstance()->completeMission();
	ScriptManager* manager = ScriptManager::getInstance();
	manager->setAutosaveScript(script);
	manager->resumeWaitingScripts();
	Persistence persistence;
	persistence.clearCheckpoint();
	manager->setMissionScript(nullptr);
}

void SetObjectiveTextCommand::enter()
{
	missions().setObjectiveText(m_field1, false);
}

void AchievementEventCommand::enter()
{
	Achievements::onScriptEvent(m_field1);
}

void ResetScriptCommand::enter()
{
	if (Script* target = storyScript(m_field1, "rewind"))
		target->rewind();
}

void CallScriptCommand::enter()
{
	// Script::callScript refuses (with its line) a missing script or the caller itself.
	script->callScript(m_field1);
}

void RestoreCheckpointIfFailedCommand::enter()
{
	if (missions().getState() == EMS_RUNNING)
		return;
	Persistence persistence;
	if (persistence.hasCheckpoint())
		persistence.restoreCheckpoint();
}

void RunScriptCommand::enter()
{
	if (Script* target = storyScript(m_field1, "start"))
		target->start();
}

void ClearMissionObjectivesCommand::enter()
{
	StoryManager::getInstance()->clearObjectives();
}

void AddTimerObjectiveCommand::enter()
{
	m_timeLimit = m_field1;
}


void fillMissionFlowCommandFactories(ScriptCommandFactory (&table)[kScriptOpcodeCount])
{
	table[SaveCheckpointCommand::kOpcode] = &createScriptCommand<SaveCheckpointCommand>;
	table[MissionStartCommand::kOpcode] = &createScriptCommand<MissionStartCommand>;
	table[MissionCompleteCommand::kOpcode] = &createScriptCommand<MissionCompleteCommand>;
	table[SetObjectiveTextCommand::kOpcode] = &createScriptCommand<SetObjectiveTextCommand>;
	table[AchievementEventCommand::kOpcode] = &createScriptCommand<AchievementEventCommand>;
	table[MissionIdMarkerCommand::kOpcode] = &createScriptCommand<MissionIdMarkerCommand>;
	table[ResetScriptCommand::kOpcode] = &createScriptCommand<ResetScriptCommand>;
	table[CallScriptCommand::kOpcode] = &createScriptCommand<CallScriptCommand>;
	table[RestoreCheckpointIfFailedCommand::kOpcode] = &createScriptCommand<RestoreCheckpointIfFailedCommand>;
	table[RunScriptCommand::kOpcode] = &createScriptCommand<RunScriptCommand>;
	table[ClearMissionObjectivesCommand::kOpcode] = &createScriptCommand<ClearMissionObjectivesCommand>;
	table[AddTimerObjectiveCommand::kOpcode] = &createScriptCommand<AddTimerObjectiveCommand>;
	table[MissionStartPointCommand::kOpcode] = &createScriptCommand<MissionStartPointCommand>;
	table[VehicleStartPointCommand::kOpcode] = &createScriptCommand<VehicleStartPointCommand>;
	table[LabelCommand::kOpcode] = &createScriptCommand<LabelCommand>;
}

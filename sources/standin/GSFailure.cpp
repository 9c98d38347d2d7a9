/*
 * Pauses scripts and settles the mission on entry, counts time in Update until kShowTimeMs, then
 * places the camera and pops itself. Exit resumes the scripts and starts the blackout.
 */
#include "Game/States/GSFailure.h"

#include "Game/Kestrane/Player.h"
#include "Game/Scripts/MissionManager.h"
#include "Game/Scripts/ScriptManager.h"
#include "Game/States/GS3DStuff.h"
#include "Game/Story/StoryManager.h"
#include "StateMachine/StateMachine.h"
#include "standin/CallRecorder.h"

// Stands in for the failure screen: no drawing, a fixed time on screen.

void GSFailure::Enter(StateMachine&)
{
	CallRecorder::Record("GSFailure::Enter");
	ScriptManager::getInstance()->pauseScripts();
	StoryManager* story = StoryManager::getInstance();
	if (story == nullptr)
		return;
	MissionManager& mission = story->getMissionManager();
	// A mission already completed is cleared, so it is not failed afterwards.
	if (mission.getState() == EMS_COMPLETED)
		mission.clear();
	else
		mission.fail();
}

void GSFailure::Exit(StateMachine&)
{
	CallRecorder::Record("GSFailure::Exit");
	ScriptManager::getInstance()->resumeScripts();
	GS3DStuff::StartBlackout();
}

void GSFailure::Update(StateMachine& machine)
{
	elapsedMs += static_cast<int>(machine.GetDeltaTime());
	if (elapsedMs < kShowTimeMs)
		return;
	const std::uint32_t flags = ScriptManager::getInstance()->getRestartFlags();
	// The mask 6 covers bits 2 and 4: flags 2, 4 or 6 respawn the player, while 1 or 8 do not.
	if ((flags & 6) != 0 && Player::currentPlayer != nullptr)
		Player::currentPlayer->respawn();
	ScriptManager::placeCameraAfterRestart();
	// This stays last, because the pop deletes the state.
	machine.PopState();
}

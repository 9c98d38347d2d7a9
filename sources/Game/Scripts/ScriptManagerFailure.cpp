/*
 * Handles a story failure over two calls of updateFailure. The call that detects the failure keeps
 * its flags in restartFlags, closes menus and side missions and pushes the failure state; the next
 * call finds the flags set, unwinds the story scripts and resets the flags. Separately,
 * updateRequirements pauses the running story scripts when the player is out of the scripted
 * vehicle or below the wanted level, and resumes them later. Both requirements borrow the
 * mission's objective line and keep the old text in the one savedObjectiveText, and restartScripts
 * drops both before it unwinds anything.
 */
#include "Game/Scripts/ScriptManager.h"

#include <string>

#include "Core/Application.h"
#include "Game/AI/WantedLevelManager.h"
#include "Game/Camera/CameraManager.h"
#include "Game/ControlHandlers/CControlManager.h"
#include "Game/HUD/CHudManager.h"
#include "Game/HUD/Elements/MiniMap.h"
#include "Game/Characters/Character.h"
#include "Game/Player/Player.h"
#include "Game/Menus/MenuManager.h"
#include "Game/Scripts/MissionManager.h"
#include "Game/Scripts/Script.h"
#include "Game/SideMissions/SideMissionManager.h"
#include "Game/States/GSFailure.h"
#include "Game/Story/StoryManager.h"
#include "Game/World/LevelObject.h"
#include "Game/World/ObjectTypes.h"
#include "Data/ASprite/SpriteAnimPlayer.h"
#include "StateMachine/StateMachine.h"
#include "lumora/os/Printer.h"

// Failure detection, the restart after the failure screen, and the two mission requirements
// (scripted vehicle, wanted level) that hold the story scripts while they are broken.

namespace
{
constexpr int kArrestScript = 102;
constexpr int kDeathScript = 103;
constexpr int kOtherFailureScript = 104;
constexpr int kLowWantedText = 12313;
constexpr int kRestartOpcode = 130;
constexpr int kFailureCarNameSlot = 0;
constexpr int kFailureDialogueSlot = 2;
// Character properties that say the player is on the way out of a vehicle.
constexpr int kPropertyLeavingVehicle = 107;
constexpr int kPropertyJumpingOut = 108;

// Points into the StoryManager, so callers must not delete it. Null when there is no story
// manager, and callers then skip the objective text but still handle marks and scripts.
MissionManager* missionsOrNull()
{
	StoryManager* story = StoryManager::getInstance();
	return story != nullptr ? &story->getMissionManager() : nullptr;
}

void setMark(LevelObject* vehicle, bool on)
{
	if (vehicle == nullptr)
		return;
	vehicle->setHighlight(on ? 1 : -1);
	MiniMap* map = CHudManager::currentMiniMap();
	if (map == nullptr)
		return;
	if (on)
		map->addBlip(vehicle);
	else
		map->removeBlip(vehicle);
}
}

void ScriptManager::setScriptedVehicle(LevelObject* vehicle)
{
	scriptedVehicle = vehicle;
	vehiclePromptShown = false;
}

// The sets are tested in a fixed order, B, C, then A, so a vehicle that belongs to several gets
// the text of the first match; 12391 is the fallback.
int ScriptManager::getVehicleReturnText(const LevelObject* vehicle)
{
	if (isObjectInSetB(vehicle))
		return 12392;
	if (isObjectInSetC(vehicle))
		return 12394;
	if (isObjectInSetA(vehicle))
		return 12393;
	return 12391;
}

// The current text must be saved before it is replaced. A second call without a release would save
// the prompt itself, which is why updateRequirements calls this only while vehiclePromptShown is
// false.
void ScriptManager::markScriptedVehicle(LevelObject* vehicle)
{
	MissionManager* mission = missionsOrNull();
	if (mission != nullptr)
	{
		savedObjectiveText = mission->getObjectiveText();
		mission->setObjectiveText(getVehicleReturnText(vehicle), false);
	}
	setMark(vehicle, true);
}

void ScriptManager::releaseScriptedVehicle(LevelObject* vehicle)
{
	MissionManager* mission = missionsOrNull();
	if (mission != nullptr)
		mission->setObjectiveText(savedObjectiveText, false);
	setMark(vehicle, false);
}

// The next update must also react when the level is already high enough, and lastLevel cannot show
// that because it starts at the current level. With minLevel 2 and level 3, lastLevel is 3 and no
// rise is seen; first = 1 makes that update start the hold anyway.
void ScriptManager::setWantedRequirement(int minLevel, int holdTime, bool active)
{
	const WantedLevelManager* wanted = WantedLevelManager::getInstance();
	wantedRequirement.minLevel = minLevel;
	wantedRequirement.lastLevel = wanted != nullptr ? wanted->getLevel() : 0;
	wantedRequirement.holdTime = holdTime;
	wantedRequirement.holdLeft = 0;
	wantedRequirement.active = active ? 1 : 0;
	wantedRequirement.first = 1;
	wantedRequirement.below = 0;
}

void ScriptManager::forgetObject(const LevelObject* object)
{
	forgetTalker(object); // cinematics: a talking character that leaves
	if (object == nullptr || object != scriptedVehicle)
		return;
	// Cleared before anything else so that later updates do not read an object that has left.
	scriptedVehicle = nullptr;
	if (!vehiclePromptShown)
		return;
	// The scripts held for a vehicle that is gone would never go on: the objective comes back and
	// they resume, the mission's own rules decide what its loss means.
	vehiclePromptShown = false;
	if (MissionManager* mission = missionsOrNull())
		mission->setObjectiveText(savedObjectiveText, false);
	for (Script* script : bankScripts[Script::kStoryBank])
		if (script != nullptr && script->getState() == ESS_PAUSED)
			script->resume();
}

void ScriptManager::updateRequirements(int dtMs)
{
	std::vector<Script*>& story = bankScripts[Script::kStoryBank];
	if (scriptedVehicle != nullptr)
	{
		const Player* player = Player::currentPlayer;
		Character* body = Character::playerCharacter();
		// The current vehicle outlives the ride: the seat says whether the player is still in it.
		const bool inside = player != nullptr && player->getCurrentVehicle() == scriptedVehicle && player->isSeated() &&
			(body == nullptr || ((body->flags & Character::kFlagDriverPulledOut) == 0 &&
			!body->queryProperty(kPropertyJumpingOut) && !body->queryProperty(kPropertyLeavingVehicle)));
		// Work is done only when the state changes: vehiclePromptShown remembers that the prompt
		// is up, so staying outside for many updates marks the vehicle and pauses the scripts
		// once.
		if (inside && vehiclePromptShown)
		{
			releaseScriptedVehicle(scriptedVehicle);
			for (Script* script : story)
				if (script != nullptr && script->getState() == ESS_PAUSED)
					script->resume();
			vehiclePromptShown = false;
		}
		else if (!inside && !vehiclePromptShown)
		{
			vehiclePromptShown = true;
			markScriptedVehicle(scriptedVehicle);
			// Only running scripts are paused; those waiting or calling keep their state. The way
			// back resumes each paused script in the bank, whichever requirement paused it.
			for (Script* script : story)
				if (script != nullptr && script->getState() == ESS_RUNNING)
					script->pause();
		}
	}
	// While the vehicle prompt is up the wanted check would save that prompt as the objective to
	// restore, so it waits until the player is back inside.
	if (wantedRequirement.active == 0 || vehiclePromptShown)
		return;
	SWantedRequirement& req = wantedRequirement;
	WantedLevelManager* wanted = WantedLevelManager::getInstance();
	MissionManager* mission = missionsOrNull();
	const int level = wanted != nullptr ? wanted->getLevel() : 0;
	// Example with minLevel 2 and holdTime 5000: at level 1 the text changes and scripts pause; at
	// level 2 holdLeft becomes 5000; the following update restores the text, resumes the scripts
	// and starts counting down; once holdLeft falls below 1 the mission value returns to 0.
	if (level < req.minLevel && req.below == 0)
	{
		req.below = 1;
		if (mission != nullptr)
		{
			savedObjectiveText = mission->getObjectiveText();
			mission->setObjectiveText(kLowWantedText, false);
		}
		for (Script* script : story)
			if (script != nullptr && script->getState() == ESS_RUNNING)
				script->pause();
	}
	else if ((req.lastLevel < req.minLevel || req.first != 0) && level >= req.minLevel)
	{
		// When the level was sufficient from the start, the branch above never saved a text, yet
		// the first hold step restores savedObjectiveText; without this it would put back an older
		// one.
		if (req.first != 0 && mission != nullptr)
			savedObjectiveText = mission->getObjectiveText();
		if (wanted != nullptr)
			wanted->setMissionValue(1);
		req.holdLeft = req.holdTime;
	}
	else if (req.holdLeft > 0)
	{
		// Equality means that no time has been taken off yet, so this block marks the first step
		// of the hold.
		if (req.holdLeft == req.holdTime)
		{
			if (mission != nullptr)
				mission->setObjectiveText(savedObjectiveText, false);
			req.below = 0;
			for (Script* script : story)
				if (script != nullptr && script->getState() == ESS_PAUSED)
					script->resume();
		}
		req.holdLeft -= dtMs;
		if (req.holdLeft < 1 && wanted != nullptr)
			wanted->setMissionValue(0);
	}
	req.first = 0;
	req.lastLevel = level;
}

bool ScriptManager::updateFailure(int)
{
	// Flags left by the previous call: the failure state has been pushed since, and this call
	// performs the restart.
	if (restartFlags != 0)
	{
		restartScripts(kRestartOpcode);
		// Without a main player the current one is the story's own: no other player failed.
		Player* current = Player::currentPlayer;
		if (current != nullptr && Player::mainPlayer != nullptr && current != Player::mainPlayer)
		{
			current->makeCurrent();
			restartAfterFailure(restartFlags);
		}
		// The arrest stays readable until the failure screen is gone.
		playerArrested = false;
		restartFlags = 0;
		return true;
	}
	restartFlags = detectFailure();
	if (restartFlags == 0)
		return true;
	lumora::os::Printer::logf(lumora::ELL_INFORMATION, "story failed: restart flags %u", restartFlags);
	stopForFailure();
	return false;
}

// The order sets the priority when several causes hold at once, and the result is a bit set. A
// collapse gives 5, bits 4 and 1; a failed mission 1; an arrest 2; a lost protected object 8,
// which counts only while the mission runs. An arrest during a failed mission is therefore
// reported as 1.
std::uint32_t ScriptManager::detectFailure()
{
	MissionManager* mission = missionsOrNull();
	StoryManager* storyManager = StoryManager::getInstance();
	Character* body = Character::playerCharacter();
	if (body != nullptr && body->isCollapsedIdle())
		return 5;
	if (mission != nullptr && mission->getState() == EMS_FAILED)
		return 1;
	if (playerArrested)
		return 2;
	if (mission != nullptr && mission->getState() == EMS_RUNNING && storyManager != nullptr &&
		storyManager->anyProtectedObjectLost())
		return 8;
	return 0;
}

void ScriptManager::stopForFailure()
{
	if (StoryManager* storyManager = StoryManager::getInstance())
		storyManager->clearProtected();
	setCinematicMode(0);
	if (SideMissionManager* side = SideMissionManager::getInstance())
		side->endActiveMission();
	MenuManager& menus = MenuManager::getInstance();
	menus.closeAllMenus(true);
	menus.menuRequested = false;
	menus.setHudTextId(kFailureDialogueSlot, -1);
	menus.hideDialogArrow();
	if (bannerPlayer != nullptr)
		bannerPlayer->setAnim(-1);
	bannerTime = 0;
	menus.setHudTextId(kFailureCarNameSlot, -1);
	const CHudManager* hud = CHudManager::getInstance();
	if (hud != nullptr && (hud->isTargetingLayoutCurrent() || hud->isCameraTargetingLayoutCurrent()))
	{
		if (CControlManager* controls = CControlManager::running())
			controls->switchToOnFoot(false, true);
	}
	// Pushed last, once menus, banner and controls are reset. The new state is handed over to the
	// state machine; nothing here keeps the pointer.
	StateMachine::GetInstance().PushState(new GSFailure());
}

void ScriptManager::restartScripts(int opcode)
{
	lastRestartChapter = opcode;
	if (MissionManager* mission = missionsOrNull())
		mission->clear();
	setFade(-999, -999);
	std::vector<Script*>& story = bankScripts[Script::kStoryBank];
	// Paused scripts have to be resumed before the loop below, which handles only waiting, calling
	// and running ones and would leave a paused script where it stood.
	if (scriptedVehicle != nullptr)
	{
		setMark(scriptedVehicle, false);
		scriptedVehicle = nullptr;
		vehiclePromptShown = false;
		for (Script* script : story)
			if (script != nullptr && script->getState() == ESS_PAUSED)
				script->resume();
	}
	if (wantedRequirement.active != 0)
	{
		wantedRequirement.active = 0;
		for (Script* script : story)
			if (script != nullptr && script->getState() == ESS_PAUSED)
				script->resume();
	}
	// Only scripts owned by the current player's outfit are unwound. Without a player the value is
	// -1, which matches only scripts whose owner outfit is -1.
	const int outfit = Player::currentPlayer != nullptr ? Player::currentPlayer->getOutfit() : -1;
	for (Script* script : story)
	{
		if (script == nullptr || script->getOwnerOutfit() != outfit)
			continue;
		const int state = script->getState();
		if (state == ESS_WAITING || state == ESS_CALLING)
		{
			script->unwindTo(opcode);
			script->setState(ESS_RUNNING, -1);
		}
		else if (state == ESS_RUNNING)
		{
			script->unwindTo(opcode);
			// A running script that still has a chained script after unwinding is stopped instead
			// of being left to run beside it.
			script->setState(script->getChainedScript() != nullptr ? ESS_STOPPED : ESS_RUNNING, -1);
		}
	}
	placeCameraAfterRestart();
}

// Seated players get a vehicle camera, mode 2 for set A and mode 1 for other vehicles; otherwise
// mode 0 follows the character.
void ScriptManager::placeCameraAfterRestart()
{
	CameraManager* camera = CameraManager::getInstance();
	const Player* player = Player::currentPlayer;
	if (camera == nullptr || player == nullptr)
		return;
	LevelObject* vehicle = player->getCurrentVehicle();
	if (player->isSeated() && vehicle != nullptr)
		camera->setMode(isObjectInSetA(vehicle) ? 2 : 1, vehicle, 0, 0);
	else
		camera->setMode(0, player->getCharacter(), 0, 0);
}

void ScriptManager::restartAfterFailure(std::uint32_t flags)
{
	// During chapter startup no recovery script is started: the main player takes over, and only a
	// death (bit 4) causes a respawn.
	if (isScriptInChapterStartup(missionScript))
	{
		if (Player::mainPlayer != nullptr)
			Player::mainPlayer->makeCurrent();
		if ((flags & 4) != 0 && Player::currentPlayer != nullptr)
			Player::currentPlayer->respawn();
		return;
	}
	int recovery = kOtherFailureScript;
	// Mask 6 covers death (4) and arrest (2). Flags 5 give 5 & 6 = 4, so script 103 and a respawn;
	// flags 2 give script 102 and a respawn; flags 1 or 8 give 0, so script 104 with the player
	// left in place.
	if ((flags & 6) != 0)
	{
		recovery = (flags & 4) != 0 ? kDeathScript : kArrestScript;
		if (Player::currentPlayer != nullptr)
			Player::currentPlayer->respawn();
	}
	Script* started = getBankScript(Script::kStoryBank, recovery);
	if (started != nullptr)
		started->start();
	const int outfit = Player::currentPlayer != nullptr ? Player::currentPlayer->getOutfit() : -1;
	// The recovery script just started is excluded, or it would be suspended along with the
	// scripts it replaces.
	for (Script* script : bankScripts[Script::kStoryBank])
		if (script != nullptr && script != started && script->getState() == ESS_RUNNING && script->getOwnerOutfit() == outfit)
			script->suspendTo(-1);
}

/*
 * Runs the script commands that start, complete and checkpoint missions, control other story
 * scripts and hold a script until the player reaches a start point. A command acts in enter();
 * those that must wait are then polled until poll() returns true and the script goes on. Start
 * point commands store their point as the script's subject in enter(), and poll() reads it back
 * from there. Both kinds of start point share arriveAtStartPoint(), which can either just test for
 * arrival or also carry it out. Progress is shared through the mission manager's state and the
 * script manager's mission script and saved objective text, where -1 means that none is saved.
 */
#include "Game/Scripts/ScriptCommandsMissionFlow.h"

#include <cstring>

#include "Game/AI/WantedLevelManager.h"
#include "Game/Achievements/Achievements.h"
#include "Game/Player/Player.h"
#include "Game/Vehicles/Vehicle.h"
#include "Game/Menus/MenuManager.h"
#include "Game/Persistence/Persistence.h"
#include "Game/HUD/CHudManager.h"
#include "Game/HUD/Elements/MiniMap.h"
#include "Game/Scripts/MissionManager.h"
#include "Game/Scripts/MissionObjectives.h"
#include "Game/Scripts/Script.h"
#include "Game/Scripts/ScriptManager.h"
#include "Game/Scripts/ScriptObjectNames.h"
#include "Game/States/GS3DStuff.h"
#include "Game/Story/StoryManager.h"
#include "Game/World/ProximityObject.h"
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
	// Searches only the story bank, so the index in a record always means a story script,
	// whichever script runs the command.
	Script* target = ScriptManager::getInstance()->getScript(index, Script::kStoryBank);
	if (target == nullptr)
		lumora::os::Printer::logf(lumora::ELL_WARNING, "script: %s of story script %d skipped: no such script", what,
								  index);
	return target;
}
} // namespace

void SaveCheckpointCommand::enter()
{
	// A local Persistence is enough here: the restoring command builds another one and still finds
	// the checkpoint, so the stored data does not depend on this object's lifetime.
	Persistence persistence;
	persistence.storeCheckpoint(script, &missions());
}

void MissionStartCommand::enter()
{
	Persistence persistence;
	// Drops the checkpoint of an earlier mission first, so that RestoreCheckpointIfFailedCommand
	// cannot bring it back during this one.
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
		// Health 9 is mended, 10 is left alone. The pointer is null when the player has no such
		// vehicle or the object is not a Vehicle.
		if (rented != nullptr && rented->getHealth() < 10)
			rented->restore(true);
	}
	// Switches to the main player only after the radio and repair steps, which therefore act on
	// the player who was current when the command began.
	if (Player::mainPlayer != nullptr && Player::mainPlayer != Player::currentPlayer)
		Player::mainPlayer->makeCurrent();
	MenuManager::getInstance().popToTutorialNoAnimation();
	manager->setAchievementPopupTime(1);
	GS3DStuff::StartBlackout();
}

// Needs at least two polls from idle: the first starts the mission and returns false, and a later
// one that finds it fading in or running returns true.
bool MissionStartCommand::poll(int)
{
	ScriptManager* manager = ScriptManager::getInstance();
	switch (missions().getState())
	{
	case EMS_IDLE:
		// The second argument is 0 when a skip was requested and -1 otherwise; skip() passes 0 as
		// well.
		StoryManager::getInstance()->startMission(m_field1, manager->isSkipRequested() ? 0 : -1, false);
		manager->stopScriptsOfOwner(script, -1, -1);
		return false;
	case EMS_FADE_IN:
	case EMS_RUNNING:
		// The hold is set before the script is let go on, so the script's next commands come after
		// it.
		manager->holdUntilStreamed(true);
		return true;
	default:
		// A failing mission stops the script itself.
		return false;
	}
}

// Starts the mission directly, without looking at its state or waiting for a poll, and stops the
// owner's scripts just as the idle case of poll() does.
void MissionStartCommand::skip()
{
	StoryManager::getInstance()->startMission(m_field1, 0, true);
	ScriptManager::getInstance()->stopScriptsOfOwner(script, -1, -1);
}

// Undoes what MissionStartCommand set up: the checkpoint is cleared again and the mission script
// goes back to null. This script is registered for the autosave before the waiting scripts resume.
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

// Only rewinds the target; starting one is left to RunScriptCommand. A missing script is logged
// and the calling script carries on.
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
	// Every state other than EMS_RUNNING leads to a restore, idle and fade-in included. Without a
	// stored checkpoint the command does nothing.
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
	// The objective is handed over as a raw pointer and this command keeps no copy of it, so it
	// cannot delete it later.
	missions().addObjective(new TimerObjective(m_timeLimit));
}


// Commands that wait in poll() and those that act only in enter() are registered alike. The index
// is the class's own kOpcode, which must lie below kScriptOpcodeCount.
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

namespace
{
constexpr int kVehicleOnlyMetatype = 44;
constexpr int kFootOnlyMetatype = 57;
constexpr int kServicePointCategory = 21;
constexpr int kTrackedCategory = 22;
constexpr int kNeedVehicleText = 12314;
constexpr int kNeedFootText = 12315;
constexpr int kWantedTooLowText = 12313;
constexpr int kWantedTooHighText = 12312;

void setStartPointBlip(LevelObject* point, bool show)
{
	// Without a current minimap the call does nothing, so callers need not check for one.
	MiniMap* map = CHudManager::currentMiniMap();
	if (map == nullptr)
		return;
	if (show)
		map->addBlip(point);
	else
		map->removeBlip(point);
}

//! The vehicle the player sits in: the seated flags together with a current vehicle.
LevelObject* seatedVehicle(const Player& player)
{
	return player.isSeated() ? player.getCurrentVehicle() : nullptr;
}

//! Points of the service and tracked categories keep their own visibility.
bool keepsOwnVisibility(const LevelObject* point)
{
	return point->getCategory() == kServicePointCategory || point->getCategory() == kTrackedCategory;
}

//! The start point a command names; null with a log line when the name gives none.
LevelObject* resolveStartPoint(const Script* script, const SRecordString& name)
{
	// A record may carry a null string. It is kept away from the lookup, and the log prints an
	// empty name, since passing null to %s is undefined.
	LevelObject* point = name.text != nullptr ? resolveScriptObject(script, name.text) : nullptr;
	if (point == nullptr)
		lumora::os::Printer::logf(lumora::ELL_WARNING, "script: start point \"%s\" names no object",
								  name.text != nullptr ? name.text : "");
	return point;
}

// Shared by the abort() of both start point commands. It finds the point by name again instead of
// using the subject. Points of the tracked category keep both their visibility and their blip,
// while service points are taken down here, unlike on arrival.
void takeDownStartPoint(const Script* script, const SRecordString& name)
{
	LevelObject* point = resolveStartPoint(script, name);
	if (point == nullptr || point->getCategory() == kTrackedCategory)
		return;
	point->despawn();
	setStartPointBlip(point, false);
}
} // namespace

// Tells whether the current player has arrived at the point. With commit false it is a test: the
// wanted level is not checked and the point stays up, though the blip is refreshed and a vehicle
// or on-foot message can still appear. With commit true the wanted level must fit too, and success
// takes the point down and clears the messages.
bool arriveAtStartPoint(LevelObject* point, bool commit)
{
	Player* player = Player::currentPlayer;
	if (point == nullptr || player == nullptr)
		return false;
	ScriptManager* manager = ScriptManager::getInstance();
	const bool seated = seatedVehicle(*player) != nullptr;
	// Distance is measured from the vehicle when seated, otherwise from the character.
	const LevelObject* reference = seated ? seatedVehicle(*player) : player->getCharacter();
	const float distance = reference->getPosition().getDistanceFrom(point->getPosition());
	const ProximityObject* proximity = dynamic_cast<const ProximityObject*>(point);
	// The comparison is strict, so standing exactly at the radius does not count. A point that is
	// not a ProximityObject has no radius here and can never be reached.
	const bool within = proximity != nullptr && distance < static_cast<float>(proximity->getRadius());

	// Points of other metatypes accept the player both seated and on foot. The two special ones
	// set a message only within the radius, so a player passing at a distance sees none.
	bool usable = true;
	int message = -1;
	if (point->getMetatype() == kVehicleOnlyMetatype)
	{
		usable = seated;
		if (!seated && within)
			message = kNeedVehicleText;
	}
	else if (point->getMetatype() == kFootOnlyMetatype)
	{
		usable = !seated;
		if (seated && within)
			message = kNeedFootText;
	}
	bool reached = usable && within;
	if (reached && commit)
	{
		// Without a wanted level manager the level counts as 0. A bound of -1 is off. With valueC
		// 2 and valueB 3, level 1 is too low, 4 is too high, and 2 and 3 pass. The proximity
		// pointer cannot be null here, because reached requires within.
		const WantedLevelManager* wanted = WantedLevelManager::peekInstance();
		const int level = wanted != nullptr ? wanted->getLevel() : 0;
		// The record keeps the bounds as valueC (minimum) then valueB (maximum).
		if (proximity->getValueC() != -1 && proximity->getValueC() > level)
		{
			message = kWantedTooLowText;
			reached = false;
		}
		else if (proximity->getValueB() != -1 && proximity->getValueB() < level)
		{
			message = kWantedTooHighText;
			reached = false;
		}
	}
	// The blip goes only on a committed arrival; every other call, a refusal for the wanted level
	// included, shows it.
	setStartPointBlip(point, !(reached && commit));
	if (reached && commit)
	{
		if (!keepsOwnVisibility(point))
			point->despawn();
		manager->showMissionMessage(-1);
		manager->setSavedObjectiveText(-1);
		player->vehicleToEnter = nullptr;
		player->linkedVehicle = nullptr;
	}
	else if (message != -1)
		manager->showMissionMessage(message);
	return reached;
}

void MissionStartPointCommand::enter()
{
	LevelObject* point = resolveStartPoint(script, m_field1);
	// A null point is stored as well, which is what poll() and skip() test for.
	script->setSubject(point);
	if (point != nullptr)
		point->spawn();
}

bool MissionStartPointCommand::poll(int)
{
	// Without a point the mission could never start: the command lets the script go on.
	LevelObject* point = script->getSubject();
	return point == nullptr || arriveAtStartPoint(point, true);
}

// Puts the player where a real arrival would have left him. The character is moved to the point,
// and the wanted level and vehicle rules are not consulted.
void MissionStartPointCommand::skip()
{
	LevelObject* point = script->getSubject();
	if (point == nullptr)
		return;
	if (point->isEnabled())
		point->despawn();
	if (Player* player = Player::currentPlayer)
		player->getCharacter()->setPosition(point->getPosition());
	ScriptManager::getInstance()->setSavedObjectiveText(-1);
	setStartPointBlip(point, false);
}

void MissionStartPointCommand::abort()
{
	takeDownStartPoint(script, m_field1);
}

// Unlike abort(), this hides points of the tracked category too; resume() brings back both the
// blip and the point.
void MissionStartPointCommand::suspend()
{
	if (LevelObject* point = resolveStartPoint(script, m_field1))
	{
		setStartPointBlip(point, false);
		point->despawn();
	}
}

void MissionStartPointCommand::resume()
{
	if (LevelObject* point = resolveStartPoint(script, m_field1))
	{
		setStartPointBlip(point, true);
		point->spawn();
	}
}

void VehicleStartPointCommand::enter()
{
	// Cleared on each entry, so a repeated run of the command shows its driving text again.
	m_drivingTextShown = false;
	LevelObject* point = resolveStartPoint(script, m_field1);
	script->setSubject(point);
	if (point != nullptr)
		point->spawn();
}

// Waits until the player arrives in the right vehicle and meanwhile keeps the objective text in
// step with his situation: m_field2 while seated, m_field3 on foot, m_field5 at the point without
// the right vehicle. The saved objective text records which of these was set last, so a text is
// set on a change and not on each poll.
bool VehicleStartPointCommand::poll(int)
{
	LevelObject* point = script->getSubject();
	if (point == nullptr)
		return true;
	ScriptManager* manager = ScriptManager::getInstance();
	MissionManager& mission = missions();
	const Player* player = Player::currentPlayer;
	const LevelObject* vehicle = player != nullptr ? seatedVehicle(*player) : nullptr;
	const char* wanted = m_field4.text != nullptr ? m_field4.text : "";
	// A wanted name shorter than two characters, null included, accepts any vehicle; otherwise the
	// name must match exactly.
	const bool vehicleOk = vehicle != nullptr &&
						   (std::strlen(wanted) < 2 || (vehicle->getName() != nullptr && std::strcmp(vehicle->getName(), wanted) == 0));
	// Tests without commit first, so arriving in the wrong vehicle does not take the point down.
	// The committing call can still return false because of the wanted level, and the command then
	// keeps waiting.
	if (arriveAtStartPoint(point, false))
	{
		if (vehicleOk)
			return arriveAtStartPoint(point, true);
		if (manager->getSavedObjectiveText() != m_field5)
		{
			mission.setObjectiveText(m_field5, false);
			manager->setSavedObjectiveText(m_field5);
		}
		return false;
	}
	if (vehicle != nullptr)
	{
		// Also once when the command begins with the player already seated (the van driven on from
		// the last point): nothing else would tell him where to drive.
		if (manager->getSavedObjectiveText() != -1 || !m_drivingTextShown)
		{
			// Going back to -1 marks the driving text as current. If the player then gets out, the
			// next poll finds -1, saves the text on display and shows m_field3; getting in again
			// finds a saved text and returns here.
			manager->setSavedObjectiveText(-1);
			mission.setObjectiveText(m_field2, false);
			m_drivingTextShown = true;
		}
	}
	else if (manager->getSavedObjectiveText() == -1)
	{
		manager->setSavedObjectiveText(mission.getObjectiveText());
		mission.setObjectiveText(m_field3, false);
	}
	else if (manager->getSavedObjectiveText() == m_field5)
		manager->setSavedObjectiveText(-1);
	// If the player left the point on foot while m_field5 was saved, the branch above has just
	// reset it to -1, so the next poll can show m_field3.
	return false;
}

void VehicleStartPointCommand::abort()
{
	takeDownStartPoint(script, m_field1);
}

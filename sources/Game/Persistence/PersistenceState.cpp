/*
 * Holds the state that outlives the short-lived Persistence objects and is reached through static
 * methods. A one-time flag is read from its owner's marker where there is one and from the local
 * array otherwise, while setting it writes both. Recorded variables are two lists kept in step by
 * index. The checkpoint points at a script and a mission manager it does not own, so
 * forgetCheckpointOf drops it when either goes away, and restoreCheckpoint checks the addresses
 * against the live objects before it uses them.
 */
#include <cstdint>
#include <vector>

#include "Game/AI/WantedLevelManager.h"
#include "Game/Player/Player.h"
#include "Game/Vehicles/VehicleTutorial.h"
#include "Game/Persistence/Persistence.h"
#include "Game/Scripts/MissionManager.h"
#include "Game/Scripts/Script.h"
#include "Game/Scripts/ScriptManager.h"
#include "Game/Story/StoryManager.h"
#include "lumora/os/Printer.h"

// What the save keeps between calls: the one-time flags, the recorded script variables, the
// restored collectible bits and the mission checkpoint.

namespace persistencestate
{
bool flags[Persistence::ESF_COUNT] = {};
// Entry k here belongs to entry k of variableValues; the two must grow and empty together.
std::vector<std::int32_t> variableIndices;
std::vector<std::int32_t> variableValues;
std::vector<std::uint8_t> takenBits[Persistence::kFamilyCount + 1];
SMissionCheckpoint checkpoint;
int checkpointRestores = 0;

//! The bike and helicopter tutorials keep their markers with the vehicles.
std::uint8_t* vehicleMarker(Persistence::E_SAVE_FLAG flag)
{
	if (flag == Persistence::ESF_TMOT)
		return &VehicleTutorial::firstRideShown;
	if (flag == Persistence::ESF_THEL)
		return &VehicleTutorial::firstFlightShown;
	return nullptr;
}

//! The controls and weapon tutorials keep theirs with the script layer that shows them.
bool* scriptTutorialMarker(Persistence::E_SAVE_FLAG flag)
{
	if (flag == Persistence::ESF_TCON)
		return &controlsTutorialShown;
	if (flag == Persistence::ESF_TWEP)
		return &weaponTutorialShown;
	return nullptr;
}
//! The stored pointers still name a kept story script and the story's mission manager, found by
//! comparing addresses only.
bool stillLive(const SMissionCheckpoint& record)
{
	// With no story there is no manager to compare with, so a stored one counts as gone.
	StoryManager* story = StoryManager::peekInstance();
	if (record.missionManager != nullptr && (story == nullptr || &story->getMissionManager() != record.missionManager))
		return false;
	if (record.script == nullptr)
		return true;
	ScriptManager* scripts = ScriptManager::getInstance();
	// Just bank 0 is searched; a script of another bank counts as gone even if it still exists.
	for (int i = 0; scripts != nullptr && i < static_cast<int>(scripts->bankScripts[0].size()); ++i)
		if (scripts->getBankScript(0, i) == record.script)
			return true;
	return false;
}
} // namespace persistencestate

const char* const Persistence::E_SAVE_FLAGNames[ESF_COUNT] = {"TCON", "TWAN", "CDIE", "CBUS", "CFAL", "TWEP",
															  "TSAV", "TCAM", "TSNI", "TMOT", "THEL"};

bool Persistence::getFlag(E_SAVE_FLAG flag)
{
	if (flag < 0 || flag >= ESF_COUNT)
		return false;
	// The marker is asked before the array, because code that owns it can change it without coming
	// through setFlag.
	if (const std::uint8_t* marker = persistencestate::vehicleMarker(flag))
		return *marker != 0;
	if (const bool* marker = persistencestate::scriptTutorialMarker(flag))
		return *marker;
	if (flag == ESF_TWAN)
		return WantedLevelManager::isTutorialShown();
	return persistencestate::flags[flag];
}

void Persistence::setFlag(E_SAVE_FLAG flag, bool value)
{
	if (flag < 0 || flag >= ESF_COUNT)
		return;
	if (std::uint8_t* marker = persistencestate::vehicleMarker(flag))
		*marker = value ? 1 : 0;
	if (bool* marker = persistencestate::scriptTutorialMarker(flag))
		*marker = value;
	if (flag == ESF_TWAN)
		WantedLevelManager::setTutorialShown(value);
	// The array gets the value for every flag, including the five that getFlag reads from
	// elsewhere.
	persistencestate::flags[flag] = value;
}

void Persistence::clearStoryFlags()
{
	// Goes through setFlag so that the markers kept elsewhere are cleared along with the array;
	// eight of the eleven flags are reset.
	for (int i = 0; i < ESF_COUNT; ++i)
		if (i != ESF_TWEP && i != ESF_TSAV && i != ESF_THEL)
			setFlag(static_cast<E_SAVE_FLAG>(i), false);
}

// Handed out by reference: a caller that adds or removes entries here must do the same in the
// value list, or the pairs shift.
std::vector<std::int32_t>& Persistence::recordedVariableIndices()
{
	return persistencestate::variableIndices;
}

std::vector<std::int32_t>& Persistence::recordedVariableValues()
{
	return persistencestate::variableValues;
}

void Persistence::recordVariable(std::int32_t index, std::int32_t value)
{
	// Nothing is merged: variable 5 recorded as 1 and then as 3 leaves 5, 5 and 1, 3, and applying
	// the pairs in order ends on 3.
	persistencestate::variableIndices.push_back(index);
	persistencestate::variableValues.push_back(value);
}

void Persistence::clearRecordedVariables()
{
	persistencestate::variableIndices.clear();
	persistencestate::variableValues.clear();
}

const std::vector<std::uint8_t>& Persistence::getTakenBits(int family)
{
	// The extra set stays empty: every family outside the table answers it.
	return persistencestate::takenBits[family >= 0 && family < kFamilyCount ? family : kFamilyCount];
}

void Persistence::setTakenBits(int family, const std::vector<std::uint8_t>& bits)
{
	if (family >= 0 && family < kFamilyCount)
		persistencestate::takenBits[family] = bits;
}

// ---- mission checkpoint ----

void Persistence::storeCheckpoint(Script* script, MissionManager* missions)
{
	SMissionCheckpoint& record = persistencestate::checkpoint;
	if (Player* player = Player::currentPlayer)
	{
		const lumora::core::vector3df at = player->getPosition();
		const lumora::core::quaternion turn = player->getRotation();
		record.position[0] = at.X;
		record.position[1] = at.Y;
		record.position[2] = at.Z;
		record.rotation[0] = turn.X;
		record.rotation[1] = turn.Y;
		record.rotation[2] = turn.Z;
		record.rotation[3] = turn.W;
	}
	record.script = script;
	// The -1 stored for a missing script, like the one for a missing manager below, is not used by
	// restoreCheckpoint, which skips the part whose pointer is null.
	record.programCounter = script != nullptr ? script->getPc() : -1;
	record.missionManager = missions;
	record.missionId = missions != nullptr ? missions->getCurrentMission() : -1;
	record.stored = 1;
}

void Persistence::clearCheckpoint()
{
	// Just the mark goes. The pointers, the place and the mission id stay as they were, so
	// hasCheckpoint has to be asked before they mean anything.
	persistencestate::checkpoint.stored = 0;
}

bool Persistence::hasCheckpoint()
{
	return persistencestate::checkpoint.stored != 0;
}

const SMissionCheckpoint& Persistence::getCheckpoint()
{
	return persistencestate::checkpoint;
}

std::int32_t Persistence::getCheckpointMissionId()
{
	return persistencestate::checkpoint.missionId;
}

bool Persistence::restoreCheckpoint()
{
	const SMissionCheckpoint& record = persistencestate::checkpoint;
	if (record.stored == 0)
		return false;
	if (!persistencestate::stillLive(record))
	{
		// The story the checkpoint pointed into is gone: nothing of it may be touched.
		lumora::os::Printer::log("checkpoint: its script or mission manager is gone; not restored", lumora::ELL_WARNING);
		// Resets the whole record, pointers included, so the next call ends at the stored test
		// without comparing or logging again.
		persistencestate::checkpoint = SMissionCheckpoint();
		return false;
	}
	if (ScriptManager* scripts = ScriptManager::getInstance())
	{
		// The stop comes before the checkpoint's own script is started at the end; in the other
		// order it could stop that script too.
		scripts->stopScriptsOfOwner(nullptr, -1, -1);
		// The objective text goes below, so no start-point text stays active: the restored
		// script's start point shows its text again.
		scripts->setSavedObjectiveText(-1);
	}
	++persistencestate::checkpointRestores;
	if (Player* player = Player::currentPlayer)
	{
		// The pose is reset before the place and the rotation are set, so whatever it does to them
		// is overwritten.
		player->resetModelPose();
		player->setPosition(lumora::core::vector3df(record.position[0], record.position[1], record.position[2]));
		lumora::core::quaternion turn;
		turn.X = record.rotation[0];
		turn.Y = record.rotation[1];
		turn.Z = record.rotation[2];
		turn.W = record.rotation[3];
		player->setRotation(turn);
	}
	if (MissionManager* missions = record.missionManager)
	{
		missions->setObjectiveText(-1, true);
		missions->setFailText(-1);
		missions->resumeMission(record.missionId);
	}
	// The script goes on last, from its stored program counter, when the player and the mission
	// are already back for it to act on.
	if (Script* script = record.script)
	{
		script->setPc(record.programCounter);
		script->start();
	}
	return true;
}

int Persistence::getCheckpointRestores()
{
	return persistencestate::checkpointRestores;
}

void Persistence::forgetCheckpointOf(const void* object)
{
	SMissionCheckpoint& record = persistencestate::checkpoint;
	// Null is turned away because a record without a script or manager holds null pointers, which
	// would match and drop a valid checkpoint.
	if (object != nullptr && (object == record.script || object == record.missionManager))
		record = SMissionCheckpoint();
}

#ifndef GAME_SCRIPTS_SCRIPTCOMMANDSWORLDOBJECTS_H
#define GAME_SCRIPTS_SCRIPTCOMMANDSWORLDOBJECTS_H

#include <cstdint>

#include "Game/Scripts/RecordScriptCommand.h"

class Behavior;
class Character;

// The world-object and character commands. Operations not declared here keep the defaults of ScriptCommand.

//! Opcode 96: spawns a pickup at a named object; abort removes all pickups.
class SpawnPickupCommand : public RecordScriptCommand<SSpawnPickupRecord>
{
public:
	using RecordScriptCommand::RecordScriptCommand;
};

//! Opcode 97: removes every pickup.
class RemoveAllPickupsCommand : public RecordScriptCommand<SRemoveAllPickupsRecord>
{
public:
	using RecordScriptCommand::RecordScriptCommand;
};

//! Opcode 98: enables or disables one of the 11 factions; abort re-enables it.
class SetFactionEnabledCommand : public RecordScriptCommand<SSetFactionEnabledRecord>
{
public:
	using RecordScriptCommand::RecordScriptCommand;
};

//! Opcode 104: makes a named object the subject and despawns it; abort spawns it again.
class DespawnObjectCommand : public RecordScriptCommand<SDespawnObjectRecord>
{
public:
	using RecordScriptCommand::RecordScriptCommand;
};

//! Opcode 105: spawns a named object at a marker object.
class PlaceObjectAtMarkerCommand : public RecordScriptCommand<SPlaceObjectAtMarkerRecord>
{
public:
	using RecordScriptCommand::RecordScriptCommand;
};

//! Opcode 106: moves a character to a destination object, into it when it is a vehicle.
class TeleportCharacterCommand : public RecordScriptCommand<STeleportCharacterRecord>
{
public:
	using RecordScriptCommand::RecordScriptCommand;
};

//! Opcode 107: makes a named object the subject and sets its keep flag.
class SetObjectKeepFlagCommand : public RecordScriptCommand<SSetObjectKeepFlagRecord>
{
public:
	using RecordScriptCommand::RecordScriptCommand;
};

//! Opcode 108: gives a character an AI behaviour; abort restores the previous one.
class SetBehaviorCommand : public RecordScriptCommand<SSetBehaviorRecord>
{
public:
	using RecordScriptCommand::RecordScriptCommand;

	//! The behaviour enter replaced, for abort; none at first.
	Behavior* m_previousBehavior = nullptr;
};

//! Opcode 110: calls a named object's reset operation.
class ResetObjectCommand : public RecordScriptCommand<SResetObjectRecord>
{
public:
	using RecordScriptCommand::RecordScriptCommand;
};

//! Opcode 111: gives a character without destination one from the physics grid.
class SetDestinationFromGridCommand : public RecordScriptCommand<SSetDestinationFromGridRecord>
{
public:
	using RecordScriptCommand::RecordScriptCommand;
};

//! Opcode 112: gives a character a random navigation-mesh destination.
class SetRandomNavDestinationCommand : public RecordScriptCommand<SSetRandomNavDestinationRecord>
{
public:
	using RecordScriptCommand::RecordScriptCommand;
};

//! Opcode 113: marks a named object and adds it with a radius to the story manager's escape list; abort removes it.
class SetObjectMarkerCommand : public RecordScriptCommand<SSetObjectMarkerRecord>
{
public:
	using RecordScriptCommand::RecordScriptCommand;
};

//! Opcode 115: adds a named object with a failure text to the story manager's protected list; abort removes it.
class ProtectObjectCommand : public RecordScriptCommand<SProtectObjectRecord>
{
public:
	using RecordScriptCommand::RecordScriptCommand;
};

//! Opcode 116: restores a named character's collision.
class EnableCollisionCommand : public RecordScriptCommand<SEnableCollisionRecord>
{
public:
	using RecordScriptCommand::RecordScriptCommand;
};

//! Opcode 117: disables a named character's collision.
class DisableCollisionCommand : public RecordScriptCommand<SDisableCollisionRecord>
{
public:
	using RecordScriptCommand::RecordScriptCommand;
};

//! Opcode 118: applies damage to a named object.
class DamageObjectCommand : public RecordScriptCommand<SDamageObjectRecord>
{
public:
	using RecordScriptCommand::RecordScriptCommand;
};

//! Opcode 119: gives a character (or a vehicle's driver) a path to follow.
class AssignPathCommand : public RecordScriptCommand<SAssignPathRecord>
{
public:
	using RecordScriptCommand::RecordScriptCommand;

	//! The named character, when the named object was one, for abort.
	Character* m_character = nullptr;
};

//! Opcode 122: makes the player object owning a named character the current player.
class MakeCurrentPlayerCommand : public RecordScriptCommand<SMakeCurrentPlayerRecord>
{
public:
	using RecordScriptCommand::RecordScriptCommand;
};

//! Opcode 124: stores the player's position.
class StorePlayerPositionCommand : public RecordScriptCommand<SStorePlayerPositionRecord>
{
public:
	using RecordScriptCommand::RecordScriptCommand;
};

//! Opcode 125: moves the player back to the stored position.
class RestorePlayerPositionCommand : public RecordScriptCommand<SRestorePlayerPositionRecord>
{
public:
	using RecordScriptCommand::RecordScriptCommand;
};

//! Opcode 126: attaches a prop to a named character; abort detaches it.
class AttachNodeCommand : public RecordScriptCommand<SAttachNodeRecord>
{
public:
	using RecordScriptCommand::RecordScriptCommand;
};

//! Opcode 127: binds a named object to a role of the subject.
class SetRoleCommand : public RecordScriptCommand<SSetRoleRecord>
{
public:
	using RecordScriptCommand::RecordScriptCommand;
};

//! Opcode 153: sets the character code's global mode.
class SetCharacterGlobalModeCommand : public RecordScriptCommand<SSetCharacterGlobalModeRecord>
{
public:
	using RecordScriptCommand::RecordScriptCommand;
};

//! Opcode 154: sets or clears the scripted character; abort clears it.
class SetScriptedCharacterCommand : public RecordScriptCommand<SSetScriptedCharacterRecord>
{
public:
	using RecordScriptCommand::RecordScriptCommand;
};

//! Sets the factories of these commands in the table.
void fillWorldObjectsCommandFactories(ScriptCommandFactory (&table)[kScriptOpcodeCount]);

#endif

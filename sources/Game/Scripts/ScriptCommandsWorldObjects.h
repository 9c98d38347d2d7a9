#ifndef GAME_SCRIPTS_SCRIPTCOMMANDSWORLDOBJECTS_H
#define GAME_SCRIPTS_SCRIPTCOMMANDSWORLDOBJECTS_H

#include <cstdint>

#include "Game/Scripts/ScriptActorCommand.h"

class Behavior;
class Character;

// The world-object and character commands. Operations not declared here keep the defaults of ScriptCommand.

//! Opcode 96: spawns a pickup at a named object; abort removes all pickups.
class SpawnPickupCommand : public ScriptActorCommand<SSpawnPickupRecord>
{
public:
	using ScriptActorCommand::ScriptActorCommand;

	void enter() override;
	void abort() override;
};

//! Opcode 97: removes every pickup.
class RemoveAllPickupsCommand : public ScriptActorCommand<SRemoveAllPickupsRecord>
{
public:
	using ScriptActorCommand::ScriptActorCommand;

	void enter() override;
};

//! Opcode 98: enables or disables one of the 11 factions; abort re-enables it.
class SetFactionEnabledCommand : public ScriptActorCommand<SSetFactionEnabledRecord>
{
public:
	using ScriptActorCommand::ScriptActorCommand;

	void enter() override;
	void abort() override;
};

//! Opcode 104: makes a named object the subject and despawns it; abort spawns it again.
class DespawnObjectCommand : public ScriptActorCommand<SDespawnObjectRecord>
{
public:
	using ScriptActorCommand::ScriptActorCommand;

	void enter() override;
	void abort() override;
};

//! Opcode 105: spawns a named object at a marker object.
class PlaceObjectAtMarkerCommand : public ScriptActorCommand<SPlaceObjectAtMarkerRecord>
{
public:
	using ScriptActorCommand::ScriptActorCommand;

	void enter() override;
	void abort() override;
};

//! Opcode 106: moves a character to a destination object, into it when it is a vehicle.
class TeleportCharacterCommand : public ScriptActorCommand<STeleportCharacterRecord>
{
public:
	using ScriptActorCommand::ScriptActorCommand;

	void enter() override;
	void skip() override;
};

//! Opcode 107: makes a named object the subject and sets its keep flag.
class SetObjectKeepFlagCommand : public ScriptActorCommand<SSetObjectKeepFlagRecord>
{
public:
	using ScriptActorCommand::ScriptActorCommand;

	void enter() override;
};

//! Opcode 108: gives a character an AI behaviour; abort restores the previous one.
class SetBehaviorCommand : public ScriptActorCommand<SSetBehaviorRecord>
{
public:
	using ScriptActorCommand::ScriptActorCommand;

	void enter() override;
	void abort() override;

	//! The behaviour enter replaced, for abort; none at first.
	Behavior* m_previousBehavior = nullptr;
};

//! Opcode 110: calls a named object's reset operation.
class ResetObjectCommand : public ScriptActorCommand<SResetObjectRecord>
{
public:
	using ScriptActorCommand::ScriptActorCommand;

	void enter() override;
};

//! Opcode 111: gives a character without destination one from the physics grid.
class SetDestinationFromGridCommand : public ScriptActorCommand<SSetDestinationFromGridRecord>
{
public:
	using ScriptActorCommand::ScriptActorCommand;

	void enter() override;
};

//! Opcode 112: gives a character a random navigation-mesh destination.
class SetRandomNavDestinationCommand : public ScriptActorCommand<SSetRandomNavDestinationRecord>
{
public:
	using ScriptActorCommand::ScriptActorCommand;

	void enter() override;
};

//! Opcode 113: marks a named object and adds it with a radius to the story manager's escape list; abort removes it.
class SetObjectMarkerCommand : public ScriptActorCommand<SSetObjectMarkerRecord>
{
public:
	using ScriptActorCommand::ScriptActorCommand;

	void enter() override;
	void abort() override;
};

//! Opcode 115: adds a named object with a failure text to the story manager's protected list; abort removes it.
class ProtectObjectCommand : public ScriptActorCommand<SProtectObjectRecord>
{
public:
	using ScriptActorCommand::ScriptActorCommand;

	void enter() override;
	void abort() override;
};

//! Opcode 116: restores a named character's collision.
class EnableCollisionCommand : public ScriptActorCommand<SEnableCollisionRecord>
{
public:
	using ScriptActorCommand::ScriptActorCommand;

	void enter() override;
};

//! Opcode 117: disables a named character's collision.
class DisableCollisionCommand : public ScriptActorCommand<SDisableCollisionRecord>
{
public:
	using ScriptActorCommand::ScriptActorCommand;

	void enter() override;
};

//! Opcode 118: applies damage to a named object.
class DamageObjectCommand : public ScriptActorCommand<SDamageObjectRecord>
{
public:
	using ScriptActorCommand::ScriptActorCommand;

	void enter() override;
};

//! Opcode 119: gives a character (or a vehicle's driver) a path to follow.
class AssignPathCommand : public ScriptActorCommand<SAssignPathRecord>
{
public:
	using ScriptActorCommand::ScriptActorCommand;

	void enter() override;
	void skip() override;
	void abort() override;

	//! The named character, when the named object was one, for abort.
	Character* m_character = nullptr;
};

//! Opcode 122: makes the player object owning a named character the current player.
class MakeCurrentPlayerCommand : public ScriptActorCommand<SMakeCurrentPlayerRecord>
{
public:
	using ScriptActorCommand::ScriptActorCommand;

	void enter() override;
};

//! Opcode 124: stores the player's position.
class StorePlayerPositionCommand : public ScriptActorCommand<SStorePlayerPositionRecord>
{
public:
	using ScriptActorCommand::ScriptActorCommand;

	void enter() override;
};

//! Opcode 125: moves the player back to the stored position.
class RestorePlayerPositionCommand : public ScriptActorCommand<SRestorePlayerPositionRecord>
{
public:
	using ScriptActorCommand::ScriptActorCommand;

	void enter() override;
};

//! Opcode 126: attaches a prop to a named character; abort detaches it.
class AttachNodeCommand : public ScriptActorCommand<SAttachNodeRecord>
{
public:
	using ScriptActorCommand::ScriptActorCommand;

	void enter() override;
	void abort() override;
};

//! Opcode 127: binds a named object to a role of the subject.
class SetRoleCommand : public ScriptActorCommand<SSetRoleRecord>
{
public:
	using ScriptActorCommand::ScriptActorCommand;

	void enter() override;
};

//! Opcode 153: sets the character code's global mode.
class SetCharacterGlobalModeCommand : public ScriptActorCommand<SSetCharacterGlobalModeRecord>
{
public:
	using ScriptActorCommand::ScriptActorCommand;

	void enter() override;
};

//! Opcode 154: sets or clears the scripted character; abort clears it.
class SetScriptedCharacterCommand : public ScriptActorCommand<SSetScriptedCharacterRecord>
{
public:
	using ScriptActorCommand::ScriptActorCommand;

	void enter() override;
	void abort() override;
};

//! Sets the factories of these commands in the table.
void fillWorldObjectsCommandFactories(ScriptCommandFactory (&table)[kScriptOpcodeCount]);

#endif

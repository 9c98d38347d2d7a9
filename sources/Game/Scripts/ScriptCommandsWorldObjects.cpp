#include "Game/Scripts/ScriptCommandsWorldObjects.h"

void fillWorldObjectsCommandFactories(ScriptCommandFactory (&table)[kScriptOpcodeCount])
{
	table[SpawnPickupCommand::kOpcode] = &createScriptCommand<SpawnPickupCommand>;
	table[RemoveAllPickupsCommand::kOpcode] = &createScriptCommand<RemoveAllPickupsCommand>;
	table[SetFactionEnabledCommand::kOpcode] = &createScriptCommand<SetFactionEnabledCommand>;
	table[DespawnObjectCommand::kOpcode] = &createScriptCommand<DespawnObjectCommand>;
	table[PlaceObjectAtMarkerCommand::kOpcode] = &createScriptCommand<PlaceObjectAtMarkerCommand>;
	table[TeleportCharacterCommand::kOpcode] = &createScriptCommand<TeleportCharacterCommand>;
	table[SetObjectKeepFlagCommand::kOpcode] = &createScriptCommand<SetObjectKeepFlagCommand>;
	table[SetBehaviorCommand::kOpcode] = &createScriptCommand<SetBehaviorCommand>;
	table[ResetObjectCommand::kOpcode] = &createScriptCommand<ResetObjectCommand>;
	table[SetDestinationFromGridCommand::kOpcode] = &createScriptCommand<SetDestinationFromGridCommand>;
	table[SetRandomNavDestinationCommand::kOpcode] = &createScriptCommand<SetRandomNavDestinationCommand>;
	table[SetObjectMarkerCommand::kOpcode] = &createScriptCommand<SetObjectMarkerCommand>;
	table[ProtectObjectCommand::kOpcode] = &createScriptCommand<ProtectObjectCommand>;
	table[EnableCollisionCommand::kOpcode] = &createScriptCommand<EnableCollisionCommand>;
	table[DisableCollisionCommand::kOpcode] = &createScriptCommand<DisableCollisionCommand>;
	table[DamageObjectCommand::kOpcode] = &createScriptCommand<DamageObjectCommand>;
	table[AssignPathCommand::kOpcode] = &createScriptCommand<AssignPathCommand>;
	table[MakeCurrentPlayerCommand::kOpcode] = &createScriptCommand<MakeCurrentPlayerCommand>;
	table[StorePlayerPositionCommand::kOpcode] = &createScriptCommand<StorePlayerPositionCommand>;
	table[RestorePlayerPositionCommand::kOpcode] = &createScriptCommand<RestorePlayerPositionCommand>;
	table[AttachNodeCommand::kOpcode] = &createScriptCommand<AttachNodeCommand>;
	table[SetRoleCommand::kOpcode] = &createScriptCommand<SetRoleCommand>;
	table[SetCharacterGlobalModeCommand::kOpcode] = &createScriptCommand<SetCharacterGlobalModeCommand>;
	table[SetScriptedCharacterCommand::kOpcode] = &createScriptCommand<SetScriptedCharacterCommand>;
}

#include "Game/Scripts/ScriptCommandsCombat.h"

void fillCombatCommandFactories(ScriptCommandFactory (&table)[kScriptOpcodeCount])
{
	table[GiveWeaponCommand::kOpcode] = &createScriptCommand<GiveWeaponCommand>;
	table[ScriptedDeathCommand::kOpcode] = &createScriptCommand<ScriptedDeathCommand>;
	table[ReloadOrHolsterCommand::kOpcode] = &createScriptCommand<ReloadOrHolsterCommand>;
	table[StopWeaponActionCommand::kOpcode] = &createScriptCommand<StopWeaponActionCommand>;
	table[AttackCommand::kOpcode] = &createScriptCommand<AttackCommand>;
	table[ReleaseTriggerCommand::kOpcode] = &createScriptCommand<ReleaseTriggerCommand>;
	table[StampBurstTimeCommand::kOpcode] = &createScriptCommand<StampBurstTimeCommand>;
	table[ReloadWeaponCommand::kOpcode] = &createScriptCommand<ReloadWeaponCommand>;
	table[EquipBestWeaponCommand::kOpcode] = &createScriptCommand<EquipBestWeaponCommand>;
	table[EquipMeleeWeaponCommand::kOpcode] = &createScriptCommand<EquipMeleeWeaponCommand>;
	table[EquipFistsCommand::kOpcode] = &createScriptCommand<EquipFistsCommand>;
	table[MeleeAttackCommand::kOpcode] = &createScriptCommand<MeleeAttackCommand>;
	table[StartAimingCommand::kOpcode] = &createScriptCommand<StartAimingCommand>;
	table[StopAimingCommand::kOpcode] = &createScriptCommand<StopAimingCommand>;
}

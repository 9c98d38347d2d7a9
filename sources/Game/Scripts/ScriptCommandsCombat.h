#ifndef GAME_SCRIPTS_SCRIPTCOMMANDSCOMBAT_H
#define GAME_SCRIPTS_SCRIPTCOMMANDSCOMBAT_H

#include <cstdint>

#include "Game/Scripts/RecordScriptCommand.h"

// The weapon and combat commands. Operations not declared here keep the defaults of ScriptCommand.
// A name that gives no character makes a command do nothing and finish (one log line per command).

//! Opcode 31: gives, takes or clears weapons and ammunition; abort re-selects the earlier weapon type.
class GiveWeaponCommand : public RecordScriptCommand<SGiveWeaponRecord>
{
public:
	using RecordScriptCommand::RecordScriptCommand;
	void enter() override;
	void abort() override;

	//! The weapon type the character held when enter ran (0: enter has not run, abort restores nothing).
	std::int32_t m_previousWeaponType = 0;

private:
	bool warned = false;
};

//! Opcode 40: starts the subject's scripted death.
class ScriptedDeathCommand : public RecordScriptCommand<SScriptedDeathRecord>
{
public:
	using RecordScriptCommand::RecordScriptCommand;
	void enter() override;

private:
	bool warned = false;
};

//! Opcode 45: starts a character's weapon-state action.
class ReloadOrHolsterCommand : public RecordScriptCommand<SReloadOrHolsterRecord>
{
public:
	using RecordScriptCommand::RecordScriptCommand;
	void enter() override;

private:
	bool warned = false;
};

//! Opcode 46: ends a character's weapon action.
class StopWeaponActionCommand : public RecordScriptCommand<SStopWeaponActionRecord>
{
public:
	using RecordScriptCommand::RecordScriptCommand;
	void enter() override;

private:
	bool warned = false;
};

//! Opcode 47: makes a character attack.
class AttackCommand : public RecordScriptCommand<SAttackRecord>
{
public:
	using RecordScriptCommand::RecordScriptCommand;
	void enter() override;

private:
	bool warned = false;
};

//! Opcode 48: stops a character's firing sound and releases its trigger.
class ReleaseTriggerCommand : public RecordScriptCommand<SReleaseTriggerRecord>
{
public:
	using RecordScriptCommand::RecordScriptCommand;
	void enter() override;

private:
	bool warned = false;
};

//! Opcode 49: stamps a character's burst start time.
class StampBurstTimeCommand : public RecordScriptCommand<SStampBurstTimeRecord>
{
public:
	using RecordScriptCommand::RecordScriptCommand;
	void enter() override;

private:
	bool warned = false;
};

//! Opcode 51: reloads a character's current weapon.
class ReloadWeaponCommand : public RecordScriptCommand<SReloadWeaponRecord>
{
public:
	using RecordScriptCommand::RecordScriptCommand;
	void enter() override;

private:
	bool warned = false;
};

//! Opcode 52: equips the best owned weapon (player) or the selected weapon.
class EquipBestWeaponCommand : public RecordScriptCommand<SEquipBestWeaponRecord>
{
public:
	using RecordScriptCommand::RecordScriptCommand;
	void enter() override;

private:
	bool warned = false;
};

//! Opcode 53: equips a melee weapon or the fists.
class EquipMeleeWeaponCommand : public RecordScriptCommand<SEquipMeleeWeaponRecord>
{
public:
	using RecordScriptCommand::RecordScriptCommand;
	void enter() override;

private:
	bool warned = false;
};

//! Opcode 54: equips the fists.
class EquipFistsCommand : public RecordScriptCommand<SEquipFistsRecord>
{
public:
	using RecordScriptCommand::RecordScriptCommand;
	void enter() override;

private:
	bool warned = false;
};

//! Opcode 66: one step of a character's melee attack.
class MeleeAttackCommand : public RecordScriptCommand<SMeleeAttackRecord>
{
public:
	using RecordScriptCommand::RecordScriptCommand;
	void enter() override;

private:
	bool warned = false;
};

//! Opcode 72: puts a character into its aim stance.
class StartAimingCommand : public RecordScriptCommand<SStartAimingRecord>
{
public:
	using RecordScriptCommand::RecordScriptCommand;
	void enter() override;

private:
	bool warned = false;
};

//! Opcode 73: takes a character out of its aim stance.
class StopAimingCommand : public RecordScriptCommand<SStopAimingRecord>
{
public:
	using RecordScriptCommand::RecordScriptCommand;
	void enter() override;

private:
	bool warned = false;
};

//! Sets the factories of these commands in the table.
void fillCombatCommandFactories(ScriptCommandFactory (&table)[kScriptOpcodeCount]);

#endif

#ifndef GAME_SCRIPTS_SCRIPTCOMMANDSSUBJECT_H
#define GAME_SCRIPTS_SCRIPTCOMMANDSSUBJECT_H

#include <cstdint>

#include "Game/Scripts/RecordScriptCommand.h"

// The subject, target and AI-event commands. Operations not declared here keep the defaults of ScriptCommand.

//! Opcode 0: gives a character a target and attack target and makes its faction one step less friendly to the target's; undone by abort.
class SetAttackTargetCommand : public RecordScriptCommand<SSetAttackTargetRecord>
{
public:
	using RecordScriptCommand::RecordScriptCommand;

	//! The faction relation before enter lowered it; abort gives it back.
	std::int32_t m_savedRelation = 0;
};

//! Opcode 1: turns on the subject's catch-up flag.
class EnableCatchUpCommand : public RecordScriptCommand<SEnableCatchUpRecord>
{
public:
	using RecordScriptCommand::RecordScriptCommand;
};

//! Opcode 2: makes a named object the subject and knocks it down unless it already falls or lies.
class SelectSubjectCommand : public RecordScriptCommand<SSelectSubjectRecord>
{
public:
	using RecordScriptCommand::RecordScriptCommand;
};

//! Opcode 4: sets a character's destination object and destination mode 3.
class SetDestinationMode3Command : public RecordScriptCommand<SSetDestinationMode3Record>
{
public:
	using RecordScriptCommand::RecordScriptCommand;
};

//! Opcode 15: sets or clears the follow target of a character or a vehicle's driver.
class AssignFollowTargetCommand : public RecordScriptCommand<SAssignFollowTargetRecord>
{
public:
	using RecordScriptCommand::RecordScriptCommand;
};

//! Opcode 26: sets a character's destination object and destination mode 2.
class SetDestinationMode2Command : public RecordScriptCommand<SSetDestinationMode2Record>
{
public:
	using RecordScriptCommand::RecordScriptCommand;
};

//! Opcode 37: sends an AI event to the subject when a countdown kept across runs expires.
class CountdownEventCommand : public RecordScriptCommand<SCountdownEventRecord>
{
public:
	using RecordScriptCommand::RecordScriptCommand;

	//! Milliseconds left before the event; -9999 until started. Kept across runs.
	std::int32_t m_countdown = -9999;
};

//! Opcode 38: sends an AI event to the subject when its animation layer has finished.
class SendEventIfIdleCommand : public RecordScriptCommand<SSendEventIfIdleRecord>
{
public:
	using RecordScriptCommand::RecordScriptCommand;
};

//! Opcode 39: sets a character's destination object and destination mode 1.
class SetDestinationMode1Command : public RecordScriptCommand<SSetDestinationMode1Record>
{
public:
	using RecordScriptCommand::RecordScriptCommand;
};

//! Opcode 41: makes a named object the subject; the player is arrested when it is that object's attack target.
class ArrestPlayerCommand : public RecordScriptCommand<SArrestPlayerRecord>
{
public:
	using RecordScriptCommand::RecordScriptCommand;

	void enter() override;
	//! Done at once; arrests the player when the named character attacks the player's character.
	bool poll(int elapsedMs) override;
};

//! Opcode 44: makes a character's attack target its destination object.
class SetDestinationToAttackTargetCommand : public RecordScriptCommand<SSetDestinationToAttackTargetRecord>
{
public:
	using RecordScriptCommand::RecordScriptCommand;
};

//! Opcode 55: gives a character the player (police when wanted) or the best hostile as target.
class ChooseAttackTargetCommand : public RecordScriptCommand<SChooseAttackTargetRecord>
{
public:
	using RecordScriptCommand::RecordScriptCommand;
};

//! Opcode 57: sends AI event 3 to a character without attack target.
class SendEvent3IfNoTargetCommand : public RecordScriptCommand<SSendEvent3IfNoTargetRecord>
{
public:
	using RecordScriptCommand::RecordScriptCommand;
};

//! Opcode 68: outside cinematics makes the player a character's attack target when it sees the player.
class SpotPlayerCommand : public RecordScriptCommand<SSpotPlayerRecord>
{
public:
	using RecordScriptCommand::RecordScriptCommand;
};

//! Opcode 75: sets two script flags of a character.
class SetScriptFlagsCommand : public RecordScriptCommand<SSetScriptFlagsRecord>
{
public:
	using RecordScriptCommand::RecordScriptCommand;
};

//! Opcode 77: gives a vehicle a driver (spawned when missing) and sends it to a destination.
class SpawnDriverCommand : public RecordScriptCommand<SSpawnDriverRecord>
{
public:
	using RecordScriptCommand::RecordScriptCommand;
};

//! Sets the factories of these commands in the table.
void fillSubjectCommandFactories(ScriptCommandFactory (&table)[kScriptOpcodeCount]);

#endif

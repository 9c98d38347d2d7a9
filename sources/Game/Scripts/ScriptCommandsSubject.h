#ifndef GAME_SCRIPTS_SCRIPTCOMMANDSSUBJECT_H
#define GAME_SCRIPTS_SCRIPTCOMMANDSSUBJECT_H

#include <cstdint>

#include "Game/Scripts/ScriptActorCommand.h"

// The subject, target and AI-event commands. Operations not declared here keep the defaults of ScriptCommand.

//! Opcode 0: gives a character a target and attack target and makes its faction one step less friendly to the target's; undone by abort.
class SetAttackTargetCommand : public ScriptActorCommand<SSetAttackTargetRecord>
{
public:
	using ScriptActorCommand::ScriptActorCommand;

	void enter() override;
	void abort() override;

	//! The faction relation before enter lowered it; abort gives it back once it is set.
	std::int32_t m_savedRelation = 0;
	std::uint8_t m_relationSaved = 0;
};

//! Opcode 1: turns on the subject's catch-up flag.
class EnableCatchUpCommand : public ScriptActorCommand<SEnableCatchUpRecord>
{
public:
	using ScriptActorCommand::ScriptActorCommand;

	void enter() override;
};

//! Opcode 2: makes a named object the subject and knocks it down unless it already falls or lies.
class SelectSubjectCommand : public ScriptActorCommand<SSelectSubjectRecord>
{
public:
	using ScriptActorCommand::ScriptActorCommand;

	void enter() override;
};

//! Opcode 4: sets a character's destination object and destination mode 3.
class SetDestinationMode3Command : public ScriptActorCommand<SSetDestinationMode3Record>
{
public:
	using ScriptActorCommand::ScriptActorCommand;

	void enter() override;
	void skip() override;
};

//! Opcode 15: sets or clears the follow target of a character or a vehicle's driver.
class AssignFollowTargetCommand : public ScriptActorCommand<SAssignFollowTargetRecord>
{
public:
	using ScriptActorCommand::ScriptActorCommand;

	void enter() override;
	void abort() override;
};

//! Opcode 26: sets a character's destination object and destination mode 2.
class SetDestinationMode2Command : public ScriptActorCommand<SSetDestinationMode2Record>
{
public:
	using ScriptActorCommand::ScriptActorCommand;

	void enter() override;
	void skip() override;
};

//! Opcode 37: sends an AI event to the subject when a countdown kept across runs expires.
class CountdownEventCommand : public ScriptActorCommand<SCountdownEventRecord>
{
public:
	using ScriptActorCommand::ScriptActorCommand;

	bool poll(int elapsedMs) override;

	//! Milliseconds left before the event; -9999 until started. Kept across runs.
	std::int32_t m_countdown = -9999;
};

//! Opcode 38: sends an AI event to the subject when its animation layer has finished.
class SendEventIfIdleCommand : public ScriptActorCommand<SSendEventIfIdleRecord>
{
public:
	using ScriptActorCommand::ScriptActorCommand;

	void enter() override;
};

//! Opcode 39: sets a character's destination object and destination mode 1.
class SetDestinationMode1Command : public ScriptActorCommand<SSetDestinationMode1Record>
{
public:
	using ScriptActorCommand::ScriptActorCommand;

	void enter() override;
	void skip() override;
};

//! Opcode 41: makes a named object the subject; the player is arrested when it is that object's attack target.
class ArrestPlayerCommand : public ScriptActorCommand<SArrestPlayerRecord>
{
public:
	using ScriptActorCommand::ScriptActorCommand;

	void enter() override;
	bool poll(int elapsedMs) override;
};

//! Opcode 44: makes a character's attack target its destination object.
class SetDestinationToAttackTargetCommand : public ScriptActorCommand<SSetDestinationToAttackTargetRecord>
{
public:
	using ScriptActorCommand::ScriptActorCommand;

	void enter() override;
};

//! Opcode 55: gives a character the player (police when wanted) or the best hostile as target.
class ChooseAttackTargetCommand : public ScriptActorCommand<SChooseAttackTargetRecord>
{
public:
	using ScriptActorCommand::ScriptActorCommand;

	void enter() override;
	void abort() override;
};

//! Opcode 57: sends AI event 3 to a character without attack target.
class SendEvent3IfNoTargetCommand : public ScriptActorCommand<SSendEvent3IfNoTargetRecord>
{
public:
	using ScriptActorCommand::ScriptActorCommand;

	void enter() override;
};

//! Opcode 68: outside cinematics makes the player a character's attack target when it sees the player.
class SpotPlayerCommand : public ScriptActorCommand<SSpotPlayerRecord>
{
public:
	using ScriptActorCommand::ScriptActorCommand;

	void enter() override;
};

//! Opcode 75: sets two script flags of a character.
class SetScriptFlagsCommand : public ScriptActorCommand<SSetScriptFlagsRecord>
{
public:
	using ScriptActorCommand::ScriptActorCommand;

	void enter() override;
};

//! Opcode 77: gives a vehicle a driver (spawned when missing) and sends it to a destination.
class SpawnDriverCommand : public ScriptActorCommand<SSpawnDriverRecord>
{
public:
	using ScriptActorCommand::ScriptActorCommand;

	void enter() override;
	void skip() override;
};

//! Sets the factories of these commands in the table.
void fillSubjectCommandFactories(ScriptCommandFactory (&table)[kScriptOpcodeCount]);

#endif

#ifndef GAME_SCRIPTS_SCRIPTCOMMANDSMOVEMENT_H
#define GAME_SCRIPTS_SCRIPTCOMMANDSMOVEMENT_H

#include <cstdint>

#include "Game/Scripts/ScriptActorCommand.h"

// The movement, path and facing commands. Operations not declared here keep the defaults of ScriptCommand.

//! Opcode 12: sets the destination point at the attack target's position.
class MoveToTargetCommand : public ScriptActorCommand<SMoveToTargetRecord>
{
public:
	using ScriptActorCommand::ScriptActorCommand;

	void enter() override;
};

//! Opcode 16: moves the subject's destination point along its path.
class FollowPathCommand : public ScriptActorCommand<SFollowPathRecord>
{
public:
	using ScriptActorCommand::ScriptActorCommand;

	void enter() override;
	void skip() override;
	void abort() override;
};

//! Opcode 17: sends a character to its follow target; a driver's cruise speed scales with the distance.
class GoToFollowTargetCommand : public ScriptActorCommand<SGoToFollowTargetRecord>
{
public:
	using ScriptActorCommand::ScriptActorCommand;

	void enter() override;
};

//! Opcode 18: one step of a character's scripted movement towards its destination.
class ScriptedMoveCommand : public ScriptActorCommand<SScriptedMoveRecord>
{
public:
	using ScriptActorCommand::ScriptActorCommand;

	void enter() override;
};

//! Opcode 56: steps a character sideways, left or right at random.
class FaceRandomDirectionCommand : public ScriptActorCommand<SFaceRandomDirectionRecord>
{
public:
	using ScriptActorCommand::ScriptActorCommand;

	void enter() override;
};

//! Opcode 61: moves a character in a direction given in degrees at a speed.
class SetFacingCommand : public ScriptActorCommand<SSetFacingRecord>
{
public:
	using ScriptActorCommand::ScriptActorCommand;

	void enter() override;
};

//! Opcode 62: updates a character's aim and turns it to its attack target.
class AimAtTargetCommand : public ScriptActorCommand<SAimAtTargetRecord>
{
public:
	using ScriptActorCommand::ScriptActorCommand;

	void enter() override;
};

//! Opcode 63: one step of a character's scripted walk.
class ScriptedWalkCommand : public ScriptActorCommand<SScriptedWalkRecord>
{
public:
	using ScriptActorCommand::ScriptActorCommand;

	void enter() override;
};

//! Opcode 64: one step of a character's scripted run.
class ScriptedRunCommand : public ScriptActorCommand<SScriptedRunRecord>
{
public:
	using ScriptActorCommand::ScriptActorCommand;

	void enter() override;
};

//! Opcode 67: sets the destination point at the attack target's position.
class StoreTargetPositionCommand : public ScriptActorCommand<SStoreTargetPositionRecord>
{
public:
	using ScriptActorCommand::ScriptActorCommand;

	void enter() override;
};

//! Opcode 70: makes a named object the subject and waits until it is held.
class WaitSubjectHeldCommand : public ScriptActorCommand<SWaitSubjectHeldRecord>
{
public:
	using ScriptActorCommand::ScriptActorCommand;

	void enter() override;
	bool poll(int elapsedMs) override;
};

//! Opcode 71: makes a named object the subject and waits until it has arrived.
class WalkToAndWaitCommand : public ScriptActorCommand<SWalkToAndWaitRecord>
{
public:
	using ScriptActorCommand::ScriptActorCommand;

	void enter() override;
	void skip() override;
	bool poll(int elapsedMs) override;
};

//! Sets the factories of these commands in the table.
void fillMovementCommandFactories(ScriptCommandFactory (&table)[kScriptOpcodeCount]);

#endif

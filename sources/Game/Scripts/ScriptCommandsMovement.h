#ifndef GAME_SCRIPTS_SCRIPTCOMMANDSMOVEMENT_H
#define GAME_SCRIPTS_SCRIPTCOMMANDSMOVEMENT_H

#include <cstdint>

#include "Game/Scripts/RecordScriptCommand.h"

// The movement, path and facing commands. Operations not declared here keep the defaults of ScriptCommand.

//! Opcode 12: sets the destination point at the attack target's position.
class MoveToTargetCommand : public RecordScriptCommand<SMoveToTargetRecord>
{
public:
	using RecordScriptCommand::RecordScriptCommand;
};

//! Opcode 16: moves the subject's destination point along its path.
class FollowPathCommand : public RecordScriptCommand<SFollowPathRecord>
{
public:
	using RecordScriptCommand::RecordScriptCommand;
};

//! Opcode 17: sends a character to its follow target; a driver's cruise speed scales with the distance.
class GoToFollowTargetCommand : public RecordScriptCommand<SGoToFollowTargetRecord>
{
public:
	using RecordScriptCommand::RecordScriptCommand;
};

//! Opcode 18: one step of a character's scripted movement towards its destination.
class ScriptedMoveCommand : public RecordScriptCommand<SScriptedMoveRecord>
{
public:
	using RecordScriptCommand::RecordScriptCommand;
};

//! Opcode 56: steps a character sideways, left or right at random.
class FaceRandomDirectionCommand : public RecordScriptCommand<SFaceRandomDirectionRecord>
{
public:
	using RecordScriptCommand::RecordScriptCommand;
};

//! Opcode 61: moves a character in a direction given in degrees at a speed.
class SetFacingCommand : public RecordScriptCommand<SSetFacingRecord>
{
public:
	using RecordScriptCommand::RecordScriptCommand;
};

//! Opcode 62: updates a character's aim and turns it to its attack target.
class AimAtTargetCommand : public RecordScriptCommand<SAimAtTargetRecord>
{
public:
	using RecordScriptCommand::RecordScriptCommand;
};

//! Opcode 63: one step of a character's scripted walk.
class ScriptedWalkCommand : public RecordScriptCommand<SScriptedWalkRecord>
{
public:
	using RecordScriptCommand::RecordScriptCommand;
};

//! Opcode 64: one step of a character's scripted run.
class ScriptedRunCommand : public RecordScriptCommand<SScriptedRunRecord>
{
public:
	using RecordScriptCommand::RecordScriptCommand;
};

//! Opcode 67: sets the destination point at the attack target's position.
class StoreTargetPositionCommand : public RecordScriptCommand<SStoreTargetPositionRecord>
{
public:
	using RecordScriptCommand::RecordScriptCommand;
};

//! Opcode 70: makes a named object the subject and waits until it is held.
class WaitSubjectHeldCommand : public RecordScriptCommand<SWaitSubjectHeldRecord>
{
public:
	using RecordScriptCommand::RecordScriptCommand;
};

//! Opcode 71: makes a named object the subject and waits until it has arrived.
class WalkToAndWaitCommand : public RecordScriptCommand<SWalkToAndWaitRecord>
{
public:
	using RecordScriptCommand::RecordScriptCommand;
};

//! Sets the factories of these commands in the table.
void fillMovementCommandFactories(ScriptCommandFactory (&table)[kScriptOpcodeCount]);

#endif

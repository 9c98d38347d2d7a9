#include "Game/Scripts/ScriptCommandsMovement.h"

void fillMovementCommandFactories(ScriptCommandFactory (&table)[kScriptOpcodeCount])
{
	table[MoveToTargetCommand::kOpcode] = &createScriptCommand<MoveToTargetCommand>;
	table[FollowPathCommand::kOpcode] = &createScriptCommand<FollowPathCommand>;
	table[GoToFollowTargetCommand::kOpcode] = &createScriptCommand<GoToFollowTargetCommand>;
	table[ScriptedMoveCommand::kOpcode] = &createScriptCommand<ScriptedMoveCommand>;
	table[FaceRandomDirectionCommand::kOpcode] = &createScriptCommand<FaceRandomDirectionCommand>;
	table[SetFacingCommand::kOpcode] = &createScriptCommand<SetFacingCommand>;
	table[AimAtTargetCommand::kOpcode] = &createScriptCommand<AimAtTargetCommand>;
	table[ScriptedWalkCommand::kOpcode] = &createScriptCommand<ScriptedWalkCommand>;
	table[ScriptedRunCommand::kOpcode] = &createScriptCommand<ScriptedRunCommand>;
	table[StoreTargetPositionCommand::kOpcode] = &createScriptCommand<StoreTargetPositionCommand>;
	table[WaitSubjectHeldCommand::kOpcode] = &createScriptCommand<WaitSubjectHeldCommand>;
	table[WalkToAndWaitCommand::kOpcode] = &createScriptCommand<WalkToAndWaitCommand>;
}

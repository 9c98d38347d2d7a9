#include "Game/Scripts/ScriptCommandsAnimation.h"

void fillAnimationCommandFactories(ScriptCommandFactory (&table)[kScriptOpcodeCount])
{
	table[PlayAnimation82Command::kOpcode] = &createScriptCommand<PlayAnimation82Command>;
	table[PlayAnimation83Command::kOpcode] = &createScriptCommand<PlayAnimation83Command>;
	table[PlayAnimation34to36Command::kOpcode] = &createScriptCommand<PlayAnimation34to36Command>;
	table[RestoreCollisionAndPoseCommand::kOpcode] = &createScriptCommand<RestoreCollisionAndPoseCommand>;
	table[PlayCinematicAnimationCommand::kOpcode] = &createScriptCommand<PlayCinematicAnimationCommand>;
	table[PlayAnimationPairCommand::kOpcode] = &createScriptCommand<PlayAnimationPairCommand>;
	table[LoadAnimationSetCommand::kOpcode] = &createScriptCommand<LoadAnimationSetCommand>;
	table[PlayScriptedAnimation75Command::kOpcode] = &createScriptCommand<PlayScriptedAnimation75Command>;
	table[ClearActionAfterDelayCommand::kOpcode] = &createScriptCommand<ClearActionAfterDelayCommand>;
	table[RefreshAnimationStateCommand::kOpcode] = &createScriptCommand<RefreshAnimationStateCommand>;
	table[PlayRunAnimationCommand::kOpcode] = &createScriptCommand<PlayRunAnimationCommand>;
	table[PlayWalkAnimationCommand::kOpcode] = &createScriptCommand<PlayWalkAnimationCommand>;
	table[PlayIdleAnimationCommand::kOpcode] = &createScriptCommand<PlayIdleAnimationCommand>;
	table[ApplyQueuedAnimationCommand::kOpcode] = &createScriptCommand<ApplyQueuedAnimationCommand>;
}

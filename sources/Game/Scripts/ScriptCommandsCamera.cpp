#include "Game/Scripts/ScriptCommandsCamera.h"

void fillCameraCommandFactories(ScriptCommandFactory (&table)[kScriptOpcodeCount])
{
	table[RestorePlayerCameraCommand::kOpcode] = &createScriptCommand<RestorePlayerCameraCommand>;
	table[SetScriptedCameraCommand::kOpcode] = &createScriptCommand<SetScriptedCameraCommand>;
	table[SetInputLockedCommand::kOpcode] = &createScriptCommand<SetInputLockedCommand>;
	table[BeginCinematicCommand::kOpcode] = &createScriptCommand<BeginCinematicCommand>;
	table[FinishCinematicCommand::kOpcode] = &createScriptCommand<FinishCinematicCommand>;
	table[FadeInCommand::kOpcode] = &createScriptCommand<FadeInCommand>;
	table[FadeOutCommand::kOpcode] = &createScriptCommand<FadeOutCommand>;
	table[WaitStreamingCommand::kOpcode] = &createScriptCommand<WaitStreamingCommand>;
}

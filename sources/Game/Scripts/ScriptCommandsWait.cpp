#include "Game/Scripts/ScriptCommandsWait.h"

void fillWaitCommandFactories(ScriptCommandFactory (&table)[kScriptOpcodeCount])
{
	table[SendEventCommand::kOpcode] = &createScriptCommand<SendEventCommand>;
	table[WaitTargetInViewCommand::kOpcode] = &createScriptCommand<WaitTargetInViewCommand>;
	table[WaitTrackedObjectsLostCommand::kOpcode] = &createScriptCommand<WaitTrackedObjectsLostCommand>;
	table[WaitCommand::kOpcode] = &createScriptCommand<WaitCommand>;
	table[WaitTargetsDownCommand::kOpcode] = &createScriptCommand<WaitTargetsDownCommand>;
	table[WaitTargetsDeadCommand::kOpcode] = &createScriptCommand<WaitTargetsDeadCommand>;
	table[CaptureTargetCommand::kOpcode] = &createScriptCommand<CaptureTargetCommand>;
	table[WaitEnterMarkedVehicleCommand::kOpcode] = &createScriptCommand<WaitEnterMarkedVehicleCommand>;
	table[SendRandomEventCommand::kOpcode] = &createScriptCommand<SendRandomEventCommand>;
	table[RepeatRandomEventCommand::kOpcode] = &createScriptCommand<RepeatRandomEventCommand>;
}

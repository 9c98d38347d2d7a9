#include "Game/Scripts/ScriptCommandsVehicleEntry.h"

void fillVehicleEntryCommandFactories(ScriptCommandFactory (&table)[kScriptOpcodeCount])
{
	table[SetVehicleLockedForExitCommand::kOpcode] = &createScriptCommand<SetVehicleLockedForExitCommand>;
	table[GoToVehicleCommand::kOpcode] = &createScriptCommand<GoToVehicleCommand>;
	table[LeaveVehicleCommand::kOpcode] = &createScriptCommand<LeaveVehicleCommand>;
	table[EnterVehicleCommand::kOpcode] = &createScriptCommand<EnterVehicleCommand>;
	table[WaitEnterVehicleCommand::kOpcode] = &createScriptCommand<WaitEnterVehicleCommand>;
	table[ExplodeVehicleCommand::kOpcode] = &createScriptCommand<ExplodeVehicleCommand>;
	table[ChasePlayerInVehicleCommand::kOpcode] = &createScriptCommand<ChasePlayerInVehicleCommand>;
	table[ResumeChaseCommand::kOpcode] = &createScriptCommand<ResumeChaseCommand>;
	table[SetScriptedVehicleCommand::kOpcode] = &createScriptCommand<SetScriptedVehicleCommand>;
}

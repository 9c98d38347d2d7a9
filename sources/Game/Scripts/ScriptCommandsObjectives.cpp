#include "Game/Scripts/ScriptCommandsObjectives.h"

void fillObjectivesCommandFactories(ScriptCommandFactory (&table)[kScriptOpcodeCount])
{
	table[VehicleConditionGaugeCommand::kOpcode] = &createScriptCommand<VehicleConditionGaugeCommand>;
	table[AddVehicleConditionObjectiveCommand::kOpcode] = &createScriptCommand<AddVehicleConditionObjectiveCommand>;
	table[AddReachObjectiveCommand::kOpcode] = &createScriptCommand<AddReachObjectiveCommand>;
	table[AddObjectObjectiveCommand::kOpcode] = &createScriptCommand<AddObjectObjectiveCommand>;
	table[AddTargetWatchObjectiveCommand::kOpcode] = &createScriptCommand<AddTargetWatchObjectiveCommand>;
}

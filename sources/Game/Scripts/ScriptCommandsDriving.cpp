#include "Game/Scripts/ScriptCommandsDriving.h"

void fillDrivingCommandFactories(ScriptCommandFactory (&table)[kScriptOpcodeCount])
{
	table[BrakeNearDestinationCommand::kOpcode] = &createScriptCommand<BrakeNearDestinationCommand>;
	table[SteerVehicleToDestinationCommand::kOpcode] = &createScriptCommand<SteerVehicleToDestinationCommand>;
	table[SetSpeedFactorOneCommand::kOpcode] = &createScriptCommand<SetSpeedFactorOneCommand>;
	table[DriveBesideTargetVehicleCommand::kOpcode] = &createScriptCommand<DriveBesideTargetVehicleCommand>;
	table[DriveAheadOfTargetCommand::kOpcode] = &createScriptCommand<DriveAheadOfTargetCommand>;
	table[BrakeTowardsTargetCommand::kOpcode] = &createScriptCommand<BrakeTowardsTargetCommand>;
	table[SteerToStoredPointCommand::kOpcode] = &createScriptCommand<SteerToStoredPointCommand>;
	table[SteerAlongStoredPointCommand::kOpcode] = &createScriptCommand<SteerAlongStoredPointCommand>;
	table[SetVehicleDriveValueCommand::kOpcode] = &createScriptCommand<SetVehicleDriveValueCommand>;
	table[DriveTowardCommand::kOpcode] = &createScriptCommand<DriveTowardCommand>;
	table[SetVehicleSpeedLimitCommand::kOpcode] = &createScriptCommand<SetVehicleSpeedLimitCommand>;
	table[StopVehicleCommand::kOpcode] = &createScriptCommand<StopVehicleCommand>;
	table[SetWheelParameterCommand::kOpcode] = &createScriptCommand<SetWheelParameterCommand>;
}

#ifndef GAME_SCRIPTS_SCRIPTCOMMANDSDRIVING_H
#define GAME_SCRIPTS_SCRIPTCOMMANDSDRIVING_H

#include <cstdint>

#include "Game/Scripts/RecordScriptCommand.h"

// The vehicle driving commands. Operations not declared here keep the defaults of ScriptCommand.

//! Opcode 7: brakes or drives a character's vehicle by its distance to the destination point.
class BrakeNearDestinationCommand : public RecordScriptCommand<SBrakeNearDestinationRecord>
{
public:
	using RecordScriptCommand::RecordScriptCommand;
	void enter() override;

private:
	//! The name gave nothing to drive once already (logged then).
	bool loggedMissing = false;
};

//! Opcode 8: steers a character's vehicle towards its destination point in brake state.
class SteerVehicleToDestinationCommand : public RecordScriptCommand<SSteerVehicleToDestinationRecord>
{
public:
	using RecordScriptCommand::RecordScriptCommand;
	void enter() override;

private:
	//! The name gave nothing to drive once already (logged then).
	bool loggedMissing = false;
};

//! Opcode 9: sets a character's speed factor to 1.0, putting its vehicle into reverse drive 1.0.
class SetSpeedFactorOneCommand : public RecordScriptCommand<SSetSpeedFactorOneRecord>
{
public:
	using RecordScriptCommand::RecordScriptCommand;
	void enter() override;

private:
	//! The name gave nothing to drive once already (logged then).
	bool loggedMissing = false;
};

//! Opcode 10: sets the destination point beside the attack target's vehicle.
class DriveBesideTargetVehicleCommand : public RecordScriptCommand<SDriveBesideTargetVehicleRecord>
{
public:
	using RecordScriptCommand::RecordScriptCommand;
	void enter() override;

private:
	//! The name gave nothing to drive once already (logged then).
	bool loggedMissing = false;
};

//! Opcode 11: sets the destination point 300 units ahead of the attack target.
class DriveAheadOfTargetCommand : public RecordScriptCommand<SDriveAheadOfTargetRecord>
{
public:
	using RecordScriptCommand::RecordScriptCommand;
	void enter() override;

private:
	//! The name gave nothing to drive once already (logged then).
	bool loggedMissing = false;
};

//! Opcode 13: brakes a character's vehicle, steering while the attack target lies ahead.
class BrakeTowardsTargetCommand : public RecordScriptCommand<SBrakeTowardsTargetRecord>
{
public:
	using RecordScriptCommand::RecordScriptCommand;
	void enter() override;

private:
	//! The name gave nothing to drive once already (logged then).
	bool loggedMissing = false;
};

//! Opcode 23: steers a character's vehicle to its destination point with forward throttle.
class SteerToStoredPointCommand : public RecordScriptCommand<SSteerToStoredPointRecord>
{
public:
	using RecordScriptCommand::RecordScriptCommand;
	void enter() override;

private:
	//! The name gave nothing to drive once already (logged then).
	bool loggedMissing = false;
};

//! Opcode 27: drives the subject's vehicle forward or steers it to the destination point.
class SteerAlongStoredPointCommand : public RecordScriptCommand<SSteerAlongStoredPointRecord>
{
public:
	using RecordScriptCommand::RecordScriptCommand;
	void enter() override;

private:
	//! The name gave nothing to drive once already (logged then).
	bool loggedMissing = false;
};

//! Opcode 32: puts a driving character's vehicle into reverse drive 1.0.
class SetVehicleDriveValueCommand : public RecordScriptCommand<SSetVehicleDriveValueRecord>
{
public:
	using RecordScriptCommand::RecordScriptCommand;
	void enter() override;

private:
	//! The name gave nothing to drive once already (logged then).
	bool loggedMissing = false;
};

//! Opcode 35: drives the subject's vehicle along the navigation heights.
class DriveTowardCommand : public RecordScriptCommand<SDriveTowardRecord>
{
public:
	using RecordScriptCommand::RecordScriptCommand;
	void enter() override;

private:
	//! The name gave nothing to drive once already (logged then).
	bool loggedMissing = false;
};

//! Opcode 78: sets a vehicle's cruise speed from km/h and keeps it.
class SetVehicleSpeedLimitCommand : public RecordScriptCommand<SSetVehicleSpeedLimitRecord>
{
public:
	using RecordScriptCommand::RecordScriptCommand;
	void enter() override;

private:
	//! The name gave nothing to drive once already (logged then).
	bool loggedMissing = false;
};

//! Opcode 81: clears a vehicle driver's destination and halts the vehicle.
class StopVehicleCommand : public RecordScriptCommand<SStopVehicleRecord>
{
public:
	using RecordScriptCommand::RecordScriptCommand;
	void enter() override;

private:
	//! The name gave nothing to drive once already (logged then).
	bool loggedMissing = false;
};

//! Opcode 83: sets the spring offset of a vehicle's front and rear wheels.
class SetWheelParameterCommand : public RecordScriptCommand<SSetWheelParameterRecord>
{
public:
	using RecordScriptCommand::RecordScriptCommand;
	void enter() override;

private:
	//! The name gave nothing to drive once already (logged then).
	bool loggedMissing = false;
};

//! Sets the factories of these commands in the table.
void fillDrivingCommandFactories(ScriptCommandFactory (&table)[kScriptOpcodeCount]);

#endif

#ifndef GAME_SCRIPTS_SCRIPTCOMMANDSVEHICLEENTRY_H
#define GAME_SCRIPTS_SCRIPTCOMMANDSVEHICLEENTRY_H

#include <cstdint>

#include "Game/Scripts/RecordScriptCommand.h"

// The vehicle entry, exit and ownership commands. Operations not declared here keep the defaults of ScriptCommand.

//! Opcode 5: locks or unlocks a character in its vehicle.
class SetVehicleLockedForExitCommand : public RecordScriptCommand<SSetVehicleLockedForExitRecord>
{
public:
	using RecordScriptCommand::RecordScriptCommand;
};

//! Opcode 24: sends a character to a vehicle's driver or passenger side; skip seats it at once.
class GoToVehicleCommand : public RecordScriptCommand<SGoToVehicleRecord>
{
public:
	using RecordScriptCommand::RecordScriptCommand;
};

//! Opcode 25: makes a character leave its vehicle; skip takes it out at once.
class LeaveVehicleCommand : public RecordScriptCommand<SLeaveVehicleRecord>
{
public:
	using RecordScriptCommand::RecordScriptCommand;
};

//! Opcode 36: one of twelve steps of entering or leaving a vehicle.
class EnterVehicleCommand : public RecordScriptCommand<SEnterVehicleRecord>
{
public:
	using RecordScriptCommand::RecordScriptCommand;
};

//! Opcode 69: makes a named character the subject and waits until it sits in a vehicle.
class WaitEnterVehicleCommand : public RecordScriptCommand<SWaitEnterVehicleRecord>
{
public:
	using RecordScriptCommand::RecordScriptCommand;
};

//! Opcode 76: makes a named vehicle the subject and blows it up.
class ExplodeVehicleCommand : public RecordScriptCommand<SExplodeVehicleRecord>
{
public:
	using RecordScriptCommand::RecordScriptCommand;
};

//! Opcode 79: brings a character into play in a vehicle and makes it chase the player; abort despawns it.
class ChasePlayerInVehicleCommand : public RecordScriptCommand<SChasePlayerInVehicleRecord>
{
public:
	using RecordScriptCommand::RecordScriptCommand;
};

//! Opcode 80: makes an alerted character chase its attack target again, locked in its vehicle.
class ResumeChaseCommand : public RecordScriptCommand<SResumeChaseRecord>
{
public:
	using RecordScriptCommand::RecordScriptCommand;
};

//! Opcode 82: makes a vehicle the one the script manager watches; abort clears it.
class SetScriptedVehicleCommand : public RecordScriptCommand<SSetScriptedVehicleRecord>
{
public:
	using RecordScriptCommand::RecordScriptCommand;
};

//! Sets the factories of these commands in the table.
void fillVehicleEntryCommandFactories(ScriptCommandFactory (&table)[kScriptOpcodeCount]);

#endif

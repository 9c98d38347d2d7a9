#ifndef GAME_SCRIPTS_SCRIPTCOMMANDSVEHICLEENTRY_H
#define GAME_SCRIPTS_SCRIPTCOMMANDSVEHICLEENTRY_H

#include <cstdint>

#include "Game/Scripts/RecordScriptCommand.h"

class Character;
class Vehicle;

// The vehicle entry, exit and ownership commands. Operations not declared here keep the defaults of ScriptCommand.

//! Opcode 5: locks or unlocks a character in its vehicle.
class SetVehicleLockedForExitCommand : public RecordScriptCommand<SSetVehicleLockedForExitRecord>
{
public:
	using RecordScriptCommand::RecordScriptCommand;
	void enter() override;

private:
	//! A name gave nothing of the kind wanted once already (logged then).
	bool loggedMissing = false;
};

//! Opcode 24: sends a character to a vehicle's driver or passenger side; skip seats it at once.
class GoToVehicleCommand : public RecordScriptCommand<SGoToVehicleRecord>
{
public:
	using RecordScriptCommand::RecordScriptCommand;
	void enter() override;
	void skip() override;

private:
	//! A name gave nothing of the kind wanted once already (logged then).
	bool loggedMissing = false;
};

//! Opcode 25: makes a character leave its vehicle; skip takes it out at once.
class LeaveVehicleCommand : public RecordScriptCommand<SLeaveVehicleRecord>
{
public:
	using RecordScriptCommand::RecordScriptCommand;
	void enter() override;
	void skip() override;

private:
	//! A name gave nothing of the kind wanted once already (logged then).
	bool loggedMissing = false;
};

//! Opcode 36: one of twelve steps of entering or leaving a vehicle.
class EnterVehicleCommand : public RecordScriptCommand<SEnterVehicleRecord>
{
public:
	using RecordScriptCommand::RecordScriptCommand;
	void enter() override;
	//! The steps proper 0 to 11, after the part every step does (the Vehicle role, the special run
	//! off, the vehicle as the current one); any other step does that part only. The script only
	//! orders the character's own entry and exit steps; `isPlayer`: the character is the player's.
	static void runStep(Character& character, Vehicle& ride, int step, bool isPlayer);
	static constexpr int kStepCount = 12;

private:
	//! A name gave nothing of the kind wanted once already (logged then).
	bool loggedMissing = false;
	//! A step outside 0 to 11 was logged once already.
	bool loggedStep = false;
};

//! Opcode 69: makes a named character the subject and waits until it sits in a vehicle.
class WaitEnterVehicleCommand : public RecordScriptCommand<SWaitEnterVehicleRecord>
{
public:
	using RecordScriptCommand::RecordScriptCommand;
	void enter() override;
	bool poll(int elapsedMs) override;
	void skip() override;

private:
	//! A name gave nothing of the kind wanted once already (logged then).
	bool loggedMissing = false;
	//! The enter found no character: nothing is waited for.
	bool noCharacter = false;
};

//! Opcode 76: makes a named vehicle the subject and blows it up.
class ExplodeVehicleCommand : public RecordScriptCommand<SExplodeVehicleRecord>
{
public:
	using RecordScriptCommand::RecordScriptCommand;
	void enter() override;
	bool poll(int elapsedMs) override;
	void skip() override;

private:
	//! A name gave nothing of the kind wanted once already (logged then).
	bool loggedMissing = false;
};

//! Opcode 79: brings a character into play in a vehicle and makes it chase the player; abort despawns it.
class ChasePlayerInVehicleCommand : public RecordScriptCommand<SChasePlayerInVehicleRecord>
{
public:
	using RecordScriptCommand::RecordScriptCommand;
	void enter() override;
	void abort() override;

private:
	//! A name gave nothing of the kind wanted once already (logged then).
	bool loggedMissing = false;
};

//! Opcode 80: makes an alerted character chase its attack target again, locked in its vehicle.
class ResumeChaseCommand : public RecordScriptCommand<SResumeChaseRecord>
{
public:
	using RecordScriptCommand::RecordScriptCommand;
	void enter() override;

private:
	//! A name gave nothing of the kind wanted once already (logged then).
	bool loggedMissing = false;
};

//! Opcode 82: makes a vehicle the one the script manager watches; abort clears it.
class SetScriptedVehicleCommand : public RecordScriptCommand<SSetScriptedVehicleRecord>
{
public:
	using RecordScriptCommand::RecordScriptCommand;
	void enter() override;
	void abort() override;

private:
	//! A name gave nothing of the kind wanted once already (logged then).
	bool loggedMissing = false;
};

//! Sets the factories of these commands in the table.
void fillVehicleEntryCommandFactories(ScriptCommandFactory (&table)[kScriptOpcodeCount]);

#endif

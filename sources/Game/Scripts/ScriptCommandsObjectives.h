#ifndef GAME_SCRIPTS_SCRIPTCOMMANDSOBJECTIVES_H
#define GAME_SCRIPTS_SCRIPTCOMMANDSOBJECTIVES_H

#include <cstdint>

#include "Game/Scripts/RecordScriptCommand.h"

class MissionObjective;
class Vehicle;

// The mission objective commands and the vehicle condition gauge. Operations not declared here keep the defaults of ScriptCommand.

//! Opcode 3: watches the player's vehicle with a 1000-point condition gauge; done when the score runs out.
class VehicleConditionGaugeCommand : public RecordScriptCommand<SVehicleConditionGaugeRecord>
{
public:
	using RecordScriptCommand::RecordScriptCommand;

	//! The vehicle being watched; null until the player first sits in one.
	Vehicle* m_vehicle = nullptr;
	//! The condition score, never below 0.
	float m_score = 0.0f;
	std::int32_t m_lastHealth = 0;
	std::int32_t m_lastWantedLevel = 0;
};

//! Opcode 6: adds the vehicle condition gauge as a mission objective on the player's vehicle.
class AddVehicleConditionObjectiveCommand : public RecordScriptCommand<SAddVehicleConditionObjectiveRecord>
{
public:
	using RecordScriptCommand::RecordScriptCommand;
};

//! Opcode 33: adds a reach objective on an object to the running mission.
class AddReachObjectiveCommand : public RecordScriptCommand<SAddReachObjectiveRecord>
{
public:
	using RecordScriptCommand::RecordScriptCommand;
};

//! Opcode 34: adds an object objective with a radius and a value to the running mission.
class AddObjectObjectiveCommand : public RecordScriptCommand<SAddObjectObjectiveRecord>
{
public:
	using RecordScriptCommand::RecordScriptCommand;
};

//! Opcode 74: adds a target-watch objective on an object; abort removes it.
class AddTargetWatchObjectiveCommand : public RecordScriptCommand<SAddTargetWatchObjectiveRecord>
{
public:
	using RecordScriptCommand::RecordScriptCommand;

	//! The objective this command created, for abort.
	MissionObjective* m_objective = nullptr;
};

//! Sets the factories of these commands in the table.
void fillObjectivesCommandFactories(ScriptCommandFactory (&table)[kScriptOpcodeCount]);

#endif

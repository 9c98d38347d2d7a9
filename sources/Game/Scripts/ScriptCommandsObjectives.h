#ifndef GAME_SCRIPTS_SCRIPTCOMMANDSOBJECTIVES_H
#define GAME_SCRIPTS_SCRIPTCOMMANDSOBJECTIVES_H

#include <cstdint>

#include "Game/Scripts/RecordScriptCommand.h"

class LevelObject;
class MissionObjective;
class Vehicle;

// The mission objective commands and the vehicle condition gauge. Operations not declared here keep the defaults of ScriptCommand.

//! Opcode 3: watches the player's vehicle with a 1000-point condition gauge; done when the score runs out.
class VehicleConditionGaugeCommand : public RecordScriptCommand<SVehicleConditionGaugeRecord>
{
public:
	static constexpr float kFullScore = 1000.0f;

	explicit VehicleConditionGaugeCommand(Script* owner);
	~VehicleConditionGaugeCommand() override;

	void enter() override;
	//! Done once the score has run out and a wheel touches the ground.
	bool poll(int elapsedMs) override;
	void abort() override;
	void suspend() override;
	void resume() override;
	//! The vehicle is leaving the game: no gauge watches it any more, until the player takes another.
	static void forgetObjectEverywhere(const LevelObject* object);

	//! The vehicle being watched; null until the player first sits in one.
	Vehicle* m_vehicle = nullptr;
	//! The condition score, never below 0.
	float m_score = 0.0f;
	std::int32_t m_lastHealth = 0;
	std::int32_t m_lastWantedLevel = 0;
	//! The return prompt and the vehicle's mark are up (they come off even without a mission text).
	std::uint8_t m_promptShown = 0;

private:
	//! The live gauges, so a vehicle leaving the game can be dropped by all of them.
	static VehicleConditionGaugeCommand* s_first;
	VehicleConditionGaugeCommand* m_next = nullptr;
};

//! Opcode 6: adds the vehicle condition gauge as a mission objective on the player's vehicle.
class AddVehicleConditionObjectiveCommand : public RecordScriptCommand<SAddVehicleConditionObjectiveRecord>
{
public:
	using RecordScriptCommand::RecordScriptCommand;
	void enter() override;
};

//! Opcode 33: adds a reach objective on an object to the running mission.
class AddReachObjectiveCommand : public RecordScriptCommand<SAddReachObjectiveRecord>
{
public:
	using RecordScriptCommand::RecordScriptCommand;
	//! A tail objective: the first value is the farthest distance, the second the nearest.
	void enter() override;
};

//! Opcode 34: adds an object objective with a radius and a value to the running mission.
class AddObjectObjectiveCommand : public RecordScriptCommand<SAddObjectObjectiveRecord>
{
public:
	using RecordScriptCommand::RecordScriptCommand;
	//! A stay-near objective: the radius is in world units, the value the warning text.
	void enter() override;
};

//! Opcode 74: adds a target-watch objective on an object; abort removes it.
class AddTargetWatchObjectiveCommand : public RecordScriptCommand<SAddTargetWatchObjectiveRecord>
{
public:
	using RecordScriptCommand::RecordScriptCommand;
	void enter() override;
	//! Removes (and deletes) the objective when the mission still holds it.
	void abort() override;

	//! The objective this command created, for abort.
	MissionObjective* m_objective = nullptr;
};

//! Sets the factories of these commands in the table.
void fillObjectivesCommandFactories(ScriptCommandFactory (&table)[kScriptOpcodeCount]);

#endif

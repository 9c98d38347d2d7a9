#ifndef GAME_SCRIPTS_SCRIPTCOMMANDSMISSIONFLOW_H
#define GAME_SCRIPTS_SCRIPTCOMMANDSMISSIONFLOW_H

#include <cstdint>

#include "Game/Scripts/RecordScriptCommand.h"

class LevelObject;

// The mission flow and script control commands. Operations not declared here keep the defaults of ScriptCommand.

//! Opcode 94: stores the mission checkpoint.
class SaveCheckpointCommand : public RecordScriptCommand<SSaveCheckpointRecord>
{
public:
	using RecordScriptCommand::RecordScriptCommand;
	void enter() override;
};

//! Opcode 99: starts a mission and waits until it runs.
class MissionStartCommand : public RecordScriptCommand<SMissionStartRecord>
{
public:
	using RecordScriptCommand::RecordScriptCommand;
	void enter() override;
	bool poll(int elapsedMs) override;
	void skip() override;
	//! The mission this command starts.
	int getMissionId() const { return m_field1; }
};

//! Opcode 100: completes the running mission.
class MissionCompleteCommand : public RecordScriptCommand<SMissionCompleteRecord>
{
public:
	using RecordScriptCommand::RecordScriptCommand;
	void enter() override;
};

//! Opcode 101: sets and shows the running mission's objective text.
class SetObjectiveTextCommand : public RecordScriptCommand<SSetObjectiveTextRecord>
{
public:
	using RecordScriptCommand::RecordScriptCommand;
	void enter() override;
};

//! Opcode 102: reports an achievement event.
class AchievementEventCommand : public RecordScriptCommand<SAchievementEventRecord>
{
public:
	using RecordScriptCommand::RecordScriptCommand;
	void enter() override;
};

//! Opcode 103: does nothing; carries the script's mission id.
class MissionIdMarkerCommand : public RecordScriptCommand<SMissionIdMarkerRecord>
{
public:
	using RecordScriptCommand::RecordScriptCommand;
	//! The mission id the script carries.
	int getMissionId() const { return m_field1; }
};

//! Opcode 128: rewinds a story script.
class ResetScriptCommand : public RecordScriptCommand<SResetScriptRecord>
{
public:
	using RecordScriptCommand::RecordScriptCommand;
	void enter() override;
};

//! Opcode 129: calls a story script as a sub-script and waits for it.
class CallScriptCommand : public RecordScriptCommand<SCallScriptRecord>
{
public:
	using RecordScriptCommand::RecordScriptCommand;
	void enter() override;
};

//! Opcode 130: restores the mission checkpoint unless a mission runs.
class RestoreCheckpointIfFailedCommand : public RecordScriptCommand<SRestoreCheckpointIfFailedRecord>
{
public:
	using RecordScriptCommand::RecordScriptCommand;
	void enter() override;
};

//! Opcode 131: starts a story script.
class RunScriptCommand : public RecordScriptCommand<SRunScriptRecord>
{
public:
	using RecordScriptCommand::RecordScriptCommand;
	void enter() override;
};

//! Opcode 137: removes every objective of the running mission.
class ClearMissionObjectivesCommand : public RecordScriptCommand<SClearMissionObjectivesRecord>
{
public:
	using RecordScriptCommand::RecordScriptCommand;
	void enter() override;
};

//! Opcode 138: adds a timer objective to the running mission.
class AddTimerObjectiveCommand : public RecordScriptCommand<SAddTimerObjectiveRecord>
{
public:
	using RecordScriptCommand::RecordScriptCommand;
	void enter() override;

	//! Copy of field 1.
	std::int32_t m_timeLimit = 0;
};

//! Opcode 142: shows a mission start point and waits for the player to reach it.
class MissionStartPointCommand : public RecordScriptCommand<SMissionStartPointRecord>
{
public:
	using RecordScriptCommand::RecordScriptCommand;
	void enter() override;
	bool poll(int elapsedMs) override;
	//! Puts the player onto the point and takes the point down.
	void skip() override;
	void abort() override;
	void suspend() override;
	void resume() override;
	//! The start point's object name (field 1).
	const char* getStartPointName() const { return m_field1.text; }
};

//! Opcode 143: shows a vehicle start point and waits for the player to arrive in a vehicle.
class VehicleStartPointCommand : public RecordScriptCommand<SVehicleStartPointRecord>
{
public:
	using RecordScriptCommand::RecordScriptCommand;
	void enter() override;
	bool poll(int elapsedMs) override;
	void abort() override;

private:
	//! The driving text was shown since the command began: a player who starts it seated sees it once.
	bool m_drivingTextShown = false;
};

//! Opcode 158: does nothing; carries a label.
class LabelCommand : public RecordScriptCommand<SLabelRecord>
{
public:
	using RecordScriptCommand::RecordScriptCommand;
};

//! Whether the player has reached a start point: metatype 44 only in a vehicle, 57 only on foot,
//! others either way, within its radius. With commit the wanted bounds count too (minimum
//! `valueC`, maximum `valueB`, -1 none) and a reached point is taken down. A missing point is never
//! reached. Shows the message that tells the player what is wrong.
bool arriveAtStartPoint(LevelObject* point, bool commit);

//! Sets the factories of these commands in the table.
void fillMissionFlowCommandFactories(ScriptCommandFactory (&table)[kScriptOpcodeCount]);

#endif

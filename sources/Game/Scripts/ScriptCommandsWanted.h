#ifndef GAME_SCRIPTS_SCRIPTCOMMANDSWANTED_H
#define GAME_SCRIPTS_SCRIPTCOMMANDSWANTED_H

#include <cstdint>

#include "Game/Scripts/RecordScriptCommand.h"

// The wanted-level and checkpoint-race commands. Operations not declared here keep the defaults of ScriptCommand.

//! Opcode 134: sets the wanted level.
class SetWantedLevelCommand : public RecordScriptCommand<SSetWantedLevelRecord>
{
public:
	using RecordScriptCommand::RecordScriptCommand;
	void enter() override;
};

//! Opcode 135: raises the wanted level to at least N.
class RaiseWantedLevelCommand : public RecordScriptCommand<SRaiseWantedLevelRecord>
{
public:
	using RecordScriptCommand::RecordScriptCommand;
	void enter() override;
};

//! Opcode 136: lowers the wanted level to at most N.
class LowerWantedLevelCommand : public RecordScriptCommand<SLowerWantedLevelRecord>
{
public:
	using RecordScriptCommand::RecordScriptCommand;
	void enter() override;
};

//! Opcode 147: waits for a wanted-level condition.
class WaitWantedLevelCommand : public RecordScriptCommand<SWaitWantedLevelRecord>
{
public:
	using RecordScriptCommand::RecordScriptCommand;
	//! Done at the level or above with field 1 set, at the level or below with it clear.
	bool poll(int elapsedMs) override;
};

//! Opcode 148: arms the script manager's wanted-level requirement; abort disarms it.
class RequireWantedLevelCommand : public RecordScriptCommand<SRequireWantedLevelRecord>
{
public:
	using RecordScriptCommand::RecordScriptCommand;
	void enter() override;
	void abort() override;
};

//! Opcode 159: starts the checkpoint race countdown.
class StartRaceCountdownCommand : public RecordScriptCommand<SStartRaceCountdownRecord>
{
public:
	using RecordScriptCommand::RecordScriptCommand;
	//! Ms left of the countdown, then of the start text; shared with the race's wait.
	static std::int32_t raceCountdown;
	//! The whole second last written to the race timer.
	static std::int32_t raceCountdownShown;
	//! Starts the player's race on the path held at the start.
	void enter() override;
	//! Counts 3, 2, 1 on the race timer; done once the race has started.
	bool poll(int elapsedMs) override;
};

//! Opcode 160: adds a vehicle's driver to the checkpoint race.
class AddRaceOpponentCommand : public RecordScriptCommand<SAddRaceOpponentRecord>
{
public:
	using RecordScriptCommand::RecordScriptCommand;
	//! Races the vehicle's driver, spawning one of its driver metatypes for an empty vehicle; a
	//! name that resolves to nothing adds no one.
	void enter() override;
};

//! Opcode 161: waits for the end of the checkpoint race.
class WaitRaceEndCommand : public RecordScriptCommand<SWaitRaceEndRecord>
{
public:
	using RecordScriptCommand::RecordScriptCommand;
	//! Done when the race is won; a lost race fails the mission and stays unfinished.
	bool poll(int elapsedMs) override;
	//! Gives the wanted level back without ending the race.
	void skip() override;
};

//! Sets the factories of these commands in the table.
void fillWantedCommandFactories(ScriptCommandFactory (&table)[kScriptOpcodeCount]);

#endif

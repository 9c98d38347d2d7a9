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
};

//! Opcode 159: starts the checkpoint race countdown.
class StartRaceCountdownCommand : public RecordScriptCommand<SStartRaceCountdownRecord>
{
public:
	using RecordScriptCommand::RecordScriptCommand;
};

//! Opcode 160: adds a vehicle's driver to the checkpoint race.
class AddRaceOpponentCommand : public RecordScriptCommand<SAddRaceOpponentRecord>
{
public:
	using RecordScriptCommand::RecordScriptCommand;
};

//! Opcode 161: waits for the end of the checkpoint race.
class WaitRaceEndCommand : public RecordScriptCommand<SWaitRaceEndRecord>
{
public:
	using RecordScriptCommand::RecordScriptCommand;
};

//! Sets the factories of these commands in the table.
void fillWantedCommandFactories(ScriptCommandFactory (&table)[kScriptOpcodeCount]);

#endif

#ifndef GAME_SCRIPTS_SCRIPTCOMMANDSVARIABLES_H
#define GAME_SCRIPTS_SCRIPTCOMMANDSVARIABLES_H

#include <cstdint>

#include "Game/Scripts/RecordScriptCommand.h"

// The script variable commands. Operations not declared here keep the defaults of ScriptCommand.

//! Opcode 166: stores a value in a script variable.
class SetScriptVariableCommand : public RecordScriptCommand<SSetScriptVariableRecord>
{
public:
	using RecordScriptCommand::RecordScriptCommand;
	//! Sets the variable and records the pair for the save; an index outside the table is ignored.
	void enter() override;
};

//! Opcode 167: re-applies the recorded variable assignments and waits for a variable value.
class WaitScriptVariableCommand : public RecordScriptCommand<SWaitScriptVariableRecord>
{
public:
	using RecordScriptCommand::RecordScriptCommand;
	//! Replays every recorded assignment in order.
	void enter() override;
	//! Done once the variable holds the wanted value; at once for an index outside the table.
	bool poll(int elapsedMs) override;
	//! Writes field 2 into variable field 1 of the table, without recording; false (one log line)
	//! when field 1 is outside the table.
	bool apply(std::int32_t* variables, int count) const;
};

//! Sets the factories of these commands in the table.
void fillVariablesCommandFactories(ScriptCommandFactory (&table)[kScriptOpcodeCount]);

#endif

#ifndef GAME_SCRIPTS_SCRIPTCOMMANDFACTORYTABLE_H
#define GAME_SCRIPTS_SCRIPTCOMMANDFACTORYTABLE_H

class Script;
class ScriptCommand;

//! Builds the command of one opcode for its owning script; the record is still unread.
using ScriptCommandFactory = ScriptCommand* (*)(Script* owner);

//! Opcodes 0 to 167; the bank loader stops at any other value.
constexpr int kScriptOpcodeCount = 168;

//! Allocation tag of every command object.
constexpr const char* kScriptCommandsTag = "sources/Game/Scripts/ScriptCommands";

//! Fills the 168 entries: null at 14, 114, 132 and 133, which have no command.
void fillScriptCommandFactoryTable(ScriptCommandFactory (&table)[kScriptOpcodeCount]);

//! The factory of an opcode, or null for an opcode without a command or outside 0 to 167.
ScriptCommandFactory getScriptCommandFactory(int opcode);

//! Commands come from MemAlloc kind 1 under kScriptCommandsTag: runs the destructor and frees the
//! block. Null-safe.
void destroyScriptCommand(ScriptCommand* command);

#endif

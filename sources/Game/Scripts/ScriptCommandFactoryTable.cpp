#include "Game/Scripts/ScriptCommandFactoryTable.h"

#include "Game/Scripts/ScriptCommand.h"

#include "memory/TrackedAllocator.h"

void fillScriptCommandFactoryTable(ScriptCommandFactory (&table)[kScriptOpcodeCount])
{
	for (ScriptCommandFactory& entry : table)
		entry = nullptr;
}

ScriptCommandFactory getScriptCommandFactory(int opcode)
{
	(void)opcode;
	return nullptr;
}

void destroyScriptCommand(ScriptCommand* command)
{
	if (!command)
		return;
	command->~ScriptCommand();
	MemFree(command, EMK_OBJECT);
}

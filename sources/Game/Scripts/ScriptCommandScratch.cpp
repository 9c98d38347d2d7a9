/*
 * Destroys a script command and frees its block, ignoring null.
 */
#include "Game/Scripts/ScriptCommandScratch.h"

#include "memory/TrackedAllocator.h"

void destroyScriptCommand(ScriptCommand* command)
{
	if (command == nullptr)
		return;
	command->~ScriptCommand();
	MemFree(command, EMK_OBJECT);
}

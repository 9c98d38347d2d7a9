/*
 * Maps an opcode to the function that builds its command, and destroys commands again. The table
 * is filled on the first lookup by one call per command family, after which lookups only index it.
 */
#include "Game/Scripts/ScriptCommandFactoryTable.h"

#include "Game/Scripts/ScriptCommand.h"
#include "Game/Scripts/ScriptCommands.h"
#include "Game/Scripts/RecordScriptCommand.h"
#include "lumora/os/Printer.h"
#include "memory/TrackedAllocator.h"

void fillScriptCommandFactoryTable(ScriptCommandFactory (&table)[kScriptOpcodeCount])
{
	// Cleared before the families register, so an opcode that none of them claims stays null.
	for (ScriptCommandFactory& entry : table)
		entry = nullptr;
	fillSubjectCommandFactories(table);
	fillMovementCommandFactories(table);
	fillDrivingCommandFactories(table);
	fillVehicleEntryCommandFactories(table);
	fillAnimationCommandFactories(table);
	fillCombatCommandFactories(table);
	fillObjectivesCommandFactories(table);
	fillCameraCommandFactories(table);
	fillDialogueCommandFactories(table);
	fillMissionFlowCommandFactories(table);
	fillWorldObjectsCommandFactories(table);
	fillWaitCommandFactories(table);
	fillWantedCommandFactories(table);
	fillVariablesCommandFactories(table);
}

ScriptCommandFactory getScriptCommandFactory(int opcode)
{
	static ScriptCommandFactory table[kScriptOpcodeCount];
	// Initialising this static runs the fill exactly once, before the first read of the table.
	static const bool filled = (fillScriptCommandFactoryTable(table), true);
	(void)filled;
	if (opcode < 0 || opcode >= kScriptOpcodeCount)
		return nullptr;
	return table[opcode];
}

void destroyScriptCommand(ScriptCommand* command)
{
	if (!command)
		return;
	// The destructor is virtual, so the derived command's members are released before the block is
	// freed.
	command->~ScriptCommand();
	MemFree(command, EMK_OBJECT);
}

void logScriptCommandOutOfMemory(int opcode)
{
	lumora::os::Printer::logf(lumora::ELL_ERROR, "script command %d: out of memory", opcode);
}

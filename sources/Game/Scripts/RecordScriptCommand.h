#ifndef GAME_SCRIPTS_RECORDSCRIPTCOMMAND_H
#define GAME_SCRIPTS_RECORDSCRIPTCOMMAND_H

#include <new>

#include "Game/Scripts/ScriptCommand.h"
#include "Game/Scripts/ScriptCommandFactoryTable.h"
#include "Generated/ScriptCommandRecords.h"
#include "memory/TrackedAllocator.h"

//! The coupling of a command to its opcode's record: the command base first, the record second.
//! It answers the record's opcode and reads the record; the record's destructor frees its strings.
//! The command classes proper derive from it and override the behaviour operations.
template <class Record>
class RecordScriptCommand : public ScriptCommand, public Record
{
public:
	static constexpr int kOpcode = Record::kOpcode;

	explicit RecordScriptCommand(Script* owner) : ScriptCommand(owner) {}

	int getOpcode() const override { return this->m_opcode; }
	bool read(CRecordReader& in) override { return Record::read(in); }
};

//! One log line: no block for a command of that opcode.
void logScriptCommandOutOfMemory(int opcode);

//! The factory of a command class: a block of MemAlloc kind 1 under the commands' tag, the command
//! built in it for its owner with every field defined and no string block. Null (one log line) only
//! when the heap is exhausted.
template <class Command>
ScriptCommand* createScriptCommand(Script* owner)
{
	void* block = MemAlloc(sizeof(Command), kScriptCommandsTag, __LINE__, EMK_OBJECT);
	if (!block)
	{
		logScriptCommandOutOfMemory(Command::kOpcode);
		return nullptr;
	}
	return new (block) Command(owner);
}

#endif

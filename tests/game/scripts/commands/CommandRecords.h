#ifndef KESTRANE_TESTS_GAME_SCRIPTS_COMMANDS_COMMANDRECORDS_H
#define KESTRANE_TESTS_GAME_SCRIPTS_COMMANDS_COMMANDRECORDS_H

#include <cstdint>
#include <cstring>

#include "Game/Scripts/Script.h"
#include "Game/Scripts/ScriptCommandFactoryTable.h"
#include "Generated/RecordReader.h"
#include "memory/TrackedAllocator.h"

namespace commandrecords
{
//! A record string the record frees itself.
inline void setText(SRecordString& field, const char* text)
{
	releaseRecordString(field);
	field.length = static_cast<std::int32_t>(std::strlen(text));
	field.text = static_cast<char*>(MemAlloc(static_cast<std::uint32_t>(field.length) + 1, "test", __LINE__, EMK_ARRAY));
	std::memcpy(field.text, text, static_cast<std::size_t>(field.length) + 1);
}

//! A command of the opcode's own class for the script, which takes it; null once the script is full.
template <class Command>
Command* addCommand(Script& script)
{
	ScriptCommandFactory factory = getScriptCommandFactory(Command::kOpcode);
	auto* command = static_cast<Command*>(factory(&script));
	// A full script drops the command: the test then stops at a null instead of a freed block.
	return script.addCommand(command) ? command : nullptr;
}
} // namespace commandrecords

#endif

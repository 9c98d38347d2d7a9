/*
 * Turns a script name, or the script's subject, into a Character. Both entry points first obtain a
 * LevelObject, which may be null, and pass it to one shared helper that casts it and logs the
 * first failure.
 */
#include "Game/Scripts/ScriptCharacterLookup.h"

#include "Game/Kestrane/Character.h"
#include "Game/Scripts/Script.h"
#include "Game/Scripts/ScriptObjectNames.h"
#include "Generated/RecordReader.h"
#include "lumora/os/Printer.h"

namespace
{
Character* asCharacter(LevelObject* object, const char* name, int opcode, bool& warned)
{
	// The cast of a null object is null, so a failed lookup and a wrong kind share this path.
	auto* character = dynamic_cast<Character*>(object);
	if (character == nullptr && !warned)
	{
		warned = true;
		lumora::os::Printer::logf(lumora::ELL_WARNING, "script opcode %d: \"%s\" is %s; nothing done", opcode, name,
								  object == nullptr ? "nothing" : "not a character");
	}
	return character;
}
} // namespace

Character* resolveScriptCharacter(const Script* script, const SRecordString& name, int opcode, bool& warned)
{
	const char* text = name.text != nullptr ? name.text : "";
	LevelObject* object = name.text != nullptr ? resolveScriptObject(script, name.text) : nullptr;
	return asCharacter(object, text, opcode, warned);
}

Character* scriptSubjectCharacter(const Script* script, int opcode, bool& warned)
{
	return asCharacter(script != nullptr ? script->getSubject() : nullptr, "Subject", opcode, warned);
}

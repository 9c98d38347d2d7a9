/*
 * Turns the names in script records, and a script's own subject, into the characters and vehicles
 * that commands act on. Each lookup resolves an object through the script, narrows it by category
 * or dynamic cast, and sends a null result to one shared log function. The caller owns the flag
 * that silences repeats, and no pointer is kept between calls.
 */
#include "Game/Scripts/DrivingCommandObjects.h"

#include "Game/Kestrane/Character.h"
#include "Game/Kestrane/Vehicle/Vehicle.h"
#include "Game/Scripts/Script.h"
#include "Game/Scripts/ScriptObjectNames.h"
#include "lumora/os/Printer.h"

namespace
{
const char* textOf(const SRecordString& name)
{
	return name.text != nullptr ? name.text : "";
}

Character* asCharacter(LevelObject* object)
{
	if (object == nullptr || !LevelObject::isCharacterCategory(object->getCategory()))
		return nullptr;
	// The category only admits the object; the cast decides, so one of a character category that
	// is no Character still gives null.
	return dynamic_cast<Character*>(object);
}
} // namespace

void logScriptObjectMissing(bool& logged, const char* command, const char* wanted, const char* name)
{
	if (logged)
		return;
	// Nothing here resets the flag, so lookups sharing one flag log a single line between them.
	logged = true;
	lumora::os::Printer::logf(lumora::ELL_WARNING, "%s: \"%s\" is no %s; the command does nothing", command,
							  name != nullptr ? name : "", wanted);
}

Character* scriptCharacterNamed(const Script* script, const SRecordString& name, bool& logged, const char* command)
{
	Character* found = name.text != nullptr ? asCharacter(resolveScriptObject(script, name.text)) : nullptr;
	if (found == nullptr)
		logScriptObjectMissing(logged, command, "character", textOf(name));
	return found;
}

Vehicle* scriptVehicleNamed(const Script* script, const SRecordString& name, bool& logged, const char* command)
{
	LevelObject* object = name.text != nullptr ? resolveScriptObject(script, name.text) : nullptr;
	auto* found = object != nullptr ? dynamic_cast<Vehicle*>(object) : nullptr;
	if (found == nullptr)
		logScriptObjectMissing(logged, command, "vehicle", textOf(name));
	return found;
}

Vehicle* scriptSeatedVehicle(const Script* script, const SRecordString& name, bool& logged, const char* command,
							 Character** seated)
{
	Character* character = name.text != nullptr ? asCharacter(resolveScriptObject(script, name.text)) : nullptr;
	Vehicle* ride = character != nullptr && character->isSeatedInVehicle() ? character->rideVehicle() : nullptr;
	if (ride == nullptr)
		logScriptObjectMissing(logged, command, "character in a vehicle", textOf(name));
	// Written on failure too: a character found on foot gives null here, so a caller gets both the
	// character and the vehicle or neither.
	if (seated != nullptr)
		*seated = ride != nullptr ? character : nullptr;
	return ride;
}

Character* scriptSubjectCharacter(const Script* script, bool& logged, const char* command)
{
	Character* found = script != nullptr ? asCharacter(script->getSubject()) : nullptr;
	if (found == nullptr)
		logScriptObjectMissing(logged, command, "character", "Subject");
	return found;
}

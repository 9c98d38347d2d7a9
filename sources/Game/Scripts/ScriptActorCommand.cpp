/*
 * Finds the objects that script commands act on. Names are resolved in the context of a script,
 * then narrowed to a character or a vehicle by run-time type, and a mismatch gives null. The
 * lookups that take a logged flag warn once per flag, so a command that repeats its lookup in
 * every update does not flood the log. The flag belongs to the caller and is not reset here.
 */
#include "Game/Scripts/ScriptActorCommand.h"

#include "Game/Characters/Character.h"
#include "Game/Player/Player.h"
#include "Game/Vehicles/Vehicle.h"
#include "Game/Scripts/ScriptManager.h"
#include "lumora/os/Printer.h"

namespace scriptactor
{
Character* asCharacter(LevelObject* object)
{
	// By class, not category: an object built without a metatype has none.
	return object != nullptr ? dynamic_cast<Character*>(object) : nullptr;
}

Vehicle* asVehicle(LevelObject* object)
{
	// The object must report itself a vehicle and also pass the cast below.
	if (object == nullptr || !object->isVehicle())
		return nullptr;
	return dynamic_cast<Vehicle*>(object);
}

Character* driverOf(Vehicle* vehicle)
{
	return vehicle != nullptr ? asCharacter(vehicle->getDriver()) : nullptr;
}

Character* playerCharacter()
{
	Player* player = Player::currentPlayer;
	return player != nullptr ? asCharacter(player->getCharacter()) : nullptr;
}

void sendEvent(LevelObject* object, int id, int value)
{
	if (object != nullptr)
		object->setProperty(id, value);
}

bool inCinematic()
{
	const ScriptManager* manager = ScriptManager::getInstance();
	return manager != nullptr && manager->isInCinematic();
}

void logMissing(int opcode, const char* kind, const char* name)
{
	// A null name is printed as an empty string, since %s needs a valid pointer.
	lumora::os::Printer::logf(lumora::ELL_WARNING, "script command %d: \"%s\" is no %s; nothing done", opcode,
							  name != nullptr ? name : "", kind);
}

void logMissingOnce(bool& logged, int opcode, const char* kind, const char* name)
{
	if (logged)
		return;
	logged = true;
	logMissing(opcode, kind, name);
}

Character* characterNamed(const Script* script, const SRecordString& name, int opcode, bool& logged)
{
	// A null name skips the lookup and counts as missing.
	Character* found = name.text != nullptr ? asCharacter(resolveScriptObject(script, name.text)) : nullptr;
	if (found == nullptr)
		logMissingOnce(logged, opcode, "character", name.text);
	return found;
}

Vehicle* vehicleNamed(const Script* script, const SRecordString& name, int opcode, bool& logged)
{
	Vehicle* found = name.text != nullptr ? asVehicle(resolveScriptObject(script, name.text)) : nullptr;
	if (found == nullptr)
		logMissingOnce(logged, opcode, "vehicle", name.text);
	return found;
}

Vehicle* seatedVehicle(const Script* script, const SRecordString& name, int opcode, bool& logged, Character** seated)
{
	Character* character = name.text != nullptr ? asCharacter(resolveScriptObject(script, name.text)) : nullptr;
	// A missing character, one on foot and one without a ride all end as null and share one log
	// text.
	Vehicle* ride = character != nullptr && character->isSeatedInVehicle() ? character->rideVehicle() : nullptr;
	if (ride == nullptr)
		logMissingOnce(logged, opcode, "character in a vehicle", name.text);
	// Written on failure too, so the caller is not left with an old pointer: character and vehicle
	// are either both set or both null.
	if (seated != nullptr)
		*seated = ride != nullptr ? character : nullptr;
	return ride;
}

Character* seatedCharacter(const Script* script, const SRecordString& name, int opcode, bool& logged)
{
	Character* seated = nullptr;
	// The vehicle is dropped on purpose; the character comes back through the last argument.
	seatedVehicle(script, name, opcode, logged, &seated);
	return seated;
}

Character* subjectCharacter(const Script* script, int opcode, bool& logged)
{
	Character* found = script != nullptr ? asCharacter(script->getSubject()) : nullptr;
	if (found == nullptr)
		logMissingOnce(logged, opcode, "character", "Subject");
	// The subject is not looked up by name, so the log line shows the word "Subject" instead.
	return found;
}
} // namespace scriptactor

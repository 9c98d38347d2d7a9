#ifndef GAME_SCRIPTS_SCRIPTACTORCOMMAND_H
#define GAME_SCRIPTS_SCRIPTACTORCOMMAND_H

#include <cstdint>

#include "Game/Scripts/RecordScriptCommand.h"
#include "Game/Scripts/Script.h"
#include "Game/Scripts/ScriptObjectNames.h"

class Character;
class LevelObject;
class Vehicle;

//! What the character commands share: a record's name turned into an object of the kind the
//! command needs. A name that gives nothing or the wrong kind is logged once per command (AI
//! scripts reach the same command every frame) and the caller does nothing for it.
namespace scriptactor
{
//! The object as a character; null for none or another kind.
Character* asCharacter(LevelObject* object);
//! The object as a vehicle; null for none or another kind.
Vehicle* asVehicle(LevelObject* object);
//! The driver of a vehicle as a character; null without one.
Character* driverOf(Vehicle* vehicle);
//! The current player's character; null without a player.
Character* playerCharacter();
//! A character's AI event: the property of the same number.
void sendEvent(LevelObject* object, int id, int value);
//! Whether the story is in a cinematic.
bool inCinematic();
//! One log line: the command of the opcode found no object of the kind for the name.
void logMissing(int opcode, const char* kind, const char* name);
} // namespace scriptactor

//! A record command that resolves its names into characters and vehicles.
template <class Record>
class ScriptActorCommand : public RecordScriptCommand<Record>
{
public:
	using RecordScriptCommand<Record>::RecordScriptCommand;

	//! A logged miss this command already reported.
	std::uint8_t m_missLogged = 0;

protected:
	LevelObject* object(const SRecordString& name) const;
	//! The character the name gives, else null with the command's one log line.
	Character* character(const SRecordString& name);
	//! The vehicle the name gives, else null with the command's one log line.
	Vehicle* vehicle(const SRecordString& name);
	//! The script's subject as a character, else null with the command's one log line.
	Character* subjectCharacter();
	void missing(const char* kind, const char* name);
	//! True the first time only: the command's one log line for bad input is still to be written.
	bool firstMiss();
};

template <class Record>
LevelObject* ScriptActorCommand<Record>::object(const SRecordString& name) const
{
	return name.text != nullptr ? resolveScriptObject(this->script, name.text) : nullptr;
}

template <class Record>
Character* ScriptActorCommand<Record>::character(const SRecordString& name)
{
	Character* found = scriptactor::asCharacter(object(name));
	if (found == nullptr)
		missing("character", name.text);
	return found;
}

template <class Record>
Vehicle* ScriptActorCommand<Record>::vehicle(const SRecordString& name)
{
	Vehicle* found = scriptactor::asVehicle(object(name));
	if (found == nullptr)
		missing("vehicle", name.text);
	return found;
}

template <class Record>
Character* ScriptActorCommand<Record>::subjectCharacter()
{
	Character* found = scriptactor::asCharacter(this->script != nullptr ? this->script->getSubject() : nullptr);
	if (found == nullptr)
		missing("character", "Subject");
	return found;
}

template <class Record>
void ScriptActorCommand<Record>::missing(const char* kind, const char* name)
{
	if (firstMiss())
		scriptactor::logMissing(this->getOpcode(), kind, name);
}

template <class Record>
bool ScriptActorCommand<Record>::firstMiss()
{
	if (m_missLogged != 0)
		return false;
	m_missLogged = 1;
	return true;
}

#endif

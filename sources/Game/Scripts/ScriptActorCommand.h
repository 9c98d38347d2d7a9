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
//! The same line, written only while `logged` is false, which it then becomes: one per command.
void logMissingOnce(bool& logged, int opcode, const char* kind, const char* name);
//! The name's character (a person of any category), else null with the command's one log line.
Character* characterNamed(const Script* script, const SRecordString& name, int opcode, bool& logged);
//! The name's vehicle, else null with the command's one log line.
Vehicle* vehicleNamed(const Script* script, const SRecordString& name, int opcode, bool& logged);
//! The vehicle the name's character sits in (driving or riding), else null; the character goes to
//! `seated` when there is one.
Vehicle* seatedVehicle(const Script* script, const SRecordString& name, int opcode, bool& logged,
					   Character** seated = nullptr);
//! The name's character when it sits in a vehicle (driving or riding), else null with the command's
//! one log line.
Character* seatedCharacter(const Script* script, const SRecordString& name, int opcode, bool& logged);
//! The script's subject as a character, else null with the command's one log line.
Character* subjectCharacter(const Script* script, int opcode, bool& logged);
} // namespace scriptactor

//! A record command that resolves its names into characters and vehicles.
template <class Record>
class ScriptActorCommand : public RecordScriptCommand<Record>
{
public:
	using RecordScriptCommand<Record>::RecordScriptCommand;

	//! A logged miss this command already reported.
	bool m_missLogged = false;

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
	return scriptactor::characterNamed(this->script, name, this->getOpcode(), m_missLogged);
}

template <class Record>
Vehicle* ScriptActorCommand<Record>::vehicle(const SRecordString& name)
{
	return scriptactor::vehicleNamed(this->script, name, this->getOpcode(), m_missLogged);
}

template <class Record>
Character* ScriptActorCommand<Record>::subjectCharacter()
{
	return scriptactor::subjectCharacter(this->script, this->getOpcode(), m_missLogged);
}

template <class Record>
void ScriptActorCommand<Record>::missing(const char* kind, const char* name)
{
	scriptactor::logMissingOnce(m_missLogged, this->getOpcode(), kind, name);
}

template <class Record>
bool ScriptActorCommand<Record>::firstMiss()
{
	if (m_missLogged)
		return false;
	m_missLogged = true;
	return true;
}

#endif

#ifndef GAME_SCRIPTS_DRIVINGCOMMANDOBJECTS_H
#define GAME_SCRIPTS_DRIVINGCOMMANDOBJECTS_H

#include "Generated/RecordReader.h"

class Character;
class LevelObject;
class Script;
class Vehicle;

// What the driving and vehicle-entry commands act on, resolved from a record's name at each use.
// A name that gives nothing of the kind wanted answers null and logs one line, only the first time
// for that command (`logged` is the command's own flag): AI scripts run every frame.

//! The name's character (a person of any category), else null.
Character* scriptCharacterNamed(const Script* script, const SRecordString& name, bool& logged, const char* command);
//! The name's vehicle, else null.
Vehicle* scriptVehicleNamed(const Script* script, const SRecordString& name, bool& logged, const char* command);
//! The vehicle the name's character sits in (driving or riding), else null; the character goes to
//! `seated` when there is one.
Vehicle* scriptSeatedVehicle(const Script* script, const SRecordString& name, bool& logged, const char* command,
							 Character** seated = nullptr);
//! The subject as a character, else null (the same one log line).
Character* scriptSubjectCharacter(const Script* script, bool& logged, const char* command);
//! The one log line: the command, what it wanted and the name that gave nothing of it.
void logScriptObjectMissing(bool& logged, const char* command, const char* wanted, const char* name);

#endif

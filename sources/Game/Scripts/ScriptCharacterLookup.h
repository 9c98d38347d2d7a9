#ifndef GAME_SCRIPTS_SCRIPTCHARACTERLOOKUP_H
#define GAME_SCRIPTS_SCRIPTCHARACTERLOOKUP_H

class Character;
class LevelObject;
class Script;
struct SRecordString;

//! The character a command's name gives in its script, or null when the name gives nothing or an
//! object of another kind. AI scripts run every frame, so the failure is logged only while `warned`
//! is still false, which it then becomes: one line per command.
Character* resolveScriptCharacter(const Script* script, const SRecordString& name, int opcode, bool& warned);
//! The same for the script's subject (commands whose name is not used).
Character* scriptSubjectCharacter(const Script* script, int opcode, bool& warned);

#endif

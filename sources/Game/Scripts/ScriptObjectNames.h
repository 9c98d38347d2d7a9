#ifndef GAME_SCRIPTS_SCRIPTOBJECTNAMES_H
#define GAME_SCRIPTS_SCRIPTOBJECTNAMES_H

class LevelObject;
class Script;

//! The object a command's name gives in that script: the role words ("Player", "Null",
//! "Subject", "Source", "Destination", "GuardZone", "Cover", "Target", "Vehicle",
//! "FollowTargetVehicle", "FollowTargetTarget", "Teleport"; exact, case kept) read the script's
//! subject and the players, any other name goes to `ScriptManager::findObjectByName`. Null when
//! nothing answers, for a null name, and for the roles of a script without subject. Nothing is
//! cached: commands call it at each use.
LevelObject* resolveScriptObject(const Script* script, const char* name);

#endif

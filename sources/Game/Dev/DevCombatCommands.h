#ifndef GAME_DEV_DEVCOMBATCOMMANDS_H
#define GAME_DEV_DEVCOMBATCOMMANDS_H

#include <string>
#include <vector>

#include "Game/Dev/DevScript.h"

class Character;
class LevelObject;

//! The developer script's combat command "impact NAME VEHICLE SPEED". A failure is one warning
//! line and changes nothing.
class DevCombatCommands
{
public:
	//! Reads the words of an impact line (the tick and the command first) into the command: the
	//! character's name, the vehicle's name in `source` and a finite speed of 0 or more in km/h.
	//! The reason it is refused, empty when it was read.
	static std::string readImpact(const std::vector<std::string>& words, DevScript::SCommand& command);
	//! The vehicle strikes the character as the contact listener reports it: the impact velocity
	//! runs along the vehicle's facing at the command's speed, the vehicle moving at that speed.
	static void impact(const DevScript::SCommand& command, Character* character, LevelObject* vehicle);
};

#endif

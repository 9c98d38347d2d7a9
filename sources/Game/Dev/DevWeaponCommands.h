#ifndef GAME_DEV_DEVWEAPONCOMMANDS_H
#define GAME_DEV_DEVWEAPONCOMMANDS_H

#include "Game/Dev/DevScript.h"

class Character;
class LevelObject;

//! The developer script's commands of the firing range: "give", "lock" and the character's
//! "place". Each failure is one warning line and changes nothing.
class DevWeaponCommands
{
public:
	//! The current player is given the weapon (with its ammunition), the counter then set to the
	//! command's ammunition when it names one.
	static void give(const DevScript::SCommand& command);
	//! The current player locks on to the object, or releases his lock for none.
	static void lock(const DevScript::SCommand& command, LevelObject* object);
	//! The character stands at the point on the navigation triangle under it (at the triangle's
	//! height), turned to the command's compass heading; off the mesh it keeps its height. The
	//! current player's on-foot camera is put behind him.
	static void placeCharacter(const DevScript::SCommand& command, Character& character);
};

#endif

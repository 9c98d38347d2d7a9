#ifndef GAME_DEV_DEVLEVELCOMMANDS_H
#define GAME_DEV_DEVLEVELCOMMANDS_H

#include <string>
#include <vector>

#include "Game/Dev/DevScript.h"

//! The developer script's level commands: what the far-despawn test and a second load are shown on.
//! "driver VEHICLE [NAME]" seats a driver from the vehicle's own list in it, as the spawner does
//! (the vehicle enabled so the far-despawn test walks it), named NAME when given; "spawn METATYPE
//! NAME X Y" brings an object of that template into play at the point, named; "reload-level" takes
//! the level down and loads it again through the loading and splash screens; "ambient 0|1" stops or
//! restarts the ambient spawner, as the scripts' switch does.
class DevLevelCommands
{
public:
	//! The reason the line is refused, empty when it was read.
	static std::string read(const std::vector<std::string>& words, DevScript::SCommand& command);
	//! Each names what it could not find in one warning line and does nothing else.
	static void run(const DevScript::SCommand& command);
};

#endif

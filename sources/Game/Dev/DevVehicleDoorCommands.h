#ifndef GAME_DEV_DEVVEHICLEDOORCOMMANDS_H
#define GAME_DEV_DEVVEHICLEDOORCOMMANDS_H

#include <string>
#include <vector>

#include "Game/Dev/DevScript.h"

//! The developer script's "door NAME left|right open|close": the named vehicle's door starts to
//! open or to close as when a character works it (its clip, its sounds, its end callback).
class DevVehicleDoorCommands
{
public:
	//! The reason the line is refused, empty when it was read into command (amount 1 left, 0
	//! right; kind 1 open, 0 close).
	static std::string read(const std::vector<std::string>& words, DevScript::SCommand& command);
	//! False with a log line when no vehicle has the name.
	static bool run(const DevScript::SCommand& command);
};

#endif

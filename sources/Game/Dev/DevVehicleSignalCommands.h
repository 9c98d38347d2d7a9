#ifndef GAME_DEV_DEVVEHICLESIGNALCOMMANDS_H
#define GAME_DEV_DEVVEHICLESIGNALCOMMANDS_H

#include <string>
#include <vector>

#include "Game/Dev/DevScript.h"

//! The developer script's "signal NAME 0|1": the vehicle's signal switched as the AI event does,
//! its loop sound following on the vehicle's next frames.
class DevVehicleSignalCommands
{
public:
	//! The reason the line is refused, empty when it was read into command (the switch in `amount`).
	static std::string read(const std::vector<std::string>& words, DevScript::SCommand& command);
	//! False with a log line when no vehicle has the name.
	static bool run(const DevScript::SCommand& command);
};

#endif

#ifndef GAME_DEV_DEVRENTALCOMMANDS_H
#define GAME_DEV_DEVRENTALCOMMANDS_H

#include <string>
#include <vector>

#include "Game/Dev/DevScript.h"

//! The developer script's car rental: "rent N" rents entry N of the rental table at a rental
//! point's price, as a "yes" to the city rental's "Confirm" does.
class DevRentalCommands
{
public:
	//! The reason the line is refused, empty when it was read into command (the entry in amount).
	static std::string read(const std::vector<std::string>& words, DevScript::SCommand& command);
	static void run(const DevScript::SCommand& command);
};

#endif

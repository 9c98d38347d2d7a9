#ifndef GAME_DEV_DEVCLOCKCOMMANDS_H
#define GAME_DEV_DEVCLOCKCOMMANDS_H

#include <string>
#include <vector>

#include "Game/Dev/DevScript.h"

//! The developer script's clock command: "hour H" sets the game clock to H:00 (0 to 23), from
//! where it runs on as before.
class DevClockCommands
{
public:
	static constexpr int kLastHour = 23;

	//! The reason the line is refused, empty when it was read into command (the hour in amount).
	static std::string read(const std::vector<std::string>& words, DevScript::SCommand& command);
	static void run(const DevScript::SCommand& command);
};

#endif

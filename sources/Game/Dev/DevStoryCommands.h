#ifndef GAME_DEV_DEVSTORYCOMMANDS_H
#define GAME_DEV_DEVSTORYCOMMANDS_H

#include <string>
#include <vector>

#include "Game/Dev/DevScript.h"

//! The developer script's story commands, run from the main menu as its first two buttons do:
//! "new-game" starts a new story, "continue" loads the save (a new story without one); both then
//! leave the menu into the town.
class DevStoryCommands
{
public:
	//! The reason the line is refused, empty when it was read.
	static std::string read(const std::vector<std::string>& words, DevScript::SCommand& command);
	static void run(const DevScript::SCommand& command);
};

#endif

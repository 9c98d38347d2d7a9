#ifndef GAME_DEV_DEVNODECOMMANDS_H
#define GAME_DEV_DEVNODECOMMANDS_H

#include <string>
#include <vector>

#include "Game/Dev/DevScript.h"

//! The developer script's scene-node command: "node UID 0|1" hides (0) or shows (1) the scene node
//! of that UID, with everything under it; a UID no node has leaves one log line.
class DevNodeCommands
{
public:
	//! The reason the line is refused, empty when it was read into command (the UID in name, the
	//! switch in amount).
	static std::string read(const std::vector<std::string>& words, DevScript::SCommand& command);
	static void run(const DevScript::SCommand& command);
};

#endif

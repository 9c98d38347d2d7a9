#ifndef GAME_PERSISTENCE_MISSIONCHECKPOINT_H
#define GAME_PERSISTENCE_MISSIONCHECKPOINT_H

#include <cstdint>

class MissionManager;
class Script;

//! Where a mission script marked its checkpoint: the player's place and the script's position.
//! The pointers are not owned.
struct SMissionCheckpoint
{
	float position[3] = {};
	float rotation[4] = {0.0f, 0.0f, 0.0f, 1.0f};
	Script* script = nullptr;
	std::int32_t programCounter = -1;
	MissionManager* missionManager = nullptr;
	std::int32_t missionId = -1;
	std::uint8_t stored = 0;
};

#endif

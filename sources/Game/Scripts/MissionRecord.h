#ifndef GAME_SCRIPTS_MISSIONRECORD_H
#define GAME_SCRIPTS_MISSIONRECORD_H

#include <cstdint>

//! One story mission of "./Missions.gmap", fields in file order.
struct MissionRecord
{
	std::int32_t cashReward = 0;
	//! 1 to 8 in a sound file; anything else never indexes the completion masks.
	std::int32_t chapter = 0;
	std::int32_t completeText = 0;
	//! Portrait frame of the mission giver; "Nobody" shows a question mark.
	const char* npcIcon = nullptr;
	std::int32_t mapText = 0;
	std::int32_t locationText = 0;
	//! 1 to 5 within the mission.
	std::int32_t part = 0;
	//! From 1 within its chapter.
	std::int32_t missionNumber = 0;
	std::int32_t titleText = 0;
	std::int32_t objectiveText = 0;
	std::int32_t typeText = 0;
};

#endif

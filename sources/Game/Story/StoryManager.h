#ifndef GAME_STORY_STORYMANAGER_H
#define GAME_STORY_STORYMANAGER_H

#include <cstdint>

#include "Game/Scripts/MissionManager.h"

//! Stands in for the story manager until the story is built: it holds the mission manager and
//! its first flag byte, which tests set.
class StoryManager
{
public:
	static StoryManager* getInstance();
	MissionManager& getMissionManager() { return missions; }
	//! Bit 0 of the first flag byte: the story's tutorials are on.
	bool areTutorialsOn() const { return (firstFlags & 0x1) != 0; }

	std::uint8_t firstFlags = 0;

private:
	MissionManager missions;
};

#endif

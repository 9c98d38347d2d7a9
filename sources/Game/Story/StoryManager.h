#ifndef GAME_STORY_STORYMANAGER_H
#define GAME_STORY_STORYMANAGER_H

#include "Game/Scripts/MissionManager.h"

//! Stands in for the story manager until the story is built: it only holds the mission manager.
class StoryManager
{
public:
	static StoryManager* getInstance();
	MissionManager& getMissionManager() { return missions; }

private:
	MissionManager missions;
};

#endif

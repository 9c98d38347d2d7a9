/*
 * Gives out one manager, built on the first call and kept until the program ends.
 */
#include "Game/Story/StoryManager.h"

StoryManager* StoryManager::getInstance()
{
	static StoryManager instance;
	return &instance;
}

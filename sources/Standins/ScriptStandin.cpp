#include "Standins/ScriptStandin.h"

ScriptManager* ScriptManager::getInstance()
{
	static ScriptManager instance;
	return &instance;
}

StoryManager* StoryManager::getInstance()
{
	static StoryManager instance;
	return &instance;
}

#include "Game/AI/WantedLevelManager.h"

WantedLevelManager* WantedLevelManager::getInstance()
{
	static WantedLevelManager instance;
	return &instance;
}

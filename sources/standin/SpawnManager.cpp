#include "Game/Kestrane/SpawnManager.h"

#include <string>

#include "Game/World/LevelObject.h"
#include "standin/CallRecorder.h"

SpawnManager* SpawnManager::getInstance()
{
	static SpawnManager instance;
	return &instance;
}

void SpawnManager::init()
{
	CallRecorder::Record("SpawnManager::init");
}

void SpawnManager::prepare()
{
	CallRecorder::Record("SpawnManager::prepare");
}

void SpawnManager::reset()
{
	CallRecorder::Record("SpawnManager::reset");
}

void SpawnManager::updateSpawnArea(int dtMs)
{
	if (CallRecorder::Listening())
		CallRecorder::Record("SpawnManager::updateSpawnArea", std::to_string(dtMs));
}

void SpawnManager::collectActiveGroups(std::vector<int>& groups)
{
	(void)groups;
	CallRecorder::Record("SpawnManager::collectActiveGroups");
}

void SpawnManager::updateGroup(int group, int dtMs)
{
	if (CallRecorder::Listening())
		CallRecorder::Record("SpawnManager::updateGroup", std::to_string(group) + " " + std::to_string(dtMs));
}

void SpawnManager::onObjectRemoved(LevelObject* object)
{
	if (CallRecorder::Listening())
		CallRecorder::Record("SpawnManager::onObjectRemoved",
							 object != nullptr && object->getName() != nullptr ? object->getName() : "");
}

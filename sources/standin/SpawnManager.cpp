/*
 * Queues removed objects and deletes them together at reset; the other calls are only recorded.
 * onObjectRemoved passes ownership to the manager, but the object lives on until the next reset.
 */
#include "Game/Kestrane/SpawnManager.h"

#include <algorithm>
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
	// Taken out first: an object's destructor may call back into the manager.
	std::vector<LevelObject*> doomed;
	// The swap leaves the member list empty, so an object reported by a destructor joins the new
	// list without disturbing the loop and waits for the next reset.
	doomed.swap(removed);
	for (LevelObject* object : doomed)
		delete object;
}

void SpawnManager::updateSpawnArea(int dtMs)
{
	if (CallRecorder::Listening())
		CallRecorder::Record("SpawnManager::updateSpawnArea", std::to_string(dtMs));
}

void SpawnManager::collectActiveGroups(std::vector<int>& groups)
{
	(void)groups;
	// The caller's list is left as it was passed in.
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
	// The search keeps an object from being queued twice, since reset would then delete it twice.
	// Null is recorded but not queued.
	if (object != nullptr && std::find(removed.begin(), removed.end(), object) == removed.end())
		removed.push_back(object);
}

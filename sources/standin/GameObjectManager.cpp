/*
 * Keeps level objects in a fixed set of lists. Each object stores its own list number and
 * position, so it can be unlinked or stepped past without a search, and those two fields must
 * match the lists at all times. An object is in one list at most, since addObject unlinks it
 * first. The manager does not own the objects, and loading from a file only records the call.
 */
#include "Game/World/GameObjectManager.h"

#include <string>

#include "Game/World/LevelObject.h"
#include "lumora/os/Printer.h"
#include "standin/CallRecorder.h"

namespace gameobjectmanagerstandin
{
GameObjectManager* gInstance = nullptr;
}

GameObjectManager::GameObjectManager() = default;

GameObjectManager* GameObjectManager::createInstance()
{
	CallRecorder::Record("GameObjectManager::createInstance");
	if (gameobjectmanagerstandin::gInstance == nullptr)
		gameobjectmanagerstandin::gInstance = new GameObjectManager();
	return gameobjectmanagerstandin::gInstance;
}

GameObjectManager* GameObjectManager::getInstance()
{
	return gameobjectmanagerstandin::gInstance;
}

void GameObjectManager::destroyInstance()
{
	CallRecorder::Record("GameObjectManager::destroyInstance");
	GameObjectManager* manager = gameobjectmanagerstandin::gInstance;
	if (manager == nullptr)
		return;
	// The objects outlive the manager, so each is marked as unlisted; otherwise a later manager
	// would look for it at a place that no longer exists.
	for (auto& list : manager->lists)
		for (LevelObject* object : list)
			object->listIndex = -1;
	delete manager;
	gameobjectmanagerstandin::gInstance = nullptr;
}

std::vector<LevelObject*>& GameObjectManager::getList(int list)
{
	// An unknown list number falls back to kActive. addObject repeats this rule for listIndex, and
	// the two must agree or the stored place would be wrong.
	return lists[list >= 0 && list < kListCount ? list : kActive];
}

LevelObject* GameObjectManager::getNext(const LevelObject* object)
{
	// An object in no list has index -1 and so ends a walk with null.
	if (object == nullptr || object->listIndex < 0 || object->listIndex >= kListCount)
		return nullptr;
	const std::vector<LevelObject*>& list = lists[object->listIndex];
	const std::size_t next = object->listPosition + 1;
	return next < list.size() ? list[next] : nullptr;
}

int GameObjectManager::getObjectType(int metatype) const
{
	return metatype >= 0 && metatype < kMetatypeCount ? objectTypes[metatype] : -1;
}

void GameObjectManager::setObjectType(int metatype, int type)
{
	if (metatype >= 0 && metatype < kMetatypeCount)
		objectTypes[metatype] = type;
}

bool GameObjectManager::loadFirstKindObjects(const char* file)
{
	CallRecorder::Record("GameObjectManager::loadFirstKindObjects", file != nullptr ? file : "");
	return true;
}

bool GameObjectManager::loadObjects(const char* file)
{
	CallRecorder::Record("GameObjectManager::loadObjects", file != nullptr ? file : "");
	return true;
}

bool GameObjectManager::unlink(LevelObject& object)
{
	if (object.listIndex < 0 || object.listIndex >= kListCount)
		return false;
	std::vector<LevelObject*>& list = lists[object.listIndex];
	// The stored place is checked against the list before erasing, so a stale position cannot take
	// out a different object.
	if (object.listPosition >= list.size() || list[object.listPosition] != &object)
	{
		lumora::os::Printer::log("GameObjectManager", "an object's list place is stale", lumora::ELL_ERROR);
		object.listIndex = -1;
		return false;
	}
	list.erase(list.begin() + static_cast<std::ptrdiff_t>(object.listPosition));
	// Everything behind the gap moves down one place and must be renumbered. With A, B, C, D at 0
	// to 3, removing B leaves C at 1 and D at 2.
	for (std::size_t i = object.listPosition; i < list.size(); ++i)
		list[i]->listPosition = i;
	object.listIndex = -1;
	object.listPosition = 0;
	return true;
}

LevelObject* GameObjectManager::removeObject(LevelObject* object)
{
	if (object == nullptr)
		return nullptr;
	if (CallRecorder::Listening())
		CallRecorder::Record("GameObjectManager::removeObject", object->getName() != nullptr ? object->getName() : "");
	// Both values are read now because unlink resets them.
	const int listIndex = object->listIndex;
	const std::size_t position = object->listPosition;
	object->setEnabled(false);
	if (!unlink(*object))
		return nullptr;
	const std::vector<LevelObject*>& list = lists[listIndex];
	// The follower has moved into the vacated position, so a caller walking the list can go on
	// from the returned object. Removing the last one gives null.
	return position < list.size() ? list[position] : nullptr;
}

void GameObjectManager::takeOutOfLists(LevelObject* object)
{
	// Unlike removeObject, this leaves the object's enabled state alone and makes no record.
	if (object != nullptr)
		unlink(*object);
}

void GameObjectManager::addObject(LevelObject* object, int list)
{
	if (object == nullptr)
		return;
	// Unlinking comes before the size is read. Adding A again to a list of A, B, C first leaves B,
	// C, and A then gets position 2; with the size read earlier it would get 3.
	unlink(*object);
	std::vector<LevelObject*>& target = getList(list);
	object->listIndex = list >= 0 && list < kListCount ? list : kActive;
	object->listPosition = target.size();
	target.push_back(object);
}

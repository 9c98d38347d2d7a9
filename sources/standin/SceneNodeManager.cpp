/*
 * Holds one lazily created instance and records the calls made on it, without touching a scene
 * node. After destroyInstance the next getInstance builds a new object, so pointers kept from
 * before must not be used.
 */
#include "Game/World/SceneNodeManager.h"

#include <string>

#include "standin/CallRecorder.h"

namespace
{
SceneNodeManager* gSceneNodeManagerInstance = nullptr;
}

SceneNodeManager* SceneNodeManager::getInstance()
{
	if (gSceneNodeManagerInstance == nullptr)
		gSceneNodeManagerInstance = new SceneNodeManager();
	return gSceneNodeManagerInstance;
}

void SceneNodeManager::destroyInstance()
{
	CallRecorder::Record("SceneNodeManager::destroyInstance");
	delete gSceneNodeManagerInstance;
	// Cleared so that getInstance does not return the deleted object.
	gSceneNodeManagerInstance = nullptr;
}

void SceneNodeManager::prepare()
{
	CallRecorder::Record("SceneNodeManager::prepare");
}

void SceneNodeManager::update(std::uint32_t ms)
{
	if (CallRecorder::Listening())
		CallRecorder::Record("SceneNodeManager::update", std::to_string(ms));
}

void SceneNodeManager::clear()
{
	CallRecorder::Record("SceneNodeManager::clear");
}

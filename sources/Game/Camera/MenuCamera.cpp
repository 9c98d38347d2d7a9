/*
 * Finds one named level object and hands its camera to the manager before switching the mode to
 * placed.
 */
#include "Game/Camera/MenuCamera.h"

#include "Game/Camera/CameraManager.h"
#include "Game/Camera/CameraObject.h"
#include "Game/World/GameObjectManager.h"

bool MenuCamera::show()
{
	GameObjectManager* objects = GameObjectManager::getInstance();
	// No manager, no such name and an object of another type all end as null here.
	auto* placed = objects != nullptr ? dynamic_cast<CameraObject*>(objects->findObjectByName(kObjectName)) : nullptr;
	if (placed == nullptr)
		return false;
	CameraManager* cameras = CameraManager::getInstance();
	cameras->setPlacedCamera(placed->asCamera());
	cameras->setMode(CameraManager::EM_PLACED, nullptr, -1.0f, 0);
	return true;
}

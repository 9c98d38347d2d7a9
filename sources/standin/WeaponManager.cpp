#include "Game/Weapon/WeaponManager.h"

#include <string>

#include "standin/CallRecorder.h"

WeaponManager* WeaponManager::getInstance()
{
	static WeaponManager instance;
	return &instance;
}

void WeaponManager::prepare()
{
	CallRecorder::Record("WeaponManager::prepare");
}

void WeaponManager::addWeapon(Player* /*owner*/, LevelObject* /*weapon*/)
{
	CallRecorder::Record("WeaponManager::addWeapon");
}

// ---- weapon objects (non-player characters) ----
Weapon* WeaponManager::createWeapon(int inventoryIndex)
{
	if (CallRecorder::Listening())
		CallRecorder::Record("WeaponManager::createWeapon", std::to_string(inventoryIndex));
	return nullptr;
}
// ---- end weapon objects ----

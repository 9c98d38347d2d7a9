#include "Game/Weapon/WeaponManager.h"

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

void WeaponManager::addWeapon(WeaponInventory* /*inventory*/, LevelObject* /*weapon*/)
{
	CallRecorder::Record("WeaponManager::addWeapon");
}

void WeaponManager::setInfiniteAmmo(WeaponInventory* inventory, bool value)
{
	if (inventory != nullptr)
		inventory->infiniteAmmo = value;
	CallRecorder::Record("WeaponManager::setInfiniteAmmo", value ? "1" : "0");
}

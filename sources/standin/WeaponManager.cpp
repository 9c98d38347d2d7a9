#include "Game/Weapon/WeaponManager.h"

#include "Game/Weapon/WeaponInventory.h"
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

WeaponInventory* WeaponManager::createInventory()
{
	return new WeaponInventory();
}

void WeaponManager::setInfiniteAmmo(WeaponInventory* inventory, bool value)
{
	if (inventory != nullptr)
		inventory->setInfiniteAmmo(value);
}

/*
 * Answers weapon requests through one shared manager that mostly records the call and keeps a
 * small ammo table. Weapons asked for here are not built, while inventories are real objects
 * handed to the caller.
 */
#include "Game/Weapon/WeaponManager.h"

#include <string>

#include "Game/Weapon/WeaponInventory.h"
#include "standin/CallRecorder.h"

WeaponManager* WeaponManager::getInstance()
{
	// Built on the first call and kept until the program exits.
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
	// No weapon object is made, so callers must cope with null.
	return nullptr;
}
// ---- end weapon objects ----
int WeaponManager::giveWeapon(Player* /*owner*/, int index)
{
	if (CallRecorder::Listening())
		CallRecorder::Record("WeaponManager::giveWeapon", std::to_string(index));
	return index;
}

int WeaponManager::getAmmo(int type) const
{
	return type >= 0 && type < kAmmoTypes ? ammo[type] : 0;
}

void WeaponManager::setAmmo(int type, int value)
{
	// An unknown type changes nothing but is still recorded. Unlike WeaponInventory::setAmmo, a
	// negative value is stored as given.
	if (type >= 0 && type < kAmmoTypes)
		ammo[type] = value;
	if (CallRecorder::Listening())
		CallRecorder::Record("WeaponManager::setAmmo", std::to_string(type) + " " + std::to_string(value));
}

bool WeaponManager::canUseNow(Player* /*owner*/, int /*index*/) const
{
	// One flag answers for every owner and index.
	return usableNow;
}

WeaponInventory* WeaponManager::createInventory()
{
	// The manager keeps no pointer to the inventory, so deleting it falls to the caller.
	return new WeaponInventory();
}

void WeaponManager::setInfiniteAmmo(WeaponInventory* inventory, bool value)
{
	if (inventory != nullptr)
		inventory->setInfiniteAmmo(value);
}

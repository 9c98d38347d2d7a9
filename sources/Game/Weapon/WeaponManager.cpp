#include "Game/Weapon/WeaponManager.h"

#include "Game/Weapon/Weapon.h"
#include "Game/Weapon/WeaponInventory.h"

// Bodies to come: an inventory of bare fists until then.

lumora::scene::ISceneNode* WeaponManager::rightHandNode = nullptr;
lumora::scene::ISceneNode* WeaponManager::leftHandNode = nullptr;

const SShopPrice WeaponManager::kShopPrices[kShopRows] = {};

int WeaponManager::metatypeOfIndex(int)
{
	return -1;
}

WeaponInventory* WeaponManager::createInventory()
{
	auto* inventory = new WeaponInventory();
	auto* fists = new Weapon();
	fists->unlock();
	inventory->weapons[WeaponInventory::kFistIndex] = fists;
	return inventory;
}

Weapon* WeaponManager::createWeapon(int)
{
	return nullptr;
}

void WeaponManager::destroy(WeaponInventory* inventory)
{
	if (inventory == nullptr)
		return;
	for (Weapon* weapon : inventory->weapons)
		delete weapon;
	delete inventory;
}

void WeaponManager::prepare() {}

void WeaponManager::update() {}

bool WeaponManager::hasWeapons(const WeaponInventory* inventory)
{
	return inventory != nullptr && inventory->hasWeapons != 0;
}

void WeaponManager::setInfiniteAmmo(WeaponInventory* inventory, bool value)
{
	if (inventory != nullptr)
		inventory->infiniteAmmo = value ? 1 : 0;
}

bool WeaponManager::hasInfiniteAmmo(const WeaponInventory* inventory)
{
	return inventory != nullptr && inventory->infiniteAmmo != 0;
}

int WeaponManager::getAmmo(int ammoType, const WeaponInventory* inventory)
{
	if (inventory == nullptr || ammoType < 0 || ammoType >= WeaponInventory::kAmmoCount)
		return 0;
	return inventory->ammo[ammoType];
}

void WeaponManager::setAmmo(int ammoType, int value, WeaponInventory* inventory)
{
	if (inventory != nullptr && ammoType >= 0 && ammoType < WeaponInventory::kAmmoCount)
		inventory->ammo[ammoType] = value;
}

Weapon* WeaponManager::getWeapon(int index, const WeaponInventory* inventory)
{
	if (inventory == nullptr || index < 0 || index >= WeaponInventory::kWeaponCount)
		return nullptr;
	return inventory->weapons[index];
}

Weapon* WeaponManager::getCurrentWeapon(const WeaponInventory* inventory)
{
	return inventory == nullptr ? nullptr : getWeapon(inventory->currentIndex, inventory);
}

int WeaponManager::getMeleeWeaponIndex(const WeaponInventory*)
{
	return 1;
}

int WeaponManager::getBestWeaponIndex(const WeaponInventory*)
{
	return 1;
}

bool WeaponManager::hasFirearm(const WeaponInventory*)
{
	return false;
}

int WeaponManager::getOwnedWeaponsValue(const WeaponInventory*, int)
{
	return 0;
}

bool WeaponManager::canUseInVehicle(Character*, const Weapon*)
{
	return true;
}

bool WeaponManager::canUseNow(Character*, const Weapon*)
{
	return true;
}

int WeaponManager::selectNextWeapon(Character*, WeaponInventory* inventory, int)
{
	Weapon* weapon = getCurrentWeapon(inventory);
	return weapon == nullptr ? 1 : weapon->getType();
}

void WeaponManager::selectWeapon(Character*, int index, WeaponInventory* inventory)
{
	if (inventory != nullptr)
		inventory->currentIndex = index;
}

void WeaponManager::equipCurrent(Character*, WeaponInventory*) {}

lumora::scene::ISceneNode* WeaponManager::attachToHand(Character*, Weapon*, bool)
{
	return nullptr;
}

void WeaponManager::addWeapon(Weapon* weapon, WeaponInventory* inventory)
{
	const int type = weapon != nullptr ? weapon->getType() : 0;
	if (inventory != nullptr && type > 0 && type < WeaponInventory::kWeaponCount && inventory->weapons[type] == nullptr)
		inventory->weapons[type] = weapon;
}

int WeaponManager::giveWeapon(int index, WeaponInventory*, bool)
{
	return index;
}

void WeaponManager::unlockAllWeapons(WeaponInventory*) {}

void WeaponManager::removeWeapon(int, WeaponInventory*) {}

void WeaponManager::removeAllWeapons(WeaponInventory*) {}

bool WeaponManager::setClipSize(int, int, WeaponInventory*)
{
	return false;
}

bool WeaponManager::setRoundsInClip(int, int, WeaponInventory*)
{
	return false;
}

bool WeaponManager::setCounter(int, int, WeaponInventory*)
{
	return false;
}

#ifndef TESTS_GAME_WEAPONS_HELDWEAPON_H
#define TESTS_GAME_WEAPONS_HELDWEAPON_H

#include "Game/Weapon/Weapon.h"
#include "Game/Weapon/WeaponInventory.h"

//! Puts a weapon made by the test at its type's index, owned and current (the one there goes).
inline Weapon* holdWeapon(WeaponInventory& inventory, Weapon* weapon)
{
	const int type = weapon->getType();
	if (inventory.weapons[type] != weapon)
		delete inventory.weapons[type];
	inventory.weapons[type] = weapon;
	weapon->unlock();
	inventory.currentIndex = type;
	return weapon;
}

#endif

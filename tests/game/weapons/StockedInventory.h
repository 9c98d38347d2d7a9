#ifndef TESTS_GAME_WEAPONS_STOCKEDINVENTORY_H
#define TESTS_GAME_WEAPONS_STOCKEDINVENTORY_H

#include "Game/Weapon/Weapon.h"
#include "Game/Weapon/WeaponInventory.h"
#include "Game/Weapon/WeaponManager.h"

//! The ammunition type the hand-made weapon of each index uses (-1: none).
inline constexpr int kStockAmmoTypes[WeaponInventory::kWeaponCount] = {-1, -1, -1, 0, 2, 0, 3, 4, 4, 1, 1, 5, 6, 7, 8, 10};

//! Fills every empty index 1-15 with a locked weapon of that type made by hand, as the templates
//! would: the index's metatype, a clip of `clip` rounds and the ammunition type above.
inline void stockInventory(WeaponInventory& inventory, int clip = 12)
{
	for (int index = 1; index < WeaponInventory::kWeaponCount; ++index)
	{
		if (inventory.weapons[index] != nullptr)
			continue;
		auto* weapon = new Weapon();
		weapon->setType(index);
		weapon->setMetatype(WeaponManager::metatypeOfIndex(index));
		weapon->setClipSize(clip);
		weapon->setAmmoType(kStockAmmoTypes[index]);
		inventory.weapons[index] = weapon;
	}
}

#endif

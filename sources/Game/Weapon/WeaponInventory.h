#ifndef GAME_WEAPON_WEAPONINVENTORY_H
#define GAME_WEAPON_WEAPONINVENTORY_H

#include <cstdint>

class Weapon;

//! The player's weapons: one per weapon type (index 0 stays empty), of which those not locked are
//! owned, eleven ammunition counters, the current index and two flags. Made, changed and destroyed
//! through `WeaponManager`, which owns the weapons in it.
struct WeaponInventory
{
	static constexpr int kWeaponCount = 16;
	static constexpr int kAmmoCount = 11;
	static constexpr int kFistIndex = 1;

	Weapon* weapons[kWeaponCount] = {};
	std::int32_t ammo[kAmmoCount] = {};
	std::int32_t currentIndex = kFistIndex;
	std::uint8_t hasWeapons = 0;
	std::uint8_t infiniteAmmo = 0;
	//! Bit per index: that weapon was made from its template and counted as live.
	std::uint16_t countedWeapons = 0;
};

#endif

#ifndef GAME_WEAPON_WEAPONINVENTORY_H
#define GAME_WEAPON_WEAPONINVENTORY_H

#include <cstdint>

class Weapon;

//! Stands in for a character's own weapons until weapons are built: slots 1 to 15, the fists in
//! slot 1 from the start, the slot held, the rounds kept per weapon type and the
//! infinite-ammunition flag. It owns its weapons.
class WeaponInventory
{
public:
	static constexpr int kFirstSlot = 1;
	static constexpr int kSlotCount = 16;
	static constexpr int kFistSlot = 1;

	WeaponInventory();
	~WeaponInventory();
	WeaponInventory(const WeaponInventory&) = delete;
	WeaponInventory& operator=(const WeaponInventory&) = delete;

	//! The weapon of a slot; none outside 1-15 or for an empty slot.
	Weapon* getWeapon(int slot) const;
	Weapon* getCurrentWeapon() const { return getWeapon(currentSlot); }
	int getCurrentSlot() const { return currentSlot; }
	//! Holds the weapon of that slot; false (with a log line) for an empty slot or one outside 1-15.
	bool selectWeapon(int slot);
	//! Puts a weapon in a slot, taking it over (the one there goes); false outside 1-15.
	bool addWeapon(int slot, Weapon* weapon);
	//! Drops the weapon of a slot (recorded); the fists stay. Holding it falls back to the fists.
	void removeWeapon(int slot);
	bool owns(int slot) const { return getWeapon(slot) != nullptr; }
	//! A firearm among slots 1-15.
	bool hasFirearm() const;

	void setInfiniteAmmo(bool value) { infiniteAmmo = value; }
	bool hasInfiniteAmmo() const { return infiniteAmmo; }
	//! Spare rounds of a weapon type (0 outside 1-15).
	std::int32_t getAmmo(int weaponType) const;
	void setAmmo(int weaponType, std::int32_t rounds);
	//! Rounds to reload that weapon with: always with infinite ammunition.
	bool hasAmmoFor(const Weapon* weapon) const;

private:
	Weapon* slots[kSlotCount] = {};
	std::int32_t ammo[kSlotCount] = {};
	int currentSlot = kFistSlot;
	bool infiniteAmmo = false;
};

#endif

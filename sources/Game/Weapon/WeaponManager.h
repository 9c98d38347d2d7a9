#ifndef GAME_WEAPON_WEAPONMANAGER_H
#define GAME_WEAPON_WEAPONMANAGER_H

class LevelObject;
class Player;
class Weapon;
class WeaponInventory;

//! Stands in for the weapon manager until weapons are built: records its calls, owns no weapon data.
class WeaponManager
{
public:
	static WeaponManager* getInstance();

	void prepare();
	//! Puts a weapon object into the owner's inventory.
	void addWeapon(Player* owner, LevelObject* weapon);
	// ---- weapon objects (non-player characters) ----
	//! The weapon object of an inventory index; none until weapons are built (recorded).
	Weapon* createWeapon(int inventoryIndex);
	// ---- end weapon objects ----

	// What pickups ask of the inventory (recorded); tests set the answers directly.
	static constexpr int kAmmoTypes = 16;
	//! Gives the weapon of that index; answers the index given (the stand-in never doubles).
	int giveWeapon(Player* owner, int index);
	//! The counter of an ammunition type; 0 outside 0-15.
	int getAmmo(int type) const;
	void setAmmo(int type, int value);
	//! Whether the owner may use the weapon now; answers `usableNow`.
	bool canUseNow(Player* owner, int index) const;

	int ammo[kAmmoTypes] = {};
	bool usableNow = true;
	//! A new inventory holding only the fists; the caller owns it.
	static WeaponInventory* createInventory();
	//! The inventory's infinite-ammunition flag (nothing for none).
	static void setInfiniteAmmo(WeaponInventory* inventory, bool value);
};

#endif

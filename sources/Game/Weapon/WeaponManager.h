#ifndef GAME_WEAPON_WEAPONMANAGER_H
#define GAME_WEAPON_WEAPONMANAGER_H

class LevelObject;
class Player;
class WeaponInventory;

//! Stands in for the weapon manager until weapons are built: records its calls, owns no weapon data.
class WeaponManager
{
public:
	static WeaponManager* getInstance();

	void prepare();
	//! Puts a weapon object into the owner's inventory.
	void addWeapon(Player* owner, LevelObject* weapon);
	//! A new inventory holding only the fists; the caller owns it.
	static WeaponInventory* createInventory();
	//! The inventory's infinite-ammunition flag (nothing for none).
	static void setInfiniteAmmo(WeaponInventory* inventory, bool value);
};

#endif

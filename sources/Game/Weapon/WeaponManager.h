#ifndef GAME_WEAPON_WEAPONMANAGER_H
#define GAME_WEAPON_WEAPONMANAGER_H

class LevelObject;

//! Stands in for a character's weapon inventory until weapons are built: only its
//! infinite-ammunition flag.
struct WeaponInventory
{
	bool infiniteAmmo = false;
};

//! Stands in for the weapon manager until weapons are built: records its calls, owns no weapon data.
class WeaponManager
{
public:
	static WeaponManager* getInstance();

	void prepare();
	void addWeapon(WeaponInventory* inventory, LevelObject* weapon);
	void setInfiniteAmmo(WeaponInventory* inventory, bool value);
};

#endif

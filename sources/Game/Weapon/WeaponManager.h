#ifndef GAME_WEAPON_WEAPONMANAGER_H
#define GAME_WEAPON_WEAPONMANAGER_H

class LevelObject;
class Player;
class Weapon;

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
};

#endif

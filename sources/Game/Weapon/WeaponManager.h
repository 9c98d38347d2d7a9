#ifndef GAME_WEAPON_WEAPONMANAGER_H
#define GAME_WEAPON_WEAPONMANAGER_H

class LevelObject;
class Player;

//! Stands in for the weapon manager until weapons are built: records its calls, owns no weapon data.
class WeaponManager
{
public:
	static WeaponManager* getInstance();

	void prepare();
	//! Puts a weapon object into the owner's inventory.
	void addWeapon(Player* owner, LevelObject* weapon);
};

#endif

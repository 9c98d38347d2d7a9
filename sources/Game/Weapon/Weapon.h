#ifndef GAME_WEAPON_WEAPON_H
#define GAME_WEAPON_WEAPON_H

#include <cstdint>

//! Stands in for the weapon until weapons are built: the three animation sets a character holding
//! it plays, its type and whether it is held in both hands.
class Weapon
{
public:
	//! Weapon types 1 to 15; 2 is the melee weapon whose strikes sound apart.
	int getType() const;
	void setType(int inType) { type = inType; }
	bool isTwoHanded() const { return twoHanded; }
	void setTwoHanded(bool inTwoHanded) { twoHanded = inTwoHanded; }
	//! Shows the weapon's model in the holder's hand again.
	void showModel();

	//! Animation sets, in the weapon record's order: at stance 1, standing otherwise, in cover.
	std::int32_t stanceSet = -1;
	std::int32_t standardSet = -1;
	std::int32_t coverSet = -1;

private:
	int type = 1;
	bool twoHanded = false;
};

#endif

#ifndef GAME_WEAPON_WEAPON_H
#define GAME_WEAPON_WEAPON_H

#include <cstdint>

class Character;

//! Stands in for the weapon until weapons are built: the three animation sets a character holding
//! it plays, its type, whether it is held in both hands, and what the fire controls read of it
//! (rounds, the throw fuse, the pending dry fire). Its actions are recorded.
class Weapon
{
public:
	//! Weapon types 1 to 15; 2 is the melee weapon whose strikes sound apart.
	int getType() const;
	void setType(int inType) { type = inType; }
	bool isTwoHanded() const { return twoHanded; }
	void setTwoHanded(bool inTwoHanded) { twoHanded = inTwoHanded; }
	//! Bare hands (1) and the melee weapon (2).
	bool isMelee() const { return type == 1 || type == 2; }
	//! The grenade, the molotov and the other thrown kinds (11 to 13).
	bool isThrown() const { return type >= 11 && type <= 13; }
	//! Anything that fires rounds: neither melee nor thrown.
	bool isFirearm() const { return !isMelee() && !isThrown(); }

	std::int32_t getRoundsInClip() const { return roundsInClip; }
	void setRoundsInClip(std::int32_t rounds) { roundsInClip = rounds < 0 ? 0 : rounds; }
	std::int32_t getRange() const { return range; }
	void setRange(std::int32_t inRange) { range = inRange < 0 ? 0 : inRange; }
	//! Range times range, whole units.
	std::int64_t getRangeSquared() const { return static_cast<std::int64_t>(range) * range; }

	//! Shows and hides the weapon's model in the holder's hand (recorded).
	void showModel();
	void hideModel();
	//! The click of an empty weapon (recorded).
	void playDryFireSound(Character* holder);
	//! Lets go of a held grenade or bottle (recorded).
	void releaseThrownObject();

	//! Animation sets, in the weapon record's order: at stance 1, standing otherwise, in cover.
	std::int32_t stanceSet = -1;
	std::int32_t standardSet = -1;
	std::int32_t coverSet = -1;
	//! ms: the fuse of a thrown grenade, the longest a grenade is held before it goes by itself.
	std::int32_t projectileLifetime = 0;
	//! Set by the fire controls on a press with an empty clip; the next refused shot clicks.
	std::uint8_t dryFirePending = 0;

private:
	int type = 1;
	bool twoHanded = false;
	std::int32_t roundsInClip = 0;
	std::int32_t range = 2000;
};

#endif

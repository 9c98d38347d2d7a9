// Filling the clip from the inventory that was given, and nothing else.
#include <gtest/gtest.h>

#include "Game/Weapon/WeaponInventory.h"
#include "game/weapons/WeaponTestWorld.h"

namespace weaponreloadtest
{
using weapontest::gun;

class WeaponReload : public weapontest::WeaponWorld
{
};

TEST_F(WeaponReload, TheClipFillsFromTheGivenInventoryAlone)
{
	struct SCase
	{
		const char* what;
		int type;
		int rounds;
		int counter;
		bool infinite;
		int roundsAfter;
		int counterAfter;
	};
	// A reload takes the smaller of the free room and the counter. From 3 rounds of 12 it needs 9,
	// so 30 becomes 21; with only 5 left the clip ends at 8. A clip of -1 counts as empty and
	// costs 12, not 13. A grenade's clip holds one.
	const SCase cases[] = {
		{"a full refill", 3, 3, 30, false, 12, 21},
		{"what is left", 3, 3, 5, false, 8, 0},
		{"nothing left", 3, 3, 0, false, 3, 0},
		{"a non-player's clip below zero", 3, -1, 30, false, 12, 18},
		{"infinite ammunition spends nothing", 3, 0, 0, true, 12, 0},
		{"a grenade into an empty hand", 12, 0, 3, false, 1, 2},
		{"a grenade already held", 12, 1, 3, false, 1, 3},
		{"no grenade left", 12, 0, 0, false, 0, 0},
		{"an infinite grenade", 12, 0, 0, true, 1, 0},
	};
	Player player;
	WeaponInventory* playerStore = player.getInventory();
	Player::currentPlayer = &player;
	for (const SCase& c : cases)
	{
		SCOPED_TRACE(c.what);
		// The player's counter is set again for every case, so any round taken from the wrong
		// store shows as a change from 50.
		playerStore->ammo[1] = 50;
		WeaponInventory given;
		given.ammo[1] = c.counter;
		given.infiniteAmmo = c.infinite ? 1 : 0;
		Weapon* w = weaponOf(gun(c.type));
		w->setRoundsInClip(c.rounds);
		w->reload(&given);
		EXPECT_EQ(w->getRoundsInClip(), c.roundsAfter);
		EXPECT_EQ(given.ammo[1], c.counterAfter);
		EXPECT_EQ(playerStore->ammo[1], 50) << "the current player's store is not the one given";
	}
	// The player is a local object, so the static pointer has to let go of it before the test
	// ends.
	Player::currentPlayer = nullptr;
}

TEST_F(WeaponReload, WithoutAnInventoryTheClipFillsAndNoCounterChanges)
{
	Player player;
	player.getInventory()->ammo[1] = 7;
	Player::currentPlayer = &player;
	Weapon* w = weaponOf(gun(3));
	w->setRoundsInClip(2);
	// A null inventory means there is nobody to charge: the clip goes from 2 to 12 and the current
	// player's 7 rounds stay.
	w->reload(nullptr);
	EXPECT_EQ(w->getRoundsInClip(), 12);
	EXPECT_EQ(player.getInventory()->ammo[1], 7);
	Player::currentPlayer = nullptr;
}

TEST_F(WeaponReload, AmmunitionForTheWeapon)
{
	Weapon* w = weaponOf(gun(3));
	WeaponInventory store;
	// No inventory counts as enough ammunition, in line with the reload that fills the clip for
	// free. An empty store does not, unless its infinite flag is set.
	EXPECT_TRUE(w->hasAmmoFor(nullptr));
	EXPECT_FALSE(w->hasAmmoFor(&store));
	store.ammo[1] = 1;
	EXPECT_TRUE(w->hasAmmoFor(&store));
	store.ammo[1] = 0;
	store.infiniteAmmo = 1;
	EXPECT_TRUE(w->hasAmmoFor(&store));
}

} // namespace weaponreloadtest

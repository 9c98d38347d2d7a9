// Collectibles: who may take them, what taking does, recharging, drops, the families and the save's bits.
#include <cmath>
#include <cstdlib>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "Game/Player/PlayerUpdateGlobals.h"
#include "Game/Menus/MenuManager.h"
#include "Game/States/GS3DStuff.h"
#include "game/support/PackMenus.h"
#include "game/support/StatTable.h"
#include "game/spawning/PickupWorld.h"

namespace
{
using namespace pickupworld;
using CollectibleTest = PickupWorld;

// Each case sets the player's state, places one pickup and tries to take it. A refused pickup must
// keep its charge and save nothing, while a taken one drops to a charge of 0 and saves once.
TEST_F(CollectibleTest, PickupsWhoseEffectWouldBeWastedStayInPlace)
{
	struct SCase
	{
		const char* what;
		int kind;
		int health;
		int armour;
		int wanted;
		bool taken;
	};
	// The pairs sit on either side of each limit: health 100 is refused and 99 accepted, armour
	// 200 is refused and 199 accepted. Money has no such limit.
	const SCase cases[] = {
		{"health at full health", Collectible::kHealth, 100, 0, 0, false},
		{"health when hurt", Collectible::kHealth, 99, 0, 0, true},
		{"armour at 200", Collectible::kArmour, 100, 200, 0, false},
		{"armour at 199", Collectible::kArmour, 100, 199, 0, true},
		{"a reducer while not wanted", Collectible::kReducer, 100, 0, 0, false},
		{"a reducer while wanted", Collectible::kReducer, 100, 0, 2, true},
		{"money", Collectible::kMoney, 100, 0, 0, true},
	};
	for (const SCase& c : cases)
	{
		SCOPED_TRACE(c.what);
		setWanted(c.wanted);
		player.health = c.health;
		player.armour = c.armour;
		Collectible* item = place(head("Item_01"), pickup(c.kind, 1, 30000));
		ASSERT_NE(item, nullptr);
		item->updateFrame(16);
		// The charge is read after the frame, so a refusal is compared with the value the pickup
		// had just before the attempt.
		const int charge = item->getCharge();
		// Saves are counted from here, so only the attempt itself can add one.
		saves.clear();
		EXPECT_EQ(item->tryCollect(), c.taken);
		EXPECT_EQ(item->getCharge(), c.taken ? 0 : charge);
		EXPECT_EQ(saves.count(), c.taken ? 1 : 0) << "each pickup saves once";
		manager->destroyObject(item);
	}
}

// The values 1, 2, 4 and 8 make the sum tell exactly which pickups were taken. The walk runs twice
// over the same pickups, first on foot and then from a vehicle.
TEST_F(CollectibleTest, TheWorldFrameTakesWhatLiesWithinTheReachOfFootOrVehicle)
{
	struct SPlace
	{
		float x, z;
		bool offset; // flag 0x200: a reach of 100 from a point 75 lower
		int value;
	};
	// Reach 200 on foot, 300 from a vehicle; each value is one bit of the money taken.
	const SPlace places[] = {{150, 0, false, 1}, {250, 0, false, 2}, {90, 75, true, 4}, {120, 75, true, 8}};
	for (const SPlace& p : places)
	{
		low::SHead h = head("Money", p.x, 0, p.z);
		if (p.offset)
			h.Flags |= 0x200;
		Collectible* item = place(h, pickup(Collectible::kMoney, p.value, 30000));
		ASSERT_NE(item, nullptr);
		// The walk takes pickups from the active list, so each one first needs a frame near the
		// camera.
		item->updateFrame(16); // shown near the camera: into the active list
	}
	const int start = player.getMoney();
	GS3DStuff::CollectNearbyCollectibles();
	EXPECT_EQ(player.getMoney() - start, 1 + 4) << "on foot";
	LevelObject car;
	// The flag and the vehicle pointer are set together, and both are cleared at the end because
	// the car is local to this test.
	player.flags = Player::kInVehicleFlag;
	player.currentVehicle = &car;
	GS3DStuff::CollectNearbyCollectibles();
	// The total runs on from the first walk: 5 on foot plus 2 and 8 from the vehicle make 15. The
	// two pickups taken earlier are spent and do not pay again.
	EXPECT_EQ(player.getMoney() - start, 1 + 2 + 4 + 8) << "from a vehicle";
	player.flags = 0;
	player.currentVehicle = nullptr;
}

// Follows each effect into the player, the wanted level and the statistics. The starting health of
// 40 and wanted level of 3 leave room for the health pickup and the reducer to work.
TEST_F(CollectibleTest, EffectsReachThePlayerTheWantedLevelAndTheAchievements)
{
	setWanted(3);
	player.health = 40;
	StatTable stats;
	struct SCase
	{
		int kind;
		int value;
		int stat;
		int counted;
	};
	// The last column shows what each statistic counts: money adds its value, armour and health
	// add 1 per pickup whatever their value, and the reducer adds the 2 levels it takes off.
	const SCase cases[] = {
		{Collectible::kMoney, 100, StatTable::kPickupMoney, 100},
		{Collectible::kArmour, 50, StatTable::kArmourPickups, 1},
		{Collectible::kHealth, 25, StatTable::kHealthPickups, 1},
		{Collectible::kReducer, 2, StatTable::kWantedLost, 2},
	};
	for (const SCase& c : cases)
	{
		SCOPED_TRACE(c.kind);
		Collectible* item = place(head("Item_01"), pickup(c.kind, c.value, 30000));
		// The pickup is taken without a frame before it, so being ready is enough and being shown
		// is not required.
		ASSERT_TRUE(item->tryCollect());
		EXPECT_EQ(stats.value(c.stat), c.counted);
		manager->destroyObject(item);
	}
	EXPECT_TRUE(stats.bit(StatTable::kArmourBits, 0)) << "the first armour of its sequence";
	EXPECT_TRUE(stats.bit(StatTable::kHealthBits, 0));
	EXPECT_EQ(stats.value(StatTable::kMoneyEarned), 100);
	EXPECT_EQ(player.getMoney(), Player::kStartMoney + 100);
	EXPECT_EQ(player.armour, 50);
	// 40 plus the pickup's 25.
	EXPECT_EQ(player.health, 65);
	EXPECT_EQ(WantedLevelManager::getInstance()->getLevel(), 1) << "3 less the reducer's 2";
}

// A reducer starts one millisecond short of its recharge time, so it can appear almost at once
// when the player becomes wanted. Losing the wanted level puts it back to that same waiting state.
TEST_F(CollectibleTest, AReducerWaitsHiddenUntilThePlayerIsWantedThenRechargesItsLastMillisecond)
{
	Collectible* reducer = place(head("Reducer_01", 100, 0), pickup(Collectible::kReducer, 1, 60000));
	ASSERT_NE(reducer, nullptr);
	EXPECT_FALSE(reducer->isReady());
	EXPECT_EQ(reducer->getCharge(), 59999);
	// These frames add up to 100000 ms, well past the recharge time of 60000, so only the missing
	// wanted level can be holding the charge.
	for (int frame = 0; frame < 100; ++frame)
		reducer->updateFrame(1000);
	EXPECT_EQ(reducer->getCharge(), 59999) << "no recharge while not wanted";
	EXPECT_FALSE(shown(*reducer));
	setWanted(1);
	// One millisecond takes the charge from 59999 to 60000. The pickup is ready now, and the next
	// frame shows it.
	reducer->updateFrame(1);
	EXPECT_TRUE(reducer->isReady());
	reducer->updateFrame(16);
	EXPECT_TRUE(shown(*reducer));
	EXPECT_EQ(reducer->ownerList, &manager->getList(GameObjectManager::kActive));
	setWanted(0);
	reducer->updateFrame(16);
	EXPECT_FALSE(shown(*reducer)) << "hidden again once the player is no longer wanted";
	EXPECT_EQ(reducer->getCharge(), 59999);
}

// The first half checks the recharge to the millisecond, the second the distance at which a ready
// pickup is shown and hidden.
TEST_F(CollectibleTest, MoneyReappearsOnce30000MsOfFrameTimeHavePassedAndOnlyNearTheCamera)
{
	Collectible* money = place(head("Money_01", 1000, 0), pickup(Collectible::kMoney, 100, 30000));
	money->updateFrame(16);
	ASSERT_TRUE(shown(*money));
	ASSERT_TRUE(money->tryCollect());
	EXPECT_FALSE(shown(*money));
	EXPECT_EQ(money->ownerList, &manager->getList(GameObjectManager::kAlwaysUpdated));
	// 29999 / 7 gives 4285 frames of 7 ms, which is 29995 ms, and the remainder of 4 brings the
	// sum to 29999. Uneven frames show that the time is added up and not counted in frames.
	for (int frame = 0; frame < 29999 / 7; ++frame)
		money->updateFrame(7);
	money->updateFrame(29999 % 7);
	EXPECT_FALSE(money->isReady()) << "29999 ms";
	money->updateFrame(1);
	EXPECT_TRUE(money->isReady());
	EXPECT_FALSE(shown(*money)) << "shown by the next frame's distance test";
	money->updateFrame(16);
	EXPECT_TRUE(shown(*money));

	struct SStep
	{
		float cameraX;
		bool shown;
	};
	// The pickup lies at x 1000, so the cameras at -4000 and 6000 are exactly 5000 away and still
	// show it, while a hair further hides it. The third step also shows that hiding can be undone.
	const SStep steps[] = {{-4000.0f, true}, {-4000.01f, false}, {6000.0f, true}, {6000.5f, false}};
	for (const SStep& step : steps)
	{
		SCOPED_TRACE(step.cameraX);
		placeCamera(vector3df(step.cameraX, 0, 0));
		money->updateFrame(16);
		EXPECT_EQ(shown(*money), step.shown);
	}
}

// Takes seven badges of a full family and follows the seventh to the on-screen text, the statistic
// and the save. Menus have to be up, since the text is read back from the HUD.
TEST_F(CollectibleTest, TheSeventhBadgeShowsItsCountAndText12606ForASecond)
{
	menus_test::SPackMenus menusUp;
	StatTable stats;
	std::vector<Collectible*> badges;
	for (int i = 0; i < Collectible::kFamilyTotal; ++i)
		badges.push_back(place(head("Badge_01"), pickup(Collectible::kBadge, 1, 30000)));
	// Indices follow the order of placing, although all the badges share one name.
	for (int i = 0; i < Collectible::kFamilyTotal; ++i)
		EXPECT_EQ(badges[static_cast<std::size_t>(i)]->getIndex(), i);
	for (int i = 0; i < 6; ++i)
		ASSERT_TRUE(badges[static_cast<std::size_t>(i)]->tryCollect());
	// The first six badges have touched the countdown and the save count, so both are reset to
	// leave only what the seventh does.
	messageCountdown = 0;
	saves.clear();
	// Badge seven has index 6, so bit 6 must be clear before it is taken and set after.
	EXPECT_FALSE(stats.bit(Achievements::kStatKind4, 6));
	ASSERT_TRUE(badges[6]->tryCollect());
	EXPECT_EQ(menus_test::hudText(Collectible::kHudTextSlot), "7/10 #12606");
	EXPECT_EQ(messageCountdown, 1000);
	EXPECT_TRUE(stats.bit(Achievements::kStatKind4, 6)) << "the seventh badge is marked";
	EXPECT_EQ(saves.count(), 1);
	EXPECT_EQ(Collectible::countCollected(Collectible::kBadge), 7);
	// 100000 ms is more than three times the recharge time of 30000, so a badge that recharged
	// like money would be ready by now.
	for (int frame = 0; frame < 100; ++frame)
		badges[6]->updateFrame(1000);
	EXPECT_FALSE(badges[6]->isReady()) << "a badge once taken stays taken";

	// The hidden items are a family of their own: their count starts at 1 in spite of the seven
	// badges, and their text is a different one.
	Collectible* secret = place(head("Secret_01"), pickup(Collectible::kHidden, 1, 30000));
	ASSERT_TRUE(secret->tryCollect());
	EXPECT_EQ(menus_test::hudText(Collectible::kHudTextSlot), "1/10 #12608");
}

// The saved bits must be set before the badges are placed, because each item looks up its bit when
// it is made.
TEST_F(CollectibleTest, TheSaveHidesTakenFamilyItemsAtLoadAndIndicesPastItsBitsAreNotTaken)
{
	// Badges 0 and 2 taken; a one-byte set, so badges 8 and 9 lie past it. Secrets: none saved.
	Persistence::setTakenBits(Persistence::kBadgeFamily, {0x05});
	std::vector<Collectible*> badges;
	for (int i = 0; i < 10; ++i)
		badges.push_back(place(head("Badge_01"), pickup(Collectible::kBadge, 1, 30000)));
	Collectible* secret = place(head("Secret_01"), pickup(Collectible::kHidden, 1, 30000));
	for (int i = 0; i < 10; ++i)
	{
		SCOPED_TRACE(i);
		const bool saved = i == 0 || i == 2;
		EXPECT_EQ(badges[static_cast<std::size_t>(i)]->isCollected(), saved);
		// Each badge gets a frame near the camera, which shows the ones not taken. The saved ones
		// must stay hidden even then.
		badges[static_cast<std::size_t>(i)]->updateFrame(16);
		EXPECT_EQ(shown(*badges[static_cast<std::size_t>(i)]), !saved);
	}
	EXPECT_EQ(Collectible::countCollected(Collectible::kBadge), 2);
	EXPECT_FALSE(secret->isCollected());
	// A badge taken in an earlier session cannot be taken again.
	EXPECT_FALSE(badges[0]->tryCollect());
}

// The second pass repeats the first after the manager was destroyed. It would see indices 2 and 3
// if the old badges were still registered.
TEST_F(CollectibleTest, ALevelLoadNumbersTheFamiliesFromZeroAgain)
{
	for (int load = 0; load < 2; ++load)
	{
		SCOPED_TRACE(load);
		Collectible* first = place(head("Badge_01"), pickup(Collectible::kBadge, 1, 30000));
		Collectible* second = place(head("Badge_02"), pickup(Collectible::kBadge, 1, 30000));
		Collectible* armour = place(head("Armour_01"), pickup(Collectible::kArmour, 1, 30000));
		EXPECT_EQ(first->getIndex(), 0);
		EXPECT_EQ(second->getIndex(), 1);
		// Armour keeps a numbering of its own, so the two badges placed before it do not count.
		EXPECT_EQ(armour->getIndex(), 0);
		EXPECT_EQ(Collectible::familySize(Collectible::kBadge), 2);
		GameObjectManager::destroyInstance();
		EXPECT_EQ(Collectible::familySize(Collectible::kBadge), 0) << "destroyed items leave the registry";
		// The new manager starts without a metatype table, so it is loaded again. It is also the
		// one the fixture is left with at the end.
		manager = GameObjectManager::createInstance();
		ASSERT_TRUE(manager->loadMetatypes(dir.file("metatypes.gmap").c_str()));
	}
}

// Gives the player each weapon kind with bare hands and equal counters, so the only changes are
// the ones the pickup makes. A second part repeats the pickup in a vehicle that restricts weapons.
TEST_F(CollectibleTest, WeaponKindsGiveTheTablesWeaponAndAmmunition)
{
	struct SRow
	{
		int kind;
		int weapon;
		int ammo;
	};
	// An ammo type of -1 matches none of the counters, so the weapon is given and every counter
	// must stay at 5.
	const SRow rows[] = {{6, 3, 0},   {7, 2, -1},  {8, 9, 1}, {9, 10, 1}, {10, 12, 6},
						 {11, 13, 7}, {12, 6, 3}, {13, 7, 4}, {14, 11, 5}, {15, 14, 8}};
	WeaponInventory* inventory = Player::currentPlayer->getInventory();
	for (const SRow& row : rows)
	{
		SCOPED_TRACE(row.kind);
		// All weapons are removed and only the fist is given back, so each kind must unlock its
		// weapon itself.
		WeaponManager::removeAllWeapons(inventory);
		player.giveWeaponByIndex(WeaponInventory::kFistIndex);
		for (int& count : inventory->ammo)
			count = 5;
		heard.clear();
		Weapon* given = WeaponManager::getWeapon(row.weapon, inventory);
		// The clip is read before the pickup, because taking the weapon into the hand moves rounds
		// into it.
		const int roundsBefore = given->getRoundsInClip();
		Collectible* gun = place(head("Gun_01"), pickup(row.kind, 36, 30000));
		saves.clear();
		ASSERT_TRUE(gun->tryCollect());
		EXPECT_FALSE(given->isLocked());
		// Taken into the hand, the weapon loads from its counter.
		const int loaded = given->getRoundsInClip() - roundsBefore;
		// Each counter starts at 5, and the one for the weapon gains the pickup's 36 to make 41.
		// Rounds loaded into the clip are added back: if 6 were loaded, the counter reads 35 and
		// the sum is still 41.
		for (int type = 0; type < WeaponInventory::kAmmoCount; ++type)
			EXPECT_EQ(inventory->ammo[type] + (type == given->getAmmoType() ? loaded : 0), type == row.ammo ? 41 : 5)
				<< type;
		// The bare hands (type 1) rank below every weapon of the table: it is taken into the hand.
		EXPECT_EQ(player.weaponType(), row.weapon);
		EXPECT_EQ(heard, std::vector<int>{Collectible::kSoundWeapon});
		manager->destroyObject(gun);
	}

	// Seated in the gun vehicle only its mounted gun can be used.
	WeaponManager::removeAllWeapons(inventory);
	player.giveWeaponByIndex(WeaponInventory::kFistIndex);
	LevelObject gunVehicle;
	gunVehicle.setMetatype(62);
	player.setVehicle(&gunVehicle);
	// The driver flag is needed as well as the vehicle for the player to count as seated at its
	// gun.
	player.flags |= Character::kDriverFlag;
	Collectible* gun = place(head("Gun_01"), pickup(6, 36, 30000));
	saves.clear();
	ASSERT_TRUE(gun->tryCollect());
	EXPECT_FALSE(WeaponManager::getWeapon(3, inventory)->isLocked());
	EXPECT_EQ(player.weaponType(), 1) << "a weapon not usable now stays in the inventory";
	// The flag and the pointer are undone here because the vehicle is local to this test.
	player.flags &= ~Character::kDriverFlag;
	player.setVehicle(nullptr);
}

// The player is hurt and wanted, so that health and the reducer are not refused as wasted and each
// of the first six kinds can be heard.
TEST_F(CollectibleTest, EachKindPlaysItsSoundAndKindsOutsideTheTableAreNeverCollected)
{
	setWanted(1);
	player.health = 10;
	// Indexed by kind, from 0 to 5. Kinds 2, 3 and 4 share one sound.
	const int expected[6] = {261, 264, 262, 262, 262, 263};
	for (int kind = 0; kind <= 5; ++kind)
	{
		SCOPED_TRACE(kind);
		heard.clear();
		Collectible* item = place(head("Item_01"), pickup(kind, 1, 30000));
		ASSERT_TRUE(item->tryCollect());
		EXPECT_EQ(heard, std::vector<int>{expected[kind]});
	}
	// The kinds sit just below the table, just past its last kind of 15, and far outside.
	for (int kind : {-1, 16, 1000})
	{
		SCOPED_TRACE(kind);
		heard.clear();
		saves.clear();
		Collectible* odd = place(head("Odd_01"), pickup(kind, 1, 30000));
		ASSERT_NE(odd, nullptr);
		// The pickup is ready, so the refusal comes from its kind and not from its charge.
		EXPECT_TRUE(odd->isReady());
		EXPECT_FALSE(odd->tryCollect());
		EXPECT_TRUE(heard.empty());
		EXPECT_EQ(saves.count(), 0);
	}
}

// Values are held at the nearest end of the 16-bit range and do not wrap round: 70000 would wrap
// to 4464, which looks like a valid amount. Values in range, negative ones included, pass
// unchanged.
TEST_F(CollectibleTest, ValuesOutsideSixteenBitsAreClampedAndARechargeOfZeroIsNeverReady)
{
	const int values[][2] = {{70000, 32767}, {-70000, -32768}, {32767, 32767}, {-5, -5}};
	for (const auto& v : values)
	{
		Collectible* item = place(head("Money_01"), pickup(0, v[0], 30000));
		EXPECT_EQ(item->getValue(), v[1]) << v[0];
	}
	Collectible* never = place(head("Money_02"), pickup(0, 1, 0));
	// A frame of 100000 ms shows that no length of time makes a recharge time of 0 count as
	// finished.
	never->updateFrame(100000);
	EXPECT_FALSE(never->isReady());
	EXPECT_FALSE(never->tryCollect());
}

// Covers how a drop chooses its metatype and value, how it scatters, and that taking it removes
// the object.
TEST_F(CollectibleTest, DroppedPickupsAreOneShotsMappedThroughThePickupTable)
{
	Collectible* plain = Collectible::dropPickup(kMoney, vector3df(10, 20, 30), 0, false);
	ASSERT_NE(plain, nullptr);
	EXPECT_EQ(plain->getMetatype(), kMoney);
	// An amount of 0 means no amount was given, so the template's own value is used and the
	// metatype stays the plain one.
	EXPECT_EQ(plain->getValue(), 100) << "the template's value";
	EXPECT_EQ(plain->getPosition(), vector3df(10, 20, 30));
	EXPECT_EQ(plain->getFlags() & (Collectible::kFlagOneShot | LevelObject::kFlagEnabled),
			  Collectible::kFlagOneShot | LevelObject::kFlagEnabled);
	EXPECT_EQ(plain->ownerList, &manager->getList(GameObjectManager::kAlwaysUpdated));
	EXPECT_TRUE(plain->isReady());
	EXPECT_EQ(plain->getName(), nullptr);

	Collectible* held = Collectible::dropPickup(kMoney, vector3df(0, 0, 0), 250, false);
	ASSERT_NE(held, nullptr);
	// A given amount switches the plain money to the money drop, which carries that amount.
	EXPECT_EQ(held->getMetatype(), kMoneyDrop);
	EXPECT_EQ(held->getValue(), 250);
	// The table works the other way too: the money drop leads back to plain money. Metatype 77 is
	// mapped to 246, and 200 has no entry and comes back unchanged.
	EXPECT_EQ(Collectible::pickupMetatype(kMoneyDrop, 5), kMoney);
	EXPECT_EQ(Collectible::pickupMetatype(77, 0), 246);
	EXPECT_EQ(Collectible::pickupMetatype(200, 0), 200);

	// A set seed makes the scatter repeat from run to run.
	std::srand(7);
	for (int drop = 0; drop < 20; ++drop)
	{
		Collectible* scattered = Collectible::dropPickup(kHealth, vector3df(1000, 2000, 50), 0, true);
		ASSERT_NE(scattered, nullptr);
		const vector3df at = scattered->getPosition();
		const float out = std::hypot(at.X - 1000.0f, at.Y - 2000.0f);
		// A scattered drop lies 30 from the given point in the ground plane, or exactly on it.
		// Both are accepted, since the direction is random.
		EXPECT_TRUE(std::fabs(out - 30.0f) < 0.01f || out == 0.0f) << out;
		// The height is raised by 75, from 50 to 125.
		EXPECT_FLOAT_EQ(at.Z, 125.0f);
	}

	const int counted = manager->getTypeCount(24);
	player.health = 10;
	saves.clear();
	// Taking a one-shot destroys it, so the pointer must not be used after this line. The check
	// goes through the count of type 24 objects instead.
	ASSERT_TRUE(plain->tryCollect());
	EXPECT_EQ(manager->getTypeCount(24), counted - 1) << "a one-shot is destroyed when taken";
	EXPECT_EQ(saves.count(), 1);
	EXPECT_EQ(Collectible::dropPickup(255, vector3df(), 0, false), nullptr) << "a placeholder makes nothing";
}

// Script types run through a table to metatypes. A type outside it, or one whose metatype is not a
// collectible, gives null and makes nothing.
TEST_F(CollectibleTest, TheScriptsCollectiblesAreMadeByTypeAndDestroyedTogether)
{
	EXPECT_EQ(Collectible::createForScript(17, vector3df()), nullptr);
	EXPECT_EQ(Collectible::createForScript(-1, vector3df()), nullptr);
	Collectible* money = Collectible::createForScript(0, vector3df(5, 6, 7));
	Collectible* secret = Collectible::createForScript(3, vector3df(8, 9, 10));
	ASSERT_NE(money, nullptr);
	ASSERT_NE(secret, nullptr);
	EXPECT_EQ(money->getMetatype(), kMoney);
	EXPECT_EQ(secret->getMetatype(), kSecret);
	EXPECT_EQ(secret->getPosition(), vector3df(8, 9, 10));
	EXPECT_TRUE(money->isEnabled());
	EXPECT_EQ(Collectible::createForScript(1, vector3df()), nullptr) << "metatype 7 is no collectible here";
	// Two collectibles were made, so destroying them all must lower the count by 2.
	const int counted = manager->getTypeCount(24);
	Collectible::destroyAll();
	EXPECT_EQ(manager->getTypeCount(24), counted - 2);
	EXPECT_EQ(manager->countObjects(GameObjectManager::kAlwaysUpdated), 0);
	// A second call, with nothing left to destroy, must do no harm.
	Collectible::destroyAll();
}
} // namespace

namespace
{
using namespace pickupworld;
using CollectibleDropTest = PickupWorld;

// The drop turns into a pickup in two frames: the first after its animation makes the money and
// moves the drop out of the active list, the second destroys the drop. Destroying it at once would
// pull it out from under the walk that is updating it.
TEST_F(CollectibleDropTest, TheMoneyDropLeavesAMoneyPickupOfItsValueAndGoesOutsideTheActiveWalk)
{
	Collectible* drop = Collectible::dropPickup(kMoney, vector3df(300, 400, 0), 250, false);
	ASSERT_NE(drop, nullptr);
	ASSERT_EQ(drop->getMetatype(), kMoneyDrop);
	drop->updateFrame(16);
	ASSERT_EQ(drop->ownerList, &manager->getList(GameObjectManager::kActive));
	const int counted = manager->getTypeCount(24);
	// The end of the animation is only noted here, and the next frame acts on it.
	drop->endDropAnimation();
	drop->updateFrame(16);
	// Still alive: list 0's walk goes on from it; it waits in list 1, hidden.
	EXPECT_EQ(drop->ownerList, &manager->getList(GameObjectManager::kAlwaysUpdated));
	EXPECT_FALSE(shown(*drop));
	// Both the drop and the money it left are alive, so the count is one higher.
	EXPECT_EQ(manager->getTypeCount(24), counted + 1);
	// The always updated list now holds the drop and the new money. Their order is not relied on:
	// if the drop comes first, the money is the one after it.
	LevelObject* left = manager->getList(GameObjectManager::kAlwaysUpdated).GetFirst();
	auto* money = left != drop ? dynamic_cast<Collectible*>(left) : dynamic_cast<Collectible*>(drop->next);
	ASSERT_NE(money, nullptr);
	EXPECT_EQ(money->getMetatype(), kMoney);
	EXPECT_EQ(money->getValue(), 250);
	EXPECT_EQ(money->getPosition(), vector3df(300, 400, 0));
	// This frame destroys the drop, so its pointer must not be used after it.
	drop->updateFrame(16);
	EXPECT_EQ(manager->getTypeCount(24), counted) << "the drop went, once out of list 0";
	EXPECT_EQ(manager->countObjects(GameObjectManager::kAlwaysUpdated), 1);
}
} // namespace

/*
 * Tests how weapons are owned, given, selected, supplied with ammunition and taken away through
 * WeaponManager's static functions, and how Player's own commands lead to the same inventory. An
 * inventory holds one weapon for each index from 1 to 15, index 0 stays empty, and a weapon is
 * owned while it is unlocked. The fixtures start from fists and hand-made locked weapons. The
 * template tests instead create the GameObjectManager singleton from a small table on disk and
 * must destroy it again, because the first fixture asserts that none exists.
 */
#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <string>

#include "Game/Characters/Character.h"
#include "Game/Player/Player.h"
#include "Game/Weapon/Weapon.h"
#include "Game/Weapon/WeaponInventory.h"
#include "Game/Weapon/WeaponManager.h"
#include "Game/World/GameObjectManager.h"
#include "fixtures/CollectibleRecordWriter.h"
#include "fixtures/LevelObjectWriter.h"
#include "fixtures/TempDir.h"
#include "game/support/StatTable.h"
#include "game/weapons/StockedInventory.h"
#include "game/weapons/WeaponTestWorld.h"
#include "lumora/scene/CEmptySceneNode.h"

namespace
{
// The metatype of a vehicle in which only the mounted gun, index 4, can be used.
constexpr int kGunVehicle = 62;

//! A scene node found by its unique id, as a model's hand nodes are.
class NamedNode : public lumora::scene::CEmptySceneNode
{
public:
	explicit NamedNode(const char* uid) : uid(uid) {}
	const char* getUID() const override { return uid.c_str(); }

private:
	std::string uid;
};

//! An inventory made without templates (bare fists), every other index stocked by hand, locked.
class WeaponInventoryTest : public testing::Test
{
protected:
	void SetUp() override
	{
		// With a manager present the weapons could come from its templates, and the tests rely on
		// fists made without any.
		ASSERT_EQ(GameObjectManager::getInstance(), nullptr);
		inventory = WeaponManager::createInventory();
		// Leaves index 1 as it is, since only empty places are filled.
		stockInventory(*inventory);
	}
	void TearDown() override { WeaponManager::destroy(inventory); }

	Weapon* at(int index) const { return inventory->weapons[index]; }
	// Reads the weapon directly, so the index must be one that is stocked, 1 to 15.
	bool owned(int index) const { return !at(index)->isLocked(); }
	//! The character sits as driver in a vehicle of that metatype.
	void seat(int metatype)
	{
		vehicle.setMetatype(metatype);
		holder.setVehicle(&vehicle);
		holder.flags |= Character::kDriverFlag;
	}
	void own(std::initializer_list<int> indices)
	{
		for (int index : indices)
			at(index)->unlock();
	}

	WeaponInventory* inventory = nullptr;
	// Declared before the holder, so it is destroyed after the character that may still point to
	// it.
	LevelObject vehicle;
	Character holder;
};

// The fists are unlocked from the start but do not count as having weapons, and they are the
// answer for both the best and the melee weapon.
TEST_F(WeaponInventoryTest, AFreshInventoryOwnsOnlyTheFists)
{
	WeaponInventory* fresh = WeaponManager::createInventory();
	ASSERT_NE(fresh->weapons[1], nullptr) << "bare fists even without templates";
	EXPECT_FALSE(fresh->weapons[1]->isLocked());
	EXPECT_EQ(fresh->weapons[0], nullptr);
	EXPECT_EQ(fresh->currentIndex, 1);
	EXPECT_EQ(WeaponManager::getCurrentWeapon(fresh), fresh->weapons[1]);
	EXPECT_EQ(WeaponManager::getBestWeaponIndex(fresh), 1);
	EXPECT_EQ(WeaponManager::getMeleeWeaponIndex(fresh), 1);
	EXPECT_FALSE(WeaponManager::hasWeapons(fresh));
	EXPECT_FALSE(WeaponManager::hasFirearm(fresh));
	for (int counter : fresh->ammo)
		EXPECT_EQ(counter, 0);
	WeaponManager::destroy(fresh);

	for (int index = 2; index < WeaponInventory::kWeaponCount; ++index)
		EXPECT_FALSE(owned(index)) << index;
	EXPECT_EQ(WeaponManager::getBestWeaponIndex(inventory), 1);
}

// Giving 3 or 7 a second time unlocks and returns its pair, 5 or 8; an index without a pair
// returns itself both times. The rows share one inventory, so at the end 2, 3, 5, 7, 8 and 12 are
// owned.
TEST_F(WeaponInventoryTest, ASecondPistolOrMachinePistolGivesThePair)
{
	struct SCase
	{
		int index;
		int first;
		int second;
	};
	const SCase cases[] = {{3, 3, 5}, {7, 7, 8}, {2, 2, 2}, {12, 12, 12}};
	for (const SCase& c : cases)
	{
		SCOPED_TRACE(c.index);
		EXPECT_EQ(WeaponManager::giveWeapon(c.index, inventory, false), c.first);
		EXPECT_TRUE(owned(c.index));
		EXPECT_TRUE(WeaponManager::hasWeapons(inventory));
		EXPECT_EQ(WeaponManager::giveWeapon(c.index, inventory, false), c.second);
		EXPECT_TRUE(owned(c.second));
	}
	EXPECT_EQ(WeaponManager::getBestWeaponIndex(inventory), 12);
	EXPECT_EQ(WeaponManager::getMeleeWeaponIndex(inventory), 2);

	// The pair itself has no pair, and the snapshot never counts as the best weapon.
	EXPECT_EQ(WeaponManager::giveWeapon(5, inventory, false), 5);
	// Index 15 is above 12, so the best weapon would change here if it were simply the highest
	// owned index.
	WeaponManager::giveWeapon(15, inventory, false);
	EXPECT_EQ(WeaponManager::getBestWeaponIndex(inventory), 12);

	for (int bad : {0, -1, 16, 1000})
		EXPECT_EQ(WeaponManager::giveWeapon(bad, inventory, true), -1) << bad;
	EXPECT_EQ(WeaponManager::giveWeapon(3, nullptr, true), -1);
}

// The rows build on each other: the first pistol adds 2 x 12 = 24, and the second, now owned, adds
// the pair's clip of 30 for 54. The grenade has no pair and adds 24 each time. With infinite
// ammunition an empty counter starts from 1, hence 1 + 24 = 25.
TEST_F(WeaponInventoryTest, GivingWithAmmunitionAddsTwiceTheClipOrThePairsClip)
{
	// Differs from the stocked clip of 12, so the pair's clip can be told from twice the pistol's.
	at(5)->setClipSize(30);
	struct SCase
	{
		const char* what;
		int index;
		bool infinite;
		int counterBefore;
		int counterAfter;
	};
	// Pistol and pair use counter 0; the grenade counter 6; counter 9 is never filled.
	const SCase cases[] = {
		{"first pistol: twice its clip", 3, false, 0, 24},
		{"second pistol: the pair's clip", 3, false, 24, 54},
		{"finite ammunition adds to what is there", 12, false, 5, 29},
		{"infinite with none counts as one", 12, true, 0, 25},
		{"infinite adds to a full counter too", 12, true, 100, 124},
	};
	for (const SCase& c : cases)
	{
		SCOPED_TRACE(c.what);
		WeaponManager::setInfiniteAmmo(inventory, c.infinite);
		const int counter = at(c.index)->getAmmoType();
		inventory->ammo[counter] = c.counterBefore;
		WeaponManager::giveWeapon(c.index, inventory, true);
		EXPECT_EQ(inventory->ammo[counter], c.counterAfter);
	}

	WeaponManager::setInfiniteAmmo(inventory, false);
	// Counter 9 is otherwise used by no stocked weapon, so one is pointed at it.
	at(4)->setAmmoType(9);
	WeaponManager::giveWeapon(4, inventory, true);
	EXPECT_EQ(inventory->ammo[9], 0) << "counter 9 stays empty";
	for (int& counter : inventory->ammo)
		counter = 0;
	WeaponManager::giveWeapon(2, inventory, true);
	for (int counter : inventory->ammo)
		EXPECT_EQ(counter, 0) << "the bat takes no ammunition";

	// Twice this clip does not fit a 32-bit int, so the sum must stop at the largest value instead
	// of wrapping to a negative count.
	at(6)->setClipSize(0x7FFFFFF0);
	WeaponManager::giveWeapon(6, inventory, true);
	EXPECT_EQ(inventory->ammo[3], 0x7FFFFFFF) << "a huge clip saturates the counter";
}

// While the mode is on, a counter of 0 or -4 reads as 1, and setting 10 over 40 leaves 40. The
// stored values are not altered by reading: with the mode off the -4 shows again and 10 replaces
// 40.
TEST_F(WeaponInventoryTest, InfiniteAmmunitionNeverRunsOutNorLowersACounter)
{
	WeaponManager::setInfiniteAmmo(inventory, true);
	EXPECT_TRUE(WeaponManager::hasInfiniteAmmo(inventory));
	inventory->ammo[2] = -4;
	EXPECT_EQ(WeaponManager::getAmmo(0, inventory), 1);
	EXPECT_EQ(WeaponManager::getAmmo(2, inventory), 1);
	WeaponManager::setAmmo(0, 40, inventory);
	WeaponManager::setAmmo(0, 10, inventory);
	EXPECT_EQ(WeaponManager::getAmmo(0, inventory), 40);

	WeaponManager::setInfiniteAmmo(inventory, false);
	EXPECT_EQ(WeaponManager::getAmmo(2, inventory), -4);
	WeaponManager::setAmmo(0, 10, inventory);
	EXPECT_EQ(WeaponManager::getAmmo(0, inventory), 10);
	WeaponManager::setAmmo(9, 50, inventory);
	EXPECT_EQ(inventory->ammo[9], 0);

	// Types outside the eleven counters touch nothing.
	WeaponInventory copy = *inventory;
	for (int type : {-1, 11, 99})
	{
		WeaponManager::setAmmo(type, 7, inventory);
		EXPECT_EQ(WeaponManager::getAmmo(type, inventory), 0) << type;
	}
	for (int counter = 0; counter < WeaponInventory::kAmmoCount; ++counter)
		EXPECT_EQ(inventory->ammo[counter], copy.ammo[counter]);
	EXPECT_EQ(WeaponManager::getAmmo(0, nullptr), 0);
}

// The search passes over locked indexes and goes round between 1 and 15. With 1, 3, 6 and 15
// owned, a step of 1 from 15 gives 1 and a step of -1 from 1 gives 15.
TEST_F(WeaponInventoryTest, CyclingStepsThroughTheOwnedWeaponsAndWraps)
{
	for (int step : {1, -1, 0})
		EXPECT_EQ(WeaponManager::selectNextWeapon(&holder, inventory, step), 1) << "only the fists: " << step;
	EXPECT_EQ(inventory->currentIndex, 1);

	own({3, 6, 15});
	EXPECT_EQ(WeaponManager::selectNextWeapon(&holder, inventory, 1), 3);
	EXPECT_EQ(WeaponManager::selectNextWeapon(&holder, inventory, 1), 6);
	EXPECT_EQ(WeaponManager::selectNextWeapon(&holder, inventory, 1), 15);
	EXPECT_EQ(WeaponManager::selectNextWeapon(&holder, inventory, 1), 1) << "wraps past 15";
	EXPECT_EQ(WeaponManager::selectNextWeapon(&holder, inventory, -1), 15) << "wraps below 1";
	EXPECT_EQ(inventory->currentIndex, 15);

	// An index past the array must not be used to look up a weapon; the search starts from 1, so
	// the next owned one is 3.
	inventory->currentIndex = 40;
	EXPECT_EQ(WeaponManager::selectNextWeapon(&holder, inventory, 1), 3) << "a bad index starts from the fists";
}

// In the gun vehicle only 4 passes, so each step comes back to it. In the other vehicle 4 is
// refused, 6 needs two hands and 12 is thrown, which leaves 3.
TEST_F(WeaponInventoryTest, SeatedOnlyTheVehiclesWeaponsCanBeSelected)
{
	own({3, 4, 6, 12});
	at(6)->setTwoHanded(true);
	seat(kGunVehicle);
	EXPECT_EQ(WeaponManager::selectNextWeapon(&holder, inventory, 1), 4);
	EXPECT_EQ(WeaponManager::selectNextWeapon(&holder, inventory, 1), 4);
	EXPECT_EQ(WeaponManager::selectNextWeapon(&holder, inventory, -1), 4);

	seat(1);
	EXPECT_EQ(WeaponManager::selectNextWeapon(&holder, inventory, 1), 3) << "a car takes the one-handed pistol";
	EXPECT_EQ(WeaponManager::selectNextWeapon(&holder, inventory, 1), 3);

	// The vehicle pointer stays set; clearing the flag alone puts the character on foot.
	holder.flags &= ~Character::kDriverFlag;
	EXPECT_EQ(WeaponManager::selectNextWeapon(&holder, inventory, 1), 4) << "on foot every owned weapon";
	EXPECT_EQ(WeaponManager::selectNextWeapon(&holder, inventory, 1), 6);
	EXPECT_EQ(WeaponManager::selectNextWeapon(&holder, inventory, 1), 12);
	holder.setVehicle(nullptr);
}

// The weapons asked about are still locked, so the answer depends on the weapon's kind and the
// vehicle, not on ownership.
TEST_F(WeaponInventoryTest, TheVehicleRulesDecideOnlyForASeatedCharacter)
{
	at(6)->setTwoHanded(true);
	struct SCase
	{
		int index;
		bool onFoot;
		bool inGunVehicle;
		bool inCar;
	};
	const SCase cases[] = {
		{1, true, false, false},  // fists are no firearm
		{2, true, false, false},  // nor is the bat
		{3, true, false, true},   // a one-handed firearm
		{4, true, true, false},   // the mounted gun (metatype 117), no firearm elsewhere
		{6, true, false, false},  // two-handed
		{12, true, false, false}, // thrown
	};
	for (const SCase& c : cases)
	{
		SCOPED_TRACE(c.index);
		// Undoes the seat of the previous row, which would otherwise carry over into the on-foot
		// check.
		holder.setVehicle(nullptr);
		holder.flags &= ~Character::kDriverFlag;
		EXPECT_EQ(WeaponManager::canUseNow(&holder, at(c.index)), c.onFoot);
		seat(kGunVehicle);
		EXPECT_EQ(WeaponManager::canUseNow(&holder, at(c.index)), c.inGunVehicle);
		seat(1);
		EXPECT_EQ(WeaponManager::canUseNow(&holder, at(c.index)), c.inCar);
	}
	holder.flags &= ~Character::kDriverFlag;
	EXPECT_TRUE(WeaponManager::canUseNow(&holder, at(6))) << "beside a vehicle, not seated in it";
	EXPECT_FALSE(WeaponManager::canUseNow(&holder, nullptr));
	holder.setVehicle(nullptr);
}

// The values add up per owned weapon: index 5 raises 175 by 25 to 200. For the vest, 100 x 200 x
// 10 / 20000 gives 10, while 9 gives 0.9 and is cut to 0. A negative armour adds nothing instead
// of lowering the sum.
TEST_F(WeaponInventoryTest, OwnedWeaponsAreWorthAShareOfTheirShopPrice)
{
	EXPECT_EQ(WeaponManager::getOwnedWeaponsValue(inventory, 0), 0);
	own({3, 7, 8});
	EXPECT_EQ(WeaponManager::getOwnedWeaponsValue(inventory, 0), 175) << "the uzi counts double with its pair";
	own({5});
	EXPECT_EQ(WeaponManager::getOwnedWeaponsValue(inventory, 0), 200);
	// The vest is worth armour x 200 x 10 / 20000, truncated.
	EXPECT_EQ(WeaponManager::getOwnedWeaponsValue(inventory, 100), 210);
	EXPECT_EQ(WeaponManager::getOwnedWeaponsValue(inventory, 9), 200);
	EXPECT_EQ(WeaponManager::getOwnedWeaponsValue(inventory, -50), 200);

	int rowsOfWeapons = 0;
	// An item code holds the kind in its low 16 bits and the weapon index above them, so the mask
	// picks the weapon rows and the shift gives the index.
	for (const SShopPrice& row : WeaponManager::kShopPrices)
		if ((row.itemCode & 0xFFFF) == WeaponManager::kShopKindWeapon)
		{
			++rowsOfWeapons;
			const int index = row.itemCode >> 16;
			EXPECT_TRUE(index >= 2 && index <= 14) << row.key;
		}
	EXPECT_EQ(rowsOfWeapons, 10);
}

// Removing the weapon in hand must also move the current index back to 1, since a locked weapon
// may not stay selected. Removing everything empties the ammunition counters too.
TEST_F(WeaponInventoryTest, TakingWeaponsAwayKeepsTheFists)
{
	WeaponManager::unlockAllWeapons(inventory);
	EXPECT_TRUE(WeaponManager::hasWeapons(inventory));
	for (int index = 1; index < WeaponInventory::kWeaponCount; ++index)
		EXPECT_EQ(owned(index), index != 4) << "every weapon but the mounted gun: " << index;

	inventory->currentIndex = 9;
	WeaponManager::removeWeapon(9, inventory);
	EXPECT_FALSE(owned(9));
	EXPECT_EQ(inventory->currentIndex, 1) << "the hands are left";
	WeaponManager::removeWeapon(1, inventory);
	EXPECT_TRUE(owned(1)) << "the fists stay";
	// Outside the array, so the call has to return without touching any weapon.
	WeaponManager::removeWeapon(99, inventory);

	for (int& counter : inventory->ammo)
		counter = 3;
	inventory->currentIndex = 6;
	WeaponManager::removeAllWeapons(inventory);
	EXPECT_TRUE(owned(1));
	for (int index = 2; index < WeaponInventory::kWeaponCount; ++index)
		EXPECT_FALSE(owned(index)) << index;
	for (int counter : inventory->ammo)
		EXPECT_EQ(counter, 0);
	EXPECT_FALSE(WeaponManager::hasWeapons(inventory));
	EXPECT_EQ(inventory->currentIndex, 1);

	own({2});
	// Unlocking a weapon directly does not set this field, so it is set by hand to see the removal
	// clear it.
	inventory->hasWeapons = 1;
	WeaponManager::removeWeapon(2, inventory);
	EXPECT_FALSE(WeaponManager::hasWeapons(inventory)) << "the last weapon but the fists is gone";
}

// Clip and rounds take indexes 1 to 15, counters 0 to 10, and no setter takes a negative value.
// Counter 9 accepts only 0, as it must stay empty. A refused call returns false and leaves the
// inventory as it was.
TEST_F(WeaponInventoryTest, TheSaveSettersRefuseValuesOutsideTheInventory)
{
	enum ESetter
	{
		CLIP,
		ROUNDS,
		COUNTER
	};
	struct SCase
	{
		ESetter setter;
		int index;
		int value;
		bool accepted;
	};
	const SCase cases[] = {
		{CLIP, 3, 17, true},	 {CLIP, 15, 0, true},		{CLIP, 0, 5, false},	  {CLIP, 16, 5, false},
		{CLIP, -1, 5, false},	 {CLIP, 3, -1, false},		{ROUNDS, 1, 4, true},	  {ROUNDS, 16, 4, false},
		{ROUNDS, 7, -2, false},	 {COUNTER, 0, 250, true},	{COUNTER, 10, 0, true},	  {COUNTER, 11, 5, false},
		{COUNTER, -1, 5, false}, {COUNTER, 4, -1, false},	{COUNTER, 9, 6, false},	  {COUNTER, 9, 0, true},
	};
	for (const SCase& c : cases)
	{
		SCOPED_TRACE(testing::Message() << c.setter << " " << c.index << " " << c.value);
		WeaponInventory before = *inventory;
		// Rows with an index outside 1 to 15 have no weapon to read, so 0 stands in for them.
		const int clipBefore = c.index >= 1 && c.index <= 15 ? at(c.index)->getClipSize() : 0;
		const int roundsBefore = c.index >= 1 && c.index <= 15 ? at(c.index)->getRoundsInClip() : 0;
		bool result = false;
		switch (c.setter)
		{
		case CLIP:
			result = WeaponManager::setClipSize(c.index, c.value, inventory);
			if (c.accepted)
			{
				EXPECT_EQ(at(c.index)->getClipSize(), c.value);
			}
			break;
		case ROUNDS:
			result = WeaponManager::setRoundsInClip(c.index, c.value, inventory);
			if (c.accepted)
			{
				EXPECT_EQ(at(c.index)->getRoundsInClip(), c.value);
			}
			break;
		case COUNTER:
			result = WeaponManager::setCounter(c.index, c.value, inventory);
			if (c.accepted)
			{
				EXPECT_EQ(inventory->ammo[c.index], c.value);
			}
			break;
		}
		EXPECT_EQ(result, c.accepted);
		if (!c.accepted)
		{
			for (int counter = 0; counter < WeaponInventory::kAmmoCount; ++counter)
				EXPECT_EQ(inventory->ammo[counter], before.ammo[counter]);
			if (c.index >= 1 && c.index <= 15)
			{
				EXPECT_EQ(at(c.index)->getClipSize(), clipBefore);
				EXPECT_EQ(at(c.index)->getRoundsInClip(), roundsBefore);
			}
		}
	}
	// Unlike setAmmo, which keeps the higher value in this mode, setCounter lowers 90 to 30.
	WeaponManager::setInfiniteAmmo(inventory, true);
	inventory->ammo[2] = 90;
	EXPECT_TRUE(WeaponManager::setCounter(2, 30, inventory));
	EXPECT_EQ(inventory->ammo[2], 30) << "a saved counter is taken as it is";
}

// Who owns the weapon afterwards depends on the place. If it is taken, only the clip is added, 12
// + 8 = 20, and the caller still has to delete its weapon; if it is empty, the inventory keeps the
// pointer and the caller must not delete it.
TEST_F(WeaponInventoryTest, AddingAWeaponStoresItOrGrowsTheHeldOnesClip)
{
	auto* extra = new Weapon();
	extra->setType(3);
	extra->setClipSize(8);
	WeaponManager::addWeapon(extra, inventory);
	EXPECT_EQ(at(3)->getClipSize(), 20);
	EXPECT_NE(at(3), extra) << "the held one stays";
	delete extra;

	delete inventory->weapons[11];
	inventory->weapons[11] = nullptr;
	auto* launcher = new Weapon();
	launcher->setType(11);
	WeaponManager::addWeapon(launcher, inventory);
	EXPECT_EQ(at(11), launcher) << "an empty place takes the weapon over";

	// Lives on the stack, so the inventory must not store it: a type outside 1 to 15 has no place.
	Weapon odd;
	for (int type : {0, 16, -3})
	{
		odd.setType(type);
		WeaponManager::addWeapon(&odd, inventory);
	}
	for (Weapon* weapon : inventory->weapons)
		EXPECT_NE(weapon, &odd);
}

// Selecting a weapon moves its node under the right hand node and clears whatever the left one
// held. The nodes are created with a reference of their own, so they remain valid for the checks
// after being detached, until the drops at the end.
TEST_F(WeaponInventoryTest, EquippingPutsTheGunInTheRightHandAndEmptiesTheLeft)
{
	auto* model = new lumora::scene::CEmptySceneNode();
	auto* right = new NamedNode("r_h_weapon-node");
	auto* left = new NamedNode("l_h_weapon-node");
	model->addChild(right);
	model->addChild(left);
	holder.setSceneNode(model);
	auto* leftover = new lumora::scene::CEmptySceneNode();
	left->addChild(leftover);
	auto* gun = new lumora::scene::CEmptySceneNode();
	// Gun and hand both start hidden, so the checks below prove that equipping shows them.
	gun->setVisible(false);
	at(3)->setSceneNode(gun);
	right->setVisible(false);
	own({3});

	WeaponManager::selectWeapon(&holder, 3, inventory);
	EXPECT_EQ(inventory->currentIndex, 3);
	EXPECT_EQ(gun->getParent(), right);
	EXPECT_TRUE(gun->isVisible());
	EXPECT_TRUE(right->isVisible());
	EXPECT_EQ(WeaponManager::getRightHandNode(), gun);
	EXPECT_TRUE(left->getChildren().empty());

	WeaponManager::equipCurrent(&holder, inventory);
	EXPECT_EQ(gun->getParent(), right) << "equipping again keeps the gun";
	// A second attach without removing the first would leave two children here.
	EXPECT_EQ(right->getChildCount(), 1u);

	WeaponManager::selectWeapon(&holder, 1, inventory);
	EXPECT_TRUE(right->getChildren().empty()) << "fists empty the hands";
	EXPECT_EQ(gun->getParent(), nullptr);

	// A model without hands gets nothing attached.
	Character bare;
	auto* plain = new lumora::scene::CEmptySceneNode();
	bare.setSceneNode(plain);
	// The weapon's node is returned even when no hand was found, so the result alone does not tell
	// whether it was attached.
	EXPECT_EQ(WeaponManager::attachToHand(&bare, at(3), false), gun);
	EXPECT_EQ(gun->getParent(), nullptr);
	EXPECT_EQ(WeaponManager::attachToHand(&bare, nullptr, false), nullptr);
	// An unknown index leaves the selection at 1, where the fists put it.
	WeaponManager::selectWeapon(&holder, 77, inventory);
	EXPECT_EQ(inventory->currentIndex, 1);

	plain->drop();
	gun->drop();
	leftover->drop();
	right->drop();
	left->drop();
	model->drop();
}

//! A level's manager whose weapon metatypes are a placeholder and a collectible.
TEST(WeaponTemplates, TemplatesThatAreNoWeaponGiveNoneAndTheFistsStayBare)
{
	namespace low = level_object_writer;
	namespace cw = collectible_record_writer;
	low::SHead head;
	head.Type = 24;
	head.Name = "NotAGun";
	cw::SPickup tail;
	tail.Kind = 6;
	// Only the pistol's metatype has a record, and it is a collectible. Index 3 therefore fails on
	// the type of its template, 1 on a missing one, and -1, 0 and 16 on the range.
	const std::map<int, std::string> records = {{WeaponManager::metatypeOfIndex(3), cw::collectible(head, tail)}};
	TempDir dir;
	ASSERT_TRUE(dir.write("metatypes.gmap", low::metatypeTable(records)));
	GameObjectManager* objects = GameObjectManager::createInstance();
	ASSERT_TRUE(objects->loadMetatypes(dir.file("metatypes.gmap").c_str()));

	for (int index : {-1, 0, 3, 1, 16})
		EXPECT_EQ(WeaponManager::createWeapon(index), nullptr) << index;
	WeaponInventory* inventory = WeaponManager::createInventory();
	ASSERT_NE(inventory->weapons[1], nullptr);
	// These fists do not come from a template, as createWeapon has just returned null for index 1.
	EXPECT_EQ(inventory->weapons[1]->getType(), 1);
	for (int index = 2; index < WeaponInventory::kWeaponCount; ++index)
		EXPECT_EQ(inventory->weapons[index], nullptr) << index;
	WeaponManager::destroy(inventory);
	// The singleton would otherwise remain for the next test, whose set-up may require that there
	// is none.
	GameObjectManager::destroyInstance();

	EXPECT_EQ(WeaponManager::metatypeOfIndex(0), -1);
	EXPECT_EQ(WeaponManager::metatypeOfIndex(4), 117);
	EXPECT_EQ(WeaponManager::metatypeOfIndex(16), -1);
}

//! Every index made from its type-7 template: the pair weapons dual, the rifle two-handed.
TEST(WeaponTemplates, AnInventoryMakesEveryWeaponFromItsTemplateAndCountsIt)
{
	namespace low = level_object_writer;
	// Cleared before and after, so model entries from other tests and from this one do not mix.
	LevelObject::resetModelTables();
	std::map<int, std::string> records;
	for (int index = 1; index < WeaponInventory::kWeaponCount; ++index)
	{
		low::SHead head;
		head.Type = 7;
		head.Name = "Gun";
		SWeaponRecord record = weapontest::gun(index);
		// Set here because the vehicle rules further down refuse 5 for its second gun and 9 for
		// needing two hands.
		record.dual = index == 5 || index == 8;
		record.twoHanded = index == 9;
		records[WeaponManager::metatypeOfIndex(index)] = weapontest::weaponRecordBytes(head, record);
	}
	TempDir dir;
	ASSERT_TRUE(dir.write("metatypes.gmap", low::metatypeTable(records)));
	GameObjectManager* objects = GameObjectManager::createInstance();
	ASSERT_TRUE(objects->loadMetatypes(dir.file("metatypes.gmap").c_str()));

	WeaponInventory* inventory = WeaponManager::createInventory();
	for (int index = 1; index < WeaponInventory::kWeaponCount; ++index)
	{
		SCOPED_TRACE(index);
		Weapon* weapon = inventory->weapons[index];
		ASSERT_NE(weapon, nullptr);
		EXPECT_EQ(weapon->getType(), index);
		EXPECT_EQ(weapon->getMetatype(), WeaponManager::metatypeOfIndex(index));
		EXPECT_EQ(weapon->isLocked(), index != 1);
	}
	for (int list = 0; list < GameObjectManager::kListCount; ++list)
		EXPECT_EQ(objects->countObjects(list), 0) << "the inventory's weapons are in no object list";
	// The manager keeps a live count per category, apart from its object lists. Other weapons may
	// be alive as well, so the count is only required to reach 15 here, and the exact check is
	// that destroying the inventory lowers it by 15.
	const int category = inventory->weapons[3]->getCountedCategory();
	const int live = objects->getTypeCount(category);
	EXPECT_GE(live, 15);

	Character holder;
	LevelObject car;
	car.setMetatype(1);
	holder.setVehicle(&car);
	holder.flags |= Character::kDriverFlag;
	EXPECT_TRUE(WeaponManager::canUseNow(&holder, inventory->weapons[3]));
	EXPECT_FALSE(WeaponManager::canUseNow(&holder, inventory->weapons[5])) << "two guns need both hands";
	EXPECT_FALSE(WeaponManager::canUseNow(&holder, inventory->weapons[9])) << "two-handed";
	holder.setVehicle(nullptr);

	// Has to come before the manager is destroyed, as the weapons are taken off its count.
	WeaponManager::destroy(inventory);
	EXPECT_EQ(objects->getTypeCount(category), live - 15);
	GameObjectManager::destroyInstance();
	LevelObject::resetModelTables();
}

//! The player's weapons live in its own inventory.
class PlayerWeapons : public testing::Test
{
protected:
	void SetUp() override
	{
		player = std::make_unique<Player>();
		inventory = player->getInventory();
		stockInventory(*inventory);
	}
	void TearDown() override
	{
		// The vehicle is a member of the fixture, so the player lets go of it before being
		// destroyed.
		player->setVehicle(nullptr);
		player.reset();
		// The pointer is static and would still point at the destroyed player in the next test.
		Player::currentPlayer = nullptr;
	}

	std::unique_ptr<Player> player;
	WeaponInventory* inventory = nullptr;
	LevelObject vehicle;
};

// The player commands change the inventory's current index, and getWeapon, weaponType and
// weaponIndex all follow it. A locked weapon is refused and the selection stays at 1.
TEST_F(PlayerWeapons, GivingAnIndexSelectsItAndLoadsItFromTheInventory)
{
	EXPECT_EQ(player->getAmmoStore(), inventory);
	EXPECT_EQ(player->getWeapon(), inventory->weapons[1]);

	player->giveWeaponByIndex(3);
	EXPECT_EQ(inventory->currentIndex, 1) << "a weapon not owned is not taken";
	WeaponManager::giveWeapon(3, inventory, false);
	player->giveWeaponByIndex(3);
	EXPECT_EQ(inventory->currentIndex, 3);
	EXPECT_EQ(player->getWeapon(), inventory->weapons[3]);
	EXPECT_EQ(player->weaponType(), 3);
	EXPECT_EQ(player->weaponIndex, 3);

	player->switchToWeapon(1);
	EXPECT_EQ(player->weaponType(), 1) << "a pickup's switch goes the same way";
}

TEST_F(PlayerWeapons, TheEquipCommandsTakeTheBestOrTheMeleeWeaponAndMarkTheOwnedBits)
{
	// Created before any weapon is given, because the owned bits are written at the moment a
	// weapon is unlocked or locked.
	StatTable stats;
	WeaponManager::giveWeapon(3, inventory, false);
	WeaponManager::giveWeapon(12, inventory, false);
	EXPECT_TRUE(stats.bit(StatTable::kWeapons, 3));
	EXPECT_TRUE(stats.bit(StatTable::kWeapons, 12));
	player->equipBestWeapon();
	EXPECT_EQ(player->weaponType(), 12);
	player->equipPickupClassWeapon();
	EXPECT_EQ(player->weaponType(), 1) << "no bat: the fists";
	WeaponManager::giveWeapon(2, inventory, false);
	player->equipPickupClassWeapon();
	EXPECT_EQ(player->weaponType(), 2);
	// Locks the best weapon directly, so both the bit and the next choice, 3 instead of 12, must
	// follow the lock itself.
	inventory->weapons[12]->lock();
	EXPECT_FALSE(stats.bit(StatTable::kWeapons, 12)) << "a locked weapon is no longer owned";
	EXPECT_TRUE(stats.bit(StatTable::kWeapons, 3));
	player->equipBestWeapon();
	EXPECT_EQ(player->weaponType(), 3);
}

// Getting into the vehicle does not change the weapon by itself: the pistol stays selected but
// cannot be used until cycling moves to index 4, the only one allowed there.
TEST_F(PlayerWeapons, CyclingAndTheFireButtonFollowTheVehicleRules)
{
	WeaponManager::giveWeapon(3, inventory, false);
	WeaponManager::giveWeapon(4, inventory, false);
	player->selectNextWeapon(1, false);
	EXPECT_EQ(player->weaponType(), 3);
	EXPECT_TRUE(player->canUseCurrentWeapon());

	vehicle.setMetatype(kGunVehicle);
	player->setVehicle(&vehicle);
	player->flags |= Character::kDriverFlag;
	EXPECT_FALSE(player->canUseCurrentWeapon()) << "the pistol in the gun vehicle";
	player->selectNextWeapon(1, false);
	EXPECT_EQ(player->weaponType(), 4);
	EXPECT_TRUE(player->canUseCurrentWeapon());
	player->selectNextWeapon(-1, false);
	EXPECT_EQ(player->weaponType(), 4);
	player->flags &= ~Character::kDriverFlag;
}
TEST_F(PlayerWeapons, TheCurrentPlayerLosesTheMountedGunWhenHeDies)
{
	WeaponManager::giveWeapon(4, inventory, false);
	WeaponManager::giveWeapon(3, inventory, false);
	player->giveWeaponByIndex(4);
	// Makes this player the current one, which is the case the test is about.
	Player::currentPlayer = player.get();
	player->die(false, false);
	EXPECT_TRUE(inventory->weapons[4]->isLocked());
	EXPECT_FALSE(inventory->weapons[3]->isLocked());
	// The mounted gun was in hand, so locking it must also bring the selection back to the fists.
	EXPECT_EQ(player->getWeapon(), inventory->weapons[1]) << "the hands are left";
	EXPECT_EQ(player->weaponIndex, 1);
}
} // namespace

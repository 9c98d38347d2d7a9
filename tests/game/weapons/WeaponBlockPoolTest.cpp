// The kept weapon blocks: a destroyed weapon's block goes to the next weapon, a level's load keeps
// enough for a burst of deaths, and only past them does the heap serve.
#include <gtest/gtest.h>

#include <vector>

#include "Game/Weapon/Weapon.h"
#include "Game/Weapon/WeaponBlockPool.h"
#include "Game/Weapon/WeaponManager.h"

TEST(WeaponBlockPool, WeaponsTakeKeptBlocksAndGiveThemBack)
{
	WeaponManager::prepare();
	const int kept = WeaponBlockPool::keptCount();
	ASSERT_GE(kept, WeaponManager::kReservedWeaponBlocks);
	const int heap = WeaponBlockPool::heapBlocks();

	// A burst of weapons as large as the reserve asks the heap for nothing.
	std::vector<Weapon*> made;
	for (int i = 0; i < WeaponManager::kReservedWeaponBlocks; ++i)
		made.push_back(new Weapon());
	EXPECT_EQ(WeaponBlockPool::heapBlocks(), heap);
	EXPECT_EQ(WeaponBlockPool::keptCount(), kept - WeaponManager::kReservedWeaponBlocks);

	// Destroyed through its base, as the object manager does, a weapon's block is the next one's.
	LevelObject* last = made.back();
	made.pop_back();
	delete last;
	Weapon* next = new Weapon();
	EXPECT_EQ(static_cast<LevelObject*>(next), last);
	made.push_back(next);

	for (Weapon* weapon : made)
		delete weapon;
	EXPECT_EQ(WeaponBlockPool::keptCount(), kept);
	EXPECT_EQ(WeaponBlockPool::heapBlocks(), heap);
}

TEST(WeaponBlockPool, PastTheKeptBlocksTheHeapServesAndTheKeptCountStaysBounded)
{
	WeaponManager::prepare();
	const int heap = WeaponBlockPool::heapBlocks();
	std::vector<Weapon*> made;
	const int asked = WeaponBlockPool::kMostKept + 4;
	for (int i = 0; i < asked; ++i)
		made.push_back(new Weapon());
	EXPECT_GE(WeaponBlockPool::heapBlocks(), heap + asked - WeaponBlockPool::kMostKept);
	for (Weapon* weapon : made)
		delete weapon;
	EXPECT_EQ(WeaponBlockPool::keptCount(), WeaponBlockPool::kMostKept);
	// A block of another size is never kept.
	WeaponBlockPool::give(WeaponBlockPool::take(8), 8);
	EXPECT_EQ(WeaponBlockPool::keptCount(), WeaponBlockPool::kMostKept);
}

// Weapon objects from kept blocks: a level's load reserves them all, a burst of weapons takes no
// block of the heap, and a destroyed weapon's block goes to the next weapon.
#include <gtest/gtest.h>

#include <vector>

#include "Game/Weapon/Weapon.h"
#include "Game/Weapon/WeaponManager.h"
#include "lumora/core/CKeptBlocks.h"

TEST(WeaponBlocks, ABurstOfWeaponsTakesKeptBlocksAndGivesThemBack)
{
	lumora::core::CKeptBlocks& blocks = Weapon::keptBlocks();
	WeaponManager::prepare();
	const int kept = blocks.getKeptCount();
	// Weapons other tests left alive hold some of them.
	ASSERT_GT(kept, Weapon::kMostKeptBlocks / 2);
	const int heap = blocks.getHeapBlocks();

	std::vector<Weapon*> made;
	for (int i = 0; i < kept; ++i)
		made.push_back(new Weapon());
	EXPECT_EQ(blocks.getHeapBlocks(), heap);
	EXPECT_EQ(blocks.getKeptCount(), 0);

	// Destroyed through its base, as the object manager does, a weapon's block is the next one's.
	LevelObject* last = made.back();
	made.pop_back();
	delete last;
	Weapon* next = new Weapon();
	EXPECT_EQ(static_cast<LevelObject*>(next), last);
	made.push_back(next);

	for (Weapon* weapon : made)
		delete weapon;
	EXPECT_EQ(blocks.getKeptCount(), kept);
	EXPECT_EQ(blocks.getHeapBlocks(), heap);
}

#ifndef GAME_WEAPON_WEAPONBLOCKPOOL_H
#define GAME_WEAPON_WEAPONBLOCKPOOL_H

#include <cstddef>

//! Kept memory blocks of one size, for the weapon objects the town makes and destroys as its
//! people die (each dying carrier's weapon is made, dropped as a pickup and destroyed): a new
//! weapon takes a kept block and a destroyed one gives its block back, so once the level has
//! loaded neither asks the heap. Past the kept blocks the heap serves, and the first such block
//! is logged. The game's thread only; the blocks stay to the process's end.
class WeaponBlockPool
{
public:
	//! Blocks kept at most; a destroyed weapon past them goes back to the heap.
	static constexpr int kMostKept = 64;

	//! A block of `size` bytes: a kept one when it is the pool's size and one is kept.
	static void* take(std::size_t size);
	//! Keeps a block `take` gave for the next weapon, or frees it.
	static void give(void* block, std::size_t size);
	//! Makes blocks of `size` bytes until `count` are kept (at most kMostKept); a level's load.
	static void reserve(std::size_t size, int count);

	static int keptCount();
	//! Blocks the heap gave since the process started, kept ones and ones past them.
	static int heapBlocks();
};

#endif

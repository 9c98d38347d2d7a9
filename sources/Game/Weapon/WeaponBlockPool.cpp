/*
 * Serves equal-sized memory blocks from a linked list threaded through the free blocks themselves.
 * The first accepted reserve fixes the block size; until then take goes to the heap and give
 * frees. Afterwards give pushes on the head and take pops from it, so the last block returned is
 * reused first.
 */
#include "Game/Weapon/WeaponBlockPool.h"

#include <new>

#include "lumora/os/Printer.h"

namespace weaponblockpool
{
// Plain values, so that no destructor runs before the last weapon goes at the process's end.
struct SState
{
	void* head = nullptr;
	std::size_t size = 0;
	int kept = 0;
	int fromHeap = 0;
	bool grownSaid = false;
};
SState gState;

void* fromHeap(std::size_t size)
{
	++gState.fromHeap;
	return ::operator new(size);
}
} // namespace weaponblockpool

void* WeaponBlockPool::take(std::size_t size)
{
	weaponblockpool::SState& state = weaponblockpool::gState;
	if (size == state.size && state.head != nullptr)
	{
		void* block = state.head;
		state.head = *static_cast<void**>(block);
		--state.kept;
		return block;
	}
	// Logged once per process, and only for the pool's own size.
	if (size == state.size && state.size != 0 && !state.grownSaid)
	{
		lumora::os::Printer::logf(lumora::ELL_INFORMATION,
								  "weapons: the kept weapon blocks are used up; more come from the heap");
		state.grownSaid = true;
	}
	return weaponblockpool::fromHeap(size);
}

void WeaponBlockPool::give(void* block, std::size_t size)
{
	weaponblockpool::SState& state = weaponblockpool::gState;
	if (block == nullptr)
		return;
	// With 64 kept, a 65th returned block is freed.
	if (size != state.size || state.kept >= kMostKept)
	{
		::operator delete(block);
		return;
	}
	*static_cast<void**>(block) = state.head;
	state.head = block;
	++state.kept;
}

void WeaponBlockPool::reserve(std::size_t size, int count)
{
	weaponblockpool::SState& state = weaponblockpool::gState;
	// A free block must have room for the next pointer, and a second size would break the list.
	if (size < sizeof(void*) || (state.size != 0 && state.size != size))
		return;
	// Must be set before the loop: give frees blocks of another size, so kept would never rise.
	state.size = size;
	while (state.kept < count && state.kept < kMostKept)
		give(weaponblockpool::fromHeap(size), size);
}

int WeaponBlockPool::keptCount()
{
	return weaponblockpool::gState.kept;
}

int WeaponBlockPool::heapBlocks()
{
	return weaponblockpool::gState.fromHeap;
}

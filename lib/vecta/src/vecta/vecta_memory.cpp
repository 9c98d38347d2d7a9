/*
 * Routes the player's raw blocks and objects to the tracked allocator; the raw functions report
 * failure with null, while the new operators end in MemOutOfMemory.
 */
#include "vecta/vecta_memory.h"

#include <cstring>

#include "memory/TrackedAllocator.h"

namespace vecta
{

void* malloc_internal(std::size_t size, swf::MemHint)
{
	return MemAllocSwf(size);
}

void free_internal(void* block, std::size_t)
{
	MemFreeSwf(block);
}

void* realloc_internal(void* block, std::size_t newSize, std::size_t oldSize, swf::MemHint hint)
{
	if (newSize == 0)
	{
		free_internal(block);
		return nullptr;
	}
	void* moved = malloc_internal(newSize, hint);
	if (!moved)
		return nullptr; // the old block stays valid for the caller
	if (block)
	{
		// oldSize must be the block's true size, since the copy trusts it when the block grows.
		std::memcpy(moved, block, oldSize < newSize ? oldSize : newSize);
		free_internal(block);
	}
	return moved;
}

} // namespace vecta

void* operator new(std::size_t size, swf::MemHint)
{
	// Asking for at least one byte means that null can only stand for an exhausted heap.
	void* block = MemAllocSwf(size ? size : 1);
	if (!block)
		MemOutOfMemory(size);
	return block;
}

void* operator new[](std::size_t size, swf::MemHint)
{
	void* block = MemAllocSwf(size ? size : 1);
	if (!block)
		MemOutOfMemory(size);
	return block;
}

void operator delete(void* block, swf::MemHint) noexcept
{
	MemFreeSwf(block);
}

void operator delete[](void* block, swf::MemHint) noexcept
{
	MemFreeSwf(block);
}

#ifndef VECTA_VECTA_MEMORY_H
#define VECTA_VECTA_MEMORY_H

//! The Flash player's memory hooks: the only way the player's own code allocates raw memory.
//! Every block ends in the tracked allocator's Flash entry points, so a block from any of these
//! may be released by `free_internal` or by the global delete.

#include <cstddef>

namespace swf
{
//! A hint passed with every player allocation; the allocator ignores it.
enum MemHint
{
	MEMHINT_NONE = 0
};
} // namespace swf

namespace vecta
{

//! A block of at least size bytes; null for 0 (or when the heap is exhausted).
void* malloc_internal(std::size_t size, swf::MemHint hint = swf::MEMHINT_NONE);

//! Returns a block; null is allowed, the size is not used.
void free_internal(void* block, std::size_t size = 0);

//! Moves a block into a new one of newSize bytes (the smaller size is copied) and frees the old
//! one; never grows in place. A null block only allocates; a new size of 0 only frees.
void* realloc_internal(void* block, std::size_t newSize, std::size_t oldSize, swf::MemHint hint = swf::MEMHINT_NONE);

} // namespace vecta

//! Player objects and heap strings are created here; the hint is ignored. Never null: a player
//! object cannot be built in nothing, so an exhausted heap stops the program with a message.
void* operator new(std::size_t size, swf::MemHint hint);
void* operator new[](std::size_t size, swf::MemHint hint);
//! Only used when a constructor fails; pairs with the forms above.
void operator delete(void* block, swf::MemHint hint) noexcept;
void operator delete[](void* block, swf::MemHint hint) noexcept;

#endif

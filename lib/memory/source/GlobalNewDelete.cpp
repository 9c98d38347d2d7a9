// The program's global new and delete: every C++ allocation of every thread reaches the tracked
// allocator here. A new-expression may not be given null, so 0 bytes still get a unique block and
// an exhausted heap stops the program with a message; the nothrow forms answer null instead.

#include <cstdint>
#include <cstdlib>
#include <limits>
#include <new>

#include "memory/TrackedAllocator.h"

// MemCheck reads this constant, so a link that takes the allocator from a library also takes this
// object file with its replaced operators. Without `extern` a namespace-scope const would have
// internal linkage and could not be found from there.
extern const int gMemGlobalNewDeleteAnchor = 1;

namespace
{

void* tryAllocate(std::size_t size, std::size_t alignment) noexcept
{
	// Without this test the cast would cut the size short: 4294967297 bytes would become a request
	// for 1.
	if (size > std::numeric_limits<std::uint32_t>::max())
		return nullptr;
	// MemAllocAligned answers null for 0 bytes, which allocateOrAbort would take for an exhausted
	// heap; hence the 1.
	return MemAllocAligned(size ? static_cast<std::uint32_t>(size) : 1, alignment, kMemUntrappedTag, kMemUntrappedLine, EMK_ENTRY_POINT);
}

void* allocateOrAbort(std::size_t size, std::size_t alignment)
{
	void* block = tryAllocate(size, alignment);
	// MemOutOfMemory does not return, so the block is non-null below. No new-handler is called and
	// no std::bad_alloc is thrown.
	if (!block)
		MemOutOfMemory(size);
	return block;
}

// Size and alignment are not needed here: MemFree asks the heap for the usable size, and free also
// takes blocks that came from posix_memalign.
void release(void* block) noexcept
{
	MemFree(block, EMK_ENTRY_POINT);
}

// Passing exactly the block alignment keeps the plain forms on the malloc branch of the heap
// allocation.
constexpr std::size_t kPlain = kMemBlockAlignment;

} // namespace

void* operator new(std::size_t size) { return allocateOrAbort(size, kPlain); }
void* operator new[](std::size_t size) { return allocateOrAbort(size, kPlain); }
void* operator new(std::size_t size, const std::nothrow_t&) noexcept { return tryAllocate(size, kPlain); }
void* operator new[](std::size_t size, const std::nothrow_t&) noexcept { return tryAllocate(size, kPlain); }

// Chosen by the compiler for over-aligned types. An alignment of 64 is served by posix_memalign,
// or in an open arena by moving up to the next multiple of 64.
void* operator new(std::size_t size, std::align_val_t alignment)
{
	return allocateOrAbort(size, static_cast<std::size_t>(alignment));
}
void* operator new[](std::size_t size, std::align_val_t alignment)
{
	return allocateOrAbort(size, static_cast<std::size_t>(alignment));
}
void* operator new(std::size_t size, std::align_val_t alignment, const std::nothrow_t&) noexcept
{
	return tryAllocate(size, static_cast<std::size_t>(alignment));
}
void* operator new[](std::size_t size, std::align_val_t alignment, const std::nothrow_t&) noexcept
{
	return tryAllocate(size, static_cast<std::size_t>(alignment));
}

void operator delete(void* block) noexcept { release(block); }
void operator delete[](void* block) noexcept { release(block); }
void operator delete(void* block, std::size_t) noexcept { release(block); }
void operator delete[](void* block, std::size_t) noexcept { release(block); }
// A nothrow new-expression calls this form when the object's constructor throws, so that block
// must go back the same way as any other.
void operator delete(void* block, const std::nothrow_t&) noexcept { release(block); }
void operator delete[](void* block, const std::nothrow_t&) noexcept { release(block); }
void operator delete(void* block, std::align_val_t) noexcept { release(block); }
void operator delete[](void* block, std::align_val_t) noexcept { release(block); }
void operator delete(void* block, std::size_t, std::align_val_t) noexcept { release(block); }
void operator delete[](void* block, std::size_t, std::align_val_t) noexcept { release(block); }
void operator delete(void* block, std::align_val_t, const std::nothrow_t&) noexcept { release(block); }
void operator delete[](void* block, std::align_val_t, const std::nothrow_t&) noexcept { release(block); }

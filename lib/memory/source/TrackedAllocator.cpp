#include "memory/TrackedAllocator.h"

#include <malloc.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <limits>

#include "memory/CMemArenaTable.h"
#include "memory/CMemStatistics.h"

const char* const MemKindNames[EMK_COUNT] = {"entry point", "object", "array"};

// Defined beside the replaced global new, so that linking the allocator always brings it along.
extern const int gMemGlobalNewDeleteAnchor;

namespace
{

constexpr const char* kLumoraTag = "lumora internal_new ";
constexpr int kArenaBufferLine = 66;
constexpr int kAurixLine = 846;
constexpr int kSwfLine = 809;
constexpr int kBox2DLine = 858;

// The physics library's size lives in the last 4 bytes of a prefix that keeps its bytes aligned.
constexpr std::uint32_t kBox2DPrefix = kMemBlockAlignment;

constinit CMemStatistics gStats;
constinit CMemArenaTable gArenas;
// Only the thread that opened an arena bump-allocates in it; the others keep using the heap.
constinit thread_local SMemTempArena* tActiveArena = nullptr;

char gSharedEmptyString[1] = {0};

std::uintptr_t alignUp(std::uintptr_t value, std::size_t alignment)
{
	return (value + alignment - 1) & ~static_cast<std::uintptr_t>(alignment - 1);
}

void* bump(SMemTempArena* arena, std::uint32_t size, std::size_t alignment)
{
	const std::uintptr_t base = reinterpret_cast<std::uintptr_t>(arena->base);
	if (!base)
		return nullptr;
	const std::uint64_t offset = alignUp(base + arena->used, alignment) - base;
	// Strictly less: a block that would end exactly at the capacity does not fit.
	if (offset + size >= arena->capacity)
		return nullptr;
	const std::uint64_t used = offset + ((static_cast<std::uint64_t>(size) + 3) & ~std::uint64_t(3));
	arena->used = static_cast<std::uint32_t>(used < arena->capacity ? used : arena->capacity);
	return arena->base + offset;
}

void* counted(void* block, std::uint32_t size)
{
	// Counted only once the heap has given the block, so a failure leaves no phantom block behind.
	if (block) [[likely]]
		gStats.added(size);
	return block;
}

void* heapAllocate(std::uint32_t size, std::size_t alignment)
{
	if (alignment <= kMemBlockAlignment)
		return counted(std::malloc(size), size);
	void* block = nullptr;
	if (posix_memalign(&block, alignment, size) != 0)
		return nullptr;
	return counted(block, size);
}

// An allocation while this thread has an arena open: in the arena when it fits, else counted as
// the arena's overflow and taken from the heap.
void* arenaAllocate(SMemTempArena* arena, std::uint32_t size, std::size_t alignment)
{
	if (void* block = bump(arena, size, alignment))
		return block;
	arena->overflowBytes += size;
	return heapAllocate(size, alignment);
}

bool isPowerOfTwo(std::size_t value)
{
	return value != 0 && (value & (value - 1)) == 0;
}

} // namespace

void* MemAllocAligned(std::uint32_t size, std::size_t alignment, const char* file, int line, int kind)
{
	if (size == 0)
		return nullptr;
	if (!isPowerOfTwo(alignment))
		return nullptr;
	if (alignment < kMemBlockAlignment)
		alignment = kMemBlockAlignment;
	if (SMemTempArena* arena = tActiveArena)
		return arenaAllocate(arena, size, alignment);
	return heapAllocate(size, alignment);
}

// The path of nearly every block in the program: kept to the heap call and the counting.
void* MemAlloc(std::uint32_t size, const char* file, int line, int kind)
{
	if (size == 0)
		return nullptr;
	if (SMemTempArena* arena = tActiveArena) [[unlikely]]
		return arenaAllocate(arena, size, kMemBlockAlignment);
	return counted(std::malloc(size), size);
}

void MemFree(void* block, int kind)
{
	if (!block || block == gSharedEmptyString)
		return;
	// Covers the active arena too: its buffer is one of the registered ones.
	if (gArenas.contains(block))
		return;
	gStats.removed(static_cast<std::uint32_t>(malloc_usable_size(block)));
	std::free(block);
}

SMemTempArena* MemBeginTempArena(std::uint32_t size, void* buffer)
{
	std::uint8_t owned = 0;
	if (!buffer)
	{
		// Served by the arena that is still active, when one is and the buffer fits in it.
		buffer = MemAlloc(size, kMemSourceTag, kArenaBufferLine, EMK_ENTRY_POINT);
		owned = 1;
		if (!buffer && size != 0)
		{
			std::fprintf(stderr, "MemBeginTempArena: no buffer of %u bytes; the arena stays empty\n", size);
			size = 0;
		}
	}
	if (tActiveArena)
		gArenas.close(tActiveArena);
	tActiveArena = nullptr;

	SMemTempArena* arena = gArenas.open(static_cast<unsigned char*>(buffer), size, owned);
	if (!arena)
		MemOutOfMemory(sizeof(SMemTempArena));
	tActiveArena = arena;
	return arena;
}

void MemEndTempArena(SMemTempArena* arena)
{
	if (tActiveArena)
		gArenas.close(tActiveArena);
	tActiveArena = nullptr;
}

void MemGetStats(SMemStats* out)
{
	if (out)
		gStats.read(out);
}

void MemGetDetailedStats(SMemDetailedStats* out)
{
	if (out)
		gStats.read(out);
}

std::uint64_t MemThreadAllocationCount()
{
	return gStats.threadAllocations();
}

void MemCheck()
{
	// The state is constant-initialised; this only keeps the replaced global new linked in.
	static_cast<void>(*static_cast<const volatile int*>(&gMemGlobalNewDeleteAnchor));
}

char* MemSharedEmptyString()
{
	return gSharedEmptyString;
}

void MemOutOfMemory(std::size_t size)
{
	// No stdio: it may allocate, and the heap is what failed.
	char text[96];
	const int length = std::snprintf(text, sizeof(text), "out of memory: a request of %zu bytes failed\n", size);
	const std::size_t count = length < 0 ? 0 : static_cast<std::size_t>(length) < sizeof(text) ? length : sizeof(text) - 1;
	ssize_t written = write(STDERR_FILENO, text, count);
	static_cast<void>(written); // nothing more can be done about a closed stderr
	std::abort();
}

// ---- Entry points ---------------------------------------------------------------------------------

namespace
{

// Sizes beyond the allocator's 32-bit range are refused rather than cut short.
bool fits(std::size_t size)
{
	return size <= std::numeric_limits<std::uint32_t>::max();
}

void* allocateOrAbort(std::size_t size, const char* file, int line)
{
	// A new-expression needs a unique, non-null address even for 0 bytes.
	void* block = fits(size) ? MemAlloc(size ? static_cast<std::uint32_t>(size) : 1, file, line, EMK_ENTRY_POINT) : nullptr;
	if (!block)
		MemOutOfMemory(size);
	return block;
}

} // namespace

void* MemAllocContainer(std::size_t size)
{
	return fits(size) ? MemAlloc(static_cast<std::uint32_t>(size), kMemUntrappedTag, kMemUntrappedLine, EMK_ENTRY_POINT) : nullptr;
}

void* MemAllocContainerAligned(std::size_t size, std::size_t alignment)
{
	return fits(size) ? MemAllocAligned(static_cast<std::uint32_t>(size), alignment, kMemUntrappedTag, kMemUntrappedLine, EMK_ENTRY_POINT) : nullptr;
}

void* MemAllocLumora(std::size_t size, int hint)
{
	return fits(size) ? MemAlloc(static_cast<std::uint32_t>(size), kLumoraTag, 0, EMK_ENTRY_POINT) : nullptr;
}

void MemFreeLumora(void* block)
{
	MemFree(block, EMK_ENTRY_POINT);
}

void* MemAllocAurix(std::size_t size)
{
	return fits(size) ? MemAlloc(static_cast<std::uint32_t>(size), kMemSourceTag, kAurixLine, EMK_ENTRY_POINT) : nullptr;
}

void* MemAllocAurixContainer(std::size_t size, int ignored)
{
	return fits(size) ? MemAlloc(static_cast<std::uint32_t>(size), kMemUntrappedTag, kMemUntrappedLine, EMK_ENTRY_POINT) : nullptr;
}

void* MemAllocAurixTracked(std::size_t size, const char* file, int ignored, int line)
{
	return fits(size) ? MemAlloc(static_cast<std::uint32_t>(size), file, line, EMK_ENTRY_POINT) : nullptr;
}

void MemFreeAurix(void* block)
{
	MemFree(block, EMK_ENTRY_POINT);
}

void* MemAllocSwf(std::size_t size)
{
	return fits(size) ? MemAlloc(static_cast<std::uint32_t>(size), kMemSourceTag, kSwfLine, EMK_ENTRY_POINT) : nullptr;
}

void MemFreeSwf(void* block)
{
	MemFree(block, EMK_ENTRY_POINT);
}

void* MemAllocBox2D(std::int32_t size)
{
	if (size <= 0)
		return nullptr;
	unsigned char* block = static_cast<unsigned char*>(
		MemAlloc(static_cast<std::uint32_t>(size) + kBox2DPrefix, kMemSourceTag, kBox2DLine, EMK_ENTRY_POINT));
	if (!block)
		return nullptr;
	unsigned char* bytes = block + kBox2DPrefix;
	const std::int32_t stored = size;
	std::memcpy(bytes - sizeof(stored), &stored, sizeof(stored));
	return bytes;
}

void MemFreeBox2D(void* block)
{
	if (!block)
		return;
	MemFree(static_cast<unsigned char*>(block) - kBox2DPrefix, EMK_ENTRY_POINT);
}

void* operator new(std::size_t size, int hint, int hint2, const char* file, int line)
{
	return allocateOrAbort(size, file, line);
}

void* operator new[](std::size_t size, int hint, int hint2, const char* file, int line)
{
	return allocateOrAbort(size, file, line);
}

void operator delete(void* block, int hint, int hint2, const char* file, int line) noexcept
{
	MemFree(block, EMK_ENTRY_POINT);
}

void operator delete[](void* block, int hint, int hint2, const char* file, int line) noexcept
{
	MemFree(block, EMK_ENTRY_POINT);
}

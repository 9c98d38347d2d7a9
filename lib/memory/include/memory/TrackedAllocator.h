#ifndef KESTRANE_MEMORY_TRACKEDALLOCATOR_H
#define KESTRANE_MEMORY_TRACKEDALLOCATOR_H

//! The one allocator of the program. Every block of the game, the engine, the audio engine, the
//! Flash player and the physics library comes from `MemAlloc` and goes back through `MemFree`.
//! Blocks come from the C heap with no header of our own; the source tag and kind are accepted for
//! the callers' benefit and not recorded. While a thread has a temporary arena open, that thread's
//! allocations are bump-allocated in the arena's buffer; releases of blocks inside any buffer that
//! ever served as an arena are ignored, on every thread.
//! Safe to call from any thread: each thread counts into statistics of its own, the active arena
//! belongs to the thread that opened it, and the arena table only ever grows.

#include <cstddef>
#include <cstdint>
#include <new>

//! Allocation kinds the game passes; they have no effect.
enum E_MEM_KIND
{
	EMK_ENTRY_POINT = 0, //!< the fixed entry points (global new, containers, libraries)
	EMK_OBJECT = 1,      //!< the game creates an object
	EMK_ARRAY = 2,       //!< the game creates an array or raw buffer
	EMK_COUNT
};

//! Names of the kinds, indexed by E_MEM_KIND.
extern const char* const MemKindNames[EMK_COUNT];

//! One record of the arena table: a buffer that serves, or once served, as a temporary arena.
struct SMemTempArena
{
	unsigned char* base;         //!< start of the arena's buffer
	std::uint32_t capacity;      //!< size of the buffer in bytes
	std::uint32_t used;          //!< offset of the next free byte
	std::uint32_t overflowBytes; //!< requested sizes that did not fit and went to the heap
	std::uint8_t owned;          //!< 1 when the allocator allocated the buffer itself
};

//! What `MemGetStats` answers.
struct SMemStats
{
	std::uint32_t liveBlocks; //!< heap blocks handed out and not yet released
	std::uint32_t liveBytes;  //!< rises by the requested size, falls by the heap's usable size
};

//! Every statistic the allocator keeps; arena blocks are counted in none of them.
struct SMemDetailedStats
{
	std::uint32_t liveBlocks;
	std::uint32_t liveBytes;
	std::uint32_t peakLiveBytes;
	std::uint32_t heapBytes;     //!< the same figure as liveBytes: every counted block is a heap block
	std::uint32_t peakHeapBytes;
	std::uint32_t largestRequest;
};

//! Alignment of every block, heap or arena: enough for any object the global `new` may hold.
constexpr std::size_t kMemBlockAlignment = alignof(std::max_align_t);

//! Tag of the allocator's own entry points.
constexpr const char* kMemSourceTag = "sources/Utils/memory";
//! Tag and line of the global `new` and the containers' storage.
constexpr const char* kMemUntrappedTag = "untrapped alloc memory";
constexpr int kMemUntrappedLine = 585;

// ---- Core operations ---------------------------------------------------------------------------

//! A block of `size` bytes, or null for a size of 0 or an exhausted heap (nothing is logged).
void* MemAlloc(std::uint32_t size, const char* file, int line, int kind);

//! As `MemAlloc`, with the block aligned to `alignment` (a power of two; below the block
//! alignment it is raised to it). Serves the aligned forms of the global `new`.
void* MemAllocAligned(std::uint32_t size, std::size_t alignment, const char* file, int line, int kind);

//! Releases a block; null, the shared empty string and blocks inside any arena buffer are ignored.
void MemFree(void* block, int kind);

//! Opens an arena of `size` bytes over `buffer` (over a new block when null) and makes it this
//! thread's active arena, replacing any other. Answers the arena's record, never null. Opening a
//! buffer that is already registered and not open reuses its record.
SMemTempArena* MemBeginTempArena(std::uint32_t size, void* buffer);

//! Ends this thread's active arena, whichever it is; the argument is not used. The buffer is not
//! released and stays registered: frees inside it remain ignored for the rest of the process.
void MemEndTempArena(SMemTempArena* arena);

//! Live block count, then live bytes.
void MemGetStats(SMemStats* out);

//! All statistics, for diagnostics.
void MemGetDetailedStats(SMemDetailedStats* out);

//! The heap blocks the calling thread has been handed since it started, released ones included
//! (arena blocks are not counted): the difference of two readings is the allocations between them.
std::uint64_t MemThreadAllocationCount();

//! The state is ready from the first instruction of the process; kept for the callers that make
//! sure of it each frame and while loading.
void MemCheck();

//! The one-byte empty string that string readers answer for a length of 0; `MemFree` ignores it.
char* MemSharedEmptyString();

// ---- Entry points of the containers and libraries ------------------------------------------------

//! Storage of the game's standard containers; null for 0 bytes.
void* MemAllocContainer(std::size_t size);

//! Storage of the engine's containers; the hint is ignored.
void* MemAllocLumora(std::size_t size, int hint);
void MemFreeLumora(void* block);

//! The audio engine's objects, containers and decoder buffers; the extra arguments are ignored.
void* MemAllocAurix(std::size_t size);
void* MemAllocAurixContainer(std::size_t size, int ignored);
void* MemAllocAurixTracked(std::size_t size, const char* file, int ignored, int line);
void MemFreeAurix(void* block);

//! The Flash player's allocation routine and its release.
void* MemAllocSwf(std::size_t size);
void MemFreeSwf(void* block);

//! The physics library's blocks: the requested size is stored as a 32-bit value just before the
//! caller's bytes; the caller's bytes keep the block alignment. Null for a size of 0 or below.
void* MemAllocBox2D(std::int32_t size);
//! Releases a block from `MemAllocBox2D` with its size prefix; null is ignored.
void MemFreeBox2D(void* block);

//! The engine's object and array allocation: the hints are ignored, the tag is the caller's file
//! and line. Like the global `new`, never null: a 0-byte request gets a unique block and an
//! exhausted heap stops the program with a message.
void* operator new(std::size_t size, int hint, int hint2, const char* file, int line);
void* operator new[](std::size_t size, int hint, int hint2, const char* file, int line);
void operator delete(void* block, int hint, int hint2, const char* file, int line) noexcept;
void operator delete[](void* block, int hint, int hint2, const char* file, int line) noexcept;

//! Container storage with an alignment above the block alignment (for over-aligned types).
void* MemAllocContainerAligned(std::size_t size, std::size_t alignment);

//! Writes "out of memory" with the size to stderr and aborts: for callers that cannot take null.
[[noreturn]] void MemOutOfMemory(std::size_t size);

#endif

#ifndef KESTRANE_MEMORY_CMEMARENATABLE_H
#define KESTRANE_MEMORY_CMEMARENATABLE_H

#include <atomic>
#include <cstdint>
#include <mutex>

#include "memory/TrackedAllocator.h"

//! Every buffer that has ever served as a temporary arena, from start to exit. Records are
//! appended in chunks and never removed, so any thread may ask whether a block lies in some arena
//! buffer without a lock; opening and closing take a short lock. A buffer that is opened again
//! while not open reuses its record, which keeps the table (and every free's scan) short when the
//! same static buffer serves each level load.
class CMemArenaTable
{
public:
	constexpr CMemArenaTable() = default;
	CMemArenaTable(const CMemArenaTable&) = delete;
	CMemArenaTable& operator=(const CMemArenaTable&) = delete;

	//! Registers an arena of `size` bytes over `base` and marks it open; null only when the
	//! table cannot grow (the heap is exhausted).
	SMemTempArena* open(unsigned char* base, std::uint32_t size, std::uint8_t owned);

	//! Marks an arena as no longer open on any thread; its buffer stays registered.
	void close(SMemTempArena* arena);

	//! True when the block lies in a buffer that served as an arena (at the largest size it had).
	bool contains(const void* block) const
	{
		std::uint32_t count = Count.load(std::memory_order_acquire);
		if (count == 0)
			return false;
		const std::uintptr_t address = reinterpret_cast<std::uintptr_t>(block);
		// Arena buffers are static buffers in practice, far from the heap: most frees stop here.
		if (address < LowestBegin.load(std::memory_order_relaxed) || address >= HighestEnd.load(std::memory_order_relaxed))
			return false;
		const SChunk* chunk = &First;
		for (std::uint32_t i = 0; i < count; ++i)
		{
			if (i != 0 && i % kChunkRecords == 0)
				chunk = chunk->next.load(std::memory_order_acquire);
			const SSlot& slot = chunk->slots[i % kChunkRecords];
			if (address >= slot.begin && address < slot.end.load(std::memory_order_relaxed))
				return true;
		}
		return false;
	}

	//! Number of records registered since start.
	std::uint32_t recordCount() const { return Count.load(std::memory_order_acquire); }

private:
	static constexpr std::uint32_t kChunkRecords = 16;

	struct SSlot
	{
		SMemTempArena arena{};             // the caller's record; first, so the two convert
		std::uintptr_t begin = 0;          // the buffer's start; fixed once published
		std::atomic<std::uintptr_t> end{}; // only grows: frees below it stay ignored
		bool isOpen = false;               // guarded by the lock
	};

	struct SChunk
	{
		SSlot slots[kChunkRecords];
		std::atomic<SChunk*> next{};
	};

	SSlot* findReusable(std::uintptr_t begin);
	SSlot* appendSlot();
	void widenBounds(std::uintptr_t begin, std::uintptr_t end);

	SChunk First;
	SChunk* Last = &First;          // guarded by the lock
	std::atomic<std::uint32_t> Count{};
	std::atomic<std::uintptr_t> LowestBegin{~std::uintptr_t(0)}; // bounds of every registered span
	std::atomic<std::uintptr_t> HighestEnd{};
	std::mutex Lock;
};

#endif

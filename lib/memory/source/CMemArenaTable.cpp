/*
 * Registers arena buffers under the lock so that contains can search them without it. Opening
 * reuses a closed record with the same start address or takes the next unused slot, and a new
 * record is counted only once it is filled in. Records and chunks never move, so pointers to them
 * stay valid.
 */
#include "memory/CMemArenaTable.h"

#include <cstdlib>
#include <new>

SMemTempArena* CMemArenaTable::open(unsigned char* base, std::uint32_t size, std::uint8_t owned)
{
	const std::uintptr_t begin = reinterpret_cast<std::uintptr_t>(base);
	std::lock_guard<std::mutex> guard(Lock);
	SSlot* slot = findReusable(begin);
	const bool reused = slot != nullptr;
	if (!slot)
		slot = appendSlot();
	if (!slot)
		return nullptr;

	slot->arena.base = base;
	slot->arena.capacity = size;
	slot->arena.used = 0;
	slot->arena.overflowBytes = 0;
	slot->arena.owned = owned;
	slot->isOpen = true;
	const std::uintptr_t end = base ? begin + size : 0;
	// Bounds first: a reader that sees the record or its new end must see them cover it.
	if (end > begin)
		widenBounds(begin, end);
	if (!reused)
	{
		slot->begin = begin;
		slot->end.store(end, std::memory_order_relaxed);
		// The release pairs with the acquire load in contains: a reader that counts this slot also
		// sees its begin, its end and the link to its chunk.
		Count.fetch_add(1, std::memory_order_release);
	}
	else if (end > slot->end.load(std::memory_order_relaxed))
	{
		// The end is never lowered: a buffer opened with 4096 bytes and later with 1024 keeps a
		// span of 4096, since blocks from the first use may still be freed.
		slot->end.store(end, std::memory_order_relaxed);
	}
	return &slot->arena;
}

void CMemArenaTable::close(SMemTempArena* arena)
{
	if (!arena)
		return;
	std::lock_guard<std::mutex> guard(Lock);
	reinterpret_cast<SSlot*>(arena)->isOpen = false;
}

void CMemArenaTable::widenBounds(std::uintptr_t begin, std::uintptr_t end)
{
	// A separate load and store are enough, because open holds the lock and no other writer can
	// come between them.
	if (begin < LowestBegin.load(std::memory_order_relaxed))
		LowestBegin.store(begin, std::memory_order_relaxed);
	if (end > HighestEnd.load(std::memory_order_relaxed))
		HighestEnd.store(end, std::memory_order_relaxed);
}

CMemArenaTable::SSlot* CMemArenaTable::findReusable(std::uintptr_t begin)
{
	if (begin == 0)
		return nullptr;
	const std::uint32_t count = Count.load(std::memory_order_relaxed);
	SChunk* chunk = &First;
	for (std::uint32_t i = 0; i < count; ++i)
	{
		if (i != 0 && i % kChunkRecords == 0)
			chunk = chunk->next.load(std::memory_order_relaxed);
		SSlot& slot = chunk->slots[i % kChunkRecords];
		// A record that is still open is passed over, so a second arena over the same buffer gets
		// a record of its own.
		if (slot.begin == begin && !slot.isOpen)
			return &slot;
	}
	return nullptr;
}

CMemArenaTable::SSlot* CMemArenaTable::appendSlot()
{
	const std::uint32_t count = Count.load(std::memory_order_relaxed);
	// At 16, 32 and so on the last chunk is full and another is linked; a count of 17 then means
	// slot 1 of the second chunk.
	if (count != 0 && count % kChunkRecords == 0)
	{
		// Straight from the C heap: the table must not depend on the arena it describes.
		void* memory = std::malloc(sizeof(SChunk));
		if (!memory)
			return nullptr;
		SChunk* chunk = new (memory) SChunk();
		Last->next.store(chunk, std::memory_order_release);
		Last = chunk;
	}
	return &Last->slots[count % kChunkRecords];
}

/*
 * Grows, fills and packs caller-owned blocks through a replaceable realloc function, with a pooled
 * record for each allocation. alloc resizes the block and then calls append; calling expand first
 * and append afterwards lets several allocations share one resize. A record's Offset is relative
 * to Data, so resizeMemory can move the memory without touching the records. free and
 * garbageCollect move bytes first and shrink afterwards, since the shrink may cut off the tail.
 */
#include "lumora/core/CContiguousBlockAllocator.h"

#include <cstdlib>
#include <cstring>

namespace lumora
{
namespace core
{
namespace
{
void* callSysRealloc(void* p, unsigned long size, void*) { return SysRealloc(p, size); }
} // namespace

void* SysRealloc(void* p, unsigned long size)
{
	if (p == nullptr)
		return size != 0 ? std::malloc(size) : nullptr;
	// What realloc does with size 0 differs between C libraries, so the release is spelled out.
	if (size == 0)
	{
		std::free(p);
		return nullptr;
	}
	return std::realloc(p, size);
}

CContiguousBlockAllocator::CContiguousBlockAllocator(unsigned int, unsigned char tag)
	: Tag(tag), Records(sizeof(CAlloc), 32), Realloc(callSysRealloc)
{
}

CContiguousBlockAllocator::~CContiguousBlockAllocator() = default;

void CContiguousBlockAllocator::setReallocFunction(ReallocFunction function, void* user)
{
	Realloc = function != nullptr ? function : callSysRealloc;
	ReallocUser = function != nullptr ? user : nullptr;
}

CContiguousBlockAllocator::CAlloc* CContiguousBlockAllocator::takeRecord()
{
	void* memory = Records.ordered_malloc();
	if (memory == nullptr)
		return nullptr;
	++LiveAllocs;
	return new (memory) CAlloc{};
}

void CContiguousBlockAllocator::giveBack(CAlloc* a)
{
	--LiveAllocs;
	Records.ordered_free(a);
}

void CContiguousBlockAllocator::unlink(CAlloc* a)
{
	CBlock& block = *a->Block;
	(a->Prev != nullptr ? a->Prev->Next : block.First) = a->Next;
	(a->Next != nullptr ? a->Next->Prev : block.Last) = a->Prev;
}

bool CContiguousBlockAllocator::resizeMemory(CBlock& block, std::uint32_t size)
{
	// Equal sizes are not enough to skip the work: Data must also be null exactly when the size is
	// 0, otherwise there is still memory to get or release.
	if (size == block.Size && (size == 0) == (block.Data == nullptr))
		return true;
	if (size == 0)
	{
		Realloc(block.Data, 0, ReallocUser);
		block.Data = nullptr;
		block.Size = 0;
		return true;
	}
	void* moved = Realloc(block.Data, size, ReallocUser);
	if (moved == nullptr)
	{
		// A refused shrink keeps the larger memory: the block stays whole, only its use shrinks.
		if (block.Data != nullptr && size < block.Size)
		{
			block.Size = size;
			return true;
		}
		return false;
	}
	block.Data = static_cast<std::uint8_t*>(moved);
	block.Size = size;
	return true;
}

void CContiguousBlockAllocator::moveBytes(std::uint8_t* data, std::uint32_t to, std::uint32_t from, std::uint32_t count)
{
	if (count == 0 || to == from || data == nullptr)
		return;
	std::memmove(data + to, data + from, count);
	MovedBytes += count;
}

CContiguousBlockAllocator::CAlloc* CContiguousBlockAllocator::append(std::uint32_t size, CBlock& block)
{
	// The sum is done in 64 bits so that it can't wrap and slip past the size check below. Holes
	// before Last are not reused.
	const std::uint64_t offset = block.Last != nullptr ? std::uint64_t(block.Last->Offset) + block.Last->Size : 0;
	if (offset + size > block.Size)
		return nullptr;
	CAlloc* a = takeRecord();
	if (a == nullptr)
		return nullptr;
	a->Offset = static_cast<std::uint32_t>(offset);
	a->Size = size;
	a->Block = &block;
	a->Next = nullptr;
	a->Prev = block.Last;
	(block.Last != nullptr ? block.Last->Next : block.First) = a;
	block.Last = a;
	return a;
}

CContiguousBlockAllocator::CAlloc* CContiguousBlockAllocator::alloc(std::uint32_t size, CBlock& block)
{
	if (std::uint64_t(block.Size) + size > 0xFFFFFFFFu)
		return nullptr;
	const CBlock before = block;
	if (!resizeMemory(block, block.Size + size))
		return nullptr;
	CAlloc* a = append(size, block);
	if (a == nullptr)
	{
		// Undoes the growth when no record could be had. Data may have moved by now, so only the
		// old size is taken from the copy, not its pointer.
		resizeMemory(block, before.Size);
		return nullptr;
	}
	return a;
}

bool CContiguousBlockAllocator::expand(int delta, CBlock& block)
{
	const std::int64_t target = std::int64_t(block.Size) + delta;
	const std::uint64_t used = block.Last != nullptr ? std::uint64_t(block.Last->Offset) + block.Last->Size : 0;
	if (target < std::int64_t(used) || target > 0xFFFFFFFFll)
		return false;
	if (delta < 0 && block.Data == nullptr)
		return false;
	return resizeMemory(block, static_cast<std::uint32_t>(target));
}

CContiguousBlockAllocator::CBlock CContiguousBlockAllocator::free(CAlloc* a)
{
	CBlock& block = *a->Block;
	// Kept because the record is gone once giveBack has run.
	const std::uint32_t size = a->Size;
	if (a != block.Last)
	{
		// With allocations of 16, 32 and 16 bytes at 0, 16 and 48 in a 64-byte block, freeing the
		// middle one moves 16 bytes from 48 to 16 and leaves a 32-byte block.
		const std::uint32_t end = a->Offset + size;
		moveBytes(block.Data, a->Offset, end, block.Size - end);
		for (CAlloc* later = a->Next; later != nullptr; later = later->Next)
			later->Offset -= size;
	}
	unlink(a);
	giveBack(a);
	resizeMemory(block, block.Size - size);
	return block;
}

void CContiguousBlockAllocator::tagAsDeleted(CAlloc* a)
{
	unlink(a);
	giveBack(a);
}

void CContiguousBlockAllocator::garbageCollect(CBlock& block)
{
	if (block.First == nullptr)
	{
		resizeMemory(block, 0);
		return;
	}
	std::uint32_t packedEnd = 0;
	CAlloc* a = block.First;
	while (a != nullptr)
	{
		if (a->Offset == packedEnd)
		{
			packedEnd += a->Size;
			a = a->Next;
			continue;
		}
		// A run of adjacent allocations moves down as one.
		const std::uint32_t runStart = a->Offset;
		std::uint32_t runEnd = runStart;
		// The loop test reads each old Offset before the body rewrites it. With packedEnd 16 and
		// allocations at 32 (16 bytes) and 48 (8 bytes), the new offsets are 16 and 32, 24 bytes
		// move, and packedEnd becomes 40.
		for (; a != nullptr && a->Offset == runEnd; a = a->Next)
		{
			runEnd += a->Size;
			a->Offset = a->Offset - runStart + packedEnd;
		}
		moveBytes(block.Data, packedEnd, runStart, runEnd - runStart);
		packedEnd += runEnd - runStart;
	}
	if (packedEnd != block.Size)
		resizeMemory(block, packedEnd);
}

} // namespace core
} // namespace lumora

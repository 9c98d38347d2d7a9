#ifndef LUMORA_CORE_CCONTIGUOUSBLOCKALLOCATOR_H
#define LUMORA_CORE_CCONTIGUOUSBLOCKALLOCATOR_H

#include <cstdint>

#include <boost/pool/pool.hpp>

namespace lumora
{
namespace core
{

//! The block memory primitive: null p allocates size bytes, size 0 releases p (answering null),
//! anything else resizes p. Null means no memory; the old memory is then still p's.
void* SysRealloc(void* p, unsigned long size);

//! Carves variable-sized allocations out of caller-owned contiguous blocks, so that one block can
//! serve as the data of one driver buffer. Allocations of a block are kept in offset order and
//! packed by alloc, append, free and garbageCollect; tagAsDeleted leaves holes until the block's
//! next garbageCollect. Offsets stay meaningful across every operation; a block's Data may move
//! whenever its memory grows or shrinks. A shrink that the heap refuses keeps the larger memory,
//! so no block is ever lost. Not locked: the caller serialises.
class CContiguousBlockAllocator
{
public:
	struct CAlloc;
	//! A managed block, owned by the caller; all zero when empty.
	struct CBlock
	{
		CAlloc* First = nullptr; // lowest offset
		CAlloc* Last = nullptr;  // highest offset
		std::uint8_t* Data = nullptr;
		std::uint32_t Size = 0; // bytes of Data the block uses (its memory holds at least these)
	};
	//! One allocation, from the allocator's record pool.
	struct CAlloc
	{
		std::uint32_t Offset;
		std::uint32_t Size;
		CBlock* Block;
		CAlloc* Next;
		CAlloc* Prev;
	};
	//! The memory primitive the allocator calls, with SysRealloc's contract and a caller's value.
	using ReallocFunction = void* (*)(void* p, unsigned long size, void* user);

	//! An empty pool; the byte is kept and the 32-bit value unused (the callers' tuning values).
	CContiguousBlockAllocator(unsigned int unused, unsigned char tag);
	//! Releases every record at once; the callers' blocks and their memory are not touched.
	~CContiguousBlockAllocator();
	CContiguousBlockAllocator(const CContiguousBlockAllocator&) = delete;
	CContiguousBlockAllocator& operator=(const CContiguousBlockAllocator&) = delete;

	//! Grows the block by size bytes and covers them with a new last allocation; null when there
	//! is no memory, the block unchanged.
	CAlloc* alloc(std::uint32_t size, CBlock& block);
	//! A new last allocation of size bytes behind the others, memory untouched (grown beforehand
	//! with expand); null when no record can be had or the block is too small for it.
	CAlloc* append(std::uint32_t size, CBlock& block);
	//! Changes the block's memory by delta bytes; false (block unchanged) when there is no memory
	//! or the block would shrink below its last allocation.
	bool expand(int delta, CBlock& block);
	//! Removes the allocation, moves the following data down over it and shrinks the memory;
	//! answers a copy of its block after the change.
	CBlock free(CAlloc* a);
	//! Removes the allocation and leaves its bytes as a hole.
	void tagAsDeleted(CAlloc* a);
	//! Closes every hole (one move per run of data) and shrinks the memory to the packed size.
	void garbageCollect(CBlock& block);

	//! Replaces the memory primitive (SysRealloc when null).
	void setReallocFunction(ReallocFunction function, void* user);
	unsigned char getTag() const { return Tag; }
	//! Records handed out and not yet given back.
	std::uint32_t getLiveAllocCount() const { return LiveAllocs; }
	//! Bytes moved by free and garbageCollect since construction.
	std::uint64_t getMovedBytes() const { return MovedBytes; }

private:
	CAlloc* takeRecord();
	void giveBack(CAlloc* a);
	void unlink(CAlloc* a);
	//! Resizes the block's memory to size; false when the heap refuses a growth.
	bool resizeMemory(CBlock& block, std::uint32_t size);
	void moveBytes(std::uint8_t* data, std::uint32_t to, std::uint32_t from, std::uint32_t count);

	unsigned char Tag;
	boost::pool<> Records;
	ReallocFunction Realloc;
	void* ReallocUser = nullptr;
	std::uint32_t LiveAllocs = 0;
	std::uint64_t MovedBytes = 0;
};

} // namespace core
} // namespace lumora

#endif

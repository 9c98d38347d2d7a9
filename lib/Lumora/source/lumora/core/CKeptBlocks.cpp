/*
 * Recycles blocks of one size through a linked list whose links lie in the first bytes of the kept
 * blocks themselves. A spin flag guards the list and the counters. Heap calls and the log line run
 * outside the lock, so a waiting thread spins only for a few assignments.
 */
#include "lumora/core/CKeptBlocks.h"

#include <new>

#include "lumora/os/Printer.h"

namespace lumora
{
namespace core
{

void CKeptBlocks::lock()
{
	while (Busy.test_and_set(std::memory_order_acquire))
	{
	}
}

void CKeptBlocks::push(void* block)
{
	*static_cast<void**>(block) = Head;
	Head = block;
	++Kept;
}

void* CKeptBlocks::take(std::size_t size)
{
	if (size != Size || MostKept == 0)
		return ::operator new(size);
	lock();
	void* block = Head;
	if (block != nullptr)
	{
		Head = *static_cast<void**>(block);
		--Kept;
	}
	else
		++FromHeap;
	// GrowthSaid is tested and set under one lock, so threads that run out together log a single
	// line.
	const bool say = block == nullptr && Reserved && !GrowthSaid;
	GrowthSaid = GrowthSaid || say;
	unlock();
	if (say)
		os::Printer::logf(ELL_INFORMATION, "the kept %s are used up; more come from the heap", What);
	return block != nullptr ? block : ::operator new(Size);
}

void CKeptBlocks::give(void* block, std::size_t size)
{
	if (block == nullptr)
		return;
	bool kept = false;
	if (size == Size)
	{
		lock();
		kept = Kept < MostKept;
		if (kept)
			push(block);
		unlock();
	}
	if (!kept)
		::operator delete(block);
}

void CKeptBlocks::reserve(int count)
{
	for (;;)
	{
		lock();
		Reserved = true;
		// Tested anew each round, because other threads may take or give between the locks.
		const bool more = Kept < count && Kept < MostKept;
		unlock();
		if (!more)
			return;
		void* block = ::operator new(Size);
		lock();
		++FromHeap;
		push(block);
		unlock();
	}
}

void CKeptBlocks::releaseKept()
{
	lock();
	void* head = Head;
	Head = nullptr;
	Kept = 0;
	unlock();
	while (head != nullptr)
	{
		void* next = *static_cast<void**>(head);
		::operator delete(head);
		head = next;
	}
}

} // namespace core
} // namespace lumora

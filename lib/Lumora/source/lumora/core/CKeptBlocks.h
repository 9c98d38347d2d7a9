#ifndef LUMORA_CORE_CKEPTBLOCKS_H
#define LUMORA_CORE_CKEPTBLOCKS_H

#include <atomic>
#include <cstddef>

namespace lumora
{
namespace core
{

//! Kept memory blocks of one size, for objects made and destroyed while a level plays: a
//! destroyed object's block goes to the next one, so once the kept ones are reserved neither asks
//! the heap. Blocks of another size, and blocks past the most kept, go to and from the heap; the
//! first block the heap gives past the reserve is logged. Constant-initialised and without a
//! destructor, so a file-scope one serves objects destroyed at the process's end; its blocks stay
//! to then. Safe across threads.
class CKeptBlocks
{
public:
	//! `what` names the objects in the log line.
	constexpr CKeptBlocks(std::size_t size, int mostKept, const char* what)
		: Size(size), MostKept(size < sizeof(void*) ? 0 : mostKept), What(what)
	{
	}

	//! A block of `size` bytes: a kept one when it is this pool's size and one is kept.
	void* take(std::size_t size);
	//! Keeps a block `take` gave, or frees it.
	void give(void* block, std::size_t size);
	//! Makes blocks until `count` are kept (at most the most kept).
	void reserve(int count);
	//! Frees every kept block (blocks taken stay valid and may still be given back).
	void releaseKept();

	int getKeptCount() const { return Kept; }
	//! Blocks of this pool's size the heap gave, reserved ones included.
	int getHeapBlocks() const { return FromHeap; }

private:
	void lock();
	void unlock() { Busy.clear(std::memory_order_release); }
	//! Pushes a block onto the kept list; the caller holds the lock.
	void push(void* block);

	std::size_t Size;
	int MostKept;
	const char* What;
	void* Head = nullptr;
	int Kept = 0;
	int FromHeap = 0;
	bool Reserved = false;
	bool GrowthSaid = false;
	std::atomic_flag Busy = ATOMIC_FLAG_INIT;
};

//! A name given as a template argument: the literal's characters, kept for the process's life.
template <std::size_t Length>
struct SKeptBlocksName
{
	// Not explicit: a string literal is the argument.
	constexpr SKeptBlocksName(const char (&text)[Length])
	{
		for (std::size_t i = 0; i < Length; ++i)
			Text[i] = text[i];
	}

	char Text[Length];
};

//! Gives a class its operator new and delete over a pool of kept blocks of its size, one pool
//! for each class: at most `MostKept` blocks kept, `What` naming them in the growth log line.
//! The user says where the pool is reserved.
template <typename T, int MostKept, SKeptBlocksName What>
class TKeptBlocksAllocated
{
public:
	static constexpr int kMostKeptBlocks = MostKept;

	//! The class's pool, constant-initialised and never destroyed, as a file-scope one.
	static CKeptBlocks& keptBlocks()
	{
		constinit static CKeptBlocks blocks{sizeof(T), MostKept, What.Text};
		return blocks;
	}
	//! Makes blocks until the most kept are kept.
	static void reserveKeptBlocks() { keptBlocks().reserve(MostKept); }

	static void* operator new(std::size_t size) { return keptBlocks().take(size); }
	static void operator delete(void* block, std::size_t size) { keptBlocks().give(block, size); }
};

} // namespace core
} // namespace lumora

#endif

/*
 * Hands out aligned blocks from one address range reserved below 4 GB, so that a block's address
 * fits in 32 bits. allocate takes the first free range that is large enough and, when none is, has
 * commit open more of the reservation. Two maps keyed by the offset from Base hold the state: free
 * ranges, joined whenever they touch, and live blocks. release moves a block from the second map
 * to the first, and the address queries search the live blocks. The private members take no lock
 * themselves and rely on their callers holding it.
 */
#include "CLowArena.h"

#include <sys/mman.h>
#include <unistd.h>

#if defined(__SANITIZE_ADDRESS__)
#define LUMORA_RES_ASAN 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define LUMORA_RES_ASAN 1
#endif
#endif
#ifdef LUMORA_RES_ASAN
#include <sanitizer/asan_interface.h>
#endif

namespace lumora
{
namespace res
{
namespace
{
constexpr std::uint32_t kAlignment = 16;
// Every block is followed by at least this many poisoned bytes, so one container's overread
// never lands in the next.
constexpr std::uint32_t kGap = 16;
// The reservation grows usable in steps of at least this size.
constexpr std::uint32_t kCommitStep = 1u << 20;
// Large freed ranges give their pages back to the system.
constexpr std::uint32_t kReturnPagesFrom = 64u << 10;
constexpr std::uint64_t kFourGigabytes = 1ull << 32;

void poison(void* address, std::size_t size)
{
#ifdef LUMORA_RES_ASAN
	ASAN_POISON_MEMORY_REGION(address, size);
#else
	(void)address;
	(void)size;
#endif
}

void unpoison(void* address, std::size_t size)
{
#ifdef LUMORA_RES_ASAN
	ASAN_UNPOISON_MEMORY_REGION(address, size);
#else
	(void)address;
	(void)size;
#endif
}

// value + step - 1 must fit 32 bits; allocate sees to that by refusing sizes above the capacity
// first.
std::uint32_t roundUp(std::uint32_t value, std::uint32_t step) { return (value + step - 1) / step * step; }

// An inaccessible range below 4 GB, as large as the system gives (1 GB down to 64 MB).
std::uint8_t* reserveLow(std::uint32_t& capacity)
{
	// Each failure halves the request: 1 GB, 512, 256, 128, then 64 MB.
	for (std::uint32_t size = 1u << 30; size >= (64u << 20); size /= 2)
	{
		void* address = MAP_FAILED;
#ifdef MAP_32BIT
		address = mmap(nullptr, size, PROT_NONE, MAP_PRIVATE | MAP_ANONYMOUS | MAP_NORESERVE | MAP_32BIT, -1, 0);
#endif
		if (address == MAP_FAILED)
		{
			// Without MAP_32BIT, ask for a place in the low range and keep it only when it is there.
			address = mmap(reinterpret_cast<void*>(std::uintptr_t(0x10000000)), size, PROT_NONE,
						   MAP_PRIVATE | MAP_ANONYMOUS | MAP_NORESERVE, -1, 0);
			// Without MAP_FIXED the address is only a hint, so the mapping may land higher. An end
			// of exactly 4 GB is accepted, since the last byte still has a 32-bit address.
			if (address != MAP_FAILED && reinterpret_cast<std::uintptr_t>(address) + size > kFourGigabytes)
			{
				munmap(address, size);
				address = MAP_FAILED;
			}
		}
		if (address != MAP_FAILED)
		{
			capacity = size;
			return static_cast<std::uint8_t*>(address);
		}
	}
	capacity = 0;
	return nullptr;
}
} // namespace

CLowArena& CLowArena::get()
{
	// Initialized once even when several threads arrive together.
	static CLowArena arena;
	return arena;
}

CLowArena::CLowArena()
{
	Base = reserveLow(Capacity);
}

bool CLowArena::commit(std::uint32_t bytes)
{
	const std::uint64_t page = static_cast<std::uint64_t>(sysconf(_SC_PAGESIZE));
	std::uint64_t step = bytes < kCommitStep ? kCommitStep : bytes;
	// mprotect works on whole pages, so Committed has to stay a multiple of the page size.
	step = (step + page - 1) / page * page;
	if (Base == nullptr || Committed + step > Capacity)
		return false;
	if (mprotect(Base + Committed, step, PROT_READ | PROT_WRITE) != 0)
		return false;
	poison(Base + Committed, step);
	addFreeRange(Committed, static_cast<std::uint32_t>(step));
	Committed += static_cast<std::uint32_t>(step);
	return true;
}

void CLowArena::addFreeRange(std::uint32_t offset, std::uint32_t size)
{
	// Joins the range with a free neighbour after it, then with one before it. With 0..128 and
	// 256..384 free, adding 128..256 leaves the single range 0..384.
	auto next = FreeRanges.lower_bound(offset);
	if (next != FreeRanges.end() && offset + size == next->first)
	{
		size += next->second;
		next = FreeRanges.erase(next);
	}
	if (next != FreeRanges.begin())
	{
		auto previous = std::prev(next);
		if (previous->first + previous->second == offset)
		{
			previous->second += size;
			return;
		}
	}
	FreeRanges.emplace(offset, size);
}

void* CLowArena::allocate(std::uint32_t size, const void* owner)
{
	std::lock_guard<std::mutex> guard(Lock);
	if (size > Capacity)
		return nullptr;
	// A request of 100 bytes takes 112 + 16 = 128. A request of 0 takes 32, so that even an empty
	// block has an offset of its own as its key.
	const std::uint32_t extent = roundUp(size == 0 ? 1 : size, kAlignment) + kGap;
	auto range = FreeRanges.begin();
	while (range != FreeRanges.end() && range->second < extent)
		++range;
	if (range == FreeRanges.end())
	{
		// The new space joins the last free range when that one ends at the usable end.
		std::uint32_t missing = extent;
		if (!FreeRanges.empty())
		{
			// This range was too small for extent, so the subtraction below cannot reach zero.
			auto last = std::prev(FreeRanges.end());
			if (last->first + last->second == Committed)
				missing -= last->second;
		}
		if (!commit(missing))
			return nullptr;
		// The new space may have been merged into an older entry, so the search starts over.
		range = FreeRanges.begin();
		while (range != FreeRanges.end() && range->second < extent)
			++range;
		if (range == FreeRanges.end())
			return nullptr;
	}
	const std::uint32_t offset = range->first;
	const std::uint32_t rest = range->second - extent;
	FreeRanges.erase(range);
	if (rest != 0)
		FreeRanges.emplace(offset + extent, rest);
	Blocks.emplace(offset, SBlock{size, extent, owner});
	UsedBytes += size;
	std::uint8_t* block = Base + offset;
	// Only the bytes asked for are opened; the rounding and the gap stay poisoned.
	unpoison(block, size);
	return block;
}

void CLowArena::release(void* block)
{
	if (block == nullptr)
		return;
	std::lock_guard<std::mutex> guard(Lock);
	const std::uintptr_t address = reinterpret_cast<std::uintptr_t>(block);
	const std::uintptr_t base = reinterpret_cast<std::uintptr_t>(Base);
	if (Base == nullptr || address < base || address >= base + Committed)
		return;
	// Only a block's exact start matches, so releasing a block twice does nothing unless its
	// offset has been handed out again in between.
	auto found = Blocks.find(static_cast<std::uint32_t>(address - base));
	if (found == Blocks.end())
		return;
	const std::uint32_t offset = found->first;
	const std::uint32_t extent = found->second.Extent;
	UsedBytes -= found->second.Size;
	Blocks.erase(found);
	poison(Base + offset, extent);
	if (extent >= kReturnPagesFrom)
	{
		const std::uintptr_t page = static_cast<std::uintptr_t>(sysconf(_SC_PAGESIZE));
		// Only pages wholly inside the block may go, as the edge pages can hold neighbours. With
		// 4096-byte pages, a block at offset 0x1010 with extent 0x10010 gives back 0x2000 to
		// 0x11000, which is 15 pages.
		const std::uintptr_t first = (address + page - 1) / page * page;
		const std::uintptr_t last = (address + extent) / page * page;
		if (last > first)
			madvise(reinterpret_cast<void*>(first), last - first, MADV_DONTNEED);
	}
	addFreeRange(offset, extent);
}

// The caller must hold Lock for as long as it uses the returned iterator.
std::map<std::uint32_t, CLowArena::SBlock>::const_iterator CLowArena::findBlock(std::uintptr_t address) const
{
	const std::uintptr_t base = reinterpret_cast<std::uintptr_t>(Base);
	if (Base == nullptr || address < base || address >= base + Committed)
		return Blocks.end();
	const auto offset = static_cast<std::uint32_t>(address - base);
	// upper_bound finds the first block past the offset, so the one before it is the only
	// candidate.
	auto block = Blocks.upper_bound(offset);
	if (block == Blocks.begin())
		return Blocks.end();
	--block;
	// An address in the rounding or the gap belongs to no block.
	if (offset - block->first >= block->second.Size)
		return Blocks.end();
	return block;
}

const void* CLowArena::findOwner(const void* address) const
{
	std::lock_guard<std::mutex> guard(Lock);
	auto block = findBlock(reinterpret_cast<std::uintptr_t>(address));
	return block == Blocks.end() ? nullptr : block->second.Owner;
}

bool CLowArena::contains(const void* address, std::size_t size, const void* owner) const
{
	std::lock_guard<std::mutex> guard(Lock);
	auto block = findBlock(reinterpret_cast<std::uintptr_t>(address));
	if (block == Blocks.end() || (owner != nullptr && block->second.Owner != owner))
		return false;
	const std::uintptr_t start = reinterpret_cast<std::uintptr_t>(Base) + block->first;
	// In a 100-byte block, 10 bytes at offset 90 pass and 11 do not.
	return reinterpret_cast<std::uintptr_t>(address) - start + size <= block->second.Size;
}

std::size_t CLowArena::getUsedBytes() const
{
	std::lock_guard<std::mutex> guard(Lock);
	return UsedBytes;
}

} // namespace res
} // namespace lumora

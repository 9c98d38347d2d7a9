#ifndef KESTRANE_MEMORY_SMEMALLOCATOR_H
#define KESTRANE_MEMORY_SMEMALLOCATOR_H

#include <cstddef>
#include <cstdint>
#include <limits>

#include "memory/TrackedAllocator.h"

//! Standard-container allocator over one entry point of the tracked allocator. The entry point is
//! a record with `allocate(size)` and `release(block)`; the game, the engine and the audio engine
//! each name theirs below. A container cannot take a null block without exceptions, so running out
//! stops the program with a message. Types aligned beyond the block alignment get aligned storage
//! whatever the entry point.
template <typename T, typename EntryPoint>
struct SMemAllocator
{
	using value_type = T;

	SMemAllocator() = default;
	template <typename U>
	SMemAllocator(const SMemAllocator<U, EntryPoint>&) noexcept {}

	T* allocate(std::size_t count)
	{
		if (count > std::numeric_limits<std::uint32_t>::max() / sizeof(T))
			MemOutOfMemory(count * sizeof(T));
		const std::size_t size = (count ? count : 1) * sizeof(T);
		void* block = alignof(T) > kMemBlockAlignment ? MemAllocContainerAligned(size, alignof(T)) : EntryPoint::allocate(size);
		if (!block)
			MemOutOfMemory(size);
		return static_cast<T*>(block);
	}

	void deallocate(T* block, std::size_t) noexcept { EntryPoint::release(block); }

	template <typename U>
	bool operator==(const SMemAllocator<U, EntryPoint>&) const noexcept { return true; }
	template <typename U>
	bool operator!=(const SMemAllocator<U, EntryPoint>&) const noexcept { return false; }
};

//! The game's standard containers.
struct SMemContainerEntry
{
	static void* allocate(std::size_t size) { return MemAllocContainer(size); }
	static void release(void* block) { MemFree(block, EMK_ENTRY_POINT); }
};

//! The engine's containers.
struct SMemLumoraEntry
{
	static void* allocate(std::size_t size) { return MemAllocLumora(size, 0); }
	static void release(void* block) { MemFreeLumora(block); }
};

//! The audio engine's containers.
struct SMemAurixContainerEntry
{
	static void* allocate(std::size_t size) { return MemAllocAurixContainer(size, 0); }
	static void release(void* block) { MemFreeAurix(block); }
};

//! Allocator of the game's standard containers over `MemAllocContainer`.
template <typename T>
using MemContainerAllocator = SMemAllocator<T, SMemContainerEntry>;

#endif

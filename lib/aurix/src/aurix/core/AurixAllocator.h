#ifndef AURIX_CORE_AURIXALLOCATOR_H
#define AURIX_CORE_AURIXALLOCATOR_H

#include <cstddef>
#include <cstdint>
#include <limits>
#include <map>
#include <string>
#include <vector>

#include "memory/TrackedAllocator.h"

namespace aurix
{

//! Standard allocator of the audio engine's growable arrays, lists and maps, over the container
//! hook. A container cannot take a null block without exceptions, so running out stops the program.
template <typename T>
struct AurixAllocator
{
	using value_type = T;

	AurixAllocator() = default;
	template <typename U>
	AurixAllocator(const AurixAllocator<U>&) noexcept {}

	T* allocate(std::size_t count)
	{
		if (count > std::numeric_limits<std::uint32_t>::max() / sizeof(T))
			MemOutOfMemory(count * sizeof(T));
		std::size_t size = (count ? count : 1) * sizeof(T);
		void* block = MemAllocAurixContainer(size, 0);
		if (!block)
			MemOutOfMemory(size);
		return static_cast<T*>(block);
	}

	void deallocate(T* block, std::size_t) noexcept { MemFreeAurix(block); }

	template <typename U>
	bool operator==(const AurixAllocator<U>&) const noexcept { return true; }
	template <typename U>
	bool operator!=(const AurixAllocator<U>&) const noexcept { return false; }
};

using AurixString = std::basic_string<char, std::char_traits<char>, AurixAllocator<char>>;

template <typename T>
using AurixVector = std::vector<T, AurixAllocator<T>>;

template <typename K, typename V>
using AurixMap = std::map<K, V, std::less<K>, AurixAllocator<std::pair<const K, V>>>;

} // namespace aurix

#endif

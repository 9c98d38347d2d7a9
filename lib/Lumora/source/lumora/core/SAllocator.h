#ifndef LUMORA_CORE_SALLOCATOR_H
#define LUMORA_CORE_SALLOCATOR_H

#include <cstddef>
#include <cstdint>
#include <limits>

#include "memory/TrackedAllocator.h"

namespace lumora
{
namespace core
{

//! Standard-container allocator of the engine: every engine container's storage goes through the
//! tracked allocator's engine entry points. A container cannot take a null block without
//! exceptions, so running out stops the program with a message.
template <typename T>
struct SAllocator
{
	using value_type = T;

	SAllocator() = default;
	template <typename U>
	SAllocator(const SAllocator<U>&) noexcept {}

	T* allocate(std::size_t count)
	{
		if (count > std::numeric_limits<std::uint32_t>::max() / sizeof(T))
			MemOutOfMemory(count * sizeof(T));
		const std::size_t size = (count ? count : 1) * sizeof(T);
		void* block = MemAllocLumora(size, 0);
		if (!block)
			MemOutOfMemory(size);
		return static_cast<T*>(block);
	}

	void deallocate(T* block, std::size_t) noexcept { MemFreeLumora(block); }

	template <typename U>
	bool operator==(const SAllocator<U>&) const noexcept { return true; }
	template <typename U>
	bool operator!=(const SAllocator<U>&) const noexcept { return false; }
};

} // namespace core
} // namespace lumora

#endif

#ifndef KESTRANE_MEMORY_MEMARRAY_H
#define KESTRANE_MEMORY_MEMARRAY_H

#include <cstdint>
#include <memory>

#include "memory/TrackedAllocator.h"

//! Gives a raw buffer of the tracked allocator back with the array kind.
struct SMemArrayRelease
{
	void operator()(unsigned char* block) const { MemFree(block, EMK_ARRAY); }
};

//! A raw buffer from `MemAlloc` that goes back when its owner ends; `release` hands it on.
using MemArray = std::unique_ptr<unsigned char[], SMemArrayRelease>;

//! A buffer of `size` bytes (at least one, so an empty request still owns a block); null when the
//! heap is exhausted.
inline MemArray MemAllocArray(std::uint32_t size, const char* file, int line)
{
	return MemArray(static_cast<unsigned char*>(MemAlloc(size ? size : 1, file, line, EMK_ARRAY)));
}

#endif

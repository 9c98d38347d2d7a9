// Counts the heap blocks a program asks for: every heap block passes through malloc (the tracked
// allocator's heap is the C heap), so the calls made during a stretch of code are its allocations.
// Include it in one file of a benchmark program only: it defines malloc.
#ifndef KESTRANE_BENCH_MALLOCCOUNTER_H
#define KESTRANE_BENCH_MALLOCCOUNTER_H

#include <atomic>
#include <cstddef>
#include <cstdint>

extern "C" void* __libc_malloc(std::size_t size);

namespace bench
{
inline std::atomic<std::uint64_t> MallocCalls{0};

//! The number of malloc calls so far.
inline std::uint64_t mallocCalls() { return MallocCalls.load(std::memory_order_relaxed); }
} // namespace bench

extern "C" void* malloc(std::size_t size)
{
	bench::MallocCalls.fetch_add(1, std::memory_order_relaxed);
	return __libc_malloc(size);
}

#endif

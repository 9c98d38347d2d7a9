#ifndef KESTRANE_TESTS_PHYSICS_HEAPBYTESINUSE_H
#define KESTRANE_TESTS_PHYSICS_HEAPBYTESINUSE_H

#include <cstddef>

#if defined(__SANITIZE_ADDRESS__)
#define KESTRANE_TESTS_HEAP_FROM_SANITIZER 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define KESTRANE_TESTS_HEAP_FROM_SANITIZER 1
#endif
#endif

#ifdef KESTRANE_TESTS_HEAP_FROM_SANITIZER
#include <sanitizer/allocator_interface.h>
#else
#include <malloc.h>
#endif

//! The bytes the C heap has handed out and not had back. The physics library's own blocks come
//! from there, past the tracked allocator; the address sanitizer's heap answers for itself.
inline std::size_t heapBytesInUse()
{
#ifdef KESTRANE_TESTS_HEAP_FROM_SANITIZER
	return __sanitizer_get_current_allocated_bytes();
#else
	return mallinfo2().uordblks;
#endif
}

#endif

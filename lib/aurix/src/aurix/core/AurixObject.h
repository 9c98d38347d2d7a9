#ifndef AURIX_CORE_AURIXOBJECT_H
#define AURIX_CORE_AURIXOBJECT_H

#include <cstddef>

namespace aurix
{

//! Base of every heap object of the audio engine: `new` takes its block from the engine's
//! allocation hook and answers null when memory is exhausted (the constructor then does not run);
//! `delete` returns the block through the free hook.
class AurixObject
{
public:
	static void* operator new(std::size_t size) noexcept;
	static void operator delete(void* block) noexcept;

	//! Placement form, for objects built in storage the caller already holds.
	static void* operator new(std::size_t, void* where) noexcept { return where; }
	static void operator delete(void*, void*) noexcept {}
};

//! A decode or copy buffer from the allocation hook; null for 0 bytes or exhausted memory.
void* AurixAllocBuffer(std::size_t bytes);

//! Releases a block of `AurixAllocBuffer`; null does nothing.
void AurixFreeBuffer(void* block);

} // namespace aurix

#endif

#include "aurix/core/AurixObject.h"

#include "memory/TrackedAllocator.h"

namespace aurix
{

void* AurixObject::operator new(std::size_t size) noexcept
{
	return MemAllocAurix(size);
}

void AurixObject::operator delete(void* block) noexcept
{
	MemFreeAurix(block);
}

void* AurixAllocBuffer(std::size_t bytes)
{
	return bytes ? MemAllocAurix(bytes) : nullptr;
}

void AurixFreeBuffer(void* block)
{
	MemFreeAurix(block);
}

} // namespace aurix

/*
 * Counts handles under each object's own mutex, so the count Release returns is its own result.
 */
#include "aurix/engine/Handlable.h"

namespace aurix
{

void Handlable::AddRef()
{
	AurixLock lock(Mutex);
	++RefCount;
}

std::int32_t Handlable::Release()
{
	AurixLock lock(Mutex);
	if (RefCount > 0)
		--RefCount;
	return RefCount;
}

std::int32_t Handlable::GetRefCount()
{
	AurixLock lock(Mutex);
	return RefCount;
}

} // namespace aurix

#ifndef AURIX_ENGINE_HANDLABLE_H
#define AURIX_ENGINE_HANDLABLE_H

#include <cstdint>

#include "aurix/core/AurixMutex.h"
#include "aurix/core/AurixObject.h"

namespace aurix
{

//! Base of the engine objects that handles designate: an id unique per kind, the count of
//! handles designating it, its cache slot (0-15) and its own mutex.
class Handlable : public AurixObject
{
public:
	virtual ~Handlable() = default;

	//! One more handle (under the object's mutex).
	virtual void AddRef();
	//! One handle fewer, never below 0; the count left.
	virtual std::int32_t Release();
	std::int32_t GetRefCount();

	std::uint64_t GetId() const { return Id; }
	std::uint32_t GetCacheSlot() const { return CacheSlot; }

protected:
	friend class AurixEngineInternal;

	std::uint64_t Id = 0;
	std::int32_t RefCount = 0;
	std::uint32_t CacheSlot = 0;
	AurixMutex Mutex;
};

} // namespace aurix

#endif

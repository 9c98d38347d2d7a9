/*
 * Ties the life of a handle to a reference on its object. A handle made from an object counts
 * itself there directly, while copies and destructions go through the engine, looked up each time
 * through EngineRef. When that yields null, fields are still copied but no count changes.
 */
#include "aurix/engine/Handle.h"

#include "aurix/engine/AurixEngineInternal.h"
#include "aurix/engine/Handlable.h"

namespace aurix
{

Handle::Handle(Handlable* object, AurixEngineInternal* const* engineRef, std::uint32_t generation)
	: Id(object->GetId()), CacheGeneration(generation), CacheSlot(object->GetCacheSlot()), CachedObject(object),
	  EngineRef(engineRef), Object(object)
{
	object->AddRef();
}

void Handle::GetCache(std::uint32_t& generation, std::uint32_t& slot) const
{
	generation = CacheGeneration;
	slot = CacheSlot;
}

void Handle::SetCache(std::uint32_t generation, std::uint32_t slot) const
{
	CacheGeneration = generation;
	CacheSlot = slot;
}

void Handle::copyFields(const Handle& other)
{
	Id = other.Id;
	CacheGeneration = other.CacheGeneration;
	CacheSlot = other.CacheSlot;
	CachedObject = other.CachedObject;
	EngineRef = other.EngineRef;
	Object = other.Object;
}

template <class H> void Handle::copyAndRetain(H& to, const H& from)
{
	// The fields come first, since engine() reads the EngineRef just copied.
	to.copyFields(from);
	if (AurixEngineInternal* e = to.engine())
		e->RetainHandle(to);
}

template <class H> void Handle::release(const H& handle)
{
	if (AurixEngineInternal* e = handle.engine())
		e->ReleaseHandle(handle);
}

template <class H> H& Handle::assign(H& to, const H& from)
{
	// Without this test, self-assignment would release the reference, possibly the last, before
	// retaining it again.
	if (&to == &from)
		return to;
	release(to);
	copyAndRetain(to, from);
	return to;
}

// The base starts empty rather than copied; copyAndRetain then takes both the fields and the
// reference.
DataHandle::DataHandle(const DataHandle& other) : Handle()
{
	copyAndRetain(*this, other);
}

DataHandle& DataHandle::operator=(const DataHandle& other)
{
	return assign(*this, other);
}

DataHandle::~DataHandle()
{
	release(*this);
}

EmitterHandle::EmitterHandle(const EmitterHandle& other) : Handle()
{
	copyAndRetain(*this, other);
}

EmitterHandle& EmitterHandle::operator=(const EmitterHandle& other)
{
	return assign(*this, other);
}

EmitterHandle::~EmitterHandle()
{
	release(*this);
}

} // namespace aurix

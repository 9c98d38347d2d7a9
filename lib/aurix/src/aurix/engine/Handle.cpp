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

DataHandle::DataHandle(const DataHandle& other) : Handle()
{
	copyFields(other);
	if (AurixEngineInternal* e = engine())
		e->RetainHandle(*this);
}

DataHandle& DataHandle::operator=(const DataHandle& other)
{
	if (this == &other)
		return *this;
	if (AurixEngineInternal* e = engine())
		e->ReleaseHandle(*this);
	copyFields(other);
	if (AurixEngineInternal* e = engine())
		e->RetainHandle(*this);
	return *this;
}

DataHandle::~DataHandle()
{
	if (AurixEngineInternal* e = engine())
		e->ReleaseHandle(*this);
}

EmitterHandle::EmitterHandle(const EmitterHandle& other) : Handle()
{
	copyFields(other);
	if (AurixEngineInternal* e = engine())
		e->RetainHandle(*this);
}

EmitterHandle& EmitterHandle::operator=(const EmitterHandle& other)
{
	if (this == &other)
		return *this;
	if (AurixEngineInternal* e = engine())
		e->ReleaseHandle(*this);
	copyFields(other);
	if (AurixEngineInternal* e = engine())
		e->RetainHandle(*this);
	return *this;
}

EmitterHandle::~EmitterHandle()
{
	if (AurixEngineInternal* e = engine())
		e->ReleaseHandle(*this);
}

} // namespace aurix

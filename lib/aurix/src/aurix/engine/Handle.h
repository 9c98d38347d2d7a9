#ifndef AURIX_ENGINE_HANDLE_H
#define AURIX_ENGINE_HANDLE_H

#include <cstdint>

namespace aurix
{

class AurixEngineInternal;
class Handlable;

//! A value that designates an engine object by id and keeps it alive by reference counting. It
//! remembers where it last found the object (generation and slot) so most look-ups skip the map,
//! and it reaches the engine through the engine's own pointer, so it turns inert once the engine
//! is gone. An empty handle designates nothing.
class Handle
{
public:
	virtual ~Handle() = default;

	virtual std::uint64_t GetId() const { return Id; }
	virtual Handlable* GetCachedObject() const { return CachedObject; }
	virtual void GetCache(std::uint32_t& generation, std::uint32_t& slot) const;
	virtual void SetCache(std::uint32_t generation, std::uint32_t slot) const;

	bool IsEmpty() const { return EngineRef == nullptr; }

protected:
	friend class AurixEngineInternal;

	Handle() = default;
	Handle(Handlable* object, AurixEngineInternal* const* engineRef, std::uint32_t generation);
	//! The engine, or null when the handle is empty or the engine is gone.
	AurixEngineInternal* engine() const { return EngineRef ? *EngineRef : nullptr; }
	void copyFields(const Handle& other);
	//! Copies another handle of the same kind and takes the engine's reference on it.
	template <class H> static void copyAndRetain(H& to, const H& from);
	//! Gives back the engine's reference a handle holds.
	template <class H> static void release(const H& handle);
	//! Releases what a handle holds, then copies and retains another (self-assignment is a no-op).
	template <class H> static H& assign(H& to, const H& from);

	std::uint64_t Id = ~(std::uint64_t)0;
	mutable std::uint32_t CacheGeneration = 0;
	mutable std::uint32_t CacheSlot = 0;
	mutable Handlable* CachedObject = nullptr;
	AurixEngineInternal* const* EngineRef = nullptr;
	Handlable* Object = nullptr;
};

//! A handle on a sound data object; dropping the last one queues the data for clean-up.
class DataHandle : public Handle
{
public:
	DataHandle() = default;
	DataHandle(const DataHandle& other);
	DataHandle& operator=(const DataHandle& other);
	~DataHandle() override;

private:
	friend class AurixEngineInternal;
	DataHandle(Handlable* object, AurixEngineInternal* const* engineRef, std::uint32_t generation)
		: Handle(object, engineRef, generation) {}
};

//! A handle on an emitter (one playing instance).
class EmitterHandle : public Handle
{
public:
	EmitterHandle() = default;
	EmitterHandle(const EmitterHandle& other);
	EmitterHandle& operator=(const EmitterHandle& other);
	~EmitterHandle() override;

private:
	friend class AurixEngineInternal;
	EmitterHandle(Handlable* object, AurixEngineInternal* const* engineRef, std::uint32_t generation)
		: Handle(object, engineRef, generation) {}
};

} // namespace aurix

#endif

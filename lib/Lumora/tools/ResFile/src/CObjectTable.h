#ifndef LUMORA_RES_COBJECTTABLE_H
#define LUMORA_RES_COBJECTTABLE_H

#include <cstdint>
#include <vector>

#include <boost/smart_ptr/intrusive_ptr.hpp>

#include "lumora/core/IObject.h"
#include "resTypes.h"

namespace lumora
{
namespace video
{
class IBuffer;
}

namespace res
{

//! A container's counted references to the engine objects its run-time fields hold (buffers, mesh
//! buffers, and later textures, maps and tracks). A field holds an entry's index (from 1; 0 is
//! none), and an entry answers only to the field it was stored through, so a nonzero value that a
//! file left in a run-time field, or a field copied elsewhere, reads as none. Buffers over the
//! container's memory are marked, so that the ones still held elsewhere can be emptied before that
//! memory goes. Main thread only.
class CObjectTable
{
public:
	CObjectTable() = default;
	//! Releases every entry (see releaseAll).
	~CObjectTable();

	CObjectTable(const CObjectTable&) = delete;
	CObjectTable& operator=(const CObjectTable&) = delete;

	//! The object the field holds, or null.
	IObject* get(const std::uint32_t& field) const;
	//! The object the field holds when it was stored as that type, or null: records that overlap
	//! in a damaged container share a field, and an object of one must not read as the other's.
	template <class T>
	T* get(const Ref32<T>& field) const
	{
		const SEntry* entry = find(field.Index);
		return entry != nullptr && entry->Type == typeKey<T>() ? static_cast<T*>(entry->Object.get()) : nullptr;
	}

	//! Stores the object in the field, taking a reference; the field's previous object is
	//! released. Null empties the field.
	template <class T>
	void set(Ref32<T>& field, T* object)
	{
		store(field.Index, object, false, typeKey<T>());
	}
	//! The same for a buffer, marked as one that may point into the container's memory.
	void set(Ref32<video::IBuffer>& field, video::IBuffer* object);

	//! Empties the field. A buffer that others still hold is first emptied of its data, so that it
	//! no longer points into the container (it keeps its size when its flag 8 is set).
	void releaseBuffer(Ref32<video::IBuffer>& field);

	//! Releases every entry; marked buffers held elsewhere are emptied first, as releaseBuffer does.
	void releaseAll();

	//! Entries in use.
	std::uint32_t getCount() const;

private:
	struct SEntry
	{
		boost::intrusive_ptr<IObject> Object;
		const std::uint32_t* Field;
		bool ContainerBuffer;
		const void* Type; // typeKey of the type it was stored as
	};

	//! One distinct address per stored type.
	template <class T>
	static const void* typeKey()
	{
		static const char key = 0;
		return &key;
	}

	void store(std::uint32_t& field, IObject* object, bool containerBuffer, const void* type);
	//! The entry the field names, or null.
	SEntry* find(const std::uint32_t& field);
	const SEntry* find(const std::uint32_t& field) const;
	void release(SEntry& entry, std::uint32_t index);

	std::vector<SEntry> Entries;
	std::vector<std::uint32_t> FreeIndices;
};

} // namespace res
} // namespace lumora

#endif

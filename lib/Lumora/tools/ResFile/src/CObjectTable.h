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
//! none), and an entry answers only to the field it was stored through and as the type it was
//! stored as, so a nonzero value that a file left in a run-time field, a field copied elsewhere, or
//! a field that a damaged file lays over a field of another type, reads as none. Buffers over the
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

	//! The object the field holds as a T, or null.
	template <class T>
	T* get(const Ref32<T>& field) const
	{
		return static_cast<T*>(get(field.Index, typeKey<T>()));
	}

	//! Stores the object in the field, taking a reference; the field's previous object is
	//! released. Null empties the field.
	template <class T>
	void set(Ref32<T>& field, T* object)
	{
		store(field.Index, object, typeKey<T>(), false);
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
	//! One address per stored type: what an entry was stored as.
	using TypeKey = const void*;
	template <class T>
	static TypeKey typeKey()
	{
		static const char key = 0;
		return &key;
	}

	struct SEntry
	{
		boost::intrusive_ptr<IObject> Object;
		const std::uint32_t* Field;
		TypeKey Type;
		bool ContainerBuffer;
	};

	IObject* get(const std::uint32_t& field, TypeKey type) const;
	void store(std::uint32_t& field, IObject* object, TypeKey type, bool containerBuffer);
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

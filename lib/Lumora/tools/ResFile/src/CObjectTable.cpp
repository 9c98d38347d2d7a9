/*
 * Maps 32-bit index fields to counted object references, so that a field too small for a pointer
 * can still hold an object. store fills an entry and writes its index into the field, and find
 * leads back from the field to the entry. Freed indices are kept in a list and reused before the
 * table grows.
 */
#include "CObjectTable.h"

#include "lumora/video/IBuffer.h"

namespace lumora
{
namespace res
{
namespace
{
// A buffer whose size stays when its data goes (IBuffer's flag 8).
constexpr std::uint8_t kKeepsSize = 0x08;
} // namespace

CObjectTable::~CObjectTable() { releaseAll(); }

const CObjectTable::SEntry* CObjectTable::find(const std::uint32_t& field) const
{
	const std::uint32_t index = field;
	// Indices start at 1, so the last valid one equals the table's size.
	if (index == 0 || index > Entries.size())
		return nullptr;
	const SEntry& entry = Entries[index - 1];
	return entry.Object && entry.Field == &field ? &entry : nullptr;
}

CObjectTable::SEntry* CObjectTable::find(const std::uint32_t& field)
{
	return const_cast<SEntry*>(static_cast<const CObjectTable*>(this)->find(field));
}

IObject* CObjectTable::get(const std::uint32_t& field, TypeKey type) const
{
	const SEntry* entry = find(field);
	return entry != nullptr && entry->Type == type ? entry->Object.get() : nullptr;
}

void CObjectTable::release(SEntry& entry, std::uint32_t index)
{
	// The entry's own reference counts as one, so a higher count means another holder. The buffer
	// has to be emptied before the entry lets go of it.
	if (entry.ContainerBuffer && entry.Object->getReferenceCount() > 1)
	{
		auto* buffer = static_cast<video::IBuffer*>(entry.Object.get());
		buffer->reset(buffer->hasFlag(kKeepsSize) ? buffer->getSize() : 0, nullptr, false);
	}
	entry.Object.reset();
	entry.Field = nullptr;
	FreeIndices.push_back(index);
}

void CObjectTable::store(std::uint32_t& field, IObject* object, TypeKey type, bool containerBuffer)
{
	// The old object stays alive until the new one is in, in case one holds the other.
	boost::intrusive_ptr<IObject> old;
	if (SEntry* previous = find(field))
	{
		// Storing the same object again keeps the entry with its old type and mark.
		if (previous->Object.get() == object)
			return;
		old.swap(previous->Object);
		previous->Field = nullptr;
		// The field still holds the old index here, so this must come before it is cleared.
		FreeIndices.push_back(field);
	}
	field = 0;
	if (object == nullptr)
		return;
	std::uint32_t index;
	if (!FreeIndices.empty())
	{
		index = FreeIndices.back();
		FreeIndices.pop_back();
	}
	else
	{
		// Growth may move the entries, so no pointer from find may be used past this point.
		Entries.push_back(SEntry{});
		index = static_cast<std::uint32_t>(Entries.size());
	}
	Entries[index - 1] = SEntry{boost::intrusive_ptr<IObject>(object), &field, type, containerBuffer};
	field = index;
}

void CObjectTable::set(Ref32<video::IBuffer>& field, video::IBuffer* object)
{
	store(field.Index, object, typeKey<video::IBuffer>(), true);
}

void CObjectTable::releaseBuffer(Ref32<video::IBuffer>& field)
{
	if (SEntry* entry = find(field.Index))
		release(*entry, field.Index);
	field.Index = 0;
}

void CObjectTable::releaseAll()
{
	for (std::uint32_t index = 1; index <= Entries.size(); ++index)
	{
		if (Entries[index - 1].Object)
			release(Entries[index - 1], index);
	}
	// Fields keep their old numbers, which the emptied table answers with null.
	Entries.clear();
	FreeIndices.clear();
}

std::uint32_t CObjectTable::getCount() const
{
	std::uint32_t count = 0;
	for (const SEntry& entry : Entries)
		count += entry.Object ? 1 : 0;
	return count;
}

} // namespace res
} // namespace lumora

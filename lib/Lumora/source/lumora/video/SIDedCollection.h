#ifndef LUMORA_VIDEO_SIDEDCOLLECTION_H
#define LUMORA_VIDEO_SIDEDCOLLECTION_H

#include <cstdint>
#include <cstring>
#include <limits>
#include <map>
#include <vector>

#include "lumora/core/SAllocator.h"
#include "lumora/os/Printer.h"

namespace lumora
{
namespace core
{
namespace detail
{
namespace sidedcollection
{

//! Properties of a name when the owner keeps none.
struct SEmptyProperties
{
};

//! Slot rules for reference values (intrusive pointers to counted objects): a null reference is
//! an empty slot, and a value may be removed without force when the collection holds its only
//! reference.
template <class Value>
struct SValueTraits
{
	static bool isEmpty(const Value& value) { return !value; }
	static bool isOnlyHeldHere(const Value& value) { return value->getReferenceCount() == 1; }
};

} // namespace sidedcollection

//! The engine's table of named, numbered values: each value has a unique name and a small id,
//! is found by name in logarithmic time (exact, case-sensitive comparison) and by id in constant
//! time, and freed ids are reused lowest first. Names are stored as given and must outlive their
//! entries, unless the collection takes them over (then they are released with array delete).
//! The flag argument has no meaning here. Not thread-safe.
template <class Value, class Id = std::uint16_t, bool Flag = false, class Properties = sidedcollection::SEmptyProperties,
          class Traits = sidedcollection::SValueTraits<Value>>
class SIDedCollection
{
public:
	static constexpr Id InvalidId = std::numeric_limits<Id>::max();

	struct SName
	{
		const char* Name;
		std::uint8_t Owned;
	};
	struct SNameLess
	{
		bool operator()(const SName& a, const SName& b) const { return std::strcmp(a.Name, b.Name) < 0; }
	};
	struct SIdValue
	{
		Properties Props;
		Id ID;
	};
	using NameMap = std::map<SName, SIdValue, SNameLess, SAllocator<std::pair<const SName, SIdValue>>>;

	struct SEntry
	{
		Value Val{};
		typename NameMap::iterator Node{};
		bool HasNode = false;
	};

	SIDedCollection() = default;
	SIDedCollection(const SIDedCollection&) = delete;
	SIDedCollection& operator=(const SIDedCollection&) = delete;
	~SIDedCollection()
	{
		Entries.clear();
		for (auto it = Names.begin(); it != Names.end();)
			it = eraseName(it);
	}

	//! The id stored under the name, or InvalidId.
	Id getId(const char* name) const
	{
		const auto found = Names.find(SName{name, 0});
		return found == Names.end() ? InvalidId : found->second.ID;
	}

	//! The entry of the id; the empty Invalid entry when the id is out of range.
	const SEntry& get(Id id) const { return id < Entries.size() ? Entries[id] : Invalid; }
	const Value& getValue(Id id) const { return get(id).Val; }
	//! The properties of the id's name, or null for a free or unknown id.
	Properties* getProperties(Id id)
	{
		return id < Entries.size() && Entries[id].HasNode ? &Entries[id].Node->second.Props : nullptr;
	}
	const char* getName(Id id) const
	{
		const SEntry& entry = get(id);
		return entry.HasNode ? entry.Node->first.Name : nullptr;
	}

	//! Stores the value under the name and answers its id. A name already present, or a full
	//! table, is refused with a log line (InvalidId); an owned name is then released.
	Id insert(const char* name, const Value& value, bool takeNameOwnership, const Properties& properties = Properties())
	{
		const bool full = NextFreeId == InvalidId;
		if (full || Names.find(SName{name, 0}) != Names.end())
		{
			os::Printer::log(full ? "Named collection is full, not added" : "Name already in the collection, not added again",
			                 name, ELL_ERROR);
			if (takeNameOwnership)
				delete[] name;
			return InvalidId;
		}
		const Id id = NextFreeId;
		++Count;
		const auto node =
			Names.emplace(SName{name, static_cast<std::uint8_t>(takeNameOwnership ? 1 : 0)}, SIdValue{properties, id}).first;
		if (id < Entries.size())
		{
			Entries[id].Val = value;
			Entries[id].Node = node;
			Entries[id].HasNode = true;
		}
		else
		{
			Entries.push_back(SEntry{value, node, true});
		}
		NextFreeId = static_cast<Id>(id + 1);
		while (NextFreeId < Entries.size() && Entries[NextFreeId].HasNode)
			NextFreeId = static_cast<Id>(NextFreeId + 1);
		return id;
	}

	//! Removes the value of the id: refused (false) for a free or unknown id and, without force,
	//! for a value that is still referenced elsewhere.
	bool remove(Id id, bool force)
	{
		if (id >= Entries.size() || !Entries[id].HasNode || Traits::isEmpty(Entries[id].Val))
			return false;
		if (!force && !Traits::isOnlyHeldHere(Entries[id].Val))
			return false;
		// The name may belong to the value, so it goes before the value is released.
		eraseName(Entries[id].Node);
		Entries[id].HasNode = false;
		Entries[id].Node = {};
		Entries[id].Val = Value{};
		--Count;
		if (id < NextFreeId)
			NextFreeId = id;
		while (!Entries.empty() && !Entries.back().HasNode)
			Entries.pop_back();
		return true;
	}

	//! Removes, in name order, every value that remove with the same flag accepts; answers how many.
	Id removeAll(bool force)
	{
		Id removed = 0;
		for (auto it = Names.begin(); it != Names.end();)
		{
			const Id id = it->second.ID;
			++it; // the node of id may go now
			if (remove(id, force))
				++removed;
		}
		return removed;
	}

	//! (name, id) pairs in name order: it->first.Name, it->second.ID.
	typename NameMap::const_iterator begin() const { return Names.begin(); }
	typename NameMap::const_iterator end() const { return Names.end(); }

	Id getCount() const { return Count; }
	Id getNextFreeId() const { return NextFreeId; }
	//! Entries in the table, free ones below the highest used id included.
	std::size_t getTableSize() const { return Entries.size(); }

private:
	typename NameMap::iterator eraseName(typename NameMap::iterator node)
	{
		const char* owned = node->first.Owned ? node->first.Name : nullptr;
		auto next = Names.erase(node);
		delete[] owned;
		return next;
	}

	NameMap Names;
	std::vector<SEntry, SAllocator<SEntry>> Entries;
	Id NextFreeId = 0;
	Id Count = 0;
	static const SEntry Invalid;
};

template <class Value, class Id, bool Flag, class Properties, class Traits>
const typename SIDedCollection<Value, Id, Flag, Properties, Traits>::SEntry
	SIDedCollection<Value, Id, Flag, Properties, Traits>::Invalid{};

} // namespace detail
} // namespace core
} // namespace lumora

#endif

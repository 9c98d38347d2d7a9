#ifndef VECTA_HASH_H
#define VECTA_HASH_H

//! The player's open-addressed hash table: one block of slots with the collision chains linked
//! inside it (no node allocations). A key hashes to its natural slot (hash AND size mask); an
//! erased chain head becomes a tombstone that keeps the chain's link until an insertion with the
//! same natural slot reuses it. The table grows to twice its capacity before an insertion that
//! would take the entry count above two thirds of it, and is rebuilt at its size (dropping the
//! tombstones) when entries and tombstones together would, so probing always finds an empty slot. Keys need ==; the functor H answers the
//! 32-bit hash of a key. Entries are relocated by byte copy when the table is rebuilt.

#include <cstdint>
#include <new>

#include "vecta/hash_functors.h"
#include "vecta/vecta_memory.h"

namespace vecta
{

template <class K, class V, class H = fixed_size_hash<K>>
class hash
{
public:
	static constexpr std::int32_t kEmpty = -2;      //!< next-in-chain of an empty slot
	static constexpr std::int32_t kEndOfChain = -1;
	static constexpr std::uint32_t kTombstone = 0xFFFFFFFFu;

	struct entry
	{
		std::int32_t next_in_chain; // -2 empty, -1 end of chain, else the next slot of the chain
		std::uint32_t hash_value;   // 0xFFFFFFFF marks a tombstone
		K first;
		V second;

		bool is_empty() const { return next_in_chain == kEmpty; }
		bool is_tombstone() const { return !is_empty() && hash_value == kTombstone; }
		bool is_live() const { return !is_empty() && hash_value != kTombstone; }
	};

	//! Iterates the live entries in slot order.
	class iterator
	{
	public:
		iterator(const hash* table, int index) : Table(table), Index(index) { skipDead(); }
		entry& operator*() const { return Table->slot(Index); }
		entry* operator->() const { return &Table->slot(Index); }
		iterator& operator++()
		{
			++Index;
			skipDead();
			return *this;
		}
		bool operator==(const iterator& other) const { return Table == other.Table && Index == other.Index; }
		bool operator!=(const iterator& other) const { return !(*this == other); }
		int index() const { return Index; }
		bool at_end() const { return Index >= Table->slotCount(); }

	private:
		void skipDead()
		{
			while (Index < Table->slotCount() && !Table->slot(Index).is_live())
				++Index;
		}
		const hash* Table;
		int Index;
	};
	using const_iterator = iterator;

	hash() = default;
	hash(const hash& other) { *this = other; }
	~hash() { clear(); }

	hash& operator=(const hash& other)
	{
		if (this == &other)
			return *this;
		clear();
		if (other.Table)
		{
			set_raw_capacity(other.slotCount());
			for (iterator it = other.begin(); it != other.end(); ++it)
				add(it->first, it->second);
		}
		return *this;
	}

	//! Live entries.
	int size() const { return Table ? Table->entry_count : 0; }
	bool is_empty() const { return size() == 0; }
	//! Slots of the table block, 0 without one.
	int capacity() const { return slotCount(); }

	//! The hash the table stores for a key: the functor's, with -1 turned into 0xFFFF7FFF.
	static std::uint32_t hash_of(const K& key)
	{
		std::uint32_t h = static_cast<std::uint32_t>(H()(key));
		if (h == kTombstone)
			h ^= 0x8000u;
		return h;
	}

	//! Slot index of the key, or -1.
	int find_index(const K& key) const
	{
		if (!Table)
			return -1;
		const std::uint32_t h = hash_of(key);
		const int natural = static_cast<int>(h & static_cast<std::uint32_t>(Table->size_mask));
		const entry* e = &slot(natural);
		if (e->is_empty())
			return -1;
		if (e->is_live() && naturalSlot(*e) != natural)
			return -1; // the slot belongs to another chain
		for (int index = natural;;)
		{
			e = &slot(index);
			if (e->hash_value == h && e->first == key)
				return index;
			index = e->next_in_chain;
			if (index < 0)
				return -1;
		}
	}

	iterator find(const K& key) const
	{
		const int index = find_index(key);
		return index < 0 ? end() : iterator(this, index);
	}

	//! False when absent; when present and value is given, copies the value into it.
	bool get(const K& key, V* value) const
	{
		const int index = find_index(key);
		if (index < 0)
			return false;
		if (value)
			*value = slot(index).second;
		return true;
	}

	//! Replaces the value of a present key, else adds the entry.
	void set(const K& key, const V& value)
	{
		const int index = find_index(key);
		if (index >= 0)
			slot(index).second = value;
		else
			add(key, value);
	}

	//! Adds an entry; the caller guarantees that the key is absent.
	void add(const K& key, const V& value)
	{
		if (!Table)
			set_raw_capacity(8);
		else if (Table->entry_count * 3 > slotCount() * 2)
			set_raw_capacity(slotCount() * 2);
		else if ((Table->entry_count + Table->tombstone_count) * 3 > slotCount() * 2)
			rebuild(slotCount());
		insert(key, value);
	}

	//! The value of the key, added default-constructed first when absent.
	V& operator[](const K& key)
	{
		int index = find_index(key);
		if (index < 0)
		{
			add(key, V());
			index = find_index(key);
		}
		return slot(index).second;
	}

	//! Removes the key's entry; nothing when absent.
	void erase(const K& key)
	{
		const int index = find_index(key);
		if (index >= 0)
			eraseSlot(index);
	}

	void erase(const iterator& it)
	{
		if (Table && !it.at_end() && slot(it.index()).is_live())
			eraseSlot(it.index());
	}

	//! Destroys every live entry and frees the block.
	void clear()
	{
		if (!Table)
			return;
		destroyLive();
		free_internal(Table);
		Table = nullptr;
	}

	//! Destroys every live entry and empties every slot, keeping the block for the next entries.
	void clear_keeping_capacity()
	{
		if (!Table)
			return;
		destroyLive();
		for (int i = 0; i < slotCount(); ++i)
		{
			slot(i).next_in_chain = kEmpty;
			slot(i).hash_value = 0;
		}
		Table->tombstone_count = 0;
	}

	//! n <= 0 frees the table; otherwise rebuilds it with the smallest power of two not below n
	//! (at least 4, and never fewer slots than live entries), dropping tombstones.
	void set_raw_capacity(int n)
	{
		if (n <= 0)
		{
			clear();
			return;
		}
		int capacity = 4;
		while (capacity < n && capacity < (1 << 30))
			capacity <<= 1;
		while (capacity < size() && capacity < (1 << 30))
			capacity <<= 1;
		if (Table && capacity == slotCount())
			return;
		rebuild(capacity);
	}

	iterator begin() const { return iterator(this, 0); }
	iterator end() const { return iterator(this, slotCount()); }

	//! The entry of a slot (live or not), for tests and diagnostics.
	const entry& slot_at(int index) const { return slot(index); }

private:
	struct alignas(8) SBlock
	{
		std::int32_t entry_count;
		std::int32_t size_mask;
		std::int32_t tombstone_count;
		std::int32_t unused; // keeps the entries that follow aligned for any key
	};

	// A new block of capacity slots (a power of two) holding the live entries; tombstones go.
	void rebuild(int capacity)
	{
		SBlock* old = Table;
		const std::size_t bytes = sizeof(SBlock) + sizeof(entry) * static_cast<std::size_t>(capacity);
		Table = static_cast<SBlock*>(malloc_internal(bytes));
		Table->entry_count = 0;
		Table->size_mask = capacity - 1;
		Table->tombstone_count = 0;
		for (int i = 0; i < capacity; ++i)
		{
			entry& e = slot(i);
			e.next_in_chain = kEmpty;
			e.hash_value = 0;
		}
		if (!old)
			return;
		entry* oldEntries = reinterpret_cast<entry*>(old + 1);
		for (int i = 0; i <= old->size_mask; ++i)
		{
			entry& e = oldEntries[i];
			if (!e.is_live())
				continue;
			insertMoved(e);
		}
		free_internal(old);
	}

	int slotCount() const { return Table ? Table->size_mask + 1 : 0; }
	entry& slot(int index) const { return reinterpret_cast<entry*>(Table + 1)[index]; }
	int naturalSlot(const entry& e) const { return static_cast<int>(e.hash_value & static_cast<std::uint32_t>(Table->size_mask)); }

	static void relocate(entry* to, entry* from)
	{
		unsigned char* d = reinterpret_cast<unsigned char*>(to);
		const unsigned char* s = reinterpret_cast<const unsigned char*>(from);
		for (std::size_t i = 0; i < sizeof(entry); ++i)
			d[i] = s[i];
	}

	// A slot for a new entry of hash h, with the links set; the key and value are built by the caller.
	int placeNew(std::uint32_t h)
	{
		++Table->entry_count;
		const int mask = Table->size_mask;
		const int natural = static_cast<int>(h & static_cast<std::uint32_t>(mask));
		entry& head = slot(natural);
		if (head.is_empty())
		{
			head.next_in_chain = kEndOfChain;
			head.hash_value = h;
			return natural;
		}
		if (head.is_tombstone())
		{
			--Table->tombstone_count;
			head.hash_value = h; // keeps the tombstone's link
			return natural;
		}
		int freeIndex = natural;
		do
			freeIndex = (freeIndex + 1) & mask;
		while (!slot(freeIndex).is_empty());
		entry& freeSlot = slot(freeIndex);
		const int occupantNatural = naturalSlot(head);
		if (occupantNatural == natural)
		{
			// Same chain: the occupant moves out and the new entry becomes the chain's head.
			relocate(&freeSlot, &head);
			head.next_in_chain = freeIndex;
			head.hash_value = h;
			return natural;
		}
		// Another chain passes through: move its entry out and relink its predecessor.
		int previous = occupantNatural;
		while (slot(previous).next_in_chain != natural)
			previous = slot(previous).next_in_chain;
		relocate(&freeSlot, &head);
		slot(previous).next_in_chain = freeIndex;
		head.next_in_chain = kEndOfChain;
		head.hash_value = h;
		return natural;
	}

	void insert(const K& key, const V& value)
	{
		const int index = placeNew(hash_of(key));
		entry& e = slot(index);
		new (&e.first) K(key);
		new (&e.second) V(value);
	}

	// Re-inserts a live entry of an old block, taking its bytes over.
	void insertMoved(entry& from)
	{
		const std::int32_t hashValue = static_cast<std::int32_t>(from.hash_value);
		const int index = placeNew(static_cast<std::uint32_t>(hashValue));
		entry& e = slot(index);
		const std::int32_t next = e.next_in_chain;
		relocate(&e, &from);
		e.next_in_chain = next;
		e.hash_value = static_cast<std::uint32_t>(hashValue);
	}

	void eraseSlot(int index)
	{
		entry& e = slot(index);
		e.first.~K();
		e.second.~V();
		const int natural = naturalSlot(e);
		if (natural == index)
		{
			if (e.next_in_chain == kEndOfChain)
			{
				e.next_in_chain = kEmpty;
				e.hash_value = 0;
			}
			else
			{
				e.hash_value = kTombstone;
				++Table->tombstone_count;
			}
		}
		else
		{
			int previous = natural;
			while (slot(previous).next_in_chain != index)
				previous = slot(previous).next_in_chain;
			slot(previous).next_in_chain = e.next_in_chain;
			e.next_in_chain = kEmpty;
			e.hash_value = 0;
		}
		--Table->entry_count;
	}

	void destroyLive()
	{
		for (int i = 0; i < slotCount(); ++i)
		{
			entry& e = slot(i);
			if (!e.is_live())
				continue;
			e.first.~K();
			e.second.~V();
			e.next_in_chain = kEmpty;
		}
		Table->entry_count = 0;
	}

	SBlock* Table = nullptr;
};

} // namespace vecta

#endif

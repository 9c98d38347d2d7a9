#include <cstdint>
#include <string>

#include <gtest/gtest.h>

#include "vecta/array.h"
#include "vecta/hash.h"
#include "vecta/qs_string.h"
#include "vecta/ref_counted.h"
#include "vecta/smart_ptr.h"
#include "vecta/weak_ptr.h"

using vecta::array;
using vecta::hash;

namespace
{

// Keys whose hash is chosen by the test, so chains and natural slots are known.
struct Key
{
	std::uint32_t hashValue;
	int id;
	bool operator==(const Key& o) const { return id == o.id; }
};

struct KeyHash
{
	std::uint32_t operator()(const Key& k) const { return k.hashValue; }
};

using KeyTable = hash<Key, int, KeyHash>;

} // namespace

TEST(Hash, FirstInsertionAllocatesEightSlotsAndTheSeventhGrowsToSixteen)
{
	hash<int, int> table;
	EXPECT_EQ(table.capacity(), 0);
	table.add(1, 10);
	EXPECT_EQ(table.capacity(), 8);
	for (int i = 2; i <= 6; ++i)
		table.add(i, i * 10);
	EXPECT_EQ(table.capacity(), 8);
	table.add(7, 70); // 6 x 3 > 16
	EXPECT_EQ(table.capacity(), 16);
	for (int i = 1; i <= 7; ++i)
	{
		int value = 0;
		EXPECT_TRUE(table.get(i, &value));
		EXPECT_EQ(value, i * 10);
	}
	EXPECT_FALSE(table.get(8, nullptr));
}

TEST(Hash, RawCapacityRoundsToPowersOfTwoWithAMinimumOfFour)
{
	const struct { int request, slots; } cases[] = {{5, 8}, {1, 4}, {4, 4}, {9, 16}, {16, 16}, {17, 32}};
	for (const auto& c : cases)
	{
		hash<int, int> table;
		table.set_raw_capacity(c.request);
		EXPECT_EQ(table.capacity(), c.slots) << c.request;
	}
	hash<int, int> table;
	table.add(3, 4);
	table.set_raw_capacity(0);
	EXPECT_EQ(table.capacity(), 0);
	EXPECT_EQ(table.size(), 0);

	// Never fewer slots than live entries.
	for (int i = 0; i < 20; ++i)
		table.add(i, i);
	table.set_raw_capacity(4);
	EXPECT_GE(table.capacity(), 20);
	for (int i = 0; i < 20; ++i)
		EXPECT_GE(table.find_index(i), 0);
}

TEST(Hash, AFunctorResultOfAllOnesIsStoredApartFromTheTombstoneMark)
{
	KeyTable table;
	table.add(Key{0xFFFFFFFFu, 1}, 5);
	const int index = table.find_index(Key{0xFFFFFFFFu, 1});
	ASSERT_GE(index, 0);
	EXPECT_EQ(table.slot_at(index).hash_value, 0xFFFF7FFFu);
	int value = 0;
	EXPECT_TRUE(table.get(Key{0xFFFFFFFFu, 1}, &value));
	EXPECT_EQ(value, 5);
}

TEST(Hash, ErasingChainsLeavesEmptySlotsOrReusableTombstones)
{
	KeyTable table;
	table.add(Key{3, 1}, 1); // a chain of one in slot 3
	table.erase(Key{3, 1});
	EXPECT_EQ(table.slot_at(3).next_in_chain, KeyTable::kEmpty);
	EXPECT_EQ(table.size(), 0);
	EXPECT_EQ(table.capacity(), 8); // erasing keeps the block

	table.add(Key{3, 1}, 1);
	table.add(Key{3 + 8, 2}, 2); // same natural slot: becomes the head, the first moves out
	EXPECT_EQ(table.slot_at(3).first.id, 2);
	table.erase(Key{11, 2});     // the head of a chain of two
	EXPECT_TRUE(table.slot_at(3).is_tombstone());
	int value = 0;
	EXPECT_TRUE(table.get(Key{3, 1}, &value)); // still reachable through the tombstone
	EXPECT_EQ(value, 1);

	table.add(Key{3 + 16, 3}, 3); // same natural slot: takes the tombstone over
	EXPECT_EQ(table.slot_at(3).first.id, 3);
	EXPECT_TRUE(table.get(Key{3, 1}, nullptr));
	EXPECT_TRUE(table.get(Key{19, 3}, nullptr));
	EXPECT_EQ(table.size(), 2);
}

TEST(Hash, TombstonesLeftInEverySlotStillLeaveRoomToProbe)
{
	// Each round leaves a tombstone in its slot with no live entry; once the tombstones would
	// fill two thirds of the block it is rebuilt, so the collision in the last slot finds room.
	KeyTable table;
	for (std::uint32_t slot = 0; slot < 8; ++slot)
	{
		table.add(Key{slot, 1}, 1);
		table.add(Key{slot + 8, 2}, 2);
		table.erase(Key{slot + 8, 2});
		table.erase(Key{slot, 1});
		EXPECT_EQ(table.size(), 0) << slot;
	}
	EXPECT_EQ(table.capacity(), 8);
	table.add(Key{0, 1}, 1);
	EXPECT_TRUE(table.get(Key{0, 1}, nullptr));
}

TEST(Hash, AnEntryPlacedByProbingMovesOutWhenItsSlotsOwnerArrives)
{
	KeyTable table;
	table.add(Key{2, 1}, 1);
	table.add(Key{10, 2}, 2); // chain of slot 2: the first entry moves to slot 3
	ASSERT_EQ(table.slot_at(3).first.id, 1);
	table.add(Key{3, 3}, 3);  // slot 3's own chain: the visitor moves on and is relinked
	EXPECT_EQ(table.slot_at(3).first.id, 3);
	for (int id = 1; id <= 3; ++id)
	{
		int value = 0;
		const std::uint32_t hashes[] = {0, 2, 10, 3};
		EXPECT_TRUE(table.get(Key{hashes[id], id}, &value));
		EXPECT_EQ(value, id);
	}
	table.erase(Key{2, 1}); // further down its chain: unlinked from its predecessor
	EXPECT_FALSE(table.get(Key{2, 1}, nullptr));
	EXPECT_TRUE(table.get(Key{10, 2}, nullptr));
	EXPECT_TRUE(table.get(Key{3, 3}, nullptr));
}

TEST(Hash, ManyStringKeysSurviveGrowthErasureAndIteration)
{
	hash<vecta::qs_stringi, int, vecta::stringi_hash_functor> table;
	for (int i = 0; i < 500; ++i)
		table.set(vecta::qs_stringi(("Name" + std::to_string(i)).c_str()), i);
	for (int i = 0; i < 500; i += 2)
		table.erase(vecta::qs_stringi(("NAME" + std::to_string(i)).c_str()));
	EXPECT_EQ(table.size(), 250);
	int sum = 0, count = 0;
	for (auto it = table.begin(); it != table.end(); ++it)
	{
		sum += it->second;
		++count;
	}
	EXPECT_EQ(count, 250);
	EXPECT_EQ(sum, 250 * 250); // the odd numbers below 500
	EXPECT_EQ(table["name7"], 7);
	table["new one"] = 1;
	EXPECT_EQ(table.size(), 251);
	hash<vecta::qs_stringi, int, vecta::stringi_hash_functor> copy(table);
	EXPECT_EQ(copy.size(), 251);
	EXPECT_TRUE(copy.get("NAME499", nullptr));
}

TEST(Array, GrowsByHalfAgainAndNeverShrinks)
{
	array<int> a;
	const struct { int size, capacity; } steps[] = {{1, 1}, {2, 3}, {3, 3}, {4, 6}, {6, 6}, {7, 10}};
	int pushed = 0;
	for (const auto& s : steps)
	{
		while (pushed < s.size)
			a.push_back(pushed++);
		EXPECT_EQ(a.capacity(), s.capacity) << s.size;
	}
	a.resize(0);
	EXPECT_EQ(a.size(), 0);
	EXPECT_EQ(a.capacity(), 10);
	a.resize(3);
	EXPECT_EQ(a[2], 0); // new elements are zero
}

TEST(Array, PushingAnElementOfItselfSurvivesTheMove)
{
	array<vecta::qs_string> a;
	a.push_back("a string that lives on the heap");
	for (int i = 0; i < 10; ++i)
		a.push_back(a[0]);
	EXPECT_EQ(a.size(), 11);
	EXPECT_STREQ(a[10].c_str(), "a string that lives on the heap");
	a.remove(0);
	EXPECT_EQ(a.size(), 10);
}

TEST(Array, AnExternalBufferIsNeverGrownOrFreed)
{
	int storage[2] = {};
	array<int> a(storage, 2);
	a.push_back(1);
	a.push_back(2);
	a.push_back(3); // refused: the buffer is the user's
	EXPECT_EQ(a.size(), 2);
	EXPECT_EQ(a.data(), storage);
}

namespace
{

struct Counted : vecta::ref_counted
{
	explicit Counted(int* deaths) : Deaths(deaths) {}
	~Counted() override { ++*Deaths; }
	int* Deaths;
};

// Reads a weak pointer to itself while it dies.
struct SelfWatcher : vecta::ref_counted
{
	explicit SelfWatcher(bool* sawItself) : SawItself(sawItself) {}
	~SelfWatcher() override { *SawItself = Self.get_ptr() != nullptr; }
	vecta::weak_ptr<SelfWatcher> Self;
	bool* SawItself;
};

} // namespace

TEST(RefCounted, SmartPointersShareAndTheLastDropDestroys)
{
	int deaths = 0;
	Counted* object = new (swf::MEMHINT_NONE) Counted(&deaths);
	EXPECT_EQ(object->get_ref_count(), 0);
	{
		vecta::smart_ptr<Counted> a(object);
		vecta::smart_ptr<Counted> b = a;
		EXPECT_EQ(object->get_ref_count(), 2);
		b = a; // the held pointer: nothing
		EXPECT_EQ(object->get_ref_count(), 2);
		b = nullptr;
		EXPECT_EQ(object->get_ref_count(), 1);
	}
	EXPECT_EQ(deaths, 1);
}

TEST(RefCounted, WeakPointersReadNullOnceTheObjectHasGone)
{
	int deaths = 0;
	vecta::weak_ptr<Counted> weak;
	vecta::weak_ptr<Counted> other;
	{
		vecta::smart_ptr<Counted> strong(new (swf::MEMHINT_NONE) Counted(&deaths));
		weak = strong.get_ptr();
		other = weak;
		EXPECT_EQ(weak.get_ptr(), strong.get_ptr());
		EXPECT_EQ(strong->get_weak_proxy()->ref_count, 3); // the object's and two holders'
	}
	EXPECT_EQ(deaths, 1);
	EXPECT_EQ(weak.get_ptr(), nullptr);
	EXPECT_EQ(other.get_ptr(), nullptr); // both let go of the proxy, which is freed (ASan checks)
}

TEST(RefCounted, DetachingTheProxyMakesOldWeakPointersSeeTheObjectAsGone)
{
	int deaths = 0;
	vecta::smart_ptr<Counted> strong(new (swf::MEMHINT_NONE) Counted(&deaths));
	vecta::weak_ptr<Counted> old(strong.get_ptr());
	strong->detach_weak_proxy(); // back to a reuse pool: the memory lives on
	EXPECT_EQ(old.get_ptr(), nullptr);
	vecta::weak_ptr<Counted> fresh(strong.get_ptr());
	EXPECT_EQ(fresh.get_ptr(), strong.get_ptr());
	EXPECT_EQ(deaths, 0);
}

TEST(RefCounted, WeakPointersReadNullBeforeTheDestructorRuns)
{
	// Destructors run scripts: one that found the dying object through a weak pointer would
	// hold it again while it is being destroyed.
	bool sawItself = true;
	SelfWatcher* watcher = new (swf::MEMHINT_NONE) SelfWatcher(&sawItself);
	watcher->Self = watcher;
	watcher->add_ref();
	watcher->drop_ref();
	EXPECT_FALSE(sawItself);
}

TEST(RefCountedDeathTest, DroppingAnUnreferencedObjectIsAProgramFault)
{
	int deaths = 0;
	EXPECT_DEATH(
		{
			Counted* object = new (swf::MEMHINT_NONE) Counted(&deaths);
			object->drop_ref();
		},
		"m_ref_count > 0");
}

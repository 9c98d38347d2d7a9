/*
 * The collection keeps reference-counted values under both a name and a small id, and these tests
 * pin down how the two stay in step. Values are inserted and removed, and the ids, the table size
 * and the reference counts are compared with hand-worked results. A static counter of destroyed
 * objects shows when the last reference goes; tests that read it set it to 0 first, since it is
 * shared by the whole program.
 */
#include <cstring>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "fixtures/LogCapture.h"
#include "lumora/core/IObject.h"
#include "lumora/video/SIDedCollection.h"

using namespace lumora;

namespace
{

class CNamed : public IObject
{
public:
	// The count starts at 0 so that the first intrusive_ptr brings it to 1 and the object dies
	// with its last holder. Any higher start would keep it alive for good.
	explicit CNamed(const char* name) : Name(name) { ReferenceCounter = 0; }
	~CNamed() override { ++Destroyed; }
	std::string Name;
	static int Destroyed;
};
int CNamed::Destroyed = 0;

using Collection = core::detail::SIDedCollection<boost::intrusive_ptr<CNamed>>;

// The last argument is false: the collection only points to the key text and does not free it.
// That text lives in the value, which the entry keeps alive. On return the local pointer is gone,
// so the collection is the sole holder and an unforced remove can succeed.
std::uint16_t add(Collection& collection, const char* name)
{
	boost::intrusive_ptr<CNamed> value(new CNamed(name));
	// The value's own text is the key, as the owners do it.
	return collection.insert(value->Name.c_str(), value, false);
}

TEST(IdCollection, ReusesTheLowestFreedIdFirst)
{
	Collection collection;
	EXPECT_EQ(add(collection, "a"), 0);
	EXPECT_EQ(add(collection, "b"), 1);
	EXPECT_EQ(add(collection, "c"), 2);
	EXPECT_TRUE(collection.remove(1, false));
	EXPECT_EQ(collection.getNextFreeId(), 1);
	EXPECT_EQ(add(collection, "d"), 1);
	// Id 1 has been filled again and 2 is still in use, so the next value goes to the end of the
	// table.
	EXPECT_EQ(add(collection, "e"), 3);
	EXPECT_EQ(collection.getCount(), 4);
	EXPECT_EQ(collection.getId("d"), 1);
	EXPECT_EQ(collection.getValue(1)->Name, "d");
}

TEST(IdCollection, RemovingTheHighestIdsShortensTheTable)
{
	Collection collection;
	for (const char* name : {"a", "b", "c", "d"})
		add(collection, name);
	EXPECT_TRUE(collection.remove(1, false));
	EXPECT_TRUE(collection.remove(2, false));
	// Ids 1 and 2 are free, but 3 is in use behind them, so the table cannot shrink yet.
	EXPECT_EQ(collection.getTableSize(), 4u);
	EXPECT_TRUE(collection.remove(3, false));
	// Removing 3 cuts off the whole free run 1 to 3 at once, not just the last place.
	EXPECT_EQ(collection.getTableSize(), 1u); // just past id 0, the highest still used
	EXPECT_EQ(collection.getNextFreeId(), 1);
	EXPECT_EQ(add(collection, "e"), 1);
}

TEST(IdCollection, RemoveRespectsOtherHoldersUnlessForced)
{
	CNamed::Destroyed = 0;
	Collection collection;
	add(collection, "shared");
	// A second holder. An unforced remove refuses while there is one and leaves the entry
	// complete.
	boost::intrusive_ptr<CNamed> elsewhere = collection.getValue(0);
	EXPECT_FALSE(collection.remove(0, false));
	EXPECT_EQ(collection.getId("shared"), 0);
	// Force drops the entry but not the object: the outside pointer keeps it, now with a count of
	// 1.
	EXPECT_TRUE(collection.remove(0, true));
	EXPECT_EQ(collection.getId("shared"), Collection::InvalidId);
	EXPECT_EQ(elsewhere->Name, "shared");
	EXPECT_EQ(elsewhere->getReferenceCount(), 1);
	EXPECT_EQ(CNamed::Destroyed, 0);
	elsewhere.reset();
	EXPECT_EQ(CNamed::Destroyed, 1);
}

TEST(IdCollection, LookUpsOfUnknownNamesAndIdsAreEmpty)
{
	Collection collection;
	add(collection, "Texture");
	EXPECT_EQ(collection.getId("Texture"), 0);
	// An unknown name gives the invalid id, which the calls below accept as well: values come back
	// empty, names and properties null.
	EXPECT_EQ(collection.getId("texture"), Collection::InvalidId); // case-sensitive
	EXPECT_FALSE(collection.getValue(7));
	EXPECT_FALSE(collection.getValue(Collection::InvalidId));
	EXPECT_EQ(collection.getName(7), nullptr);
	EXPECT_EQ(collection.getProperties(7), nullptr);
	EXPECT_FALSE(collection.remove(7, true));
	EXPECT_TRUE(collection.remove(0, false));
	EXPECT_FALSE(collection.remove(0, true)); // already free
}

TEST(IdCollection, ASecondValueUnderOneNameIsRefused)
{
	LogCapture log;
	Collection collection;
	add(collection, "a");
	boost::intrusive_ptr<CNamed> other(new CNamed("a"));
	// Allocated with new[] because ownership passes with the call, even when the insert is
	// refused. The test must not delete it afterwards.
	char* ownedName = new char[2]{'a', 0};
	EXPECT_EQ(collection.insert(ownedName, other, true), Collection::InvalidId); // the name is freed
	EXPECT_EQ(collection.getCount(), 1);
	// Still only the test's own reference, so the refused value was not kept.
	EXPECT_EQ(other->getReferenceCount(), 1);
	EXPECT_TRUE(log.contains("already"));
}

TEST(IdCollection, RemoveAllGoesInNameOrderAndKeepsSharedValues)
{
	Collection collection;
	// Inserted out of order: c gets id 0, a gets 1 and b gets 2. Iteration follows the names, not
	// the ids.
	for (const char* name : {"c", "a", "b"})
		add(collection, name);
	std::vector<std::string> order;
	for (const auto& entry : collection)
		order.push_back(entry.first.Name);
	EXPECT_EQ(order, (std::vector<std::string>{"a", "b", "c"}));

	boost::intrusive_ptr<CNamed> kept = collection.getValue(collection.getId("b"));
	// a and c go; b has a second holder and stays under its old id 2, so ids do not move when
	// others are removed. The return value counts what was removed.
	EXPECT_EQ(collection.removeAll(false), 2);
	EXPECT_EQ(collection.getCount(), 1);
	EXPECT_EQ(collection.getId("b"), 2);
	EXPECT_EQ(collection.removeAll(true), 1);
	EXPECT_EQ(collection.getTableSize(), 0u);
}

TEST(IdCollection, OwnedNamesAndValuesAreReleasedWithTheCollection)
{
	CNamed::Destroyed = 0;
	{
		Collection collection;
		for (int i = 0; i < 3; ++i)
		{
			std::string text = "owned" + std::to_string(i);
			// One byte more for the terminating zero. The key is separate from the value here, as
			// each value is named "x", so the collection has to free both.
			char* name = new char[text.size() + 1];
			std::memcpy(name, text.c_str(), text.size() + 1);
			collection.insert(name, boost::intrusive_ptr<CNamed>(new CNamed("x")), true);
		}
		EXPECT_TRUE(collection.remove(1, false)); // frees "owned1"
		EXPECT_EQ(collection.getId("owned2"), 2);
	}
	// One value went with the remove, the other two with the collection at the end of the block.
	EXPECT_EQ(CNamed::Destroyed, 3); // leaks of the names show in the sanitizer build
}

// Extra data stored with each entry. The starting value of 1 shows that an insert without
// properties gives default-made ones.
struct SUseCount
{
	int Uses = 1;
};

TEST(IdCollection, PropertiesTravelWithTheName)
{
	core::detail::SIDedCollection<boost::intrusive_ptr<CNamed>, std::uint16_t, false, SUseCount> collection;
	boost::intrusive_ptr<CNamed> value(new CNamed("p"));
	const std::uint16_t id = collection.insert("p", value, false);
	ASSERT_NE(collection.getProperties(id), nullptr);
	EXPECT_EQ(collection.getProperties(id)->Uses, 1);
	// Changed through the returned pointer; the look-up by name must then see 2, so the pointer
	// leads to the stored properties and not to a copy.
	++collection.getProperties(id)->Uses;
	EXPECT_EQ(collection.getProperties(collection.getId("p"))->Uses, 2);
	EXPECT_STREQ(collection.getName(id), "p");
}

} // namespace

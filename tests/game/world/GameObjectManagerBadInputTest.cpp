/*
 * Feeds damaged level object files and metatype tables to the object manager and checks what still
 * loads, what is refused and which warning is logged. The bytes are built in memory, mostly from
 * good records that are cut short or given false sizes and counts, then written to the fixture's
 * temporary folder and read back by the manager. Damage inside one entry costs that entry alone,
 * while a negative size or a count that cannot fit stops the reading there.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>
#include <vector>

#include "Game/World/GameObjectManager.h"
#include "Game/World/LevelObject.h"
#include "fixtures/LevelObjectWriter.h"
#include "fixtures/RecordWriter.h"
#include "game/world/GameObjectManagerFixture.h"

namespace
{
using namespace gameobjects;

std::string cut(const std::string& bytes, std::size_t keep)
{
	return bytes.substr(0, keep);
}

//! count, then the entries written as given: {size, bytes} with the size chosen by the case.
std::string rawEntries(std::int32_t count, const std::vector<std::pair<std::int32_t, std::string>>& entries)
{
	RecordWriter out;
	// The count is written as given and not taken from the entries, so a case can claim 1000000
	// entries and supply one.
	out.writeInt32(count);
	for (const auto& [size, bytes] : entries)
		out.writeInt32(size).writeBytes(bytes);
	return out.bytes();
}

TEST_F(ObjectsFixture, BadRecordsAreRefusedByEntryAndReadingGoesOn)
{
	const std::string good = recordOf(head(0, "Good"));
	const std::string next = recordOf(head(0, "Next"));
	low::SHead nan = head(0, "NaN");
	// One component that is not finite is enough to refuse the whole record.
	nan.Position[1] = std::numeric_limits<float>::quiet_NaN();
	low::SHead inf = head(0, "Inf");
	inf.Rotation[2] = std::numeric_limits<float>::infinity();
	// After the type code comes a name length of 0x7FFFFFF0 with a single byte behind it, so the
	// length has to be checked against the bytes left before the name is read.
	RecordWriter longName;
	longName.writeInt32(0).writeInt32(0x7FFFFFF0).writeBytes("x");
	// The plain record of the same name measures where the path's own data starts. Six bytes more
	// keep the four-byte count and two bytes of the first coordinate, so the count is readable but
	// its points are not.
	const std::string pathShort = cut(recordOf(head(23, "PathCut")), recordOf(head(0, "PathCut")).size() + 6);
	RecordWriter pathHuge;
	low::writeHead(pathHuge, head(23, "PathHuge"));
	pathHuge.writeInt32(1000000);

	const struct
	{
		const char* what;
		std::string file;
		std::vector<std::string> loaded;
		// Null means that the case must load without a single warning.
		const char* logged;
	} cases[] = {
		{"a head cut short", low::entries({cut(good, good.size() - 2), next}), {"Next"},
		 "entry 0: the record is shorter than its reader"},
		{"a family tail cut short", low::entries({cut(recordOf(head(9, "Prox")), good.size() + 3), next}), {"Next"},
		 "entry 0: the record is shorter than its reader"},
		{"a path shorter than its count", low::entries({next, pathShort}), {"Next"}, "entry 1"},
		{"a path count beyond the bytes", low::entries({pathHuge.bytes(), next}), {"Next"}, "a count larger than the bytes left"},
		{"a string longer than the entry", low::entries({longName.bytes(), next}), {"Next"}, "a string longer than the bytes left"},
		{"a NaN position", low::entries({low::prop(nan), next}), {"Next"}, "entry 0: a value is not a finite number"},
		{"an infinite angle", low::entries({low::prop(inf), good}), {"Good"}, "not a finite number"},
		{"an empty entry", low::entries({"", next}), {"Next"}, "entry 0: no type code"},
		{"a longer record is skipped by its size", low::entries({good + "trailing bytes", next}), {"Good", "Next"}, nullptr},
		{"an entry past the end", rawEntries(2, {{static_cast<std::int32_t>(good.size()), good}, {5000, next}}), {"Good"},
		 "entry 1: size 5000 passes the file's end"},
		{"a negative size", rawEntries(2, {{-4, good}, {static_cast<std::int32_t>(next.size()), next}}), {},
		 "entry 0: negative size"},
		{"a count beyond the bytes", rawEntries(1000000, {{static_cast<std::int32_t>(good.size()), good}}), {},
		 "entry count 1000000 does not fit"},
		{"a negative count", rawEntries(-1, {}), {}, "entry count -1"},
		{"three bytes", "abc", {}, "too short for an entry count"},
	};
	for (const auto& c : cases)
	{
		SCOPED_TRACE(c.what);
		// A new capture for each case, so a warning from an earlier file cannot satisfy this one.
		LogCapture log(lumora::ELL_WARNING);
		const std::string path = levelFile("bad.bin", c.file);
		manager->loadLevelObjects(path.c_str());
		// Names are gathered list by list, not in file order. The two agree here because the
		// records use the default flags and list kind, which put them all in list 0.
		std::vector<std::string> loaded;
		for (int kind = 0; kind < GameObjectManager::kListCount; ++kind)
			for (const std::string& name : names(kind))
				loaded.push_back(name);
		EXPECT_EQ(loaded, c.loaded);
		if (c.logged != nullptr)
		{
			EXPECT_TRUE(log.contains(c.logged)) << log.text();
			EXPECT_TRUE(log.contains(path)) << "the line names the file";
		}
		else
			EXPECT_EQ(log.count(lumora::ELL_WARNING), 0u) << log.text();
		// A fresh manager drops the objects of this case, which would otherwise be counted among
		// the names of the next.
		GameObjectManager::destroyInstance();
		manager = GameObjectManager::createInstance();
	}
}

TEST_F(ObjectsFixture, MetatypeIndicesThatNameNoRecordGiveNothing)
{
	// Index 0 gets no record and becomes a placeholder. Ten bytes of the record at 3 hold the
	// type, the name length of 5 and only two letters of "Short", hence the string error.
	ASSERT_TRUE(metatypes({{1, recordOf(head(0, "Crate"))}, {3, cut(recordOf(head(0, "Short")), 10)}}));
	LogCapture log(lumora::ELL_WARNING);
	const struct
	{
		int index;
		const char* logged;
	} cases[] = {{0, "metatype 0 is a placeholder"}, {256, "metatype 256 is outside"}, {-1, "metatype -1 is outside"},
				 {3, "metatypes.gmap: entry 3: a string longer than the bytes left"}};
	for (const auto& c : cases)
	{
		// Without this, the message of an earlier index could pass for the one expected now.
		log.clear();
		EXPECT_EQ(manager->createFromMetatype(c.index), nullptr) << c.index;
		EXPECT_EQ(manager->spawnFromMetatype(c.index), nullptr) << c.index;
		EXPECT_TRUE(log.contains(c.logged)) << log.text();
	}
	// The refused indices must not leave a half-made object in a list.
	EXPECT_EQ(manager->countObjects(0) + manager->countObjects(1) + manager->countObjects(2), 0);
	LevelObject* crate = manager->createFromMetatype(1);
	ASSERT_NE(crate, nullptr);
	EXPECT_EQ(crate->getMetatypeByte(), 1);
	EXPECT_EQ(manager->countObjects(0) + manager->countObjects(1) + manager->countObjects(2), 0) << "made, not listed";
	// createFromMetatype does not list the object, so no list will destroy it and the test has to.
	delete crate;
}

TEST_F(ObjectsFixture, ADamagedMetatypeFileKeepsTheEntriesBeforeTheDamage)
{
	const std::string crate = recordOf(head(0, "Crate"));
	const struct
	{
		const char* what;
		std::string file;
		bool loaded;
		// The table size the file declares, not the number of readable entries: with the second
		// entry past the end it is still 2, and a refused file gives 0.
		int count;
		// Where the crate is found, or -1. After a negative size the crate behind it is not
		// reached, although its own bytes are whole.
		int crateIndex;
	} cases[] = {
		{"whole", rawEntries(2, {{4, low::placeholder()}, {static_cast<std::int32_t>(crate.size()), crate}}), true, 2, 1},
		{"the second entry past the end", rawEntries(2, {{static_cast<std::int32_t>(crate.size()), crate}, {900, "x"}}),
		 true, 2, 0},
		{"a negative size first", rawEntries(2, {{-1, ""}, {static_cast<std::int32_t>(crate.size()), crate}}), true, 2, -1},
		{"a count past the bytes", rawEntries(70000, {}), false, 0, -1},
		{"empty", "", false, 0, -1},
	};
	for (const auto& c : cases)
	{
		SCOPED_TRACE(c.what);
		LogCapture log(lumora::ELL_WARNING);
		ASSERT_TRUE(dir.write("m.gmap", c.file));
		// The manager is shared by the cases, so a refused file must also clear the table of the
		// case before it: the count goes from 2 to 0.
		EXPECT_EQ(manager->loadMetatypes(dir.file("m.gmap").c_str()), c.loaded);
		EXPECT_EQ(manager->getMetatypeCount(), c.count);
		EXPECT_EQ(manager->findMetatypeByName("Crate_01"), c.crateIndex);
		// Takes the last index of the table: 1 is the crate in the whole file, but an unread entry
		// when the second one is damaged. With a count of 0 the index is -1, which must be refused
		// too.
		LevelObject* last = manager->createFromMetatype(c.count - 1);
		EXPECT_EQ(last != nullptr, c.crateIndex == c.count - 1 && c.count > 0);
		delete last;
		for (int kind = 0; kind < 3; ++kind)
			manager->getList(kind).DestroyAll();
	}
}

} // namespace

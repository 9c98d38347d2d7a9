/*
 * Checks the resource table, which is read from Res.array in the data folder while a FileManager
 * is being constructed. So a test first writes the file into a temporary tree, then builds the
 * table and asks for names, paths, records and indexes. The file is big-endian: a count, then for
 * each entry its name and path as length-prefixed texts. Bad input leaves an empty or partial
 * table rather than stopping the load.
 */
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include <brix/Fs.h>

#include "IO/DataStream/EndianStream.h"
#include "Utils/Res/FileManager.h"
#include "fixtures/DataTree.h"
#include "fixtures/LogCapture.h"

namespace
{

class FileManagerTest : public ::testing::Test
{
protected:
	FileManagerTest() { roots.SetDataDir(tree.data.c_str()); }

	void writeTable(const std::vector<std::pair<std::string, std::string>>& entries)
	{
		tree.writeData("Res.array", DataTree::resArray(entries));
	}

	DataTree tree;
	brix::Fs roots;
};

TEST_F(FileManagerTest, LoadsTheBigEndianTable)
{
	// Count 1, then length 3 and abc, then length 0 for an empty path: 4 + 4 + 3 + 4 = 15 bytes.
	tree.writeData("Res.array", std::string("\x00\x00\x00\x01\x00\x00\x00\x03" "abc" "\x00\x00\x00\x00", 15));
	FileManager table;
	ASSERT_EQ(1, table.getCount());
	EXPECT_STREQ("abc", table.getName(0));
	EXPECT_EQ(EndianStream::GetSharedEmptyString(), table.getPath(0));
	FileManager::Record* record = table.getRecord(0);
	ASSERT_NE(nullptr, record);
	for (int i = 0; i < 13; ++i)
		EXPECT_EQ(0, record->bytes[i]);
	EXPECT_EQ(nullptr, table.getName(1));
	EXPECT_EQ(nullptr, table.getRecord(-1));
}

TEST_F(FileManagerTest, LooksNamesUpIgnoringCase)
{
	writeTable({{"a", "p/a.wav"}, {"b/c", "p/c.wav"}, {"d", ""}, {"Music/Theme", ""}, {"music/x/deep", ""}});
	FileManager table;
	EXPECT_STREQ("Music/Theme", table.getName(3)); // case kept as stored
	EXPECT_STREQ("p/c.wav", table.getPath(1));

	EXPECT_EQ(0, table.findIndex("A"));
	EXPECT_EQ(3, table.findIndex("MUSIC/THEME"));
	EXPECT_EQ(-1, table.findIndex("e"));
	EXPECT_EQ(-1, table.findIndex(nullptr));

	struct Case
	{
		const char* prefix;
		std::vector<int> indexes;
	};
	// Matching ignores case, takes the prefix with or without its slash, and goes one level deep.
	const Case cases[] = {
		{"", {0, 2}},       // names without '/'
		{"b", {1}},
		{"b/", {1}},
		{"music", {3}},     // the deeper name has a second '/'
		{"zzz", {}},
	};
	for (const Case& c : cases)
	{
		// A null output only counts the matches; the second call with a real array must give the
		// same number.
		EXPECT_EQ(int(c.indexes.size()), table.listPrefix(c.prefix, nullptr)) << c.prefix;
		std::vector<int> found(8, -1);
		int count = table.listPrefix(c.prefix, found.data());
		found.resize(size_t(count));
		EXPECT_EQ(c.indexes, found) << c.prefix;
	}
}

TEST_F(FileManagerTest, MissingEmptyOrDamagedTablesAreEmpty)
{
	struct Case
	{
		const char* name;
		std::string bytes;
		bool write;
	};
	// The missing case must stay first: the rows share one tree, and a file written by an earlier
	// row would still be there.
	const Case cases[] = {
		{"missing", "", false},
		{"empty", "", true},
		{"negative count", DataTree::int32BE(-1), true},
		{"count beyond the bytes", DataTree::int32BE(0x7FFFFFFF) + DataTree::textBE("a") + DataTree::textBE(""), true},
	};
	for (const Case& c : cases)
	{
		LogCapture log;
		if (c.write)
			tree.writeData("Res.array", c.bytes);
		FileManager table;
		EXPECT_EQ(0, table.getCount()) << c.name;
		EXPECT_EQ(-1, table.findIndex("a")) << c.name;
		EXPECT_EQ(0, table.listPrefix("", nullptr)) << c.name;
	}
}

TEST_F(FileManagerTest, ADamagedTextKeepsTheEntriesBeforeIt)
{
	LogCapture log;
	// The second entry claims a name of 1000 bytes with two left; it keeps its place in the count
	// but reads as empty.
	std::string bytes = DataTree::int32BE(2) + DataTree::textBE("one") + DataTree::textBE("p") + DataTree::int32BE(1000) + "xx";
	tree.writeData("Res.array", bytes);
	FileManager table;
	ASSERT_EQ(2, table.getCount());
	EXPECT_STREQ("one", table.getName(0));
	EXPECT_STREQ("", table.getName(1));
	EXPECT_STREQ("", table.getPath(1));
	EXPECT_TRUE(log.contains("damaged"));
}

TEST_F(FileManagerTest, NamesThatLeaveTheDataFolderAreDropped)
{
	LogCapture log;
	// The last name climbs back only as far as it went down, so it stays inside. Dropped names
	// keep their index with a null name, leaving the later ones unmoved.
	writeTable({{"../../etc/passwd", "x"}, {"/abs", ""}, {"fine/../ok", ""}});
	FileManager table;
	ASSERT_EQ(3, table.getCount());
	EXPECT_EQ(nullptr, table.getName(0));
	EXPECT_EQ(nullptr, table.getName(1));
	EXPECT_STREQ("fine/../ok", table.getName(2));
	EXPECT_EQ(-1, table.findIndex("/abs"));
	EXPECT_TRUE(log.contains("outside the data"));
}

TEST_F(FileManagerTest, TheInstanceIsMadeOnceAndDestroyed)
{
	writeTable({{"snd", ""}});
	FileManager* first = FileManager::createInstance();
	ASSERT_NE(nullptr, first);
	EXPECT_EQ(first, FileManager::createInstance());
	EXPECT_EQ(first, FileManager::getInstance());
	EXPECT_EQ(0, first->findIndex("SND"));
	FileManager::destroyInstance();
	EXPECT_EQ(nullptr, FileManager::getInstance());
	FileManager::destroyInstance(); // nothing left to destroy
}

} // namespace

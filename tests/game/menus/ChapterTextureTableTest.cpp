// The chapter picture table the menu set-up reads: the pack's file, and files cut short, missing or
// with a count that does not match their names, each leaving an empty table and one line.
#include <cstdint>
#include <cstdio>
#include <iterator>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include <brix/Fs.h>

#include "Game/Menus/ChapterTextureTable.h"
#include "fixtures/LogCapture.h"
#include "fixtures/RecordWriter.h"
#include "fixtures/TempDir.h"
#include "game/SamplePackFixture.h"
#include "lumora/io/CMissingDataFile.h"
#include "samplepack/MenuMovieLayout.h"

// Named after the file: the tests share unity batches.
namespace chaptertexturetabletest
{
namespace ml = menu_layout;

std::string namesFile(std::int32_t count, const std::vector<std::string>& names)
{
	RecordWriter w;
	w.writeInt32(count);
	for (const std::string& name : names)
		w.writeString(name);
	return w.bytes();
}

std::vector<std::string> packNames()
{
	return std::vector<std::string>(std::begin(ml::kChapterPictures), std::end(ml::kChapterPictures));
}

class ChapterTextureTableTest : public ::testing::Test
{
protected:
	ChapterTextureTableTest()
	{
		roots.SetDataDir((dir.path() + "/").c_str());
		lumora::io::CMissingDataFile::reset();
	}

	TempDir dir;
	brix::Fs roots;
};

TEST_F(ChapterTextureTableTest, ReadsTheNamesOrLeavesAnEmptyTableWithOneLine)
{
	const std::string pack = samplePackBytes(ml::kChapterTable);
	ASSERT_FALSE(pack.empty()) << "the pack has no " << ml::kChapterTable;
	const std::vector<std::string> five = packNames();
	const std::vector<std::string> four(five.begin(), five.begin() + 4);
	std::string negativeLength = namesFile(2, {"./chapter1.bmp"});
	negativeLength += RecordWriter().writeInt32(-3).bytes();

	struct SCase
	{
		const char* what;
		bool present;
		std::string bytes;
		bool loaded;
		std::vector<std::string> names;
		size_t lines;
	} cases[] = {
		{"the pack's file", true, pack, true, five, 0},
		{"cut inside the last name", true, pack.substr(0, pack.size() - 3), false, {}, 1},
		{"cut inside the count", true, pack.substr(0, 2), false, {}, 1},
		{"empty", true, "", false, {}, 1},
		{"missing", false, "", false, {}, 1},
		{"a count past its names", true, namesFile(6, five), false, {}, 1},
		{"a count past the file's bytes", true, namesFile(0x40000000, {}), false, {}, 1},
		{"a negative count", true, namesFile(-1, five), false, {}, 1},
		{"a negative name length", true, negativeLength, false, {}, 1},
		{"no chapters", true, namesFile(0, {}), true, {}, 0},
		// The count rules: names after it are left, with a line saying so.
		{"a count short of its names", true, namesFile(4, five), true, four, 1},
		{"an empty name", true, namesFile(2, {"", "./a.bmp"}), true, {"", "./a.bmp"}, 0},
		// Names are looked up as C strings: the second name must not stand for the first.
		{"a name holding a NUL", true, namesFile(2, {std::string("./a.bmp\0x", 9), "./a.bmp"}), true, {"./a.bmp", "./a.bmp"}, 0},
	};
	for (const SCase& c : cases)
	{
		SCOPED_TRACE(c.what);
		if (c.present)
			ASSERT_TRUE(dir.write("ChapterTextures.array", c.bytes));
		else
			std::remove(dir.file("ChapterTextures.array").c_str());
		ChapterTextureTable table;
		LogCapture log;
		EXPECT_EQ(table.load(), c.loaded);
		ASSERT_EQ(table.getCount(), int(c.names.size()));
		for (int i = 0; i < table.getCount(); ++i)
		{
			EXPECT_EQ(table.getName(i), c.names[size_t(i)]);
			// A name finds its own entry or an earlier one of the same name.
			const int found = table.find(table.getName(i));
			EXPECT_TRUE(found >= 0 && found <= i) << i << " finds " << found;
			EXPECT_EQ(table.getTexture(i), nullptr);
		}
		EXPECT_EQ(log.count(lumora::ELL_WARNING), c.lines) << log.text();
	}
}

TEST_F(ChapterTextureTableTest, AReloadDropsTheOldNamesAndTextures)
{
	ASSERT_TRUE(dir.write("ChapterTextures.array", namesFile(5, packNames())));
	ChapterTextureTable table;
	ASSERT_TRUE(table.load());
	// Any non-null pointer: the table never touches the texture it keeps.
	auto* texture = reinterpret_cast<lumora::video::ITexture*>(&table);
	table.setTexture(1, texture);
	EXPECT_EQ(table.getTexture(1), texture);
	EXPECT_EQ(table.find("./chapter2.bmp"), 1);

	ASSERT_TRUE(dir.write("ChapterTextures.array", namesFile(2, {"./other.bmp", "./chapter2.bmp"})));
	ASSERT_TRUE(table.load());
	EXPECT_EQ(table.getCount(), 2);
	EXPECT_EQ(table.getTexture(1), nullptr);
	EXPECT_EQ(table.find("./chapter1.bmp"), -1);
	EXPECT_EQ(table.find("./chapter2.bmp"), 1);

	ASSERT_TRUE(dir.write("ChapterTextures.array", "\x01"));
	EXPECT_FALSE(table.load());
	EXPECT_EQ(table.getCount(), 0);
	EXPECT_EQ(table.find("./chapter2.bmp"), -1);
}

TEST_F(ChapterTextureTableTest, EntriesOutsideTheTableAnswerNothingWithALine)
{
	ASSERT_TRUE(dir.write("ChapterTextures.array", namesFile(5, packNames())));
	ChapterTextureTable table;
	ASSERT_TRUE(table.load());
	auto* texture = reinterpret_cast<lumora::video::ITexture*>(&table);
	LogCapture log;
	for (int index : {-1, 5, 1 << 30})
	{
		EXPECT_EQ(table.getName(index), nullptr);
		table.setTexture(index, texture);
		EXPECT_EQ(table.getTexture(index), nullptr);
	}
	EXPECT_EQ(log.count(lumora::ELL_WARNING), 6u) << log.text();
	for (int i = 0; i < table.getCount(); ++i)
		EXPECT_EQ(table.getTexture(i), nullptr);
	EXPECT_EQ(table.find(nullptr), -1);
}

} // namespace chaptertexturetabletest

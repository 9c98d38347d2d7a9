// The jump-to groups of the game-settings page: a whole file, one cut short inside a group or
// before the last groups, a missing file, and entries outside their group.
#include <cstdint>
#include <cstdio>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include <brix/Fs.h>

#include "Game/Menus/ChapterScriptTable.h"
#include "fixtures/LogCapture.h"
#include "fixtures/RecordWriter.h"
#include "fixtures/TempDir.h"
#include "lumora/io/CMissingDataFile.h"

// Named after the file: the tests share unity batches.
namespace chapterscripttabletest
{
using Groups = std::vector<std::vector<std::int32_t>>;

// Each group is written as a 32-bit count followed by that many 32-bit entries, so {{3, 4}, {7}}
// becomes 2, 3, 4, 1, 7. The number of groups is not in the file, which is why load() has to be
// told it.
std::string groupsFile(const Groups& groups)
{
	RecordWriter w;
	for (const auto& group : groups)
	{
		w.writeInt32(std::int32_t(group.size()));
		for (std::int32_t index : group)
			w.writeInt32(index);
	}
	return w.bytes();
}

class ChapterScriptTableTest : public ::testing::Test
{
protected:
	ChapterScriptTableTest()
	{
		roots.SetDataDir((dir.path() + "/").c_str());
		lumora::io::CMissingDataFile::reset();
	}

	// The loops stay within the table's own counts. An index outside them would log a warning and
	// spoil the line counts the tests check after reading.
	static Groups read(const ChapterScriptTable& table)
	{
		Groups groups;
		for (int g = 0; g < table.getGroupCount(); ++g)
		{
			groups.emplace_back();
			for (int i = 0; i < table.getCount(g); ++i)
				groups.back().push_back(table.getScript(g, i));
		}
		return groups;
	}

	TempDir dir;
	brix::Fs roots;
};

TEST_F(ChapterScriptTableTest, ReadsEachGroupAndCutsWhatTheBytesDoNotHold)
{
	const Groups seven = {{3, 4}, {7}, {}, {}, {9}, {12, 13, 14}, {20}};
	// The first group fills 12 bytes: its count and two entries. Cutting this at 13 bytes
	// therefore leaves one byte of the second group's count.
	const std::string whole = groupsFile(seven);
	std::string countPastBytes = groupsFile({{3, 4}, {7}});
	// The count promises five entries but two follow, and those two are kept.
	countPastBytes += RecordWriter().writeInt32(5).writeInt32(30).writeInt32(31).bytes();
	std::string negative = groupsFile({{3, 4}});
	// The 8 after the negative count must not turn up in any group.
	negative += RecordWriter().writeInt32(-2).writeInt32(8).bytes();

	struct SCase
	{
		const char* what;
		bool present;
		std::string bytes;
		// A file cut short still loads, with its lost groups empty. Only the missing file makes
		// load() return false, and even then the table has all seven groups.
		bool loaded;
		Groups groups;
		size_t lines;
	} cases[] = {
		{"a whole file", true, whole, true, seven, 0},
		{"a count beyond the bytes left is cut", true, countPastBytes, true, {{3, 4}, {7}, {30, 31}, {}, {}, {}, {}}, 1},
		{"a negative count ends the table", true, negative, true, {{3, 4}, {}, {}, {}, {}, {}, {}}, 1},
		{"the file ends before the last groups", true, groupsFile({{3, 4}, {7}}), true, {{3, 4}, {7}, {}, {}, {}, {}, {}}, 1},
		{"cut inside a count", true, whole.substr(0, 13), true, {{3, 4}, {}, {}, {}, {}, {}, {}}, 1},
		{"missing", false, "", false, {{}, {}, {}, {}, {}, {}, {}}, 1},
	};
	for (const SCase& c : cases)
	{
		SCOPED_TRACE(c.what);
		// The cases share one folder, so the missing case has to delete the file the case before
		// it wrote.
		if (c.present)
			ASSERT_TRUE(dir.write("ChapterScripts.pyarray", c.bytes));
		else
			std::remove(dir.file("ChapterScripts.pyarray").c_str());
		ChapterScriptTable table;
		LogCapture log;
		EXPECT_EQ(table.load(7), c.loaded);
		EXPECT_EQ(read(table), c.groups);
		EXPECT_EQ(log.count(lumora::ELL_WARNING), c.lines) << log.text();
		if (!c.present)
		{
			EXPECT_NE(log.text().find("missing data file: ChapterScripts.pyarray"), std::string::npos)
				<< "a data folder without the groups names the file as missing: " << log.text();
		}
	}
}

TEST_F(ChapterScriptTableTest, AnEntryOutsideItsGroupIsRefusedWithALine)
{
	ASSERT_TRUE(dir.write("ChapterScripts.pyarray", groupsFile({{3, 4}, {}, {9}})));
	ChapterScriptTable table;
	ASSERT_TRUE(table.load(3));
	// The capture starts after load(), so it counts only the lookups below.
	LogCapture log;
	EXPECT_EQ(table.getScript(0, 2), -1) << "past the group";
	EXPECT_EQ(table.getScript(0, -1), -1);
	EXPECT_EQ(table.getScript(1, 0), -1) << "an empty group";
	EXPECT_EQ(table.getScript(3, 0), -1) << "no such group";
	EXPECT_EQ(table.getCount(-1), 0);
	// The four lines belong to the four refused getScript calls; getCount(-1) answers 0 without
	// adding one.
	EXPECT_EQ(log.count(lumora::ELL_WARNING), 4u) << log.text();
	EXPECT_EQ(table.getScript(2, 0), 9) << "the next group starts after the empty one";

	// The failed load also drops the three groups read before it.
	EXPECT_FALSE(table.load(-1)) << "a negative group count";
	EXPECT_EQ(table.getGroupCount(), 0);
}

} // namespace chapterscripttabletest

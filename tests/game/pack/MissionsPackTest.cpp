/*
 * Reads the mission list and three small tables field by field and compares them with numbers
 * written out in the test. packFile returns a whole file as a string, and a Reader moves one
 * cursor through it, so fields have to be taken in stored order, even those whose value is not
 * checked.
 */
#include <cstdint>
#include <cstring>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "game/SamplePackFixture.h"

namespace missionspacktest
{
std::string packFile(const std::string& name)
{
	// A file that cannot be opened gives an empty string, so the first read from it clears ok.
	std::ifstream in(std::string(samplePackDataDir()) + "/_packMac/" + name, std::ios::binary);
	std::ostringstream bytes;
	bytes << in.rdbuf();
	return bytes.str();
}

//! Little-endian int32 and length-prefixed strings, failing for good at the first short read.
struct Reader
{
	// Only a reference is held, so the string must outlive the Reader.
	const std::string& bytes;
	std::size_t at = 0;
	bool ok = true;
	std::int32_t int32()
	{
		if (!ok || bytes.size() - at < 4)
		{
			ok = false;
			return 0;
		}
		std::uint32_t value = 0;
		// Starts at the highest byte: F4 01 00 00 becomes 0x1F4, which is 500.
		for (int i = 3; i >= 0; --i)
			value = (value << 8) | static_cast<unsigned char>(bytes[at + static_cast<std::size_t>(i)]);
		at += 4;
		return static_cast<std::int32_t>(value);
	}
	std::string text()
	{
		const std::int32_t length = int32();
		// A negative length is refused before the cast, which would turn it into a huge size.
		if (!ok || length < 0 || bytes.size() - at < static_cast<std::size_t>(length))
		{
			ok = false;
			return {};
		}
		std::string out = bytes.substr(at, static_cast<std::size_t>(length));
		at += static_cast<std::size_t>(length);
		return out;
	}
};

TEST(MissionsPack, TheTwoMissionsAndTheStartTablesReadWhole)
{
	const std::string missions = packFile("Missions.gmap");
	Reader in{missions};
	ASSERT_EQ(in.int32(), 2);
	struct Expected
	{
		std::int32_t reward, chapter, part, number;
		std::int32_t completionBit;
	};
	for (const Expected& e : {Expected{500, 1, 1, 1, 0}, Expected{1000, 1, 1, 2, 5}})
	{
		SCOPED_TRACE(e.number);
		EXPECT_EQ(in.int32(), e.reward);
		EXPECT_EQ(in.int32(), e.chapter);
		in.int32(); // completion text
		EXPECT_EQ(in.text(), "Contact");
		in.int32();
		in.int32();
		const std::int32_t part = in.int32();
		const std::int32_t number = in.int32();
		EXPECT_EQ(part, e.part);
		EXPECT_EQ(number, e.number);
		// Five bits per mission number: number 2, part 1 gives 1 * 5 + 0 = 5.
		EXPECT_EQ((number - 1) * 5 + (part - 1), e.completionBit);
		for (int i = 0; i < 3; ++i)
			EXPECT_GE(in.int32(), 20481) << "a text of the ch1 group";
	}
	EXPECT_TRUE(in.ok);
	EXPECT_EQ(in.at, missions.size()) << "nothing after the records";

	struct Table
	{
		const char* file;
		std::vector<std::int32_t> values;
	};
	for (const Table& t : {Table{"UnlockedScripts_pyarray.bin", {1, 1}}, Table{"ScriptChapterStartup.array", {1, 1}},
						   Table{"dialogSounds.array", {2, 20500, 20501, 2, 1790, 1791}}})
	{
		SCOPED_TRACE(t.file);
		const std::string bytes = packFile(t.file);
		Reader table{bytes};
		for (std::int32_t value : t.values)
			EXPECT_EQ(table.int32(), value);
		EXPECT_TRUE(table.ok);
		EXPECT_EQ(table.at, bytes.size());
	}
}
} // namespace missionspacktest

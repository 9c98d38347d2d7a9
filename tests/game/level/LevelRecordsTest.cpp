// The level's record files read through the game's readers: the city-parts list and the layer
// records, whole and damaged.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Game/States/LevelLayerInfo.h"
#include "Game/States/LevelLoader.h"
#include "fixtures/LevelDataWriter.h"
#include "fixtures/LogCapture.h"
#include "fixtures/RecordWriter.h"
#include "memory/TrackedAllocator.h"

namespace level_records_test
{
// Copies the names out and gives back the loader's own. The size goes along with the bytes, since
// a record holds zero bytes that would end a C string.
std::vector<std::string> parse(const std::string& bytes, int& count)
{
	char** names = nullptr;
	count = LevelLoader::parseCityParts(bytes.data(), static_cast<int>(bytes.size()), "parts.array", names);
	std::vector<std::string> out;
	for (int i = 0; i < count; ++i)
		out.emplace_back(names[i]);
	// Only after the copies: the strings and the array belong to the caller and go here, by the
	// count the parse answered, even when it is 0.
	LevelLoader::freeCityParts(names, count);
	return out;
}

// A list is a little-endian count and then a length and text per name. A bad length ends the list
// but keeps the names before it; a count too large for the file drops all of them, even the
// readable ./a.bin of the case with 1000.
TEST(LevelCityParts, ReadsTheNamesInOrderAndSkipsWhatIsDamaged)
{
	RecordWriter negative(RecordWriter::EBO_LITTLE_ENDIAN);
	negative.writeInt32(2).writeString("./a.bin").writeInt32(-5);
	RecordWriter pastEnd(RecordWriter::EBO_LITTLE_ENDIAN);
	pastEnd.writeInt32(2).writeString("./a.bin").writeInt32(400).writeString("xy");
	RecordWriter tooMany(RecordWriter::EBO_LITTLE_ENDIAN);
	tooMany.writeInt32(1000).writeString("./a.bin");
	const struct
	{
		const char* name;
		std::string bytes;
		std::vector<std::string> expected;
		bool logged;
	} cases[] = {
		{"two parts", level_data::cityParts({"./layer_town.bin", "./layer_harbour.bin"}), {"./layer_town.bin", "./layer_harbour.bin"}, false},
		{"an empty name is skipped", level_data::cityParts({"./a.bin", "", "./b.bin"}), {"./a.bin", "./b.bin"}, true},
		{"no names", level_data::cityParts({}), {}, true},
		{"a negative length ends the list", negative.bytes(), {"./a.bin"}, true},
		{"a length past the file ends the list", pastEnd.bytes(), {"./a.bin"}, true},
		{"a count past the file", tooMany.bytes(), {}, true},
		{"a file shorter than its count", std::string("\x02\x00", 2), {}, true},
		{"an empty file", std::string(), {}, true},
	};
	for (const auto& c : cases)
	{
		SCOPED_TRACE(c.name);
		LogCapture log;
		int count = -1;
		EXPECT_EQ(parse(c.bytes, count), c.expected);
		// The count is that of the names kept, not the one in the file: of three names with one
		// empty, 2.
		EXPECT_EQ(count, static_cast<int>(c.expected.size()));
		EXPECT_EQ(log.contains("parts.array"), c.logged) << log.text();
	}
}

TEST(LevelCityParts, GivesBackEveryNameAndTheArray)
{
	int count = 0;
	RecordWriter negative(RecordWriter::EBO_LITTLE_ENDIAN);
	negative.writeInt32(3).writeString("./a.bin").writeString("./b.bin").writeInt32(-1);
	const std::string damaged = negative.bytes();
	const std::string withEmpty = level_data::cityParts({"./a.bin", "", "./b.bin"});
	SMemStats before{};
	MemGetStats(&before);
	{
		// The scope ends the log and the copied names before the second count.
		LogCapture quiet;
		EXPECT_EQ(parse(withEmpty, count).size(), 2u);
		// The file says 3 and 2 names are kept; freeing by 2 must still give back all that was
		// allocated.
		EXPECT_EQ(parse(damaged, count).size(), 2u);
	}
	SMemStats after{};
	MemGetStats(&after);
	EXPECT_EQ(after.liveBlocks, before.liveBlocks);
}

TEST(LevelLayerRecord, ReadsItsBigEndianFields)
{
	level_data::SLayerRecord record;
	// Four different bytes, so that a wrong order shows: read little-endian it would be
	// 0x04030201.
	record.Mask = 0x01020304;
	record.ObjectFile = "./objects_town.bin";
	record.Name2 = "second";
	record.Value = -7;
	record.Name4 = "fourth";
	const std::string bytes = level_data::layerRecord(record);
	ASSERT_EQ(bytes.substr(0, 4), std::string("\x01\x02\x03\x04", 4)) << "the mask is stored big-endian";
	LevelLayerInfo layer;
	ASSERT_TRUE(layer.readBytes(bytes.data(), static_cast<int>(bytes.size()), "layer.bin"));
	EXPECT_EQ(layer.mask, 0x01020304u);
	EXPECT_STREQ(layer.objectFile, "./objects_town.bin");
	EXPECT_STREQ(layer.name2, "second");
	// Not set in the record: an empty text reads as an empty string, not as the null that clear
	// leaves.
	EXPECT_STREQ(layer.name3, "");
	EXPECT_EQ(layer.value, -7);
	EXPECT_STREQ(layer.name4, "fourth");
	layer.clear();
	EXPECT_EQ(layer.objectFile, nullptr);
	EXPECT_EQ(layer.name4, nullptr);
	EXPECT_EQ(layer.mask, 0u);
}

TEST(LevelLayerRecord, ACutOrDamagedRecordIsSkippedWithItsFileNamed)
{
	level_data::SLayerRecord record;
	record.Mask = 2;
	record.ObjectFile = "./objects_harbour.bin";
	const std::string whole = level_data::layerRecord(record);
	std::string negative = whole;
	negative[4] = '\xFF'; // the object file's length, big-endian, now negative
	// Every cut short of the whole record: inside a number, a length or a text.
	for (std::size_t size = 0; size < whole.size(); ++size)
	{
		SCOPED_TRACE(size);
		LogCapture log;
		LevelLayerInfo layer;
		// The whole record lies behind the pointer, so only the size tells the reader where to
		// stop. A failed read leaves nothing half set: at size 4 the mask 2 is complete, yet the
		// layer's mask must be 0.
		EXPECT_FALSE(layer.readBytes(whole.data(), static_cast<int>(size), "layer_harbour.bin"));
		EXPECT_EQ(layer.objectFile, nullptr);
		EXPECT_EQ(layer.mask, 0u);
		EXPECT_TRUE(log.contains("layer_harbour.bin")) << log.text();
	}
	LogCapture log;
	LevelLayerInfo layer;
	EXPECT_FALSE(layer.readBytes(negative.data(), static_cast<int>(negative.size()), "layer_harbour.bin"));
	EXPECT_TRUE(log.contains("layer_harbour.bin"));
}

TEST(LevelLayerRecord, GivesBackTheStringsReadBeforeTheDamage)
{
	level_data::SLayerRecord record;
	record.ObjectFile = "./objects_harbour.bin";
	record.Name2 = "second";
	const std::string whole = level_data::layerRecord(record);
	// The cut falls at the record's end, after the object file and the second name.
	const std::string cut = whole.substr(0, whole.size() - 3);
	SMemStats before{};
	MemGetStats(&before);
	{
		LogCapture quiet;
		LevelLayerInfo layer;
		EXPECT_FALSE(layer.readBytes(cut.data(), static_cast<int>(cut.size()), "layer.bin"));
		// The same layer must be usable after a failed read; its strings must then go with it at
		// the end of the scope, as the test does not call clear.
		EXPECT_TRUE(layer.readBytes(whole.data(), static_cast<int>(whole.size()), "layer.bin"));
	}
	SMemStats after{};
	MemGetStats(&after);
	EXPECT_EQ(after.liveBlocks, before.liveBlocks);
}
} // namespace level_records_test

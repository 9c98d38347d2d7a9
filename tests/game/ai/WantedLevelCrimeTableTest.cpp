/*
 * Checks how the crime table is read from bytes and how the wanted level draws points from it.
 * Most tests build a small table in memory and pass it straight to MayhemTable::parse, or write it
 * to a temporary folder for WantedLevelManager::load; the last one reads the sample pack's own
 * table. A crime's points depend on its kind and on the level at that moment, so the order of the
 * addCrime calls matters. The captured log shows whether bad data is reported, and where.
 */
#include <gtest/gtest.h>

#include <string>

#include "Game/AI/MayhemTable.h"
#include "Game/AI/WantedLevelManager.h"
#include "fixtures/LogCapture.h"
#include "fixtures/MayhemWriter.h"
#include "fixtures/RecordWriter.h"
#include "fixtures/TempDir.h"
#include "game/SamplePackFixture.h"
#include "samplepack/SampleTown.h"

namespace
{
// A view into the string, not a copy: the string has to outlive its use. The size is passed
// separately, as the bytes may contain zeros.
const std::uint8_t* bytesOf(const std::string& s)
{
	return reinterpret_cast<const std::uint8_t*>(s.data());
}

//! Crimes here only count points: the first star's tutorial page would open over no game.
class WantedLevelCrimeTable : public ::testing::Test
{
protected:
	void SetUp() override { WantedLevelManager::setTutorialShown(true); }
	// The setting is static, so it is put back for the tests that follow.
	void TearDown() override { WantedLevelManager::setTutorialShown(false); }
};

TEST_F(WantedLevelCrimeTable, ReadsEachKindsValuesInFileOrder)
{
	mayhem_writer::Rows rows = mayhem_writer::uniform(0);
	for (int kind = 0; kind < 10; ++kind)
		for (int level = 0; level < 5; ++level)
			rows[kind][level] = kind * 10 + level - 20;
	const std::string bytes = mayhem_writer::file(rows);
	MayhemTable table;
	LogCapture log(lumora::ELL_WARNING);
	ASSERT_TRUE(table.parse(bytesOf(bytes), bytes.size(), "Mayhem.gmap"));
	EXPECT_TRUE(table.isComplete());
	EXPECT_EQ(log.count(), 0u) << log.text();
	EXPECT_EQ(table.getKindCount(), 10);
	EXPECT_EQ(table.getPoints(0, 0), -20);
	EXPECT_EQ(table.getPoints(7, 3), 53);
	EXPECT_EQ(table.getPoints(9, 4), 74);
}

struct SBadTable
{
	const char* name;
	std::string bytes;
	int kinds;             // what is kept
	const char* logLine;   // a fragment of its line
};

// Writes a kind count that need not match the rows after it, for files whose count lies.
std::string countThen(std::int32_t count, const mayhem_writer::Rows& rows)
{
	RecordWriter out;
	out.writeInt32(count);
	for (const auto& row : rows)
		out.writeInt32Array(row);
	return out.bytes();
}

TEST_F(WantedLevelCrimeTable, DamagedFilesKeepTheWholeRecordsAndSayWhere)
{
	const mayhem_writer::Rows two = {{1, 2, 3, 4, 5}, {6, 7, 8, 9, 10}};
	std::string cut = mayhem_writer::file(two);
	// Two bytes less leave the last value half there, so the second record is dropped whole and
	// the first is kept.
	cut.resize(cut.size() - 2);
	RecordWriter negative;
	negative.writeInt32(2).writeInt32(5);
	for (int i = 0; i < 5; ++i)
		negative.writeInt32(i);
	// The second record claims -1 values; the first, with its five, is sound and stays.
	negative.writeInt32(-1);
	RecordWriter hugeValues;
	// One kind claims 0x7fffffff values but only one follows, so the count must be checked against
	// the bytes left.
	hugeValues.writeInt32(1).writeInt32(0x7fffffff).writeInt32(3);
	const SBadTable cases[] = {
		{"empty", "", 0, "no crime count"},
		{"negative kind count", countThen(-5, {}), 0, "crime count -5"},
		{"kind count past the file", countThen(1000000, two), 2, "crime 2 of 1000000 runs past"},
		{"last record cut", cut, 1, "crime 1 of 2 runs past"},
		{"negative value count", negative.bytes(), 1, "crime 1 of 2 runs past"},
		{"value count past the file", hugeValues.bytes(), 0, "crime 0 of 1 runs past"},
		{"short table", mayhem_writer::file(two), 2, "kinds 0 to 9 need 5 values"},
	};
	for (const SBadTable& c : cases)
	{
		SCOPED_TRACE(c.name);
		LogCapture log(lumora::ELL_WARNING);
		MayhemTable table;
		// Parsing succeeds as soon as one record is kept, even from a damaged file; isComplete()
		// is what tells a full table.
		EXPECT_EQ(table.parse(bytesOf(c.bytes), c.bytes.size(), "Mayhem.gmap"), c.kinds > 0);
		EXPECT_EQ(table.getKindCount(), c.kinds);
		EXPECT_TRUE(log.contains(c.logLine)) << log.text();
		EXPECT_TRUE(log.contains("Mayhem.gmap")) << log.text();
		EXPECT_FALSE(table.isComplete());
	}
}

TEST_F(WantedLevelCrimeTable, KindsAndLevelsOutsideTheTableAddNoPoints)
{
	TempDir dir;
	// Kind 0 has a value for level 0 only, kind 1 has none, kind 2 has all five, and kind 3 has
	// the largest int at level 0. Kinds from 4 on do not exist.
	ASSERT_TRUE(dir.write("Mayhem.gmap", mayhem_writer::file({{150}, {}, {50, 50, 50, 50, 50}, {2147483647}})));
	WantedLevelManager wanted;
	LogCapture log(lumora::ELL_WARNING);
	ASSERT_TRUE(wanted.load(dir.file("Mayhem.gmap").c_str()));
	// One below the table, one without values, and three past its end.
	for (int kind : {-1, 1, 4, 9, 1000})
		wanted.addCrime(kind);
	EXPECT_EQ(wanted.getPoints(), 0);
	EXPECT_TRUE(log.contains("no points for crime 1000 at level 0")) << log.text();
	// 150 points at level 0 are enough for the first level, which moves the next lookups to column
	// 1.
	wanted.addCrime(0);
	ASSERT_EQ(wanted.getLevel(), 1);
	wanted.addCrime(2);
	wanted.addCrime(0); // level 1 is past this kind's one value
	EXPECT_EQ(wanted.getLevel(), 1);
	// Not 150 + 50 = 200: the total is no plain sum of the values once the level has risen.
	EXPECT_EQ(wanted.getPoints(), 150);
	EXPECT_TRUE(log.contains("no points for crime 0 at level 1")) << log.text();

	// The largest value a file can hold only fills the points.
	wanted.setLevel(0);
	wanted.addCrime(3);
	EXPECT_EQ(wanted.getLevel(), 5);
	EXPECT_EQ(wanted.getPoints(), 500);
}

TEST_F(WantedLevelCrimeTable, AMissingFileLeavesNoCrimesAndOneLine)
{
	TempDir dir;
	LogCapture log(lumora::ELL_WARNING);
	WantedLevelManager wanted;
	const std::string missing = dir.file("Mayhem.gmap");
	EXPECT_FALSE(wanted.load(missing.c_str()));
	EXPECT_EQ(wanted.getCrimeTable().getKindCount(), 0);
	// The first load may report the file; from here the second load and the crime together may add
	// one line at most.
	log.clear();
	EXPECT_FALSE(wanted.load(missing.c_str()));
	wanted.addCrime(0);
	EXPECT_EQ(wanted.getPoints(), 0);
	EXPECT_LE(log.count(), 1u) << log.text();
}

TEST_F(WantedLevelCrimeTable, ThePacksTableHoldsEveryKindAtEveryLevel)
{
	const std::string file = std::string(samplePackDataDir()) + "/_packMac/Mayhem.gmap";
	LogCapture log(lumora::ELL_WARNING);
	WantedLevelManager wanted;
	ASSERT_TRUE(wanted.load(file.c_str())) << log.text();
	const MayhemTable& table = wanted.getCrimeTable();
	EXPECT_TRUE(table.isComplete());
	EXPECT_EQ(table.getKindCount(), sample_town::kCrimeKinds);
	for (int kind = 0; kind < sample_town::kCrimeKinds; ++kind)
		for (int level = 0; level < sample_town::kCrimeLevels; ++level)
			EXPECT_EQ(table.getPoints(kind, level), sample_town::kCrimePoints[kind][level]) << kind << " " << level;
	// Killing a police officer raises the level by one at every level.
	for (int level = 0; level < 5; ++level)
	{
		// Each pass starts at the level the last one reached, so the five calls use kind 9's
		// values for levels 0 to 4 in turn.
		wanted.addCrime(9);
		EXPECT_EQ(wanted.getLevel(), level + 1);
	}
}

} // namespace

/*
 * Checks the table of relations between the 11 factions that FactionsManager loads from a file.
 * The file holds -1, 0 or 1 per pair; the manager stores -100, 0 or 100 and getRelation gives the
 * small form back. The fixture writes a table to a temporary folder and loads it into the
 * singleton, which has to be destroyed after each test so that no relation carries over. The last
 * test reads the sample pack's own table instead.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Game/Characters/FactionsManager.h"
#include "game/SamplePackFixture.h"
#include "fixtures/FactionsWriter.h"
#include "fixtures/LogCapture.h"
#include "fixtures/TempDir.h"

namespace
{
using factions_writer::SRelation;

//! A manager over a file written from the table (or the bytes) in a temporary folder.
struct FactionsFixture : ::testing::Test
{
	// The outcome of the load is checked here too, so a test for a bad file passes false and still
	// gets the manager to query afterwards.
	FactionsManager& loaded(const std::string& bytes, bool expectLoaded = true)
	{
		EXPECT_TRUE(dir.write("Factions.array", bytes));
		FactionsManager& factions = *FactionsManager::getInstance();
		EXPECT_EQ(factions.load(dir.file("Factions.array").c_str()), expectLoaded);
		return factions;
	}
	void TearDown() override { FactionsManager::destroyInstance(); }

	TempDir dir;
};

TEST_F(FactionsFixture, TheCellBelowTheDiagonalDecidesBothDirections)
{
	std::vector<std::int32_t> table = factions_writer::symmetricTable({});
	// Cells are numbered row * 11 + column. This is cell 27, above the diagonal; the next is cell
	// 57, below it. The two disagree on purpose, and the -1 of cell 57 becomes -100 for both
	// directions.
	table[2 * 11 + 5] = 1;
	table[5 * 11 + 2] = -1;
	table[4 * 11 + 4] = 0; // the diagonal read is thrown away
	FactionsManager& factions = loaded(factions_writer::file(table));
	EXPECT_EQ(factions.getStoredRelation(2, 5), -100);
	EXPECT_EQ(factions.getStoredRelation(5, 2), -100);
	EXPECT_TRUE(factions.areEnemies(2, 5));
	EXPECT_TRUE(factions.areEnemies(5, 2));
	EXPECT_FALSE(factions.areAllies(2, 5));
	EXPECT_TRUE(factions.areAllies(4, 4));
	EXPECT_EQ(factions.getStoredRelation(4, 4), 100);
	EXPECT_TRUE(factions.isFactionActive(10));
}

TEST_F(FactionsFixture, DecreasesStepBothWaysDownToEnemies)
{
	FactionsManager& factions = loaded(factions_writer::file(factions_writer::symmetricTable({{1, 6, 1}})));
	std::vector<std::int32_t> seen;
	for (int i = 0; i < 3; ++i)
	{
		// The stored value goes from 100 to 0 to -100 and then stays there, in both directions. A
		// faction's relation to itself, tried below, does not fall at all.
		factions.decreaseRelation(1, 6);
		seen.push_back(factions.getStoredRelation(1, 6));
		EXPECT_EQ(factions.getStoredRelation(6, 1), seen.back());
	}
	EXPECT_EQ(seen, (std::vector<std::int32_t>{0, -100, -100}));
	EXPECT_EQ(factions.getRelation(1, 6), -1);
	factions.decreaseRelation(7, 7);
	EXPECT_EQ(factions.getStoredRelation(7, 7), 100);
}

TEST_F(FactionsFixture, SetRelationChangesOnlyTheAskingSide)
{
	FactionsManager& factions = loaded(factions_writer::file(factions_writer::symmetricTable({{3, 4, -1}})));
	factions.setRelation(3, 4, 1);
	EXPECT_TRUE(factions.areAllies(3, 4));
	EXPECT_EQ(factions.getStoredRelation(4, 3), -100);
	// A damaged script value cannot overflow the stored value.
	factions.setRelation(3, 4, 2147483647);
	EXPECT_GT(factions.getStoredRelation(3, 4), 0);
}

TEST_F(FactionsFixture, AMissingOrShortFileLeavesEveryPairNeutral)
{
	const std::string whole = factions_writer::file(factions_writer::symmetricTable({{0, 3, -1}}));
	for (const std::string& bytes : {std::string(), whole.substr(0, whole.size() - 1), std::string("\x79\0\0\0", 4)})
	{
		SCOPED_TRACE(bytes.size());
		LogCapture log;
		FactionsManager& factions = loaded(bytes, false);
		EXPECT_TRUE(log.contains("Factions.array", lumora::ELL_WARNING)) << log.text();
		// The whole file would give -100 for this pair, so 0 shows that nothing of a truncated
		// table is kept.
		EXPECT_EQ(factions.getStoredRelation(0, 3), 0);
		EXPECT_TRUE(factions.areAllies(3, 3));
	}
}

TEST_F(FactionsFixture, FactionsOutsideTheTableGiveNothing)
{
	FactionsManager& factions = loaded(factions_writer::file(factions_writer::symmetricTable({{0, 10, 1}})));
	// Valid factions run from 0 to 10. The pair 11, 11 shows that equal numbers are not allies
	// outside that range, and the last pair uses the smallest int.
	for (const auto& [a, b] : std::vector<std::pair<int, int>>{{-1, 0}, {0, 11}, {11, 11}, {-2147483647 - 1, 3}})
	{
		SCOPED_TRACE(std::to_string(a) + " " + std::to_string(b));
		LogCapture log;
		EXPECT_FALSE(factions.areAllies(a, b));
		EXPECT_FALSE(factions.areEnemies(a, b));
		EXPECT_EQ(factions.getRelation(a, b), 0);
		factions.setRelation(a, b, -1);
		factions.decreaseRelation(a, b);
		// The five calls above log one error each, the two that return nothing included.
		EXPECT_EQ(log.count(lumora::ELL_ERROR), 5u) << log.text();
	}
	EXPECT_EQ(factions.getStoredRelation(0, 10), 100);
	EXPECT_EQ(factions.getStoredRelation(10, 0), 100);
}

TEST(FactionsPack, TheGangIsAtOddsWithThePlayerAndThePoliceOnly)
{
	FactionsManager& factions = *FactionsManager::getInstance();
	std::string file = samplePackDataDir();
	file += "/_packMac/Factions.array";
	ASSERT_TRUE(factions.load(file.c_str()));
	for (int a = 0; a < 4; ++a)
		for (int b = 0; b < 4; ++b)
		{
			// Hostile means that one side is 3 and the other is 0 or 2: 3 and 0 give -1, while 3
			// and 1 give 0. Equal factions are tested first and expect 1.
			const bool hostile = a != b && (a == 3 || b == 3) && (a == 0 || b == 0 || a == 2 || b == 2);
			EXPECT_EQ(factions.getRelation(a, b), a == b ? 1 : hostile ? -1 : 0) << a << " " << b;
		}
	FactionsManager::destroyInstance();
}

} // namespace

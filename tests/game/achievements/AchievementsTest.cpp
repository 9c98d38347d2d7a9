/*
 * Exercises the achievement rules on small tables that each test writes to a temporary data
 * folder. A trigger changes a statistic, the statistic's dependent conditions are compared again,
 * and an achievement whose conditions have all been met unlocks, which adds a trophy, asks for a
 * save and queues an announcement. All of this lives in static state, so the fixture releases the
 * tables and empties the trophy list on both sides of every test. Linking has to follow loading,
 * because it builds the lists that lead from statistics to conditions and on to achievements.
 */
#include <iterator>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include <brix/Fs.h>

#include "Game/Achievements/Achievements.h"
#include "Game/Characters/Character.h"
#include "Game/Scripts/Script.h"
#include "Game/Scripts/ScriptManager.h"
#include "bridge/HostBridge.h"
#include "fixtures/AchievementsWriter.h"
#include "fixtures/DataTree.h"
#include "fixtures/LogCapture.h"
#include "lumora/io/CMissingDataFile.h"
#include "game/support/SavesAsked.h"

namespace
{

using Writer = AchievementsWriter;

// c0 stat 12 >= 10; c1 stat 47 holds 0x0F; c2 of type 6; c3 stat 45 >= 1.
Writer sampleTables()
{
	Writer w;
	// A condition is comparison type, statistic index and target. With 4 bytes a field that makes
	// 12 bytes each, the size that the cut-file test counts with.
	w.Conditions = {{3, 12, 10}, {8, 47, 0x0F}, {6, 20, 0}, {3, 45, 1}};
	// Each achievement names one condition, and the last two numbers are its texts, the
	// description before the title. The tests use the positions here as achievement indices, so
	// new records belong at the end.
	w.Achievements = {{0, {0}, 4200, 4201}, {1, {1}, 4202, 4203}, {0, {2}, 4204, 4205}, {2, {3}, 4206, 4207}};
	w.addPlainStats(54);
	return w;
}

class AchievementsTest : public ::testing::Test
{
protected:
	AchievementsTest() { roots.SetDataDir(tree.data.c_str()); }
	void SetUp() override
	{
		Achievements::release();
		host::HostBridge::Get().trophies.clear();
	}
	void TearDown() override
	{
		Achievements::release();
		Achievements::setNumberFormat(nullptr);
		host::HostBridge::Get().trophies.clear();
	}

	// Returns the loader's result alone. Linking runs even after a refused file, so the tests also
	// show that it copes with empty tables; pass false to look at what the loader itself kept.
	bool load(const std::string& bytes, bool link = true)
	{
		tree.writeData("Achievements.gmap", bytes);
		const bool ok = Achievements::load("./Achievements.gmap");
		if (link)
			Achievements::linkDependencies();
		return ok;
	}
	static int stat(int index) { return Achievements::getStat(index)->value; }
	static const std::vector<int>& trophies() { return host::HostBridge::Get().trophies; }

	// The data folder that roots points the game at; each load() overwrites the same file in it.
	DataTree tree;
	brix::Fs roots;
	SavesAsked saves;
};

TEST_F(AchievementsTest, LinkingNumbersAchievementsSkipsBadIndicesAndSetsTheStartVehicles)
{
	// The added condition gets index 4 and the added achievement index 4 too, so the indices of
	// the sample records stay as they were.
	Writer w = sampleTables();
	// A condition on a statistic past the table and an achievement naming conditions past it.
	w.Conditions.push_back({3, 99, 1});
	w.Achievements.push_back({0, {-1, 3, 40}, 1, 2});
	ASSERT_TRUE(load(w.bytes()));
	ASSERT_EQ(Achievements::getConditionCount(), 5);
	ASSERT_EQ(Achievements::getAchievementCount(), 5);
	ASSERT_EQ(Achievements::getStatCount(), 54);
	EXPECT_EQ(Achievements::getAchievement(4)->number, 5);
	// The count remains 3 as written in the file, though of -1, 3 and 40 just condition 3 can be
	// linked.
	EXPECT_EQ(Achievements::getAchievement(4)->conditionCount, 3);
	EXPECT_EQ(Achievements::getAchievement(1)->titleTextId, 4203);
	// Condition 4 watches statistic 99, which does not exist, so it appears in no statistic's
	// list.
	EXPECT_EQ(Achievements::getStat(12)->dependentConditions, (std::vector<int>{0}));
	EXPECT_EQ(Achievements::getCondition(3)->dependentAchievements, (std::vector<int>{3, 4}));
	// Linking alone sets these bits, before any vehicle is driven. Bit 2 is clear in 0x5AA3, which
	// the trigger test relies on.
	EXPECT_EQ(stat(Achievements::kStatVehiclesDriven), 0x5AA3);
	EXPECT_EQ(Achievements::getStat(54), nullptr);
	EXPECT_EQ(Achievements::getAchievement(-1), nullptr);
	EXPECT_FALSE(Achievements::isUnlocked(77));
}

TEST_F(AchievementsTest, ACutFileKeepsTheWholeRecordsWithALogLine)
{
	const std::string whole = sampleTables().bytes();
	// Conditions end at 52, the achievements (4 of 20 bytes) at 136, the statistic count at 140.
	struct SCase
	{
		std::size_t length;
		int conditions, achievements, stats;
	};
	// Counts are of whole records. At 30 bytes, 26 follow the condition count, which holds two
	// records of 12; at 70, 14 bytes follow the achievement count, too few for one of 20; at 100,
	// 44 bytes hold two. At 136 the achievements are complete but the statistic count is absent.
	const SCase cases[] = {
		{0, 0, 0, 0}, {3, 0, 0, 0}, {30, 2, 0, 0}, {52, 4, 0, 0}, {70, 4, 0, 0},
		{100, 4, 2, 0}, {136, 4, 4, 0}, {160, 4, 4, 1}, {whole.size() - 1, 4, 4, 53},
	};
	for (const SCase& c : cases)
	{
		SCOPED_TRACE(c.length);
		LogCapture log;
		// Left unlinked, so the single error line and the counts come from the loader alone.
		EXPECT_FALSE(load(whole.substr(0, c.length), false));
		EXPECT_EQ(log.count(lumora::ELL_ERROR), 1u) << log.text();
		EXPECT_EQ(Achievements::getConditionCount(), c.conditions);
		EXPECT_EQ(Achievements::getAchievementCount(), c.achievements);
		EXPECT_EQ(Achievements::getStatCount(), c.stats);
	}
}

TEST_F(AchievementsTest, HugeOrNegativeCountsAreRefusedBeforeAnythingIsAllocated)
{
	// The first two strings spoil the condition count. The last two pass an empty condition table
	// and one achievement, then give a bad number of conditions inside that achievement:
	// 0x40000000 entries of 4 bytes are 2^32 bytes, which would wrap to 0 in a 32-bit size.
	const std::string cases[] = {
		DataTree::int32LE(-5),
		DataTree::int32LE(0x7FFFFFFF) + DataTree::int32LE(3),
		DataTree::int32LE(0) + DataTree::int32LE(1) + DataTree::int32LE(0) + DataTree::int32LE(0x40000000),
		DataTree::int32LE(0) + DataTree::int32LE(1) + DataTree::int32LE(0) + DataTree::int32LE(-2),
	};
	for (const std::string& bytes : cases)
	{
		LogCapture log;
		EXPECT_FALSE(load(bytes));
		EXPECT_EQ(Achievements::getAchievementCount(), 0);
		EXPECT_TRUE(log.contains("Achievements.gmap", lumora::ELL_ERROR)) << log.text();
	}
}

TEST_F(AchievementsTest, AMissingFileIsTheMissingDataLine)
{
	// Reset here and at the end, so that the one warning counted below does not depend on which
	// files other tests asked for.
	lumora::io::CMissingDataFile::reset();
	LogCapture log(lumora::ELL_WARNING);
	EXPECT_FALSE(Achievements::load("./Achievements.gmap"));
	Achievements::linkDependencies();
	EXPECT_EQ(log.count(lumora::ELL_WARNING), 1u) << log.text();
	EXPECT_TRUE(log.contains("missing data file: Achievements.gmap")) << log.text();
	// No tables: every trigger and look-up does nothing.
	Achievements::onVehicleDestroyed();
	Achievements::onMissionCompleted();
	EXPECT_EQ(Achievements::getStat(0), nullptr);
	EXPECT_FALSE(Achievements::hasPending());
	lumora::io::CMissingDataFile::reset();
}

TEST_F(AchievementsTest, TheTenthDestroyedVehicleUnlocksOnceWithOneTrophyOneSaveAndOneAnnouncement)
{
	ASSERT_TRUE(load(sampleTables().bytes()));
	for (int i = 0; i < 9; ++i)
		Achievements::onVehicleDestroyed();
	// Condition 0 asks for at least 10, so nine are one short and no save has been requested yet.
	EXPECT_FALSE(Achievements::isUnlocked(0));
	EXPECT_EQ(saves.count(), 0);
	Achievements::onVehicleDestroyed();
	// The eleventh vehicle still raises the statistic, but the achievement is already unlocked, so
	// there is no second trophy, save or announcement.
	Achievements::onVehicleDestroyed();
	EXPECT_EQ(stat(12), 11);
	EXPECT_TRUE(Achievements::isUnlocked(0));
	EXPECT_EQ(trophies(), (std::vector<int>{0}));
	EXPECT_EQ(saves.count(), 1);
	EXPECT_EQ(Achievements::popPending(), Achievements::getAchievement(0));
	EXPECT_FALSE(Achievements::hasPending());
	EXPECT_EQ(Achievements::popPending(), nullptr);
}

TEST_F(AchievementsTest, ComparisonTypes)
{
	struct SCase
	{
		int type, value, target;
		bool met;
	};
	// Types 1 to 5 are equal, greater, greater or equal, less, and less or equal. Type 8 needs
	// every bit of the target and ignores extra ones: 0x1F covers 0x0F, while 0x0E lacks bit 0.
	// Any other type is unmet, even with equal values.
	const SCase cases[] = {
		{1, 5, 5, true}, {1, 6, 5, false}, {2, 6, 5, true}, {2, 5, 5, false}, {3, 5, 5, true}, {3, 4, 5, false},
		{4, 4, 5, true}, {4, 5, 5, false}, {5, 5, 5, true}, {5, 6, 5, false}, {8, 0x1F, 0x0F, true},
		{8, 0x0E, 0x0F, false}, {6, 5, 5, false}, {7, 5, 5, false}, {0, 0, 0, false}, {9, 1, 1, false},
	};
	for (const SCase& c : cases)
		EXPECT_EQ(Achievements::compare(c.type, c.value, c.target), c.met) << c.type << " " << c.value;
}

TEST_F(AchievementsTest, TheMaskNeedsTheFirstFourKind3CollectiblesAndType6NeverUnlocks)
{
	ASSERT_TRUE(load(sampleTables().bytes()));
	// Bits 0, 1 and 3 give 0x0B, one bit short of the mask. 40 and -1 are not bits of a 32-bit
	// statistic and must be ignored, since shifting by them is undefined in C++.
	for (int bit : {0, 1, 3, 40, -1})
		Achievements::markKind3Collected(bit);
	EXPECT_FALSE(Achievements::isUnlocked(1));
	Achievements::markKind3Collected(2);
	EXPECT_EQ(stat(47), 0x0F);
	EXPECT_TRUE(Achievements::isUnlocked(1));
	for (int i = 0; i < 3; ++i)
		Achievements::onVehicleTaken();
	// Asks for the conditions of statistic 20 to be checked directly. Condition 2 watches it with
	// type 6, which compare() does not meet for any value.
	Achievements::onStatChanged(20);
	EXPECT_FALSE(Achievements::isUnlocked(2));
	EXPECT_EQ(trophies(), (std::vector<int>{1}));
}

TEST_F(AchievementsTest, AMetConditionStaysMetWhenItsStatisticFalls)
{
	Writer w = sampleTables();
	// Two conditions: a streak of 3 passenger legs (stat 42), then one mission done.
	w.Conditions.push_back({3, 42, 3});
	// The new achievement needs condition 4, the streak, and condition 3, a completed mission,
	// which are met at different times.
	w.Achievements.push_back({0, {4, 3}, 1, 2});
	ASSERT_TRUE(load(w.bytes()));
	for (int i = 0; i < 3; ++i)
		Achievements::incSideMissionStreak(Achievements::ESK_PASSENGER_RUN);
	// The streak falls back to 0 before the mission is done. If conditions were compared afresh at
	// unlock time, the achievement could not unlock below.
	Achievements::resetSideMissionStreak(Achievements::ESK_PASSENGER_RUN);
	EXPECT_EQ(stat(42), 0);
	EXPECT_FALSE(Achievements::isUnlocked(4));
	Achievements::onMissionCompleted();
	EXPECT_TRUE(Achievements::isUnlocked(4));
}

TEST_F(AchievementsTest, CompletionPercentage)
{
	struct SCase
	{
		int missions, unlocked, total, expected;
	};
	// Missions give up to 90 points over 63, and unlocks up to 10 over the total. For 45 missions
	// and 12 of 40 unlocks that is 64.3 + 3, cut to 67. From 63 missions on the first part stays
	// at 90, and a total of 0 adds nothing instead of dividing by zero.
	const SCase cases[] = {
		{45, 12, 40, 67}, {70, 0, 40, 90}, {63, 0, 40, 90}, {64, 0, 40, 90}, {1, 1, 4, 3}, {0, 0, 0, 0}, {10, 5, 0, 14},
	};
	for (const SCase& c : cases)
		EXPECT_EQ(Achievements::computeCompletion(c.missions, c.unlocked, c.total), c.expected) << c.missions;
}

TEST_F(AchievementsTest, MissionProgressDrivesStatisticZeroAndANewStoryResetsIt)
{
	ASSERT_TRUE(load(sampleTables().bytes()));
	Achievements::onMissionCompleted();
	EXPECT_EQ(stat(45), 1);
	EXPECT_TRUE(Achievements::isUnlocked(3));
	// 90 / 63 + 10 x 1 / 4: the world is not loaded, so the mission's own refresh counts.
	EXPECT_EQ(stat(0), 3);
	Achievements::resetMissionProgress();
	EXPECT_EQ(stat(45), 0);
	// With no missions left, 10 x 1 / 4 = 2.5 is cut to 2. The unlock survives the reset and goes
	// on counting.
	EXPECT_EQ(stat(0), 2);
	EXPECT_TRUE(Achievements::isUnlocked(3));
}

TEST_F(AchievementsTest, TriggersChangeTheirStatistics)
{
	// The calls below share one set of statistics, and the table after them gives the end values,
	// so a call added here can change several rows.
	ASSERT_TRUE(load(sampleTables().bytes()));
	Achievements::recordWheelie(static_cast<int>(120.7f));
	// Wheelies and top speeds keep the largest value, so 80 and 90 leave 120 and 140 in place.
	Achievements::recordWheelie(80);
	Achievements::recordTopSpeed(140);
	Achievements::recordTopSpeed(90);
	Achievements::onRepairBought(300);
	// Repairs are counted in statistic 13, while 18 keeps the dearest one: 300, not the sum of
	// 400.
	Achievements::onRepairBought(100);
	Achievements::onMoneyPickup(50);
	// Both kinds of income add to statistic 8, 50 + 500 = 550, besides having one of their own.
	Achievements::onRewardMoney(500);
	Achievements::onMoneySpent(20);
	Achievements::onArmourPickup(3);
	Achievements::onHealthPickup(31);
	// 31 is the last bit that fits the mask in statistic 39. 32 sets no bit there, yet the pickup
	// is still counted in statistic 6, which ends at 2.
	Achievements::onHealthPickup(32);
	Achievements::setStatBit(4, false);
	Achievements::setStatBit(6, false);
	// True clears the bit again, so of bits 4 and 6 just bit 6 is left in statistic 35.
	Achievements::setStatBit(4, true);
	Achievements::markVehicleDriven(-1);
	Achievements::markVehicleDriven(2);
	Achievements::recordWantedLevel(4);
	Achievements::onWantedLevelLost(2);
	Achievements::onWantedLevelLost(1);
	Achievements::onScriptEvent(4);
	Achievements::onScriptEvent(5);
	Achievements::onScriptEvent(-1);
	Achievements::incSideMissionStreak(Achievements::ESK_CHECKPOINT_RUN);
	Achievements::incSideMissionStreak(Achievements::ESK_COUNT);
	struct SCase
	{
		int stat, value;
	};
	// The top bit is shifted as unsigned, because 1 << 31 does not fit a signed int.
	const SCase expected[] = {
		{25, 120},		 {14, 140}, {13, 2},	{18, 300}, {8, 550},   {9, 500}, {10, 50},
		{11, 20},		 {7, 1},	{40, 1 << 3}, {6, 2},  {39, static_cast<int>(1u << 31)},
		{35, 1 << 6},	 {36, 0x5AA3 | 4}, {34, 0}, {21, 3}, {53, 1}, {44, 1}, {43, 0},
	};
	for (const SCase& c : expected)
		EXPECT_EQ(stat(c.stat), c.value) << "statistic " << c.stat;
	// The earlier level 4 left statistic 34 at 0, whereas level 5 is stored.
	Achievements::recordWantedLevel(5);
	EXPECT_EQ(stat(34), 5);
}

TEST_F(AchievementsTest, ADeathCountsByFactionAndMetatype)
{
	ASSERT_TRUE(load(sampleTables().bytes()));
	struct SCase
	{
		int metatype, faction;
		std::vector<int> counted; // statistics 1, 2, 3, 4, 22, 23, 24
	};
	// Faction 1 adds to statistic 2, faction 7 to 3 and faction 2 to 4, each on top of the total
	// in 1. Metatypes 90 and 196 add to 22, 190 to 23 and 91 to 24. Metatype 4 counts nowhere, not
	// even in the total, whatever its faction.
	const SCase cases[] = {
		{10, 0, {1, 0, 0, 0, 0, 0, 0}}, {10, 1, {1, 1, 0, 0, 0, 0, 0}}, {10, 2, {1, 0, 0, 1, 0, 0, 0}},
		{10, 7, {1, 0, 1, 0, 0, 0, 0}}, {90, 0, {1, 0, 0, 0, 1, 0, 0}}, {196, 1, {1, 1, 0, 0, 1, 0, 0}},
		{190, 0, {1, 0, 0, 0, 0, 1, 0}}, {91, 0, {1, 0, 0, 0, 0, 0, 1}}, {4, 1, {0, 0, 0, 0, 0, 0, 0}},
	};
	const int stats[] = {1, 2, 3, 4, 22, 23, 24};
	for (const SCase& c : cases)
	{
		SCOPED_TRACE(c.metatype * 100 + c.faction);
		// The statistics keep growing from one case to the next, so each case is judged by the
		// difference it makes.
		std::vector<int> before;
		for (int s : stats)
			before.push_back(stat(s));
		Character victim;
		victim.setMetatype(c.metatype);
		victim.faction = c.faction;
		Achievements::onCharacterKilled(&victim);
		for (std::size_t i = 0; i < std::size(stats); ++i)
			EXPECT_EQ(stat(stats[i]) - before[i], c.counted[i]) << "statistic " << stats[i];
	}
	EXPECT_EQ(stat(5), 0);
	Achievements::onCharacterKilled(nullptr);
	// Nine cases less the uncounted metatype 4 make 8, and the null victim adds nothing.
	EXPECT_EQ(stat(1), 8);
}

TEST_F(AchievementsTest, AnUnlockWhoseFirstConditionIs36StartsStoryScript77)
{
	Writer w;
	// Conditions 0..35 never met; 36 one repair bought.
	for (int i = 0; i < 36; ++i)
		w.Conditions.push_back({6, 1, 0});
	w.Conditions.push_back({3, 13, 1});
	w.Achievements = {{0, {36}, 1, 2}};
	w.addPlainStats(54);
	ASSERT_TRUE(load(w.bytes()));
	Script script(77, Script::kStoryBank);
	ScriptManager* manager = ScriptManager::getInstance();
	manager->storyScript = &script;
	Achievements::onRepairBought(20);
	// The manager holds a pointer to a local object, so it must be cleared before the test
	// returns.
	manager->storyScript = nullptr;
	EXPECT_TRUE(Achievements::isUnlocked(0));
	EXPECT_TRUE(script.isStarted());
}

TEST_F(AchievementsTest, AddingPastTheLargestValueStopsThere)
{
	ASSERT_TRUE(load(sampleTables().bytes()));
	Achievements::onMoneySpent(0x7FFFFFF0);
	// The true sum does not fit a signed 32-bit int; without the stop at the limit it would
	// overflow.
	Achievements::onMoneySpent(0x7FFFFFF0);
	EXPECT_EQ(stat(11), 0x7FFFFFFF);
}

TEST_F(AchievementsTest, ARestoredUnlockIsReportedOncePerRunAndTheLoadAnnouncesNothing)
{
	ASSERT_TRUE(load(sampleTables().bytes()));
	// Two loads of one run (the loading screen, then continue): values without "ACHI" fields.
	for (int pass = 0; pass < 2; ++pass)
	{
		// The value 10 meets condition 0, so achievement 0 unlocks through its statistic, while 3
		// is restored by index. Statistic 99 and achievement 40 lie outside the tables and are
		// ignored.
		Achievements::restoreStat(12, 10);
		Achievements::restoreStat(99, 1);
		Achievements::restoreUnlocked(3);
		Achievements::restoreUnlocked(40);
		// Drops the announcements that the restored unlocks would otherwise show again. The second
		// pass must add no trophy either.
		Achievements::clearPending();
	}
	EXPECT_TRUE(Achievements::isUnlocked(0));
	EXPECT_TRUE(Achievements::isUnlocked(3));
	EXPECT_FALSE(Achievements::hasPending());
	EXPECT_EQ(trophies(), (std::vector<int>{0, 3}));
}

TEST_F(AchievementsTest, PendingRecordsComeBackInOrderAndAnInterruptedOneGoesFirst)
{
	ASSERT_TRUE(load(sampleTables().bytes()));
	Achievements::onMissionCompleted();
	for (int i = 0; i < 10; ++i)
		Achievements::onVehicleDestroyed();
	AchievementRecord* first = Achievements::popPending();
	ASSERT_EQ(first, Achievements::getAchievement(3));
	// Puts the interrupted record back ahead of achievement 0, which unlocked later and is still
	// waiting.
	Achievements::pushPendingFront(first);
	AchievementRecord stranger;
	// A record from outside the table is refused, as is null. Queuing this one would leave a
	// pointer to a local object behind.
	Achievements::pushPendingFront(&stranger);
	Achievements::pushPendingFront(nullptr);
	EXPECT_EQ(Achievements::popPending(), first);
	EXPECT_EQ(Achievements::popPending(), Achievements::getAchievement(0));
	EXPECT_EQ(Achievements::popPending(), nullptr);
}

TEST_F(AchievementsTest, StatisticValuesByDisplayKind)
{
	Achievements::setNumberFormat([](int value, bool currency) {
		return (currency ? std::string("$") : std::string()) + std::to_string(value) + "!";
	});
	struct SCase
	{
		int kind, value;
		const char* text;
	};
	// Kind 3 is a time: 3725 seconds are 1 hour, 2 minutes and 5 seconds. Kinds 0 and 1 go through
	// the formatter, as the "!" shows, and 1 passes the currency flag. Kind 2 bypasses it, and
	// kinds outside the range leave the text untouched.
	const SCase cases[] = {
		{3, 3725, "01:02:05"}, {3, 0, "00:00:00"}, {2, 45, "45%"}, {0, 1234, "1234!"},
		{1, 500, "$500!"},	   {4, 7, "kept"},	 {-1, 7, "kept"},
	};
	for (const SCase& c : cases)
	{
		StatRecord stat;
		stat.displayKind = c.kind;
		stat.value = c.value;
		std::string text = "kept";
		Achievements::formatStatValue(stat, text);
		EXPECT_EQ(text, c.text) << c.kind;
	}
	// Without a formatter the number is written as plain digits with its sign.
	Achievements::setNumberFormat(nullptr);
	StatRecord plain;
	plain.value = -12;
	std::string text;
	Achievements::formatStatValue(plain, text);
	EXPECT_EQ(text, "-12");
}

} // namespace

/*
 * Loads the sample pack's achievement tables with the game's own loader and plays a few triggers
 * on them, so that the pack's data and the code are checked against each other. The tables and the
 * host bridge's trophy list are process-wide and outlive a test, so the fixture empties the list
 * before each test and both afterwards. The tables are loaded first and linked next, since linking
 * ties the statistics to the conditions that the triggers must reach.
 */
#include <gtest/gtest.h>

#include <brix/Fs.h>

#include "Game/Achievements/Achievements.h"
#include "game/SamplePackFixture.h"
#include "bridge/HostBridge.h"
#include "fixtures/LogCapture.h"
#include "samplepack/SampleTown.h"

namespace
{

class AchievementsPackTest : public ::testing::Test
{
protected:
	AchievementsPackTest() { roots.SetDataDir(folder.c_str()); }
	void SetUp() override { host::HostBridge::Get().trophies.clear(); }
	void TearDown() override
	{
		Achievements::release();
		host::HostBridge::Get().trophies.clear();
	}
	const std::string folder = samplePackPath("");
	brix::Fs roots;
};

TEST_F(AchievementsPackTest, ThePackLoadsWholeAndItsFirstMissionUnlocksFirstJob)
{
	LogCapture log;
	ASSERT_TRUE(Achievements::load("./Achievements.gmap")) << log.text();
	Achievements::linkDependencies();
	EXPECT_EQ(log.count(lumora::ELL_WARNING), 0u) << log.text();
	EXPECT_EQ(Achievements::getConditionCount(), 6);
	EXPECT_EQ(Achievements::getAchievementCount(), 5);
	EXPECT_EQ(Achievements::getStatCount(), 54);
	// Every listed statistic and achievement names a text of the pack's table.
	const auto named = [](int id) {
		for (const sample_town::SAchievementText& t : sample_town::kAchievementTexts)
			if (t.Id == id)
				return true;
		return false;
	};
	for (int i = 0; i < Achievements::getStatCount(); ++i)
	{
		const StatRecord* stat = Achievements::getStat(i);
		// Unlisted statistics may lack a valid name text or display kind, so they are passed over.
		if ((stat->flags & StatRecord::kListed) != 0)
		{
			EXPECT_TRUE(named(stat->nameTextId)) << i;
			EXPECT_GE(stat->displayKind, 0);
			EXPECT_LT(stat->displayKind, StatRecord::EDK_COUNT);
		}
	}
	for (int i = 0; i < Achievements::getAchievementCount(); ++i)
	{
		EXPECT_TRUE(named(Achievements::getAchievement(i)->titleTextId)) << i;
		EXPECT_TRUE(named(Achievements::getAchievement(i)->descriptionTextId)) << i;
	}
	Achievements::onMissionCompleted();
	EXPECT_TRUE(Achievements::isUnlocked(0));
	EXPECT_FALSE(Achievements::isUnlocked(1));
	EXPECT_EQ(Achievements::getAchievement(0)->titleTextId, 4300);
	// 90 x 1 / 63 + 10 x 1 / 5 is about 3.4, cut to 3: the unlock made by this same mission
	// already counts.
	EXPECT_EQ(Achievements::getStat(0)->value, 3);
	for (int i = 0; i < 4; ++i)
		Achievements::markKind3Collected(i);
	EXPECT_TRUE(Achievements::isUnlocked(3));
	EXPECT_EQ(host::HostBridge::Get().trophies, (std::vector<int>{0, 3}));
}

} // namespace

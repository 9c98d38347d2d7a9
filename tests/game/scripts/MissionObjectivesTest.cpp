#include <gtest/gtest.h>

#include "Game/Menus/MenuManager.h"
#include "Game/Scripts/MissionObjectives.h"
#include "Game/Scripts/ScriptManager.h"

namespace
{
const std::string& timerText()
{
	return MenuManager::getInstance().getHudText(kObjectiveTimerSlot);
}

class MissionObjectives : public ::testing::Test
{
protected:
	void SetUp() override
	{
		ScriptManager::getInstance()->inCinematic = false;
		MenuManager::getInstance().setHudText(kObjectiveTimerSlot, "");
	}
	void TearDown() override { ScriptManager::getInstance()->inCinematic = false; }
};
} // namespace

TEST(MissionTimeFormat, MinutesSecondsHundredths)
{
	struct SCase
	{
		int ms;
		const char* text;
	};
	const SCase cases[] = {
		{65432, "01:05.43"}, {0, "00:00.00"}, {9, "00:00.00"}, {59999, "00:59.99"}, {60000, "01:00.00"},
		{3599990, "59:59.99"}, {6000000, "100:00.00"},
	};
	for (const SCase& c : cases)
		EXPECT_EQ(formatMissionTime(c.ms), c.text) << c.ms;
}

TEST_F(MissionObjectives, TimerCountsDownFreezesInCinematicAndFailsAtZero)
{
	{
		TimerObjective timer(65432);
		EXPECT_TRUE(timer.update(40));
		EXPECT_EQ(timerText(), "01:05.43") << "the time before this update's step";
		EXPECT_EQ(timer.getRemainingMs(), 65392);
		EXPECT_EQ(timer.getFailureTextId(), -1);

		ScriptManager::getInstance()->inCinematic = true;
		EXPECT_TRUE(timer.update(5000));
		EXPECT_EQ(timer.getRemainingMs(), 65392) << "stands still during a cinematic";
		EXPECT_TRUE(timerText().empty()) << "and hides";
		ScriptManager::getInstance()->inCinematic = false;

		EXPECT_TRUE(timer.update(65392));
		EXPECT_EQ(timer.getRemainingMs(), 0);
		EXPECT_FALSE(timer.update(40)) << "exactly 0 fails";
		EXPECT_TRUE(timerText().empty());
	}

	TimerObjective over(50);
	EXPECT_TRUE(over.update(80));
	EXPECT_EQ(over.getRemainingMs(), -30);
	EXPECT_FALSE(over.update(40)) << "below 0 fails";
	EXPECT_FALSE(over.update(40)) << "and stays failed";

	{
		TimerObjective shown(1000);
		shown.update(10);
		EXPECT_FALSE(timerText().empty());
	}
	EXPECT_TRUE(timerText().empty()) << "its removal takes the countdown off the HUD";
}

/*
 * Drives a WantedLevelManager through crimes, simulated frames, locks and stored points, and
 * checks level, points and timers along with the HUD meter, menu steps and statistics they reach.
 * The expected numbers rest on 100 points a level: setting level 3 gives 300 points, and 500 is
 * the ceiling. Crimes take their points from a small table that the fixture writes to a file and
 * loads before a test body runs. Story flags, tweaks, HUD, menus and states are shared by the
 * process, so the fixture resets them around the tests.
 */
#include <gtest/gtest.h>

#include <string>

#include "Game/AI/WantedLevelManager.h"
#include "Game/HUD/CHudManager.h"
#include "Game/HUD/Elements/WantedMeter.h"
#include "Game/Menus/MenuManager.h"
#include "Game/Story/StoryManager.h"
#include "StateMachine/StateMachine.h"
#include "Utils/Tweak/TweakGlobals.h"
#include "fixtures/LogCapture.h"
#include "fixtures/MayhemWriter.h"
#include "fixtures/TempDir.h"
#include "game/support/RecordedCalls.h"
#include "game/support/RecordedMenuSteps.h"
#include "game/support/StatTable.h"

namespace
{
// Kinds of the test table: their points at level 0 and 1.
constexpr int kFifty = 0;  // 50 at level 1
constexpr int kThirty = 1; // 30 at level 1
constexpr int kSixty = 2;  // 60 at level 1
constexpr int kNinety = 3; // 90 at level 0
constexpr int kHuge = 4;   // 400 at every level
constexpr int kAmends = 5; // -40 at every level

mayhem_writer::Rows testRows()
{
	// Cells not set below keep 10 points. The second index is the level at the time of the crime,
	// which is why kThirty adds 10 at level 3.
	mayhem_writer::Rows rows = mayhem_writer::uniform(10);
	rows[kFifty][1] = 50;
	rows[kThirty][1] = 30;
	rows[kSixty][1] = 60;
	rows[kNinety][0] = 90;
	rows[kHuge] = {400, 400, 400, 400, 400};
	rows[kAmends] = {-40, -40, -40, -40, -40};
	return rows;
}

//! A manager over the test table, a HUD with its meter, the story's tutorials off and a fresh run.
struct WantedLevelFixture : ::testing::Test
{
	void SetUp() override
	{
		ASSERT_TRUE(dir.write("Mayhem.gmap", mayhem_writer::file(testRows())));
		ASSERT_TRUE(wanted.load(dir.file("Mayhem.gmap").c_str()));
		CHudManager::create()->init();
		// The mark that the tutorial was shown outlives a manager; left set, it would make the
		// tutorial test depend on the tests run before it.
		WantedLevelManager::forgetTutorialShown();
		StoryManager::getInstance()->firstFlags = 0;
	}
	void TearDown() override
	{
		StoryManager::getInstance()->firstFlags = 0;
		tweakWantedLevel = false;
		wantedLevel = 0;
		StateMachine& machine = StateMachine::GetInstance();
		// An assertion that ends a test early can leave a tutorial state behind, and a later test
		// would count it.
		while (machine.GetStateCount() > 0)
			machine.PopState();
		MenuManager::getInstance().setTutorialTexts(-1, -1);
		CHudManager::destroy();
	}
	WantedMeter& meter() { return *CHudManager::getInstance()->getWantedMeter(); }
	void frames(int count, double ms)
	{
		for (int i = 0; i < count; ++i)
			wanted.update(ms);
	}

	TempDir dir;
	WantedLevelManager wanted;
};

TEST_F(WantedLevelFixture, CrimesAddTheirLevelsPointsAndSnapOnAChange)
{
	wanted.setLevel(5);
	wanted.addCrime(kHuge);
	EXPECT_EQ(wanted.getLevel(), 5);
	EXPECT_EQ(wanted.getPoints(), 500);

	wanted.setLevel(1);
	wanted.addCrime(kFifty);
	ASSERT_EQ(wanted.getPoints(), 150);
	wanted.storePoints();
	wanted.addCrime(kThirty);
	EXPECT_EQ(wanted.getLevel(), 1);
	EXPECT_EQ(wanted.getPoints(), 180);

	wanted.restorePoints();
	// From the restored 150 the crime reaches 210, which is level 2, and the change of level cuts
	// the points to that level's base of 200.
	wanted.addCrime(kSixty);
	EXPECT_EQ(wanted.getLevel(), 2);
	EXPECT_EQ(wanted.getPoints(), 200);

	// Points never pass 500, and a level jumps straight to what they reach.
	wanted.setLevel(2);
	wanted.addCrime(kHuge);
	wanted.addCrime(kHuge);
	EXPECT_EQ(wanted.getLevel(), 5);
	EXPECT_EQ(wanted.getPoints(), 500);
}

TEST_F(WantedLevelFixture, PointsBelowALevelAreForgottenAfterACalmSpell)
{
	wanted.addCrime(kNinety);
	ASSERT_EQ(wanted.getPoints(), 90);
	EXPECT_EQ(wanted.getLevel(), 0);
	frames(15, 1000.0); // the calm timer reaches 15000
	EXPECT_EQ(wanted.getPoints(), 90);
	// Exactly 15000 ms is not yet enough; the sixteenth second clears points and timer.
	frames(1, 1000.0);
	EXPECT_EQ(wanted.getPoints(), 0);
	EXPECT_EQ(wanted.getCalmTimer(), 0.0);

	// Any crime starts the calm spell over; points never fall below 0.
	wanted.addCrime(kNinety);
	frames(10, 1000.0);
	// The ten calm seconds are lost here: 90 - 40 = 50 points survive fifteen more, 25 in all
	// since kNinety, and go in the sixteenth.
	wanted.addCrime(kAmends);
	EXPECT_EQ(wanted.getPoints(), 50);
	frames(15, 1000.0);
	EXPECT_EQ(wanted.getPoints(), 50);
	frames(1, 1000.0);
	EXPECT_EQ(wanted.getPoints(), 0);
	wanted.addCrime(kAmends);
	EXPECT_EQ(wanted.getPoints(), 0);
}

TEST_F(WantedLevelFixture, ASightingRestartsTheEscapeAndAnUnseenSpellClearsTheLevel)
{
	StatTable stats;
	wanted.setLevel(3);
	// The frame that starts the countdown does not count its own 16 ms, so the twenty frames after
	// it give exactly 20000.
	wanted.update(16.0);
	ASSERT_TRUE(wanted.isEscaping());
	frames(20, 1000.0);
	EXPECT_TRUE(meter().getBlink());
	EXPECT_EQ(wanted.getEscapeTimer(), 20000.0);

	wanted.setSeenByPolice();
	wanted.update(16.0);
	EXPECT_FALSE(wanted.isEscaping());
	EXPECT_FALSE(meter().getBlink());
	EXPECT_FALSE(wanted.isSeenByPolice());

	wanted.update(16.0); // unseen again: the countdown starts from 0
	ASSERT_TRUE(wanted.isEscaping());
	EXPECT_EQ(wanted.getEscapeTimer(), 0.0);
	// Level 3 still holds at 32000 ms and goes in the next second. Had the 20000 ms from before
	// the sighting been kept, it would have gone in the thirteenth.
	frames(32, 1000.0);
	EXPECT_EQ(wanted.getLevel(), 3);
	EXPECT_EQ(stats.value(StatTable::kWantedLost), 0);
	wanted.update(1000.0);
	EXPECT_EQ(wanted.getLevel(), 0);
	EXPECT_EQ(wanted.getPoints(), 0);
	EXPECT_FALSE(wanted.isEscaping());
	EXPECT_FALSE(meter().getBlink());
	EXPECT_EQ(stats.value(StatTable::kWantedLost), 1) << "one level lost";
}

TEST_F(WantedLevelFixture, StoredPointsComeBackWithTheirLevelOnTheMeter)
{
	wanted.setLevel(3);
	// 300 + 5 * 10 = 350 is not a level's base, so getting it back shows that restoring does not
	// cut the points to 300.
	for (int i = 0; i < 5; ++i)
		wanted.addCrime(kThirty); // 10 points at level 3
	ASSERT_EQ(wanted.getPoints(), 350);
	wanted.storePoints();
	wanted.clear();
	EXPECT_EQ(meter().getShownLevel(), 0);
	wanted.restorePoints();
	EXPECT_EQ(wanted.getLevel(), 3);
	EXPECT_EQ(wanted.getPoints(), 350);
	EXPECT_EQ(meter().getShownLevel(), 3);
}

TEST_F(WantedLevelFixture, TheFirstChangeOfARunShowsTheTutorialWhenTheStoryAsks)
{
	RecordedCalls calls;
	RecordedMenuSteps steps;
	StateMachine& machine = StateMachine::GetInstance();
	MenuManager& menus = MenuManager::getInstance();
	menus.setTutorialTexts(-1, -1);
	wanted.addCrime(kHuge); // tutorials off: the change shows nothing and uses up nothing
	EXPECT_EQ(machine.GetStateCount(), 0);
	EXPECT_EQ(menus.getTutorialTitleId(), -1);

	StoryManager::getInstance()->firstFlags = 0x1;
	// From level 0 the crime repeats the same change, 0 to 4; what differs from the first attempt
	// is the story flag.
	wanted.setLevel(0);
	wanted.addCrime(kHuge);
	EXPECT_EQ(menus.getTutorialTitleId(), 12439);
	EXPECT_EQ(menus.getTutorialBodyId(), 12440);
	EXPECT_EQ(steps.count("close all"), 2) << "the manager's and the page's own";
	EXPECT_EQ(steps.count("push BlockingTutorial"), 1);
	ASSERT_EQ(machine.GetStateCount(), 1);
	menus.popMenu(true); // the player closes the page
	machine.Update(16.0);
	EXPECT_EQ(machine.GetStateCount(), 0);
	// Cleared so that a second showing would be noticed: the ids would no longer be -1 at the end.
	menus.setTutorialTexts(-1, -1);

	wanted.setLevel(0);
	wanted.addCrime(kHuge);
	WantedLevelManager other; // a new manager is still the same run
	other.setLevel(0);
	ASSERT_TRUE(other.load(dir.file("Mayhem.gmap").c_str()));
	other.addCrime(kHuge);
	EXPECT_EQ(other.getLevel(), 4);
	EXPECT_EQ(steps.count("push BlockingTutorial"), 1);
	EXPECT_EQ(menus.getTutorialTitleId(), -1) << "the texts are not set again";
}

TEST_F(WantedLevelFixture, ALockedManagerIgnoresCrimesUntilUnlocked)
{
	wanted.lock(7);
	EXPECT_EQ(wanted.getLockValue(), 7);
	// The refused -1 neither replaces the value nor opens the lock, as the ignored crime shows.
	wanted.lock(-1);
	EXPECT_EQ(wanted.getLockValue(), 7);
	wanted.addCrime(kHuge);
	EXPECT_EQ(wanted.getPoints(), 0);
	EXPECT_EQ(wanted.getLevel(), 0);
	wanted.unlock();
	wanted.addCrime(kHuge);
	EXPECT_EQ(wanted.getLevel(), 4);
	wanted.clear();
	EXPECT_EQ(wanted.getLockValue(), 0);
}

TEST_F(WantedLevelFixture, AMissionValueLetsOnlyTheCalmTimerClearTheLevel)
{
	// With a mission value set no escape begins, so level 2 lasts through 15000 ms and falls in
	// the sixteenth second.
	wanted.setMissionValue(1);
	wanted.setLevel(2);
	frames(15, 1000.0);
	EXPECT_FALSE(wanted.isEscaping());
	EXPECT_EQ(wanted.getLevel(), 2);
	wanted.update(1000.0);
	EXPECT_EQ(wanted.getLevel(), 0);
	EXPECT_EQ(wanted.getPoints(), 0);
	wanted.clear();
	EXPECT_EQ(wanted.getMissionValue(), 0);
}

TEST_F(WantedLevelFixture, LevelsPastTheRangeAreHeldSoTheEscapeTimeStaysInside)
{
	LogCapture log;
	tweakWantedLevel = true;
	// The largest int comes last, so the level left after the loop is the upper limit.
	for (int tweak : {-3, 9, 2147483647})
	{
		SCOPED_TRACE(tweak);
		wantedLevel = tweak;
		wanted.update(16.0);
		EXPECT_GE(wanted.getLevel(), 0);
		EXPECT_LE(wanted.getLevel(), 5);
	}
	EXPECT_EQ(wanted.getLevel(), 5);
	tweakWantedLevel = false;

	wanted.setLevel(12);
	EXPECT_EQ(wanted.getLevel(), 5);
	EXPECT_EQ(wanted.getPoints(), 500);
	wanted.setLevel(-1);
	EXPECT_EQ(wanted.getLevel(), 0);
	EXPECT_TRUE(log.contains("wanted level: set to 12 held to 5"));
	// The first call lifts level 0 to 2; the second, with 1, leaves the higher level alone.
	wanted.raiseToLevel(2);
	wanted.raiseToLevel(1);
	EXPECT_EQ(wanted.getLevel(), 2);
}

} // namespace

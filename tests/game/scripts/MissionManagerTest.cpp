/*
 * Steps a MissionManager through its phases with chosen frame times and checks what the player
 * sees, earns or loses. The fixture writes a binary mission list, loads it and puts up a HUD and a
 * current player. A test then starts or resumes a mission by index and passes milliseconds to
 * update, which leads through fade-out, title, fade-in and running to completed or failed without
 * a real clock. Probe objectives handed to the manager reveal the update order and when they are
 * destroyed. State in the shared singletons outlives a test, so set-up and tear-down put it back.
 */
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "Game/AI/WantedLevelManager.h"
#include "Game/HUD/CHudManager.h"
#include "Game/HUD/Elements/Message.h"
#include "Game/Player/Player.h"
#include "Game/Menus/MenuManager.h"
#include "game/support/PackMenus.h"
#include "Game/Scripts/MissionManager.h"
#include "Game/Scripts/MissionObjective.h"
#include "Game/Scripts/MissionObjectives.h"
#include "Game/Scripts/MissionRecord.h"
#include "Game/Scripts/ScriptManager.h"
#include "Game/Scripts/TargetWatchObjective.h"
#include "Game/World/LevelObject.h"
#include "fixtures/LogCapture.h"
#include "fixtures/RecordWriter.h"
#include "fixtures/TempDir.h"
#include "game/support/RecordedCalls.h"
#include "game/support/RecordedMenuSteps.h"
#include "game/support/SavesAsked.h"

// Named after the file: the tests share unity batches.
namespace missionmanagertest
{
// One row of the list to write. Text ids are missing here because missionFile numbers them itself.
struct SMission
{
	int reward;
	int chapter;
	int missionNumber;
	int part;
	std::string icon;
};

// Builds a mission list: a count, then the records in file order, which differs from SMission
// (part comes before missionNumber). Text ids run on from 20481, six to a mission, so index 2 gets
// 20493 to 20498 and a swapped field shows up as a wrong id. A negative declared means the true
// count, so a file with a negative count is made by overwriting its first four bytes.
std::string missionFile(const std::vector<SMission>& missions, int declared = -1)
{
	RecordWriter out;
	out.writeInt32(declared < 0 ? static_cast<int>(missions.size()) : declared);
	int text = 20481;
	for (const SMission& m : missions)
	{
		out.writeInt32(m.reward).writeInt32(m.chapter).writeInt32(text).writeString(m.icon);
		out.writeInt32(text + 1).writeInt32(text + 2).writeInt32(m.part).writeInt32(m.missionNumber);
		out.writeInt32(text + 3).writeInt32(text + 4).writeInt32(text + 5);
		text += 6;
	}
	return out.bytes();
}

//! Counts its updates and answers what the test asks; counts its own destruction.
class ProbeObjective : public MissionObjective
{
public:
	// destroyed and updates point to counters in the test body and may be null. A counter must
	// outlive the probe, because the destructor still writes through destroyed.
	ProbeObjective(bool goOn, int failText, int* destroyed, int* updates = nullptr)
		: goOn(goOn), failText(failText), destroyed(destroyed), updates(updates)
	{
	}
	~ProbeObjective() override
	{
		if (destroyed != nullptr)
			++*destroyed;
	}
	bool update(int) override
	{
		if (updates != nullptr)
			++*updates;
		// false makes the manager fail the mission with this probe's failText.
		return goOn;
	}
	int getFailureTextId() const override { return failText; }

	bool goOn;
	int failText;
	int* destroyed;
	int* updates;
};

//! A mission list of three missions in a temporary folder, a HUD and a current player.
class MissionManagerTest : public ::testing::Test
{
protected:
	void SetUp() override
	{
		CHudManager::create()->init();
		// A bare pointer to a fixture member, so TearDown must set it back to null before the
		// player is destroyed.
		Player::currentPlayer = &player;
		// The script manager is shared between tests, and a skip left set by an earlier one would
		// cut the title short.
		ScriptManager::getInstance()->skipRequested = false;
		// Index 2 is mission 3, part 2 of chapter 1, and index 3 has chapter 9, which lies outside
		// the masks.
		dir.write("Missions.gmap", missionFile({{500, 1, 1, 1, "Contact"}, {1000, 1, 2, 1, ""}, {250, 1, 3, 2, "Nobody"},
										 {100, 9, 1, 1, "Lost"}}));
		missions.load(dir.file("Missions.gmap").c_str());
	}
	void TearDown() override
	{
		// The mission is dropped while the player and the HUD still exist; the manager object
		// itself goes later, with the fixture.
		missions.clear();
		Player::currentPlayer = nullptr;
		WantedLevelManager::destroyInstance();
		CHudManager::destroy();
	}

	//! Updates at 33 ms frames until the state changes (at most the limit); the time it took.
	int runUntilStateChanges(int limitMs)
	{
		// The result is a multiple of 33, so 500 ms end after 16 updates, at 528. If the state
		// stays the same the result is at least the limit (10032 for 10000), so callers also check
		// which state they landed in.
		const int from = missions.getState();
		int elapsed = 0;
		while (missions.getState() == from && elapsed < limitMs)
		{
			missions.update(33);
			elapsed += 33;
		}
		return elapsed;
	}

	// Plays the intro phases out: 500 + 3000 + 1000 ms take about 138 frames of 33 ms, well under
	// the 200 allowed. A failed ASSERT returns from this helper but does not stop the calling
	// test.
	void startRunning(int index)
	{
		ASSERT_TRUE(missions.start(index, -1, false));
		for (int i = 0; i < 200 && missions.getState() != EMS_RUNNING; ++i)
			missions.update(33);
		ASSERT_EQ(missions.getState(), EMS_RUNNING);
	}

	TempDir dir;
	Player player;
	MissionManager missions;
	menus_test::SPackMenus menusUp;
};

TEST_F(MissionManagerTest, TheListReadsEveryFieldAndBadFilesKeepTheWholeRecords)
{
	ASSERT_EQ(missions.getMissionCount(), 4);
	const MissionRecord* first = missions.getMission(0);
	ASSERT_NE(first, nullptr);
	EXPECT_EQ(first->cashReward, 500);
	EXPECT_EQ(first->chapter, 1);
	// The ids follow the file order: 20481 stands before the icon, 20482 and 20483 after it, and
	// 20484 to 20486 close the record.
	EXPECT_EQ(first->completeText, 20481);
	EXPECT_STREQ(first->npcIcon, "Contact");
	EXPECT_EQ(first->mapText, 20482);
	EXPECT_EQ(first->locationText, 20483);
	EXPECT_EQ(first->part, 1);
	EXPECT_EQ(first->missionNumber, 1);
	EXPECT_EQ(first->titleText, 20484);
	EXPECT_EQ(first->objectiveText, 20485);
	EXPECT_EQ(first->typeText, 20486);
	EXPECT_STREQ(missions.getMission(1)->npcIcon, "");
	EXPECT_EQ(missions.getMission(4), nullptr);
	EXPECT_EQ(missions.getMission(-1), nullptr);

	// The long icon leaves room for cuts at different places: 32 bytes of numbers follow the
	// string, so dropping 10 bytes cuts into those, and dropping 60 also takes 28 bytes of the
	// string.
	const std::string two = missionFile({{1, 1, 1, 1, "A"}, {2, 1, 2, 1, std::string(100, 'b')}});
	struct SCase
	{
		const char* name;
		std::string bytes;
		int count;
	} cases[] = {
		{"count past the records", missionFile({{1, 1, 1, 1, "A"}, {2, 1, 2, 1, "B"}}, 1000000), 2},
		{"second record cut in its last fields", two.substr(0, two.size() - 10), 1},
		{"second record cut in its string", two.substr(0, two.size() - 60), 1},
		{"second record cut in its first fields", two.substr(0, two.size() - 110), 1},
		{"string length past the file", missionFile({{1, 1, 1, 1, std::string(3, 'x')}}).substr(0, 16), 0},
		{"negative count", missionFile({}, 0).replace(0, 4, std::string("\xff\xff\xff\xff", 4)), 0},
		{"empty file", "", 0},
	};
	for (const SCase& c : cases)
	{
		SCOPED_TRACE(c.name);
		LogCapture log;
		dir.write("bad.gmap", c.bytes);
		MissionManager bad;
		bad.load(dir.file("bad.gmap").c_str());
		// A record that breaks off is dropped whole and the ones before it stay, so a declared
		// count of 1000000 with two records gives 2.
		EXPECT_EQ(bad.getMissionCount(), c.count);
		for (int i = 0; i < c.count; ++i)
			EXPECT_NE(bad.getMission(i), nullptr);
		// The index just after the last whole record is refused; for an empty list that is index
		// 0.
		EXPECT_FALSE(bad.start(c.count, -1, false));
	}
	MissionManager missing;
	missing.load(dir.file("none.gmap").c_str());
	EXPECT_EQ(missing.getMissionCount(), 0);
	EXPECT_FALSE(missing.start(0, -1, false));
}

TEST_F(MissionManagerTest, AStartFadesShowsTheTitleFadesInAndRunsThenCompletesWithItsJingleAndReward)
{
	// The recorders have to exist before start, because the save and the chapter intro are asked
	// for inside that call.
	RecordedCalls calls;
	RecordedMenuSteps menuSteps;
	SavesAsked saves;
	const int moneyBefore = player.getMoney();
	ASSERT_TRUE(missions.start(2, -1, false));
	EXPECT_EQ(saves.count(), 1);
	// Chapter 1, mission 3, part 2. Index 2 has ids from 20481 + 2 * 6 = 20493, so its title is
	// 20496 and its objective text 20497.
	EXPECT_EQ(menuSteps.starting("chapter intro"), std::vector<std::string>{"chapter intro 1 3 2 20496 20497 0"});
	EXPECT_EQ(missions.getState(), EMS_FADE_OUT);
	EXPECT_EQ(missions.getRunningMissionId(), 2);
	EXPECT_EQ(missions.getFadeAlpha(), 0);
	const int fade = runUntilStateChanges(10000);
	EXPECT_GE(fade, 500);
	EXPECT_LT(fade, 500 + 33);
	EXPECT_EQ(missions.getState(), EMS_TITLE);
	const Message* title = CHudManager::getInstance()->getMessage(9);
	ASSERT_NE(title, nullptr);
	EXPECT_EQ(title->getTextSlot(), 12) << "the mission message carries the title";
	EXPECT_LE(runUntilStateChanges(10000), 3000 + 33);
	EXPECT_EQ(missions.getState(), EMS_FADE_IN);
	EXPECT_EQ(missions.getFadeAlpha(), 255);
	EXPECT_LE(runUntilStateChanges(10000), 1000 + 33);
	EXPECT_EQ(missions.getState(), EMS_RUNNING);
	EXPECT_EQ(title->getCurrentAnimation(), -1) << "closed at once when play starts";
	EXPECT_FALSE(CHudManager::getInstance()->isInputBlocked()) << "play gives the HUD its touches back";

	missions.setObjectiveText(777, true);
	EXPECT_EQ(missions.getObjectiveText(), 777);
	ASSERT_TRUE(missions.complete());
	EXPECT_EQ(missions.getState(), EMS_COMPLETED);
	// 250 is the reward of index 2, paid inside complete and not when the completed phase ends.
	EXPECT_EQ(player.getMoney(), moneyBefore + 250);
	EXPECT_EQ(missions.getObjectiveText(), -1);
	// Mission 3, part 2: bit (3 - 1) * 5 + (2 - 1).
	EXPECT_EQ(missions.getMissionMasks()[0], 0x800u);
	missions.draw();
	EXPECT_EQ(MenuManager::getInstance().getHudTextId(11), 12371);
	EXPECT_LE(runUntilStateChanges(10000), 3000 + 33);
	EXPECT_EQ(missions.getState(), EMS_IDLE);
	// No draw comes between the state change and this check, so update itself has to empty the
	// slot.
	EXPECT_EQ(MenuManager::getInstance().getHudTextId(11), -1);
	EXPECT_EQ(missions.getRunningMissionId(), -1);
	EXPECT_FALSE(missions.complete());
}

TEST_F(MissionManagerTest, TheStartSkipsTheFadeAfterAScriptFadeOutAndATapOrSkipShortensTheTitle)
{
	missions.setFadedOut();
	ASSERT_TRUE(missions.start(0, -1, false));
	EXPECT_EQ(missions.getState(), EMS_TITLE);
	EXPECT_EQ(missions.getPhaseDuration(), 3000);
	// The start uses the flag up, so it replaces one fade-out and not the later ones.
	EXPECT_FALSE(missions.isFadedOut());

	// A tap from before the title is not one on it; a tap on it ends it early, into the fade-in.
	missions.clear();
	// This tap is set before start. The 500 ms finish the fade-out, and the frame after that shows
	// that the old tap did not end the title.
	ScriptManager::getInstance()->setScreenTapped(true);
	ASSERT_TRUE(missions.start(0, -1, false));
	missions.update(500);
	ASSERT_EQ(missions.getState(), EMS_TITLE);
	missions.update(33);
	EXPECT_EQ(missions.getState(), EMS_TITLE);
	ScriptManager::getInstance()->setScreenTapped(true);
	missions.update(33);
	EXPECT_EQ(missions.getState(), EMS_FADE_IN);
	EXPECT_EQ(missions.getPhaseDuration(), 1000);

	// A skip on the title screen goes straight to the running state.
	missions.clear();
	// Leaves out the fade-out, so the skip below meets the title on the first update.
	missions.setFadedOut();
	ASSERT_TRUE(missions.start(0, -1, false));
	EXPECT_TRUE(CHudManager::getInstance()->isInputBlocked()) << "the title keeps touches off the HUD";
	ScriptManager::getInstance()->skipRequested = true;
	missions.update(33);
	ScriptManager::getInstance()->skipRequested = false;
	EXPECT_EQ(missions.getState(), EMS_RUNNING);
	EXPECT_FALSE(CHudManager::getInstance()->isInputBlocked()) << "and gives them back when skipped";

	// A given duration is the fade's length; a quiet start keeps the state.
	missions.clear();
	ASSERT_TRUE(missions.start(1, 200, false));
	EXPECT_EQ(missions.getPhaseDuration(), 200);
	missions.clear();
	// A quiet start makes the mission current but plays no phase.
	ASSERT_TRUE(missions.start(1, -1, true));
	EXPECT_EQ(missions.getState(), EMS_IDLE);
	EXPECT_EQ(missions.getCurrentMission(), 1);
}

// The alpha comes from the time left, in whole numbers. Fading out it is 255 - left * 255 /
// duration, so halfway through 500 ms it is 255 - 127 = 128. Fading in it is left * 255 /
// duration, so 500 * 255 / 1000 = 127. During the title it is -1.
TEST_F(MissionManagerTest, TheFadeAlphaFollowsTheTimer)
{
	ASSERT_TRUE(missions.start(0, -1, false));
	missions.update(250);
	EXPECT_EQ(missions.getFadeAlpha(), 255 - 250 * 255 / 500);
	missions.update(250);
	EXPECT_EQ(missions.getState(), EMS_TITLE);
	EXPECT_EQ(missions.getFadeAlpha(), -1);
	missions.update(3000);
	ASSERT_EQ(missions.getState(), EMS_FADE_IN);
	missions.update(500);
	EXPECT_EQ(missions.getFadeAlpha(), 127);
}

TEST_F(MissionManagerTest, TheFirstFailingObjectiveFailsTheMissionAndTheLaterOnesWait)
{
	startRunning(0);
	int destroyed = 0;
	int updates[3] = {};
	missions.addObjective(new ProbeObjective(true, 1, &destroyed, &updates[0]));
	missions.addObjective(new ProbeObjective(false, 4242, &destroyed, &updates[1]));
	missions.addObjective(new ProbeObjective(false, 9, &destroyed, &updates[2]));
	// Objectives run in the order they were added, and the first that returns false ends the loop
	// and supplies the fail text, so the 9 of the third is not used.
	missions.update(33);
	EXPECT_EQ(updates[0], 1);
	EXPECT_EQ(updates[1], 1);
	EXPECT_EQ(updates[2], 0);
	EXPECT_EQ(missions.getState(), EMS_FAILED);
	EXPECT_EQ(missions.getFailMessageId(), 4242);
	EXPECT_EQ(missions.getFailCount(), 1);
	// Failing empties the whole list, including the third objective that had no update.
	EXPECT_EQ(destroyed, 3);
	EXPECT_EQ(missions.getObjectiveCount(), 0);

	// Outside the running state a failure changes nothing.
	missions.fail();
	EXPECT_EQ(missions.getFailCount(), 1);
	EXPECT_EQ(missions.getState(), EMS_FAILED);

	// clear keeps the count, the fail text, the masks and the objective text.
	missions.getMissionMasks()[3] = 0x5;
	missions.setObjectiveText(31, true);
	missions.clear();
	EXPECT_EQ(missions.getState(), EMS_IDLE);
	EXPECT_EQ(missions.getFailCount(), 1);
	EXPECT_EQ(missions.getFailMessageId(), 4242);
	EXPECT_EQ(missions.getMissionMasks()[3], 0x5u);
	startRunning(0);
	// clear left the 31 in place; it is the new start that resets the text.
	EXPECT_EQ(missions.getObjectiveText(), -1);

	missions.fail();
	// The count carries over clear and a restart, so failures add up until a completion sets it
	// back to 0.
	EXPECT_EQ(missions.getFailCount(), 2);
	missions.clear();
	startRunning(0);
	ASSERT_TRUE(missions.complete());
	EXPECT_EQ(missions.getFailCount(), 0);
}

TEST_F(MissionManagerTest, TheObjectiveListOwnsUpToEightAndDestroysWhatItDrops)
{
	int destroyed = 0;
	std::vector<ProbeObjective*> added;
	for (int i = 0; i < 9; ++i)
	{
		// added keeps the addresses for comparison. The ninth object is destroyed inside
		// addObjective, so added[8] must not be dereferenced.
		added.push_back(new ProbeObjective(true, i, &destroyed));
		missions.addObjective(added.back());
	}
	EXPECT_EQ(missions.getObjectiveCount(), 8);
	EXPECT_EQ(destroyed, 1) << "the ninth is destroyed, not leaked";

	// Lives on the stack, so removal has to match by address and leave an unknown objective alone;
	// deleting this one would be undefined behaviour.
	ProbeObjective stranger(true, 0, nullptr);
	missions.removeObjective(&stranger);
	EXPECT_EQ(missions.getObjectiveCount(), 8);
	EXPECT_EQ(destroyed, 1);

	missions.removeObjective(added[2]);
	EXPECT_EQ(destroyed, 2);
	ASSERT_EQ(missions.getObjectiveCount(), 7);
	// The later objectives move down one place and keep their order, so no gap is left in the
	// list.
	EXPECT_EQ(missions.getObjective(2), added[3]);
	EXPECT_EQ(missions.getObjective(6), added[7]);
	EXPECT_EQ(missions.getObjective(7), nullptr);

	// Has to happen in the body, since the probes count into the local destroyed, which is gone by
	// TearDown. The 9 are 1 refused, 1 removed and these 7.
	missions.clearObjectives();
	EXPECT_EQ(destroyed, 9);
	EXPECT_EQ(missions.getObjectiveCount(), 0);
}

TEST_F(MissionManagerTest, AChapterOutsideTheMasksIsReportedOnceAndTouchesNoMask)
{
	LogCapture log;
	for (int round = 0; round < 2; ++round)
	{
		ASSERT_TRUE(missions.start(3, -1, false));
		// start leaves the manager in the fade-out; resuming puts it in the running state at once,
		// where complete is accepted.
		missions.resumeMission(3);
		ASSERT_TRUE(missions.complete());
		missions.clear();
	}
	for (int i = 0; i < MissionManager::kChapterCount; ++i)
		EXPECT_EQ(missions.getMissionMasks()[i], 0u) << i;
	// The second round repeats the same calls, and still two lines are expected in all, so a
	// repeated report is held back.
	int reports = 0;
	for (const LogCapture::SLine& line : log.lines())
		reports += line.text.find("chapter 9") != std::string::npos ? 1 : 0;
	EXPECT_EQ(reports, 2) << "one report for the start and one for the completion";
}

TEST_F(MissionManagerTest, AResumeRunsAtOnceWithoutSaveOrIntroAndMessagesKeepTheirTime)
{
	RecordedCalls calls;
	RecordedMenuSteps menuSteps;
	SavesAsked saves;
	EXPECT_FALSE(missions.resumeMission(7));
	ASSERT_TRUE(missions.resumeMission(1));
	EXPECT_EQ(missions.getState(), EMS_RUNNING);
	EXPECT_EQ(missions.getRunningMissionId(), 1);
	EXPECT_EQ(saves.count(), 0);
	EXPECT_TRUE(menuSteps.starting("chapter intro").empty());

	// While the mission runs, a message uses the phase timer: 3000 ms are set, 2990 leave 10, and
	// the next 20 pass the end and clear the text.
	missions.showMessage(12314);
	EXPECT_EQ(missions.getMessageText(), 12314);
	EXPECT_EQ(missions.getPhaseDuration(), 3000);
	Message* shown = CHudManager::getInstance()->getMessage(10);
	ASSERT_NE(shown, nullptr);
	EXPECT_EQ(shown->getTextId(), 12314);
	EXPECT_EQ(shown->getTimeLeft(), 3000);
	missions.update(2990);
	EXPECT_EQ(missions.getMessageText(), 12314);
	missions.update(20);
	EXPECT_EQ(missions.getMessageText(), -1);
	missions.showMessage(-1);
	EXPECT_EQ(missions.getPhaseDuration(), 0);
}

//! A target whose death the test decides.
class WatchedTarget : public LevelObject
{
public:
	bool isDead() override { return dead; }
	LevelObject* getDestinationObject() override { return reaching; }
	bool dead = false;
	// The object the target is heading for; pointing it at the player counts as catching him. Not
	// owned.
	LevelObject* reaching = nullptr;
};

TEST_F(MissionManagerTest, ATargetWatchFailsAtTheTargetsDeathOrTwoSecondsAfterItCatchesThePlayer)
{
	WatchedTarget dying;
	startRunning(0);
	missions.addObjective(new TargetWatchObjective(&dying, true));
	EXPECT_NE(dying.getFlags() & CHudManager::kOnMinimapFlag, 0) << "the target is marked on the map";
	missions.update(33);
	EXPECT_EQ(missions.getState(), EMS_RUNNING);
	dying.dead = true;
	missions.update(33);
	// The failure also destroys the watch, so the manager holds no pointer to the local target
	// when the test ends.
	EXPECT_EQ(missions.getState(), EMS_FAILED);
	EXPECT_EQ(missions.getFailMessageId(), 12382);
	EXPECT_EQ(dying.getFlags() & CHudManager::kOnMinimapFlag, 0) << "and the mark goes with the watch";

	WatchedTarget chaser;
	missions.clear();
	startRunning(0);
	// The manager owns the watch, so this pointer must not be used once the mission has failed.
	auto* watch = new TargetWatchObjective(&chaser, false);
	missions.addObjective(watch);
	missions.update(1000);
	EXPECT_FALSE(watch->hasStarted());
	chaser.reaching = &player;
	missions.update(33);
	EXPECT_TRUE(watch->hasStarted());
	// The countdown goes on after the target has turned away from the player.
	chaser.reaching = nullptr;
	int elapsed = 0;
	while (missions.getState() == EMS_RUNNING && elapsed < 5000)
	{
		missions.update(100);
		elapsed += 100;
	}
	EXPECT_EQ(missions.getState(), EMS_FAILED);
	// The 20th step of 100 ms fails the mission. The 5000 in the loop condition ends a run in
	// which it would not.
	EXPECT_EQ(elapsed, 2000);
	EXPECT_EQ(missions.getFailMessageId(), 12382);

	TargetWatchObjective none(nullptr, true);
	EXPECT_FALSE(none.update(33));
}

TEST_F(MissionManagerTest, TheTimerStandInFailsOnceItsTimeIsUp)
{
	startRunning(0);
	missions.addObjective(new TimerObjective(100));
	missions.update(60);
	// 100 - 60 - 60 is -20, but the timer tests its time before taking the step off, so this
	// update still passes and the third one fails.
	missions.update(60);
	EXPECT_EQ(missions.getState(), EMS_RUNNING);
	missions.update(60);
	EXPECT_EQ(missions.getState(), EMS_FAILED);
	EXPECT_EQ(missions.getFailMessageId(), -1);
}
TEST_F(MissionManagerTest, AMessageDuringTheFadeInOrTheCompletionKeepsThePhaseTimer)
{
	ASSERT_TRUE(missions.start(0, -1, false));
	missions.update(500);
	missions.update(3000);
	ASSERT_EQ(missions.getState(), EMS_FADE_IN);
	// A start point polled at every update while the screen fades in.
	for (int i = 0; i < 40 && missions.getState() == EMS_FADE_IN; ++i)
	{
		missions.setObjectiveText(20483, false);
		missions.update(33);
	}
	EXPECT_EQ(missions.getState(), EMS_RUNNING) << "the fade-in ends after its 1000 ms";
	ASSERT_TRUE(missions.complete());
	// A point reached as the completion shows clears the message, not the completion's time.
	missions.showMessage(-1);
	// In the running state the same call sets the duration to 0; here that would cut the completed
	// phase short.
	EXPECT_EQ(missions.getPhaseDuration(), 3000);
	EXPECT_GE(runUntilStateChanges(10000), 3000);
	EXPECT_EQ(missions.getState(), EMS_IDLE);
}
} // namespace missionmanagertest

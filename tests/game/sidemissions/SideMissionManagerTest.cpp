/*
 * Steps the side mission manager by hand with update(dt) and checks what comes out: its state, the
 * HUD toggle and messages, money, stats and sounds. The fixture rebuilds the story, HUD and
 * manager singletons around a player sitting in a cab, then puts a scripted job in kind 0 so that
 * legs finish without a world. A typical test runs waitForOffer, then answer, then more frames;
 * the order matters because the button only opens the question once the offer is up. Later tests
 * swap in the real passenger and checkpoint jobs, and the last one checks the time and reward
 * formulas without the fixture.
 */
#include <cmath>
#include <limits>
#include <memory>
#include <string>

#include <gtest/gtest.h>

#include "Game/HUD/CHudManager.h"
#include "Game/HUD/Elements/AnimatedButton.h"
#include "Game/HUD/Elements/Message.h"
#include "Game/Characters/Character.h"
#include "Game/Player/Player.h"
#include "Game/Spawning/SpawnManager.h"
#include "Game/Menus/MenuManager.h"
#include "Game/Menus/WidgetConfirm.h"
#include "game/support/PackMenus.h"
#include "Game/Scripts/MissionManager.h"
#include "Game/Scripts/ScriptManager.h"
#include "Game/Vehicles/Car.h"
#include "Game/SideMissions/CheckpointRunMission.h"
#include "Game/SideMissions/PassengerRunMission.h"
#include "Game/SideMissions/SideMission.h"
#include "Game/SideMissions/SideMissionConfirmState.h"
#include "Game/SideMissions/SideMissionManager.h"
#include "Game/Story/StoryManager.h"
#include "Game/World/LevelObject.h"
#include "StateMachine/StateMachine.h"
#include "fixtures/RecordingDriver.h"
#include "game/scripts/commands/CommandWorld.h"
#include "game/support/RecordedUISounds.h"
#include "game/support/StatTable.h"

namespace sidemissionmanagertest
{
constexpr int kCab = 242;
constexpr int kToggleOn = 43;
constexpr int kToggleOff = 42;

//! A job whose targets are scripted: each leg sets a countdown and a reward, and its pickup and
//! delivery finish when the test says so.
class ScriptedRun : public SideMission
{
public:
	ScriptedRun() : SideMission(kCab, 0) {}
	// Adds to timeLeft instead of setting it, so time left over from one leg carries into the
	// next. A test that expects exactly legTimeMs after the first leg therefore also proves that
	// the count began at 0.
	void startLeg(const lumora::core::vector3df&, int legRound, int& timeLeft, float& legReward) override
	{
		++legsStarted;
		rounds.push_back(legRound);
		timeLeft += legTimeMs;
		legReward = rewardPerLeg;
	}
	bool updatePickup(const lumora::core::vector3df&, int&, float&, int) override
	{
		// Counted so that a test can tell a skipped leg step from a pickup that was polled and not
		// yet done.
		++pickupPolls;
		return pickupDone;
	}
	bool updateDelivery(const lumora::core::vector3df&, int) override { return deliveryDone; }
	void cleanup() override { ++cleanups; }
	int getBonus() const override { return 3000; }
	int getRoundLabelTextId() const override { return 12589; }
	int getQuestionTextId() const override { return 12588; }
	int getCompletedTextId() const override { return 12601; }
	int getLegStartTextId() const override { return 12590; }
	int getPickupDoneTextId() const override { return 12591; }

	int legTimeMs = 60000;
	// The fraction is there to show truncation: 1234.9 must pay 1234, and with the bonus 4234.9
	// must pay 4234.
	float rewardPerLeg = 1234.9f;
	// With both flags true a job runs through its legs unaided. Tests that need to stop inside the
	// first leg clear pickupDone before the job starts.
	bool pickupDone = true;
	bool deliveryDone = true;
	int legsStarted = 0;
	int pickupPolls = 0;
	int cleanups = 0;
	std::vector<int> rounds;
};

int drawFifteenHundred()
{
	// A fixed draw makes the offer delay exact: 2000 + 1500 mod 1000 = 2500 ms.
	return 1500;
}

class SideMissions : public ::testing::Test
{
protected:
	void SetUp() override
	{
		// The state machine and menu manager are singletons that outlive a test, so states and
		// menus left by an earlier one are cleared before anything is built on them.
		popStates();
		MenuManager::getInstance().closeAllMenus(true);
		StoryManager::destroyInstance();
		StoryManager::createInstance();
		hud = CHudManager::create();
		hud->SetVideoDriver(&driver);
		hud->init();
		cab.setMetatype(kCab);
		player.flags = Player::kInVehicleFlag;
		player.currentVehicle = &cab;
		player.setMoney(100);
		Player::currentPlayer = &player;
		SideMissionManager::setRandomSource(drawFifteenHundred);
		manager = SideMissionManager::createInstance();
		run = new ScriptedRun();
		// The job is handed over here and the tests never delete it. run is only a view into the
		// manager's job, so it must be set again whenever the manager is recreated.
		manager->setKind(0, run);
	}
	void TearDown() override
	{
		popStates();
		// The manager goes first, while the player, HUD and story it works with still exist.
		SideMissionManager::destroyInstance();
		SideMissionManager::setRandomSource(nullptr);
		Player::currentPlayer = nullptr;
		CHudManager::destroy();
		StoryManager::destroyInstance();
		MenuManager& menus = MenuManager::getInstance();
		menus.closeAllMenus(true);
		// The countdown text lives in the menu manager, which stays alive, so it would otherwise
		// show up in the next test's checks.
		menus.setHudText(16, "");
		// An open question pauses the scripts; a test that stops before answering would leave them
		// paused for the next one.
		ScriptManager::getInstance()->resumeScripts();
	}
	static void popStates()
	{
		StateMachine& machine = StateMachine::GetInstance();
		while (machine.GetStateCount() > 0)
			machine.PopState();
	}
	//! Frames of dt until the offer is shown (at most a few seconds).
	void waitForOffer()
	{
		// 400 frames of 16 ms are 6400 ms, well over the 2500 ms delay. The bound turns an offer
		// that never comes into a failed check instead of an endless loop.
		for (int i = 0; i < 400 && manager->getState() != SideMissionManager::ESMM_OFFERED; ++i)
			manager->update(16);
		ASSERT_EQ(manager->getState(), SideMissionManager::ESMM_OFFERED);
	}
	//! The offer taken: the button, a tap on the dialog's half and the confirmation's frame.
	void answer(bool yes)
	{
		manager->onSideMissionButton();
		// The question must already be open for the tap to land on its button; the state machine's
		// update afterwards carries the answer to the manager.
		ASSERT_TRUE(menus_test::releaseOn(yes ? "widgetConfirm.btnYes" : "widgetConfirm.btnNo"));
		StateMachine::GetInstance().Update(16.0);
	}
	int toggleAnim() const { return hud->getSideMissionToggle()->getAnim(); }
	Message& message(int slot) { return *hud->getMessage(slot); }

	RecordingDriver driver;
	CHudManager* hud = nullptr;
	LevelObject cab;
	Player player;
	SideMissionManager* manager = nullptr;
	ScriptedRun* run = nullptr;
	// As members, the menus, cab and player are built before SetUp and destroyed after TearDown,
	// so the pointers the singletons hold to them stay valid throughout.
	menus_test::SPackMenus menusUp;
};

TEST_F(SideMissions, TheOfferComesAfterTheDrawnDelayWithItsSoundAndIcon)
{
	RecordedUISounds sounds;
	// The first frame only draws the delay; its own 16 ms are not taken off. That is why exactly
	// 2499 + 1 ms more bring the offer.
	manager->update(16);
	EXPECT_EQ(manager->getState(), SideMissionManager::ESMM_OFFER_PENDING);
	EXPECT_EQ(manager->getOfferDelay(), 2500) << "2000 + 1500 mod 1000";
	manager->update(2499);
	EXPECT_EQ(manager->getState(), SideMissionManager::ESMM_OFFER_PENDING);
	EXPECT_EQ(sounds.count(283), 0);
	manager->update(1);
	EXPECT_EQ(manager->getState(), SideMissionManager::ESMM_OFFERED);
	EXPECT_EQ(sounds.count(283), 1);
	EXPECT_EQ(toggleAnim(), kToggleOn);
}

TEST_F(SideMissions, NoOfferWhileAStoryMissionRunsNorOutsideAJobVehicle)
{
	StoryManager::getInstance()->getMissionManager().setState(EMS_RUNNING);
	// 500 frames are 8000 ms, more than three times the delay, so only the running story mission
	// can be holding the offer back.
	for (int i = 0; i < 500; ++i)
		manager->update(16);
	EXPECT_EQ(manager->getState(), SideMissionManager::ESMM_OFFER_PENDING);
	EXPECT_EQ(toggleAnim(), kToggleOff);
	manager->onSideMissionButton();
	EXPECT_EQ(StateMachine::GetInstance().GetStateCount(), 0);

	StoryManager::getInstance()->getMissionManager().setState(EMS_IDLE);
	// The old manager is already waiting with a pending offer. A new one starts idle, which lets
	// the plain car be tested from the beginning.
	SideMissionManager::destroyInstance();
	manager = SideMissionManager::createInstance();
	cab.setMetatype(3);
	for (int i = 0; i < 500; ++i)
		manager->update(16);
	EXPECT_EQ(manager->getState(), SideMissionManager::ESMM_IDLE) << "a plain car offers nothing";
}

TEST_F(SideMissions, YesStartsTheFirstLegAndNoEndsTheOffer)
{
	run->pickupDone = false;
	waitForOffer();
	{
		RecordedUISounds sounds;
		manager->onSideMissionButton();
		EXPECT_EQ(toggleAnim(), kToggleOff);
		EXPECT_TRUE(MenuManager::getInstance().isCurrentState("Confirm"));
		const auto* dialog = dynamic_cast<WidgetConfirm*>(MenuManager::getInstance().getWidget(21));
		// A missing or differently typed widget gives null from the cast, and -1 then fails the
		// check without dereferencing it.
		EXPECT_EQ(dialog != nullptr ? dialog->getMessageId() : -1, 12588);
		EXPECT_TRUE(ScriptManager::getInstance()->arePaused());
		ASSERT_TRUE(menus_test::releaseOn("widgetConfirm.btnYes"));
		StateMachine::GetInstance().Update(16.0);
		EXPECT_EQ(StateMachine::GetInstance().GetStateCount(), 0);
		EXPECT_FALSE(ScriptManager::getInstance()->arePaused());
		EXPECT_EQ(sounds.count(96), 1);
	}
	EXPECT_EQ(manager->getState(), SideMissionManager::ESMM_START_LEG);
	manager->update(16);
	manager->update(16);
	EXPECT_EQ(run->legsStarted, 1);
	EXPECT_EQ(run->getState(), SideMission::ESM_PICKUP);
	EXPECT_STREQ(message(11).getText(), "#12589 1/10");
	EXPECT_EQ(message(9).getTextId(), 12590);
	// Two 16 ms frames have passed and the full 60000 is still there: bringing the job to its
	// pickup costs no countdown time.
	EXPECT_EQ(run->getTimeLeft(), 60000) << "the first leg's countdown starts from 0";

	SideMissionManager::destroyInstance();
	manager = SideMissionManager::createInstance();
	run = new ScriptedRun();
	manager->setKind(0, run);
	waitForOffer();
	RecordedUISounds sounds;
	answer(false);
	EXPECT_EQ(sounds.count(93), 1);
	EXPECT_EQ(manager->getState(), SideMissionManager::ESMM_IDLE);
	EXPECT_EQ(manager->getActive(), nullptr);
	EXPECT_EQ(run->legsStarted, 0);
}

TEST_F(SideMissions, TenLegsPayEachLegTruncatedAndTheLastWithTheBonus)
{
	waitForOffer();
	answer(true);
	StatTable stats;
	// Starting at 2 separates growth from a reset: ten legs give 2 + 10 = 12, whereas a reset on
	// the way would give less.
	Achievements::getStat(StatTable::kFirstStreak)->value = 2;
	for (int i = 0; i < 200 && manager->getState() != SideMissionManager::ESMM_IDLE; ++i)
		manager->update(16);
	EXPECT_EQ(run->legsStarted, 10);
	EXPECT_EQ(run->getResult(), SideMission::ESR_COMPLETED);
	EXPECT_EQ(run->rounds, (std::vector<int>{1, 2, 3, 4, 5, 6, 7, 8, 9, 10}));
	EXPECT_EQ(stats.value(StatTable::kFirstStreak), 12) << "the cab streak grows by each leg, never reset";
	EXPECT_EQ(player.getMoney(), 100 + 9 * 1234 + 4234) << "1234.9 pays 1234; the tenth adds 3000";
	EXPECT_EQ(message(11).getTextId(), 12371);
	EXPECT_EQ(message(9).getTextId(), 12601);
	// The cab stays the active kind: the next offer follows.
	manager->update(16);
	EXPECT_EQ(manager->getState(), SideMissionManager::ESMM_OFFER_PENDING);
}

TEST_F(SideMissions, ARunOutCountdownFailsUnpaidAndResetsTheStreak)
{
	run->pickupDone = false;
	run->legTimeMs = 1000;
	waitForOffer();
	answer(true);
	StatTable stats;
	Achievements::getStat(StatTable::kFirstStreak)->value = 4;
	// A 1000 ms countdown needs 63 frames of 16 ms (62 give only 992), so 100 leave room for the
	// frames that start the leg.
	for (int i = 0; i < 100 && manager->getState() != SideMissionManager::ESMM_IDLE; ++i)
		manager->update(16);
	EXPECT_EQ(run->getResult(), SideMission::ESR_FAILED);
	EXPECT_EQ(message(9).getTextId(), 12376);
	EXPECT_EQ(player.getMoney(), 100);
	EXPECT_EQ(stats.value(StatTable::kFirstStreak), 0) << "the cab streak starts again";
	EXPECT_EQ(stats.value(StatTable::kRewardMoney), 0);
	EXPECT_EQ(run->getTimeLeft(), SideMission::kNoCountdown);
	EXPECT_EQ(menus_test::hudText(16), "");
}

TEST_F(SideMissions, OnFootTheLegWaitsButTheCountdownRunsAndShows)
{
	run->pickupDone = false;
	run->legTimeMs = 65440;
	waitForOffer();
	answer(true);
	// Zero-length frames advance the job's state without touching the countdown, so the text can
	// be compared exactly. 65440 ms is 1 min, 5 s and 44 hundredths.
	manager->update(0);
	manager->update(0);
	ASSERT_EQ(run->getState(), SideMission::ESM_PICKUP);
	EXPECT_EQ(menus_test::hudText(16), "01:05.44");
	const int polls = run->pickupPolls;
	player.flags = 0;
	manager->update(10);
	EXPECT_EQ(run->pickupPolls, polls) << "no leg step on foot";
	EXPECT_EQ(run->getTimeLeft(), 65430);
	EXPECT_EQ(menus_test::hudText(16), "01:05.43");
	EXPECT_TRUE(manager->isJobRunning()) << "the in-game state keeps updating the job on foot";
}

TEST_F(SideMissions, EndingTheJobForgetsItAndTakesTheOfferAway)
{
	run->pickupDone = false;
	waitForOffer();
	answer(true);
	manager->update(16);
	manager->update(16);
	ASSERT_TRUE(run->isRunning());
	manager->endActiveMission(true);
	EXPECT_FALSE(run->isRunning());
	// The same message as for a countdown that ran out.
	EXPECT_EQ(message(9).getTextId(), 12376);
	EXPECT_EQ(run->cleanups, 1);
	EXPECT_EQ(manager->getActive(), nullptr);
	EXPECT_EQ(manager->getState(), SideMissionManager::ESMM_IDLE);
	EXPECT_EQ(toggleAnim(), kToggleOff);
}

TEST_F(SideMissions, APassengerRemovedFromTheWorldIsDropped)
{
	run->pickupDone = false;
	waitForOffer();
	answer(true);
	manager->update(16);
	manager->update(16);
	// Deleted by its owner, or handed back to the spawner's pool (alive, soon someone else).
	for (const bool pooled : {false, true})
	{
		SCOPED_TRACE(pooled);
		auto passenger = std::make_unique<Character>();
		run->passenger = passenger.get();
		run->passengerWaits = 1;
		// In the pooled case the character stays alive until the end of the loop body, so the job
		// can only learn of the loss from the spawner's notice, not from a destructor.
		if (pooled)
			SpawnManager::getInstance()->onObjectRemoved(passenger.get());
		else
			passenger.reset();
		EXPECT_EQ(run->getPassenger(), nullptr);
		EXPECT_EQ(run->passengerWaits, 0);
		// The next frame touches no gone character.
		manager->update(16);
	}
	manager->endActiveMission(false);
	EXPECT_EQ(run->getPassenger(), nullptr);
}

TEST_F(SideMissions, AJobWithoutAMarkerIsNotStartedAndIsOfferedAgain)
{
	// The real cab's job in a world with no navigation mesh and no marker metatype.
	manager->setKind(0, new PassengerRunMission());
	waitForOffer();
	answer(true);
	for (int i = 0; i < 5; ++i)
		manager->update(16);
	// Fetched by kind because the fixture's run pointer no longer stands for the job in slot 0.
	SideMission* cabJob = manager->getKind(0);
	EXPECT_FALSE(cabJob->isRunning());
	EXPECT_EQ(cabJob->getTimeLeft(), SideMission::kNoCountdown);
	EXPECT_EQ(player.getMoney(), 100);
	EXPECT_EQ(manager->getState(), SideMissionManager::ESMM_OFFER_PENDING);
	waitForOffer();
}

TEST_F(SideMissions, ACheckpointRunTimesAndPaysItsLegFromTheNearestCheckpoint)
{
	struct Case
	{
		// From x 0 the nearer checkpoint is 10000 away; from -240000 it is 250000 away, against
		// 500000 for the other. The pay is a third of what legReward gives at factor 150: 15
		// becomes 5 and 375 becomes 125.
		float carX;
		int timeMs;
		int paid;
	};
	// Checkpoints at x 10000 and 260000: the nearest counts.
	const Case cases[] = {
		{0.0f, 30000, 5},          // 10000 away: t = 14, below 30
		{-240000.0f, 365000, 125}, // 250000 away: trunc(150 x 2.5 x 0.975)
	};
	for (const Case& c : cases)
	{
		SCOPED_TRACE(c.carX);
		commandworld::World world;
		world.marker("Checkpoint_01", {10000.0f, 0.0f, 0.0f}, 9).setMetatype(CheckpointRunMission::kCheckpointMetatype);
		world.marker("Checkpoint_02", {260000.0f, 0.0f, 0.0f}, 9).setMetatype(CheckpointRunMission::kCheckpointMetatype);
		Car& car = world.car("Taxi_01", {c.carX, 0.0f, 0.0f});
		car.setMetatype(CheckpointRunMission::kVehicleMetatype);
		player.currentVehicle = &car;
		player.setMoney(100);
		// The world lets go of the current player when it goes.
		Player::currentPlayer = &player;
		// A new manager brings its own jobs, replacing the scripted one from SetUp, and starts
		// each case from idle.
		SideMissionManager::destroyInstance();
		manager = SideMissionManager::createInstance();
		waitForOffer();
		answer(true);
		manager->update(0);
		manager->update(0);
		SideMission* job = manager->getActive();
		ASSERT_NE(job, nullptr);
		EXPECT_EQ(job->getTimeLeft(), c.timeMs);
		EXPECT_EQ(job->getReward(), c.paid);
		manager->update(16);
		EXPECT_EQ(job->getState(), SideMission::ESM_PICKUP) << "not there yet";
		commandworld::World::moveTo(car, {10000.0f, 250.0f, 0.0f});
		// No marker can be placed in a world without roads: the leg is delivered where the car is.
		for (int i = 0; i < 10 && job->getRound() == 1; ++i)
			manager->update(16);
		manager->update(16);
		EXPECT_EQ(job->getRound(), 2);
		EXPECT_EQ(player.getMoney(), 100 + c.paid);
		EXPECT_EQ(message(9).getTextId(), 12599);
		manager->endActiveMission(false);
		// The car belongs to this iteration's world, so the player is put back in the fixture's
		// cab before that world is destroyed.
		player.currentVehicle = &cab;
	}
}

TEST(SideMissionLeg, TimeAndRewardOfATarget)
{
	struct Case
	{
		float distance;
		float factor;
		int round;
		int timeMs;
		float reward;
	};
	// Seconds are factor x distance / 100000 x (1 - 0.025 x round), truncated and never below 30.
	// The reward multiplies by the round instead, untruncated: 80 x 1 x 10 = 800. Later rounds
	// thus allow less time and pay more.
	const Case cases[] = {
		{250000.0f, 150.0f, 1, 365000, 375.0f},  // trunc(150 x 2.5 x 0.975) = 365
		{10000.0f, 150.0f, 1, 30000, 15.0f},     // t = 14 is below 30
		{100000.0f, 80.0f, 10, 60000, 800.0f},   // trunc(80 x 1 x 0.75)
		{0.0f, 100.0f, 3, 30000, 0.0f},
	};
	for (const Case& c : cases)
	{
		EXPECT_EQ(SideMission::legTimeMs(c.distance, c.factor, c.round), c.timeMs) << c.distance << " " << c.round;
		EXPECT_FLOAT_EQ(SideMission::legReward(c.distance, c.factor, c.round), c.reward) << c.distance;
	}
	// Converting NaN or infinity to an int is undefined in C++, so both results need a defined
	// value. The reward is read through getReward because that is where it becomes a whole number.
	const float bad[] = {std::numeric_limits<float>::quiet_NaN(), std::numeric_limits<float>::infinity()};
	for (float d : bad)
	{
		EXPECT_EQ(SideMission::legTimeMs(d, 150.0f, 1), 30000) << "a non-finite distance gains the least time";
		ScriptedRun leg;
		leg.reward = SideMission::legReward(d, 100.0f, 1);
		EXPECT_EQ(leg.getReward(), 0) << "and pays nothing";
	}
}

} // namespace sidemissionmanagertest

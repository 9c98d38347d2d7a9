/*
 * Checks the objectives that can fail a mission and the script commands that add them or run a
 * gauge of their own. An objective is built, the player, vehicle or target is moved or harmed, and
 * update is called with milliseconds; false means failed. Results are read back as scores, HUD
 * slot texts and the state of the gauge icon. Commands are made by their registered factories and
 * add to the story's mission manager, which owns what it accepts. Objectives hold plain pointers
 * to game objects, so forgetObject has to be called before such an object is deleted.
 */
#include <cstring>

#include <gtest/gtest.h>

#include "Game/AI/WantedLevelManager.h"
#include "Game/HUD/CHudManager.h"
#include "Game/HUD/Elements/ContextActionIcon.h"
#include "Game/Characters/Character.h"
#include "Game/Player/Player.h"
#include "Game/Vehicles/Car.h"
#include "Game/Menus/MenuManager.h"
#include "game/support/PackMenus.h"
#include "Game/Scripts/MissionManager.h"
#include "Game/Scripts/MissionObjectives.h"
#include "Game/Scripts/Script.h"
#include "Game/Scripts/ScriptCommandFactoryTable.h"
#include "Game/Scripts/ScriptCommandsObjectives.h"
#include "Game/Scripts/ScriptManager.h"
#include "Game/Scripts/TargetWatchObjective.h"
#include "Game/Story/StoryManager.h"
#include "lumora/scene/CEmptySceneNode.h"
#include "memory/TrackedAllocator.h"

namespace
{
// Reads the countdown as the HUD slot holds it; an empty string means that it is hidden.
std::string timerText()
{
	return menus_test::hudText(kObjectiveTimerSlot);
}

class MissionObjectives : public ::testing::Test
{
protected:
	void SetUp() override
	{
		// The cinematic flag sits in a shared singleton and stops the countdown, so it is lowered
		// before and after each test.
		ScriptManager::getInstance()->inCinematic = false;
		MenuManager::getInstance().setHudText(kObjectiveTimerSlot, "");
	}
	void TearDown() override { ScriptManager::getInstance()->inCinematic = false; }
	menus_test::SPackMenus menusUp;
};
} // namespace

TEST(MissionTimeFormat, MinutesSecondsHundredths)
{
	struct SCase
	{
		int ms;
		const char* text;
	};
	// Hundredths are cut off, not rounded: 65432 ms are 1 min, 5 s and 432 ms, shown as 43, and 9
	// ms show as 00. Minutes run past 99 instead of turning into hours.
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

		// The step lands exactly on 0 and still returns true, since the time is tested at the
		// start of an update; the next call fails.
		EXPECT_TRUE(timer.update(65392));
		EXPECT_EQ(timer.getRemainingMs(), 0);
		EXPECT_FALSE(timer.update(40)) << "exactly 0 fails";
		EXPECT_TRUE(timerText().empty());
	}

	TimerObjective over(50);
	EXPECT_TRUE(over.update(80));
	// The time left is not held at 0, so an overshoot stays visible as a negative number.
	EXPECT_EQ(over.getRemainingMs(), -30);
	EXPECT_FALSE(over.update(40)) << "below 0 fails";
	EXPECT_FALSE(over.update(40)) << "and stays failed";

	{
		// The inner scope destroys the timer while its text is showing, so the check after it
		// tests the destructor.
		TimerObjective shown(1000);
		shown.update(10);
		EXPECT_FALSE(timerText().empty());
	}
	EXPECT_TRUE(timerText().empty()) << "its removal takes the countdown off the HUD";
}

// ---- the objectives that watch the world, and the objective commands ----

namespace objectiveworld
{
using lumora::core::vector3df;

std::string slotText(int slot)
{
	return menus_test::hudText(slot);
}

// Replaces the text a record field owns. The old buffer is released first and the new one comes
// from MemAlloc, to match releaseRecordString. length leaves out the terminator, which the extra
// byte copies along. text must not be null.
void setText(SRecordString& field, const char* text)
{
	releaseRecordString(field);
	field.length = static_cast<std::int32_t>(std::strlen(text));
	field.text = static_cast<char*>(MemAlloc(static_cast<std::uint32_t>(field.length) + 1, "test", __LINE__, EMK_ARRAY));
	std::memcpy(field.text, text, static_cast<std::size_t>(field.length) + 1);
}

//! A player on foot at the origin, a car beside it, a HUD and an empty mission.
class ObjectiveWorld : public ::testing::Test
{
protected:
	void SetUp() override
	{
		CHudManager::create()->init();
		Player::currentPlayer = &player;
		ScriptManager::getInstance()->inCinematic = false;
		// Script, story and wanted state are shared between tests, so leftovers are cleared before
		// the first check.
		ScriptManager::getInstance()->setSavedObjectiveText(-1);
		WantedLevelManager::getInstance()->clear();
		MenuManager::getInstance().setHudText(kObjectiveTimerSlot, "");
		MenuManager::getInstance().setHudText(kObjectiveWarningSlot, "");
		player.setPosition(vector3df(0, 0, 0));
		car.setCategory(3);
		car.setHealth(100);
	}
	void TearDown() override
	{
		// Removing an objective also takes its texts and gauge off the screen, so the list is
		// emptied while the HUD still exists.
		missions().clearObjectives();
		missions().setState(EMS_IDLE);
		Player::currentPlayer = nullptr;
		StoryManager::destroyInstance();
		WantedLevelManager::destroyInstance();
		CHudManager::destroy();
	}
	// The commands add to the story's manager, so the tests read that one and not a local copy.
	static MissionManager& missions() { return StoryManager::getInstance()->getMissionManager(); }
	static ContextActionIcon* gauge() { return CHudManager::getInstance()->getContextActionIcon(); }
	// currentVehicle is set in both cases and only the flag differs, so false means a player who
	// has got out but whose vehicle is still known. All other player flags are overwritten.
	void seat(Car& vehicle, bool inside)
	{
		player.currentVehicle = &vehicle;
		player.flags = inside ? Player::kInVehicleFlag : 0u;
	}
	//! Every wheel on the ground or none.
	static void ground(Car& vehicle, bool on)
	{
		// Wheels are counted by asking until getWheel returns null.
		for (int i = 0; vehicle.getWheel(i) != nullptr; ++i)
			vehicle.getWheel(i)->grounded = on ? 1 : 0;
	}
	// Goes through the factory table by opcode, so a wrong or missing table entry shows up here as
	// well. The cast relies on the factory making exactly this Command.
	template <class Command>
	Command* add(Script& script)
	{
		auto* command = static_cast<Command*>(getScriptCommandFactory(Command::kOpcode)(&script));
		script.addCommand(command);
		return command;
	}

	Player player;
	Car car;
	menus_test::SPackMenus menusUp;
};

//! A character with a model at a place, so the objectives see it.
struct SModelled
{
	explicit SModelled(const vector3df& at)
	{
		auto* node = new lumora::scene::CEmptySceneNode();
		body.setSceneNode(node);
		// The body keeps its own reference to the node, so this gives up the one that came with
		// new.
		node->drop();
		body.setPosition(at);
	}
	Character body;
};

TEST_F(ObjectiveWorld, StayNearGivesTenSecondsOutsideAndRestoresThemOnReturn)
{
	Car place;
	place.setCategory(StayNearObjective::kPlaceCategory); // read without a model
	place.setPosition(vector3df(0, 0, 0));
	{
		StayNearObjective near(&place, 2500, 12437);
		// Distances are divided by 100 before squaring: 2500 becomes 25, and 25 * 25 is 625.
		EXPECT_EQ(near.getMaxDistanceSq(), 625);
		EXPECT_EQ(near.getFailureTextId(), 12381);

		player.setPosition(vector3df(2500, 0, 0));
		EXPECT_TRUE(near.update(40)) << "exactly the distance is inside";
		EXPECT_EQ(near.getTimeLeft(), 10000);
		EXPECT_TRUE(slotText(kObjectiveTimerSlot).empty());
		EXPECT_TRUE(slotText(kObjectiveWarningSlot).empty());

		// 2600 becomes 26, and 676 is more than 625, so the time starts to run.
		player.setPosition(vector3df(2600, 0, 0));
		EXPECT_TRUE(near.update(40));
		EXPECT_EQ(slotText(kObjectiveWarningSlot), "#12437");
		// The text shows the time after the step, 10000 - 40 = 9960, whereas TimerObjective shows
		// the time before it.
		EXPECT_EQ(slotText(kObjectiveTimerSlot), "00:09.96");
		EXPECT_TRUE(near.update(9959)) << "just under 10 s outside is allowed";
		EXPECT_EQ(near.getTimeLeft(), 1);

		player.setPosition(vector3df(100, 100, 0));
		EXPECT_TRUE(near.update(40));
		EXPECT_EQ(near.getTimeLeft(), 10000) << "coming back restores the full time";
		EXPECT_TRUE(slotText(kObjectiveWarningSlot).empty());
		EXPECT_TRUE(slotText(kObjectiveTimerSlot).empty());

		// Seated, the vehicle's place counts, not the character's.
		car.setPosition(vector3df(0, 5000, 0));
		seat(car, true);
		EXPECT_TRUE(near.update(4000));
		// 10000 - 4000 - 6000 is 0, and this objective fails in the very update that reaches 0,
		// one update earlier than TimerObjective would.
		EXPECT_FALSE(near.update(6000)) << "10 s outside fail";
		EXPECT_EQ(slotText(kObjectiveTimerSlot), "00:00.00");
	}
	EXPECT_TRUE(slotText(kObjectiveTimerSlot).empty());
	EXPECT_TRUE(slotText(kObjectiveWarningSlot).empty()) << "its removal clears both slots";

	// A model-less object of another category is never left behind.
	Character ghost;
	// No scene node is set, so the distance of 90000 is not judged and the time stays full.
	ghost.setPosition(vector3df(90000, 0, 0));
	StayNearObjective far(&ghost, 100, 12437);
	EXPECT_TRUE(far.update(20000));
	EXPECT_EQ(far.getTimeLeft(), 10000);
}

TEST_F(ObjectiveWorld, TailFailsWhenLostOrNoticedAndShowsTheBand)
{
	struct SCase
	{
		const char* what;
		float distance;
		bool attacksPlayer;
		bool dead;
		bool modelled;
		bool goesOn;
		int failText;
		float fill;
	};
	// The limits are 3000 and 1000, and both ends belong to the band. At 2000 the fill is (2000 -
	// 1000) / 2000 = 0.5. Losing the target gives 12381; coming too close, being attacked or its
	// death gives 12382. A fill of -1 means that the gauge is not checked. The last row shows that
	// a target without a model is not judged at all, even dead, attacking and far off.
	const SCase cases[] = {
		{"in the band", 2000, false, false, true, true, -1, 0.5f},
		{"at the nearest", 1000, false, false, true, true, -1, 0.0f},
		{"attacking the player inside the band", 2000, true, false, true, false, 12382, -1},
		{"too close", 999, false, false, true, false, 12382, -1},
		{"farther than the maximum", 3001, false, false, true, false, 12381, -1},
		{"dead", 2000, false, true, true, false, 12382, -1},
		{"without a model, far away", 90000, true, true, false, true, -1, -1},
	};
	for (const SCase& c : cases)
	{
		SCOPED_TRACE(c.what);
		SModelled target(vector3df(c.distance, 0, 0));
		Character bare;
		Character& tailed = c.modelled ? target.body : bare;
		if (!c.modelled)
			bare.setPosition(vector3df(c.distance, 0, 0));
		tailed.target = c.attacksPlayer ? &player : nullptr;
		if (c.dead)
			tailed.flags |= Character::kFlagCollapsed;
		// A value that no row expects, so a fill left from an earlier row cannot pass.
		gauge()->setFillRatio(0.25f);
		{
			// The inner scope ends the objective before the check that the gauge is hidden again.
			TailObjective tail(&tailed, 3000.0f, 1000.0f);
			EXPECT_TRUE(gauge()->isVisible());
			EXPECT_EQ(tail.update(40), c.goesOn);
			EXPECT_EQ(tail.getFailureTextId(), c.failText);
			if (c.fill >= 0.0f)
			{
				EXPECT_FLOAT_EQ(gauge()->getFillRatio(), c.fill) << "(d - min) / (max - min)";
			}
		}
		EXPECT_FALSE(gauge()->isVisible());
	}

	// A vehicle target counts its driver's attack on the player's vehicle.
	SModelled driver(vector3df(2000, 0, 0));
	Car chased;
	auto* node = new lumora::scene::CEmptySceneNode();
	chased.setSceneNode(node);
	node->drop();
	// 2000 lies inside the band, so the driver's attack is the only thing left that can fail the
	// tail.
	chased.setPosition(vector3df(2000, 0, 0));
	chased.driver = &driver.body;
	seat(car, true);
	driver.body.target = &car;
	TailObjective tail(&chased, 3000.0f, 1000.0f);
	EXPECT_FALSE(tail.update(40));
	EXPECT_EQ(tail.getFailureTextId(), 12382);
	chased.driver = nullptr;
}

TEST_F(ObjectiveWorld, VehicleConditionLosesPointsForEachKindOfHarm)
{
	struct SCase
	{
		const char* what;
		int elapsedMs;
		int health;
		int wantedBefore;
		int wantedAfter;
		float speedKmh;
		bool characterHit;
		float loss;
	};
	// The score starts at 1000. One-off harm is tested with 0 ms so that no loss per second mixes
	// in: 100 for a wanted level gained, 5 for each point of health, 20 for a character hit. Over
	// one second, speeding costs 25 and being wanted 10. Exactly 75 km/h is still free, and gains
	// give nothing back.
	const SCase cases[] = {
		{"wanted 1 to 2", 0, 100, 1, 2, 0, false, 100},
		{"wanted 2 to 1", 0, 100, 2, 1, 0, false, 0},
		{"10 health lost", 0, 90, 0, 0, 0, false, 50},
		{"health gained", 0, 120, 0, 0, 0, false, 0},
		{"a character hit", 0, 100, 0, 0, 0, true, 20},
		{"1 s at 80 km/h", 1000, 100, 0, 0, 80, false, 25},
		{"1 s at 75 km/h", 1000, 100, 0, 0, 75, false, 0},
		{"1 s wanted", 1000, 100, 1, 1, 0, false, 10},
	};
	WantedLevelManager* wanted = WantedLevelManager::getInstance();
	// Wheels on the ground keep the loss for time in the air out of these rows.
	ground(car, true);
	seat(car, true);
	for (const SCase& c : cases)
	{
		SCOPED_TRACE(c.what);
		car.setHealth(100);
		car.speed = 0.0f;
		car.collisionHold = 0;
		wanted->setLevel(c.wantedBefore);
		// Built after the health and wanted level are set, because it takes them as its starting
		// point; what changes below counts as harm.
		VehicleConditionObjective condition(&car);
		EXPECT_TRUE(gauge()->isVisible());
		EXPECT_EQ(gauge()->getIcon(), 1);
		car.setHealth(c.health);
		// The speed field is in metres per second, so 80 km/h become about 22.2.
		car.speed = c.speedKmh / 3.6f;
		// Bit 0x2 marks a hit character and 0x1 is an unrelated bit. update must clear the first
		// and leave the second.
		car.collisionHold = c.characterHit ? 0x3 : 0x1;
		wanted->setLevel(c.wantedAfter);
		EXPECT_TRUE(condition.update(c.elapsedMs));
		EXPECT_FLOAT_EQ(condition.getScore(), 1000.0f - c.loss);
		EXPECT_EQ(car.collisionHold, 0x1) << "the hit mark is used up, the other bit kept";
		// This gauge shows the share lost, so 50 points fill 0.05 of it. The gauge command shows
		// the share that is left.
		EXPECT_FLOAT_EQ(gauge()->getFillRatio(), c.loss / 1000.0f);
		EXPECT_EQ(gauge()->getIcon(), 0);
	}
	EXPECT_FALSE(gauge()->isVisible()) << "its removal hides the widget";

	wanted->setLevel(0);
	car.setHealth(100);
	VehicleConditionObjective wrecked(&car);
	// 100 to -101 is 201 points of health, and 201 * 5 = 1005 takes the score to -5. A loss of 200
	// would stop at exactly 0.
	car.setHealth(-101);
	EXPECT_FALSE(wrecked.update(0)) << "below 0 fails";
	ground(car, false);
	car.setHealth(100);
	VehicleConditionObjective jumping(&car);
	EXPECT_TRUE(jumping.update(1000));
	EXPECT_FLOAT_EQ(jumping.getScore(), 950.0f) << "a second in the air";
}

TEST_F(ObjectiveWorld, HeldObjectsLeavingTheGameAreNoLongerReached)
{
	auto* target = new SModelled(vector3df(2000, 0, 0));
	TailObjective tail(&target->body, 3000.0f, 1000.0f);
	StayNearObjective near(&target->body, 100, 12437);
	auto* wreck = new Car();
	VehicleConditionObjective condition(wreck);
	auto* watched = new SModelled(vector3df(2000, 0, 0));
	TargetWatchObjective watch(&watched->body, true);
	// forgetObject comes before the delete; afterwards the watch would hold a dangling pointer.
	watch.forgetObject(&watched->body);
	delete watched;
	EXPECT_EQ(watch.getTarget(), nullptr);
	EXPECT_FALSE(watch.update(40)) << "a watched target gone from the game counts as lost";
	missions().addObjective(new StayNearObjective(wreck, 100, 12437));
	Script script(16, Script::kStoryBank);
	VehicleConditionGaugeCommand* gaugeCommand = add<VehicleConditionGaugeCommand>(script);
	gaugeCommand->enter();
	seat(*wreck, true);
	// The command picks up the vehicle in poll and not in enter, so the player has to be seated
	// first.
	gaugeCommand->poll(40);
	ASSERT_EQ(gaugeCommand->m_vehicle, wreck);

	tail.forgetObject(&target->body);
	near.forgetObject(&target->body);
	condition.forgetObject(wreck);
	// One call on the manager covers the objectives it owns and also the gauge command that is
	// running in a script.
	missions().forgetObject(wreck);
	EXPECT_EQ(tail.getTarget(), nullptr);
	EXPECT_EQ(near.getObject(), nullptr);
	EXPECT_EQ(condition.getVehicle(), nullptr);
	EXPECT_EQ(gaugeCommand->m_vehicle, nullptr) << "the mission's drop reaches the running gauge";
	delete target;
	delete wreck;
	// forgetObject does not reach the player here, so the test clears the pointer to the deleted
	// car itself.
	player.currentVehicle = nullptr;
	player.flags = 0;

	EXPECT_TRUE(tail.update(40));
	// The target stood 2000 away with a limit of 100, so 20 s would have failed if it were still
	// held.
	EXPECT_TRUE(near.update(20000)) << "nothing left to stay near";
	EXPECT_TRUE(condition.update(40));
	EXPECT_TRUE(missions().getObjective(0)->update(20000));
	// A gauge without a vehicle is not finished; it waits for the player to take another.
	EXPECT_FALSE(gaugeCommand->poll(40));
}

TEST_F(ObjectiveWorld, GaugeCommandScoresTheDriveAndWaitsForTheGround)
{
	Script script(16, Script::kStoryBank);
	VehicleConditionGaugeCommand* command = add<VehicleConditionGaugeCommand>(script);
	// Set before enter, so the level counts as already there: it costs 10 a second but not the 100
	// for a rise.
	WantedLevelManager::getInstance()->setLevel(1);
	command->enter();
	EXPECT_EQ(gauge()->getIcon(), 1) << "the gauge look";
	EXPECT_FALSE(command->poll(40)) << "no vehicle yet";
	EXPECT_EQ(command->m_vehicle, nullptr);

	ground(car, true);
	seat(car, true);
	car.speed = 80.0f / 3.6f;
	// 25 polls of 40 ms make the second. Each takes 1 point for speeding and 0.4 for being wanted,
	// 35 in all, so the score is 965. The tolerance allows for adding up floats.
	for (int t = 0; t < 1000; t += 40)
		EXPECT_FALSE(command->poll(40));
	EXPECT_NEAR(command->m_score, 1000.0f - 25 * (1.0f + 0.4f), 0.01f) << "speeding and the police over 1 s";
	EXPECT_FLOAT_EQ(gauge()->getFillRatio(), command->m_score / 1000.0f);

	car.speed = 0.0f;
	WantedLevelManager::getInstance()->setLevel(0);
	const float before = command->m_score;
	car.setHealth(90);
	// 0 ms have passed, so the drop of 10 health is the only loss, 10 * 5 = 50.
	command->poll(0);
	EXPECT_FLOAT_EQ(command->m_score, before - 50.0f) << "10 health at once";
	car.setHealth(100);
	command->poll(0);
	EXPECT_FLOAT_EQ(command->m_score, before - 50.0f) << "a repair costs nothing";

	Car other;
	ground(other, true);
	seat(other, true);
	// Changing vehicles drops the old score and takes the new vehicle's state as the starting
	// point.
	command->poll(0);
	EXPECT_EQ(command->m_vehicle, &other);
	EXPECT_FLOAT_EQ(command->m_score, 1000.0f) << "another vehicle starts over";

	// Run out in the air: done only once a wheel is down again.
	ground(other, false);
	other.setHealth(-200);
	EXPECT_FALSE(command->poll(40));
	EXPECT_FLOAT_EQ(command->m_score, 0.0f) << "never below 0";
	EXPECT_TRUE(gauge()->isVisible());
	// One wheel is enough to count as landed. The score was already 0, and poll held back its true
	// until now, with the gauge still showing.
	other.getWheel(2)->grounded = 1;
	EXPECT_TRUE(command->poll(40));
	EXPECT_FALSE(gauge()->isVisible());
	EXPECT_EQ(ScriptManager::getInstance()->getSavedObjectiveText(), -1);
}

TEST_F(ObjectiveWorld, GaugeCommandPausesWithTheReturnPromptWhileThePlayerIsOut)
{
	missions().setState(EMS_RUNNING);
	missions().setObjectiveText(12437, true);
	Script script(16, Script::kStoryBank);
	VehicleConditionGaugeCommand* command = add<VehicleConditionGaugeCommand>(script);
	command->enter();
	ground(car, true);
	seat(car, true);
	command->poll(40);
	// Taking a seat stores the current objective text, so that it can come back after the return
	// prompt.
	EXPECT_EQ(ScriptManager::getInstance()->getSavedObjectiveText(), 12437);

	seat(car, false);
	// Damage, speed and a wanted level of 3 all arrive while the player is outside, to show that a
	// paused gauge charges none of them.
	car.setHealth(50);
	car.speed = 100.0f / 3.6f;
	WantedLevelManager::getInstance()->setLevel(3);
	EXPECT_FALSE(command->poll(1000));
	// The prompt takes the place of the objective text while the player is out.
	EXPECT_EQ(missions().getObjectiveText(), ScriptManager::getVehicleReturnText(&car));
	EXPECT_FALSE(gauge()->isVisible());
	EXPECT_FALSE(command->poll(1000));
	EXPECT_FLOAT_EQ(command->m_score, 1000.0f) << "no penalty while out";

	car.speed = 0.0f;
	seat(car, true);
	EXPECT_FALSE(command->poll(0));
	EXPECT_EQ(missions().getObjectiveText(), 12437) << "the objective text is back";
	EXPECT_TRUE(gauge()->isVisible());
	// Three wanted levels cost 3 * 100, so 1000 becomes 700. The 50 points of health would have
	// cost another 250, but health is read afresh on getting in.
	EXPECT_FLOAT_EQ(command->m_score, 700.0f) << "the damage done outside is not charged, the wanted rise is";

	// Out of this one and into another: the first one's prompt does not become the objective text.
	seat(car, false);
	command->poll(40);
	ASSERT_EQ(missions().getObjectiveText(), ScriptManager::getVehicleReturnText(&car));
	Car other;
	ground(other, true);
	seat(other, true);
	// The prompt is the current text at this moment, so saving that text again would lose 12437
	// for good.
	command->poll(0);
	EXPECT_EQ(missions().getObjectiveText(), 12437);
	EXPECT_EQ(ScriptManager::getInstance()->getSavedObjectiveText(), 12437);
	EXPECT_FLOAT_EQ(command->m_score, 1000.0f);

	command->abort();
	EXPECT_FALSE(gauge()->isVisible());
}

TEST_F(ObjectiveWorld, ObjectiveCommandsAddTheirObjectives)
{
	SModelled target(vector3df(500, 0, 0));
	Script script(16, Script::kStoryBank);
	// The name Subject in a command's text field refers to this object.
	script.setSubject(&target.body);

	AddObjectObjectiveCommand* near = add<AddObjectObjectiveCommand>(script);
	near->m_field1 = 250;
	near->m_field2 = 12437;
	setText(near->m_field3, "Subject");
	near->enter();
	ASSERT_EQ(missions().getObjectiveCount(), 1);
	auto* stay = dynamic_cast<StayNearObjective*>(missions().getObjective(0));
	ASSERT_NE(stay, nullptr);
	// Whole-number division drops the 50, so a limit of 250 acts like 200.
	EXPECT_EQ(stay->getMaxDistanceSq(), 4) << "250 / 100 = 2, squared";
	EXPECT_EQ(stay->getObject(), &target.body);

	AddReachObjectiveCommand* reach = add<AddReachObjectiveCommand>(script);
	// m_field1 is the farthest distance and m_field2 the nearest. The target at 500 is therefore
	// too close at the first update.
	reach->m_field1 = 3000;
	reach->m_field2 = 1000;
	setText(reach->m_field3, "Subject");
	reach->enter();
	ASSERT_EQ(missions().getObjectiveCount(), 2);
	auto* tail = dynamic_cast<TailObjective*>(missions().getObjective(1));
	ASSERT_NE(tail, nullptr);
	EXPECT_FALSE(tail->update(40)) << "500 is nearer than the second value";

	add<AddVehicleConditionObjectiveCommand>(script)->enter();
	EXPECT_EQ(missions().getObjectiveCount(), 2) << "no vehicle, no objective";
	seat(car, true);
	add<AddVehicleConditionObjectiveCommand>(script)->enter();
	ASSERT_EQ(missions().getObjectiveCount(), 3);
	EXPECT_EQ(dynamic_cast<VehicleConditionObjective*>(missions().getObjective(2))->getVehicle(), &car);

	AddTargetWatchObjectiveCommand* watch = add<AddTargetWatchObjectiveCommand>(script);
	setText(watch->m_field2, "Subject");
	watch->enter();
	ASSERT_EQ(missions().getObjectiveCount(), 4);
	// The command remembers the objective it added, because abort has to remove that one and no
	// other.
	EXPECT_EQ(missions().getObjective(3), watch->m_objective);
	watch->abort();
	EXPECT_EQ(missions().getObjectiveCount(), 3) << "74's abort removes its objective";
	// Cleared after the removal, which makes a second abort harmless; the objective has been
	// destroyed by then.
	EXPECT_EQ(watch->m_objective, nullptr);
	watch->abort();
	EXPECT_EQ(missions().getObjectiveCount(), 3);
	missions().clearObjectives(); // before the target goes
}

TEST_F(ObjectiveWorld, ObjectiveCommandsOnNamesThatResolveToNothingAddNothingAndComplete)
{
	Script script(16, Script::kStoryBank);
	// No subject is set on this script, so all three names lead to no object.
	for (const char* name : {"Null", "Subject", "NoSuchObject"})
	{
		SCOPED_TRACE(name);
		AddObjectObjectiveCommand* near = add<AddObjectObjectiveCommand>(script);
		setText(near->m_field3, name);
		AddReachObjectiveCommand* reach = add<AddReachObjectiveCommand>(script);
		setText(reach->m_field3, name);
		AddTargetWatchObjectiveCommand* watch = add<AddTargetWatchObjectiveCommand>(script);
		setText(watch->m_field2, name);
		// The casts give the braced list one element type, which the loop needs.
		for (ScriptCommand* command : {static_cast<ScriptCommand*>(near), static_cast<ScriptCommand*>(reach),
									   static_cast<ScriptCommand*>(watch)})
		{
			command->enter();
			// A command without an object reports that it is done, so the script moves on instead
			// of waiting.
			EXPECT_TRUE(command->poll(40));
		}
		watch->abort();
		EXPECT_EQ(missions().getObjectiveCount(), 0);
	}
}

TEST_F(ObjectiveWorld, TargetWatchDroppedByAFullListLeavesNothingToRemove)
{
	SModelled target(vector3df(500, 0, 0));
	// The list is filled to its limit first, so the watch added below is refused and destroyed at
	// once.
	for (int i = 0; i < MissionManager::kMaxObjectives; ++i)
		missions().addObjective(new TimerObjective(1000));
	Script script(16, Script::kStoryBank);
	script.setSubject(&target.body);
	AddTargetWatchObjectiveCommand* watch = add<AddTargetWatchObjectiveCommand>(script);
	setText(watch->m_field2, "Subject");
	watch->enter();
	// The pointer must be null, as the refused objective no longer exists and abort would
	// otherwise pass on a dangling address.
	EXPECT_EQ(watch->m_objective, nullptr);
	watch->abort();
	// The timers are untouched: abort had nothing to remove and took no other objective instead.
	EXPECT_EQ(missions().getObjectiveCount(), MissionManager::kMaxObjectives);
	missions().clearObjectives();
}
} // namespace objectiveworld

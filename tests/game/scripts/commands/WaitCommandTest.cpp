// The wait, target and AI-event commands on a small world of characters, a player and a car.
#include <cstdlib>
#include <utility>
#include <vector>

#include <gtest/gtest.h>

#include "CommandWorld.h"
#include "Game/Menus/MenuManager.h"
#include "Game/Scripts/ScriptCommandsWait.h"
#include "Game/Story/StoryManager.h"
#include "Game/Weapon/Weapon.h"
#include "Game/HUD/CHudManager.h"
#include "Game/Player/Player.h"
#include "fixtures/LogCapture.h"
#include "fixtures/RecordingDriver.h"
#include "game/weapons/WeaponTestWorld.h"
#include "game/support/PackMenus.h"

namespace waitcommandtest
{
using commandworld::addCommand;
using commandworld::setText;
using commandworld::World;
using lumora::core::vector3df;

//! A character that keeps the AI events it is sent.
class CEventRecorder : public Character
{
public:
	// Drives the wait, target and event commands by hand, mostly in polls of 16 ms, and checks
	// when a poll reports completion and what is left behind. The recorder stores each event as an
	// (id, value) pair instead of acting on it, so that tests can compare what was sent. One
	// fixture works on a small world together with the shared story and menu managers, whose marks
	// and texts must be reset after each test. The other adds a camera, collision boxes and a HUD
	// for the wait that depends on where a weapon points.
	void setProperty(int id, int value) override { events.emplace_back(id, value); }
	std::vector<std::pair<int, int>> events;
};

class WaitCommands : public ::testing::Test
{
protected:
	void TearDown() override
	{
		// Holds entries only if a test ended before its own pop_back. Each is removed until the
		// count stops falling, in case an object was marked more than once.
		for (LevelObject* object : marked)
			while (story().getMissionObjectCount() > 0 && removeOnce(object))
			{
			}
		story().clearWatched();
		// -1 stands for no text in this slot, as the capture test shows.
		MenuManager::getInstance().setHudTextId(17, -1);
	}
	static StoryManager& story() { return *StoryManager::getInstance(); }
	bool removeOnce(LevelObject* object)
	{
		// Whether the object was in the list is read from the count before and after the removal.
		const int before = story().getMissionObjectCount();
		story().removeMissionObject(object);
		return story().getMissionObjectCount() < before;
	}

	World world;
	// A reference into world, so world has to be declared before it.
	Script& script = world.script;
	std::vector<LevelObject*> marked;
	menus_test::SPackMenus menusUp;
};

TEST_F(WaitCommands, WaitCountsDownFromItsSecondPoll)
{
	struct SCase
	{
		std::int32_t duration;
		int donePoll;
	};
	// 100 at 16 ms: 100, 84, 68, 52, 36, 20, 4, then -12 at the eighth poll.
	const SCase cases[] = {{0, 2}, {100, 8}, {-5, 1}};
	// The wait ends below zero, not at it, and the first poll only loads the duration. So 0 is
	// still 0 at poll one and reaches -16 at poll two, while -5 is done at once.
	for (const SCase& c : cases)
	{
		SCOPED_TRACE(c.duration);
		World w;
		auto* wait = addCommand<WaitCommand>(w.script);
		wait->m_field1 = c.duration;
		// The second round shows that a finished command is back at its rest value of -1 and
		// counts the full duration again.
		for (int round = 0; round < 2; ++round)
		{
			wait->enter();
			int poll = 0;
			bool done = false;
			// The cap turns a wait that never ends into a failed check instead of a hang.
			while (!done && poll < 50)
			{
				done = wait->poll(16);
				++poll;
			}
			EXPECT_EQ(poll, c.donePoll);
			EXPECT_EQ(wait->m_remaining, -1);
		}
	}
}

TEST_F(WaitCommands, TargetsDownCountDyingTargetsDeadOnlyDeadOnes)
{
	struct SCase
	{
		const char* what;
		bool dying;
		bool dead;
		bool disabled;
		bool downDone;
		bool deadDone;
	};
	// Dying is the row that separates the two commands: it satisfies the down wait but not the
	// dead one. A disabled target satisfies both.
	const SCase cases[] = {
		{"alive", false, false, false, false, false},
		{"dying", true, false, false, true, false},
		{"dead", false, true, false, true, true},
		{"disabled", false, false, true, true, true},
	};
	for (const SCase& c : cases)
	{
		SCOPED_TRACE(c.what);
		for (bool strict : {false, true})
		{
			World w;
			Character& target = w.person("Mark_01");
			marked.push_back(&target);
			ScriptCommand* command = nullptr;
			if (strict)
			{
				auto* dead = addCommand<WaitTargetsDeadCommand>(w.script);
				setText(dead->m_field2, "Mark_01");
				command = dead;
			}
			else
			{
				auto* down = addCommand<WaitTargetsDownCommand>(w.script);
				setText(down->m_field1, "Mark_01");
				command = down;
			}
			command->enter();
			// The story manager is shared by all passes, so exactly 1 also means that the pass
			// before left no mark behind.
			EXPECT_EQ(story().getMissionObjectCount(), 1);
			EXPECT_NE(target.aiFlags & 0x200000u, 0u) << "held for the script";
			target.dying = c.dying ? 1 : 0;
			if (c.dead)
				target.flags |= Character::kDeadFlags;
			if (c.disabled)
				target.setFlags(target.getFlags() & ~LevelObject::kFlagEnabled);
			EXPECT_EQ(command->poll(16), strict ? c.deadDone : c.downDone);
			// A completed wait has already removed its mark, so the abort is tried only on an
			// unfinished one.
			if (strict && !c.deadDone)
			{
				command->abort();
				EXPECT_EQ(story().getMissionObjectCount(), 0) << "the abort unmarks";
				EXPECT_EQ(target.aiFlags & 0x200000u, 0u);
			}
			if (!strict && !c.downDone)
			{
				// The unfinished down wait is not aborted, so the test takes the mark off itself
				// and expects to find it.
				EXPECT_TRUE(removeOnce(&target));
			}
			// Dropped while w still exists, so TearDown is not handed a pointer from a world that
			// is gone.
			marked.pop_back();
		}
	}
}

TEST_F(WaitCommands, TrackedObjectsLostWhenEveryEntryIsFarOrDead)
{
	world.player("Player", {0, 0, 0});
	auto* lost = addCommand<WaitTrackedObjectsLostCommand>(script);
	EXPECT_TRUE(lost->poll(16)) << "an empty list";

	Character& near = world.person("Near", {100, 0, 0});
	Car& car = world.car("Car", {5000, 0, 0});
	// The person at 100 is inside its radius of 500, while the car at 5000 is outside its 1000. So
	// one entry alone holds the wait until it dies.
	story().addWatched(&near, 500);
	story().addWatched(&car, 1000);
	EXPECT_FALSE(lost->poll(16));
	near.flags |= Character::kDeadFlags;
	EXPECT_TRUE(lost->poll(16));
	EXPECT_TRUE(story().getWatched().empty());

	// The same car now lies within 10000 and blocks the wait. Wrecking it has the effect that
	// death has for a person.
	story().addWatched(&car, 10000);
	EXPECT_FALSE(lost->poll(16)) << "a vehicle inside its radius";
	car.wrecked = 1;
	EXPECT_TRUE(lost->poll(16));
}

TEST_F(WaitCommands, CaptureShowsWhyEachShotMissedAndCompletesAfterTheCapture)
{
	Player& player = world.player("Player");
	Character& holder = world.person("Holder", {}, Character::kPlayerCategory);
	player.setCharacter(&holder);
	Weapon camera;
	camera.setType(15);
	// The command recognises a shot by the clip getting smaller, so the count is set before enter
	// and lowered by one for each shot.
	camera.setRoundsInClip(10);
	holder.weapon = &camera;
	Character& target = world.person("Mark_01", {300, 0, 0});
	auto* capture = addCommand<CaptureTargetCommand>(script);
	setText(capture->m_field1, "Mark_01");
	capture->enter();
	MenuManager& menus = MenuManager::getInstance();

	struct SShot
	{
		std::uint32_t bits;
		int text;
	};
	// The first row carries two bits and the second just one of them, with a different text, so
	// the combination has to be tested first. No bit at all gives 12385.
	const SShot shots[] = {{0x40000 | 0x20000, 12386}, {0x20000, 12389}, {0x80000, 12387}, {0x100000, 12388}, {0, 12385}};
	int clip = 10;
	for (const SShot& shot : shots)
	{
		SCOPED_TRACE(shot.text);
		target.aiFlags = shot.bits;
		camera.setRoundsInClip(--clip);
		EXPECT_FALSE(capture->poll(16));
		EXPECT_EQ(menus.getHudTextId(17), shot.text);
	}
	// The time starts after the poll that saw the shot: 1999 ms keep the text, and one more makes
	// 2000 and removes it.
	EXPECT_FALSE(capture->poll(1999));
	EXPECT_EQ(menus.getHudTextId(17), 12385) << "a miss shows 2000 ms";
	EXPECT_FALSE(capture->poll(1));
	EXPECT_EQ(menus.getHudTextId(17), -1);

	// This bit means success, but the command completes only when its text has had the same 2000
	// ms.
	target.aiFlags = 0x10000;
	camera.setRoundsInClip(--clip);
	EXPECT_FALSE(capture->poll(16));
	EXPECT_EQ(menus.getHudTextId(17), 12384);
	EXPECT_FALSE(capture->poll(1999));
	EXPECT_TRUE(capture->poll(1));
	EXPECT_EQ(menus.getHudTextId(17), -1);
	// The camera is a local, while the holder belongs to the fixture's world and outlives it.
	holder.weapon = nullptr;
}

TEST_F(WaitCommands, MarkedVehicleWaitsUntilThePlayerIsFullyBoarded)
{
	Player& player = world.player("Player");
	Car& van = world.car("Van");
	Car& other = world.car("Other");
	auto* enter = addCommand<WaitEnterMarkedVehicleCommand>(script);
	setText(enter->m_field1, "Van");
	enter->enter();
	EXPECT_EQ(script.getSubject(), &van);
	EXPECT_FALSE(enter->poll(16));
	// Being in some vehicle is not enough; it has to be the named one.
	player.currentVehicle = &other;
	EXPECT_FALSE(enter->poll(16));
	player.currentVehicle = &van;
	// Linked to the van but not yet seated: the highlight goes off at this stage, and completion
	// waits for the seat.
	player.seated = 0;
	EXPECT_FALSE(enter->poll(16)) << "still climbing in";
	EXPECT_EQ(van.getHighlightIndex(), 255) << "the mark is off once inside";
	player.seated = 1;
	EXPECT_TRUE(enter->poll(16));
}

TEST_F(WaitCommands, MissingNamesCompleteWithOneLogLinePerCommand)
{
	world.player("Player");
	LogCapture log(lumora::ELL_WARNING);
	auto* view = addCommand<WaitTargetInViewCommand>(script);
	auto* down = addCommand<WaitTargetsDownCommand>(script);
	auto* capture = addCommand<CaptureTargetCommand>(script);
	auto* enter = addCommand<WaitEnterMarkedVehicleCommand>(script);
	setText(view->m_field1, "Nobody");
	setText(down->m_field3, "Nobody");
	setText(capture->m_field1, "Nobody");
	setText(enter->m_field1, "Nobody");
	ScriptCommand* commands[] = {view, down, capture, enter};
	for (ScriptCommand* command : commands)
	{
		SCOPED_TRACE(command->getOpcode());
		// The log is cleared in each round, so the second one must add no line, while the poll
		// still completes and does not hold up the script.
		for (int round = 0; round < 2; ++round)
		{
			log.clear();
			command->enter();
			EXPECT_TRUE(command->poll(16));
			EXPECT_EQ(log.count(lumora::ELL_WARNING), round == 0 ? 1u : 0u) << log.text();
		}
	}
	EXPECT_EQ(story().getMissionObjectCount(), 0);
}

TEST_F(WaitCommands, RandomEventsTakeTheLowValueForAnEmptyRange)
{
	struct SCase
	{
		std::int32_t high;
		std::int32_t low;
		int random;
		std::int32_t value;
	};
	// The upper end is excluded: 10 and 4 leave 6 values, and 13 % 6 = 1 gives 5. An empty or
	// reversed range gives the low value. The last row spans more than a 32-bit signed difference
	// can hold.
	const SCase cases[] = {{10, 4, 13, 4 + 13 % 6}, {4, 4, 99, 4}, {2, 9, 5, 9}, {2147483647, -2147483647 - 1, 7, -2147483647 - 1 + 7}};
	for (const SCase& c : cases)
		EXPECT_EQ(randomEventValue(c.high, c.low, c.random), c.value) << c.high << " " << c.low;

	CEventRecorder subject;
	script.setSubject(&subject);
	auto* one = addCommand<SendRandomEventCommand>(script);
	// Equal ends fix the value at 3 whatever the random number is. Here m_field3 is the event id,
	// while the plain command takes its id from m_field1.
	one->m_field1 = 3;
	one->m_field2 = 3;
	one->m_field3 = 42;
	one->enter();
	auto* plain = addCommand<SendEventCommand>(script);
	plain->m_field1 = 7;
	plain->m_field3 = -2;
	plain->enter();
	const std::vector<std::pair<int, int>> expected = {{42, 3}, {7, -2}};
	EXPECT_EQ(subject.events, expected);
}

TEST_F(WaitCommands, RepeatingEventFiresAtOnceThenAboutEverySecond)
{
	CEventRecorder subject;
	script.setSubject(&subject);
	auto* repeat = addCommand<RepeatRandomEventCommand>(script);
	repeat->m_field1 = 10000;
	repeat->m_field2 = 5;
	repeat->m_field3 = 5;
	std::vector<int> firedAt;
	// 180 polls of 16 ms cover 2880 ms, enough for sends near 0, 1000 and 2000 but not for a
	// fourth.
	for (int tick = 0; tick < 180; ++tick)
	{
		const std::size_t before = subject.events.size();
		// Completes at every poll, so the repetition never blocks the script.
		EXPECT_TRUE(repeat->poll(16));
		if (subject.events.size() > before)
			firedAt.push_back(tick * 16);
	}
	ASSERT_EQ(firedAt.size(), 3u);
	EXPECT_EQ(firedAt[0], 0) << "the first pass sends at once";
	// A send can fall only on a poll, so the gap may be off by one step of 16 ms.
	for (std::size_t i = 1; i < firedAt.size(); ++i)
		EXPECT_NEAR(firedAt[i] - firedAt[i - 1], 1000, 16);
	for (const auto& event : subject.events)
		EXPECT_EQ(event, std::make_pair(12, 5));
}

//! Opcode 123 with a camera that looks along +x from (0, 0, 100): a ray of the player's weapon
//! meets what stands there.
class AimWait : public weapontest::WeaponWorld
{
protected:
	void SetUp() override
	{
		WeaponWorld::SetUp();
		objects = GameObjectManager::createInstance();
		camera->setPosition(vector3df(0, 0, 100));
		camera->setTarget(vector3df(1000, 0, 100));
		// No frame is drawn in this test, so the camera's transform is updated by hand before a
		// ray is cast from it.
		camera->updateAbsolutePosition(false);
		holder.setCategory(Character::kPlayerCategory);
		player.setCharacter(&holder);
		Player::currentPlayer = &player;
		hud = CHudManager::create();
		hud->SetVideoDriver(&driver);
		hud->init();
		target.setName("Mark_01");
		objects->addObject(&target, GameObjectManager::kActive);
		// The ray meets these boxes, and each leads back to its character. The second stands 1500
		// to the side, clear of the line to the first.
		box(vector3df(1000, 0, 100), 30, &target);
		other.setName("Other");
		objects->addObject(&other, GameObjectManager::kActive);
		box(vector3df(1000, 1500, 100), 30, &other);
	}
	void TearDown() override
	{
		// Both characters are members of this fixture, so the manager has to let go of them before
		// it is destroyed.
		objects->takeOutOfLists(&target);
		objects->takeOutOfLists(&other);
		CHudManager::destroy();
		Player::currentPlayer = nullptr;
		GameObjectManager::destroyInstance();
		WeaponWorld::TearDown();
	}
	void lookAt(const vector3df& at)
	{
		camera->setTarget(at);
		camera->updateAbsolutePosition(false);
	}

	GameObjectManager* objects = nullptr;
	RecordingDriver driver;
	CHudManager* hud = nullptr;
	Player player;
	Character target;
	Character other;
	Script script{16, Script::kStoryBank};
};

TEST_F(AimWait, AimingTheTypeFourteenWeaponAtTheMarkedTargetEndsTheWait)
{
	struct SCase
	{
		const char* what;
		int weaponType;
		bool aiming;
		vector3df look;
		bool done;
	};
	// Each of the first three rows breaks one condition: the HUD layout, the weapon type or the
	// object hit. Only the last meets all three.
	const SCase cases[] = {
		{"the type-14 weapon off the aiming layout", 14, false, {1000, 0, 100}, false},
		{"the camera weapon (type 15)", 15, true, {1000, 0, 100}, false},
		{"the type-14 weapon at another object", 14, true, {1000, 1500, 100}, false},
		{"the type-14 weapon at the target", 14, true, {1000, 0, 100}, true},
	};
	for (const SCase& c : cases)
	{
		SCOPED_TRACE(c.what);
		SWeaponRecord record = weapontest::gun(c.weaponType);
		// Both boxes are less than 2000 away, so range is never why a row fails.
		record.range = 20000;
		held(record);
		if (c.aiming)
			hud->useTargetingLayout();
		else
			hud->useFootLayout();
		lookAt(c.look);
		auto* wait = addCommand<WaitTargetInViewCommand>(script);
		ASSERT_NE(wait, nullptr);
		setText(wait->m_field1, "Mark_01");
		const auto marked = [this] { return (target.getFlags() & CHudManager::kOnMinimapFlag) != 0; };
		wait->enter();
		EXPECT_TRUE(marked()) << "shown on the map while waited for";
		EXPECT_EQ(wait->poll(16), c.done);
		EXPECT_EQ(marked(), !c.done) << "the mark goes with the wait";
		// The target is shared by all rows, so an unfinished wait is aborted before the next row
		// starts.
		wait->abort();
	}
}

} // namespace waitcommandtest

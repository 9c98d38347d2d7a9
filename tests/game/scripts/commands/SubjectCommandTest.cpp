// The subject, target and AI-event commands on characters, a player and a car of a small world.
#include <gtest/gtest.h>

#include "CommandWorld.h"
#include "Game/AI/Behavior.h"
#include "Game/AI/BehaviorManager.h"
#include "Game/AI/WantedLevelManager.h"
#include "Game/Characters/FactionsManager.h"
#include "Game/AI/NPC.h"
#include "Game/World/PhysicsBodyData.h"
#include "physics/b2Body.h"
#include "Game/Scripts/ScriptCommandsSubject.h"
#include "Game/Scripts/ScriptManager.h"
#include "fixtures/LogCapture.h"
#include "game/world/DriverMetatypeFixture.h"

namespace subjectcommandtest
{
using commandworld::addCommand;
using commandworld::setText;
using commandworld::World;
using lumora::core::vector3df;

// The three modes exclude each other: a destination command clears the whole group and sets its
// own bit, leaving other flags such as 0x1 alone.
constexpr std::uint32_t kMode1 = 0x200000;
constexpr std::uint32_t kMode2 = 0x400000;
constexpr std::uint32_t kMode3 = 0x800000;
// Lies outside the mode group. It is set when a follow target is assigned and cleared by that
// command's abort, but an assignment whose target is not found leaves it as it was.
constexpr std::uint32_t kFollowBit = 0x1000000;

class SubjectCommands : public ::testing::Test
{
protected:
	void SetUp() override
	{
		FactionsManager::getInstance();
		// Relations have a direction, so the loops visit (a, b) and (b, a) separately. Each
		// faction gets 1 towards itself and 0 towards the others. The table is a singleton's and
		// outlives a test, and the tests change single entries relying on the rest having these
		// values.
		for (int a = 0; a < FactionsManager::kFactionCount; ++a)
			for (int b = 0; b < FactionsManager::kFactionCount; ++b)
				FactionsManager::getInstance()->setRelation(a, b, a == b ? 1 : 0);
		WantedLevelManager::getInstance()->clear();
	}
	// inCinematic is not reset here, so a test of this fixture that sets it must clear it itself.
	void TearDown() override
	{
		WantedLevelManager::getInstance()->clear();
		ScriptManager::getInstance()->playerArrested = false;
	}
	static FactionsManager& factions() { return *FactionsManager::getInstance(); }

	World world;
	// A reference into world, so it has to be declared after it.
	Script& script = world.script;
};

// Lowering brings a relation down to 0 at most: +1 becomes 0, while -1 is already below and stays.
// The abort then gives back the value from before the enter. For the player's category the target
// and the event are still set, but the relation and the attack distance of 55 are kept. Without a
// target only the event with 0 goes out.
TEST_F(SubjectCommands, AttackTargetLowersTheRelationAndItsAbortGivesItBackBothWays)
{
	struct SCase
	{
		const char* what;
		int category;
		int relation;
		const char* targetName;
		int lowered;
		bool targetSet;
		std::int32_t param;
	};
	const SCase cases[] = {
		{"a character at +1", 8, 1, "Rival", 0, true, 700},
		{"a character at -1 stays -1", 8, -1, "Rival", -1, true, 700},
		{"the player's category keeps relation and parameter", 11, 1, "Rival", 1, true, 55},
		{"no target", 8, 1, "Nobody", 1, false, 55},
	};
	for (const SCase& c : cases)
	{
		SCOPED_TRACE(c.what);
		World w;
		Character& guard = w.person("Guard", {}, c.category);
		Character& rival = w.person("Rival", {100, 0, 0});
		guard.faction = 1;
		rival.faction = 2;
		guard.attackDistance = 55;
		// The bit starts as the opposite of what the case expects, so both the event with 1 and
		// the event with 0 leave a visible change.
		guard.aiFlags = c.targetSet ? 0 : Character::kAiAttackAssigned;
		factions().setRelation(1, 2, c.relation);
		factions().setRelation(2, 1, c.relation);
		auto* command = addCommand<SetAttackTargetCommand>(w.script);
		command->m_field1 = 700;
		setText(command->m_field2, "Guard");
		setText(command->m_field3, c.targetName);
		command->enter();
		EXPECT_EQ(guard.getAssignedTarget(), c.targetSet ? &rival : nullptr);
		EXPECT_EQ(guard.target, c.targetSet ? &rival : nullptr);
		EXPECT_EQ((guard.aiFlags & Character::kAiAttackAssigned) != 0, c.targetSet) << "AI event 111";
		EXPECT_EQ(guard.attackDistance, c.param);
		EXPECT_EQ(factions().getRelation(1, 2), c.lowered);
		EXPECT_EQ(factions().getRelation(2, 1), c.lowered);
		command->abort();
		EXPECT_EQ(guard.getAssignedTarget(), nullptr);
		EXPECT_EQ(factions().getRelation(1, 2), c.relation) << "restored";
		EXPECT_EQ(factions().getRelation(2, 1), c.relation) << "restored the other way too";
		// The abort does not bring back everything: the relation returns to its old value, but the
		// attack distance ends at 0 and not at the 55 it had before the enter.
		if (c.category == 8 && c.targetSet)
		{
			EXPECT_EQ(guard.target, nullptr);
			EXPECT_EQ(guard.aiFlags & Character::kAiAttackAssigned, 0u);
			EXPECT_EQ(guard.attackDistance, 0);
		}
	}
}

// The two directions hold different values, 1 and -1, so an abort that wrote one remembered value,
// or a default, to both would be noticed.
TEST_F(SubjectCommands, AttackTargetAbortBeforeAnyEnterRestoresNoRelation)
{
	Character& guard = world.person("Guard");
	Character& rival = world.person("Rival");
	guard.faction = 3;
	rival.faction = 4;
	factions().setRelation(3, 4, 1);
	factions().setRelation(4, 3, -1);
	auto* command = addCommand<SetAttackTargetCommand>(script);
	setText(command->m_field2, "Guard");
	setText(command->m_field3, "Rival");
	command->abort();
	EXPECT_EQ(factions().getRelation(3, 4), 1);
	EXPECT_EQ(factions().getRelation(4, 3), -1);
}

TEST_F(SubjectCommands, AttackTargetWithAFactionOutsideTheTableKeepsEveryRelation)
{
	Character& guard = world.person("Guard");
	Character& rival = world.person("Rival");
	// Faction 11 has no row in the relation table, so there is nothing to lower or to restore. The
	// other faction is a valid one, which shows that one bad side is enough to leave the table
	// alone.
	guard.faction = 11;
	rival.faction = 2;
	LogCapture log;
	auto* command = addCommand<SetAttackTargetCommand>(script);
	setText(command->m_field2, "Guard");
	setText(command->m_field3, "Rival");
	command->enter();
	command->abort();
	// The second enter repeats the situation that was logged before, so the single log line
	// expected below shows that an abort in between does not make the command log again.
	command->enter();
	EXPECT_EQ(guard.target, &rival) << "the target is still given";
	// The table must still be exactly what SetUp wrote. ASSERT stops at the first wrong entry
	// instead of reporting each one.
	for (int a = 0; a < FactionsManager::kFactionCount; ++a)
		for (int b = 0; b < FactionsManager::kFactionCount; ++b)
			ASSERT_EQ(factions().getRelation(a, b), a == b ? 1 : 0);
	EXPECT_EQ(log.lines().size(), 1u) << log.text();
}

// Each pass takes 40 off the delay, so 3000 needs 3000 / 40 = 75 passes and the second event comes
// at pass 150. Delays of 40 and 30 are used up within one pass, so they send on every pass.
TEST_F(SubjectCommands, CountdownSendsEveryDelayAcrossRunsAndAtOnceWhenShort)
{
	Character& subject = world.person("Subject1");
	script.setSubject(&subject);
	struct SCase
	{
		std::int32_t delay;
		int firstSend;
	};
	for (const SCase& c : {SCase{3000, 75}, SCase{40, 1}, SCase{30, 1}})
	{
		SCOPED_TRACE(c.delay);
		auto* command = addCommand<CountdownEventCommand>(script);
		// The start value marks a countdown that has not been loaded yet. After that the count has
		// to survive enter(), or a script that runs the command again on each pass would start
		// over and a long delay would not run out.
		EXPECT_EQ(command->m_countdown, -9999);
		command->m_field1 = 111;
		command->m_field3 = 1;
		command->m_field4 = c.delay;
		std::vector<int> sends;
		for (int pass = 1; pass <= 2 * c.firstSend; ++pass)
		{
			// Cleared before each pass, so the bit tells whether the event was sent in this pass
			// and not in an earlier one.
			subject.aiFlags = 0;
			command->enter();
			// poll() answers true even while the countdown is running: the command does not hold
			// the script, and the delay is counted across repeated runs.
			EXPECT_TRUE(command->poll(40));
			if (subject.aiFlags & Character::kAiAttackAssigned)
				sends.push_back(pass);
		}
		EXPECT_EQ(sends, (std::vector<int>{c.firstSend, 2 * c.firstSend}));
	}
}

TEST_F(SubjectCommands, SelectSubjectFallsOnlyAnUprightCharacter)
{
	struct SCase
	{
		const char* what;
		std::uint32_t flags;
		int playing;
		std::uint32_t after;
	};
	// A figure with a fall bit is either still falling, if animation 89 plays, or lying, once
	// nothing plays. In the second case the selection turns the fallen-forward bit into the
	// collapsed one, and both bits together also end as collapsed. Only the first row, with
	// neither bit, starts a new fall.
	const SCase cases[] = {
		{"upright falls", 0, -1, Character::kFlagFallenForward},
		{"lying stays", Character::kFlagCollapsed, -1, Character::kFlagCollapsed},
		{"falling in animation 89 keeps falling", Character::kFlagFallenForward, 89, Character::kFlagFallenForward},
		{"falling whose animations ended lies", Character::kFlagFallenForward, -1, Character::kFlagCollapsed},
		{"both bits after the fall lie", Character::kDeadFlags, -1, Character::kFlagCollapsed},
	};
	for (const SCase& c : cases)
	{
		SCOPED_TRACE(c.what);
		World w;
		Character& victim = w.person("Victim");
		victim.flags = c.flags;
		if (c.playing >= 0)
		{
			// Slot 89 of the table and the base layer get the same description index, 7, which is
			// how the figure counts as playing that animation. A row with -1 skips this and leaves
			// it playing none of them.
			victim.animation.table.entries[c.playing] = 7;
			victim.animation.base.descriptionIndex = 7;
		}
		auto* command = addCommand<SelectSubjectCommand>(w.script);
		// With 1 here the command does more than select: it also makes the character fall.
		command->m_field1 = 1;
		setText(command->m_field3, "Victim");
		command->enter();
		EXPECT_EQ(w.script.getSubject(), &victim);
		EXPECT_EQ(victim.flags & Character::kDeadFlags, c.after);
	}
}

TEST_F(SubjectCommands, DestinationCommandsSetOneModeEvenWithoutDestinationAndSkipWarp)
{
	struct SCase
	{
		int opcode;
		std::uint32_t mode;
	};
	for (const SCase& c : {SCase{4, kMode3}, SCase{26, kMode2}, SCase{39, kMode1}})
	{
		SCOPED_TRACE(c.opcode);
		for (const char* destinationName : {"Post", "Nowhere"})
		{
			World w;
			Character& walker = w.person("Walker", {0, 0, 0});
			LevelObject& post = w.marker("Post", {500, 300, 0});
			// All three mode bits are set at once, so a command that added its own bit without
			// clearing the others would fail. The 0x1 has to survive.
			walker.flags = kMode1 | kMode2 | kMode3 | 0x1;
			ScriptCommand* command = nullptr;
			// The three commands are separate types with the same two name fields. A generic
			// lambda fills any of them and keeps a base pointer, through which enter() and skip()
			// are then called.
			auto fill = [&](auto* made) {
				setText(made->m_field1, destinationName);
				setText(made->m_field2, "Walker");
				command = made;
			};
			if (c.opcode == 4)
				fill(addCommand<SetDestinationMode3Command>(w.script));
			else if (c.opcode == 26)
				fill(addCommand<SetDestinationMode2Command>(w.script));
			else
				fill(addCommand<SetDestinationMode1Command>(w.script));
			command->enter();
			EXPECT_EQ(walker.flags, c.mode | 0x1u) << destinationName;
			// The first letter tells "Post" from "Nowhere". The mode is expected in both cases,
			// but the destination object only where the name was found; otherwise it is null and
			// there is nothing to skip to.
			const bool resolved = destinationName[0] == 'P';
			EXPECT_EQ(walker.destinationObject, resolved ? &post : nullptr) << destinationName;
			if (!resolved)
				continue;
			// Opcode 4's skip warps the subject to its own destination, not the named one.
			w.script.setSubject(&walker);
			command->skip();
			EXPECT_NEAR(walker.getPosition().X, 500.0f, 1e-3f);
			EXPECT_NEAR(walker.getPosition().Y, 300.0f, 1e-3f);
			EXPECT_EQ(walker.destinationObject, c.opcode == 39 ? nullptr : &post) << "39's skip clears it";
		}
	}
}

TEST_F(SubjectCommands, DestinationModeThreeSkipWarpsTheSubjectNotTheNamedCharacter)
{
	Character& named = world.person("Named", {0, 0, 0});
	Character& subject = world.person("Other", {0, 0, 0});
	world.marker("Post", {500, 300, 0});
	LevelObject& home = world.marker("Home", {-700, 100, 0});
	// The subject's own destination differs from the command's "Post", so its final position tells
	// which one the skip used: x -700 is Home, x 500 would be Post. No enter() runs first, so the
	// named character must be left without a destination.
	subject.setDestinationObject(&home);
	script.setSubject(&subject);
	auto* command = addCommand<SetDestinationMode3Command>(script);
	setText(command->m_field1, "Post");
	setText(command->m_field2, "Named");
	command->skip();
	EXPECT_NEAR(subject.getPosition().X, -700.0f, 1e-3f);
	EXPECT_NEAR(named.getPosition().X, 0.0f, 1e-3f);
	EXPECT_EQ(named.destinationObject, nullptr) << "the skip sets nothing";
}

TEST_F(SubjectCommands, FollowTargetOfACharacterOrADriverAndWithoutOne)
{
	Character& walker = world.person("Walker");
	Character& driver = world.person("Driver");
	Car& car = world.car("Car");
	World::seat(driver, car);
	Character& leader = world.person("Leader");
	LevelObject& post = world.marker("Post");

	auto* follow = addCommand<AssignFollowTargetCommand>(script);
	// The name is that of the car, not of its driver. The command passes the target on to whoever
	// drives, and its abort has to find the same driver again.
	setText(follow->m_field1, "Car");
	setText(follow->m_field2, "Leader");
	follow->enter();
	EXPECT_EQ(driver.anchorObject, &leader) << "a vehicle's driver follows";
	EXPECT_NE(driver.flags & kFollowBit, 0u);
	follow->abort();
	EXPECT_EQ(driver.anchorObject, nullptr);
	EXPECT_EQ(driver.flags & kFollowBit, 0u);

	walker.setDestinationObject(&post);
	// Bit and anchor are set by hand to look like a follow already under way. A target that is not
	// found then clears the anchor and the destination.
	walker.flags |= kFollowBit;
	walker.anchorObject = &leader;
	auto* lost = addCommand<AssignFollowTargetCommand>(script);
	setText(lost->m_field1, "Walker");
	setText(lost->m_field2, "Nobody");
	lost->enter();
	EXPECT_EQ(walker.anchorObject, nullptr);
	EXPECT_EQ(walker.destinationObject, nullptr);
	EXPECT_EQ(walker.hasDestination, 0);
	EXPECT_NE(walker.flags & kFollowBit, 0u) << "the bit stays as it was";
}

TEST_F(SubjectCommands, ArrestOnlyWhenThePlayerIsTheAttackTarget)
{
	Player& hero = world.player("Hero");
	Character& officer = world.person("Officer");
	Character& other = world.person("Other");
	// The other character comes first, so the first pass shows that a wrong target leaves the flag
	// alone. The casts give both pointers one type, which the braced list needs to deduce its
	// element type.
	for (LevelObject* target : {static_cast<LevelObject*>(&other), static_cast<LevelObject*>(&hero)})
	{
		ScriptManager::getInstance()->playerArrested = false;
		officer.target = target;
		auto* command = addCommand<ArrestPlayerCommand>(script);
		setText(command->m_field1, "Officer");
		command->enter();
		EXPECT_EQ(script.getSubject(), &officer);
		// True for the wrong target as well, so a failed arrest does not hold the script.
		EXPECT_TRUE(command->poll(40));
		EXPECT_EQ(ScriptManager::getInstance()->playerArrested, target == &hero);
	}
}

TEST_F(SubjectCommands, ChooseAttackTargetPoliceTakeTheWantedPlayerOthersTheBestHostile)
{
	Player& hero = world.player("Hero", {0, 0, 0});
	Character& cop = world.person("Cop", {100, 0, 0});
	cop.setMetatype(90);
	Character& thug = world.person("Thug", {200, 0, 0});
	Character& rival = world.person("Rival", {300, 0, 0});
	thug.faction = 5;
	rival.faction = 6;
	hero.faction = 7;
	// The officer shares the player's faction, and SetUp gave a faction 1 towards itself. Taking
	// the player as target therefore cannot come from a hostile relation; it follows from the
	// wanted level set below.
	cop.faction = 7;
	// Only the direction from the thug to the rival is made hostile; the way back stays 0. It is
	// the chooser's own view that counts.
	factions().setRelation(5, 6, -1);
	rival.setFlags(rival.getFlags() | LevelObject::kFlagDamageable);

	WantedLevelManager::getInstance()->setLevel(1);
	auto* police = addCommand<ChooseAttackTargetCommand>(script);
	setText(police->m_field1, "Cop");
	police->enter();
	EXPECT_EQ(cop.target, &hero);
	EXPECT_EQ(cop.getAssignedTarget(), &hero);
	police->abort();
	EXPECT_EQ(cop.target, nullptr);
	EXPECT_EQ(cop.getAssignedTarget(), nullptr);

	auto* gang = addCommand<ChooseAttackTargetCommand>(script);
	setText(gang->m_field1, "Thug");
	gang->enter();
	EXPECT_EQ(thug.target, &rival);

	// Nobody hostile: no target and AI event 111 with 0.
	factions().setRelation(5, 6, 1);
	// Both the player and the officer are in faction 7, so this one entry makes the thug friendly
	// to both, as the line above does for the rival.
	factions().setRelation(5, 7, 1);
	thug.aiFlags = Character::kAiAttackAssigned;
	// The same command runs again without an abort in between, so it has to replace its earlier
	// choice with no target at all.
	gang->enter();
	EXPECT_EQ(thug.target, nullptr);
	EXPECT_EQ(thug.aiFlags & Character::kAiAttackAssigned, 0u);
}

TEST_F(SubjectCommands, SpotPlayerTakesASeenPlayerOutsideCinematicsOnly)
{
	struct SCase
	{
		const char* what;
		bool cinematic;
		bool near;
		bool spotted;
	};
	const SCase cases[] = {
		{"seen", false, true, true},
		{"seen in a cinematic", true, true, false},
		{"too far", false, false, false},
	};
	for (const SCase& c : cases)
	{
		SCOPED_TRACE(c.what);
		// Declared before the world, so the watcher outlives the world that lists it. It is an NPC
		// because the test sets nearRadius, the distance up to which it notices the player.
		NPC watcher;
		World w;
		Player& hero = w.player("Hero", {300, 0, 0});
		// The watcher's line of sight is tested against physics bodies, so the player needs one to
		// be seen.
		hero.createBody();
		// The disc stands as tall as a person, so the watcher's line of sight meets it.
		static_cast<PhysicsBodyData*>(hero.body->GetUserData())->top = 200.0f;
		watcher.setCategory(commandworld::kNpcCategory);
		// The player is 300 units away: inside a radius of 1000, outside one of 10.
		watcher.nearRadius = c.near ? 1000.0f : 10.0f;
		w.name(watcher, "Watcher");
		// An earlier target tells a command that does nothing from one that clears: when the
		// player is not spotted, this one has to stay.
		Character& old = w.person("Old");
		watcher.target = &old;
		auto* command = addCommand<SpotPlayerCommand>(w.script);
		setText(command->m_field1, "Watcher");
		// The flag belongs to a singleton, so it is set for the one call and cleared right after
		// it, before the checks.
		ScriptManager::getInstance()->inCinematic = c.cinematic;
		command->enter();
		ScriptManager::getInstance()->inCinematic = false;
		EXPECT_EQ(watcher.target, c.spotted ? static_cast<LevelObject*>(&hero) : &old);
		// The body is removed while the player still exists, before the world of this case goes
		// out of scope.
		hero.destroyPhysics();
	}
}

// The steps build on each other. The target given to the guard for opcode 44 is the one that keeps
// opcode 57 silent, and it is cleared only for the second call of that command.
TEST_F(SubjectCommands, OneStepCommandsOnTheirCharacter)
{
	Character& guard = world.person("Guard");
	LevelObject& post = world.marker("Post");
	// The first command below is given no name and acts on the script's subject, so the subject
	// has to be set before it.
	script.setSubject(&guard);

	addCommand<EnableCatchUpCommand>(script)->enter();
	EXPECT_NE(guard.flags & Character::kFlagScript, 0u) << "opcode 1: the catch-up bit";

	guard.target = &post;
	auto* toTarget = addCommand<SetDestinationToAttackTargetCommand>(script);
	setText(toTarget->m_field1, "Guard");
	toTarget->enter();
	EXPECT_EQ(guard.destinationObject, &post) << "opcode 44";

	auto* alert = addCommand<SendEvent3IfNoTargetCommand>(script);
	setText(alert->m_field1, "Guard");
	// Starts at 1 because the event carries 0: the value stays while a target is set and drops
	// once the target is gone.
	guard.provoked = 1;
	alert->enter();
	EXPECT_EQ(guard.provoked, 1) << "opcode 57 with a target sends nothing";
	guard.target = nullptr;
	alert->enter();
	EXPECT_EQ(guard.provoked, 0) << "opcode 57: AI event 3 with 0";

	auto* flags = addCommand<SetScriptFlagsCommand>(script);
	flags->m_field1 = 0;
	flags->m_field2 = 7;
	setText(flags->m_field3, "Guard");
	flags->enter();
	EXPECT_EQ(guard.scriptFlagA, 0);
	EXPECT_EQ(guard.scriptFlagB, 7);
}

TEST_F(SubjectCommands, SpawnDriverSendsTheDriverWithModeThreeAndTheSkipPlacesTheCar)
{
	Character& driver = world.person("Driver");
	Car& car = world.car("Car", {0, 0, 0});
	World::seat(driver, car);
	LevelObject& post = world.marker("Post", {800, -200, 0});
	// An old mode bit, which the command has to replace with mode 3 and not just add to.
	driver.flags |= kMode1;
	auto* command = addCommand<SpawnDriverCommand>(script);
	setText(command->m_field1, "Post");
	setText(command->m_field3, "Car");
	command->enter();
	// The car is the subject, although the destination and the mode go to its driver. This is why
	// the skip moves the car.
	EXPECT_EQ(script.getSubject(), &car);
	EXPECT_EQ(driver.destinationObject, &post);
	EXPECT_EQ(driver.flags & (kMode1 | kMode2 | kMode3), kMode3);
	command->skip();
	EXPECT_NEAR(car.getPosition().X, 800.0f, 1e-3f);
	EXPECT_NEAR(car.getPosition().Y, -200.0f, 1e-3f);
}

//! Opcode 77 on cars whose drivers come from the object factory.
class SpawnDriverCommands : public gameobjects::DriverMetatypeFixture
{
};

TEST_F(SpawnDriverCommands, ACarWithoutDriverGetsOneWithAgressiveNoPathSentToTheDestination)
{
	// The car's list holds a single metatype, so the driver to be spawned is known in advance and
	// can be checked.
	Car& empty = car(0, "Empty", {kDriverA});
	LevelObject post;
	post.setName("Post");
	post.setPosition(vector3df(800, -200, 0));
	// The post is a local object that the manager holds by address, so it is taken out of the
	// lists at the end, before it goes out of scope.
	manager->addObject(&post, GameObjectManager::kActive);
	Script script{4, Script::kAiBank};
	auto* command = addCommand<SpawnDriverCommand>(script);
	setText(command->m_field1, "Post");
	setText(command->m_field3, "Empty");
	command->enter();
	EXPECT_EQ(script.getSubject(), &empty);
	auto* driver = dynamic_cast<Character*>(empty.getDriver());
	ASSERT_NE(driver, nullptr) << "a driver of the car's list";
	EXPECT_EQ(driver->getMetatype(), kDriverA);
	EXPECT_EQ(driver->getVehicle(), &empty);
	ASSERT_NE(driver->getRootBehaviour(), nullptr);
	EXPECT_STREQ(driver->getRootBehaviour()->getName(), "Agressive_noPath");
	EXPECT_EQ(driver->destinationObject, &post);
	EXPECT_EQ(driver->flags & (kMode1 | kMode2 | kMode3), kMode3);
	// Once it has a driver, the command spawns no second one.
	command->enter();
	EXPECT_EQ(empty.getDriver(), driver);
	// Counts the drivers in the manager's lists, so a second one spawned but not seated would be
	// found as well.
	EXPECT_EQ(manager->getTypeCount(kDriverCategory), 1);
	manager->takeOutOfLists(&post);
}

// m_field2 picks the layer: 0 asks for the base layer, 1 for the upper one. The event is 111 and
// its value, 1, sits in m_field4, so a sent event sets the attack bit.
TEST_F(SubjectCommands, IdleEventWaitsForTheLayerTheRecordNames)
{
	struct SCase
	{
		const char* what;
		bool upperFlag;
		bool baseDone;
		bool upperDone;
		bool sent;
	};
	// In each row the two layers are in opposite states, so reading the wrong layer would turn the
	// result around.
	const SCase cases[] = {
		{"base layer done", false, true, false, true},
		{"base layer running", false, false, true, false},
		{"upper layer done", true, false, true, true},
		{"upper layer running", true, true, false, false},
	};
	for (const SCase& c : cases)
	{
		SCOPED_TRACE(c.what);
		World w;
		Character& idler = w.person("Idler");
		w.script.setSubject(&idler);
		idler.animation.base.done = c.baseDone;
		idler.animation.upper.done = c.upperDone;
		auto* command = addCommand<SendEventIfIdleCommand>(w.script);
		command->m_field1 = 111;
		command->m_field2 = c.upperFlag ? 1 : 0;
		command->m_field4 = 1;
		command->enter();
		EXPECT_EQ((idler.aiFlags & Character::kAiAttackAssigned) != 0, c.sent);
	}
}

// Each name leads to the wrong kind of object: a car where a character is needed, a person where a
// car is needed, and a name that is not in the world.
TEST_F(SubjectCommands, WrongKindsDoNothingAndLogOncePerCommand)
{
	world.car("Car");
	world.person("Walker");
	LogCapture log;
	auto* flags = addCommand<SetScriptFlagsCommand>(script);
	setText(flags->m_field3, "Car");
	flags->enter();
	flags->enter();
	auto* spawn = addCommand<SpawnDriverCommand>(script);
	setText(spawn->m_field3, "Walker");
	spawn->enter();
	auto* attack = addCommand<SetAttackTargetCommand>(script);
	setText(attack->m_field2, "Nobody");
	attack->enter();
	attack->abort();
	// A car without a driver and none to spawn: the car is the subject, nothing else happens.
	Car& empty = world.car("Empty");
	auto* driverless = addCommand<SpawnDriverCommand>(script);
	setText(driverless->m_field3, "Empty");
	driverless->enter();
	EXPECT_EQ(script.getSubject(), &empty);
	driverless->skip();
	// Seven calls on four commands are expected to leave four lines. The count rests on the words
	// "is no" in the log text, so rewording those messages, or adding another with the same words,
	// changes it.
	int misses = 0;
	for (const LogCapture::SLine& line : log.lines())
		misses += line.text.find("is no") != std::string::npos ? 1 : 0;
	EXPECT_EQ(misses, 4) << log.text();
}

} // namespace subjectcommandtest

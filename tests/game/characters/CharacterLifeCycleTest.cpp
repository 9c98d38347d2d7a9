/*
 * Runs characters through their life-cycle operations against a live object manager and checks
 * which list each one lands in and which fields return to their starting values. Characters made
 * with listed() belong to the manager, so they are removed through destroyObject and not deleted
 * by the test. The other tests build characters on the stack or around a small scene tree and
 * cover path stepping, model variant mapping, rendering layers and the arguments of die. The lock
 * and the performance profile outlive a single test, so a test that changes one puts it back
 * before it ends.
 */
#include <gtest/gtest.h>

#include <functional>
#include <type_traits>
#include <vector>

#include "Game/Characters/Character.h"
#include "Game/Events/EventDispatcher.h"
#include "Game/Events/GameEvent.h"
#include "Game/Weapon/Lock.h"
#include "Game/AI/NPC.h"
#include "Game/Player/Player.h"
#include "Game/Performance/PerformanceProfiles.h"
#include "Game/World/ObjectRecords.h"
#include "Game/World/Path.h"
#include "lumora/collada/CSkinnedMeshSceneNode.h"
#include "lumora/scene/CEmptySceneNode.h"
#include "game/characters/CharacterLifeCycleTestSupport.h"

namespace
{
using namespace charactertest;

//! What the life-cycle operations reset, dirtied before each one.
void dirty(Character& c)
{
	// The maximum differs from the current health, so a refill shows as 90 and an untouched
	// character as 5.
	c.maxHealth = 90;
	c.health = 5;
	c.aiFlags = 0xFF;
	c.corpseTime = 1234;
	c.provoked = 1;
	c.mayTaunt = 0;
	c.comboStep = 2;
	c.weaponIndexOnRelease = -1;
	// A reset leaves -1 in these slots, so 3 tells a slot that was skipped from one that was
	// reset.
	for (std::int32_t& v : c.sfxVariantState)
		v = 3;
}

// Expected state after one operation. Clearing aiFlags is kept apart from fresh because disable,
// deactivate and despawn clear the flags without refilling health.
struct SAfter
{
	int list;
	bool enabled, shown;
	bool fresh; //!< health, sounds and corpse time reset: the activation ran
	bool aiCleared;
};

// A row picks a starting list and flags, and the character is dirtied last, so a changed field can
// only come from the operation under test. For example, spawn from list 2 with flags 0 moves to
// list 0 and health goes from 5 to 90, while spawn of an already enabled character leaves health
// at 5 but still clears aiFlags.
TEST_F(CharacterWorld, EachLifeCycleOperationMovesListsAndResetsWhatItOwns)
{
	const std::uint16_t on = LevelObject::kFlagEnabled | LevelObject::kFlagShown;
	const struct
	{
		const char* name;
		int startList;
		std::uint16_t startFlags;
		std::function<void(Character&)> run;
		SAfter after;
	} cases[] = {
		{"spawn of a disabled character", 2, 0, [](Character& c) { c.spawn(); }, {0, true, true, true, true}},
		{"spawn of an enabled one: no activation", 0, on, [](Character& c) { c.spawn(); }, {0, true, true, false, true}},
		{"enable", 2, 0, [](Character& c) { c.enable(); }, {2, true, true, true, true}},
		{"disable", 0, on, [](Character& c) { c.disable(); }, {0, false, false, false, true}},
		{"activate", 1, on, [](Character& c) { c.onActivate(); }, {1, true, true, true, true}},
		{"deactivate: the object flags keep only 0x4 and 0x100", 1, on, [](Character& c) { c.onDeactivate(); },
		 {1, false, false, false, true}},
		{"despawn", 0, on, [](Character& c) { c.despawn(); }, {2, false, false, false, true}},
		{"despawn of a disabled character does nothing", 2, 0, [](Character& c) { c.despawn(); },
		 {2, false, false, false, false}},
		{"show", 2, LevelObject::kFlagEnabled, [](Character& c) { c.show(true); }, {0, true, true, false, false}},
		{"hide", 0, on, [](Character& c) { c.hide(); }, {2, true, false, false, false}},
	};
	for (const auto& c : cases)
	{
		SCOPED_TRACE(c.name);
		ProbeCharacter* who = listed(c.startList);
		who->setFlags(c.startFlags);
		dirty(*who);
		c.run(*who);
		EXPECT_EQ(listOf(who), c.after.list);
		EXPECT_EQ(who->isEnabled(), c.after.enabled);
		EXPECT_EQ((who->getFlags() & LevelObject::kFlagShown) != 0, c.after.shown);
		EXPECT_EQ(who->health, c.after.fresh ? 90 : 5);
		EXPECT_EQ(who->corpseTime, c.after.fresh ? Character::kCorpseTimeStart : 1234);
		EXPECT_EQ(who->sfxVariantState[0], c.after.fresh ? -1 : 3);
		// The first and the last slot are both checked, so a reset that stops short of the end of
		// the array is noticed.
		EXPECT_EQ(who->sfxVariantState[Character::kSfxVariantCount - 1], c.after.fresh ? -1 : 3);
		EXPECT_EQ(who->comboStep, c.after.fresh ? -1 : 2);
		EXPECT_EQ(who->aiFlags, c.after.aiCleared ? 0u : 0xFFu);
		// The manager owns the character; removing it here lets the next row start without the
		// previous one in the lists.
		manager->destroyObject(who);
	}
}

TEST_F(CharacterWorld, ActivationResetsTheFreshCharacterAndReleaseKeepsOnlyTwoObjectFlags)
{
	ProbeCharacter* c = listed(0);
	// With all sixteen bits set, any bit that an operation removes becomes visible, here and in
	// the release check further down.
	c->setFlags(0xFFFF);
	c->flags = Character::kFlagFallenForward | Character::kDriverFlag;
	c->mayTaunt = 0;
	c->queuedReaction = c->appliedReaction = 1;
	c->steerSide = 0;
	c->moveMode = 3;
	c->coverActive = 1;
	c->coverPeekCount = 0;
	c->scriptFlagA = c->scriptFlagB = 0;
	c->onActivate();
	EXPECT_EQ(c->flags, 0u);
	EXPECT_FALSE(c->isDead());
	EXPECT_EQ(c->getFlags() & 0x10, 0) << "the placement bit of the object flags";
	EXPECT_EQ(c->mayTaunt, 1);
	EXPECT_EQ(c->queuedReaction, -1);
	EXPECT_EQ(c->appliedReaction, -1);
	EXPECT_EQ(c->steerSide, 2);
	EXPECT_EQ(c->moveMode, 0);
	EXPECT_EQ(c->coverActive, 0);
	EXPECT_EQ(c->coverPeekCount, 4);
	EXPECT_EQ(c->attackRequested, 1);
	EXPECT_EQ(c->scriptFlagA, 1);
	EXPECT_EQ(c->scriptFlagB, 1);

	// These fields are set after activation, so the values checked below are the work of
	// onDeactivate alone.
	c->coverState = Character::kInCover;
	c->weaponIndexOnRelease = 3;
	c->seated = 1;
	c->onDeactivate();
	// The comparison is exact: of the bits set at the start only 0x4 and 0x100 survive, which
	// leaves 0x104.
	EXPECT_EQ(c->getFlags(), LevelObject::kFlagDamageable | LevelObject::kFlagFromSpawner);
	EXPECT_EQ(c->coverState, 0);
	EXPECT_EQ(c->weaponIndexOnRelease, -1);
	EXPECT_EQ(c->seated, 0);
	EXPECT_EQ(c->pathIndex, -1);
}

// show(true) relists a character at once, as the table above checks. show(false) only sets
// showPending, and the following updateFrame does the move and raises the shown flag.
TEST_F(CharacterWorld, APendingShowWaitsForTheNextFrame)
{
	NPC* npc = listed<NPC>(2);
	npc->setFlags(LevelObject::kFlagEnabled);
	npc->show(false);
	EXPECT_EQ(listOf(npc), 2) << "not before the frame";
	EXPECT_EQ(npc->showPending, 1);
	npc->updateFrame(16);
	EXPECT_EQ(listOf(npc), 0);
	EXPECT_EQ(npc->showPending, 0);
	EXPECT_NE(npc->getFlags() & LevelObject::kFlagShown, 0);
}

TEST_F(CharacterWorld, HidingPoolsOthersAndClearsTheLockOnlyWhenItMarksThem)
{
	Lock* lock = Lock::getInstance();
	ProbeCharacter* marked = listed(0);
	ProbeCharacter* other = listed(0);
	// The lock sits on one of two characters in the same list, so hiding the other one first shows
	// that hide compares the target before clearing it.
	lock->setTarget(marked);
	other->hide();
	EXPECT_EQ(lock->getTarget(), marked);
	EXPECT_EQ(listOf(other), 2);
	marked->hide();
	EXPECT_EQ(lock->getTarget(), nullptr);
	EXPECT_EQ(listOf(marked), 2);

	// The player's character stays where it is; so does anyone seated in a vehicle, shown.
	Player* player = listed<Player>(1);
	player->setFlags(LevelObject::kFlagShown);
	player->hide();
	EXPECT_EQ(listOf(player), 1);
	LevelObject car;
	ProbeCharacter* rider = listed(0);
	rider->setFlags(LevelObject::kFlagShown);
	rider->vehicle = &car;
	rider->flags = Character::kPassengerFlag;
	rider->hide();
	EXPECT_EQ(listOf(rider), 0);
	EXPECT_NE(rider->getFlags() & LevelObject::kFlagShown, 0);
	// The car is local to this test, while the rider stays with the manager until TearDown
	// destroys it, so the pointer must not outlast the car.
	rider->vehicle = nullptr;
	lock->setTarget(nullptr);
}

TEST(CharacterPath, PointsAdvanceWrapAndEnd)
{
	Path path;
	path.addPoint({0, 0, 0});
	path.addPoint({100, 0, 0});
	path.addPoint({100, 100, 0});
	Path empty;
	const struct
	{
		// answers is the return value and events holds the codes passed to onEvent. With three
		// points, index 1 on a line steps to 2, which has no row here; index 2 steps to 3, the
		// point count, raises event 3 and returns false.
		const char* name;
		Path* path;
		bool loops;
		int index;
		bool answers;
		lumora::core::vector3df point;
		int indexAfter;
		std::vector<int> events;
	} cases[] = {
		{"a middle point", &path, false, 0, true, {100, 0, 0}, 1, {}},
		{"the last point of a loop wraps", &path, true, 2, true, {0, 0, 0}, 0, {}},
		{"the last point of a line ends", &path, false, 2, false, {-1, -1, -1}, 3, {3}},
		{"no path", nullptr, false, 1, false, {-1, -1, -1}, 1, {}},
		{"a path without points", &empty, true, -1, false, {-1, -1, -1}, -1, {}},
	};
	for (const auto& c : cases)
	{
		SCOPED_TRACE(c.name);
		ProbeCharacter who;
		who.path = c.path;
		who.pathLoops = c.loops ? 1 : 0;
		who.pathIndex = c.index;
		// The odd starting value shows whether a failed advance leaves the output alone.
		lumora::core::vector3df out{-1, -1, -1};
		EXPECT_EQ(who.advancePathPoint(out), c.answers);
		EXPECT_EQ(out, c.point);
		EXPECT_EQ(who.pathIndex, c.indexAfter);
		EXPECT_EQ(who.events, c.events);
	}

	// At index 2 the current point is the last one. The next index, 3, lies past the three points,
	// so peeking fails on a line and gives point 0 on a loop.
	ProbeCharacter walker;
	walker.path = &path;
	walker.pathIndex = 2;
	lumora::core::vector3df out;
	EXPECT_TRUE(walker.getCurrentPathPoint(out));
	EXPECT_EQ(out, (lumora::core::vector3df{100, 100, 0}));
	EXPECT_FALSE(walker.peekNextPathPoint(out)) << "past the end of a line";
	walker.pathLoops = 1;
	EXPECT_TRUE(walker.peekNextPathPoint(out));
	EXPECT_EQ(out, (lumora::core::vector3df{0, 0, 0}));
	walker.pathIndex = -1;
	EXPECT_FALSE(walker.getCurrentPathPoint(out)) << "before the first advance";
}

TEST(CharacterModelVariants, TheProfileSwitchSubstitutesTheTableAndNothingElse)
{
	// Several sources may share a result: 73 and 128 both give 241. No result is itself a source,
	// so mapping a variant twice gives the same answer as mapping it once.
	const std::vector<std::pair<int, int>> table = {{62, 129}, {184, 58}, {61, 60},   {191, 92}, {75, 66},
													{63, 141}, {97, 132}, {73, 241},  {128, 241}, {142, 132},
													{172, 173}, {248, 167}, {247, 140}, {253, 58}};
	// The profile is global. EXPECT failures do not leave the function, so the restore after the
	// loop still runs.
	const PerformanceProfile saved = gPerformanceProfile;
	for (bool substitute : {true, false})
	{
		gPerformanceProfile.reducedModelVariants = substitute;
		for (const auto& [from, to] : table)
			EXPECT_EQ(Character::mapModelVariant(from), substitute ? to : from) << from;
		// 60, 129 and 173 are results in the table and must map to themselves.
		for (int unmapped : {0, 4, 60, 129, 173, 255})
			EXPECT_EQ(Character::mapModelVariant(unmapped), unmapped);
	}
	gPerformanceProfile = saved;
}

TEST(CharacterModel, EverySkinnedMeshOfTheModelIsDrawnInLayer150)
{
	namespace ls = lumora::scene;
	const lumora::core::vector3df at, one{1, 1, 1};
	const lumora::core::quaternion turn;
	auto* root = new ls::CEmptySceneNode();
	auto* group = new ls::CEmptySceneNode();
	auto* near = new lumora::collada::CSkinnedMeshSceneNode(nullptr, nullptr, -1, at, turn, one);
	auto* deep = new lumora::collada::CSkinnedMeshSceneNode(nullptr, nullptr, -1, at, turn, one);
	// One mesh hangs directly under the root and the other under a plain group, so the search has
	// to go below the first level. After the drops the tree alone keeps these nodes alive.
	root->addChild(near);
	root->addChild(group);
	group->addChild(deep);
	near->drop();
	deep->drop();
	group->drop();
	{
		ProbeCharacter who;
		who.setSceneNode(root);
		SLevelObjectRecord record;
		record.type = 8;
		who.initFromData(record);
		EXPECT_EQ(near->getRenderingLayer(), Character::kRenderingLayer);
		EXPECT_EQ(deep->getRenderingLayer(), 150);
		EXPECT_EQ(group->getRenderingLayer(), 0) << "only skinned meshes";
		EXPECT_EQ(root->getRenderingLayer(), 0);
	}
	// The root is released after the inner scope has destroyed the character that was using it.
	root->drop();
}

TEST_F(CharacterWorld, VehicleEventsReachTheCharacterOnlyWhileItIsActive)
{
	EventDispatcher* dispatcher = EventDispatcher::getInstance();
	ProbeCharacter* c = listed(0);
	const GameEvent destroyed(EVENT_VEHICLE_DESTROYED), released(EVENT_VEHICLE_BODY_RELEASED), alert(EVENT_ALERT);
	dispatcher->sendEvent(destroyed);
	EXPECT_TRUE(c->forgotten.empty());
	// Activating twice must not register twice, or each event below would be noted two times.
	c->onActivate();
	c->onActivate();
	dispatcher->sendEvent(destroyed);
	dispatcher->sendEvent(released);
	dispatcher->sendEvent(alert);
	EXPECT_EQ(c->forgotten, (std::vector<int>{EVENT_VEHICLE_DESTROYED, EVENT_VEHICLE_BODY_RELEASED}))
		<< "once each, however often it was activated";
	c->onDeactivate();
	dispatcher->sendEvent(destroyed);
	EXPECT_EQ(c->forgotten.size(), 2u);

	// The character is destroyed while it is still active, so its destruction has to remove the
	// listeners without a prior onDeactivate; otherwise the next event would reach a freed object.
	c->onActivate();
	manager->destroyObject(c);
	dispatcher->sendEvent(destroyed);
	EXPECT_FALSE(dispatcher->hasListeners(EVENT_VEHICLE_DESTROYED)) << "a destroyed character leaves no listener";
}

TEST(CharacterDeath, DieKeepsBothArgumentsAndTheCharacterIgnoresTheSecond)
{
	static_assert(std::is_same_v<decltype(&Character::die), void (Character::*)(bool, bool)>);
	ProbeCharacter probe;
	// Calling through the base reference checks that die is dispatched virtually with both
	// arguments in order.
	Character& who = probe;
	who.die(true, false);
	who.die(false, true);
	EXPECT_EQ(probe.deaths, (std::vector<std::pair<bool, bool>>{{true, false}, {false, true}}));

	// The character's own version changes nothing whichever loot argument it gets.
	Character plain;
	plain.die(true, true);
	Character other;
	other.die(true, false);
	EXPECT_EQ(plain.health, other.health);
	EXPECT_EQ(plain.flags, other.flags);
}

} // namespace

/*
 * Writes character records into a temporary data folder, loads them through the object manager and
 * checks the characters that come out. The fixture first sets up small animation and sound tables,
 * because the loader checks a record's indices against them. A complete record must fill the
 * character's fields without a warning, an index outside its table falls back to a default with
 * one warning, and a cut or non-finite record makes no object. Tests that load several records
 * destroy the objects between rounds, since each record uses the same name.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <limits>
#include <map>
#include <string>
#include <vector>

#include "Game/AI/BehaviorManager.h"
#include "Game/Animation/AnimationManager.h"
#include "Game/Characters/Character.h"
#include "Game/Events/EventDispatcher.h"
#include "Game/Events/GameEvent.h"
#include "Game/AI/NPC.h"
#include "IO/Audio/CharacterSFXManager.h"
#include "brix/Fs.h"
#include "Game/AI/Behavior.h"
#include "StateMachine/HierarchicalStateMachine.h"
#include "fixtures/AnimationTableWriter.h"
#include "fixtures/BehaviorWriter.h"
#include "fixtures/CharacterSoundFXWriter.h"
#include "fixtures/DataTree.h"
#include "game/characters/CharacterRecordSupport.h"
#include "game/weapons/WeaponTestWorld.h"
#include "game/world/GameObjectManagerFixture.h"

namespace
{
using namespace gameobjects;
using charactertest::SCharacterTail;
using charactertest::characterRecord;

//! The factory over type-8 records, with animation sets and two sound rows to be inside of.
class CharacterRecordInput : public ObjectsFixture
{
protected:
	// Valid set indices are 0 to 29, so kSets itself is the first one outside.
	static constexpr int kSets = 30;

	void SetUp() override
	{
		ObjectsFixture::SetUp();
		// A static switch shared by all characters; TearDown() turns it on again for other tests.
		Character::fireEffectsEnabled = false;
		roots.SetDataDir(tree.data.c_str());
		tree.writeData("CharacterSoundFX.gmap", CharacterSoundFXWriter().row("Ped", {}).row("Cop", {}).bytes());
		// Drops an instance left from earlier, so that the next getInstance() reads the two rows
		// just written. The count checked at the end of SetUp() confirms it.
		CharacterSFXManager::destroyInstance();
		ASSERT_TRUE(tree.writeData("desc.gmap", animation_tables::descriptionFile({{}, {}})));
		// Enough sets for the shared ones every character takes over its own.
		ASSERT_TRUE(tree.writeData("sets.gmap", animation_tables::setFile(std::vector<animation_tables::SSet>(kSets))));
		AnimationManager::loadInstance("desc.gmap", "sets.gmap");
		ASSERT_EQ(AnimationManager::getInstance()->getSetCount(), kSets);
		ASSERT_EQ(CharacterSFXManager::getInstance()->getCharacterCount(), 2);
	}
	void TearDown() override
	{
		ObjectsFixture::TearDown();
		AnimationManager::destroy();
		CharacterSFXManager::destroyInstance();
		Character::fireEffectsEnabled = true;
	}
	void destroyObjects()
	{
		// Takes the first object again each time instead of walking the list, because destroying
		// an object removes it from the list being read.
		for (int kind = 0; kind < GameObjectManager::kListCount; ++kind)
			while (LevelObject* first = manager->getList(kind).GetFirst())
				manager->destroyObject(first);
	}
	//! The weapon template (metatype 117) the record's weapon index 4 is made from, beside the others:
	//! the character takes its weapon when it is activated.
	std::string metatypesWithWeapon(std::map<int, std::string> records = {})
	{
		// Replaces whatever the caller passed under 117. The map is taken by value, so the
		// caller's own copy is unchanged.
		records[117] = weapontest::weaponRecordBytes(head(7, "Gun"), weapontest::gun(3));
		return low::metatypeTable(records);
	}
	//! Loads the one record and answers the character it made, or null.
	NPC* loadOne(const std::string& record)
	{
		// The data folder the sound and animation files live in holds the level too.
		EXPECT_TRUE(tree.writeData("objects.bin", low::entries({record})));
		manager->loadLevelObjects("objects.bin");
		// The lookup goes by name, so the record's head has to be named Ped_01; with another name
		// the answer is null even if the load worked.
		return static_cast<NPC*>(manager->findObjectByName("Ped_01"));
	}

	DataTree tree;
	brix::Fs roots;
};

TEST_F(CharacterRecordInput, EveryFieldLandsWhereTheCharacterKeepsIt)
{
	SCharacterTail tail;
	tail.AnimationSet = 1;
	// No behaviour table is loaded in this test, and the id is kept without a warning. Ids are cut
	// to -1 only when they are negative or lie past a loaded table.
	tail.Behaviour = 5;
	tail.SoundRow = 1;
	ASSERT_TRUE(tree.writeData("metatypes.gmap",
		metatypesWithWeapon({{166, characterRecord(head(8, "Ped"), SCharacterTail())}})));
	ASSERT_TRUE(manager->loadMetatypes("metatypes.gmap"));
	LogCapture log(lumora::ELL_WARNING);
	NPC* npc = loadOne(characterRecord(head(8, "Ped_01"), tail));
	ASSERT_NE(npc, nullptr) << log.text();
	EXPECT_EQ(log.count(lumora::ELL_WARNING), 0u) << log.text();
	EXPECT_EQ(npc->getMetatypeByte(), 166);
	EXPECT_EQ(npc->getCategory(), 8) << "the record's type names the metatype's category";
	EXPECT_EQ(npc->animation.setIndex, 1);
	EXPECT_EQ(npc->behaviourId, 5);
	EXPECT_EQ(npc->burstLength, 400);
	EXPECT_EQ(npc->burstPause, 900);
	EXPECT_EQ(npc->moneyCarried, 25);
	EXPECT_EQ(npc->aiValueA, 3);
	// Tail and character use different names, so the pairs are matched by value: SpreadInCover
	// (0.5) arrives here and SpreadOutOfCover (1.25) in rangeFactorNear, while FarRange and
	// NearRange fill attackRangeFactor and closeRangeFactor.
	EXPECT_FLOAT_EQ(npc->rangeFactorFar, 0.5f);
	EXPECT_EQ(npc->faction, 2);
	EXPECT_FLOAT_EQ(npc->fireRateFactor, 1.5f);
	EXPECT_EQ(npc->stance, 1);
	EXPECT_FLOAT_EQ(npc->viewHalfAngle, 40.0f);
	EXPECT_FLOAT_EQ(npc->nearRadius, 300.0f);
	EXPECT_FLOAT_EQ(npc->viewDistance, 2000.0f);
	EXPECT_FLOAT_EQ(npc->rangeFactorNear, 1.25f);
	// The record has a single health value, which fills both the maximum and the current health.
	EXPECT_EQ(npc->maxHealth, 80);
	EXPECT_EQ(npc->health, 80);
	EXPECT_FLOAT_EQ(npc->attackRangeFactor, 0.9f);
	EXPECT_FLOAT_EQ(npc->closeRangeFactor, 0.3f);
	EXPECT_EQ(npc->spawnValue, 12);
	EXPECT_EQ(npc->sfxRow, 1);
	EXPECT_EQ(npc->weaponIndex, 4);
	EXPECT_EQ(npc->defaultWeaponIndex, 4);
}

TEST_F(CharacterRecordInput, ValuesOutsideTheirTablesBecomeDefaultsWithOneLineEach)
{
	// Each row spoils one field of an otherwise valid tail. The cases sit at the edges of the
	// tables: 30 animation sets, 11 factions, 2 sound rows and 16 weapon slots. Animation set and
	// faction fall back to 0, the others to -1. For the sound row -1 already means none and is
	// accepted, so -2 is the first bad value below.
	const struct
	{
		const char* name;
		std::function<void(SCharacterTail&)> spoil;
		std::function<bool(const NPC&)> defaulted;
		const char* logged;
	} cases[] = {
		{"animation set past the sets", [](SCharacterTail& t) { t.AnimationSet = kSets; },
		 [](const NPC& n) { return n.animation.setIndex == 0; }, "animation set 30"},
		{"negative animation set", [](SCharacterTail& t) { t.AnimationSet = -4; },
		 [](const NPC& n) { return n.animation.setIndex == 0; }, "animation set -4"},
		{"faction 11", [](SCharacterTail& t) { t.Faction = 11; }, [](const NPC& n) { return n.faction == 0; },
		 "faction 11"},
		{"negative faction", [](SCharacterTail& t) { t.Faction = -1; }, [](const NPC& n) { return n.faction == 0; },
		 "faction -1"},
		{"negative behaviour", [](SCharacterTail& t) { t.Behaviour = -7; },
		 [](const NPC& n) { return n.behaviourId == -1; }, "behaviour -7"},
		{"sound row past the rows", [](SCharacterTail& t) { t.SoundRow = 2; },
		 [](const NPC& n) { return n.sfxRow == -1; }, "sound row 2"},
		{"sound row below none", [](SCharacterTail& t) { t.SoundRow = -2; },
		 [](const NPC& n) { return n.sfxRow == -1; }, "sound row -2"},
		{"weapon past the inventory", [](SCharacterTail& t) { t.Weapon = 16; },
		 [](const NPC& n) { return n.weaponIndex == -1 && n.defaultWeaponIndex == -1; }, "weapon 16"},
		{"negative weapon", [](SCharacterTail& t) { t.Weapon = -3; },
		 [](const NPC& n) { return n.weaponIndex == -1; }, "weapon -3"},
	};
	ASSERT_TRUE(tree.writeData("metatypes.gmap", metatypesWithWeapon()));
	ASSERT_TRUE(manager->loadMetatypes("metatypes.gmap"));
	for (const auto& c : cases)
	{
		SCOPED_TRACE(c.name);
		SCharacterTail tail;
		c.spoil(tail);
		LogCapture log(lumora::ELL_WARNING);
		NPC* npc = loadOne(characterRecord(head(8, "Ped_01"), tail));
		ASSERT_NE(npc, nullptr);
		EXPECT_TRUE(c.defaulted(*npc));
		// Exactly one line, so a bad value is neither passed over silently nor reported again by a
		// later step.
		EXPECT_EQ(log.count(lumora::ELL_WARNING), 1u) << log.text();
		EXPECT_TRUE(log.contains(c.logged)) << log.text();
		EXPECT_TRUE(log.contains("entry 0")) << "the line names the record";
		EXPECT_EQ(npc->faction >= 0 && npc->faction < 11, true);
		// Without this the next lookup of Ped_01 could find this round's character instead of the
		// new one.
		destroyObjects();
	}
}

TEST_F(CharacterRecordInput, TheBehaviourOfTheRecordRunsAndOnePastTheTableIsNone)
{
	std::vector<behavior_writer::SBehavior> written(3);
	written[0].Name = "Idle";
	written[1].Name = "Pedestrian";
	written[2].Name = "Shutdown";
	ASSERT_TRUE(tree.writeData("behaviours.bin", behavior_writer::file(written)));
	BehaviorManager* behaviours = BehaviorManager::load("behaviours.bin");
	ASSERT_EQ(behaviours->getCount(), 3);
	// With three behaviours the valid ids are 0 to 2: 1 is inside, 3 is the first one past the end
	// and 40 lies far beyond.
	for (int id : {1, 3, 40})
	{
		SCOPED_TRACE(id);
		SCharacterTail tail;
		tail.Behaviour = id;
		LogCapture log(lumora::ELL_WARNING);
		NPC* npc = loadOne(characterRecord(head(8, "Ped_01"), tail));
		ASSERT_NE(npc, nullptr);
		const bool inside = id < behaviours->getCount();
		EXPECT_EQ(npc->behaviourId, inside ? id : -1);
		const BehaviorState* own = inside ? behaviours->getBehavior(id) : nullptr;
		// For an id outside the table the expected root state is null, so the state machine has
		// nothing to run.
		EXPECT_EQ(npc->getStateMachine()->GetRootState(), own);
		EXPECT_EQ(log.contains("behaviour " + std::to_string(id)), !inside) << log.text();
		if (inside)
		{
			// The override swaps the root state for the shutdown behaviour, and switching it off
			// must bring back the record's own one.
			npc->setBehaviourOverride(true);
			const BehaviorState* shutdown = BehaviorManager::getNamedBehavior(ENB_SHUTDOWN);
			ASSERT_NE(shutdown, nullptr);
			EXPECT_EQ(npc->getStateMachine()->GetRootState(), shutdown);
			EXPECT_EQ(npc->behaviourOverride, 1);
			npc->setBehaviourOverride(false);
			EXPECT_EQ(npc->getStateMachine()->GetRootState(), own);
		}
		destroyObjects();
	}
	BehaviorManager::destroy();
}

TEST_F(CharacterRecordInput, ALevelCharacterLeftEnabledIsActivatedWhenItIsBuilt)
{
	EventDispatcher* dispatcher = EventDispatcher::getInstance();
	for (int flags : {0x3, 0x0})
	{
		SCOPED_TRACE(flags);
		SCharacterTail tail;
		tail.Health = 70;
		NPC* npc = loadOne(characterRecord(head(8, "Ped_01", flags, flags != 0 ? 0 : 2), tail));
		ASSERT_NE(npc, nullptr);
		// Listeners are looked up only after a flush, here and after the destruction, so that
		// changes still waiting in the dispatcher have taken effect.
		dispatcher->flushPending();
		EXPECT_EQ(dispatcher->hasListeners(EVENT_VEHICLE_DESTROYED), flags != 0);
		// Corpse time and health are expected in both rounds, so they must not depend on
		// activation.
		EXPECT_EQ(npc->corpseTime, Character::kCorpseTimeStart);
		EXPECT_EQ(npc->health, 70);
		EXPECT_EQ(npc->attackRequested, flags != 0 ? 1 : 0) << "set by the activation only";
		destroyObjects();
		dispatcher->flushPending();
		EXPECT_FALSE(dispatcher->hasListeners(EVENT_VEHICLE_DESTROYED));
	}
}

TEST_F(CharacterRecordInput, ShortOrNonFiniteRecordsMakeNoCharacter)
{
	const float nan = std::numeric_limits<float>::quiet_NaN();
	const float inf = std::numeric_limits<float>::infinity();
	// The shortened cases below cut this record from the end. Two bytes take half of the last
	// integer. After the string come 19 fields of 4 bytes, 76 in all, so cutting 84 reaches 8
	// bytes further, into the string's own data.
	const std::string whole = characterRecord(head(8, "Ped_01"), SCharacterTail());
	low::SHead far = head(8, "Ped_01");
	// A single bad component is enough to refuse the record; the other coordinates stay valid.
	far.Position[1] = inf;
	low::SHead turned = head(8, "Ped_01");
	turned.Rotation[2] = nan;
	SCharacterTail blind;
	blind.ViewDistance = nan;
	const struct
	{
		const char* name;
		std::string record;
	} cases[] = {
		{"cut before the weapon", whole.substr(0, whole.size() - 2)},
		{"cut inside the discarded string", whole.substr(0, whole.size() - 84)},
		{"an infinite position", characterRecord(far, SCharacterTail())},
		{"a rotation that is not a number", characterRecord(turned, SCharacterTail())},
		{"a view distance that is not a number", characterRecord(head(8, "Ped_01"), blind)},
	};
	for (const auto& c : cases)
	{
		SCOPED_TRACE(c.name);
		LogCapture log(lumora::ELL_WARNING);
		EXPECT_EQ(loadOne(c.record), nullptr);
		// Counts the lists as well, since an object built halfway might exist without being found
		// by name.
		EXPECT_EQ(manager->countObjects(0) + manager->countObjects(1) + manager->countObjects(2), 0);
		EXPECT_GE(log.count(lumora::ELL_WARNING), 1u);
		destroyObjects();
	}
}

} // namespace

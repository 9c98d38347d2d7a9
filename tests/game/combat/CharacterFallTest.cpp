// Falls and landings, vehicle impacts and going down, over figures on a navigation mesh written
// here, a Box2D world, the model cache over a data folder and the stopped engine clock.
#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <memory>

#include "CharacterFallRig.h"
#include "Game/AI/Behavior.h"
#include "Game/AI/BehaviorFile.h"
#include "Game/Player/Player.h"
#include "Game/Scripts/Script.h"
#include "Game/Scripts/ScriptManager.h"
#include "Game/Vehicles/Car.h"
#include "Game/World/NavMesh.h"
#include "fixtures/LogCapture.h"
#include "fixtures/ScriptBankWriter.h"
#include "game/support/StatTable.h"
#include "Game/World/ModelInstance.h"
#include "game/world/SceneNodeManagerFixture.h"
#include "lumora/scene/CEmptySceneNode.h"
#include "physics/b2Body.h"
#include "physics/b2Shape.h"

namespace characterfalltest
{
using lumora::core::vector3df;
using fallrig::Figure;

// Drops, strikes and kills figures on a small navigation mesh and checks state, damage, sounds,
// effects and statistics. updateMotion() takes a fall through verticalState: 1 is the take-off, 2
// falling, 3 to 5 landings from growing heights, and 0 none of these. onVehicleImpact() and die()
// work on the same figures, which record the damage and sounds asked of them. build() must fill
// the category tables before a figure is added, because the figure's category is looked up from
// its metatype. Much of what it sets is static, so the teardown undoes it.
constexpr int kFrameMs = 33;

class CharacterFall : public ::testing::Test
{
protected:
	void SetUp() override { build({"p_water_00.bdae", "blood_puddle.bdae", "p_blood_00.bdae"}); }
	void build(std::initializer_list<const char*> effects)
	{
		PhysicAttributes::createWorld();
		LevelObject::resetModelTables();
		LevelObject::setCategoryOf(fallrig::kNpcMetatype, 8);
		LevelObject::setCategoryOf(fallrig::kPlayerMetatype, 11);
		LevelObject::setCategoryOf(fallrig::kCarMetatype, 3);
		const std::string mesh = fallrig::groundMesh();
		ASSERT_FALSE(mesh.empty());
		ASSERT_TRUE(PhysicAttributes::navMesh().loadFromMemory(mesh.data(), mesh.size(), "ground"))
			<< PhysicAttributes::navMesh().lastError();
		// The water group is a static of Character: the old value is kept here and given back in
		// the teardown, or later tests would see the wrong group as water.
		heldWaterGroup = Character::specialNavGroup;
		Character::specialNavGroup = fallrig::kWater;
		// The cache's device reads the effects: made last, its data folder is the one files come from.
		figures = std::make_unique<fallrig::Rig>();
		cache = std::make_unique<scenenodecache::CacheWorld>(effects);
	}
	void TearDown() override
	{
		// The order follows the pointers: the global one is cleared before the player goes, and
		// the figures, which may still name a car as their last one, go before the cars. Mesh and
		// world go after everything that stands on them.
		Player::currentPlayer = nullptr;
		player.reset();
		figures.reset();
		for (Vehicle* car : cars)
			delete car;
		cars.clear();
		cache.reset();
		Character::specialNavGroup = heldWaterGroup;
		PhysicAttributes::unloadNavMesh();
		PhysicAttributes::destroyWorld();
		LevelObject::resetModelTables();
	}

	Figure& npc(const vector3df& at = vector3df(1000, 1000, 0)) { return figures->add(at); }
	//! The current player, playing a figure.
	Figure& playerFigure(const vector3df& at = vector3df(1000, 1000, 0))
	{
		Figure& body = figures->add(at, fallrig::kPlayerMetatype);
		player = std::make_unique<Player>();
		player->setCharacter(&body);
		Player::currentPlayer = player.get();
		return body;
	}
	//! A car facing -y moving at the speed (km/h).
	Vehicle& car(float kmh)
	{
		cars.push_back(new Car);
		Vehicle& v = *cars.back();
		v.setMetatype(fallrig::kCarMetatype);
		v.setCategory(LevelObject::categoryOf(fallrig::kCarMetatype));
		auto* node = new lumora::scene::CEmptySceneNode();
		v.setSceneNode(node);
		node->drop();
		v.speed = kmh * 1000.0f / 3600.0f;
		return v;
	}
	static float z(Character& c) { return c.LevelObject::getPosition().Z; }
	static int damageOfKind(const Figure& f, int kind)
	{
		// Starts at -1 so that no hit of this kind differs from a hit asked with amount 0, as a
		// fall of exactly 300 does.
		int total = -1;
		for (const Figure::SHit& hit : f.hits)
			if (hit.kind == kind)
				total = (total < 0 ? 0 : total) + hit.amount;
		return total;
	}
	//! Frames of the motion update until the figure stands on the ground again (at most 5 s).
	static void fallUntilLanded(Character& c)
	{
		// States below 3 are not landed yet. 150 frames of 33 ms are 4950 ms, which ends the loop
		// for a figure that does not land.
		for (int frame = 0; frame < 150 && (c.verticalState < 3); ++frame)
			c.updateMotion(kFrameMs);
	}

	std::unique_ptr<scenenodecache::CacheWorld> cache;
	std::unique_ptr<fallrig::Rig> figures;
	std::unique_ptr<Player> player;
	std::vector<Vehicle*> cars;
	std::int32_t heldWaterGroup = 6;
};

TEST_F(CharacterFall, ALandingIsJudgedByTheHeightFallen)
{
	struct SCase
	{
		float fall;
		int state;
		int damage; // of kind 2; -1: none asked
	};
	// 3000 is charged at landing like every fall of 300 or more, before the fatal landing's death.
	for (const SCase c : {SCase{299, 3, -1}, SCase{300, 4, 0}, SCase{2999, 4, 299}, SCase{3000, 5, 300}})
	{
		SCOPED_TRACE(c.fall);
		Figure& f = npc();
		// Falling is set by hand with the figure already at ground height, so a single update
		// lands it and the height fallen is exactly the table's. The damage is (fall - 300) * 300
		// / 2700 cut to a whole number: 2999 gives 299.9, so 299; 300 gives 0, yet the hit is
		// still asked for.
		f.verticalState = 2;
		f.fallDistance = c.fall;
		f.landing = 1;
		f.updateMotion(kFrameMs);
		EXPECT_EQ(f.verticalState, c.state);
		EXPECT_EQ(damageOfKind(f, 2), c.damage);
		EXPECT_EQ(f.fallDistance, 0.0f);
		EXPECT_EQ(f.landing, 0);
		EXPECT_EQ(f.landedFall, c.fall);
		EXPECT_EQ(z(f), 0.0f);
		EXPECT_EQ(f.splashNode, nullptr) << "no splash on dry ground";
	}
}

TEST_F(CharacterFall, AFallIntoDeepWaterCostsNothingSplashesAndTheCharacterThenSwims)
{
	Figure& f = figures->add({10000, 1000, -140}, fallrig::kNpcMetatype, fallrig::kWater);
	f.verticalState = 2;
	// On dry ground this height would cost 300; here the state still becomes 5 but no damage is
	// asked for.
	f.fallDistance = 3000;
	f.updateMotion(kFrameMs);
	EXPECT_EQ(f.verticalState, 5);
	EXPECT_TRUE(f.hits.empty());
	// The sea bed lies at -1000, so ending up at -140 shows that the ground is not what stops the
	// fall.
	EXPECT_FLOAT_EQ(z(f), -140.0f) << "the floor is the swimming depth";
	ASSERT_NE(f.splashNode, nullptr);
	EXPECT_TRUE(f.splashNode->isVisible());
	EXPECT_EQ(f.splashNode->getParent(), f.getSceneNode());

	// Once the landing is over the character floats.
	f.verticalState = 0;
	f.updateMotion(kFrameMs);
	EXPECT_EQ(f.swimming, 1);
	f.updateMotion(kFrameMs);
	EXPECT_FLOAT_EQ(z(f), -140.0f);
}

TEST_F(CharacterFall, SteppingOffALedgeFallsUnderGravityAndLandsWithTheDamageOfThatFall)
{
	Figure& f = npc({1000, 1000, 400});
	f.updateMotion(kFrameMs);
	EXPECT_EQ(f.verticalState, 2);
	EXPECT_EQ(f.landing, 1);
	EXPECT_LT(z(f), 400.0f);
	fallUntilLanded(f);
	ASSERT_EQ(f.verticalState, 4);
	EXPECT_EQ(z(f), 0.0f);
	EXPECT_GT(f.landedFall, 300.0f);
	EXPECT_LE(f.landedFall, 400.0f);
	// The same formula as for the falls set by hand, taken from the height recorded, as steps of
	// 33 ms need not add up to 400: a fall of 390 would give 90 * 300 / 2700 = 10.
	EXPECT_EQ(damageOfKind(f, 2), static_cast<int>((f.landedFall - 300.0f) * 300.0f / 2700.0f));

	// Within 50 units above the ground a character simply stands on it; below it, it is lifted.
	Figure& low = npc({2000, 1000, 40});
	low.updateMotion(kFrameMs);
	EXPECT_EQ(z(low), 0.0f);
	EXPECT_EQ(low.verticalState, 0);
	Figure& sunk = npc({3000, 1000, -30});
	sunk.updateMotion(kFrameMs);
	EXPECT_EQ(z(sunk), 0.0f);
	EXPECT_TRUE(low.hits.empty() && sunk.hits.empty());
}

TEST_F(CharacterFall, AFallLastsThroughTheFrameUpdateUntilItLands)
{
	// No falling or landing clip plays: the frame update leaves the fall to the motion update and
	// clears only the landed state.
	Figure& f = npc({1000, 1000, 400});
	int frames = 0;
	for (; frames < 150 && f.verticalState < 3; ++frames)
	{
		// Both updates run in turn; an updateFrame() that reset state 2 would break off the fall
		// before updateMotion() could land it.
		f.Character::updateFrame(kFrameMs);
		f.updateMotion(kFrameMs);
	}
	EXPECT_GT(frames, 10);
	ASSERT_EQ(f.verticalState, 4);
	EXPECT_GT(f.landedFall, 300.0f);
	EXPECT_EQ(damageOfKind(f, 2), static_cast<int>((f.landedFall - 300.0f) * 300.0f / 2700.0f));
	f.Character::updateFrame(kFrameMs);
	EXPECT_EQ(f.verticalState, 0);
}

TEST_F(CharacterFall, WhatHoldsACharacterUpStopsTheFall)
{
	struct SCase
	{
		const char* what;
		void (*set)(Character&);
	};
	const SCase cases[] = {
		{"no gravity", [](Character& c) { c.gravityEnabled = 0; }},
		{"climbing", [](Character& c) { c.climbing = 1; }},
		{"turned against an obstacle", [](Character& c) { c.bumped = 1; }},
		{"just placed", [](Character& c) { c.teleported = 1; }},
		{"off the mesh", [](Character& c) { c.getPhysicAttributes()->records[0].navTriangle = physics_sentinel::kNoTriangle; }},
	};
	for (const SCase& c : cases)
	{
		SCOPED_TRACE(c.what);
		// The same height as in the ledge test, where a figure starts falling at once, so staying
		// up is owed to the condition set.
		Figure& f = npc({1000, 1000, 400});
		c.set(f);
		f.updateMotion(kFrameMs);
		EXPECT_EQ(z(f), 400.0f);
		EXPECT_EQ(f.verticalState, 0);
		EXPECT_EQ(f.teleported, 0) << "a placement skips one frame only";
	}
	// Off the mesh a fall has nothing to end on: it stops.
	Figure& lost = npc({1000, 1000, 400});
	lost.getPhysicAttributes()->records[0].navTriangle = physics_sentinel::kNoTriangle;
	lost.verticalState = 2;
	lost.fallDistance = 120;
	lost.updateMotion(kFrameMs);
	EXPECT_EQ(lost.verticalState, 0);
	EXPECT_EQ(lost.fallDistance, 0.0f);
}

TEST_F(CharacterFall, ThePlayerWalkingOrRunningOffTheGroundTakesOffForItsJump)
{
	// The player's behaviour plays the jump while the take-off property holds, and the landing's clip
	// while the landing's does.
	struct SCase
	{
		int moving;
		int property;
	};
	for (const SCase c : {SCase{164, 152}, SCase{123, 153}})
	{
		SCOPED_TRACE(c.moving);
		Figure& f = playerFigure({1000, 1000, 400});
		// The clip playing at the edge picks the jump: 164 leads to property 152 and 123 to 153.
		// The figure stays at 400 in state 1 until something moves it on to 2, which the test does
		// by hand.
		ASSERT_TRUE(f.playAnimation(c.moving, 1.0f, 0, 0, 0));
		f.updateMotion(kFrameMs);
		EXPECT_EQ(f.verticalState, 1);
		EXPECT_EQ(z(f), 400.0f) << "the take-off does not move yet";
		EXPECT_EQ(f.propertyValue(c.property), 1);
		// The jump's end lets it fall.
		f.verticalState = 2;
		fallUntilLanded(f);
		EXPECT_EQ(f.verticalState, 4);
		EXPECT_EQ(f.propertyValue(156), 1) << "the hard landing's property";
	}
	// Anyone else walking off simply falls.
	Figure& other = npc({1000, 1000, 400});
	ASSERT_TRUE(other.playAnimation(164, 1.0f, 0, 0, 0));
	other.updateMotion(kFrameMs);
	EXPECT_EQ(other.verticalState, 2);
}

TEST_F(CharacterFall, AVehicleHurtsByTheSpeedOfItsImpact)
{
	struct SCase
	{
		float impactKmh;
		float vehicleKmh;
		bool player;
		int damage; // of kind 8; -1: untouched
		int knock;
	};
	// Both speeds must be high enough: 18 against 60 and 60 against 17 leave the figure alone.
	// From 49 to 50 km/h the damage goes from 30 to 100 and the knock from 3 to 4. The player
	// takes a third in whole numbers, 30 / 3 = 10 and 100 / 3 = 33.
	const SCase cases[] = {
		{18, 60, false, -1, 0}, {60, 17, false, -1, 0}, {49, 49, false, 30, 3},
		{49, 49, true, 10, 3},  {50, 50, false, 100, 4}, {50, 50, true, 33, 4},
	};
	for (const SCase& c : cases)
	{
		SCOPED_TRACE(testing::Message() << c.impactKmh << " km/h, player " << c.player);
		StatTable stats;
		Figure& f = c.player ? playerFigure() : npc();
		Vehicle& v = car(c.vehicleKmh);
		// Head on: the character faces -y, the vehicle comes along +y.
		f.onVehicleImpact(&v, vector3df(0, c.impactKmh * 1000.0f / 3600.0f, 0));
		EXPECT_EQ(damageOfKind(f, 8), c.damage);
		EXPECT_EQ(f.knockDirection, c.knock);
		EXPECT_EQ(f.lastHitVehicle, c.damage < 0 ? nullptr : &v);
		EXPECT_EQ(stats.value(StatTable::kHitByVehicle), c.damage >= 0 && !c.player ? 1 : 0);
		if (c.player && c.damage >= 0)
		{
			EXPECT_EQ(f.sounds, std::vector<int>{13});
		}
	}
}

TEST_F(CharacterFall, TheSameVehicleStrikesOnceAndItsDriverShoutsAtMostEveryTwoSeconds)
{
	Figure& driver = npc({500, 500, 0});
	Vehicle& v = car(80);
	v.driver = &driver;
	Figure& f = npc();
	// Figures face -y, so a velocity along -y strikes from the back and gives knock 2, where head
	// on gave 3 or 4.
	const vector3df fast(0, -30000, 0); // from behind
	f.onVehicleImpact(&v, fast);
	EXPECT_EQ(f.hits.size(), 1u);
	EXPECT_EQ(f.hits[0].source, &driver);
	EXPECT_EQ(f.knockDirection, 2);
	EXPECT_EQ(driver.sounds, std::vector<int>{4});
	EXPECT_EQ(driver.lastVoiceTime, 5000);
	// The figure still has this car as its last one, so the second contact costs nothing.
	f.onVehicleImpact(&v, fast);
	EXPECT_EQ(f.hits.size(), 1u) << "until the vehicle is released";

	// Another victim a second later: struck, but the driver keeps quiet.
	scenenodecache::CacheWorld::setTime(6999);
	// A new figure has no last vehicle, so the strike counts, and just the shout is held back:
	// 6999 is 1999 ms after the one at 5000, while 7000 is the full 2000.
	Figure& next = npc();
	next.onVehicleImpact(&v, fast);
	EXPECT_EQ(next.hits.size(), 1u);
	EXPECT_EQ(driver.sounds.size(), 1u);
	scenenodecache::CacheWorld::setTime(7000);
	Figure& third = npc();
	third.onVehicleImpact(&v, fast);
	EXPECT_EQ(driver.sounds.size(), 2u);

	// Bailing out, changing seats and a velocity that is not a number leave the character be.
	Figure& busy = npc();
	busy.flags |= Character::kFlagBailingOut;
	busy.onVehicleImpact(&v, fast);
	// Assigned and not added, so the bailing-out bit is gone and the transition bit is tested
	// alone.
	busy.flags = Character::kFlagVehicleTransition;
	busy.onVehicleImpact(&v, fast);
	Figure& odd = npc();
	LogCapture log(lumora::ELL_WARNING);
	odd.onVehicleImpact(&v, vector3df(NAN, 0, 0));
	EXPECT_TRUE(busy.hits.empty() && odd.hits.empty());
	EXPECT_EQ(log.count(lumora::ELL_WARNING), 1u);
}

TEST_F(CharacterFall, GoingDownFallsOnFootAndCollapsesWhereItCannotFall)
{
	struct SCase
	{
		const char* what;
		bool animated;
		void (*set)(Character&, Vehicle&);
		int clip;
		std::uint32_t flag;
	};
	// Falling forward takes a figure that is animated, visible, on foot and not already knocked
	// down; failing one of these it collapses with clip 72.
	const SCase cases[] = {
		{"on foot", true, [](Character&, Vehicle&) {}, 89, Character::kFlagFallenForward},
		{"not animated", false, [](Character&, Vehicle&) {}, 72, Character::kFlagCollapsed},
		{"hidden", true, [](Character& c, Vehicle&) { c.getSceneNode()->setVisible(false); }, 72, Character::kFlagCollapsed},
		{"riding", true,
		 [](Character& c, Vehicle& v) {
			 c.vehicle = &v;
			 c.flags |= Character::kDriverFlag;
			 v.driver = &c;
		 },
		 72, Character::kFlagCollapsed},
		{"knocked down", true, [](Character& c, Vehicle&) { c.playAnimation(74, 1.0f, 0, 0, 0); }, 72,
		 Character::kFlagCollapsed},
	};
	for (const SCase& c : cases)
	{
		SCOPED_TRACE(c.what);
		StatTable stats;
		Figure& f = npc();
		// The check below walks the shapes of this body; a zero mask matches no category in Box2D,
		// so nothing collides with the dead.
		f.createBody();
		ASSERT_NE(f.body, nullptr);
		Vehicle& v = car(0);
		c.set(f, v);
		f.die(c.animated, true);
		for (physics::b2Shape* shape = f.body->GetShapeList(); shape != nullptr; shape = shape->GetNext())
			EXPECT_EQ(shape->GetFilterData().maskBits, 0) << "nothing collides with the body";
		EXPECT_EQ(f.animation.base.animationId, c.clip);
		EXPECT_EQ(f.flags & Character::kDeadFlags, c.flag);
		EXPECT_TRUE(f.isDead());
		EXPECT_EQ(f.sounds, std::vector<int>{14});
		// For the rider this shows that dying also frees the seat; in the other cases nobody was
		// driving.
		EXPECT_EQ(v.getDriver(), nullptr);
		EXPECT_EQ(stats.value(StatTable::kKills), 1) << "the death is counted";
		ASSERT_NE(f.bloodNode, nullptr);
		EXPECT_TRUE(f.bloodNode->isVisible());
		EXPECT_EQ(f.bloodNode->getParent(), f.getSceneNode());
		// Down once.
		f.die(true, true);
		EXPECT_EQ(f.sounds.size(), 1u);
		EXPECT_EQ(stats.value(StatTable::kKills), 1) << "and counted once";
	}
}

TEST_F(CharacterFall, TheDeathCryFollowsTheFallAndTheBurnedAndThePlayerAreCountedApart)
{
	struct SCase
	{
		int state;
		std::vector<int> sounds;
	};
	// A hard landing, state 4, adds sound 24 before the death cry 14; after a fatal one, state 5,
	// die() is silent.
	for (const SCase& c : {SCase{0, {14}}, SCase{4, {24, 14}}, SCase{5, {}}})
	{
		SCOPED_TRACE(c.state);
		Figure& f = npc();
		f.verticalState = c.state;
		f.die(false, true);
		EXPECT_EQ(f.sounds, c.sounds);
	}
	// Made after the loop, so its three deaths are not in these counts. The burned figure counts
	// both as a blast kill and as a kill, the player as a death and not as a kill.
	StatTable stats;
	Figure& burned = npc();
	burned.burnCounted = 1;
	burned.die(true, true);
	EXPECT_EQ(stats.value(StatTable::kBlastKills), 1);
	Figure& hero = playerFigure();
	hero.die(true, true);
	EXPECT_EQ(hero.bloodNode, nullptr) << "the player leaves no puddle";
	EXPECT_EQ(stats.value(StatTable::kKills), 1) << "the burned one is a kill";
	EXPECT_EQ(stats.value(StatTable::kPlayerDeaths), 1) << "the player a death";
}

TEST_F(CharacterFall, ACharacterWhoseBehaviourBecomesDieFallsThroughItsRoutine)
{
	// The "Die" behaviour's routine: the fall of its subject, forward and hard.
	using script_bank::SField;
	ScriptBankWriter bank;
	script_bank::SCommand fall;
	fall.Opcode = 2;
	fall.Fields = {SField::flag(1), SField::flag(1), SField::text("Subject")};
	ASSERT_TRUE(bank.addCommand(0, fall)) << bank.error();
	// Banks are read through the game's file system: from the cache device's data folder.
	ASSERT_TRUE(cache->dir.write("ai.bin", bank.bytes()));
	ScriptManager* scripts = ScriptManager::getInstance();
	ASSERT_TRUE(scripts->loadBank("./ai.bin", Script::kAiBank));
	SBehaviorRecord record;
	record.name = "Die";
	record.updateScriptId = 0;
	Behavior dying(record);
	// The bank must be loaded by now: the record names its script by number, and that number is
	// resolved here.
	dying.resolveScripts();
	Figure& f = npc();
	f.setRootBehaviour(&dying);
	f.stepBehaviour(kFrameMs);
	EXPECT_EQ(f.flags & Character::kDeadFlags, Character::kFlagFallenForward);
	EXPECT_EQ(f.animation.base.animationId, 89);
	// One pass: the shared routine is idle again and works on nobody.
	const Script* routine = scripts->getBankScript(Script::kAiBank, 0);
	EXPECT_EQ(routine->getState(), ESS_STOPPED);
	EXPECT_EQ(routine->getPc(), -1);
	EXPECT_EQ(routine->getSubject(), nullptr);
	// The next pass finds it falling and leaves it so.
	f.stepBehaviour(kFrameMs);
	EXPECT_EQ(f.animation.base.animationId, 89);
	// The behaviour is a local of this test while the figure lives until the teardown, so the
	// pointer is taken back first.
	f.setRootBehaviour(nullptr);
	scripts->reset();
}

TEST_F(CharacterFall, TheSharedSprayGoesWhereTheBulletHit)
{
	Figure& a = npc();
	Figure& b = npc();
	a.spawnBloodSpray({10, 20, 30});
	b.spawnBloodSpray({40, 50, 60});
	const SModelResource* spray = nullptr;
	for (int i = 0; i < cache->cache->getResourceCount(); ++i)
		if (cache->cache->getResource(i)->fileName == "./p_blood_00.bdae")
			spray = cache->cache->getResource(i);
	ASSERT_NE(spray, nullptr);
	EXPECT_EQ(spray->inUseCount, 1) << "one node for every character";
	// Looks for the visible instance; its position is that of the second call, which shows that b
	// moved the node a had used.
	lumora::scene::ISceneNode* node = nullptr;
	for (const SModelInstance* instance : spray->instances)
		if (instance->node->isVisible())
			node = instance->node;
	ASSERT_NE(node, nullptr);
	EXPECT_EQ(node->getAbsolutePosition(), vector3df(40, 50, 60));
}

// The same world built with no effect files in the data folder, so the puddle, the spray and the
// splash cannot be loaded.
class CharacterFallWithoutEffects : public CharacterFall
{
protected:
	void SetUp() override { build({}); }
};

TEST_F(CharacterFallWithoutEffects, AMissingEffectIsLeftOutWithOneLineAndTheStateStillChanges)
{
	LogCapture log(lumora::ELL_WARNING);
	// Two rounds, so that a warning given again on the second failure would raise the counts below
	// to 2.
	for (int i = 0; i < 2; ++i)
	{
		Figure& f = npc();
		f.die(true, true);
		EXPECT_EQ(f.flags & Character::kDeadFlags, Character::kFlagFallenForward);
		EXPECT_EQ(f.bloodNode, nullptr);
		f.spawnBloodSpray({0, 0, 0});
		Figure& diver = figures->add({10000, 1000, -140}, fallrig::kNpcMetatype, fallrig::kWater);
		diver.verticalState = 2;
		diver.fallDistance = 500;
		diver.updateMotion(kFrameMs);
		EXPECT_EQ(diver.verticalState, 4);
		EXPECT_EQ(diver.splashNode, nullptr);
	}
	int named[3] = {0, 0, 0};
	// Adds one for each captured line that names the file, so exactly 1 means one warning over
	// both rounds.
	for (const LogCapture::SLine& line : log.lines())
		for (int i = 0; i < 3; ++i)
			named[i] += line.text.find(std::array<const char*, 3>{"blood_puddle", "p_blood_00", "p_water_00"}[i]) !=
						std::string::npos;
	EXPECT_EQ(named[0], 1) << log.text();
	EXPECT_EQ(named[1], 1) << log.text();
	EXPECT_EQ(named[2], 1) << log.text();
}
} // namespace characterfalltest

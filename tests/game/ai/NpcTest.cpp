// What an NPC does when it is hurt, aimed at, killed or disabled, when its vehicle goes, and what
// its burst timer, sight and loot answer.

#include <gtest/gtest.h>

#include "Game/Events/GameEvent.h"
#include "Game/Weapon/Lock.h"
#include "Game/Vehicles/Car.h"
#include "Game/Story/StoryManager.h"
#include "Game/Weapon/Weapon.h"
#include "Game/World/GameObjectManager.h"
#include "Game/World/PhysicAttributes.h"
#include "Game/World/PhysicsBodyData.h"
#include "game/ai/NpcTestSupport.h"
#include "physics/b2Body.h"
#include "physics/b2ShapeDef.h"
#include "physics/b2World.h"

namespace npctest
{
namespace
{
// Allies are decided by the faction table: civilians and police are at 1, the gang at -1 with
// both. The ally's hit has to come first, while the target is still null, to show that it sets
// none.
TEST_F(NpcFixture, AnAllysHitDoesNothing)
{
	VoicedNpc& victim = add(vector3df(0, 0, 0), kCivilians);
	VoicedNpc& ally = add(vector3df(100, 0, 0), kPolice, kCopMetatype);
	VoicedNpc& enemy = add(vector3df(200, 0, 0), kGang);
	EXPECT_EQ(victim.applyDamage(30, 0, &ally), 0);
	EXPECT_EQ(victim.target, nullptr);
	victim.applyDamage(30, 0, &enemy);
	EXPECT_EQ(victim.target, &enemy) << "an enemy's hit makes it the target";
}

// Only NPCs without a name count as ambient; the two named rows expect no points. Every NPC here
// is in the civilian faction, police metatypes included, so the crime follows from the metatype
// and not from the faction.
TEST_F(NpcFixture, ThePlayersHitsOnAmbientNpcsAreCrimes)
{
	const struct
	{
		const char* name;
		int metatype;
		const char* npcName;
		int health;
		int crimePoints; // kind + 1, 0 for none
	} cases[] = {
		{"police killed", kCopMetatype, nullptr, 0, NPC::kCrimeKillPolice + 1},
		{"civilian killed", kCivilianMetatype, nullptr, 0, NPC::kCrimeKillCivilian + 1},
		{"a player model killed", kPlayerModelMetatype, nullptr, 0, 0},
		{"police hurt", kCopMetatype, nullptr, 40, NPC::kCrimeHurtPolice + 1},
		{"civilian hurt", kCivilianMetatype, nullptr, 40, 0},
		{"named police killed", kCopMetatype, "Cop_07", 0, 0},
		{"named police hurt", kCopMetatype, "Cop_07", 40, 0},
	};
	for (const auto& c : cases)
	{
		SCOPED_TRACE(c.name);
		// Points add up over crimes, so each row starts from none. As kind k is worth k + 1
		// points, the total then names the one crime that was reported.
		WantedLevelManager::getInstance()->clear();
		VoicedNpc& npc = add(vector3df(0, 0, 0), kCivilians, c.metatype, c.npcName);
		// The health is set by hand before the hit: with 0 the hit is counted as a killing, with
		// 40 as a wounding.
		npc.health = c.health;
		npc.applyDamage(10, 0, player.get());
		EXPECT_EQ(points(), c.crimePoints);
		// Crime or not, the NPC turns on the player.
		EXPECT_EQ(npc.target, player.get());
	}
	// Nobody's hit is a crime but the player's.
	WantedLevelManager::getInstance()->clear();
	VoicedNpc& cop = add(vector3df(0, 0, 0), kPolice, kCopMetatype);
	VoicedNpc& thug = add(vector3df(50, 0, 0), kGang);
	// This is the state that counted as a police killing in the table above, so only the one who
	// hits makes the difference.
	cop.health = 0;
	cop.applyDamage(10, 0, &thug);
	EXPECT_EQ(points(), 0);
}

// Aiming has two separate results: the crime, which depends on the weapon type and is reported for
// named police as well, and the voice, which plays once for as long as the same aim lasts.
TEST_F(NpcFixture, AimingAFirearmAtPoliceIsACrimeAndTheFirstAimIsVoiced)
{
	Weapon pistol;
	pistol.setType(5);
	player->weapon = &pistol;
	VoicedNpc& cop = add(vector3df(0, 0, 0), kPolice, kCopMetatype, "Cop_07");
	cop.onAimedAt(true, player.get());
	EXPECT_EQ(points(), NPC::kCrimeAimAtPolice + 1) << "named police too";
	// The aim is still held, so the repeated call must not add a second voice; the list is
	// compared as a whole to prove it.
	cop.onAimedAt(true, player.get());
	EXPECT_EQ(cop.voices, std::vector<int>({NPC::kVoiceAimedAt}));
	EXPECT_EQ(cop.aimedBy, player.get());
	// Ending the aim clears aimedBy, which lets the next aim be voiced again.
	cop.onAimedAt(false, player.get());
	EXPECT_EQ(cop.aimedBy, nullptr);
	cop.onAimedAt(true, player.get());
	EXPECT_EQ(cop.voices.size(), 2u) << "a new aim after the lock went is voiced again";

	// Fists and melee weapons are no aim.
	VoicedNpc& other = add(vector3df(0, 0, 0), kPolice, kCopMetatype);
	// The points from the firearm must go first, or the 0 expected below would say nothing about
	// the melee weapon.
	WantedLevelManager::getInstance()->clear();
	// The player holds a pointer to this same weapon, so changing its type changes what the player
	// aims with.
	pistol.setType(2);
	other.onAimedAt(true, player.get());
	EXPECT_EQ(points(), 0);
	EXPECT_TRUE(other.voices.empty());
	EXPECT_EQ(other.aimedBy, nullptr);
}

TEST_F(NpcFixture, MoneyFallsAsItsPickupAndUnderTheLastVehicleAsTheAnimatedOne)
{
	Car car;
	car.setMetatype(kCarMetatype);
	car.setCategory(3);
	car.setFlags(LevelObject::kFlagEnabled);
	car.setPosition(vector3df(1000, 1000, 0)); // facing (0, -1)
	// A 200 x 200 chassis: with the margin 50 across and 150 along, 300 wide and 500 long.
	PhysicAttributes::createWorld();
	// Physics units are 100 world units, so (10, 10) is the car's place at (1000, 1000), and the
	// box's half size of 1 makes the chassis 200 across.
	physics::b2BodyDef chassisDef;
	chassisDef.position.Set(10.0f, 10.0f);
	car.body = PhysicAttributes::world()->CreateBody(&chassisDef);
	physics::b2PolygonDef chassis;
	chassis.SetAsBox(1.0f, 1.0f);
	car.body->CreateShape(&chassis);
	VoicedNpc& npc = add(vector3df(0, 0, 0), kCivilians);
	npc.moneyCarried = 0;
	EXPECT_EQ(npc.moneyPickupMetatype(), -1);
	npc.moneyCarried = 40;
	EXPECT_EQ(npc.moneyPickupMetatype(), NPC::kMoneyPickup);
	// Registration outranks the money carried: the 40 are still there, yet the answer is -1. The
	// list is emptied again because a registered NPC would answer -1 in each case below.
	StoryManager::getInstance()->registeredObjects.push_back(&npc);
	EXPECT_EQ(npc.moneyPickupMetatype(), -1) << "the story's characters keep their money";
	StoryManager::getInstance()->registeredObjects.clear();

	const struct
	{
		vector3df at;
		// The car faces along Y, so its footprint reaches 100 + 50 = 150 from the centre in X and
		// 100 + 150 = 250 in Y. X 1149 is inside and 1151 outside; Y 1251 is outside. The corner
		// at (850, 750) lies exactly on both limits and still counts as under.
		bool under;
	} cases[] = {
		{{1000, 1000, 0}, true}, {{1140, 1240, 0}, true},  {{1149, 1000, 0}, true}, {{1151, 1000, 0}, false},
		{{1000, 1251, 0}, false}, {{850, 750, 0}, true},  {{1000, 700, 0}, false},
	};
	npc.lastHitVehicle = &car;
	for (const auto& c : cases)
	{
		SCOPED_TRACE(testing::Message() << c.at.X << ", " << c.at.Y);
		place(npc, c.at);
		EXPECT_EQ(npc.isUnderLastHitVehicle(), c.under);
		EXPECT_EQ(npc.moneyPickupMetatype(), c.under ? NPC::kMoneyPickupUnderVehicle : NPC::kMoneyPickup);
	}
	// A vehicle out of play has no footprint.
	place(npc, vector3df(1000, 1000, 0));
	car.setFlags(0);
	EXPECT_FALSE(npc.isUnderLastHitVehicle());
	npc.lastHitVehicle = nullptr;
	EXPECT_FALSE(npc.isUnderLastHitVehicle());
	// The body belongs to the physics world and has to go before it. The car lives until the end
	// of the test, so its pointer is cleared as well.
	PhysicAttributes::world()->DestroyBody(car.body);
	car.body = nullptr;
	PhysicAttributes::destroyWorld();
}

// Disabling an NPC has to drop the references to that NPC and no others. Three NPCs separate the
// cases: one that goes, one the player has locked, and one that follows the first.
TEST_F(NpcFixture, DisablingOneNpcKeepsThePlayersLockOnAnother)
{
	GameObjectManager* objects = GameObjectManager::createInstance();
	VoicedNpc& gone = add(vector3df(0, 0, 0), kGang);
	VoicedNpc& locked = add(vector3df(300, 0, 0), kGang);
	VoicedNpc& follower = add(vector3df(600, 0, 0), kGang);
	objects->addObject(&gone, GameObjectManager::kActive);
	objects->addObject(&locked, GameObjectManager::kActive);
	objects->addObject(&follower, GameObjectManager::kActive);
	player->setTarget(&locked);
	Lock::getInstance()->setTarget(&locked);
	follower.target = &gone;
	locked.target = player.get();

	// The player's target and the lock name another NPC, so both must survive, while the
	// follower's target named this one and is cleared.
	gone.disable();
	EXPECT_EQ(player->getTarget(), &locked);
	EXPECT_EQ(Lock::getInstance()->getTarget(), &locked);
	EXPECT_EQ(follower.target, nullptr) << "who followed the disabled NPC forgets it";
	EXPECT_EQ(locked.target, player.get());

	// Now the locked NPC itself goes, and both places that hold the lock must let go of it.
	locked.disable();
	EXPECT_EQ(player->getTarget(), nullptr);
	EXPECT_EQ(Lock::getInstance()->getTarget(), nullptr);
	// The fixture owns the NPCs and they outlive the manager, so they leave its lists before it is
	// destroyed.
	for (LevelObject* object : {static_cast<LevelObject*>(&gone), static_cast<LevelObject*>(&locked),
								static_cast<LevelObject*>(&follower)})
		objects->takeOutOfLists(object);
	GameObjectManager::destroyInstance();
	Lock::destroyInstance();
}

// An NPC can hold a vehicle in six pointers and a driver flag, and either event must clear them
// all. The events only carry the pointer: the car itself stays alive, so both rounds can use the
// same one.
TEST_F(NpcFixture, ARemovedVehicleLeavesNoReferenceBehind)
{
	Car car;
	car.setMetatype(kCarMetatype);
	car.setCategory(3);
	for (GameEventType type : {EVENT_VEHICLE_DESTROYED, EVENT_VEHICLE_BODY_RELEASED})
	{
		SCOPED_TRACE(type);
		// A fresh NPC for each event, with all its references set again. It hears the event
		// because add() activates it.
		VoicedNpc& npc = add(vector3df(0, 0, 0), kCivilians);
		npc.vehicle = &car;
		npc.flags |= Character::kDriverFlag;
		npc.target = &car;
		npc.lastHitVehicle = &car;
		npc.destinationObject = &car;
		npc.vehicleTarget = &car;
		npc.ownVehicle = &car;
		if (type == EVENT_VEHICLE_DESTROYED)
			EventDispatcher::getInstance()->sendEvent(VehicleDestroyedEvent(&car));
		else
			EventDispatcher::getInstance()->sendEvent(VehicleBodyReleasedEvent(&car));
		EXPECT_EQ(npc.vehicle, nullptr);
		EXPECT_EQ(npc.flags & Character::kDriverFlag, 0u);
		EXPECT_EQ(npc.target, nullptr);
		EXPECT_EQ(npc.lastHitVehicle, nullptr);
		EXPECT_EQ(npc.destinationObject, nullptr);
		EXPECT_EQ(npc.vehicleTarget, nullptr);
		EXPECT_EQ(npc.ownVehicle, nullptr);
	}
	// Another vehicle's removal leaves the own one.
	Car other;
	// The rider holds one car while the event names the other, so a handler that cleared its
	// references without comparing would fail here.
	VoicedNpc& rider = add(vector3df(0, 0, 0), kCivilians);
	rider.vehicle = &car;
	rider.target = &car;
	EventDispatcher::getInstance()->sendEvent(VehicleDestroyedEvent(&other));
	EXPECT_EQ(rider.vehicle, &car);
	EXPECT_EQ(rider.target, &car);
}

// On foot a cycle is 500 ms of burst and 1500 ms of pause. Seated, the pause is 5 x 1500 = 7500
// ms, so the next burst comes after 500 + 7500 = 8000 ms.
TEST_F(NpcFixture, BurstsAlternateWithPausesFiveTimesLongerSeated)
{
	VoicedNpc& npc = add(vector3df(0, 0, 0), kPolice, kCopMetatype);
	npc.burstLength = 500;
	npc.burstPause = 1500;
	EXPECT_TRUE(npc.isBurstReady()) << "never stamped";
	constexpr std::uint32_t t = 20000;
	lumora::os::Timer::setTime(t);
	// All cases below are measured from this one stamp. Asking does not renew it; otherwise the
	// question at t + 499 would make t + 500 ready.
	npc.stampTime();
	ASSERT_EQ(npc.shotStamp, 20000);
	const struct
	{
		std::uint32_t at;
		bool onFoot;
		// The burst ends at exactly 500, but the pause includes its last millisecond: on foot 2000
		// is not ready and 2001 is, seated 8000 is not and 8001 is.
		bool seated;
	} cases[] = {
		{t, true, true},			  {t + 499, true, true},	  {t + 500, false, false},
		{t + 2000, false, false},	  {t + 2001, true, false},	  {t + 8000, true, false},
		{t + 8001, true, true},
	};
	Car car;
	for (const auto& c : cases)
	{
		lumora::os::Timer::setTime(c.at);
		SCOPED_TRACE(c.at - t);
		// Seated takes both the vehicle and the driver flag, so the two are set and cleared
		// together.
		npc.vehicle = nullptr;
		npc.flags &= ~Character::kDriverFlag;
		EXPECT_EQ(npc.isBurstReady(), c.onFoot);
		npc.vehicle = &car;
		npc.flags |= Character::kDriverFlag;
		EXPECT_EQ(npc.isBurstReady(), c.seated);
	}
	// The car ends with this test while the fixture keeps the NPC until TearDown, so the NPC must
	// not go on pointing at it.
	npc.vehicle = nullptr;
	npc.flags = 0;
}

//! A physics world where the player stands as a box body; walls are boxes without an owner.
class NpcSightTest : public NpcFixture
{
protected:
	// The base comes first because the box is placed where the player stands.
	void SetUp() override
	{
		NpcFixture::SetUp();
		PhysicAttributes::createWorld();
		playerBody = box(player->getPosition().X, player->getPosition().Y, 30, 30, player.get());
	}
	// The world goes first, while the player named by its body's data still exists.
	void TearDown() override
	{
		PhysicAttributes::destroyWorld();
		NpcFixture::TearDown();
	}
	//! A static box (world units) from the ground to 300 units up.
	physics::b2Body* box(float x, float y, float halfX, float halfY, LevelObject* owner)
	{
		physics::b2BodyDef def;
		def.position.Set(x / 100.0f, y / 100.0f);
		// The body is given no mass, which keeps it static in Box2D.
		physics::b2Body* body = PhysicAttributes::world()->CreateBody(&def);
		// The owner is how a sight line tells the player's box from a wall, which has none.
		body->SetUserData(new PhysicsBodyData(owner, -100.0f, 300.0f, 0.0f, 0.0f, 0, -1, 0.0f, 0.0f));
		physics::b2PolygonDef shape;
		shape.SetAsBox(halfX / 100.0f, halfY / 100.0f);
		body->CreateShape(&shape);
		return body;
	}
	physics::b2Body* playerBody = nullptr;
};

// Within nearRadius the facing does not matter; past it the player must be within viewDistance,
// within viewHalfAngle of the facing, and on a clear line. Each false row fails for one reason.
TEST_F(NpcSightTest, TheNearRadiusIgnoresTheFacingAndTheViewDistanceBoundsTheRest)
{
	// The player stands at the origin; every watcher faces (0, -1).
	const struct
	{
		const char* name;
		vector3df at;
		bool sees;
	} cases[] = {
		{"inside the near radius, behind", {0, -250, 0}, true},
		{"in view ahead", {0, 1500, 0}, true},
		{"beyond the view distance, ahead on a clear line", {0, 2100, 0}, false},
		{"behind, past the near radius", {0, -1000, 0}, false},
		{"outside the half angle", {1000, 200, 0}, false},
	};
	for (const auto& c : cases)
	{
		SCOPED_TRACE(c.name);
		VoicedNpc& watcher = add(c.at, kPolice, kCopMetatype);
		watcher.nearRadius = 300;
		watcher.viewDistance = 2000;
		watcher.viewHalfAngle = 60;
		EXPECT_EQ(watcher.canSeePlayer(), c.sees ? player.get() : nullptr);
	}
	VoicedNpc& walled = add(vector3df(0, 1500, 0), kPolice, kCopMetatype);
	walled.nearRadius = 300;
	walled.viewDistance = 2000;
	walled.viewHalfAngle = 60;
	// A wall 400 wide and 40 thick at Y 700. The same place and the same ranges gave a sighting in
	// the table above, so only the wall can hide the player.
	box(0, 700, 200, 20, nullptr);
	EXPECT_EQ(walled.canSeePlayer(), nullptr) << "a wall between";
}
} // namespace
} // namespace npctest

namespace npctest
{
namespace
{
// Pooled NPCs are used again, so whatever one life leaves behind must be gone before the next:
// spawn() resets the state on the way in, onDeactivate() restores the weapon and clears the
// transient flags on the way out.
TEST_F(NpcFixture, APooledNpcComesBackAsNewAndLeavesWithItsOwnWeapon)
{
	VoicedNpc& npc = add(vector3df(0, 0, 0), kCivilians);
	// The two values differ so that the refill to 80 can only come from maxHealth.
	npc.maxHealth = 80;
	npc.health = 3;
	npc.provoked = 1;
	npc.downTime = 500;
	npc.canReact = 1;
	npc.npcFlags = 0x30000;
	npc.setFlags(0);
	npc.spawn();
	EXPECT_EQ(npc.health, 80);
	EXPECT_EQ(npc.provoked, 0);
	EXPECT_EQ(npc.downTime, 0);
	EXPECT_EQ(npc.canReact, 0);
	EXPECT_EQ(npc.npcFlags, 0u);
	EXPECT_EQ(npc.mayTaunt, 1);

	npc.defaultWeaponIndex = 3;
	// 7 stands for a weapon taken up in play; leaving must bring back the default index 3.
	npc.weaponIndex = 7;
	npc.npcFlags = NPC::kTransientFlags;
	npc.onDeactivate();
	EXPECT_EQ(npc.weaponIndex, 3);
	EXPECT_EQ(npc.npcFlags, 0u);
}

TEST_F(NpcFixture, OnlyALivingDamageableNpcIsATarget)
{
	VoicedNpc& npc = add(vector3df(0, 0, 0), kCivilians);
	EXPECT_TRUE(npc.isTargetable());
	npc.flags |= Character::kFlagCollapsed;
	EXPECT_FALSE(npc.isTargetable()) << "dead";
	// The collapsed flag is cleared first, so that the missing damageable flag alone explains the
	// next refusal.
	npc.flags = 0;
	// setFlags replaces the whole set, which is how the damageable flag from add() is dropped.
	npc.setFlags(LevelObject::kFlagEnabled);
	EXPECT_FALSE(npc.isTargetable()) << "not damageable";

	// A mission marker makes it damageable; death takes the marker away.
	npc.setMissionMarker(true);
	EXPECT_NE(npc.npcFlags & NPC::kMissionMarker, 0u);
	EXPECT_TRUE(npc.isTargetable());
	npc.die(true, true);
	EXPECT_EQ(npc.npcFlags & NPC::kMissionMarker, 0u);
}
} // namespace
} // namespace npctest

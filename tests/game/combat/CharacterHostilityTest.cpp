// Whom characters count as hostile, how they value and pick a target, which vehicle they may
// take, and what they forget when a vehicle leaves the game.
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "Game/Characters/Character.h"
#include "Game/Characters/FactionsManager.h"
#include "Game/Events/GameEvent.h"
#include "Game/Player/Player.h"
#include "Game/Vehicles/Car.h"
#include "Game/Weapon/Weapon.h"
#include "Game/Weapon/WeaponRecord.h"
#include "Game/World/GameObjectManager.h"
#include "Game/World/ObjectRecords.h"
#include "Game/World/PhysicAttributes.h"
#include "Game/World/PhysicsBodyData.h"
#include "physics/b2Body.h"
#include "physics/b2ShapeDef.h"
#include "physics/b2World.h"

namespace characterhostilitytest
{
using lumora::core::vector3df;

// Metatypes decide the category and whether something counts as police. SetUp files the two
// characters under category 8, the two cars under 3 and the boat under 5.
constexpr int kNpcMetatype = 201;
constexpr int kCopMetatype = 90; // a police metatype
constexpr int kCarMetatype = 200;
constexpr int kPoliceCarMetatype = 60;
constexpr int kBoatMetatype = 202;
constexpr int kCivilians = 0;
constexpr int kGang = 2;
constexpr int kPolice = 3;

//! Characters and vehicles in the active list of a fresh object manager, a physics world, and a
//! faction table where civilians and the gang are enemies (relation -1) and the police allies.
class Hostility : public ::testing::Test
{
protected:
	void SetUp() override
	{
		// The world comes first because box() creates bodies in it. TearDown goes the other way
		// round: objects, then walls, then the world.
		PhysicAttributes::createWorld();
		// The model tables are static and outlast a test, so they are reset here before the
		// categories are set, and again in TearDown.
		LevelObject::resetModelTables();
		LevelObject::setCategoryOf(kNpcMetatype, 8);
		LevelObject::setCategoryOf(kCopMetatype, 8);
		LevelObject::setCategoryOf(kCarMetatype, 3);
		LevelObject::setCategoryOf(kPoliceCarMetatype, 3);
		LevelObject::setCategoryOf(kBoatMetatype, 5);
		objects = GameObjectManager::createInstance();
		factions = FactionsManager::getInstance();
		relate(kCivilians, kGang, -1);
		relate(kCivilians, kPolice, 1);
		relate(kGang, kPolice, -1);
	}
	void TearDown() override
	{
		// The weapons belong to this fixture, not to the characters, so each character lets go of
		// its weapon before the manager deletes it.
		for (Character* c : characters)
			c->weapon = nullptr;
		Player::currentPlayer = nullptr;
		GameObjectManager::destroyInstance();
		// A wall has no object to own it, so its user data and body are released here. The data is
		// fetched from the body first, and both must go while the world still exists.
		for (physics::b2Body* wall : walls)
		{
			delete static_cast<PhysicsBodyData*>(wall->GetUserData());
			PhysicAttributes::world()->DestroyBody(wall);
		}
		FactionsManager::destroyInstance();
		PhysicAttributes::destroyWorld();
		LevelObject::resetModelTables();
	}
	void relate(int a, int b, int value)
	{
		// The table holds one value for each ordered pair, so both directions are set to keep the
		// relation mutual.
		factions->setRelation(a, b, value);
		factions->setRelation(b, a, value);
	}
	//! A targetable character of the faction in the active list (the manager owns it).
	template <class T = Character> T& add(const vector3df& at, int faction, int metatype = kNpcMetatype)
	{
		T* c = new T();
		c->setMetatype(metatype);
		c->setCategory(LevelObject::categoryOf(metatype));
		// The damageable flag is what makes a character a possible target; a test that wants one
		// skipped sets the flags again without it.
		c->setFlags(LevelObject::kFlagEnabled | LevelObject::kFlagDamageable);
		c->faction = faction;
		c->setPosition(at);
		// Any clip other than kNoClip counts as animating, which raises the score a candidate gets
		// in scoreTarget().
		c->animation.base.clip = 0; // animating
		objects->addObject(c, GameObjectManager::kActive);
		characters.push_back(c);
		return *c;
	}
	//! The current player, of the given faction, in the active list.
	Player& player(const vector3df& at, int faction)
	{
		// add() files the player under category 8 like any character, so the player's category has
		// to be set afterwards.
		Player& p = add<Player>(at, faction, kNpcMetatype);
		p.setCategory(Character::kPlayerCategory);
		Player::currentPlayer = &p;
		return p;
	}
	//! A weapon of the range in the character's hands (the test owns it).
	void arm(Character& who, int range)
	{
		SWeaponRecord record;
		record.type = 3;
		record.pellets = 1;
		record.damage = 10;
		record.range = range;
		SLevelObjectRecord head;
		head.type = 7;
		weapons.push_back(std::make_unique<Weapon>());
		weapons.back()->initFromRecord(head, record);
		who.weapon = weapons.back().get();
	}
	//! A box of 100 units around the point in the physics world, owned by the object (none: a wall).
	physics::b2Body* box(const vector3df& at, LevelObject* owner, float half = 100.0f)
	{
		physics::b2BodyDef def;
		// The physics world works in hundredths of game units: a car at Y 1000 has its body at 10,
		// and a half width of 100 becomes 1. Z is not used.
		def.position.Set(at.X / 100.0f, at.Y / 100.0f);
		physics::b2Body* body = PhysicAttributes::world()->CreateBody(&def);
		body->SetUserData(new PhysicsBodyData(owner, -1000.0f, 1000.0f, 0.0f, 0.0f, 0, -1, 0.0f, 0.0f));
		physics::b2PolygonDef shape;
		shape.SetAsBox(half / 100.0f, half / 100.0f);
		body->CreateShape(&shape);
		return body;
	}
	//! A vehicle with a body in the active list (the manager owns both).
	Car& car(const vector3df& at, int metatype = kCarMetatype)
	{
		Car* v = new Car();
		v->setMetatype(metatype);
		v->setCategory(LevelObject::categoryOf(metatype));
		v->setFlags(LevelObject::kFlagEnabled);
		v->setPosition(at);
		v->body = box(at, v);
		objects->addObject(v, GameObjectManager::kActive);
		return *v;
	}
	void wall(const vector3df& at) { walls.push_back(box(at, nullptr, 20.0f)); }

	GameObjectManager* objects = nullptr;
	FactionsManager* factions = nullptr;
	// These pointers do not own the characters. Whoever destroys the manager before TearDown must
	// also clear the list, or TearDown would write into deleted characters.
	std::vector<Character*> characters;
	std::vector<std::unique_ptr<Weapon>> weapons;
	std::vector<physics::b2Body*> walls;
};

TEST_F(Hostility, OnlyThePlayerIsHostileBeyond3000Units)
{
	Character& asker = add({0, 0, 0}, kGang);
	Character& near = add({2999, 0, 0}, kCivilians);
	Character& far = add({3100, 0, 0}, kCivilians);
	Character& friendly = add({100, 0, 0}, kGang);
	// At 10000 units the player is more than three times as far away as the enemy at 3100 that is
	// refused, so only being the player can make it hostile.
	Player& p = player({10000, 0, 0}, kCivilians);
	EXPECT_TRUE(asker.isHostileTo(&near));
	EXPECT_FALSE(asker.isHostileTo(&far)) << "an enemy 3100 units away";
	EXPECT_TRUE(asker.isHostileTo(&p)) << "the player at 10000 units";
	EXPECT_FALSE(asker.isHostileTo(&friendly)) << "the own faction";
	EXPECT_FALSE(asker.isHostileTo(nullptr));
	relate(kCivilians, kGang, 0);
	EXPECT_FALSE(asker.isHostileTo(&p)) << "a neutral player";
	// A faction outside the table is nobody's enemy (logged by the table).
	relate(kCivilians, kGang, -1);
	// This character is within 3000 units and was hostile above, so the faction number alone turns
	// the answer.
	near.faction = 11;
	EXPECT_FALSE(asker.isHostileTo(&near));
	asker.faction = -1;
	EXPECT_FALSE(asker.isHostileTo(&p));
}

TEST_F(Hostility, ACandidatesScoreIsItsProductShiftedByTheRelation)
{
	// The expected scores are a product minus the relation. Civilians and the gang stand at -1, so
	// 2.5 is 1.5 + 1. Driving halves the product (0.75 + 1), each targeting link multiplies it by
	// 1.5 (both: 3.375 + 1), not animating quarters it (0.375 + 1), and health 25 or dying makes
	// it zero, leaving 1.
	Character& asker = add({0, 0, 0}, kCivilians);
	Car& ride = car({5000, 0, 0});
	struct SCase
	{
		const char* what;
		// The lambdas capture nothing, which lets them convert to this plain function pointer;
		// whatever a case changes has to come in as a parameter.
		void (*shape)(Character& candidate, Character& asker, LevelObject& ride);
		float score;
	};
	const SCase cases[] = {
		{"health 26, on foot, animating, faction 2", [](Character&, Character&, LevelObject&) {}, 2.5f},
		{"health 25", [](Character& c, Character&, LevelObject&) { c.health = 25; }, 1.0f},
		{"driving", [](Character& c, Character&, LevelObject& v) { c.vehicle = &v; c.flags |= Character::kDriverFlag; }, 1.75f},
		{"a passenger", [](Character& c, Character&, LevelObject& v) { c.vehicle = &v; c.flags |= Character::kPassengerFlag; }, 1.75f},
		{"a driver's bit without a vehicle", [](Character& c, Character&, LevelObject&) { c.flags |= Character::kDriverFlag; }, 2.5f},
		{"the asker's target", [](Character& c, Character& a, LevelObject&) { a.target = &c; }, 3.25f},
		{"targeting the asker", [](Character& c, Character& a, LevelObject&) { c.target = &a; }, 3.25f},
		{"both", [](Character& c, Character& a, LevelObject&) { a.target = &c; c.target = &a; }, 4.375f},
		{"not animating", [](Character& c, Character&, LevelObject&) { c.animation.base.clip = AnimationRequest::kNoClip; }, 1.375f},
		{"dying", [](Character& c, Character&, LevelObject&) { c.dying = 1; }, 1.0f},
	};
	for (const SCase& c : cases)
	{
		SCOPED_TRACE(c.what);
		// Each case gets a new candidate, so its changes cannot reach the next one. The asker is
		// shared, which is why its target is reset below.
		Character& candidate = add({100, 0, 0}, kGang);
		candidate.health = 26;
		asker.target = nullptr;
		c.shape(candidate, asker, ride);
		EXPECT_FLOAT_EQ(asker.scoreTarget(&candidate), c.score);
	}
	// Faction 1 scores by the relation alone; the player counts double.
	relate(kCivilians, 1, -2);
	Character& faction1 = add({100, 0, 0}, 1);
	// The product is zero here, so the relation of -2 alone gives 2.
	EXPECT_FLOAT_EQ(asker.scoreTarget(&faction1), 2.0f);
	Player& p = player({100, 0, 0}, kGang);
	// The doubling applies to the product and not to the shift: 1.5 x 2 + 1 = 4.
	EXPECT_FLOAT_EQ(asker.scoreTarget(&p), 4.0f);
}

TEST_F(Hostility, TheBestTargetWeighsRangeFacingAndScoreAndKeepsTheFirstOfEquals)
{
	// Without a model the asker faces (0, -1, 0).
	Character& asker = add({0, 0, 0}, kCivilians);
	arm(asker, 1000);
	// East and west lie square to the facing and equally far away, so both are worth (1000/500)^2
	// x 1 x 2.5 = 10, and only the list order decides.
	Character& east = add({500, 0, 0}, kGang);
	Character& west = add({-500, 0, 0}, kGang);
	EXPECT_EQ(asker.findHostileTarget(), &east) << "equal values: the first in the list";
	east.faction = kCivilians;
	EXPECT_EQ(asker.findHostileTarget(), &west) << "the own faction is no candidate";
	east.faction = kGang;
	// Straight ahead the facing factor is 2, so at 600 units this one is worth about 2.78 x 2 x
	// 2.5 = 13.9 against 10 for the other two.
	Character& ahead = add({0, -600, 0}, kGang);
	EXPECT_EQ(asker.findHostileTarget(), &ahead) << "(1000/600)^2 x 2 beats (1000/500)^2 x 1";
	ahead.setFlags(LevelObject::kFlagEnabled);
	EXPECT_EQ(asker.findHostileTarget(), &east) << "one that cannot be targeted is skipped";
	// The ally stands nearer than any enemy and straight ahead, so neither range nor facing can be
	// what rules it out.
	Character& ally = add({0, -100, 0}, kPolice);
	(void)ally;
	EXPECT_EQ(asker.findHostileTarget(), &east) << "allies are skipped";
	Car& ride = car({0, -50, 0});
	(void)ride;
	EXPECT_EQ(asker.findHostileTarget(), &east) << "vehicles are no candidates";

	// The value is finite for a candidate at the asker's own position: one unit away, no facing.
	Character& onTop = add({0, 0, 0}, kGang);
	const float value = asker.targetValue(&onTop);
	EXPECT_TRUE(std::isfinite(value));
	// The distance of 0 is taken as 1, giving (1000/1)^2, the facing factor is the neutral 1, and
	// 2.5 is the usual score of a gang member.
	EXPECT_FLOAT_EQ(value, 1000.0f * 1000.0f * 1.0f * 2.5f);
	EXPECT_EQ(asker.findHostileTarget(), &onTop);
}

TEST_F(Hostility, ThePlayerIsAppendedForOthersButNeverForAPlayerCharacter)
{
	Character& gangster = add({0, 0, 0}, kGang);
	arm(gangster, 1000);
	// The player is 20000 units away while the weapon reaches 1000, so the range lowers a
	// candidate's value but does not exclude it.
	Player& p = player({0, -20000, 0}, kCivilians);
	objects->unlinkObject(&p); // only the append can find it now
	EXPECT_EQ(gangster.findHostileTarget(), &p);
	gangster.setCategory(Character::kPlayerCategory);
	EXPECT_EQ(gangster.findHostileTarget(), nullptr) << "object type 11 never appends the player";
	gangster.setCategory(8);
	relate(kCivilians, kGang, 0);
	EXPECT_EQ(gangster.findHostileTarget(), nullptr) << "no candidates";
	// The manager deletes only what it holds, so the unlinked player goes back into the list
	// before TearDown.
	objects->addObject(&p, GameObjectManager::kActive);
}

TEST_F(Hostility, TheNearestUsableVehicleInSight)
{
	struct SCase
	{
		const char* what;
		bool police;
		bool forbidOccupied;
		void (*shape)(Car& nearCar, Car& farCar, Character& other, Character& asker);
		int expected; // 0 none, 1 the near car, 2 the far one
	};
	const SCase cases[] = {
		{"the nearer of two", false, false, [](Car&, Car&, Character&, Character&) {}, 1},
		{"a dead one is passed", false, false, [](Car& n, Car&, Character&, Character&) { n.setHealth(0); }, 2},
		{"a named one is passed", false, false, [](Car& n, Car&, Character&, Character&) { n.setName("Taxi_00"); }, 2},
		{"unless it is the own", false, false,
		 [](Car& n, Car&, Character&, Character& a) { n.setName("Taxi_00"); a.ownVehicle = &n; }, 1},
		{"a boat is passed", false, false, [](Car& n, Car&, Character&, Character&) { n.setCategory(5); }, 2},
		{"a helicopter is passed", false, false, [](Car& n, Car&, Character&, Character&) { n.setCategory(6); }, 2},
		{"an NPC's car may be taken", false, false, [](Car& n, Car&, Character& o, Character&) { n.setDriver(&o); }, 1},
		{"unless occupied ones are forbidden", false, true, [](Car& n, Car&, Character& o, Character&) { n.setDriver(&o); }, 2},
		{"an escorted one counts as occupied", false, true,
		 [](Car& n, Car&, Character& o, Character&) { o.setMetatype(kCopMetatype); n.setReservedBy(&o); }, 2},
		{"a claim by a civilian does not", false, true, [](Car& n, Car&, Character& o, Character&) { n.setReservedBy(&o); }, 1},
		{"the player's car is never taken", false, false,
		 [](Car& n, Car&, Character& o, Character&) {
			 // The cast is valid because the loop below creates this character as a Player.
			 Player::currentPlayer = static_cast<Player*>(&o);
			 n.setDriver(&o);
		 },
		 2},
		{"another player's is", false, false, [](Car& n, Car&, Character& o, Character&) { n.setDriver(&o); }, 1},
		{"police only take police cars", true, false, [](Car&, Car& f, Character&, Character&) { f.setMetatype(kPoliceCarMetatype); }, 2},
		{"none but civilian cars", true, false, [](Car&, Car&, Character&, Character&) {}, 0},
		{"and never an occupied police car", true, false,
		 [](Car& n, Car& f, Character& o, Character&) {
			 // With both cars police cars, the driver is the only thing that can send the search
			 // past the nearer one.
			 n.setMetatype(kPoliceCarMetatype);
			 f.setMetatype(kPoliceCarMetatype);
			 n.setDriver(&o);
		 },
		 2},
	};
	for (const SCase& c : cases)
	{
		SCOPED_TRACE(c.what);
		// Every case starts with a new manager, so cars and characters of earlier cases cannot be
		// found by the search.
		GameObjectManager::destroyInstance();
		Player::currentPlayer = nullptr;
		// The old characters went with the manager, and TearDown would otherwise still write to
		// them.
		characters.clear();
		objects = GameObjectManager::createInstance();
		Character& asker = add({0, 0, 0}, kCivilians, c.police ? kCopMetatype : kNpcMetatype);
		Player& other = add<Player>({5000, 5000, 0}, kCivilians);
		Player::currentPlayer = nullptr; // only the case that says so makes it the player
		// The cars stand on opposite sides of the asker, so neither body blocks the line of sight
		// to the other.
		Car& nearCar = car({0, 1000, 0});
		Car& farCar = car({0, -2000, 0});
		c.shape(nearCar, farCar, other, asker);
		LevelObject* expected = c.expected == 1 ? &nearCar : c.expected == 2 ? &farCar : nullptr;
		EXPECT_EQ(asker.findNearestVehicle(c.forbidOccupied), expected);
		// The car lets go of the character before the next round destroys both, in whatever order
		// the manager does it.
		nearCar.setDriver(nullptr);
		nearCar.setReservedBy(nullptr);
	}
}

TEST_F(Hostility, AVehicleBehindAWallIsNotReturnedEvenWhenNearest)
{
	Character& asker = add({0, 0, 0}, kCivilians);
	Car& hidden = car({0, 1000, 0});
	car({0, -2000, 0});
	// The wall covers Y 480 to 520, between the asker and the near car at 1000. The search settles
	// on the nearest usable vehicle first and then tests the sight to that one alone, so a blocked
	// view gives null rather than the far car. A dead car drops out before that choice.
	wall({0, 500, 0});
	EXPECT_EQ(asker.findNearestVehicle(false), nullptr);
	hidden.setHealth(0);
	EXPECT_NE(asker.findNearestVehicle(false), nullptr) << "with the hidden one dead, the far one is nearest";
}

TEST_F(Hostility, EnteringAndTheVehicleTargetStoreTheRide)
{
	Character& walker = add({0, 0, 0}, kCivilians);
	Character& onFoot = add({100, 0, 0}, kCivilians);
	Character& driver = add({200, 0, 0}, kCivilians);
	Car& plain = car({0, 1000, 0});
	Car& named = car({0, 2000, 0});
	named.setName("Van_00");
	driver.vehicle = &plain;
	driver.flags |= Character::kDriverFlag;

	// A target is set beforehand so that the null below shows the call clearing it, not merely
	// leaving it empty.
	walker.vehicleTarget = &plain;
	walker.setVehicleTarget(&onFoot);
	EXPECT_EQ(walker.getVehicleTarget(), nullptr) << "a character on foot stands for no vehicle";
	walker.setVehicleTarget(&driver);
	EXPECT_EQ(walker.getVehicleTarget(), &plain);

	walker.requestEnterVehicle(&plain);
	EXPECT_EQ(walker.ownVehicle, nullptr) << "an unnamed vehicle is not kept as the own";
	EXPECT_EQ(walker.getVehicleTarget(), &plain);
	EXPECT_EQ(walker.aiFlags & Character::kAiEnterVehicle, Character::kAiEnterVehicle);
	// A second request replaces the vehicle target of the first. The name is what also makes this
	// one the character's own vehicle.
	walker.requestEnterVehicle(&named);
	EXPECT_EQ(walker.ownVehicle, &named);
	EXPECT_EQ(walker.getVehicleTarget(), &named);
}

TEST_F(Hostility, AVehicleLeavingTheGameIsForgotten)
{
	Car& gone = car({0, 1000, 0});
	Car& kept = car({0, 2000, 0});
	struct SCase
	{
		const char* what;
		GameEventType type;
		std::uint32_t seat;
		bool vehicleKept;
	};
	const SCase cases[] = {
		{"destroyed, riding", EVENT_VEHICLE_DESTROYED, Character::kPassengerFlag, false},
		{"body released, on foot", EVENT_VEHICLE_BODY_RELEASED, 0, false},
		{"destroyed, driving it", EVENT_VEHICLE_DESTROYED, Character::kDriverFlag, true},
	};
	for (const SCase& c : cases)
	{
		SCOPED_TRACE(c.what);
		// Two characters hold the same four links, one to the car that leaves and one to the car
		// that stays, and both get the same event. This shows that the handler compares the
		// vehicle before it forgets anything.
		Character& who = add({0, 0, 0}, kCivilians);
		who.target = &gone;
		who.lastHitVehicle = &gone;
		who.vehicle = &gone;
		who.flags |= c.seat;
		who.setDestinationObject(&gone);
		Character& other = add({0, 0, 0}, kCivilians);
		other.target = &kept;
		other.lastHitVehicle = &kept;
		other.vehicle = &kept;
		other.setDestinationObject(&kept);
		if (c.type == EVENT_VEHICLE_DESTROYED)
		{
			// The events are handed over directly and the car itself stays alive, so the pointers
			// can still be compared afterwards.
			who.onObjectRemoved(VehicleDestroyedEvent(&gone));
			other.onObjectRemoved(VehicleDestroyedEvent(&gone));
		}
		else
		{
			who.onObjectRemoved(VehicleBodyReleasedEvent(&gone));
			other.onObjectRemoved(VehicleBodyReleasedEvent(&gone));
		}
		EXPECT_EQ(who.target, nullptr);
		EXPECT_EQ(who.lastHitVehicle, nullptr);
		// The driver of a destroyed vehicle keeps its vehicle pointer, though its target, last hit
		// vehicle and destination are dropped like anyone else's.
		EXPECT_EQ(who.vehicle, c.vehicleKept ? &gone : nullptr);
		EXPECT_EQ(who.getDestinationObject(), nullptr);
		EXPECT_EQ(other.target, &kept) << "another vehicle's event";
		EXPECT_EQ(other.lastHitVehicle, &kept);
		EXPECT_EQ(other.vehicle, &kept);
		EXPECT_EQ(other.getDestinationObject(), &kept);
		// The rides were only set as pointers, without entering, so they are taken back by hand
		// before the manager deletes the characters and cars.
		who.vehicle = nullptr;
		other.vehicle = nullptr;
	}
	// Any other event names no object.
	Character& who = add({0, 0, 0}, kCivilians);
	who.target = &gone;
	who.onObjectRemoved(GameEvent(EVENT_ALERT));
	EXPECT_EQ(who.target, &gone);
}

} // namespace characterhostilitytest

/*
 * Checks when and where the spawner lets an object out of the pool, and what state the object has
 * afterwards. canSpawnMore covers the caps, canSpawnAt the place, and spawnAt takes a pooled
 * object and puts it into the world; updateGroup ties them to a group's timer in the last case.
 * The cases drive these through the world override, the camera's frame and the manager's type
 * counts. Places are added by hand with place, since most groups here are loaded with an empty box
 * and no points.
 */
#include <gtest/gtest.h>

#include "Game/Characters/Character.h"
#include "Game/Spawning/SpawnKindProfile.h"
#include "Game/Vehicles/Car.h"
#include "game/support/RecordedCalls.h"
#include "game/spawning/SpawnFixture.h"
#include "lumora/scene/CEmptySceneNode.h"

namespace spawner_test
{
using namespace spawning;

//! The camera at the origin looking east: near point (1000, 0), near B (1700, 0), far A (3039, 0),
//! far B (3900, 0).
class SpawnerFixture : public SpawnFixture
{
protected:
	// The cases change fields of world and then call this before they ask the spawner again.
	void apply() { spawner->setWorldOverride(&world); }
	void lookEast(int dtMs = 0) { look({0, 0, 0}, {1, 0, 0}, dtMs); }
	//! A place of the group, with the rotation of a heading.
	SpawnRecord& place(SpawnGroup& g, const vector3df& at, float heading = 0.0f)
	{
		SpawnRecord record;
		record.position = at;
		record.rotation = LevelObject::eulerToQuaternion({0, 0, heading});
		g.records.push_back(record);
		// push_back may move the whole vector, so the pointers are rebuilt from the start. For the
		// same reason a reference returned by an earlier call must not be used after another place
		// on the same group.
		g.recordPointers.clear();
		for (SpawnRecord& r : g.records)
			g.recordPointers.push_back(&r);
		return g.records.back();
	}
	//! An enabled object of list 0 at the position.
	LevelObject* standing(int metatype, const vector3df& at)
	{
		LevelObject* object = manager->spawnFromMetatype(metatype);
		EXPECT_NE(object, nullptr);
		manager->addObject(object, GameObjectManager::kActive);
		object->enable();
		object->setPosition(at);
		return object;
	}
	//! The facing a model shows under the heading.
	static vector3df facingOf(float heading)
	{
		LevelObject probe;
		auto* node = new lumora::scene::CEmptySceneNode();
		probe.setSceneNode(node);
		// The probe holds its own reference to the node, so giving up the one from new leaves the
		// node alive for the lines below.
		node->drop();
		probe.setRotation(LevelObject::eulerToQuaternion({0, 0, heading}));
		node->updateAbsolutePosition(false);
		return probe.getDirection();
	}
};

TEST_F(SpawnerFixture, CapsFollowTheDayPhaseAndTheProfileCaps)
{
	ASSERT_TRUE(templates({{20, "Car"}}));
	loadLevel({groupRecord("Car_Night", 3, {20}, {}, {}, 10, -1)});
	SpawnGroup& g = *group(0);
	const struct
	{
		bool night;
		int dayCap, carCap, live;
		bool more;
	} cases[] = {
		{true, 10, 6, 3, true},  {true, 10, 6, 4, false}, {true, 10, 2, 1, true},  {true, 10, 2, 2, false},
		{false, 10, 5, 4, true}, {false, 10, 5, 5, false}, {false, 3, 5, 2, true}, {false, 3, 5, 3, false},
	};
	// By day the smaller of dayCap and carCap decides: 10 and 5 stop at 5 live cars, 3 and 5 stop
	// at 3. At night the same dayCap of 10 no longer allows that many: with a carCap of 6 the
	// group stops at 4, and a carCap of 2 still holds it at 2.
	for (const auto& c : cases)
	{
		SCOPED_TRACE(testing::Message() << c.night << " " << c.dayCap << " " << c.carCap << " " << c.live);
		g.dayCap = c.dayCap;
		world.night = c.night;
		world.carCap = c.carCap;
		apply();
		// Only the type count is raised, without real cars, and it is lowered again below so that
		// the next row starts from zero.
		for (int i = 0; i < c.live; ++i)
			manager->incrementTypeCount(3);
		EXPECT_EQ(spawner->canSpawnMore(g), c.more);
		for (int i = 0; i < c.live; ++i)
			manager->decrementTypeCount(3);
	}
}

TEST_F(SpawnerFixture, EightLiveAmbientObjectsStopEverySpawnOfThoseKinds)
{
	ASSERT_TRUE(templates({{101, "Ped"}, {31, "Train"}, {50, "Seat"}}));
	loadLevel({groupRecord("Ped_G", 8, {101}, {}, {}, 20, 20), groupRecord("Train_G", 16, {31}, {}, {}, 3, 3)});
	// The group's caps and this one are 20, well above the 5 pedestrians counted below, so a
	// refusal can only come from the limit shared with the 3 cars: 5 + 3 = 8.
	world.pedestrianCap = 20;
	apply();
	for (int i = 0; i < 5; ++i)
		manager->incrementTypeCount(8);
	for (int i = 0; i < 3; ++i)
		manager->incrementTypeCount(3);
	EXPECT_FALSE(spawner->canSpawnMore(*group(0)));
	EXPECT_EQ(spawner->liveAmbientCount(), 8);
	EXPECT_TRUE(spawner->canSpawnMore(*group(1))) << "kind 16 counts only its own";
	LevelObject* seat = standing(50, {});
	// The manager owns what its lists hold.
	auto* driver = new Character();
	manager->addObject(driver, GameObjectManager::kActive);
	driver->setCategory(8);
	driver->flags |= Character::kDriverFlag;
	// The type counts stay as they were and the seated driver takes one off, 8 - 1 = 7, which
	// opens the group again.
	driver->setVehicle(seat);
	EXPECT_TRUE(spawner->canSpawnMore(*group(0))) << "a seated driver is not counted";
	EXPECT_EQ(spawner->liveAmbientCount(), 7);
	for (int i = 0; i < 3; ++i)
		manager->incrementTypeCount(16);
	EXPECT_FALSE(spawner->canSpawnMore(*group(1)));
}

TEST_F(SpawnerFixture, PoliceMetatypesWaitForTheirWantedLevel)
{
	const int gated[] = {61, 91, 92, 190, 191};
	std::map<int, std::string> names;
	std::vector<std::string> records;
	for (int i = 0; i < 5; ++i)
	{
		names[gated[i]] = "Pol" + std::to_string(gated[i]);
		names[150 + i] = "Gq" + std::to_string(i);
		// Each group lists nothing but its gated metatype, so spawnAt has no other candidate to
		// fall back on and a null result shows the gate at work.
		records.push_back(groupRecord("Gq" + std::to_string(i) + "_G", 3, {gated[i]}, {}, {}));
	}
	ASSERT_TRUE(templates(names));
	loadLevel(records);
	const struct
	{
		int group, wanted;
		bool spawns;
	} cases[] = {{0, 2, false}, {0, 3, true},  {1, 3, false}, {1, 4, true}, {2, 3, false},
				 {2, 4, true},  {3, 4, false}, {3, 5, true},  {4, 4, false}, {4, 5, true}};
	for (const auto& c : cases)
	{
		SCOPED_TRACE(testing::Message() << gated[c.group] << " at " << c.wanted);
		world.wantedLevel = c.wanted;
		apply();
		// Set anew for each row, so that a unit spawned in one row does not carry over into the
		// next.
		spawner->setPoliceBudget(5);
		SpawnRecord record;
		LevelObject* made = spawner->spawnAt(*group(c.group), record);
		EXPECT_EQ(made != nullptr, c.spawns);
		if (made != nullptr)
		{
			EXPECT_EQ(made->getMetatypeByte(), gated[c.group]);
		}
	}
}

TEST_F(SpawnerFixture, AtWantedLevelZeroOnePoliceUnitOutStopsFurtherPolice)
{
	ASSERT_TRUE(templates({{60, "Cop"}, {151, "Beat"}}));
	loadLevel({groupRecord("Beat_G", 8, {60}, {}, {})});
	LevelObject::setCategoryOf(60, 8);
	SpawnRecord record;
	spawner->setPoliceBudget(1);
	// With none out about half the draws succeed, so one refusal proves little. Twenty in a row by
	// chance would be about one in a million.
	for (int i = 0; i < 20; ++i)
		EXPECT_EQ(spawner->spawnAt(*group(0), record), nullptr);
	spawner->setPoliceBudget(0);
	LevelObject* made = nullptr;
	for (int i = 0; i < 20 && made == nullptr; ++i)
		made = spawner->spawnAt(*group(0), record);
	ASSERT_NE(made, nullptr) << "with none out, half the draws let one go";
	// The number counts police units that are out, not units still allowed: it rises with a spawn
	// and falls when the unit is removed.
	EXPECT_EQ(spawner->getPoliceBudget(), 1);
	for (int i = 0; i < 20; ++i)
		EXPECT_EQ(spawner->spawnAt(*group(0), record), nullptr);
	manager->removeObject(made);
	EXPECT_EQ(spawner->getPoliceBudget(), 0) << "a police unit back in the pool frees the budget";
	EXPECT_EQ(spawner->pooledCount(60), 3);
}

TEST_F(SpawnerFixture, WantedPedestrianGroupsTurnTheirOddCandidatesIntoPolice)
{
	ASSERT_TRUE(templates({{90, "CopA"}, {196, "CopB"}, {160, "Walk"}}));
	loadLevel({groupRecord("Walk_G", 8, {101, 102, 103, 104}, {}, {})});
	// Metatype 196 has no fixed count, so its objects are pooled by hand. The group's own 101 to
	// 104 have no templates and are never pooled, which leaves the police objects as the only ones
	// that can come out.
	for (int i = 0; i < 3; ++i)
		spawner->addToPool(manager->createFromMetatype(196));
	world.wantedLevel = 3;
	apply();
	SpawnRecord record;
	for (int n = 1; n <= 3; ++n)
	{
		LevelObject* made = spawner->spawnAt(*group(0), record);
		ASSERT_NE(made, nullptr) << n;
		EXPECT_TRUE(made->getMetatypeByte() == 90 || made->getMetatypeByte() == 196) << int(made->getMetatypeByte());
		EXPECT_EQ(spawner->getPoliceBudget(), n);
	}
	EXPECT_EQ(spawner->spawnAt(*group(0), record), nullptr) << "three units out: no more at level 3";
	// Neither 190 nor 91 has a template here: the pick yields a number and does not depend on an
	// object being ready. The braces fix the order of the two calls.
	const int picks[] = {spawner->pickPoliceMetatype(*group(0), 5), spawner->pickPoliceMetatype(*group(0), 4)};
	EXPECT_EQ(picks[0], 190);
	EXPECT_EQ(picks[1], 91);
}

TEST_F(SpawnerFixture, RelaxedRulesTakeNearPlacesAtAnyHeightAndIgnoreOccupancy)
{
	ASSERT_TRUE(templates({{20, "Car"}, {41, "Box"}}));
	loadLevel({groupRecord("Car_G", 3, {20}, {}, {})});
	apply();
	lookEast();
	SpawnGroup& g = *group(0);
	const SpawnRecord& near = place(g, {1000, 0, 1000}, 0.0f);
	world.observer = near.position;
	apply();
	standing(41, {1000, 100, 0});
	EXPECT_FALSE(spawner->canSpawnAt(g, near));
	spawner->relaxSpawnRules(0.25f);
	EXPECT_EQ(spawner->getRelaxTime(), 250);
	EXPECT_TRUE(spawner->canSpawnAt(g, near));
	spawner->collectCandidates(g);
	EXPECT_EQ(g.candidates.size(), 1u) << "any distance from point A while relaxed";
	// The camera's frame time counts the relaxed period down: 250 - 249 leaves 1 ms, and the next
	// millisecond brings the normal rules back.
	lookEast(249);
	EXPECT_TRUE(spawner->canSpawnAt(g, near));
	lookEast(1);
	EXPECT_FALSE(spawner->canSpawnAt(g, near));
	spawner->collectCandidates(g);
	EXPECT_TRUE(g.candidates.empty());
}

TEST_F(SpawnerFixture, PlacesWithin300UnitsOfTheReferenceHeightPass)
{
	ASSERT_TRUE(templates({{101, "Ped"}}));
	loadLevel({groupRecord("Ped_G", 8, {101}, {}, {})});
	lookEast();
	SpawnGroup& g = *group(0);
	const struct
	{
		float z;
		bool passes;
	} cases[] = {{299.0f, true}, {300.0f, false}, {-299.9f, true}, {-300.0f, false}, {0.0f, true}};
	// The height limit is strict on both sides. At x = 3200 the distances hold for class 0, 2200
	// from point A with at least 2000 needed and 1500 from point B with at most 3000 allowed, so
	// only z decides.
	for (const auto& c : cases)
		EXPECT_EQ(spawner->canSpawnAt(g, place(g, {3200, 0, c.z})), c.passes) << c.z;
	EXPECT_FALSE(spawner->canSpawnAt(g, place(g, {2999, 0, 0}))) << "within 2000 of point A";
	EXPECT_FALSE(spawner->canSpawnAt(g, place(g, {4701, 0, 0}))) << "beyond 3000 of point B";
	spawner->setAmbientSpawning(false);
	EXPECT_FALSE(spawner->canSpawnAt(g, place(g, {3200, 0, 0}))) << "ambient spawning off";
}

TEST_F(SpawnerFixture, CarsFacingTheScriptedCharacterAreRefused)
{
	ASSERT_TRUE(templates({{20, "Car"}}));
	loadLevel({groupRecord("Car_G", 3, {20}, {}, {})});
	lookEast();
	SpawnGroup& g = *group(0);
	const vector3df at(6000, 0, 0);
	// With the observer on the place itself there is no direction between them, so the rule about
	// cars moving towards the player cannot refuse any heading and only the scripted character
	// matters.
	world.observer = at;
	apply();
	Character scripted;
	auto* node = new lumora::scene::CEmptySceneNode();
	scripted.setSceneNode(node);
	node->drop();
	node->updateAbsolutePosition(false);
	const vector3df own = scripted.getDirection();
	const struct
	{
		// The limit lies between 79 and 81 degrees, where the dot of the two facings falls from
		// about 0.19 to about 0.16.
		float heading;
		bool passes;
	} cases[] = {{0.0f, false}, {79.0f, false}, {81.0f, true}, {180.0f, true}, {-81.0f, true}};
	for (const auto& c : cases)
	{
		const SpawnRecord& record = place(g, at, c.heading);
		EXPECT_TRUE(spawner->canSpawnAt(g, record)) << c.heading << " without a scripted character";
		// Set only for this one expectation and cleared after it: the next row starts without one,
		// and the static pointer does not outlive the local character.
		Character::setScriptedCharacter(&scripted);
		EXPECT_EQ(spawner->canSpawnAt(g, record), c.passes) << c.heading << " dot " << own.dotProduct(facingOf(c.heading));
		Character::setScriptedCharacter(nullptr);
	}
}

TEST_F(SpawnerFixture, CarsMustMoveTowardsThePlayer)
{
	ASSERT_TRUE(templates({{20, "Car"}}));
	loadLevel({groupRecord("Car_G", 3, {20}, {}, {})});
	lookEast();
	SpawnGroup& g = *group(0);
	const vector3df at(6000, 0, 0);
	const struct
	{
		float heading;
		float speed;
	} cases[] = {{90.0f, 0.0f}, {270.0f, 0.0f}, {90.0f, 30.0f}, {270.0f, 30.0f}};
	for (const auto& c : cases)
	{
		world.observer = {0, 0, 0};
		world.observerFacing = {1, 0, 0};
		world.observerSpeed = c.speed;
		apply();
		const vector3df f = facingOf(c.heading);
		// Lane speed 8 on a place with no lane data.
		const bool towards = at.dotProduct(f * 8.0f - world.observerFacing * c.speed) <= 0.0f;
		// A place is taken when the car's velocity relative to the player does not lead away from
		// him. At 30 units east against a car's 8, the relative x lies between -38 and -22, so
		// both headings pass; at speed 0 the heading alone decides.
		EXPECT_EQ(spawner->canSpawnAt(g, place(g, at, c.heading)), towards) << c.heading << " at " << c.speed;
	}
	world.observerSpeed = 0.0f;
	apply();
	EXPECT_NE(spawner->canSpawnAt(g, place(g, at, 90.0f)), spawner->canSpawnAt(g, place(g, at, 270.0f)))
		<< "one way along the road comes towards a standing player";
}

TEST_F(SpawnerFixture, TestVehiclesTakeTheRoadByKindAndKind16GroupsWaitForLevelFive)
{
	ASSERT_TRUE(metatypes({{20, gameobjects::recordOf(gameobjects::head(3, "Car"))},
						   {31, gameobjects::recordOf(gameobjects::head(0, "Train"))},
						   {32, gameobjects::recordOf(gameobjects::head(0, "Rent"))}}));
	loadLevel({groupRecord("Car_G", 3, {20}, {}, {}), groupRecord("Rent_G", 17, {20}, {}, {}),
			   groupRecord("Train_G", 16, {20}, {}, {})});
	EXPECT_EQ(spawner->pooledCount(20), 0) << "a car template builds no vehicle yet";
	// One car for each of the three groups, as a spawned car is not given back to the pool.
	Car cars[3];
	for (Vehicle& car : cars)
	{
		car.setMetatype(20);
		car.setCategory(3);
		// List kind 0, as a car's record gives it.
		car.setPlacement(static_cast<std::uint16_t>(LevelObject::kInitialPlacement & ~LevelObject::kListKindMask));
		ASSERT_TRUE(spawner->addToPool(&car));
	}
	RecordedCalls calls;
	SpawnRecord record;
	record.position.set(3500, 0, 0);
	const struct
	{
		int group;
		int snaps;
		int category;
	} cases[] = {{0, 1, 3}, {1, 0, 17}, {2, 0, 17}};
	for (const auto& c : cases)
	{
		SCOPED_TRACE(c.group);
		calls.calls.clear();
		const int before = manager->getTypeCount(c.category);
		LevelObject* made = spawner->spawnAt(*group(c.group), record);
		ASSERT_NE(made, nullptr);
		// The road start gives a car its start speed; the others stand.
		EXPECT_FLOAT_EQ(static_cast<Vehicle*>(made)->speed, c.snaps != 0 ? 8.0f : 0.0f);
		EXPECT_EQ(manager->getTypeCount(c.category), before + 1);
		EXPECT_EQ(static_cast<Vehicle*>(made)->isPlacedByGroup(), c.group == 2);
		EXPECT_EQ(made->getPosition(), record.position);
		EXPECT_EQ(listOf(made), 0);
		// The cars are locals, so each has to leave the manager's list before the case ends.
		manager->unlinkObject(made);
	}
	lookEast();
	for (int wanted = 0; wanted <= 5; ++wanted)
	{
		world.wantedLevel = wanted;
		apply();
		SpawnRecord train;
		// This lies 2561 from far A and 1700 from far B, inside the 2500 and 3200 of class 6. From
		// near B it would be 3900 and too far, so the wanted level is the only thing left to
		// decide.
		train.position.set(5600, 0, 0);
		EXPECT_EQ(spawner->canSpawnAt(*group(2), train), wanted == 5) << wanted;
	}
}

TEST_F(SpawnerFixture, TheDebugSpawnPutsATemplateAtTheViewWhileThereIsNoPlayer)
{
	ASSERT_TRUE(templates({{210, "Crate"}}));
	loadLevel({});
	world.observer = {100, 200, 0};
	apply();
	LevelObject* made = spawner->spawnObjectAtPlayer(210);
	ASSERT_NE(made, nullptr);
	EXPECT_TRUE(made->isEnabled());
	EXPECT_EQ(made->getName(), nullptr);
	EXPECT_EQ(made->getPosition(), vector3df(100, 200, 0));
	EXPECT_EQ(manager->getTypeCount(LevelObject::categoryOf(210)), 1);
	EXPECT_EQ(spawner->spawnObjectAtPlayer(61), nullptr) << "no template, no object";
}

TEST_F(SpawnerFixture, AGroupInReachSpawnsWhenItsTimerRunsOutAndItsObjectGoesBackToThePool)
{
	ASSERT_TRUE(templates({{101, "Ped"}, {102, "PedF"}, {170, "Walk"}}));
	loadLevel({groupRecord("Walk_G", 8, {101, 102}, {3000, -500, -100}, {3500, 500, 100}, 6, 3),
			   groupRecord("Walk_Far", 8, {101}, {20000, 20000, -100}, {21000, 21000, 100})});
	// Pedestrians: what the object manager hands back to the pool.
	LevelObject::setCategoryOf(101, 8);
	LevelObject::setCategoryOf(102, 8);
	lookEast();
	std::vector<int> active;
	spawner->collectActiveGroups(active);
	ASSERT_EQ(active, std::vector<int>{0}) << "the far group is out of reach";
	SpawnGroup& g = *group(0);
	place(g, {3200, 0, 0});
	spawner->updateGroup(0, 1999);
	EXPECT_EQ(manager->getTypeCount(8), 0) << "the timer of 2000 ms still runs";
	// 1999 + 1 uses up the 2000 ms. The extra 16 ms call lets the spawn come one frame later, and
	// the count of 1 shows that the two calls together made a single object.
	spawner->updateGroup(0, 1);
	spawner->updateGroup(0, 16);
	EXPECT_EQ(manager->getTypeCount(8), 1);
	LevelObject* made = manager->getFirstObject(GameObjectManager::kActive);
	ASSERT_NE(made, nullptr);
	EXPECT_EQ(made->getPosition(), vector3df(3200, 0, 0));
	EXPECT_TRUE(made->isEnabled());
	EXPECT_EQ(made->getName(), nullptr);
	EXPECT_GE(g.timer, 1000);
	// No template has a fixed count here, so the pool is just the two listed pedestrians, one of
	// them now out.
	EXPECT_EQ(spawner->pooledCount(), 1);
	manager->removeObject(made);
	EXPECT_EQ(manager->getTypeCount(8), 0);
	EXPECT_EQ(spawner->pooledCount(), 2);
	EXPECT_EQ(manager->getFirstObject(GameObjectManager::kActive), nullptr);
}
} // namespace spawner_test

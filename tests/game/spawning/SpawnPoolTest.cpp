/*
 * Checks what the spawn manager builds from a level's spawn records: the pool of ready objects,
 * the metatype lists and kind profiles shared by template index, the places that groups gather and
 * the distance table. A case sets its templates first and then calls loadLevel, which loads the
 * records and runs init and prepare, because record names are matched against the templates.
 * LogCapture has to exist before loadLevel, or the warnings that some cases count are missed.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>

#include "Game/Spawning/SpawnKindProfile.h"
#include "Game/World/ObjectRecordReader.h"
#include "game/spawning/SpawnFixture.h"

namespace spawn_pool_test
{
using namespace spawning;

int logLines(const LogCapture& log, const std::string& fragment)
{
	int n = 0;
	for (const auto& line : log.lines())
		n += line.text.find(fragment) != std::string::npos ? 1 : 0;
	return n;
}

TEST_F(SpawnFixture, ThePoolHoldsOnePerListedMetatypeAndTheFixedCounts)
{
	// Template 2 only lends its name to the point and the group. The objects come from their
	// lists, so metatype 2 ends with a count of 0, and 101, listed twice by one point, still gets
	// a single object.
	std::map<int, std::string> names = {{2, "PedM"}, {101, "PedA"}, {102, "PedB"}, {4, "Velko"}, {60, "Cop"},
										{61, "CopB"}, {90, "CopC"}, {91, "CopD"}, {190, "CopE"}, {191, "CopF"}};
	ASSERT_TRUE(templates(names));
	loadLevel({pointRecord("PedM_Spawn_01", {}, 8, {101, 102, 101}),
			   groupRecord("PedM_Group_01", 8, {102}, {-10, -10, -10}, {10, 10, 10})});
	const struct
	{
		int metatype, count;
	} expected[] = {{101, 1}, {102, 1}, {4, 4}, {60, 3}, {61, 11}, {90, 3}, {91, 3}, {190, 3}, {191, 3}, {2, 0}};
	for (const auto& e : expected)
		EXPECT_EQ(spawner->pooledCount(e.metatype), e.count) << e.metatype;
	// 2 listed metatypes, 4 of metatype 4, 3 of 60, 11 of 61 and 3 each of 90, 91, 190 and 191
	// make 32 slots.
	EXPECT_EQ(spawner->pooledCount(), 2 + 4 + 3 + 11 + 12);
	for (int slot = 0; slot < spawner->pooledCount(); ++slot)
	{
		const LevelObject* object = spawner->getPoolSlot(slot);
		ASSERT_NE(object, nullptr);
		EXPECT_NE(object->getFlags() & LevelObject::kFlagFromSpawner, 0);
		EXPECT_EQ(object->getName(), nullptr);
		EXPECT_EQ(listOf(object), -1) << "pooled objects are in no list";
	}
}

TEST_F(SpawnFixture, AFixedCountOfAPlaceholderMakesNoObjectWithOneLine)
{
	ASSERT_TRUE(templates({{4, "Velko"}, {60, "Cop"}}));
	LogCapture log(lumora::ELL_WARNING);
	loadLevel({});
	EXPECT_EQ(spawner->pooledCount(4), 4);
	EXPECT_EQ(spawner->pooledCount(60), 3);
	// These five have fixed counts as well, but no template here. The line is expected once per
	// metatype, not once per object: one for 61, not eleven.
	for (int placeholder : {61, 90, 91, 190, 191})
	{
		EXPECT_EQ(spawner->pooledCount(placeholder), 0) << placeholder;
		EXPECT_EQ(logLines(log, "metatype " + std::to_string(placeholder) + " has no template"), 1) << log.text();
	}
}

TEST_F(SpawnFixture, ThePoolStopsAt256WithALine)
{
	std::map<int, std::string> names;
	std::vector<std::int32_t> listed;
	// The list takes the 256 table entries less the seven with fixed counts and less entry 7,
	// which names the group: 248. The fixed 4 + 3 + 11 + 12 = 30 objects would bring that to 278,
	// so the pool has to stop early.
	for (int m = 0; m < 256; ++m)
	{
		names[m] = "T" + std::to_string(m) + "x";
		if (m != 4 && m != 60 && m != 61 && m != 90 && m != 91 && m != 190 && m != 191 && m != 7)
			listed.push_back(m);
	}
	names[7] = "Group";
	ASSERT_TRUE(templates(names));
	LogCapture log(lumora::ELL_WARNING);
	loadLevel({groupRecord("Group_01", 8, listed, {-1, -1, -1}, {1, 1, 1})});
	EXPECT_EQ(spawner->pooledCount(), SpawnManager::kPoolSize);
	EXPECT_EQ(logLines(log, "full at 256"), 1) << log.text();
	// This object lives on the stack, so the pool must turn it down and not keep a pointer that
	// outlives the case.
	LevelObject extra;
	EXPECT_FALSE(spawner->addToPool(&extra)) << "a returned object past a full pool stays out";
}

TEST_F(SpawnFixture, PointsOfOneMetatypeShareTheFirstsListAndKind)
{
	ASSERT_TRUE(templates({{20, "CarSedan"}, {21, "CarVan"}, {101, "PedA"}, {102, "PedB"}}));
	// The first point named after a metatype sets the list and kind of that index. The second
	// brings {102, 101} and kind 8, yet index 20 keeps {101} and kind 3.
	loadLevel({pointRecord("CarSedan_Spawn_01", {}, 3, {101}), pointRecord("CarSedan_Spawn_02", {}, 8, {102, 101}),
			   pointRecord("Nothing_01", {}, 8, {102}), pointRecord("Other_01", {}, 3, {101})});
	ASSERT_EQ(spawner->getPoints().size(), 4u);
	EXPECT_EQ(spawner->getPoints()[0]->listIndex, 20);
	EXPECT_EQ(spawner->getPoints()[1]->listIndex, 20);
	EXPECT_EQ(spawner->getListCount(20), 1);
	EXPECT_EQ(spawner->getList(20)[0], 101);
	EXPECT_EQ(spawner->getProfile(20)->kind, 3) << "the second point's kind is ignored";
	// Names that match nothing share index 255 and its list: the first one's.
	EXPECT_EQ(spawner->getPoints()[2]->listIndex, 255);
	EXPECT_EQ(spawner->getPoints()[3]->listIndex, 255);
	EXPECT_EQ(spawner->getListCount(255), 1);
	EXPECT_EQ(spawner->getList(255)[0], 102);
	EXPECT_EQ(spawner->getProfile(255)->kind, 8);
}

TEST_F(SpawnFixture, GroupsGatherTheirPointsByKindAndBox)
{
	ASSERT_TRUE(templates({{30, "Boat"}, {31, "Train"}, {32, "Heli"}, {33, "Rogue"}}));
	const vector3df inside(50, 50, 0), outside(5000, 5000, 0);
	LogCapture log(lumora::ELL_WARNING);
	loadLevel({pointRecord("Boat_P1", inside, 5, {30}), pointRecord("Heli_P1", inside, 6, {32}),
			   pointRecord("Boat_P2", outside, 5, {30}), pointRecord("Train_P1", outside, 16, {31}),
			   pointRecord("Train_P2", inside, 16, {31}),
			   groupRecord("Boat_G1", 5, {30}, {0, 0, -10}, {100, 100, 10}),
			   groupRecord("Boat_G2", 17, {30}, {100, 100, 10}, {0, 0, -10}),
			   groupRecord("Train_G1", 16, {31}, {0, 0, -10}, {100, 100, 10}),
			   groupRecord("Train_G2", 16, {31}, {-9000, -9000, -10}, {-8000, -8000, 10})});
	ASSERT_EQ(spawner->getGroups().size(), 4u);
	EXPECT_TRUE(spawner->getLoadingList().empty()) << "prepare empties the loading list";
	EXPECT_EQ(group(0)->records.size(), 2u) << "the boat and the helicopter inside, not the boat outside";
	EXPECT_TRUE(group(1)->records.empty()) << "inverted corners hold nothing";
	EXPECT_EQ(logLines(log, "has no place in its box"), 1) << log.text();
	EXPECT_EQ(logLines(log, "\"Boat_G2\""), 1) << "the group without a place is named once";
	// Kind-16 groups ignore their box: Train_G2 lies thousands of units from both train points and
	// still holds them, so it is not among the groups reported without a place.
	for (int g : {2, 3})
	{
		ASSERT_EQ(group(g)->records.size(), 2u) << g;
		EXPECT_EQ(group(g)->records[0].source, spawner->getPoints()[3]) << "a kind-16 point outside every box";
		// The pointers must lead into the group's own vector, so code that grows records has to
		// build them again.
		EXPECT_EQ(group(g)->recordPointers[1], &group(g)->records[1]);
	}
	const SpawnRecord& r = group(0)->records[0];
	EXPECT_EQ(r.linkId, -1);
	EXPECT_EQ(r.position, inside);
	EXPECT_EQ(r.source, spawner->getPoints()[0]);
	EXPECT_EQ(group(0)->timer, 2000);
	EXPECT_EQ(group(0)->spawnClass, 3);
	EXPECT_EQ(group(1)->spawnClass, 2);
	EXPECT_EQ(group(2)->spawnClass, 6);
}

TEST_F(SpawnFixture, KindsGiveTheirProfilesClassesAndTimers)
{
	const struct
	{
		// Profile and distance class are chosen separately. Kind 6 borrows the profile of 17 but
		// has class 5, where 17 has class 2; the unknown kind 99 falls back to profile 8 and class
		// 0. The timer range includes timerMin and excludes timerMax.
		int kind, profileKind, spawnClass, timerMin, timerMax;
	} cases[] = {{3, 3, 1, 500, 1000},  {5, 5, 3, 500, 1000},  {6, 17, 5, 500, 1000}, {17, 17, 2, 500, 1000},
				 {16, 16, 6, 500, 1000}, {25, 25, 0, 1000, 2000}, {8, 8, 0, 1000, 2000}, {99, 8, 0, 1000, 2000}};
	std::map<int, std::string> names;
	std::vector<std::string> records;
	int index = 10;
	// A template per case gives each point its own list index; under a shared one the first
	// point's profile would stand for all. Case i then pairs with point i and group i.
	for (const auto& c : cases)
	{
		names[index] = "K" + std::to_string(c.kind);
		records.push_back(pointRecord("K" + std::to_string(c.kind) + "_P", {}, c.kind, {index}));
		records.push_back(groupRecord("K" + std::to_string(c.kind) + "_G", c.kind, {index}, {}, {}));
		++index;
	}
	ASSERT_TRUE(templates(names));
	LogCapture log(lumora::ELL_WARNING);
	loadLevel(records);
	for (std::size_t i = 0; i < std::size(cases); ++i)
	{
		const auto& c = cases[i];
		const SpawnPoint* point = spawner->getPoints()[i];
		EXPECT_EQ(spawner->getProfile(point->listIndex)->kind, c.profileKind) << c.kind;
		EXPECT_GE(point->timer, c.timerMin) << c.kind;
		EXPECT_LT(point->timer, c.timerMax) << c.kind;
		EXPECT_EQ(group(static_cast<int>(i))->spawnClass, c.spawnClass) << c.kind;
	}
	EXPECT_EQ(logLines(log, "kind 99 is outside the tables"), 2) << log.text();
	EXPECT_EQ(logLines(log, "kind 99 has no distance class"), 1) << log.text();
}

TEST_F(SpawnFixture, TheDistanceTableHoldsItsRows)
{
	ASSERT_TRUE(templates({}));
	loadLevel({});
	const float rows[SpawnManager::kClassCount][2] = {{2000, 3000}, {2500, 5691.84f}, {2500, 3200}, {2500, 5691.84f},
													  {0, 0},       {2500, 5691.84f}, {2500, 3200}};
	for (int c = 0; c < SpawnManager::kClassCount; ++c)
	{
		EXPECT_EQ(spawner->getDistanceRow(c).minDistance, rows[c][0]) << c;
		EXPECT_EQ(spawner->getDistanceRow(c).maxDistance, rows[c][1]) << c;
	}
	const float reach = spawner->getDistanceRow(1).maxDistance;
	// The copy gives the exact bits of the float. 0x45B1DEB8 has exponent 139 - 127 = 12 and a
	// fraction of about 0.38961, so it is 1.38961 * 4096, or 5691.84. Even the neighbouring float,
	// about 0.0005 away, would fail.
	std::uint32_t bits = 0;
	std::memcpy(&bits, &reach, sizeof bits);
	EXPECT_EQ(bits, 0x45B1DEB8u);
}

TEST_F(SpawnFixture, TheNearestSpawnPointIsStrictlyNearerAndFree)
{
	ASSERT_TRUE(templates({{40, "Rent"}, {41, "Blocker"}}));
	loadLevel({pointRecord("Rent_P1", {1000, 0, 0}, 17, {40}), pointRecord("Rent_P2", {0, 1000, 0}, 17, {40}),
			   pointRecord("Rent_P3", {3000, 0, 0}, 17, {40}),
			   groupRecord("Rent_G", 17, {40}, {-5000, -5000, -10}, {5000, 5000, 10})});
	SpawnPoint* const p1 = spawner->getPoints()[0];
	SpawnPoint* const p2 = spawner->getPoints()[1];
	SpawnPoint* const p3 = spawner->getPoints()[2];
	// P1 and P2 are both 1000 from the origin, so the first one stays. From (0, 10, 0) P2 is 990
	// away and P1 about 1000.05, so P2 replaces it.
	EXPECT_EQ(spawner->findNearestSpawnPoint({0, 0, 0}, 17, nullptr, false, false), p1) << "ties: the first found";
	EXPECT_EQ(spawner->findNearestSpawnPoint({0, 10, 0}, 17, nullptr, false, false), p2) << "strictly nearer";
	EXPECT_EQ(spawner->findNearestSpawnPoint({0, 0, 0}, 5, nullptr, false, false), nullptr) << "no group of that kind";
	EXPECT_EQ(spawner->findNearestSpawnPoint({0, 0, 0}, 17, nullptr, true, false), nullptr) << "40 is in neither set";

	LevelObject* blocker = manager->spawnFromMetatype(41);
	ASSERT_NE(blocker, nullptr);
	manager->addObject(blocker, GameObjectManager::kActive);
	blocker->enable();
	blocker->setPosition({1000, 499, 0});
	LevelObject* second = manager->spawnFromMetatype(41);
	manager->addObject(second, GameObjectManager::kActive);
	second->enable();
	second->setPosition({0, 1200, 0});
	EXPECT_EQ(spawner->findNearestSpawnPoint({0, 0, 0}, 17, nullptr, false, false), p3) << "both near places are taken";
	EXPECT_EQ(spawner->findNearestSpawnPoint({0, 0, 0}, 17, blocker, false, false), p1) << "the avoided object does not count";
	// The second object is now 60 units from P1, but the avoided one is nearer at 50 and the place
	// counts as free. P2 is free again too and loses the tie.
	blocker->setPosition({1000, 50, 0});
	second->setPosition({1000, 60, 0});
	EXPECT_EQ(spawner->findNearestSpawnPoint({0, 0, 0}, 17, blocker, false, false), p1) << "50 units from the avoided object";
	// Exactly on P1, the avoided object no longer keeps the place open with the second one 60
	// units away, so P2 is found at the same distance of 1000.
	blocker->setPosition({1000, 0, 0});
	EXPECT_EQ(spawner->findNearestSpawnPoint({0, 0, 0}, 17, blocker, false, false), p2) << "at the same place it does not";
	blocker->setPosition({9000, 9000, 0});
	second->disable();
	EXPECT_EQ(spawner->findNearestSpawnPoint({0, 0, 0}, 17, nullptr, false, false), p1) << "disabled objects take no place";
}

TEST_F(SpawnFixture, ResetDeletesEveryPooledObjectPointAndGroup)
{
	ASSERT_TRUE(templates({{4, "Velko"}, {101, "PedA"}}));
	loadLevel({pointRecord("PedA_P", {}, 8, {101}), groupRecord("PedA_G", 8, {101}, {}, {})});
	ASSERT_GT(spawner->pooledCount(), 0);
	spawner->setPoliceBudget(2);
	spawner->reset();
	EXPECT_EQ(spawner->pooledCount(), 0);
	EXPECT_TRUE(spawner->getPoints().empty());
	EXPECT_TRUE(spawner->getGroups().empty());
	EXPECT_EQ(spawner->getListCount(101), 0);
	EXPECT_EQ(spawner->getList(101), nullptr);
	EXPECT_EQ(spawner->getPoliceBudget(), 0);
}

TEST_F(SpawnFixture, BadSpawnRecordsAreRefusedWithALine)
{
	ASSERT_TRUE(templates({{101, "PedA"}}));
	srw::SPoint longCount;
	longCount.Metatypes = {101};
	longCount.CountOverride = 100000;
	srw::SPoint outOfTable;
	outOfTable.Metatypes = {101, 300, -2};
	gameobjects::low::SHead nan = spawnHead(12, "PedA_NaN");
	nan.Position[1] = std::nanf("");
	LogCapture log(lumora::ELL_WARNING);
	// One of the four records stays. The count of 100000 over a single entry, the NaN position and
	// the type-13 head without a box are refused; PedA_Odd loses only 300 and -2. Two refused
	// records carry the same bad metatypes, yet each is reported once.
	loadLevel({srw::point(spawnHead(12, "PedA_Long"), longCount), srw::point(nan, outOfTable),
			   srw::point(spawnHead(12, "PedA_Odd"), outOfTable), srw::point(spawnHead(13, "PedA_NoBox"), outOfTable)});
	ASSERT_EQ(spawner->getPoints().size(), 1u) << log.text();
	EXPECT_TRUE(spawner->getGroups().empty()) << "a group without its box is refused";
	EXPECT_EQ(spawner->getListCount(101), 1) << "only the metatypes inside the table";
	EXPECT_EQ(logLines(log, "metatype 300 is outside the table"), 1) << log.text();
	EXPECT_EQ(logLines(log, "metatype -2 is outside the table"), 1) << log.text();
	EXPECT_GE(logLines(log, "objects.bin"), 3) << log.text();
}
} // namespace spawn_pool_test

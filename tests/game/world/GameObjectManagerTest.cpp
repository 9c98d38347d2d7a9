/*
 * Checks how the object manager finds templates, builds objects from records, puts them into its
 * three lists, and removes, recreates and spawns them. Most tests load a metatype table first and
 * then a level file, because a placed object finds its template by the prefix of its name, and its
 * category is looked up through that metatype. The category table and the random source are static
 * and outlive a manager, so the fixture resets them after each test and a test without the fixture
 * has to do it itself.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Game/Vehicles/Vehicle.h"
#include "Game/World/CoverObject.h"
#include "Game/World/GameObjectManager.h"
#include "Game/World/LevelObject.h"
#include "Game/World/ObjectTypes.h"
#include "Game/World/Path.h"
#include "Game/World/PlacedObject.h"
#include "Game/World/ProximityObject.h"
#include "Game/World/ServicePoint.h"
#include "fixtures/LevelObjectWriter.h"
#include "game/world/GameObjectManagerFixture.h"

namespace
{
using namespace gameobjects;

// A template matches when its name starts the object's name, ignoring case. For "copcar_02" both
// "cop" and "copcar" match and the longer one wins, while "copcar" does not match an object named
// just "cop".
TEST_F(ObjectsFixture, TheLongestCaseInsensitivePrefixNamesTheMetatype)
{
	const struct
	{
		// A map is ordered by index, so the first among equal lengths is the lowest index: "Cop"
		// at 4 wins over "cOp" at 6.
		std::map<int, std::string> table;
		const char* name;
		int expected;
	} cases[] = {
		{{{3, recordOf(head(0, "cop"))}, {7, recordOf(head(0, "copcar"))}}, "copcar_02", 7},
		{{{7, recordOf(head(0, "copcar"))}, {3, recordOf(head(0, "cop"))}}, "copcar_02", 7},
		{{{5, recordOf(head(0, "COP"))}}, "copcar_02", 5},
		{{{5, recordOf(head(0, "bus"))}}, "copcar_02", -1},
		// a placeholder's name is never taken, and among equal lengths the first wins
		{{{2, recordOf(head(-1, "copcar"))}, {4, recordOf(head(0, "Cop"))}, {6, recordOf(head(0, "cOp"))}}, "copcar_02", 4},
		{{{1, recordOf(head(0, "copcar"))}}, "cop", -1},
	};
	for (const auto& c : cases)
	{
		SCOPED_TRACE(c.expected);
		// Each load replaces the table of the case before, so a template left over from it cannot
		// match.
		ASSERT_TRUE(metatypes(c.table));
		EXPECT_EQ(manager->findMetatypeByName(c.name), c.expected);
	}
	EXPECT_EQ(manager->findMetatypeByName(nullptr), -1);
}

// The choice is a pure function of its three numbers and needs no manager. In group 1, band 40, r
// makes no difference: 0 and 99 both give 166. In group 0, band 90, r 14 still gives 104 and r 15
// gives 105. A negative band is answered as well.
TEST(PedestrianTable, RowsFollowGroupBandAndDraw)
{
	const struct
	{
		int group, band, r, metatype;
	} cases[] = {
		{1, 40, 0, 166}, {1, 40, 99, 166}, {0, 90, 15, 105}, {0, 90, 14, 104}, {0, 90, 99, 111},
		{0, -5, 0, 165}, {0, 70, 70, 252},  {0, 71, 0, 104},  {2, 71, 35, 108}, {1, 99, 85, 153},
	};
	for (const auto& c : cases)
		EXPECT_EQ(GameObjectManager::pickPedestrianMetatype(c.group, c.band, c.r), c.metatype)
			<< c.group << " " << c.band << " " << c.r;
}

// The script lives in globals because the random source is called without arguments.
std::vector<int> gDraws;
int gDrawCount = 0;
int scriptedDraw()
{
	// Past the end of the script the answer is 0, yet the call is still counted, so a draw too
	// many shows up in gDrawCount instead of reading outside the vector.
	const int value = gDrawCount < static_cast<int>(gDraws.size()) ? gDraws[static_cast<std::size_t>(gDrawCount)] : 0;
	++gDrawCount;
	return value;
}

TEST_F(ObjectsFixture, RandomPedestriansDrawWhatIsLeftOpenAndTheRowAlways)
{
	// Only the two metatypes the cases end at have records; a wrong row would name a placeholder
	// and give no object.
	ASSERT_TRUE(metatypes({{166, recordOf(head(0, "PedM"))}, {105, recordOf(head(0, "PedF"))}}));
	GameObjectManager::setRandomSource(scriptedDraw);
	const struct
	{
		// A value of -1 is left open and costs a draw, a given one does not. The first case thus
		// draws once, for r. The second draws three times: 290 becomes band 90 and 115 becomes r
		// 15, the row that gives 105 in the table test above.
		int group, band;
		std::vector<int> draws;
		int metatype, drawsMade;
	} cases[] = {
		{1, 40, {7}, 166, 1},          // r drawn although the row ignores it
		{-1, -1, {4, 290, 115}, 105, 3}, // group 0, band 90, r 15
	};
	for (const auto& c : cases)
	{
		gDraws = c.draws;
		// The script starts over for each case; otherwise the second would begin at its second
		// value.
		gDrawCount = 0;
		LevelObject* pedestrian = manager->spawnRandomPedestrian(-1, c.group, c.band);
		ASSERT_NE(pedestrian, nullptr);
		EXPECT_EQ(pedestrian->getMetatypeByte(), c.metatype);
		EXPECT_EQ(gDrawCount, c.drawsMade);
		EXPECT_EQ(pedestrian->getName(), nullptr) << "a spawned object drops its name";
		EXPECT_EQ(listOf(pedestrian), 0);
	}
}

// Each built type must come out with its own class, metatype and category, while a head that lacks
// the values its type needs must give a warning and no object.
TEST_F(ObjectsFixture, TheFactoryBuildsEachTypeAndRefusesHeadsWithoutTheirValues)
{
	const std::vector<int> built = {0, 9, 14, 21, 23, 26, 15, 1, 2, 25};
	std::map<int, std::string> templates;
	std::vector<std::string> records;
	for (int type : built)
	{
		// Each object finds its template by name, which fills the category table.
		templates[100 + type] = recordOf(head(type, "T" + std::to_string(type) + "_"));
		// The underscore ends the type number, so "T1_" is no prefix of "T14_01" and each object
		// has exactly one template. Type 14 therefore has to get metatype 114.
		records.push_back(recordOf(head(type, "T" + std::to_string(type) + "_01")));
	}
	// The templates must be in place before the records load, since the lookup by name happens
	// while an object is loaded.
	ASSERT_TRUE(metatypes(templates));
	// A weapon's or a vehicle's head without its own values is refused, not skipped.
	records.push_back(recordOf(head(7, "GunA")));
	records.push_back(recordOf(head(3, "CarA")));
	records.push_back(recordOf(head(12, "PedM_Spawn")));
	LogCapture log(lumora::ELL_WARNING);
	load(records, "one.bin");
	for (int type : built)
	{
		LevelObject* object = manager->findObjectByName(("T" + std::to_string(type) + "_01").c_str());
		ASSERT_NE(object, nullptr) << type;
		EXPECT_EQ(object->getMetatypeByte(), 100 + type);
		EXPECT_EQ(object->getCountedCategory(), type);
	}
	const struct
	{
		int type;
		// A cast to a base class also succeeds for a derived object, so a positive cast alone
		// would not tell the two apart. Types 9 and 14 therefore also rule out a more special
		// class.
		bool (*isClass)(LevelObject*);
	} classes[] = {
		{9, [](LevelObject* o) { return dynamic_cast<ProximityObject*>(o) != nullptr && dynamic_cast<ServicePoint*>(o) == nullptr; }},
		{21, [](LevelObject* o) { return dynamic_cast<ServicePoint*>(o) != nullptr; }},
		{14, [](LevelObject* o) { return dynamic_cast<PlacedObject*>(o) != nullptr && dynamic_cast<ProximityObject*>(o) == nullptr; }},
		{23, [](LevelObject* o) { return dynamic_cast<Path*>(o) != nullptr; }},
		{26, [](LevelObject* o) { return dynamic_cast<CoverObject*>(o) != nullptr; }},
		{0, [](LevelObject* o) { return dynamic_cast<PlacedObject*>(o) == nullptr && dynamic_cast<CoverObject*>(o) == nullptr; }},
		{15, [](LevelObject* o) { return dynamic_cast<PlacedObject*>(o) == nullptr && dynamic_cast<CoverObject*>(o) == nullptr; }},
	};
	// The names were already found in the loop above. That matters for types 0 and 15, whose
	// checks only rule classes out: a cast of null gives null and would pass them.
	for (const auto& c : classes)
		EXPECT_TRUE(c.isClass(manager->findObjectByName(("T" + std::to_string(c.type) + "_01").c_str()))) << c.type;
	EXPECT_EQ(manager->findObjectByName("CarA"), nullptr);
	EXPECT_EQ(manager->findObjectByName("GunA"), nullptr);
	// Counts the matching lines where contains would only find one. The file is read in two
	// passes, so a total of three also shows that no bad head is reported by both.
	auto lines = [&](const std::string& fragment) {
		int n = 0;
		for (const auto& line : log.lines())
			n += line.text.find(fragment) != std::string::npos ? 1 : 0;
		return n;
	};
	// The gun, the car and the spawn point, each a head without its values.
	EXPECT_EQ(lines("the record is shorter than its reader, record refused"), 3) << log.text();
	EXPECT_EQ(lines("one.bin: records of type"), 0) << "every class is built; spawn points are the spawn manager's: "
												  << log.text();
}

// With flags 0 an object goes to list 2 whatever its kind says. With any of the two flags set the
// kind chooses the list, and a kind outside 0 to 2, such as -1 or 3, falls back to list 2.
TEST_F(ObjectsFixture, ObjectsLandInTheListTheirFlagsAndKindChoose)
{
	const struct
	{
		const char* name;
		int flags, listKind, list;
	} cases[] = {
		{"off", 0, 0, 2},     {"offAlways", 0, 1, 2}, {"active", 3, 0, 0}, {"always", 1, 1, 1},
		{"shownOnly", 2, 1, 1}, {"inactive", 3, 2, 2}, {"none", 3, -1, 2}, {"three", 3, 3, 2},
	};
	std::vector<std::string> records;
	for (const auto& c : cases)
		records.push_back(recordOf(head(0, c.name, c.flags, c.listKind)));
	load(records);
	for (const auto& c : cases)
		EXPECT_EQ(listOf(manager->findObjectByName(c.name)), c.list) << c.name;
	EXPECT_EQ(names(2), (std::vector<std::string>{"off", "offAlways", "inactive", "none", "three"})) << "file order";
	EXPECT_EQ(GameObjectManager::getLevelObjectTotal() >= 8, true);
}

// The name decides: a named object is switched off and kept in list 2, where it can still be
// found, while a spawned one has no name and is destroyed.
TEST_F(ObjectsFixture, RemovingKeepsNamedObjectsAndDestroysSpawnedOnes)
{
	ASSERT_TRUE(metatypes({{30, recordOf(head(0, "Pickup"))}}));
	load({recordOf(head(0, "Named_01")), recordOf(head(0, "Named_02"))});
	LevelObject* named = manager->findObjectByName("Named_01");
	ASSERT_EQ(listOf(named), 0);
	EXPECT_EQ(manager->removeObject(named), manager->findObjectByName("Named_02")) << "answers the follower";
	EXPECT_EQ(listOf(named), 2);
	EXPECT_FALSE(named->isEnabled());

	LevelObject* pickup = manager->spawnFromMetatype(30);
	ASSERT_NE(pickup, nullptr);
	pickup->spawn();
	// Category and count are read before the removal, because removeObject destroys the pickup and
	// the pointer must not be used afterwards.
	const int category = pickup->getCountedCategory();
	const int counted = manager->getTypeCount(category);
	EXPECT_EQ(manager->removeObject(pickup), nullptr) << "it was the last of list 0";
	EXPECT_EQ(manager->getTypeCount(category), counted - 1);
	EXPECT_EQ(names(0), (std::vector<std::string>{"Named_02"}));
}

//! A car that still runs.
class LiveCar : public LevelObject
{
public:
	// Makes the object a live one, the case in which a lookup with recreate hands back what it
	// found.
	bool isDead() override { return false; }
};

TEST_F(ObjectsFixture, RecreateMakesADeadCarAgainUnderItsName)
{
	// The template has to be there for recreation, since the new car is made from metatype 20 and
	// not copied from the wreck.
	ASSERT_TRUE(metatypes({{20, recordOf(head(0, "CarSedan", 0))}}));
	LevelObject::setCategoryOf(20, 3); // the car classes come later: a plain object counted as a car
	load({recordOf(head(0, "CarSedan_01", 0, 0))});
	LevelObject* dead = manager->findObjectByName("CarSedan_01");
	ASSERT_NE(dead, nullptr);
	ASSERT_EQ(listOf(dead), 2);
	EXPECT_EQ(manager->findObjectByName("CarSedan_01", false), dead) << "without recreate the wreck is answered";
	// This call destroys the wreck, so dead must not be used from here on.
	LevelObject* fresh = manager->findObjectByName("CarSedan_01", true);
	ASSERT_NE(fresh, nullptr);
	// A spawned object normally drops its name; here it takes over the wreck's, so later lookups
	// find the new car.
	EXPECT_STREQ(fresh->getName(), "CarSedan_01");
	EXPECT_EQ(fresh->getMetatypeByte(), 20);
	EXPECT_EQ(listOf(fresh), 0);
	// Being in list 0 and being enabled are separate states: the new car is listed as active but
	// still switched off.
	EXPECT_FALSE(fresh->isEnabled());
	EXPECT_EQ(manager->countObjects(2), 0) << "the wreck is gone";

	auto* live = new LiveCar();
	live->setName("CarSedan_02");
	live->setMetatype(20);
	// From here the manager owns the car, and its list destroys it at the end of the test.
	manager->addObject(live, 0);
	EXPECT_EQ(manager->findObjectByName("CarSedan_02", true), live);
}

TEST(ObjectTypeTests, CategoriesAndMetatypeSets)
{
	// No fixture runs here, so the test clears the static tables itself, both before and after.
	LevelObject::resetModelTables();
	const struct
	{
		int category;
		bool vehicle, character, projectile;
	} categories[] = {{0, false, false, false}, {1, false, true, false},  {2, true, false, false},
					  {6, true, false, false},  {7, false, false, false}, {8, false, true, false},
					  {11, false, true, false}, {18, false, false, true}, {20, false, false, true},
					  {21, false, false, false}, {25, false, true, false}, {255, false, false, false}};
	LevelObject object;
	// The object keeps metatype 40 throughout. Its category is looked up in the table by that
	// number, so changing the table entry changes what the object counts as without touching the
	// object.
	object.setMetatype(40);
	for (const auto& c : categories)
	{
		LevelObject::setCategoryOf(40, static_cast<std::uint8_t>(c.category));
		EXPECT_EQ(isVehicle(&object), c.vehicle) << c.category;
		EXPECT_EQ(isCharacterCategory(&object), c.character) << c.category;
		EXPECT_EQ(isProjectile(&object), c.projectile) << c.category;
	}
	// The predicates accept null and answer false, so a caller need not check first.
	EXPECT_FALSE(isVehicle(nullptr));
	EXPECT_FALSE(isPolice(nullptr));

	// Ordinary vehicles are those in a vehicle category that belong to no special set: 20 and 59
	// share category 3, but 59 is police and in set B, so only 20 is ordinary. Metatype 4 gets no
	// category here and is still in set D.
	LevelObject::setCategoryOf(62, 6);
	LevelObject::setCategoryOf(59, 3);
	LevelObject::setCategoryOf(20, 3);
	const struct
	{
		int metatype;
		bool ordinary, setA, setB, setD, police;
	} sets[] = {{62, false, true, false, false, false}, {59, false, false, true, false, true},
				{20, true, false, false, false, false}, {4, false, false, false, true, false}};
	for (const auto& c : sets)
	{
		object.setMetatype(c.metatype);
		EXPECT_EQ(isOrdinaryVehicle(&object), c.ordinary) << c.metatype;
		EXPECT_EQ(isObjectInSetA(&object), c.setA) << c.metatype;
		EXPECT_EQ(isObjectInSetB(&object), c.setB) << c.metatype;
		EXPECT_EQ(isObjectInSetD(&object), c.setD) << c.metatype;
		EXPECT_EQ(isPolice(&object), c.police) << c.metatype;
		EXPECT_EQ(isPoliceFast(&object), c.police) << c.metatype;
	}
	// These take the bare metatype number, so no object or category is needed; 196 is a police
	// number and its neighbour 197 is not.
	EXPECT_TRUE(isPoliceMetatype(196));
	EXPECT_FALSE(isPoliceMetatype(197));
	EXPECT_TRUE(isMetatypeSetB(253));
	LevelObject::resetModelTables();
}

} // namespace

namespace
{
using namespace gameobjects;

TEST_F(ObjectsFixture, DriversAndPlacedPedestriansAreEnabledWhereAskedAndCounted)
{
	// Both templates have flags 0, so an enabled driver or walker below owes that to the spawn
	// call and not to its record.
	ASSERT_TRUE(metatypes({{101, recordOf(head(0, "PedM", 0))}, {166, recordOf(head(0, "PedF", 0))}}));
	// Category 8 is the one counted below; without these two lines the pedestrians would not be
	// counted under it.
	LevelObject::setCategoryOf(101, 8);
	LevelObject::setCategoryOf(166, 8);
	load({recordOf(head(0, "Car_01"))});
	LevelObject* car = manager->findObjectByName("Car_01");
	ASSERT_NE(car, nullptr);
	car->setPosition({100, 200, 0});

	LevelObject* driver = manager->spawnDriver(car, 101);
	ASSERT_NE(driver, nullptr);
	EXPECT_TRUE(driver->isEnabled());
	EXPECT_EQ(driver->getPosition(), car->getPosition());
	// A prop has no seat: the driver stands at it, and nothing records him as its driver.
	EXPECT_EQ(Vehicle::driverOf(car), nullptr);
	EXPECT_EQ(manager->getTypeCount(8), 1);
	EXPECT_EQ(manager->spawnDriver(car, -1), nullptr) << "a prop names no driver metatypes";
	EXPECT_EQ(manager->spawnDriver(nullptr, 101), nullptr);

	GameObjectManager::setRandomSource([] { return 40; }); // band 40, r 40: group 1 gives 166
	LevelObject* walker = manager->spawnPedestrianAt(-1, 1, {5, 6, 0}, 1, 3);
	ASSERT_NE(walker, nullptr);
	EXPECT_EQ(walker->getMetatypeByte(), 166);
	EXPECT_TRUE(walker->isEnabled());
	EXPECT_EQ(walker->getPosition(), lumora::core::vector3df(5, 6, 0));
	// The driver and the walker make two; the refused calls in between added nothing.
	EXPECT_EQ(manager->getTypeCount(8), 2);
}

} // namespace

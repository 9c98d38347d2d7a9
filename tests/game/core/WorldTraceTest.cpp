/*
 * Checks the CSV that WorldTrace writes by changing game state between calls of update and reading
 * the file back from a temporary folder. The values come from a registered source, from an added
 * object field or from the objects in the GameObjectManager's lists. Rows are written for changes,
 * so the tests look for absent rows as well as present ones. The manager is a shared instance:
 * tests that use it create it before the first update and destroy it at the end, and objects
 * outside its lists are theirs to free.
 */
#include <new>
#include <string>

#include <gtest/gtest.h>

#include "Game/Dev/WorldTrace.h"
#include "Game/Characters/Character.h"
#include "Game/World/GameObjectManager.h"
#include "Game/World/LevelObject.h"
#include "fixtures/TempDir.h"

namespace
{
// traceDoor receives nothing but the trace, so the test passes the angle to it through this
// global.
int gDoorAngle = 0;

// Reports both fields on every update and leaves it to the trace to drop unchanged ones. The comma
// in the subject and the quotes in the name force CSV quoting.
void traceDoor(WorldTrace& trace)
{
	trace.report("door, north", "angle", std::to_string(gDoorAngle));
	trace.report("door, north", "name", "say \"hi\"");
}

std::string twiceMetatype(const LevelObject& object, int)
{
	return std::to_string(object.getMetatype() * 2);
}
} // namespace

TEST(WorldTrace, WritesOnlyWhatChangedSinceTheSubjectsLastRowAndQuotesAsCsv)
{
	TempDir dir;
	WorldTrace trace;
	std::string error;
	ASSERT_TRUE(trace.open(dir.file("trace.csv"), error)) << error;
	trace.addSource(&traceDoor);
	gDoorAngle = 10;
	trace.update(3);
	// Nothing changed since tick 3, so tick 4 has no row; at tick 5 the angle is written but not
	// the name.
	trace.update(4);
	gDoorAngle = 20;
	trace.update(5);
	trace.close();
	// A quoted CSV field doubles its inner quotes, so say "hi" is written as "say ""hi""".
	EXPECT_EQ(dir.read("trace.csv"), "tick,subject,field,value\n"
									 "3,\"door, north\",angle,10\n"
									 "3,\"door, north\",name,\"say \"\"hi\"\"\"\n"
									 "5,\"door, north\",angle,20\n");
	// open does not create missing folders: it returns false and names the file in the error.
	EXPECT_FALSE(trace.open(dir.file("no/such/folder/trace.csv"), error));
	EXPECT_NE(error.find("trace.csv: cannot be written"), std::string::npos) << error;
}

TEST(WorldTrace, CoordinatesHaveTwoDecimalsAndNoNegativeZero)
{
	const struct
	{
		// Plain two-decimal formatting would print -0.001 as -0.00. The last case shows rounding
		// rather than cutting off: -3.456 gives -3.46.
		float value;
		const char* text;
	} cases[] = {{0.0f, "0.00"}, {-0.0f, "0.00"}, {-0.001f, "0.00"}, {12215.5f, "12215.50"}, {-3.456f, "-3.46"}};
	for (const auto& c : cases)
		EXPECT_EQ(WorldTrace::coordinate(c.value), c.text) << c.value;
}

TEST(WorldTrace, ObjectsAreNamedOrNumberedAsFirstMetAndMarkedOutOfTheListsWhenTheyLeave)
{
	// The manager owns what is in its lists.
	GameObjectManager* objects = GameObjectManager::createInstance();
	LevelObject* crate = new LevelObject();
	LevelObject* first = new LevelObject();
	LevelObject* second = new LevelObject();
	crate->setName("Crate_01");
	crate->setMetatype(210);
	crate->setFlags(0x3);
	crate->setPosition(lumora::core::vector3df(64600.0f, 15200.0f, 0.0f));
	second->setMetatype(7);
	objects->addObject(crate, GameObjectManager::kActive);
	// Added before first, yet it becomes #2, because numbers follow the order of the lists and not
	// that of adding.
	objects->addObject(second, GameObjectManager::kInactive);
	objects->addObject(first, GameObjectManager::kActive);

	TempDir dir;
	WorldTrace trace;
	std::string error;
	ASSERT_TRUE(trace.open(dir.file("objects.csv"), error)) << error;
	trace.addObjectField("double", &twiceMetatype);
	trace.update(1);
	// Read while the trace is still open, so an update's rows must have reached the file when it
	// returns. The length also marks where the later rows start.
	const std::string firstUpdate = dir.read("objects.csv");
	// List order: the active list first, so the unnamed active object is #1.
	for (const char* row : {"1,Crate_01,metatype,210\n", "1,Crate_01,list,0\n", "1,Crate_01,enabled,1\n",
							"1,Crate_01,shown,1\n", "1,Crate_01,model,0\n", "1,Crate_01,x,64600.00\n",
							"1,Crate_01,double,420\n", "1,#1,list,0\n", "1,#2,list,2\n", "1,#2,double,14\n"})
		EXPECT_NE(firstUpdate.find(row), std::string::npos) << row << " missing from\n" << firstUpdate;

	objects->takeOutOfLists(crate);
	objects->takeOutOfLists(first);
	// Adding an object that is already listed moves it: its one new row goes from list 2 to list
	// 1.
	objects->addObject(second, GameObjectManager::kProximity);
	trace.update(2);
	// A second update after the objects left must add nothing, as a departure is written once.
	trace.update(3);
	// An unnamed object that left the lists is not taken for a later one at its address.
	objects->addObject(first, GameObjectManager::kInactive);
	trace.update(4);
	trace.close();
	const std::string later = dir.read("objects.csv").substr(firstUpdate.size());
	// The text before tick 4 is compared whole, so any extra row from tick 2 or 3 would fail here.
	EXPECT_EQ(later.substr(0, later.find("\n4,")), "2,#2,list,1\n2,#1,list,-1\n2,Crate_01,list,-1");
	EXPECT_NE(later.find("4,#3,list,2\n"), std::string::npos) << later;
	EXPECT_EQ(later.find("4,#1,"), std::string::npos) << later;
	// The crate is outside the lists and belongs to the test; first and second are listed again
	// and go with the manager.
	delete crate;
	GameObjectManager::destroyInstance();
}


TEST(WorldTrace, AnObjectMadeAtAFreedObjectsAddressInTheSameUpdateIsANewSubject)
{
	// The heap hands out a freed address again whenever it likes; here it always does.
	GameObjectManager* objects = GameObjectManager::createInstance();
	// Both objects are built in this one block, which guarantees them the same address.
	alignas(LevelObject) unsigned char storage[sizeof(LevelObject)];
	LevelObject* old = new (storage) LevelObject();
	objects->addObject(old, GameObjectManager::kActive);
	TempDir dir;
	WorldTrace trace;
	std::string error;
	ASSERT_TRUE(trace.open(dir.file("reused.csv"), error)) << error;
	trace.update(1);
	objects->takeOutOfLists(old);
	// No update runs between this and the new object's adding, so the trace never sees the address
	// missing from the lists.
	old->~LevelObject();
	LevelObject* made = new (storage) LevelObject();
	made->setPosition(lumora::core::vector3df(100.0f, 0.0f, 0.0f));
	objects->addObject(made, GameObjectManager::kActive);
	trace.update(2);
	trace.close();
	const std::string rows = dir.read("reused.csv");
	for (const char* row : {"1,#1,list,0\n", "2,#2,list,0\n", "2,#2,x,100.00\n", "2,#1,list,-1\n"})
		EXPECT_NE(rows.find(row), std::string::npos) << row << " missing from\n" << rows;
	// A trace that knew objects by address alone would write the move from 0 to 100 as a change of
	// #1.
	EXPECT_EQ(rows.find("2,#1,x,"), std::string::npos) << rows;
	// Taken out first, because the manager would otherwise delete an object that lives on the
	// stack.
	objects->takeOutOfLists(made);
	made->~LevelObject();
	GameObjectManager::destroyInstance();
}
TEST(WorldTrace, AnUnloadedLevelsObjectsWriteAfreshInTheNextAndNoNumberComesBack)
{
	TempDir dir;
	WorldTrace trace;
	std::string error;
	ASSERT_TRUE(trace.open(dir.file("levels.csv"), error)) << error;
	// Plays one level: two objects, one update, then the unload. No update runs between destroying
	// the manager and forgetting its objects, so their leaving is not written.
	const auto level = [&trace](int tick) {
		GameObjectManager* objects = GameObjectManager::createInstance();
		auto* crate = new LevelObject();
		crate->setName("Crate_01");
		objects->addObject(crate, GameObjectManager::kActive);
		objects->addObject(new LevelObject(), GameObjectManager::kActive);
		trace.update(tick);
		GameObjectManager::destroyInstance();
		trace.forgetLevelObjects();
	};
	level(1);
	level(2);
	trace.close();
	const std::string rows = dir.read("levels.csv");
	// The second crate's values equal the first's, yet they are written again since the trace has
	// forgotten them; the unnamed object's number still moves on to #2.
	for (const char* row : {"1,Crate_01,list,0\n", "1,#1,list,0\n", "2,Crate_01,list,0\n", "2,Crate_01,x,0.00\n",
							"2,#2,list,0\n"})
		EXPECT_NE(rows.find(row), std::string::npos) << row << " missing from\n" << rows;
	EXPECT_EQ(rows.find("2,#1,"), std::string::npos) << "no row of the first level's object in the second";
	EXPECT_EQ(rows.find("list,-1"), std::string::npos) << "nor a row of its leaving";
}

TEST(WorldTrace, CharactersAddTheirHeadingAnimationSpeedDestinationAndArrival)
{
	GameObjectManager* objects = GameObjectManager::createInstance();
	auto* walker = new Character();
	walker->setName("PedM_01");
	objects->addObject(walker, GameObjectManager::kActive);
	// A plain object of a character category that no character class builds.
	LevelObject* stray = new LevelObject();
	stray->setName("Stray_01");
	stray->setMetatype(7);
	// Metatype 7 now counts as a character though the object is a plain LevelObject, so a trace
	// going by category alone would read Character fields that it lacks.
	LevelObject::setCategoryOf(7, 1);
	objects->addObject(stray, GameObjectManager::kActive);

	TempDir dir;
	WorldTrace trace;
	std::string error;
	ASSERT_TRUE(trace.open(dir.file("walk.csv"), error)) << error;
	trace.update(1);
	walker->animation.base.animationId = 5;
	walker->speedValue = 1.5f;
	// The dest row holds x and y, without the height, and reads none until a destination is set.
	walker->setDestination(lumora::core::vector3df(63000, 15800, 0), 100);
	trace.update(2);
	walker->arrived = 1;
	trace.update(3);
	trace.close();
	const std::string rows = dir.read("walk.csv");
	for (const char* row : {"1,PedM_01,heading,0.00\n", "1,PedM_01,anim,-1\n", "1,PedM_01,speed,0.00\n",
							"1,PedM_01,dest,none\n", "1,PedM_01,arrived,0\n", "2,PedM_01,anim,5\n",
							"2,PedM_01,speed,1.50\n", "2,PedM_01,dest,63000.00 15800.00\n", "3,PedM_01,arrived,1\n"})
		EXPECT_NE(rows.find(row), std::string::npos) << row << " missing from\n" << rows;
	EXPECT_EQ(rows.find("Stray_01,anim"), std::string::npos) << "only characters have the character fields";
	EXPECT_EQ(rows.find("2,PedM_01,heading"), std::string::npos) << "an unchanged heading is not written again";
	// The category given to metatype 7 is static, so it is reset here to keep it out of later
	// tests.
	LevelObject::resetModelTables();
	GameObjectManager::destroyInstance();
}

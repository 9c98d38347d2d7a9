// The object manager's look-up by name answers through its name index what a walk of the lists
// (0, then 2, then 1, the first of the name) answers, whatever way objects come, go, move and
// change names.
#include <gtest/gtest.h>

#include <cstring>
#include <memory>
#include <random>
#include <string>
#include <vector>

#include "Game/World/GameObjectManager.h"
#include "Game/World/LevelObject.h"

namespace
{
//! The answer of the lists themselves.
LevelObject* walk(GameObjectManager& manager, const char* name)
{
	// The order in the braces is the rule under test and must not be sorted by number. Nameless
	// objects are passed over before strcmp, which may not be given null.
	for (int kind : {GameObjectManager::kActive, GameObjectManager::kInactive, GameObjectManager::kAlwaysUpdated})
		for (LevelObject* o = manager.getFirstObject(kind); o != nullptr; o = GameObjectManager::getNext(o))
			if (o->getName() != nullptr && std::strcmp(o->getName(), name) == 0)
				return o;
	return nullptr;
}

// Each test gets a new manager, so no listed object or indexed name is carried over from the test
// before.
class NameIndex : public ::testing::Test
{
protected:
	void SetUp() override { manager = GameObjectManager::createInstance(); }
	void TearDown() override { GameObjectManager::destroyInstance(); }

	// The name is set before the object is linked, so the index has to pick it up on entry to the
	// list. Renaming a listed object is another path, which the tests take with setName.
	LevelObject* make(const char* name, int kind)
	{
		auto* object = new LevelObject();
		object->setName(name);
		manager->addObject(object, kind);
		return object;
	}

	GameObjectManager* manager = nullptr;
};

TEST_F(NameIndex, EachWayAnObjectChangesIsSeenByTheNextLookUp)
{
	// The three are made in rising order of priority, so each newcomer has to take the answer over
	// from the one before it.
	LevelObject* inAlways = make("Car", GameObjectManager::kAlwaysUpdated);
	LevelObject* inInactive = make("Car", GameObjectManager::kInactive);
	EXPECT_EQ(manager->findObjectByName("Car"), inInactive) << "list 2 before list 1";
	LevelObject* inActive = make("Car", GameObjectManager::kActive);
	EXPECT_EQ(manager->findObjectByName("Car"), inActive) << "list 0 first";

	manager->takeOutOfLists(inActive);
	EXPECT_EQ(manager->findObjectByName("Car"), inInactive) << "unlinked";
	// This add does not pass through addObject, so an index kept up to date only there would still
	// answer with inInactive.
	manager->getList(GameObjectManager::kActive).Add(inActive);
	EXPECT_EQ(manager->findObjectByName("Car"), inActive) << "added on the list itself, as the spawner does";

	inActive->setName("Van");
	EXPECT_EQ(manager->findObjectByName("Van"), inActive) << "renamed while listed";
	EXPECT_EQ(manager->findObjectByName("Car"), inInactive);
	inInactive->setName(nullptr);
	EXPECT_EQ(manager->findObjectByName("Car"), inAlways) << "name dropped";

	// The object is still in list 1 here: adding it to list 0 has to move it and leave it
	// findable.
	manager->addObject(inAlways, GameObjectManager::kActive);
	EXPECT_EQ(manager->findObjectByName("Car"), inAlways) << "moved between lists";
	// The other two no longer answer to this name, one being called Van and one having none, so
	// nothing may be found afterwards.
	manager->destroyObject(inAlways);
	EXPECT_EQ(manager->findObjectByName("Car"), nullptr) << "destroyed";
	delete inActive; // an object that goes while listed takes itself out
	EXPECT_EQ(manager->findObjectByName("Van"), nullptr);
	EXPECT_EQ(manager->findObjectByName(nullptr), nullptr);

	// Renamed while out of every list, it is found again only once it is listed.
	LevelObject* loose = inInactive;
	manager->takeOutOfLists(loose);
	loose->setName("Loose");
	EXPECT_EQ(manager->findObjectByName("Loose"), nullptr);
	manager->addObject(loose, GameObjectManager::kInactive);
	EXPECT_EQ(manager->findObjectByName("Loose"), loose);
}

TEST_F(NameIndex, ARandomRunOfChangesAlwaysAnswersWhatTheWalkAnswers)
{
	const char* const names[] = {"A", "B", "C", "Dd", "LongerThanFifteenChars_01"};
	std::vector<LevelObject*> objects;
	// Five names over three lists give duplicates within a list and across lists: object 7 is a
	// "C" in list 1, object 22 another "C" in the same list.
	for (int i = 0; i < 24; ++i)
		objects.push_back(make(names[i % 5], i % 3));
	// The seed is fixed, so a failure comes back at the same step on each run.
	std::mt19937 draw(79);
	for (int step = 0; step < 3000; ++step)
	{
		LevelObject* o = objects[draw() % objects.size()];
		switch (draw() % 5)
		{
		case 0: manager->addObject(o, static_cast<int>(draw() % 3)); break;
		case 1: manager->takeOutOfLists(o); break;
		case 2: o->setName(names[draw() % 5]); break;
		case 3: o->setName(nullptr); break;
		// The drawn object may already be in another list, or in this very one, and the look-up
		// must stay right in both cases.
		default: manager->getList(static_cast<int>(draw() % 3)).Add(o); break;
		}
		// All names are compared after each step, so the step in the message is the one that broke
		// the index.
		for (const char* name : names)
			ASSERT_EQ(manager->findObjectByName(name), walk(*manager, name)) << "step " << step << " name " << name;
	}
	// Objects in no list belong to nobody and are freed here; the listed ones are left to the
	// manager, which TearDown destroys.
	for (LevelObject* o : objects)
		if (o->ownerList == nullptr)
			delete o;
}

} // namespace

#ifndef KESTRANE_TESTS_GAME_WORLD_GAMEOBJECTMANAGERFIXTURE_H
#define KESTRANE_TESTS_GAME_WORLD_GAMEOBJECTMANAGERFIXTURE_H

#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "Game/World/GameObjectManager.h"
#include "Game/World/LevelObject.h"
#include "fixtures/LevelObjectWriter.h"
#include "fixtures/LogCapture.h"
#include "fixtures/TempDir.h"

namespace gameobjects
{
namespace low = level_object_writer;

//! A head of a model-less record.
inline low::SHead head(int type, const std::string& name, int flags = 0x3, int listKind = 0)
{
	low::SHead h;
	h.Type = type;
	h.Name = name;
	h.Flags = flags;
	h.ListKind = listKind;
	return h;
}

//! The record of a type's family, with the head given.
inline std::string recordOf(const low::SHead& h)
{
	switch (h.Type)
	{
	case 9:
	case 21:
	case 22:
	{
		low::STrigger tail;
		tail.Radius = 250;
		return low::trigger(h, tail);
	}
	case 14:
		return low::placed(h, 0, 0);
	case 23:
		return low::path(h, {0, 0, 0, 3, 4, 0});
	default:
		return low::prop(h);
	}
}

//! The manager of a level, its metatypes and object files written into a temporary folder.
class ObjectsFixture : public ::testing::Test
{
protected:
	void SetUp() override
	{
		manager = GameObjectManager::createInstance();
		LevelObject::resetModelTables();
	}
	void TearDown() override
	{
		GameObjectManager::destroyInstance();
		LevelObject::resetModelTables();
		GameObjectManager::setRandomSource(nullptr);
	}

	//! Loads a metatype table of the records given by index.
	bool metatypes(const std::map<int, std::string>& records)
	{
		EXPECT_TRUE(dir.write("metatypes.gmap", low::metatypeTable(records)));
		return manager->loadMetatypes(dir.file("metatypes.gmap").c_str());
	}
	//! Writes bytes as a level file and answers its path.
	std::string levelFile(const std::string& name, const std::string& bytes)
	{
		EXPECT_TRUE(dir.write(name, bytes));
		return dir.file(name);
	}
	//! Loads the records as a level file through both passes.
	void load(const std::vector<std::string>& records, const std::string& name = "objects.bin")
	{
		const std::string path = levelFile(name, low::entries(records));
		manager->loadSpawnPoints(path.c_str());
		manager->loadLevelObjects(path.c_str());
	}
	//! The list index (0, 1, 2) the object is in, or -1.
	int listOf(const LevelObject* object)
	{
		for (int kind = 0; kind < GameObjectManager::kListCount; ++kind)
			if (object != nullptr && object->ownerList == &manager->getList(kind))
				return kind;
		return -1;
	}
	//! The names of a list in order.
	std::vector<std::string> names(int kind)
	{
		std::vector<std::string> out;
		for (LevelObject* o = manager->getList(kind).GetFirst(); o != nullptr; o = o->next)
			out.push_back(o->getName() != nullptr ? o->getName() : "");
		return out;
	}

	TempDir dir;
	GameObjectManager* manager = nullptr;
};

} // namespace gameobjects

#endif

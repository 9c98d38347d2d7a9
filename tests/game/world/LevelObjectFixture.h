#ifndef KESTRANE_TESTS_GAME_WORLD_LEVELOBJECTFIXTURE_H
#define KESTRANE_TESTS_GAME_WORLD_LEVELOBJECTFIXTURE_H

#include <gtest/gtest.h>

#include <string>

#include "Game/World/GameObjectManager.h"
#include "Game/World/LevelObject.h"
#include "Game/World/ObjectRecords.h"
#include "game/world/SceneNodeManagerFixture.h"

namespace levelobjects
{
//! The model cache's world (a device over the null driver, models in a temporary folder) with the
//! level objects building through its device and a game-object manager made without metatypes.
struct LevelObjectWorld : ::testing::Test
{
	LevelObjectWorld() : world({"a.bdae", "b.bdae", "h0.bdae", "h1.bdae", "h2.bdae", "h3.bdae"})
	{
		LevelObject::setDevice(world.device);
		LevelObject::resetModelTables();
		manager = GameObjectManager::createInstance();
	}
	~LevelObjectWorld() override
	{
		GameObjectManager::destroyInstance();
		LevelObject::freeHighlights();
		LevelObject::resetModelTables();
		LevelObject::setDevice(nullptr);
	}

	//! A record of the type, with the model file (empty: none) at a place.
	static void fill(SLevelObjectRecord& record, int type, const char* name, int flags, const char* model = "")
	{
		record.type = type;
		record.name = name;
		record.flags = flags;
		record.listKind = 0;
		record.mapIcon = 60;
		record.model = model;
		record.x = 100.0f;
		record.y = 200.0f;
		record.z = 300.0f;
	}

	//! A new object of the metatype, initialised from the record; owned by the caller.
	static LevelObject* made(int metatype, SLevelObjectRecord& record)
	{
		auto* object = new LevelObject();
		object->setMetatype(metatype);
		object->initFromRecord(record);
		return object;
	}

	scenenodecache::CacheWorld world;
	GameObjectManager* manager = nullptr;
};
} // namespace levelobjects

#endif

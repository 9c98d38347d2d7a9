#ifndef KESTRANE_TESTS_GAME_SUPPORT_PACKLEVELOBJECTS_H
#define KESTRANE_TESTS_GAME_SUPPORT_PACKLEVELOBJECTS_H

#include <gtest/gtest.h>

#include "Game/Spawning/SpawnManager.h"
#include "Game/World/GameObjectManager.h"
#include "Game/World/LevelObject.h"
#include "game/SamplePackFixture.h"
#include "samplepack/SampleTown.h"

//! The sample pack's templates and the town's placed objects loaded into an object manager, as the
//! level's start loads them; the tests that look objects up by name derive from it.
struct PackLevelObjects : ::testing::Test
{
	void SetUp() override
	{
		manager = GameObjectManager::createInstance();
		LevelObject::resetModelTables();
		ASSERT_TRUE(manager->loadMetatypes(samplePackPath(sample_town::kMetatypesFile).c_str()));
		ASSERT_TRUE(manager->loadLevelObjects(samplePackPath(sample_town::kObjectsTownFile).c_str()));
	}
	void TearDown() override
	{
		SpawnManager::getInstance()->reset();
		GameObjectManager::destroyInstance();
		LevelObject::resetModelTables();
	}
	GameObjectManager* manager = nullptr;
};

#endif

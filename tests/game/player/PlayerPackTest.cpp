/*
 * Loads the sample pack's metatypes, animation tables, behaviours and town objects through the
 * game's own managers, then finds the player and the hospital by name and checks the start values
 * and the respawn. Loading follows a fixed order, with the object file last, because creating the
 * objects draws on everything loaded before it. The manager owns the objects, so the tests hold
 * plain pointers that are valid only until TearDown.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "Game/AI/BehaviorManager.h"
#include "Game/Animation/AnimationManager.h"
#include "Game/Player/Player.h"
#include "Game/World/GameObjectManager.h"
#include "Game/World/LevelObject.h"
#include "fixtures/LogCapture.h"
#include "game/SamplePackFixture.h"
#include "samplepack/SampleTown.h"

namespace playerpacktest
{
namespace st = sample_town;
using lumora::core::vector3df;

std::string packFile(const char* name)
{
	std::string path = samplePackDataDir();
	path += "/_packMac/";
	path += name;
	return path;
}

//! The pack's metatypes and town objects in a fresh manager.
struct PlayerInTown : ::testing::Test
{
	void SetUp() override
	{
		manager = GameObjectManager::createInstance();
		LevelObject::resetModelTables();
		ASSERT_TRUE(manager->loadMetatypes(packFile(st::kMetatypesFile).c_str()));
		// The tables the player's record is checked against.
		AnimationManager::loadInstance(packFile(st::kAnimationDescriptionFile).c_str(),
									   packFile(st::kAnimationSetFile).c_str());
		BehaviorManager::destroy();
		BehaviorManager::load(packFile(st::kBehaviorsFile).c_str());

		ASSERT_TRUE(manager->loadLevelObjects(packFile(st::kObjectsTownFile).c_str()));
	}
	void TearDown() override
	{
		// The player the factory made is current; the manager deletes it with its list.
		Player::currentPlayer = nullptr;
		Player::mainPlayer = nullptr;
		GameObjectManager::destroyInstance();
		LevelObject::resetModelTables();
		AnimationManager::destroy();
		BehaviorManager::destroy();
	}
	// Walks the list of one kind through the objects' next pointers and compares addresses, so an
	// equal copy would not count. An empty list gives false.
	bool inList(const LevelObject* object, int kind)
	{
		for (LevelObject* o = manager->getFirstObject(kind); o != nullptr; o = o->next)
			if (o == object)
				return true;
		return false;
	}

	GameObjectManager* manager = nullptr;
};

TEST_F(PlayerInTown, VelkoIsAPlayerAtTheStartFacingWest)
{
	LevelObject* object = manager->findObjectByName(st::kPlayerObjectName);
	ASSERT_NE(object, nullptr);
	// Stops the test on a wrong category, because the cast below is valid only for an object that
	// really is a Player.
	ASSERT_EQ(object->getCategory(), Player::kObjectType);
	auto* player = static_cast<Player*>(object);
	EXPECT_EQ(Player::currentPlayer, player);
	EXPECT_EQ(player->getPosition(), vector3df(64400.0f, 17200.0f, 0.0f));
	EXPECT_EQ(player->recordValues.animationSet, st::kSetPlayer);
	EXPECT_EQ(player->recordValues.behaviour, st::kBehaviourPlayer);
	EXPECT_FLOAT_EQ(player->rangeFactorNear, 1.0f);
	EXPECT_FLOAT_EQ(player->rangeFactorFar, 1.0f);
	EXPECT_EQ(player->stance, 0);
}

TEST_F(PlayerInTown, TheRespawnFromTheStartLandsOnTheHospitalBehindHim)
{
	LevelObject* hospital = manager->findObjectByName(st::kHospitalObjectName);
	ASSERT_NE(hospital, nullptr);
	EXPECT_EQ(hospital->getMetatypeByte(), st::kHospitalIndex);
	// The respawn search covers the inactive list, so a hospital filed under another kind would
	// not be found.
	EXPECT_TRUE(inList(hospital, GameObjectManager::kInactive)) << "where the respawn looks";

	auto* player = static_cast<Player*>(manager->findObjectByName(st::kPlayerObjectName));
	ASSERT_NE(player, nullptr);
	EXPECT_EQ(player->findRespawnPoint(), hospital);
	player->respawn();
	// He moves from x 64400 to 65400, which is 1000 units along +x, with y unchanged.
	EXPECT_EQ(player->getPosition(), vector3df(65400.0f, 17200.0f, 0.0f));
	EXPECT_EQ(player->getHealth(), player->getMaxHealth());
}
} // namespace playerpacktest

#ifndef KESTRANE_TESTS_GAME_SPAWNING_PICKUPWORLD_H
#define KESTRANE_TESTS_GAME_SPAWNING_PICKUPWORLD_H

#include <map>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "Game/AI/WantedLevelManager.h"
#include "Game/Camera/CameraManager.h"
#include "Game/HUD/CHudManager.h"
#include "Game/Player/Player.h"
#include "Game/Persistence/Persistence.h"
#include "Game/Scripts/ScriptManager.h"
#include "Game/Story/StoryManager.h"
#include "Game/Weapon/WeaponInventory.h"
#include "Game/Weapon/WeaponManager.h"
#include "Game/World/Collectible.h"
#include "Game/World/CollectibleRecord.h"
#include "Game/World/GameObjectManager.h"
#include "Game/World/ObjectRecordReader.h"
#include "Game/World/ObjectRecords.h"
#include "StateMachine/StateMachine.h"
#include "brix/Fs.h"
#include "fixtures/CollectibleRecordWriter.h"
#include "fixtures/LevelObjectWriter.h"
#include "fixtures/TempDir.h"
#include "game/support/SavesAsked.h"
#include "game/weapons/StockedInventory.h"
#include "lumora/scene/CCameraSceneNode.h"

namespace pickupworld
{
using lumora::core::vector3df;
namespace low = level_object_writer;
namespace cw = collectible_record_writer;

// Templates of the test's metatype table (no models: the glow tests bring their own).
constexpr int kBadge = 23;
constexpr int kSecret = 28;
constexpr int kMoney = 32;
constexpr int kMoneyDrop = 33;
constexpr int kHealth = 34;

//! A collectible record's head: the type, a name, a place, list kind 1, enabled.
inline low::SHead head(const char* name, float x = 0.0f, float y = 0.0f, float z = 0.0f)
{
	low::SHead h;
	h.Type = 24;
	h.Name = name;
	h.Flags = LevelObject::kFlagEnabled;
	h.ListKind = 1;
	h.Position[0] = x;
	h.Position[1] = y;
	h.Position[2] = z;
	return h;
}

inline cw::SPickup pickup(int kind, int value, int rechargeMs)
{
	cw::SPickup tail;
	tail.Kind = kind;
	tail.Value = value;
	tail.RechargeMs = rechargeMs;
	return tail;
}

//! The metatype table of the templates above: badge, secret, money, money drop, health.
inline std::string metatypeFile()
{
	const std::map<int, std::string> records = {
		{kBadge, cw::collectible(head("Badge"), pickup(4, 1, 30000))},
		{kSecret, cw::collectible(head("Secret"), pickup(3, 1, 30000))},
		{kMoney, cw::collectible(head("Money"), pickup(0, 100, 30000))},
		{kMoneyDrop, cw::collectible(head("MoneyDrop"), pickup(0, 100, 30000))},
		{kHealth, cw::collectible(head("Health"), pickup(2, 100, 30000))}};
	return low::metatypeTable(records);
}

//! A level with the manager over the test's metatypes, the camera at the origin, a player on foot
//! at the origin with 100 of 100 health and no armour, no wanted level, the pickups' sounds heard
//! here and every stand-in call recorded.
class PickupWorld : public ::testing::Test
{
protected:
	void SetUp() override
	{
		// Taking a pickup saves the game: into the test's own folder, not the working one.
		roots.SetHomeDir(dir.path().c_str());
		LevelObject::resetModelTables();
		Persistence::setTakenBits(Persistence::kHiddenFamily, {});
		Persistence::setTakenBits(Persistence::kBadgeFamily, {});
		ASSERT_TRUE(dir.write("metatypes.gmap", metatypeFile()));
		manager = GameObjectManager::createInstance();
		ASSERT_TRUE(manager->loadMetatypes(dir.file("metatypes.gmap").c_str()));
		camera = new lumora::scene::CCameraSceneNode(-1, vector3df(0, 0, 0), vector3df(0, 1, 0));
		CameraManager::getInstance()->camera = camera;
		CHudManager::create()->init();
		StoryManager::getInstance()->firstFlags = 0;
		player.setCharacter(&body);
		// The cases count health in hundreds.
		player.maxHealth = 100;
		Player::currentPlayer = &player;
		heard.clear();
		sounds = &heard;
		Collectible::setSoundPlayer([](int id) { sounds->push_back(id); });
		for (int& count : player.getInventory()->ammo)
			count = 0;
		// Without weapon templates the pickups give weapons made by hand.
		stockInventory(*player.getInventory());
	}
	void TearDown() override
	{
		Collectible::setSoundPlayer(nullptr);
		Player::currentPlayer = nullptr;
		GameObjectManager::destroyInstance();
		WantedLevelManager::destroyInstance();
		StateMachine& machine = StateMachine::GetInstance();
		while (machine.GetStateCount() > 0)
			machine.PopState();
		CHudManager::destroy();
		CameraManager::destroyInstance();
		camera->drop();
		Persistence::setTakenBits(Persistence::kHiddenFamily, {});
		Persistence::setTakenBits(Persistence::kBadgeFamily, {});
		LevelObject::resetModelTables();
	}

	//! A collectible built by the factory from its record, listed as a level file lists it.
	Collectible* place(const low::SHead& h, const cw::SPickup& tail)
	{
		const std::string bytes = cw::collectible(h, tail);
		ObjectRecordReader reader(reinterpret_cast<const unsigned char*>(bytes.data()), static_cast<int>(bytes.size()),
								  "test.bin", 0);
		auto* made = dynamic_cast<Collectible*>(manager->createObject(reader));
		if (made != nullptr)
			manager->addObject(made, GameObjectManager::kAlwaysUpdated);
		return made;
	}

	void placeCamera(const vector3df& at)
	{
		camera->setPosition(at);
		camera->updateAbsolutePosition(false);
	}

	static void setWanted(int level) { WantedLevelManager::getInstance()->setLevel(level); }
	static bool shown(const LevelObject& object) { return (object.getFlags() & LevelObject::kFlagShown) != 0; }

	TempDir dir;
	brix::Fs roots;
	GameObjectManager* manager = nullptr;
	lumora::scene::CCameraSceneNode* camera = nullptr;
	LevelObject body;
	Player player;
	SavesAsked saves;
	std::vector<int> heard;
	static inline std::vector<int>* sounds = nullptr;
};
} // namespace pickupworld

#endif

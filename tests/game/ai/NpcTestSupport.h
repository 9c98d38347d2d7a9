#ifndef KESTRANE_TESTS_GAME_AI_NPCTESTSUPPORT_H
#define KESTRANE_TESTS_GAME_AI_NPCTESTSUPPORT_H

// NPCs for the tests of their own operations: a faction table where civilians (1) and police (2)
// are allies and the gang (3) is everyone's enemy, a crime table whose kind k is worth k + 1
// points at every level (so the points tell which crime came), a player, and NPCs standing on
// foot with a visible model, enabled and listening.
#include <memory>
#include <vector>

#include <gtest/gtest.h>

#include "Game/AI/WantedLevelManager.h"
#include "Game/Events/EventDispatcher.h"
#include "Game/Characters/FactionsManager.h"
#include "Game/AI/NPC.h"
#include "Game/Player/Player.h"
#include "fixtures/FactionsWriter.h"
#include "fixtures/MayhemWriter.h"
#include "fixtures/TempDir.h"
#include "lumora/os/Timer.h"
#include "lumora/scene/CEmptySceneNode.h"

namespace npctest
{
using lumora::core::vector3df;

constexpr int kCivilianMetatype = 201;
constexpr int kCopMetatype = 60; // a police metatype
constexpr int kPlayerMetatype = 202;
constexpr int kCarMetatype = 200;
constexpr int kPlayerModelMetatype = 4; // one of the player's two models

constexpr int kCivilians = 1;
constexpr int kPolice = 2;
constexpr int kGang = 3;

//! An NPC that keeps the voices it would play.
class VoicedNpc : public NPC
{
public:
	int playSoundEffect(int event) override
	{
		voices.push_back(event);
		return 0;
	}
	std::vector<int> voices;
};

class NpcFixture : public ::testing::Test
{
protected:
	void SetUp() override
	{
		Character::fireEffectsEnabled = false;
		LevelObject::resetModelTables();
		LevelObject::setCategoryOf(kCivilianMetatype, 8);
		LevelObject::setCategoryOf(kCopMetatype, 8);
		LevelObject::setCategoryOf(kPlayerModelMetatype, 8);
		LevelObject::setCategoryOf(kPlayerMetatype, 11);
		LevelObject::setCategoryOf(kCarMetatype, 3);
		namespace fw = factions_writer;
		ASSERT_TRUE(dir.write("Factions.array", fw::file(fw::symmetricTable(
													{{kCivilians, kPolice, 1}, {kGang, kCivilians, -1}, {kGang, kPolice, -1}}))));
		ASSERT_TRUE(FactionsManager::getInstance()->load(dir.file("Factions.array").c_str()));
		mayhem_writer::Rows rows = mayhem_writer::uniform(10);
		for (int kind = 0; kind < 10; ++kind)
			rows[kind] = std::vector<std::int32_t>(5, kind + 1);
		ASSERT_TRUE(dir.write("Mayhem.gmap", mayhem_writer::file(rows)));
		ASSERT_TRUE(WantedLevelManager::getInstance()->load(dir.file("Mayhem.gmap").c_str()));
		player = std::make_unique<Player>();
		player->setMetatype(kPlayerMetatype);
		player->setCategory(11);
		player->faction = 0;
		Player::currentPlayer = player.get();
		lumora::os::Timer::setTime(10000);
	}
	void TearDown() override
	{
		NPC::releaseAttackerToken();
		npcs.clear();
		EventDispatcher::getInstance()->flushPending();
		Player::currentPlayer = nullptr;
		player.reset();
		WantedLevelManager::destroyInstance();
		FactionsManager::destroyInstance();
		lumora::os::Timer::reset();
		LevelObject::resetModelTables();
		Character::fireEffectsEnabled = true;
	}

	//! An NPC on foot at the point, enabled, shown and listening for alerts.
	VoicedNpc& add(const vector3df& at, int faction, int metatype = kCivilianMetatype, const char* name = nullptr)
	{
		npcs.push_back(std::make_unique<VoicedNpc>());
		VoicedNpc& npc = *npcs.back();
		npc.setMetatype(metatype);
		npc.setCategory(8);
		npc.setName(name);
		auto* node = new lumora::scene::CEmptySceneNode();
		npc.setSceneNode(node);
		node->drop();
		npc.setPosition(at);
		node->updateAbsolutePosition(false);
		npc.setFlags(LevelObject::kFlagEnabled | LevelObject::kFlagShown | LevelObject::kFlagDamageable);
		npc.onActivate();
		npc.faction = faction;
		EventDispatcher::getInstance()->flushPending();
		return npc;
	}
	static void place(LevelObject& object, const vector3df& at)
	{
		object.setPosition(at);
		if (object.getSceneNode() != nullptr)
			object.getSceneNode()->updateAbsolutePosition(false);
	}
	static int points() { return WantedLevelManager::getInstance()->getPoints(); }

	TempDir dir;
	std::unique_ptr<Player> player;
	std::vector<std::unique_ptr<VoicedNpc>> npcs;
};
} // namespace npctest

#endif

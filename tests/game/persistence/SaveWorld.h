#ifndef KESTRANE_TESTS_GAME_PERSISTENCE_SAVEWORLD_H
#define KESTRANE_TESTS_GAME_PERSISTENCE_SAVEWORLD_H

#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include <brix/Fs.h>

#include "Game/Player/Player.h"
#include "Game/HUD/CHudManager.h"
#include "Game/Menus/MenuManager.h"
#include "Game/Persistence/Persistence.h"
#include "Game/Scripts/MissionManager.h"
#include "Game/Scripts/Script.h"
#include "Game/Scripts/ScriptManager.h"
#include "Game/Story/StoryManager.h"
#include "Game/Weapon/WeaponInventory.h"
#include "fixtures/DataTree.h"
#include "fixtures/SaveFileWriter.h"
#include "game/weapons/StockedInventory.h"

namespace saveworld
{
//! A documents folder of its own, a player with a stocked inventory, a story manager and a story
//! bank of `kScripts` empty scripts; the world counts as loaded unless a test says otherwise.
class SaveWorld : public ::testing::Test
{
protected:
	static constexpr int kScripts = 24;

	void SetUp() override
	{
		roots.SetDataDir(tree.data.c_str());
		roots.SetHomeDir(tree.home.c_str());
		roots.SetTempDir(tree.temp.c_str());
		hadStory = StoryManager::peekInstance() != nullptr;
		StoryManager::destroyInstance();
		StoryManager::createInstance();
		ScriptManager::getInstance()->clearScripts();
		for (int i = 0; i < kScripts; ++i)
		{
			scripts.push_back(std::make_unique<Script>(4, Script::kStoryBank));
			ScriptManager::getInstance()->addScript(Script::kStoryBank, scripts.back().get());
		}
		stockInventory(*player.getInventory());
		Player::currentPlayer = &player;
		setInGame(true);
		Persistence::clearCheckpoint();
		Persistence::clearRecordedVariables();
		for (int flag = 0; flag < Persistence::ESF_COUNT; ++flag)
			Persistence::setFlag(static_cast<Persistence::E_SAVE_FLAG>(flag), false);
		Persistence::setTakenBits(Persistence::kHiddenFamily, {});
		Persistence::setTakenBits(Persistence::kBadgeFamily, {});
	}
	void TearDown() override
	{
		setInGame(false);
		Player::currentPlayer = nullptr;
		Persistence::clearCheckpoint();
		// A save read back replays its variables into the list the next save writes.
		Persistence::clearRecordedVariables();
		ScriptManager::getInstance()->clearScripts();
		// The story listens to vehicle events: a fresh one only where one was found.
		StoryManager::destroyInstance();
		if (hadStory)
			StoryManager::createInstance();
		Persistence::setTakenBits(Persistence::kHiddenFamily, {});
		Persistence::setTakenBits(Persistence::kBadgeFamily, {});
	}

	bool hadStory = false;

	bool writeSave(const std::string& bytes) const { return tree.writeHome("Kestrane2.sav", bytes); }
	std::string savedBytes() const { return tree.dir.read("Documents/Kestrane2.sav"); }
	static bool load()
	{
		Persistence persistence;
		return persistence.load(Persistence::getSaveFileName());
	}
	static bool save()
	{
		Persistence persistence;
		return persistence.save(Persistence::getSaveFileName());
	}
	static std::uint32_t* masks() { return StoryManager::getInstance()->getMissionManager().getMissionMasks(); }

	DataTree tree;
	brix::Fs roots;
	Player player;
	std::vector<std::unique_ptr<Script>> scripts;
};
} // namespace saveworld

#endif

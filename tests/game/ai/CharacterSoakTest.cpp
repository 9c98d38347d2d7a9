#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <sstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "Game/AI/Behavior.h"
#include "Game/Player/Player.h"
#include "StateMachine/HierarchicalStateMachine.h"
#include "fixtures/LogCapture.h"
#include "game/ai/NpcRig.h"
#include "memory/TrackedAllocator.h"

// Twenty non-player characters of the town's behaviours and a player character run 600 frames from
// a fixed seed, hit each other, are hit by the player and see the wanted level rise and clear:
// every run leaves the allocator's live count where it found it and writes the same log.
namespace charactersoaktest
{
namespace st = sample_town;
using lumora::core::vector3df;

constexpr unsigned kSeed = 20241;
constexpr int kNpcCount = 20;
constexpr int kFrames = 600;
constexpr int kFrameMs = 16;
//! Every fifth NPC is a cop; the others are civilians and gang members by turns.
constexpr int kCopEvery = 5;
constexpr float kSpacing = 300.0f;
constexpr int kColumns = 5;
//! Frames of the scripted events, and the frames between the snapshots the log keeps.
constexpr int kNpcHitFrame = 100;
constexpr int kPlayerHitFrame = 150;
constexpr int kWantedFrame = 200;
constexpr int kClearFrame = 450;
constexpr int kSnapshotEvery = 25;

// FNV-1a: the same text gives the same hash on every run and machine.
std::uint64_t hashOf(const std::string& text)
{
	std::uint64_t hash = 14695981039346656037ull;
	for (unsigned char c : text)
		hash = (hash ^ c) * 1099511628211ull;
	return hash;
}

std::string behaviourOf(const Character& character)
{
	const HierarchicalStateMachine* machine = character.stateMachine;
	if (machine == nullptr || machine->GetLayerCount() < 1 || machine->GetLayerDepth(0) < 1)
		return "none";
	const auto* top = dynamic_cast<const Behavior*>(machine->GetActiveState(0, machine->GetLayerDepth(0) - 1));
	return top != nullptr ? top->getName() : "none";
}

std::string snapshot(int frame, const std::vector<NPC*>& npcs, const WantedLevelManager& wanted)
{
	std::string line = std::to_string(frame) + " wanted " + std::to_string(wanted.getLevel()) + "/" +
					   std::to_string(wanted.getPoints()) + (wanted.isEscaping() ? " escaping" : "");
	for (std::size_t i = 0; i < npcs.size(); ++i)
	{
		NPC& npc = *npcs[i];
		int target = -1;
		for (std::size_t j = 0; j < npcs.size(); ++j)
			if (npc.target == npcs[j])
				target = static_cast<int>(j);
		const vector3df at = npc.getPosition();
		char text[160];
		std::snprintf(text, sizeof(text), " | %zu %s h%d p%d t%d %.1f %.1f", i, behaviourOf(npc).c_str(),
					  static_cast<int>(npc.health), npc.provoked, target, static_cast<double>(at.X),
					  static_cast<double>(at.Y));
		line += text;
	}
	return line + "\n";
}

//! The first line where two logs part.
std::string firstDifference(const std::string& a, const std::string& b)
{
	std::istringstream left(a), right(b);
	std::string l, r;
	while (true)
	{
		const bool moreLeft = static_cast<bool>(std::getline(left, l));
		const bool moreRight = static_cast<bool>(std::getline(right, r));
		if (!moreLeft && !moreRight)
			return "";
		if (!moreLeft || !moreRight || l != r)
			return (moreLeft ? l : "(end)") + "\n  against\n" + (moreRight ? r : "(end)");
	}
}

//! One whole run, made, played and destroyed: its log (the engine's lines and the snapshots).
std::string run()
{
	std::string log;
	LogCapture capture(lumora::ELL_INFORMATION);
	std::srand(kSeed);
	HierarchicalStateMachine::SeedRandom(kSeed);
	{
		movementrig::Rig rig;
		if (!npcrig::loadTownTables(rig))
			return "the town's tables are missing";
		Player& player = npcrig::add<Player>(rig, vector3df(0.0f, -kSpacing, 0.0f), st::kBehaviourPlayer,
											 st::kFactionPlayer, movementrig::kPlayerMetatype);
		Player::currentPlayer = &player;
		std::vector<NPC*> npcs;
		for (int i = 0; i < kNpcCount; ++i)
		{
			const bool cop = i % kCopEvery == 0;
			const vector3df at(kSpacing * static_cast<float>(i % kColumns), kSpacing * static_cast<float>(i / kColumns), 0.0f);
			NPC& npc = npcrig::add(rig, at, cop ? st::kBehaviourCop : st::kBehaviourPedestrian,
								   cop ? st::kFactionPolice : (i % 2 != 0 ? st::kFactionCivilians : st::kFactionGang));
			npc.viewDistance = cop ? 3000.0f : 0.0f;
			npcs.push_back(&npc);
		}
		WantedLevelManager* wanted = WantedLevelManager::getInstance();
		for (int frame = 0; frame < kFrames; ++frame)
		{
			if (frame == kNpcHitFrame)
				npcs[3]->applyDamage(10, 0, npcs[4]);
			if (frame == kPlayerHitFrame)
				npcs[7]->applyDamage(30, 0, &player);
			if (frame == kWantedFrame)
				wanted->setLevel(2);
			if (frame == kClearFrame)
				wanted->clear();
			player.updateFrame(kFrameMs);
			for (NPC* npc : npcs)
				npc->updateFrame(kFrameMs);
			wanted->update(kFrameMs);
			if (frame % kSnapshotEvery == 0)
				log += snapshot(frame, npcs, *wanted);
		}
		Player::currentPlayer = nullptr;
		npcrig::releaseTownTables();
	}
	return log + capture.text();
}

TEST(CharacterSoak, TwentyNpcsAndAPlayerLeaveNoBlockBehindAndLogTheSameOnEveryRun)
{
	movementrig::registerCategories();
	const bool fire = Character::fireEffectsEnabled;
	Character::fireEffectsEnabled = false;
	// The first run makes what lives for the whole program (pools, first-use tables).
	const std::string first = run();
	const std::string firstAgain = run();
	// Only hashes live across the count: a kept log would be a live block of its own.
	SMemStats before{};
	MemGetStats(&before);
	const std::uint64_t second = hashOf(run());
	const std::uint64_t third = hashOf(run());
	SMemStats after{};
	MemGetStats(&after);
	EXPECT_EQ(after.liveBlocks, before.liveBlocks);
	// The first run may log what only a first use logs; every later run logs the same.
	EXPECT_EQ(second, hashOf(firstAgain)) << "a later run parts at:\n" << firstDifference(firstAgain, run());
	EXPECT_EQ(third, hashOf(firstAgain)) << "a later run parts at:\n" << firstDifference(firstAgain, run());
	EXPECT_NE(first.find(" Alarmed "), std::string::npos) << "a hit provokes:\n" << first;
	EXPECT_NE(first.find(" Chase "), std::string::npos) << "the cops chase:\n" << first;
	Character::fireEffectsEnabled = fire;
	LevelObject::resetModelTables();
}
} // namespace charactersoaktest

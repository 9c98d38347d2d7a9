// The mission checkpoint: kept in memory, restored any number of times, gone with the mission.

#include <gtest/gtest.h>

#include "game/persistence/SaveWorld.h"

namespace checkpointtest
{
using lumora::core::vector3df;

class Checkpoint : public saveworld::SaveWorld
{
protected:
	MissionManager& missions() { return StoryManager::getInstance()->getMissionManager(); }
};

TEST_F(Checkpoint, RestoringWithoutOneAnswersFalseAndMovesNothing)
{
	player.setPosition(vector3df(5, 6, 7));
	scripts[3]->setPc(0);
	EXPECT_FALSE(Persistence::hasCheckpoint());
	EXPECT_FALSE(Persistence::restoreCheckpoint());
	EXPECT_EQ(player.getPosition(), vector3df(5, 6, 7));
	EXPECT_EQ(scripts[3]->getPc(), 0);
	EXPECT_EQ(scripts[3]->getState(), 0);
}

TEST_F(Checkpoint, TwoRestoresPutThePlayerAndTheScriptBackAtTheSamePlace)
{
	player.setPosition(vector3df(100, -50, 2));
	scripts[3]->setPc(0); // a script without commands places its counter at 0 at most
	Persistence::storeCheckpoint(scripts[3].get(), &missions());
	EXPECT_TRUE(Persistence::hasCheckpoint());
	EXPECT_EQ(Persistence::getCheckpoint().script, scripts[3].get());
	EXPECT_EQ(Persistence::getCheckpointMissionId(), missions().getCurrentMission());
	for (int round = 0; round < 2; ++round)
	{
		SCOPED_TRACE(round);
		player.setPosition(vector3df(9, 9, 9));
		scripts[3]->reset(0);
		ASSERT_TRUE(Persistence::restoreCheckpoint());
		EXPECT_EQ(player.getPosition(), vector3df(100, -50, 2));
		EXPECT_EQ(scripts[3]->getPc(), 0);
		EXPECT_TRUE(scripts[3]->isStarted());
		EXPECT_TRUE(Persistence::hasCheckpoint()) << "a restore keeps the checkpoint";
	}
}

TEST_F(Checkpoint, ARestoreLeavesNoStartPointTextActiveAndIsCounted)
{
	// The restore empties the objective text: a start point's text saved before it would keep the
	// restored start point from showing its own.
	Persistence::storeCheckpoint(scripts[3].get(), &missions());
	ScriptManager::getInstance()->setSavedObjectiveText(20483);
	const int before = Persistence::getCheckpointRestores();
	ASSERT_TRUE(Persistence::restoreCheckpoint());
	EXPECT_EQ(ScriptManager::getInstance()->getSavedObjectiveText(), -1);
	EXPECT_EQ(missions().getObjectiveText(), -1);
	EXPECT_EQ(Persistence::getCheckpointRestores(), before + 1);
	Persistence::clearCheckpoint();
	EXPECT_FALSE(Persistence::restoreCheckpoint());
	EXPECT_EQ(Persistence::getCheckpointRestores(), before + 1) << "a refused restore is not counted";
}

TEST_F(Checkpoint, ANewMissionOrStoryClearsItAndTheFileNeverHoldsIt)
{
	scripts[3]->setPc(0);
	Persistence::storeCheckpoint(scripts[3].get(), &missions());
	ASSERT_TRUE(save());
	const std::string bytes = savedBytes();
	Persistence::clearCheckpoint();
	EXPECT_FALSE(Persistence::hasCheckpoint());
	EXPECT_FALSE(Persistence::restoreCheckpoint());
	// A load starts the story again, which forgets a checkpoint.
	Persistence::storeCheckpoint(scripts[3].get(), &missions());
	ASSERT_TRUE(load());
	EXPECT_FALSE(Persistence::hasCheckpoint());
	ASSERT_TRUE(save());
	EXPECT_EQ(savedBytes().size(), bytes.size());
	// A checkpoint whose script left the story bank is dropped, not followed.
	Persistence::storeCheckpoint(scripts[3].get(), &missions());
	ScriptManager::getInstance()->clearScripts();
	EXPECT_FALSE(Persistence::restoreCheckpoint());
	EXPECT_FALSE(Persistence::hasCheckpoint());
	// A script about to go away takes the checkpoint with it.
	Persistence::storeCheckpoint(scripts[3].get(), &missions());
	Persistence::forgetCheckpointOf(scripts[3].get());
	EXPECT_FALSE(Persistence::hasCheckpoint());
}
} // namespace checkpointtest

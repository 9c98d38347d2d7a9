/*
 * Declares the side mission whose first targets already stand in the level and whose second is a
 * marker made during the leg; the overrides are steps that SideMission calls.
 */
#ifndef GAME_SIDEMISSIONS_CHECKPOINTRUNMISSION_H
#define GAME_SIDEMISSIONS_CHECKPOINTRUNMISSION_H

#include <vector>

#include "Game/SideMissions/SideMission.h"

//! The metatype-74 job: reach any of the level's checkpoints (metatype 43), then a spawned marker.
class CheckpointRunMission : public SideMission
{
public:
	static constexpr int kVehicleMetatype = 74;
	static constexpr int kCheckpointMetatype = 43;
	static constexpr int kMarkerMetatype = 44;

	//! Collects the level's checkpoints.
	CheckpointRunMission();

	void startLeg(const lumora::core::vector3df& vehicle, int round, int& timeLeft, float& reward) override;
	bool updatePickup(const lumora::core::vector3df& vehicle, int& timeLeft, float& reward, int dtMs) override;
	bool updateDelivery(const lumora::core::vector3df& vehicle, int dtMs) override;
	void cleanup() override;
	// Added once, to the reward of the tenth leg.
	int getBonus() const override { return 2000; }
	int getRoundLabelTextId() const override { return 12597; }
	int getQuestionTextId() const override { return 12596; }
	int getCompletedTextId() const override { return 12600; }
	int getLegStartTextId() const override { return 12598; }
	int getPickupDoneTextId() const override { return 12599; }
	void forgetObject(const LevelObject* object) override;

private:
	// Not owned; a checkpoint stays listed until forgetObject is told that it has gone.
	std::vector<LevelObject*> checkpoints;
	LevelObject* marker = nullptr;
	// Kept from startLeg because updatePickup is not given the round, yet needs it for the ring,
	// time and reward.
	int legRound = 1;
};

#endif

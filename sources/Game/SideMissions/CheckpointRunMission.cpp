/*
 * Runs a leg in two halves: the player first reaches any one of the checkpoints gathered at
 * construction, then a marker spawned in a ring around the vehicle. Each half adds time and reward
 * by its distance. SideMission calls startLeg, updatePickup and updateDelivery in that order, and
 * cleanup when a run is ended or abandoned.
 */
#include "Game/SideMissions/CheckpointRunMission.h"

#include "Game/Achievements/Achievements.h"
#include "Game/SideMissions/SideMissionWorld.h"
#include "Game/World/LevelObject.h"
#include "lumora/os/Printer.h"

namespace checkpointrun
{
constexpr float kFirstLegTimeFactor = 150.0f;
constexpr float kLaterTimeFactor = 65.0f;
constexpr float kRewardFactor = 50.0f;
} // namespace checkpointrun

CheckpointRunMission::CheckpointRunMission()
	: SideMission(kVehicleMetatype, Achievements::ESK_CHECKPOINT_RUN),
	  checkpoints(sidemissionworld::collectTargets(kCheckpointMetatype))
{
}

void CheckpointRunMission::startLeg(const lumora::core::vector3df& vehicle, int legRoundValue, int& timeLeft, float& legReward)
{
	using namespace sidemissionworld;
	legRound = legRoundValue;
	// The nearest checkpoint only sets the time and reward; reaching any other finishes the pickup
	// as well.
	LevelObject* target = nearest(checkpoints, vehicle);
	showTargets(checkpoints, true);
	if (target == nullptr)
	{
		lumora::os::Printer::logf(lumora::ELL_WARNING, "side mission: the level has no checkpoint of metatype %d",
								  kCheckpointMetatype);
		// SideMission::stepLeg reads this as soon as startLeg returns and abandons the job.
		noTarget = true;
		return;
	}
	const float d = distance(vehicle, target->getPosition());
	// 100000 units give 146000 ms in round 1 (150 * 0.975 = 146.25 s) and 61000 ms in round 2 (65
	// * 0.95 = 61.75 s).
	timeLeft += legTimeMs(d, legRound == 1 ? checkpointrun::kFirstLegTimeFactor : checkpointrun::kLaterTimeFactor, legRound);
	legReward = SideMission::legReward(d, checkpointrun::kRewardFactor, legRound);
}

bool CheckpointRunMission::updatePickup(const lumora::core::vector3df& vehicle, int& timeLeft, float& legReward, int)
{
	using namespace sidemissionworld;
	if (firstReached(checkpoints, vehicle) == nullptr)
		return false;
	showTargets(checkpoints, false);
	// In round 1 the ring lies between 33000 and 43000 units; both radii grow by 3000 a round.
	marker = spawnMarker(kMarkerMetatype, vehicle, ringInner(legRound), ringOuter(legRound));
	if (marker != nullptr)
	{
		const float d = distance(vehicle, marker->getPosition());
		timeLeft += legTimeMs(d, checkpointrun::kLaterTimeFactor, legRound);
		legReward += SideMission::legReward(d, checkpointrun::kRewardFactor, legRound);
	}
	return true;
}

bool CheckpointRunMission::updateDelivery(const lumora::core::vector3df& vehicle, int)
{
	// Without a marker (none could be placed) the leg counts as delivered rather than hanging.
	if (marker != nullptr && !sidemissionworld::reaches(marker, vehicle))
		return false;
	sidemissionworld::removeMarker(marker);
	return true;
}

void CheckpointRunMission::cleanup()
{
	sidemissionworld::showTargets(checkpoints, false);
	sidemissionworld::removeMarker(marker);
}

void CheckpointRunMission::forgetObject(const LevelObject* object)
{
	SideMission::forgetObject(object);
	if (object == marker)
		marker = nullptr;
	// The list is filled only once, so an object that has left must be taken out here or later
	// searches would still read it.
	std::erase(checkpoints, object);
}

/*
 * Runs a two-part leg: startLeg puts a marker and a waving passenger in the ring around the
 * vehicle, updatePickup waits for the vehicle there, and updateDelivery waits for it at a station.
 * Both updates are called once a frame and answer true when their part is done. Each part stops
 * the vehicle for a moment through the shared stopTimer, which has to be back at zero before the
 * next part begins; cleanup resets it for a job that ends midway.
 */
#include "Game/SideMissions/StationRunMission.h"

#include "Game/Achievements/Achievements.h"
#include "Game/Characters/Character.h"
#include "Game/Vehicles/Vehicle.h"
#include "Game/SideMissions/SideMissionWorld.h"
#include "Game/World/GameObjectManager.h"

namespace stationrun
{
constexpr float kFirstLegTimeFactor = 150.0f;
constexpr float kLaterTimeFactor = 80.0f;
constexpr float kRewardFactor = 75.0f;
constexpr int kWaveAnimation = 73;
constexpr int kWaveBlendMs = 125;
constexpr int kPickupStopMs = 300;
constexpr int kDeliveryStopMs = 600;
constexpr int kDeliveryFreeMs = 300;
} // namespace stationrun

// The stations are collected once, so the level's objects must exist before the mission is made.
StationRunMission::StationRunMission()
	: SideMission(kVehicleMetatype, Achievements::ESK_STATION_RUN),
	  stations(sidemissionworld::collectTargets(kStationMetatype))
{
}

// Time is added to what is left, while the reward is set afresh; updatePickup later adds the
// station's share to both. Without a marker both stay as they were and noTarget is set. A missing
// passenger does not stop the leg.
void StationRunMission::startLeg(const lumora::core::vector3df& vehicle, int legRoundValue, int& timeLeft, float& legReward)
{
	using namespace sidemissionworld;
	legRound = legRoundValue;
	marker = spawnMarker(kMarkerMetatype, vehicle, ringInner(legRound), ringOuter(legRound));
	if (marker == nullptr)
	{
		noTarget = true;
		return;
	}
	passenger = spawnPassenger(marker->getPosition());
	if (passenger != nullptr)
		passenger->playAnimationById(stationrun::kWaveAnimation, 1.0f, true, 0, stationrun::kWaveBlendMs);
	const float d = distance(vehicle, marker->getPosition());
	timeLeft += legTimeMs(d, legRound == 1 ? stationrun::kFirstLegTimeFactor : stationrun::kLaterTimeFactor, legRound);
	// The parameter hides the base class's method of the same name, hence the qualified call.
	legReward = SideMission::legReward(d, stationrun::kRewardFactor, legRound);
}

bool StationRunMission::updatePickup(const lumora::core::vector3df& vehicle, int& timeLeft, float& legReward, int dtMs)
{
	using namespace sidemissionworld;
	pickupStarted = 1;
	// Once the stop has begun the distance no longer matters, and the marker is already gone by
	// then.
	if (marker != nullptr && !reaches(marker, vehicle) && stopTimer <= 0)
		return false;
	Vehicle* body = playerVehicleBody();
	if (stopTimer <= 0 && (body == nullptr || body->immovable == 0))
	{
		startStoryScript(kHoldInputScript);
		if (body != nullptr)
			body->makeImmovable();
		stopTimer = stationrun::kPickupStopMs;
		// The marker's place is saved before removeMarker clears the pointer: the station is the
		// one nearest to the marker, but time and reward are measured from the vehicle.
		const lumora::core::vector3df from = marker != nullptr ? marker->getPosition() : vehicle;
		removeMarker(marker);
		showTargets(stations, true);
		if (LevelObject* station = nearest(stations, from))
		{
			const float d = distance(vehicle, station->getPosition());
			timeLeft += legTimeMs(d, stationrun::kLaterTimeFactor, legRound);
			legReward += SideMission::legReward(d, stationrun::kRewardFactor, legRound);
		}
		return false;
	}
	// The stop starts counting on the frame after it was set: with frames of 100 ms, 300 falls to
	// 200, 100 and 0, and the third of them finishes the pickup.
	stopTimer -= dtMs;
	if (stopTimer > 0)
		return false;
	startStoryScript(kFreeInputScript);
	if (body != nullptr)
		body->restoreMass();
	if (passenger != nullptr)
	{
		// The member is cleared before the removal, so a forgetObject call during it finds no
		// passenger left.
		Character* gone = passenger;
		passenger = nullptr;
		if (GameObjectManager* objects = GameObjectManager::getInstance())
			objects->removeObject(gone);
	}
	stopTimer = 0;
	return true;
}

bool StationRunMission::updateDelivery(const lumora::core::vector3df& vehicle, int dtMs)
{
	using namespace sidemissionworld;
	// The arrival is latched, so a vehicle that drifts out of the radius during the stop still
	// delivers.
	if (stationReached == 0 && firstReached(stations, vehicle) != nullptr)
		stationReached = 1;
	if (stationReached == 0)
		return false;
	Vehicle* body = playerVehicleBody();
	if (stopTimer <= 0 && (body == nullptr || body->immovable == 0) && freedInput == 0)
	{
		startStoryScript(kHoldInputScript);
		if (body != nullptr)
			body->makeImmovable();
		stopTimer = stationrun::kDeliveryStopMs;
		showTargets(stations, false);
		return false;
	}
	stopTimer -= dtMs;
	// Input comes back halfway through the stop, and freedInput keeps the script from starting
	// twice. With frames of 100 ms, 600 reaches 300 on the third and frees the input; the sixth
	// reaches 0 and ends the delivery.
	if (stopTimer <= stationrun::kDeliveryFreeMs && freedInput == 0)
	{
		freedInput = 1;
		startStoryScript(kFreeInputScript);
	}
	if (stopTimer > 0)
		return false;
	stationReached = 0;
	freedInput = 0;
	stopTimer = 0;
	if (body != nullptr)
		body->restoreMass();
	return true;
}

void StationRunMission::cleanup()
{
	sidemissionworld::showTargets(stations, false);
	sidemissionworld::removeMarker(marker);
	stopTimer = 0;
	pickupStarted = 0;
	stationReached = 0;
	freedInput = 0;
}

void StationRunMission::forgetObject(const LevelObject* object)
{
	SideMission::forgetObject(object);
	if (object == marker)
		marker = nullptr;
	// A forgotten station has to leave the vector altogether, because nearest and showTargets use
	// the entries without a null check.
	for (LevelObject*& station : stations)
		if (station == object)
			station = nullptr;
	std::erase(stations, nullptr);
}

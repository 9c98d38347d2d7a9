/*
 * Runs a leg in which a pedestrian is fetched and dropped. startLeg spawns a marker with the
 * passenger at it; updatePickup then holds the vehicle still for a moment, swaps the marker for
 * the drop and puts the passenger aboard. updateDelivery stops the vehicle again and waits until
 * the passenger is out. Both updates are spread over several frames, with stopTimer and delivering
 * remembering how far they have got.
 */
#include "Game/SideMissions/PassengerRunMission.h"

#include "Game/Achievements/Achievements.h"
#include "Game/AI/NPC.h"
#include "Game/Vehicles/Vehicle.h"
#include "Game/SideMissions/SideMissionWorld.h"

namespace passengerrun
{
constexpr float kFirstLegTimeFactor = 150.0f;
constexpr float kLaterTimeFactor = 80.0f;
constexpr float kRewardFactor = 100.0f;
constexpr int kWaitAnimation = 170;
constexpr int kWaitBlendMs = 125;
constexpr int kPickupStopMs = 300;
} // namespace passengerrun

PassengerRunMission::PassengerRunMission() : SideMission(kVehicleMetatype, Achievements::ESK_PASSENGER_RUN)
{
}

void PassengerRunMission::startLeg(const lumora::core::vector3df& vehicle, int legRoundValue, int& timeLeft, float& legReward)
{
	using namespace sidemissionworld;
	// Lets SideMission::update turn the passenger towards a nearby player until the pickup clears
	// it.
	passengerWaits = 1;
	legRound = legRoundValue;
	marker = spawnMarker(kPickupMetatype, vehicle, ringInner(legRound), ringOuter(legRound));
	if (marker == nullptr)
	{
		noTarget = true;
		return;
	}
	passenger = spawnPassenger(marker->getPosition());
	if (passenger != nullptr)
	{
		// The override stays on through the wait and the ride; updateDelivery lifts it just before
		// the passenger gets out.
		if (auto* npc = dynamic_cast<NPC*>(passenger))
			npc->setBehaviourOverride(true);
		passenger->playAnimationById(passengerrun::kWaitAnimation, 1.0f, true, 0, passengerrun::kWaitBlendMs);
	}
	const float d = distance(vehicle, marker->getPosition());
	timeLeft += legTimeMs(d, legRound == 1 ? passengerrun::kFirstLegTimeFactor : passengerrun::kLaterTimeFactor, legRound);
	legReward = SideMission::legReward(d, passengerrun::kRewardFactor, legRound);
}

bool PassengerRunMission::updatePickup(const lumora::core::vector3df& vehicle, int& timeLeft, float& legReward, int dtMs)
{
	using namespace sidemissionworld;
	// While the timer runs the reach test is skipped, because marker then already means the drop,
	// which is still far off.
	if (stopTimer <= 0 && !reaches(marker, vehicle))
		return false;
	passengerWaits = 0;
	Vehicle* body = playerVehicleBody();
	if (stopTimer <= 0 && (body == nullptr || body->immovable == 0))
	{
		startStoryScript(kHoldInputScript);
		if (body != nullptr)
			body->makeImmovable();
		// With 100 ms frames this call returns false, the next two leave 200 and 100, and the
		// third reaches 0 and boards the passenger.
		stopTimer = passengerrun::kPickupStopMs;
		removeMarker(marker);
		marker = spawnMarker(kDropMetatype, vehicle, ringInner(legRound), ringOuter(legRound));
		if (marker != nullptr)
		{
			const float d = distance(vehicle, marker->getPosition());
			timeLeft += legTimeMs(d, passengerrun::kLaterTimeFactor, legRound);
			legReward += SideMission::legReward(d, passengerrun::kRewardFactor, legRound);
		}
		return false;
	}
	stopTimer -= dtMs;
	if (stopTimer > 0)
		return false;
	stopTimer = 0;
	startStoryScript(kFreeInputScript);
	if (body != nullptr)
		body->restoreMass();
	// With no passenger the pickup still counts and the ride goes on empty.
	if (passenger != nullptr && body != nullptr)
	{
		passenger->setVehicleTarget(body);
		passenger->setVehicle(body);
		passenger->boardAsPassenger();
		body->addOccupant(passenger);
	}
	return true;
}

bool PassengerRunMission::updateDelivery(const lumora::core::vector3df& vehicle, int)
{
	using namespace sidemissionworld;
	// Without a drop marker (none could be placed) the passenger gets out where the cab is.
	if (delivering == 0 && marker != nullptr && !reaches(marker, vehicle))
		return false;
	Vehicle* body = playerVehicleBody();
	if (delivering == 0)
	{
		if (body != nullptr)
			body->makeImmovable();
		removeMarker(marker);
		// The marker is gone by now, so later frames rely on this flag to get past the reach test.
		delivering = 1;
		return false;
	}
	if (passenger != nullptr && passenger->isSeatedInVehicle())
	{
		if (auto* npc = dynamic_cast<NPC*>(passenger))
			npc->setBehaviourOverride(false);
		passenger->leaveVehicle();
		return false;
	}
	// Waits until the passenger has let go of the vehicle; the mass is restored only after that,
	// so the vehicle stays put meanwhile.
	if (passenger != nullptr && passenger->getVehicle() != nullptr)
		return false;
	if (body != nullptr)
		body->restoreMass();
	delivering = 0;
	// The pointer is dropped without releasePassenger, so a later end of the run does not touch a
	// passenger already delivered.
	passenger = nullptr;
	return true;
}

void PassengerRunMission::cleanup()
{
	sidemissionworld::removeMarker(marker);
	// The same object serves the next run; either value left set would make that run skip a reach
	// test.
	delivering = 0;
	stopTimer = 0;
}

void PassengerRunMission::forgetObject(const LevelObject* object)
{
	SideMission::forgetObject(object);
	if (object == marker)
		marker = nullptr;
}

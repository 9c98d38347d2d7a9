/*
 * Steps a driving job through its legs while one countdown runs. update settles the clock first
 * and then lets stepLeg do one step, calling the kind's own startLeg, updatePickup and
 * updateDelivery. A finished leg and a broken-off run both leave the state idle; result tells the
 * owner which it was, and reward holds what is to be paid. reset must come before a new job, while
 * start alone begins the next leg of the same one.
 */
#include "Game/SideMissions/SideMission.h"

#include <cstdio>
#include <string>

#include "Core/GameText.h"
#include "Game/Achievements/Achievements.h"
#include "Game/Characters/Character.h"
#include "Game/Menus/MenuManager.h"
#include "Game/Scripts/ScriptManager.h"
#include "Game/SideMissions/SideMissionWorld.h"
#include "Game/World/GameObjectManager.h"

namespace sidemission
{
constexpr float kFaceRange = 5000.0f;
constexpr int kStationVehicle = 5;
constexpr int kIdleAnimation = 217;
constexpr int kIdleBlendMs = 125;
} // namespace sidemission

// Indexed by the E_STATE value, so the order must follow the enum.
const char* const SideMission::StateNames[7] = {"IDLE",     "START_LEG", "PICKUP",  "PICKUP_DONE",
												 "DELIVERY", "DELIVERED", "LEG_DONE"};
const char* const SideMission::ResultNames[3] = {"RUNNING", "COMPLETED", "FAILED"};

SideMission::SideMission(int vehicleMetatypeValue, int streakKindValue)
	: vehicleMetatype(vehicleMetatypeValue), streakKind(streakKindValue)
{
}

void SideMission::start()
{
	result = ESR_RUNNING;
	state = ESM_START_LEG;
	if (ScriptManager* scripts = ScriptManager::getInstance())
		scripts->stopScriptsOfOwner(nullptr, -1, -1);
}

void SideMission::reset()
{
	state = ESM_IDLE;
	round = 1;
	timeLeftMs = kNoCountdown;
	reward = 0.0f;
	result = ESR_RUNNING;
	passenger = nullptr;
	passengerWaits = 0;
}

int SideMission::getReward() const
{
	// Written as a negated range because NaN fails both comparisons and so gives 0 too; converting
	// it, or a value too big for int, would be undefined.
	if (!(reward > -1.0e9f && reward < 1.0e9f))
		return 0;
	return static_cast<int>(reward);
}

int SideMission::legTimeMs(float distance, float factor, int round)
{
	// Each round takes off 2.5 percent. At factor 65 in round 4, 100000 units give 65 * 0.9 =
	// 58.5, cut to 58000 ms; 20000 units give 11.7, which is raised to 30000 ms.
	const float seconds = factor * (distance / 100000.0f) * ((100.0f - 2.5f * static_cast<float>(round)) * 0.01f);
	// A non-finite distance gains the least time rather than an undefined conversion.
	const int t = seconds == seconds && seconds < 1.0e6f ? static_cast<int>(seconds) : 0;
	return t < 30 ? 30000 : t * 1000;
}

float SideMission::legReward(float distance, float factor, int round)
{
	// Pay grows with the round: 100000 units at factor 50 give 50 in round 1 and 150 in round 3.
	return factor * (distance / 100000.0f) * static_cast<float>(round);
}

void SideMission::update(int dtMs)
{
	if (timeLeftMs != kNoCountdown)
	{
		timeLeftMs -= dtMs;
		// Returning here means that a target reached in the very frame the time runs out no longer
		// counts.
		if (timeLeftMs <= 0)
		{
			// Set here because end leaves result alone.
			result = ESR_FAILED;
			end(true);
			return;
		}
	}
	Character* self = Character::playerCharacter();
	if (passenger != nullptr && passengerWaits != 0 && self != nullptr &&
		sidemissionworld::distance(passenger->getPosition(), self->getPosition()) <= sidemission::kFaceRange)
		passenger->turnTowards(self->getPosition(), false);
	LevelObject* vehicle = sidemissionworld::playerVehicle();
	// Without a vehicle the leg stands still, but the clock above has already moved on.
	if (vehicle == nullptr)
		return;
	stepLeg(vehicle->getPosition(), dtMs);
}

void SideMission::stepLeg(const lumora::core::vector3df& vehicle, int dtMs)
{
	using namespace sidemissionworld;
	switch (state)
	{
	case ESM_START_LEG:
	{
		char label[256];
		std::snprintf(label, sizeof(label), "%s %i/%i", gameText(getRoundLabelTextId()), round, kRounds);
		showMessageText(kSecondMessageSlot, label, kMessageMs);
		showMessage(kMissionMessageSlot, getLegStartTextId(), kMessageMs);
		// The reward still holds the last leg's pay, and that marks a later leg: its spare time,
		// say 12000 ms, is kept and startLeg adds to it. In the first leg there is no pay, so the
		// clock goes from -9999 to 0 before anything is added.
		if (reward <= 0.0f)
			timeLeftMs = 0;
		else
			reward = 0.0f;
		noTarget = false;
		startLeg(vehicle, round, timeLeftMs, reward);
		state = ESM_PICKUP;
		// Checked after the state is set, since abandon puts it back to idle.
		if (noTarget)
			abandon();
		break;
	}
	case ESM_PICKUP:
		if (updatePickup(vehicle, timeLeftMs, reward, dtMs))
			state = ESM_PICKUP_DONE;
		break;
	case ESM_PICKUP_DONE:
		showMessage(kMissionMessageSlot, getPickupDoneTextId(), kMessageMs);
		state = ESM_DELIVERY;
		break;
	case ESM_DELIVERY:
		if (updateDelivery(vehicle, dtMs))
			state = ESM_DELIVERED;
		break;
	case ESM_DELIVERED:
		state = ESM_LEG_DONE;
		break;
	case ESM_LEG_DONE:
		++round;
		Achievements::incSideMissionStreak(streakKind);
		// Finishing leg ten makes the round 11, which completes the job. Before that, result stays
		// running although the state goes idle, and so the manager starts another leg.
		if (round > kRounds)
		{
			reward += static_cast<float>(getBonus());
			showMessage(kSecondMessageSlot, kAllLegsText, kMessageMs);
			showMessage(kMissionMessageSlot, getCompletedTextId(), kMessageMs);
			result = ESR_COMPLETED;
			if (ScriptManager* scripts = ScriptManager::getInstance())
				scripts->resumeWaitingScripts();
		}
		state = ESM_IDLE;
		break;
	default:
		break;
	}
}

void SideMission::end(bool showFailureText)
{
	// An idle mission, such as one between two legs, is left wholly untouched.
	if (!isRunning())
		return;
	if (showFailureText)
		sidemissionworld::showMessage(sidemissionworld::kMissionMessageSlot, kFailedText, kMessageMs);
	if (ScriptManager* scripts = ScriptManager::getInstance())
		scripts->resumeWaitingScripts();
	LevelObject* vehicle = sidemissionworld::playerVehicle();
	// In a vehicle of metatype 5 the passenger is kept; in another one, or with no vehicle, it
	// goes back to the world.
	if (passenger != nullptr && (vehicle == nullptr || vehicle->getMetatype() != sidemission::kStationVehicle))
		releasePassenger();
	timeLeftMs = kNoCountdown;
	// Cleared so that the manager, which looks for pay once the run is idle, finds none.
	reward = 0.0f;
	state = ESM_IDLE;
	cleanup();
	Achievements::resetSideMissionStreak(streakKind);
	MenuManager& menus = MenuManager::getInstance();
	menus.setHudText(sidemissionworld::kCountdownSlot, nullptr);
	menus.setHudTextId(sidemissionworld::kCountdownSlot, -1);
}

void SideMission::abandon()
{
	noTarget = false;
	cleanup();
	releasePassenger();
	timeLeftMs = kNoCountdown;
	reward = 0.0f;
	// Marks the job as over, or the manager would go on to a next leg. Unlike end, this leaves the
	// streak as it was.
	result = ESR_FAILED;
	state = ESM_IDLE;
	if (ScriptManager* scripts = ScriptManager::getInstance())
		scripts->resumeWaitingScripts();
}

void SideMission::releasePassenger()
{
	if (passenger == nullptr)
		return;
	if (GameObjectManager* objects = GameObjectManager::getInstance())
		objects->addObject(passenger, GameObjectManager::kActive);
	passenger->playAnimationById(sidemission::kIdleAnimation, 1.0f, true, 0, sidemission::kIdleBlendMs);
	passenger = nullptr;
}

void SideMission::forgetObject(const LevelObject* object)
{
	if (object != nullptr && static_cast<const LevelObject*>(passenger) == object)
	{
		passenger = nullptr;
		passengerWaits = 0;
	}
}

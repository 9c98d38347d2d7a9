// The vehicle's own update, once a frame before the physics steps: the wreck fade, shadow and
// reflection, burning or damage, water, the drive inputs turned into drive states and forces, the
// speed, gears and sounds, and the doors that close by themselves.
#include "Game/Vehicles/Vehicle.h"

#include <cstdlib>

#include <physics/Box2D.h>

#include "Game/Achievements/Achievements.h"
#include "Game/Player/Player.h"
#include "Game/LumoraExtensions/DayNightCycle.h"
#include "Game/World/NavMesh.h"
#include "Game/World/PhysicAttributes.h"
#include "IO/Audio/SoundManager.h"
#include "Utils/Tweak/TweakGlobals.h"
#include "lumora/os/Timer.h"
#include "lumora/scene/ISceneNode.h"
#include "lumora/scene/ISceneNodeAnimator.h"
#include "lumora/scene/ITimelineController.h"

// Named: the unity build puts other files' helpers of the same names beside these.
namespace vehicleupdate
{
//! A spawned wreck stays 5 s (the timer starts at -5000), then fades over this.
constexpr float kWreckFadeMs = 3000.0f;
constexpr int kFirstDayHour = 6;
constexpr int kLastDayHour = 17;
constexpr int kBurnDamage = 10;
constexpr int kBurnDamageType = 2;
constexpr int kBurnDamageEveryMs = 1000;
constexpr int kBurnsForMs = 5000;
constexpr int kFireSound = 288;
constexpr int kSplashSounds[2] = {196, 197};
constexpr int kStopMarkMs = 199;
constexpr float kDoorsCloseAboveKmh = 10.0f;
constexpr int kContactFlagsMs = 500;
//! The travel direction turns towards the heading at speed x 100 / 200 per ms.
constexpr float kDirectionLag = 100.0f / 200.0f;

std::int32_t now()
{
	return static_cast<std::int32_t>(lumora::os::Timer::getTime());
}

bool isPlayerVehicle(const Vehicle* vehicle)
{
	const Player* player = Player::currentPlayer;
	return player != nullptr && player->sitsInVehicle() && player->getCurrentVehicle() == vehicle;
}

//! Puts an effect's animators back to their start and holds them there.
void stopAnimators(lumora::scene::ISceneNode* node)
{
	if (node == nullptr)
		return;
	for (lumora::scene::ISceneNodeAnimator* animator : node->getAnimators())
		if (lumora::scene::ITimelineController* timeline = animator->getTimelineCtrl())
		{
			timeline->jumpTo(timeline->getCurrentClipStart());
			timeline->setSpeed(0.0f);
		}
}

bool isPlayersCharacter(const LevelObject* object)
{
	const Player* player = Player::currentPlayer;
	return object != nullptr && player != nullptr && player->getCharacter() == object;
}
} // namespace vehicleupdate

void Vehicle::updateFrame(int dt)
{
	using namespace vehicleupdate;
	// 1. A spawned wreck fades, then asks to be removed; a placed one stays.
	if (wrecked != 0 && getName() == nullptr)
	{
		wreckTimer += dt;
		const int alpha = static_cast<int>(255.0f - static_cast<float>(wreckTimer) / kWreckFadeMs * 255.0f);
		if (alpha < 1)
		{
			flags |= kFlagRemoveRequest;
			return;
		}
	}
	// 2, 3. Shadow and the reflection of the time of day.
	if (shadowNode != nullptr && shadowNode->isVisible())
		shadowNode->setVisible(gTweakEnableShadow);
	const int hour = gDayNightCycle.getHour();
	setReflectionTexture(hour >= kFirstDayHour && hour <= kLastDayHour);

	// 4. Burning, a wreck, or the damage of a working vehicle.
	if (burning != 0)
	{
		updateDamageEffects(static_cast<float>(dt));
		if (now() - lastBurnDamage > kBurnDamageEveryMs)
		{
			applyDamage(kBurnDamage, kBurnDamageType, nullptr);
			lastBurnDamage = now();
		}
		if (now() - burningSince > kBurnsForMs || health < 1)
			burning = 0;
	}
	else if (wrecked != 0)
	{
		if ((vehicleFlags & kMissionMarker) != 0)
			setMissionMarker(false);
		stopAnimators(smokeNode);
		stopAnimators(fireNode);
		if (SoundManager* sounds = SoundManager::getInstance(); sounds != nullptr && fireSoundSlot >= 0)
			sounds->stopSound(kFireSound, fireSoundSlot, 0.0f);
		fireSoundSlot = -1;
		fireSoundPlaying = 0;
		return;
	}
	else
	{
		updateDamage(static_cast<float>(dt));
		updateSignalSound();
	}

	// 5. Over water and below its surface.
	const bool wasInWater = inWater != 0;
	const PhysicAttributes* attributes = getPhysicAttributes();
	const int waterGroup = PhysicAttributes::navMesh().groupOfKind(NavMesh::ENK_WATER);
	const bool overWater = waterGroup >= 0 && attributes != nullptr && attributes->records != nullptr &&
						   attributes->records[0].navGroup == waterGroup;
	inWater = overWater && getPosition().Z < 0.0f ? 1 : 0;
	if (inWater != 0 && !wasInWater)
		if (SoundManager* sounds = SoundManager::getInstance())
		{
			const lumora::core::vector3df at = getPosition();
			const float position[3] = {at.X, at.Y, at.Z};
			sounds->play(kSplashSounds[std::rand() % 2], position);
		}

	// 6, 7, 8.
	if (physicAttributes != nullptr)
		physicAttributes->updateJunctionTimer(dt);
	moveDirection = getMoveDirection();
	const std::int32_t time = now();
	if ((vehicleFlags & kCollided) != 0 && impactSpeedKmh < getSpeed())
		vehicleFlags &= ~kCollided;

	// 9. The player's car stopping from forward motion on its wheels gets the stop mark.
	if (isPlayersCharacter(getDriver()) && drift <= 0.0f)
	{
		if ((moveDirection == 0 || moveDirection == 3) && prevMoveDirection == 1 && allWheelsGrounded() &&
			(vehicleFlags & kCollided) == 0)
		{
			onEvent(0);
			vehicleFlags |= kStopMark;
			stopMarkTime = time;
		}
		if ((vehicleFlags & kStopMarkA) != 0 && time - stopMarkTime > kStopMarkMs)
			vehicleFlags &= ~kStopMark;
	}

	// 10-13. The inputs.
	if (throttleInput > 0.0f)
	{
		setDriveStateForward(throttleInput);
	}
	else if (throttleInput < 0.0f)
	{
		setDriveStateReverse(-throttleInput);
	}
	if (steerInput > 0.0f)
		steer(1, steerInput);
	else if (steerInput < 0.0f)
		steer(0, -steerInput);
	if (useSecondSteerInput != 0)
	{
		if (steerInput2 > 0.0f)
			steer(1, steerInput2);
		else if (steerInput2 < 0.0f)
			steer(0, -steerInput2);
	}
	if (auxInputValue != 0.0f)
		setAuxInput(auxInputValue);

	// 14. The drive step of the drive state.
	coasting = 0;
	driveForce = 0.0f;
	if ((vehicleFlags & kDriveForward) != 0)
		driveForward(static_cast<float>(dt));
	else if ((vehicleFlags & kDriveReverse) != 0)
		driveReverse(static_cast<float>(dt));
	else if ((vehicleFlags & kDriveBrake) != 0)
		brake(static_cast<float>(dt));
	else
		coasting = 1;

	// 15, 16. The lagging travel direction and the speed.
	const float currentSpeed = velocity.getLength();
	if ((vehicleFlags & kSteerGiven) == 0)
	{
		const float k = currentSpeed * kDirectionLag;
		smoothedDirection -= headingVector * (k * static_cast<float>(dt));
		if (smoothedDirection.getLengthSQ() != 0.0f)
			smoothedDirection.normalize();
	}
	speed = currentSpeed;
	const float kmh = speed / 1000.0f * 3600.0f;
	if (isPlayerVehicle(this))
		Achievements::recordTopSpeed(static_cast<int>(kmh));

	// 17.
	haltWhenSlow();
	animateParts(static_cast<float>(dt));
	prevMoveDirection = moveDirection;
	const auto wholeKmh = static_cast<unsigned>(kmh > 0.0f ? kmh : 0.0f);
	updateGear(wholeKmh);
	updateTyreSounds(wholeKmh);
	updateAIEngineSound(getPosition(), dt);

	// 18. Doors close by themselves once the vehicle moves, the left one first.
	if (kmh > kDoorsCloseAboveKmh)
		for (const bool left : {true, false})
			if (isDoorOpen(left) && (left ? leftDoorClosing : rightDoorClosing) == 0)
				closeDoor(left);

	// 19, 20.
	if (engineSoundCommand != 0)
		updateEngineSound();
	if (contactFlags != 0 && contactTime + kContactFlagsMs < time)
		contactFlags = 0;
}

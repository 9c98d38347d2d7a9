// The per-frame steps of weapon use: the looping fire, the release of a throw at the top of its
// swing, the aim from the saddle of a two-wheeler and the shot an attack left pending.

#include <cmath>

#include "Core/Application.h"
#include "Game/ControlHandlers/CControlManager.h"
#include "Game/Characters/Character.h"
#include "Game/Vehicles/Vehicle.h"
#include "Game/Vehicles/WheelRecord.h"
#include "Game/Scripts/ScriptManager.h"
#include "Game/Weapon/Weapon.h"
#include "Game/Weapon/WeaponManager.h"
#include "Game/World/ObjectTypes.h"
#include "lumora/scene/ISceneNode.h"

namespace weaponframe
{
constexpr int kLoopingFire = 10;
constexpr int kScope = 14;
constexpr int kCamera = 15;
constexpr int kRidingAimPose = 2;
constexpr int kShot = 127;
constexpr float kRadiansToDegrees = 57.2957763671875f;

void hideFlame(Weapon& held)
{
	if (lumora::scene::ISceneNode* flame = held.getFlashNode())
		flame->setVisible(false);
}
//! The upper layer's current animation is the id (a released layer plays none).
bool upperPlays(const CharacterAnimation& animation, int id)
{
	return animation.upper.clip != AnimationRequest::kReleased && animation.isPlayingUpper(id);
}
} // namespace weaponframe

void Character::updateLoopingFire()
{
	using namespace weaponframe;
	Weapon* held = getWeapon();
	if (held == nullptr || held->getType() != kLoopingFire)
		return;
	if (held->getRoundsInClip() == 1)
		fireWeapon(0);
	if (fireLoopStopped != 0 || held->getRoundsInClip() < 1)
		held->stopLoopSound();
	if (fireLoopStopped != 0 && fireLoopFlag == 0)
		hideFlame(*held);
	if (ScriptManager::getInstance()->isInCinematic())
	{
		held->stopLoopSound();
		hideFlame(*held);
		fireLoopStopped = 1;
		fireLoopFlag = 0;
	}
}

void Character::updateThrow()
{
	Weapon* held = getWeapon();
	if (held == nullptr || !held->isType12or13())
		return;
	const lumora::core::vector3df offset = held->getPosition() - getPosition();
	if (throwPending != 0)
	{
		// The clip may sit on either layer, as the data gives its kind.
		const bool onBase = animation.isPlaying(weaponframe::kShot);
		const bool onUpper = weaponframe::upperPlays(animation, weaponframe::kShot);
		const bool finished = (onBase && animation.isBaseLayerDone()) || (onUpper && animation.isUpperLayerDone());
		// The hand sinks again once it has passed the top of its swing.
		const bool pastTop = (onBase || onUpper) && offset.Z < throwOffset.Z;
		if (pastTop || finished)
		{
			firePending = 1;
			throwPending = 0;
		}
	}
	throwOffset = offset;
	lastThrowHeight = offset.Z;
}

void Character::updateRidingAim()
{
	using namespace weaponframe;
	LevelObject* ride = getVehicle();
	if (ride == nullptr || !(isObjectInSetB(ride) || isObjectInSetC(ride)))
		return;
	Weapon* held = getWeapon();
	if (held != nullptr && WeaponManager::canUseInVehicle(this, held) && animation.isPlaying(kRidingAimPose))
	{
		if (target == nullptr)
		{
			// The plain pose again, once, in place of the blend that aimed.
			if (ridingAimBlended != 0)
				animation.replayBaseOnTree();
			ridingAimBlended = 0;
			ridingAimAngle = 0.0f;
		}
		else
			aimFromSaddle();
	}
	updateWheelAboveFlag(ride);
}

void Character::aimFromSaddle()
{
	using namespace weaponframe;
	lumora::core::vector3df dir = getDirection();
	lumora::core::vector3df to = target->getPosition() - getPosition();
	dir.Z = 0.0f;
	to.Z = 0.0f;
	if (!(dir.getLengthSQ() > 0.0f) || !(to.getLengthSQ() > 0.0f))
		return;
	dir.normalize();
	to.normalize();
	float dot = dir.dotProduct(to);
	dot = dot > 1.0f ? 1.0f : (dot < -1.0f ? -1.0f : dot);
	// The angle is the blend's weight on either side; the cross product's sign picks the side's clip.
	const float cross = to.Y * dir.X - to.X * dir.Y;
	ridingAimAngle = std::acos(dot) * kRadiansToDegrees;
	applyAimBlend(ridingAimAngle, cross);
	ridingAimBlended = 1;
}

void Character::updateWheelAboveFlag(LevelObject* ride)
{
	constexpr float kWheelAboveHeight = -250.0f;
	if (!isObjectInSetB(ride))
		return;
	auto* asVehicle = dynamic_cast<Vehicle*>(ride);
	bool above = false;
	if (asVehicle != nullptr && asVehicle->wheels != nullptr)
		for (int i = 0; i < 2 && i < asVehicle->wheelCount; ++i)
			above = above || asVehicle->wheels[i].contactPoint.Z > kWheelAboveHeight;
	flags = above ? (flags | kFlagWheelAbove) : (flags & ~kFlagWheelAbove);
}

void Character::updatePendingFire()
{
	using namespace weaponframe;
	if (firePending == 0 || !canFireNow())
		return;
	const Weapon* held = getWeapon();
	const int type = held != nullptr ? held->getType() : 1;
	if (isPlayer() && (type == kScope || type == kCamera))
	{
		Application* application = Application::GetInstance();
		if (CControlManager* controls = application != nullptr ? application->GetControlManager() : nullptr)
			controls->requestTargeting(true);
	}
	else
		fireWeapon(0);
	firePending = 0;
}

// What a character does when one of its clips ends and the request named no handler of its own:
// collapsed bodies stay down, reloads refill the clip, knock-downs arm the recovery timer and a
// seat left high above the ground turns into a fall.

#include "Game/Camera/CameraManager.h"
#include "Game/Animation/AnimationManager.h"
#include "Game/Characters/Character.h"
#include "Game/Player/PlayerControls.h"
#include "Game/Vehicles/Vehicle.h"
#include "Game/Weapon/Weapon.h"
#include "lumora/os/Printer.h"
#include "lumora/os/Timer.h"

namespace charanimend
{
// Negative ids name no table entry; isPlayingOnLayer() compares them directly with the layer's
// clip.
constexpr int kLayerStopped = -1;
constexpr int kUpperReleased = -2;
constexpr int kIdle = 83;
constexpr int kSwimmingIdle = 134;
constexpr int kScriptedAction = 75;
constexpr int kBlendMs = AnimationRequest::kDefaultBlendMs;
constexpr float kCameraBlend = 0.3f;
//! Leaving a seat this high above the ground is a long fall.
constexpr float kLongFallHeight = 300.0f;
constexpr int kInstantDeath = 6;
constexpr int kVerticalFalling = 2;
constexpr int kScope = 14;
constexpr int kCamera = 15;
constexpr int kRocketLauncher = 11;
constexpr int kGrenade = 12;
constexpr int kMolotov = 13;

std::int32_t now()
{
	return static_cast<std::int32_t>(lumora::os::Timer::getTime());
}

// Keeps the first stamp. A clip resting at its end is reported by update() again each frame, so
// without the test downTime would keep moving forward: stamped at 5000, it is still 5000 when the
// call comes again at 5016. Setting downTime to 0 arms it for the next knock-down.
void stampDownTime(Character& who)
{
	if (who.downTime != 0)
		return;
	who.downTime = now();
	who.canReact = 1;
}

void unlockForPlayer(const Character& who)
{
	if (who.isPlayer())
		playercontrols::unlockInput();
}

void finishReload(Character& who, Weapon& held)
{
	// Must run before reload() changes the count: a non-player with rounds left lets go of the
	// upper layer.
	if (!who.isPlayer() && held.getRoundsInClip() > 0)
		who.playAnimationEntry(kUpperReleased, 1.0f, false, 6, kBlendMs);
	WeaponInventory* ammo = who.getAmmoStore();
	held.reload(ammo);
	const int type = held.getType();
	if (who.isPlayer() && (type == kScope || type == kCamera))
		who.attack(false);
	else if (type == kRocketLauncher)
		held.attachRocket(ammo);
	else if (type == kGrenade)
		held.attachGrenade(ammo);
	else if (type == kMolotov)
		held.attachMolotov(ammo);
	who.reloadPending = 0;
	who.comboFinished = 0;
	// Time since the last attack now counts from the end of the reload.
	who.lastAttackTime = now();
}

//! Off a seat: a long fall from high up, a bail-out's roll, or a plain knock-down.
bool finishSeatExit(Character& who)
{
	bool started = false;
	// Tested before the bail-out flags, so a high exit starts no idle clip and stamps no down
	// time. With Z 850 and height 500 the difference is 350, which counts as a long fall. The flag
	// set here is taken off when clip 133 or 134 ends.
	if (who.getPosition().Z - who.height >= kLongFallHeight)
	{
		who.verticalState = kVerticalFalling;
		who.flags |= Character::kFlagLongFall;
	}
	else if ((who.flags & (Character::kFlagBailOutSetC | Character::kFlagBailOutSetA)) != 0)
	{
		// Has to be read before both flags are cleared below; a set C bail-out leaves
		// verticalState as it was.
		if ((who.flags & Character::kFlagBailOutSetA) != 0)
			who.verticalState = kVerticalFalling;
		who.flags &= ~(Character::kFlagBailOutSetC | Character::kFlagBailOutSetA);
		started = who.playAnimation(kIdle, 1.0f, 0, 6, kBlendMs);
		who.downTime = 0;
		who.scriptedActionFlag = 0;
		who.canReact = 0;
		unlockForPlayer(who);
	}
	else
		stampDownTime(who);
	who.flags &= ~Character::kFlagBailingOut;
	who.seated = 0;
	return started;
}

//! A closed cabin hides its riders once both doors are shut.
void hideInClosedCabin(Character& who)
{
	auto* ride = dynamic_cast<Vehicle*>(who.getVehicle());
	if (ride == nullptr || !ride->hidesRiders())
		return;
	// A door that is shut but already asked to open counts as open, so the rider stays visible.
	// While one door is open nothing happens, and a later call has to find both shut.
	if (ride->isDoorClosed(true) != 0 && !ride->isDoorOpenRequested(true) && ride->isDoorClosed(false) != 0 &&
		!ride->isDoorOpenRequested(false))
		who.hide();
}

void giveUpDriverRole(Character& who)
{
	auto* ride = dynamic_cast<Vehicle*>(who.getVehicle());
	// The seat is emptied only if this character still holds it, so a driver who has taken over
	// stays. The character's own flag goes either way.
	if (ride != nullptr && ride->getDriver() == &who)
		ride->setDriver(nullptr);
	who.flags &= ~Character::kDriverFlag;
}

//! The end of the scripted action (the entry of 75) gives the character back to its behaviour.
bool finishScriptedAction(Character& who, const AnimationRequest& request)
{
	const std::int32_t entry = AnimationManager::getAnimation(who.animation.table, kScriptedAction);
	// Compares descriptions, not ids: if 75 and another id without a case of its own both resolve
	// to description 412, the end of either counts. A negative entry must be refused first, or a
	// request with description -1 could match it.
	if (entry < 0 || request.descriptionIndex != entry)
		return false;
	who.downTime = 0;
	who.scriptedActionFlag = 0;
	who.canReact = 0;
	who.queuedReaction = -1;
	who.lastAttackTime = 0;
	who.reloadPending = 0;
	if (who.isPlayer())
	{
		if ((who.flags & Character::kFlagPulledOutByPolice) != 0)
		{
			who.flags &= ~Character::kFlagPulledOutByPolice;
			if (CameraManager* cameras = CameraManager::peekInstance())
				cameras->setMode(0, &who, kCameraBlend, 0);
		}
		playercontrols::unlockInput();
	}
	return who.playAnimation(who.isSubmerged() ? kSwimmingIdle : kIdle, 1.0f, 0, 0, kBlendMs);
}
} // namespace charanimend

// update() passes a copy of the request, since a handler may start a clip that overwrites the
// layer's record. The result sets the layer's done flag: true, for a newly started clip, clears
// it; false leaves the layer done.
bool Character::onAnimationFinished(const AnimationRequest& request)
{
	using namespace charanimend;
	const int id = request.animationId;
	switch (id)
	{
	case 26:
	case 27:
	case 28:
	case 29:
	case 30:
		knockDirection = 0;
		stampDownTime(*this);
		return false;
	case 34:
	case 35:
	case 36:
		climbHigh = climbLow = climbSpecial = 0;
		climbDone = 1;
		return false;
	case 37:
		wasWounded = 0;
		canReact = 0;
		return false;
	case 72:
		flags = (flags & ~kFlagFallenForward) | kFlagCollapsed;
		return false;
	case 73:
		playAnimation(kLayerStopped, 1.0f, 0, 6, kBlendMs);
		return false;
	case 74:
	case 89:
		// Unlike 72, these collapse the character only after a forward fall. Clearing that flag
		// makes a repeated call do nothing.
		if ((flags & kFlagFallenForward) != 0)
			flags = (flags & ~kFlagFallenForward) | kFlagCollapsed;
		return false;
	case 92:
	case 93:
		verticalState = kVerticalFalling;
		// While landing is set, applyRootMotion() no longer sets the body's velocity.
		// verticalState stays at falling until 94, 95 or 96 ends.
		landing = 1;
		return false;
	case 94:
		applyDamage(maxHealth, kInstantDeath, nullptr);
		die(false, true);
		verticalState = 0;
		unlockForPlayer(*this);
		return false;
	case 95:
	case 96:
		verticalState = 0;
		unlockForPlayer(*this);
		return false;
	case 121:
		if (Weapon* held = getWeapon())
			finishReload(*this, *held);
		return false;
	case 133:
	case 134:
		// Input is unlocked here because the long-fall branch of finishSeatExit() does not do it.
		// Without the flag, the end of these clips changes nothing.
		if ((flags & kFlagLongFall) != 0)
		{
			if (isPlayer())
			{
				restoreCollisionFilter();
				playercontrols::unlockInput();
			}
			flags &= ~kFlagLongFall;
		}
		return false;
	case 145:
	case 146:
		giveUpDriverRole(*this);
		return false;
	case 147:
		return finishSeatExit(*this);
	case 148:
		seated = 1;
		return false;
	case 151:
	case 152:
		seated = 0;
		return false;
	case 156:
	case 157:
	case 159:
		hideInClosedCabin(*this);
		return false;
	default:
		break;
	}
	// -1 passes without a warning and, like ids in range that have no case above, goes on to the
	// scripted action's test; -2 and below are logged.
	if (id < -1 || id >= AnimationSet::kIdCount)
	{
		lumora::os::Printer::logf(lumora::ELL_WARNING, "Character::onAnimationFinished: no animation %d", id);
		return false;
	}
	return finishScriptedAction(*this, request);
}

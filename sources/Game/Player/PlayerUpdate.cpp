// The player's per-frame update and its stick movement with the auto-destination cancel rule.

#include <cmath>
#include <string>

#include "Game/Achievements/Achievements.h"
#include "Game/Camera/CameraManager.h"
#include "Game/Player/PlayerControls.h"
#include "Game/HUD/CHudManager.h"
#include "Game/Player/Player.h"
#include "Game/Player/PlayerVehicleSteps.h"
#include "Game/Player/PlayerUpdateGlobals.h"
#include "Game/AI/WantedLevelManager.h"
#include "Game/Menus/MenuManager.h"
#include "Game/World/PhysicAttributes.h"
#include "Game/World/ServicePoint.h"
#include "Utils/Tweak/TweakGlobals.h"
#include "lumora/os/Timer.h"
#include "lumora/scene/ISceneNode.h"
#include <physics/Box2D.h>

// Carries the player through one frame. The base character frame runs first, and a player that is
// not the current one then gets just its animation and motion before leaving. For the current one,
// HUD state, distance, cover time, health and damage come next, then animation and motion, then
// the controls, and last the vehicle steps and combo strikes. lastPosition and lastUpdateTime
// carry over between frames, so each is written after its old value is used. moveByStick stores
// the stick state that the sprint button reads here.
std::int32_t messageCountdown = 0;
bool gPlayerRefilterEveryFrame = true;

namespace playerupdate
{
constexpr int kHudMessageSlot = 19;
constexpr int kReactionRootMotion = 7;
constexpr int kWantedTop = 5;
constexpr std::uint32_t kAiHeadingForVehicle = 0x2;
constexpr std::uint32_t kAiSprintKeep = 0x80;
constexpr std::int32_t kCoverStepIdle = 4;
constexpr std::int32_t kCoverStepArrived = 1;
constexpr std::int32_t kCoverStepReached = 2;
constexpr int kCoverMinuteMs = 60000;

bool targetingLayoutCurrent()
{
	const CHudManager* hud = CHudManager::getInstance();
	return hud != nullptr && (hud->isTargetingLayoutCurrent() || hud->isCameraTargetingLayoutCurrent());
}

//! Advances the animation block and plays a queued reaction when the base clip finished.
void advanceAnimation(Player& player, int ms)
{
	// The clip has to advance even with nothing queued, so update(ms) stands first in the
	// condition; swapped, the short circuit would freeze the animation whenever queuedReactionId
	// is -1.
	if (player.animation.update(ms) && player.queuedReactionId != -1)
	{
		player.playAnimationEntry(player.queuedReactionId, 1.0f, true, kReactionRootMotion, AnimationRequest::kDefaultBlendMs);
		player.queuedReactionId = -1;
	}
}

// Box2D keeps contacts it has already filtered, so a changed collision filter reaches them only
// through Refilter, shape by shape.
void refilterShapes(physics::b2Body* body)
{
	if (body == nullptr)
		return;
	physics::b2World* world = body->GetWorld();
	if (world == nullptr)
		return;
	for (physics::b2Shape* shape = body->GetShapeList(); shape != nullptr; shape = shape->GetNext())
		world->Refilter(shape);
}

bool vehicleSubmerged(LevelObject* ride)
{
	return ride != nullptr && ride->getNavGroup() == static_cast<std::uint16_t>(Character::specialNavGroup);
}
} // namespace playerupdate

void Player::updateFrame(int dtMs)
{
	update(dtMs);
}

void Player::update(int dtMs)
{
	// 1, 2. The character's frame; a player not in control is only animated and moved.
	Character::updateFrame(dtMs);
	if (currentPlayer != this)
	{
		if (body != nullptr)
			body->SetAngularVelocity(0.0f);
		if (animation.base.clip != AnimationRequest::kNoClip)
			playerupdate::advanceAnimation(*this, dtMs);
		updateMotion(dtMs);
		return;
	}
	// 3, 4. The sprint button and the HUD message slot.
	updateSprintButton();
	// With 16 ms frames a countdown of 40 goes 24, 8, -8, and the fourth frame clears the slot.
	// The clear repeats every frame after that, so a text put in this slot needs a countdown as
	// well.
	if (messageCountdown < 1)
	{
		MenuManager::getInstance().setHudTextId(playerupdate::kHudMessageSlot, -1);
	}
	else
		messageCountdown -= dtMs;

	// 5. The highest wanted level.
	const bool liesDead = (flags & kFlagCollapsed) != 0 && (flags & kFlagFallenForward) == 0 && !playerupdate::targetingLayoutCurrent();
	WantedLevelManager* wanted = WantedLevelManager::peekInstance();
	if (!liesDead && wanted != nullptr && wanted->getLevel() == playerupdate::kWantedTop)
		Achievements::recordWantedLevel(playerupdate::kWantedTop);

	// 6, 7. Distance on foot, or the bail-out of a sunk vehicle.
	const lumora::core::vector3df position = getPosition();
	if (!isSeated())
		updateOnFootDistance(position);
	else
		bailOutOfSunkVehicle();
	// Written after the distance check, which needs the old value, and also while seated, so that
	// a ride is not counted as one long step on foot after getting out.
	lastPosition = position;

	// 8. Minutes in cover.
	if (isInCover())
	{
		coverTime += dtMs;
		// The total must exceed 60000: with 16 ms frames, 3750 frames give exactly 60000 and the
		// next one reports the minute. The surplus is dropped, and leaving cover does not clear
		// the time here, so short stays add up.
		if (coverTime > playerupdate::kCoverMinuteMs)
		{
			coverTime = 0;
			Achievements::onMinutePlayed();
		}
	}

	// 9. The health tweak.
	if (tweakPlayerHealth)
		health = tweakedPlayerHealth;
	// While the tweak is off this mirrors the real health, so switching it on starts from the
	// current value instead of an old one.
	tweakedPlayerHealth = health;

	// 10. Automatic targeting.
	const bool transition = playercontrols::transitionRunning();
	if (!transition && swimming == 0 && climbHigh == 0 && climbLow == 0 && (flags & kFlagFallenForward) == 0)
		updateAutoTarget();

	// 11, 12. The device time since the last update; drowning in a sunk vehicle at kind 5's pace.
	const std::uint32_t now = lumora::os::Timer::getRealTime();
	// Unsigned subtraction stays right when the timer wraps: now 5 and a last time of 0xFFFFFFFB
	// give 10.
	const int elapsed = static_cast<int>(now - lastUpdateTime);
	LevelObject* ride = getVehicle();
	if (isSeated() && playerupdate::vehicleSubmerged(ride) && ride->getPosition().Z < kDrowningHeight)
	{
		drowningMs += dtMs > 0 ? dtMs : 0;
		// A long frame pays for every full pace it holds and keeps the rest: two and a half paces
		// deal damage twice and leave half a pace. Death ends the loop early.
		while (drowningMs >= kDrowningPaceMs && !isDead())
		{
			drowningMs -= kDrowningPaceMs;
			applyDamage(1, kDrowningKind, nullptr);
		}
	}
	else
		drowningMs = 0;

	// 13, 14. The deadly region; a dead player is wanted no more.
	if (physicAttributes != nullptr && physicAttributes->records != nullptr && physicAttributes->recordCount > 0 &&
		physicAttributes->records[0].navGroup == deadlyNavGroup)
		health = 0;
	if (liesDead && wanted != nullptr)
		wanted->setLevel(0);

	// 15, 16, 17. The body, the animation and the motion.
	if (body != nullptr)
		body->SetAngularVelocity(0.0f);
	if (playerupdate::targetingLayoutCurrent())
		playerupdate::advanceAnimation(*this, elapsed);
	if ((flags & kFlagHidden) == 0)
	{
		// The step moves on to reached before updateCoverStep runs, so one arrival triggers this
		// branch once.
		if (coverStep == playerupdate::kCoverStepArrived && arrived != 0)
		{
			coverStep = playerupdate::kCoverStepReached;
			updateCoverStep();
		}
		if (sceneNode != nullptr && !sceneNode->isVisible())
			sceneNode->setVisible(true);
		playerupdate::advanceAnimation(*this, elapsed);
		if (gPlayerRefilterEveryFrame || collisionRestorePending != 0)
			playerupdate::refilterShapes(body);
		updateMotion(elapsed);
	}
	else if (isSeated() && sceneNode != nullptr && sceneNode->isVisible() && animation.shadowNode != nullptr &&
			 animation.shadowNode->isVisible())
		animation.shadowNode->setVisible(false);

	// 18. The controls.
	playercontrols::update(dtMs);

	// 19. Speed.
	if ((getFlags() & 0x10) != 0 && ride != nullptr)
		speed = ride->getSpeed();
	else if (body != nullptr)
	{
		const physics::b2Vec2 v = body->GetLinearVelocity();
		// Length of the planar velocity, so (3, 4) gives 5; vertical movement has no part in it.
		speed = std::sqrt(v.x * v.x + v.y * v.y);
	}
	else
		speed = 0.0f;

	// 20, 21. The service point's button, the update time.
	updateServicePoint();
	// Stores the reading taken before the work above, so the time this update itself takes is
	// counted in the next elapsed.
	lastUpdateTime = now;
	// The entry and exit the AI flags ask for, and the strikes of a running combo.
	PlayerVehicleSteps::run(*this);
	if (isMeleeActive())
		comboStrike();
}

void Player::updateSprintButton()
{
	CHudManager* hud = CHudManager::getInstance();
	if (hud == nullptr)
		return;
	const bool hide = swimming != 0 || climbHigh != 0 || climbLow != 0 || isInCover() ||
					  (stickFull == 0 && (aiFlags & (playerupdate::kAiHeadingForVehicle | playerupdate::kAiSprintKeep)) == 0);
	if (hide)
		hud->hideSprintButton();
	else
		hud->showSprintButton();
}

void Player::updateOnFootDistance(const lumora::core::vector3df& position)
{
	// A step of kTeleportStep or more is taken as a placement rather than walking and adds nothing
	// to the statistic.
	const float d = position.getDistanceFrom(lastPosition);
	if (d > 0.0f && d < kTeleportStep)
		addDistanceStat(d, 0);
}

void Player::bailOutOfSunkVehicle()
{
	LevelObject* ride = getVehicle();
	const int kind = ride != nullptr ? ride->getMetatype() : 0;
	if ((kind == 66 || kind == 75 || kind == 137) && playerupdate::vehicleSubmerged(ride) && everyWheelEffectOn(ride))
	{
		playercontrols::setCameraRoll(0.0f);
		leaveSunkVehicle();
	}
}

void Player::updateServicePoint()
{
	CHudManager* hud = CHudManager::getInstance();
	if (hud == nullptr)
		return;
	ServicePoint* point = nearbyServicePoint;
	bool inside = false;
	if (point != nullptr && vehicleToEnter == nullptr)
	{
		const lumora::core::vector3df to = point->getPosition() - getPosition();
		const double radius = static_cast<double>(point->getRadius());
		// Compares squares to avoid a root: radius 3 and offset (2, 2, 0) give 8 < 9, inside.
		// Standing exactly on the radius counts as outside, and so does having a vehicle to enter.
		inside = static_cast<double>(to.getLengthSQ()) < radius * radius;
	}
	if (inside)
	{
		if (!hud->isContextButtonVisible())
			hud->showContextButton();
	}
	else if (hud->isContextButtonVisible())
	{
		hud->hideContextButton();
		// Once forgotten, the point must be set again from elsewhere before the button can return.
		nearbyServicePoint = nullptr;
	}
}

float Player::moveByStick(float angle, float magnitude)
{
	if (playercontrols::inputLocked())
		return 0.0f;
	stickAngle = angle;
	stickMagnitude = magnitude;
	stickFull = magnitude >= 1.0f ? 1 : 0;
	if (hasDestination != 0)
	{
		// A centred stick lets the automatic walk go on. It returns before the cancel timer is
		// touched, so a count already started keeps running.
		if (magnitude == 0.0f)
			return 0.0f;
		lumora::core::vector3df toDestination = destination - getPosition();
		toDestination.Z = 0.0f;
		toDestination.normalize();
		CameraManager* camera = CameraManager::getInstance();
		lumora::core::vector3df view = camera->getTarget() - camera->getPosition();
		// A camera standing on its target looks the way it stands from the player.
		if (view.getLengthSQ() <= 0.0f)
			view = getPosition() - camera->getPosition();
		view.normalize();
		// The view turned by -angle about the vertical axis: where the stick points.
		const float c = std::cos(-angle), s = std::sin(-angle);
		// At an angle of 90 degrees c is 0 and s is -1, so a view along +Y becomes +X. Z is kept
		// while toDestination is flat, so a view of (0.6, 0, -0.8) reaches a dot of 0.6 at most.
		const lumora::core::vector3df pointed(view.X * c - view.Y * s, view.X * s + view.Y * c, view.Z);
		const float dot = pointed.dotProduct(toDestination);
		const std::uint32_t now = lumora::os::Timer::getTime();
		if (dot <= gAutoDestinationCancelDot)
		{
			// Zero means that no count is running, so a clock reading of 0 is stored as 1.
			if (autoDestinationCancelStart == 0)
				autoDestinationCancelStart = now != 0 ? now : 1;
			else if (now >= autoDestinationCancelStart + static_cast<std::uint32_t>(gAutoDestinationCancelTimer))
			{
				if (coverStep == playerupdate::kCoverStepArrived)
				{
					coverStep = playerupdate::kCoverStepIdle;
					hasDestination = 0;
				}
				// Once the vehicle transition has begun, the stick can no longer call off the
				// entry. Clearing the flag also makes PlayerVehicleSteps drop its stage on its
				// next run.
				if ((aiFlags & playerupdate::kAiHeadingForVehicle) != 0 && (flags & kFlagVehicleTransition) == 0)
				{
					aiFlags &= ~playerupdate::kAiHeadingForVehicle;
					vehicleToEnter = nullptr;
					seatSide = 0;
					hasDestination = 0;
				}
				// Another full wait is needed before the next cancel. A destination set for
				// neither cover nor a vehicle stays in force.
				autoDestinationCancelStart = 0;
			}
		}
		else
			autoDestinationCancelStart = 0;
	}
	if (isDead())
		return 0.0f;
	return Character::moveByStick(angle, magnitude);
}

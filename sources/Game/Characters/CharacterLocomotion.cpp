/*
 * Turns and animates a character from the stick, from points to face and from scripts, and moves
 * nodes between models. moveByStick is the main path: it refuses while cover, a bump, a climb, a
 * fall or a strike holds the character, turns the model relative to the camera, then lets
 * playLocomotion choose clip and rate, and that rate drives updateAimPoint. Turns are written
 * through setModelRotation, which ignores a character without a scene node. facingForward is
 * shared by these steps; at 0 the character moves against its facing.
 */
#include "Game/Characters/Character.h"

#include <cmath>
#include <cstring>

#include "Game/Camera/CameraManager.h"
#include "Game/Animation/AnimationManager.h"
#include "Game/Characters/CharacterRecords.h"
#include "Game/Scripts/ScriptManager.h"
#include "Game/Weapon/Weapon.h"
#include "lumora/os/Printer.h"
#include "lumora/scene/ISceneNode.h"
#include "lumora/scene/ISceneNodeAnimator.h"
#include "lumora/scene/ITimelineController.h"
#include "physics/b2Body.h"

using lumora::core::quaternion;
using lumora::core::vector3df;

namespace charlocomotion
{

constexpr float kDegreesToRadians = 0.017453292f;
constexpr float kHalfPi = 1.5707964f;
// The model looks along -y of its own space.
const vector3df kModelForward(0.0f, -1.0f, 0.0f);
constexpr std::uint32_t kFlagMoving = 0x1;
constexpr int kIdle = 83;
constexpr int kSwim = 133;
constexpr int kFloat = 134;
constexpr int kRun = 3;
constexpr int kRunArmed = 123;
constexpr int kWalk = 5;
constexpr int kWalkArmed = 164;
constexpr int kAltRun = 131;
constexpr int kAltRunTwoHanded = 132;
constexpr int kScriptedSlot = 103;
constexpr int kScriptedTurn = 141;
constexpr int kMeleeStep = 1;
// The fist: automatic targeting of an unarmed character is no aiming.
constexpr int kWeaponFist = 1;
constexpr int kWeaponMelee = 2;
constexpr int kWeaponHysteresis = 15;
constexpr float kMaxAimingTurn = 0.1f;
constexpr float kStepDegrees = 70.0f;
// A climb this far above the feet is a high one.
constexpr float kHighClimb = 60.0f;
constexpr float kKmhPerPhysicsUnit = 3600.0f / 1000.0f;

//! R(axis z, t): the turn by t radians about the vertical axis.
quaternion turnAboutZ(float radians)
{
	// A quaternion holds the half angle: a turn of 90 degrees gives (0, 0, 0.7071, 0.7071).
	return quaternion(0.0f, 0.0f, std::sin(radians * 0.5f), std::cos(radians * 0.5f));
}

quaternion turnDegrees(float degrees)
{
	return turnAboutZ(degrees * kDegreesToRadians);
}

//! The rotation that turns the model's forward axis into the direction; a half turn about z when
//! the two are opposite.
quaternion facingRotation(const vector3df& to)
{
	quaternion q;
	// Opposite directions have no unique axis between them, so the vertical one is imposed;
	// otherwise the character could tip over instead of turning round.
	if (kModelForward.dotProduct(vector3df(to).normalize()) <= -1.0f)
		q.set(0.0f, 0.0f, 1.0f, lumora::core::HALF_TURN_COS_f32);
	else
		quaternion::setFromTwoDirections(q, kModelForward, to);
	return q.normalize();
}
} // namespace charlocomotion

void Character::setModelRotation(const quaternion& rotation)
{
	if (sceneNode == nullptr)
		return;
	sceneNode->setRotation(rotation);
	// Refreshes the absolute transform at once, so code that reads it later in the same update
	// sees the new turn.
	sceneNode->updateAbsolutePosition(false);
}

bool Character::playAnimation77()
{
	return playAnimation(77, 1.0f, 0, 6, AnimationRequest::kDefaultBlendMs, nullptr);
}

bool Character::playAnimation94()
{
	return playAnimation(94, 1.0f, 0, 6, AnimationRequest::kDefaultBlendMs, nullptr);
}

void Character::setAimPoint(const vector3df& point)
{
	aimPoint = point;
}

vector3df* Character::getAimPointRef()
{
	return &aimPoint;
}

int Character::weaponType() const
{
	return weapon != nullptr ? weapon->getType() : charlocomotion::kWeaponFist;
}

bool Character::isAiming() const
{
	// Automatic targeting with bare hands does not count, but a locked target does whatever the
	// weapon. Being in cover cancels both.
	return ((autoTargeted && weaponType() != charlocomotion::kWeaponFist) || targetLocked) && coverState != kInCover;
}

void Character::turnTowards(const vector3df& point, bool onlyWhenRequested)
{
	if (onlyWhenRequested && !aimOutOfRange)
		return;
	// aimOutOfRange serves as a one-shot request: it is used up here even if the point then gives
	// no direction.
	aimOutOfRange = 0;
	const vector3df at = getPosition();
	vector3df d(point.X - at.X, point.Y - at.Y, 0.0f);
	// A point straight above or at the feet gives no direction: the heading stays (a turn to the
	// identity would swing the character round to its model's axis).
	if ((d.X == 0.0f && d.Y == 0.0f) || !std::isfinite(d.X) || !std::isfinite(d.Y))
		return;
	d.normalize();
	// X is mirrored and Y is not: a point due +x is passed as (-1, 0). faceMoveDirection uses the
	// same mapping, so the two have to change together.
	setModelRotation(charlocomotion::facingRotation(vector3df(-d.X, d.Y, 0.0f)));
}

void Character::faceAgainst(vector3df& normal)
{
	// The point lies one normal behind the character, so it ends up looking into the surface.
	// While bumped is set, moveByStick refuses to move it.
	turnTowards(getPosition() - normal, false);
	bumped = 1;
}

void Character::setFaceDirection(const vector3df& direction)
{
	faceDirection = direction;
}

void Character::startScriptedAnimation141(float factor)
{
	// A zero vector means no direction is stored. Otherwise the direction waits, with facePending
	// set, until faceMoveDirection uses or drops it.
	if (faceDirection.X == 0.0f && faceDirection.Y == 0.0f && faceDirection.Z == 0.0f)
		return;
	faceFactor = factor;
	facePending = 1;
	playAnimation(charlocomotion::kScriptedTurn, 1.0f, 0, 6, AnimationRequest::kDefaultBlendMs, nullptr);
}

void Character::faceMoveDirection(bool apply)
{
	// Mapped as turnTowards maps a direction, so the character faces the stored direction rather
	// than away from it.
	const vector3df f = faceDirection;
	// With apply false the request is dropped without a turn; either way the stored direction is
	// cleared, so it cannot be applied twice.
	if (apply && (f.X != 0.0f || f.Y != 0.0f) && std::isfinite(f.X) && std::isfinite(f.Y))
		setModelRotation(charlocomotion::facingRotation(vector3df(-f.X, f.Y, 0.0f)));
	facePending = 0;
	faceDirection = vector3df(0.0f, 0.0f, 0.0f);
}

bool Character::turnStepTowards(vector3df& direction)
{
	direction.normalize();
	// Against a unit side vector, g is the sine of the angle still to go, so steps shrink towards
	// the goal: g = 0.5 turns 35 degrees, g = 0.1 turns 7. The result tests g from before this
	// step. The caller's vector is normalized in place.
	const float g = getSideVector().dotProduct(direction);
	if (!std::isfinite(g))
		return false;
	setModelRotation(getRotation() * charlocomotion::turnDegrees(-(g * charlocomotion::kStepDegrees)));
	return std::fabs(g) < 0.01f;
}

bool Character::turnByDegrees(vector3df& direction, float degrees)
{
	const float s = getSideVector().dotProduct(direction) > 0.0f ? 1.0f : -1.0f;
	if (!std::isfinite(degrees))
		return false;
	setModelRotation(getRotation() * charlocomotion::turnDegrees(-(s * degrees)));
	// Done means facing nearly opposite to the direction, within about 8 degrees for unit vectors,
	// tested after the turn. The step is fixed, so it has to be small enough to land inside that
	// window.
	return getDirection().dotProduct(direction) < -0.99f;
}

void Character::rotateModelBy(float degrees)
{
	// Turns build on the stored rotation, so one non-finite value would stay in it for good.
	if (!std::isfinite(degrees))
		return;
	const quaternion r = charlocomotion::turnDegrees(degrees);
	setModelRotation(r * getRotation());
	if (lumora::scene::ISceneNode* root = animation.rootBone)
	{
		root->setRotation(r * root->getRotation());
		root->updateAbsolutePosition(false);
	}
}

void Character::offsetModelHeight(float dz)
{
	if (sceneNode == nullptr)
		return;
	lumora::core::matrix4 m = sceneNode->getAbsoluteTransformation();
	// Element 14 is the Z translation. The shift is made in the absolute matrix alone, so it lasts
	// until that is next computed from the relative one.
	m[14] += dz;
	sceneNode->setAbsoluteTransformation(m);
}

void Character::computeStickRotation(quaternion& out, float angle)
{
	// The stick points along the camera's horizontal view turned by -angle. The turn is the angle
	// between the facing turned by +angle and that view, signed as the model's turn about z
	// turns, so it is 0 when the character already walks where the stick points (the dot product
	// of the two would be 1, not 0, there).
	CameraManager* camera = CameraManager::getInstance();
	vector3df w = camera->getTarget() - camera->getPosition();
	w.Z = 0.0f;
	// A camera looking straight down has no horizontal view; the line from the camera to the
	// character stands in for it.
	if (w.getLengthSQ() <= 0.0f)
	{
		w = getPosition() - camera->getPosition();
		w.Z = 0.0f;
	}
	const vector3df facing = getDirection();
	const float c = std::cos(angle), s = std::sin(angle);
	vector3df t(facing.X * c - facing.Y * s, facing.X * s + facing.Y * c, 0.0f);
	// When moving backwards it is the character's back that has to meet the stick's direction.
	if (!facingForward)
		t = -t;
	float o = 0.0f;
	// With angle 0, facing (1, 0) and view (0, 1) this is atan2(-1, 0), a quarter turn of -1.57.
	// If both vectors are unusable, o stays 0 and the rotation is unchanged.
	if (w.getLengthSQ() > 0.0f && t.getLengthSQ() > 0.0f)
		o = std::atan2(w.X * t.Y - w.Y * t.X, t.X * w.X + t.Y * w.Y);
	// A broken stick angle: no turn.
	if (!std::isfinite(o))
		o = 0.0f;
	// At most 0.1 radian, about 5.7 degrees, per call, so the stick cannot swing an aiming
	// character round.
	if (isAiming())
		o = std::fmax(-charlocomotion::kMaxAimingTurn, std::fmin(charlocomotion::kMaxAimingTurn, o));
	out = charlocomotion::turnAboutZ(o) * getRotation();
}

float Character::moveByStick(float angle, float magnitude)
{
	// Moving in cover comes with the cover code; until then the stick does nothing there.
	if (isInCover())
		return 0.0f;
	if (bumped || climbing || verticalState != 0)
	{
		// Letting go of the stick still counts while movement is blocked; otherwise the moving
		// flag would outlast the block.
		if (magnitude == 0.0f)
		{
			flags &= ~charlocomotion::kFlagMoving;
			facingForward = 1;
		}
		return 0.0f;
	}
	AnimationManager* manager = AnimationManager::getInstance();
	// An unfinished combo strike holds the character in place. Past these checks movement wins,
	// and the combo and its queued reactions are dropped below.
	if (manager->isPrimaryKind(animation.base.descriptionIndex) && animation.isPlaying(charlocomotion::kMeleeStep) && comboStep != -1 &&
		!comboFinished)
		return 0.0f;
	if (animation.isPlaying(charlocomotion::kScriptedSlot) && !animation.isBaseLayerDone())
		return 0.0f;

	comboActive = 0;
	comboHitsLeft = 0;
	comboStep = -1;
	queuedReaction = -1;
	appliedReaction = -1;
	if (lastAttackTime != 0 && weaponType() == charlocomotion::kWeaponMelee)
		lastAttackTime = 1;

	if (magnitude != 0.0f)
	{
		flags |= charlocomotion::kFlagMoving;
		bool rotate = true;
		// Weapon type 15 backs away instead of spinning round. Say a sample holds magnitude 0.8
		// pointing forward: a push of 0.6 at angle 2.0 differs by 0.2 and now points backward, so
		// facingForward flips and the model is not turned. A steady or barely rising magnitude
		// takes a new sample and turns as usual.
		if (isAiming() && weaponType() != charlocomotion::kWeaponMelee && weaponType() == charlocomotion::kWeaponHysteresis)
		{
			const std::uint8_t forward = std::fabs(angle) < charlocomotion::kHalfPi ? 1 : 0;
			const std::uint8_t negative = angle < 0.0f ? 1 : 0;
			auto store = [&] {
				prevStickMagnitude = magnitude;
				facingAtStick = facingForward;
				stickWasForward = forward;
				stickWasNegative = negative;
			};
			// A negative magnitude marks that no sample exists. Storing one makes the difference
			// 0, so the first push turns the model.
			if (prevStickMagnitude < 0.0f)
				store();
			const float h = std::fabs(prevStickMagnitude - magnitude);
			if (magnitude >= prevStickMagnitude && h <= 0.01f)
				store();
			else
			{
				const bool changed = stickWasForward != forward || stickWasNegative != negative;
				// Comparing with the facing of the last sample allows a single flip until a new
				// sample is stored.
				if (h > 0.0f && changed && facingForward == facingAtStick)
					facingForward = facingForward ? 0 : 1;
				// Just the magnitude moves on; the sampled side and facing stay as the reference
				// for the next call.
				prevStickMagnitude = magnitude;
				rotate = false;
			}
		}
		if (rotate)
		{
			quaternion q;
			computeStickRotation(q, angle);
			setModelRotation(q);
		}
	}
	else
	{
		flags &= ~charlocomotion::kFlagMoving;
		facingForward = 1;
	}
	const float rate = playLocomotion(magnitude, facingForward != 0);
	if (animation.aimFollow)
		updateAimPoint(rate);
	return rate;
}

float Character::playLocomotion(float x, bool armed)
{
	// Walk and run scale separately, so the rate drops where the clip changes: x = 0.5 walks at
	// 1.4, x = 0.6 runs at 0.9 and x = 1 runs at 1.
	float rate = x > 0.5f ? 0.75000006f + 0.24999994f * x : 0.3f + 2.2f * x;
	int id;
	if (swimming)
	{
		runVariant = 0;
		id = x > 0.0f ? charlocomotion::kSwim : charlocomotion::kFloat;
		if (id == charlocomotion::kFloat)
			rate = 1.0f;
	}
	else if (!runVariant || x <= 0.5f)
	{
		// Slowing to half stick or less ends the variant; speeding up again does not bring it back
		// by itself.
		runVariant = 0;
		if (x > 0.5f)
			id = armed ? charlocomotion::kRunArmed : charlocomotion::kRun;
		else if (x > 0.0f)
			id = armed ? charlocomotion::kWalkArmed : charlocomotion::kWalk;
		else
		{
			id = charlocomotion::kIdle;
			rate = 1.0f;
		}
	}
	else
	{
		const bool twoHanded = weapon != nullptr && weapon->isTwoHanded();
		// The table entry is redirected, not the id: 131 is requested in both cases but plays the
		// entry of 132 for a two-handed weapon. Writing 131 onto itself undoes an earlier
		// redirection.
		AnimationManager::setAnimation(animation.table, charlocomotion::kAltRun, animation.table, twoHanded ? charlocomotion::kAltRunTwoHanded : charlocomotion::kAltRun);
		reloadPending = 0;
		id = charlocomotion::kAltRun;
	}
	playAnimation(id, rate, 0, 6, AnimationRequest::kDefaultBlendMs, nullptr);
	return rate;
}

void Character::playIdleLocomotion()
{
	playLocomotion(0.0f, false);
}

void Character::playStopAnimation()
{
	AnimationManager* manager = AnimationManager::getInstance();
	if (manager->isPrimaryKind(animation.base.descriptionIndex))
		return;
	const AnimationRequest& upper = animation.upper;
	if (upper.clip >= 0 && !upper.reserved)
	{
		// An unfinished upper clip is left to play out, unless the character is moving during a
		// cinematic. The three ids below are kept even when finished.
		if (!animation.isUpperLayerDone() &&
			!((flags & charlocomotion::kFlagMoving) && ScriptManager::getInstance()->isInCinematic()))
			return;
		if (upper.animationId == 1 || upper.animationId == 121 || upper.animationId == 127)
			return;
	}
	// The stop clip has to match the gait being left; 91 serves any other base animation.
	int stop = 91;
	switch (animation.base.animationId)
	{
	case charlocomotion::kRun:
	case charlocomotion::kRunArmed: stop = 125; break;
	case charlocomotion::kWalkArmed: stop = 169; break;
	case charlocomotion::kWalk: stop = 6; break;
	default: break;
	}
	playAnimation(stop, 1.0f, 0, 6, AnimationRequest::kDefaultBlendMs, nullptr);
}

void Character::ensureIdleAnimation()
{
	if (seated)
		return;
	if (!animation.isPlaying(charlocomotion::kIdle))
		playAnimation(charlocomotion::kIdle, 1.0f, 0, 6, AnimationRequest::kDefaultBlendMs, nullptr);
}

void Character::releaseUpperLayer(std::int32_t blendMs)
{
	playAnimationEntry(AnimationRequest::kReleased, 1.0f, false, 6, blendMs, nullptr);
}

void Character::updateSpeedValue()
{
	physics::b2Body* moving = body;
	if (isSeatedInVehicle())
		moving = vehicle->getPhysicsBody();
	float v = 0.0f;
	if (moving != nullptr)
	{
		const physics::b2Vec2 velocity = moving->GetLinearVelocity();
		v = std::sqrt(velocity.x * velocity.x + velocity.y * velocity.y);
	}
	// Each call takes in 1% of the new speed, so the value follows calls, not time. At a steady 10
	// units per second, or 36 km/h, it reaches 0.36 after one call from rest and about 22.8 after
	// a hundred.
	speedValue = 0.99f * speedValue + 0.01f * (v * charlocomotion::kKmhPerPhysicsUnit);
}

int Character::frameDeltaMs = 0;

void Character::updateAimPoint(float rate)
{
	if (targetLocked && !isInCover() && target != nullptr)
	{
		// Despite its name the value used here is a unit direction, and it points from the target
		// back to the character.
		aimPoint = getPosition() - target->getPosition();
		aimPoint.normalize();
		return;
	}
	vector3df f = getDirection();
	if (!facingForward)
		f = -f;
	// The direction drifts away from the walking direction: rate 1 over 20 ms mixes in 0.02 of it,
	// and normalizing keeps the length at 1.
	aimPoint = aimPoint - f * (rate * static_cast<float>(frameDeltaMs) * 0.001f);
	aimPoint.normalize();
}

void Character::startClimb(SObstacle* obstacle, vector3df& normal)
{
	// Faces the obstacle first. The special navigation group outranks height; after it, a top at
	// 160 with feet at 100 is 60 above and counts as high. Without an obstacle the climb is low.
	turnTowards(getPosition() - normal, false);
	climbing = 1;
	if (isInSpecialNavGroup())
		climbSpecial = 1;
	else if (obstacle != nullptr && obstacle->top - getPosition().Z >= charlocomotion::kHighClimb)
		climbHigh = 1;
	else
		climbLow = 1;
}

namespace charlocomotion
{
//! The node of that name in the subtree, depth first.
lumora::scene::ISceneNode* findNamed(lumora::scene::ISceneNode* under, const char* name)
{
	if (under == nullptr || name == nullptr)
		return nullptr;
	if (std::strcmp(under->getName(), name) == 0)
		return under;
	for (lumora::scene::ISceneNode* child : under->getChildren())
		if (lumora::scene::ISceneNode* found = findNamed(child, name))
			return found;
	return nullptr;
}
} // namespace charlocomotion

void Character::attachNodeTo(SAttachmentRecord* record)
{
	if (record == nullptr)
		return;
	lumora::scene::ISceneNode* parent = charlocomotion::findNamed(sceneNode, record->parentName);
	lumora::scene::ISceneNode* child = charlocomotion::findNamed(record->model, record->nodeName);
	// Both nodes are found before anything changes, so a failed lookup leaves the models and the
	// current attachment as they were.
	if (parent == nullptr || child == nullptr)
	{
		lumora::os::Printer::logf(lumora::ELL_WARNING, "Character: no node %s or %s to attach",
			record->parentName ? record->parentName : "(none)", record->nodeName ? record->nodeName : "(none)");
		return;
	}
	// The identity drops the child's old offset, so it sits exactly on the new parent's origin.
	child->setRelativeTransformation(lumora::core::matrix4());
	parent->addChild(child);
	record->attached = child;
	// The record is kept by pointer and written to again on detaching, so it has to stay alive
	// until then.
	attachment = record;
}

void Character::detachAttachedNode()
{
	if (attachment == nullptr)
		return;
	// Without a remembered node, the name is looked up under the character's own model, where
	// attaching puts it.
	lumora::scene::ISceneNode* node = attachment->attached != nullptr
		? attachment->attached
		: charlocomotion::findNamed(sceneNode, attachment->nodeName);
	if (node != nullptr && attachment->model != nullptr)
		attachment->model->addChild(node);
	attachment->attached = nullptr;
	attachment = nullptr;
}

void Character::attachNode(lumora::scene::ISceneNode* parent, lumora::scene::ISceneNode* child)
{
	if (parent == nullptr || child == nullptr)
		return;
	parent->addChild(child);
	// A half turn about z: the driver sits facing the way the vehicle's node looks.
	lumora::core::matrix4 halfTurn;
	// Negating the X and Y axes sends (x, y, z) to (-x, -y, z), which is the half turn.
	halfTurn[0] = -1.0f;
	halfTurn[5] = -1.0f;
	child->setRelativeTransformation(halfTurn);
	child->updateAbsolutePosition(false);
}

namespace charlocomotion
{
// Leaves the clip parked on its first frame with speed 0, ready to be played again.
void rewindAndStop(lumora::scene::ITimelineController* timeline, void*)
{
	timeline->jumpTo(timeline->getCurrentClipStart());
	timeline->setSpeed(0.0f);
}
} // namespace charlocomotion

void Character::setNodeTimeline(lumora::scene::ISceneNode* node, bool hold, bool reverse)
{
	// Emptiness is tested before front(), which is undefined on an empty list. Just the first
	// animator is driven.
	if (node == nullptr || node->getAnimators().empty() || node->getAnimators().front() == nullptr)
		return;
	lumora::scene::ITimelineController* timeline = node->getAnimators().front()->getTimelineCtrl();
	if (timeline == nullptr)
		return;
	const int start = timeline->getCurrentClipStart();
	const int end = timeline->getCurrentClipEnd();
	if (hold)
	{
		// Holding shows a finished pose without playing: the last frame, or the first one when
		// reversed.
		timeline->jumpTo(reverse ? start : end);
		timeline->setSpeed(0.0f);
		return;
	}
	timeline->jumpTo(reverse ? end : start);
	timeline->setSpeed(1.0f);
	timeline->setCallback(charlocomotion::rewindAndStop, nullptr);
}

// How a character uses the weapon in its hands: equipping it, the attack request, firing or
// throwing, reloading, raising it into the aim pose and stopping the attack. What one shot does is
// the weapon's business; this file only decides when, and with which animations.

#include <cmath>
#include <typeinfo>

#include "Core/Application.h"
#include "Game/Camera/Camera.h"
#include "Game/Camera/CameraManager.h"
#include "Game/ControlHandlers/CControlManager.h"
#include "Game/Animation/AnimationDescription.h"
#include "Game/Animation/AnimationManager.h"
#include "Game/Characters/Character.h"
#include "Game/AI/NPC.h"
#include "Game/Vehicles/Vehicle.h"
#include "Game/Weapon/Weapon.h"
#include "Game/Weapon/WeaponManager.h"
#include "Game/World/GameObjectManager.h"
#include "Game/World/ObjectTypes.h"
#include "lumora/os/Timer.h"
#include "lumora/scene/ISceneNode.h"

namespace weaponuse
{
constexpr int kFists = 1;
constexpr int kLoopingFire = 10;
constexpr int kGrenade = 12;
constexpr int kMolotov = 13;
constexpr int kScope = 14;
constexpr int kCamera = 15;

constexpr int kAimPose = 1;
constexpr int kRidingAimPose = 2;
constexpr int kStandingIdle = 83;
constexpr int kCoverPoseOtherSide = 84;
constexpr int kCoverStepOutSide = 85;
constexpr int kCoverPose = 86;
constexpr int kCoverStepOut = 87;
constexpr int kUpperNeutral = 91;
constexpr int kScriptedSlot = 103;
constexpr int kReload = 121;
constexpr int kShot = 127;
constexpr int kSwimmingIdle = 134;
constexpr int kSaddleMoving = 156;
constexpr int kSaddleStill = 159;
constexpr int kCoverPoseB = 166;
constexpr int kCoverPoseC = 168;

constexpr std::int32_t kTargetingAimMs = 300;
constexpr std::int32_t kTauntGapMs = 10000;
constexpr std::int32_t kVoiceGapMs = 2000;
constexpr int kTauntPolice = 18;
constexpr int kTauntSetD = 19;
constexpr int kTauntOther = 7;
//! The object type that hears gunfire.
constexpr int kListeningType = 8;

constexpr int kBlendMs = AnimationRequest::kDefaultBlendMs;
constexpr const char* kRightHand = "r_h_weapon-node";
constexpr const char* kLeftHand = "l_h_weapon-node";

std::int32_t now()
{
	return static_cast<std::int32_t>(lumora::os::Timer::getTime());
}

bool isTargetingWeapon(int type)
{
	return type == kScope || type == kCamera;
}

//! Empties the named hand node of the model and hangs the gun there, both shown.
void hangInHand(lumora::scene::ISceneNode* model, const char* hand, lumora::scene::ISceneNode* gun)
{
	// Without a model or a node of that name nothing changes: the old contents stay and the gun is
	// not attached.
	lumora::scene::ISceneNode* node = model != nullptr ? model->getSceneNodeFromUID(hand) : nullptr;
	if (node == nullptr)
		return;
	// The gun may already hang there: held across the emptying so it is not freed.
	if (gun != nullptr)
		gun->grab();
	node->removeAll();
	if (gun != nullptr)
	{
		node->addChild(gun);
		gun->setVisible(true);
		// Pairs with the grab above, so only the node's own hold on the gun remains.
		gun->drop();
	}
	// The node is shown even when no gun was given, so an empty hand stays visible.
	node->setVisible(true);
}

//! The upper layer's current animation is the id (a released layer plays none).
bool upperPlays(const CharacterAnimation& animation, int id)
{
	return animation.upper.clip != AnimationRequest::kReleased && animation.isPlayingUpper(id);
}

//! The cover poses the reload and raise rules wait in.
bool playsCoverPose(const CharacterAnimation& animation)
{
	// The reload id matters to raiseWeapon alone, which has already left if the reload still runs,
	// so there it stands for a finished one. reload() returns before this test while that id
	// plays.
	for (int id : {kCoverPose, kCoverPoseB, kCoverPoseC, kCoverPoseOtherSide, kReload})
		if (animation.isPlaying(id))
			return true;
	return false;
}

//! The reload runs on its layer (the base one in cover, the upper one outside).
bool reloadRunning(const CharacterAnimation& animation, bool inCover)
{
	if (inCover)
		return animation.isPlaying(kReload) && !animation.isBaseLayerDone();
	return upperPlays(animation, kReload) && !animation.isUpperLayerDone();
}

void play(Character& who, int id)
{
	who.playAnimation(id, 1.0f, 0, 0, kBlendMs);
}

void queue(Character& who, int id)
{
	who.playAnimationById(id, 1.0f, true, 1, kBlendMs);
}

CControlManager* controls()
{
	Application* application = Application::GetInstance();
	return application != nullptr ? application->GetControlManager() : nullptr;
}

// The angle between two directions, 0 to 180 without a sign: parallel gives 0, opposite gives 180.
// The vectors come in as copies, so normalizing them leaves the caller's own untouched.
float angleDegrees(lumora::core::vector3df a, lumora::core::vector3df b)
{
	// No length, or not a number: no angle.
	if (!(a.getLengthSQ() > 0.0f) || !(b.getLengthSQ() > 0.0f))
		return 0.0f;
	a.normalize();
	b.normalize();
	float dot = a.dotProduct(b);
	// Rounding can push the dot product of two unit vectors just past 1, where acos answers NaN.
	dot = dot > 1.0f ? 1.0f : (dot < -1.0f ? -1.0f : dot);
	return std::acos(dot) * 57.2957763671875f;
}
} // namespace weaponuse

// Destroys a weapon but cannot clear the caller's pointer: each caller must overwrite or null its
// field straight after.
void Character::discardWeapon(Weapon* held)
{
	if (held == nullptr)
		return;
	if (GameObjectManager* objects = GameObjectManager::getInstance())
		objects->destroyObject(held);
	else
		delete held;
}

bool Character::isRiding()
{
	// Both are required, because callers go on to use the vehicle once this answers true.
	return (flags & (kDriverFlag | kPassengerFlag)) != 0 && getVehicle() != nullptr;
}

bool Character::isRidingTwoWheeler()
{
	if (!isRiding())
		return false;
	const LevelObject* ride = getVehicle();
	return isObjectInSetB(ride) || isObjectInSetC(ride);
}

bool Character::isModelShown() const
{
	return sceneNode != nullptr && sceneNode->isVisible();
}

bool Character::hasAnimation(int id) const
{
	// The range test comes first, as it guards the table read. An entry below 1 counts as no
	// animation.
	return id >= 0 && id < AnimationSet::kIdCount && animation.table.entries[id] >= 1;
}

// Answers -1 for an id outside the table, a missing manager or a missing description; attack takes
// a negative clip as "do not blend".
int Character::clipOfAnimation(int id) const
{
	if (id < 0 || id >= AnimationSet::kIdCount)
		return -1;
	const AnimationManager* manager = AnimationManager::getInstance();
	const AnimationDescription* description = manager != nullptr ? manager->getDescription(animation.table.entries[id]) : nullptr;
	return description != nullptr ? description->clip : -1;
}

// With no current camera the offset is zero and the result is the character's own position.
// Example: at (5, 5, 0) with the reference vector (1, 0, 0) the point is (5, 4, 0).
lumora::core::vector3df Character::cameraAimPoint()
{
	lumora::core::vector3df c(0.0f, 0.0f, 0.0f);
	CameraManager* cameras = CameraManager::peekInstance();
	if (Camera* camera = cameras != nullptr ? cameras->getCurrentCamera() : nullptr)
		camera->getReferenceVector(c);
	// The reference vector crossed with the up axis: ahead along the camera's horizontal view.
	return getPosition() + lumora::core::vector3df(c.Y, -c.X, 0.0f);
}

// Replaces the weapon of a character outside the player category, then settles the pose for anyone
// not in set D. Player-category characters keep the weapon they hold and only get the pose.
void Character::equipWeapon(int inventoryIndex)
{
	using namespace weaponuse;
	if (isObjectInSetD(this))
		return;
	if (!isPlayerCategory())
	{
		discardWeapon(weapon);
		// Overwrites the pointer to the weapon just destroyed. A null result leaves the character
		// unarmed, and the hands are then not touched.
		weapon = WeaponManager::createWeapon(inventoryIndex);
		if (weapon != nullptr)
		{
			hangInHand(sceneNode, kRightHand, weapon->getSceneNode());
			if (weapon->isDualWield())
				hangInHand(sceneNode, kLeftHand, weapon->getLeftGunNode());
			weapon->showModel();
		}
	}
	applyCoverWeaponSets();
	if (!isInCover())
	{
		// Out of cover the character returns to rest. A nonzero lastAttackTime marks an attack in
		// progress, which is ended and its mark cleared.
		playStopAnimation();
		if (lastAttackTime != 0)
			stopAttack(true);
		return;
	}
	// In cover with no attack going on, a move with zero input settles the pose; during an attack
	// the aim pose is taken instead, if the character has one.
	if (lastAttackTime == 0)
		moveInCover(0.0f, 0.0f);
	else if (hasAnimation(kAimPose))
		play(*this, kAimPose);
}

// Records the index and fills the hands without hanging a gun model or choosing a pose itself,
// unlike equipWeapon. The reload at the end runs for the player too.
void Character::giveWeaponByIndex(int inventoryIndex)
{
	weaponIndex = inventoryIndex;
	// The player's weapons belong to its inventory, which has already put the chosen one in the
	// hands: none of them is dropped or made here.
	if (!isPlayerCategory())
	{
		if (weapon != nullptr && weapon->getType() != weaponuse::kFists)
		{
			discardWeapon(weapon);
			// Nulled so that the test below sees empty hands and getWeapon cannot reach the
			// destroyed object.
			weapon = nullptr;
		}
		if (weapon == nullptr)
		{
			weapon = WeaponManager::createWeapon(inventoryIndex);
			if (weapon != nullptr && !isObjectInSetD(this) && weapon->getType() == weaponuse::kFists)
				applyCoverWeaponSets();
		}
	}
	if (Weapon* held = getWeapon())
		held->reload(getAmmoStore());
}

// Decides what an attack request leads to. Ready weapons get firePending set, a character without
// a usable pose fires at once, and types 12 and 13 go through throwPending instead. While the aim
// pose is still rising nothing is marked, so the request must be repeated until it is done.
void Character::attack(bool startThrow)
{
	using namespace weaponuse;
	Weapon* held = getWeapon();
	const int type = held != nullptr ? held->getType() : kFists;
	if (type == kLoopingFire)
		fireLoopStopped = 0;
	// Cleared on each call, so a shot marked earlier lasts only if the conditions below hold again
	// now.
	firePending = 0;
	const bool inCover = isInCover();
	const std::int32_t at = now();
	const bool targeting = isPlayer() && !isBusyExternally() && bumped == 0 && climbing == 0 && verticalState == 0 &&
						   isTargetingWeapon(type);
	if (!targeting)
	{
		// Here, and with a hidden model below, there is no aim pose to wait for, so the shot is
		// tried directly.
		if (isBusyExternally())
			fireWeapon(0);
		else if (!inCover)
		{
			if (!isModelShown())
				fireWeapon(0);
			else if (upperPlays(animation, kAimPose))
			{
				if (animation.isUpperLayerDone())
					firePending = 1;
			}
			else if (isRiding() && animation.isPlaying(kRidingAimPose))
			{
				if (animation.isBaseLayerDone())
					firePending = 1;
			}
			else if (isRidingTwoWheeler() && (animation.isPlaying(kSaddleStill) || animation.isPlaying(kSaddleMoving)) &&
					 animation.isBaseLayerDone())
				play(*this, kRidingAimPose);
		}
		else if (!reloadRunning(animation, true))
		{
			// Without a target the character turns where the camera looks.
			turnTowards(target != nullptr ? target->getPosition() : cameraAimPoint(), false);
			firePending = 1;
		}
	}
	else
	{
		if (!reloadRunning(animation, inCover))
		{
			if (target != nullptr)
			{
				turnTowards(target->getPosition(), false);
				applyAimBlend(0.0f, 0.0f);
			}
			else if (inCover)
				turnTowards(cameraAimPoint(), false);
			if (inCover)
				firePending = 1;
			else if (CControlManager* manager = controls())
				manager->requestTargeting(true);
		}
		// Pushed ahead even when a running reload blocked the rest: an attack at 5000 ms gives
		// 5300.
		nextAimTime = at + kTargetingAimMs;
	}
	// Set whatever was decided above; equipWeapon reads a nonzero value as "attacking".
	lastAttackTime = at;
	if (held == nullptr || !held->isType12or13())
		return;
	// Undoes any mark made above: a thrown weapon leaves the hand through throwPending, not as a
	// pending shot.
	firePending = 0;
	if (!startThrow)
		return;
	play(*this, kShot);
	if (!inCover)
		queue(*this, isAiming() ? kAimPose : kUpperNeutral);
	lumora::core::vector3df aim;
	bool aimed = false;
	if (target != nullptr)
	{
		aim = target->getPosition() - getPosition();
		aimed = true;
	}
	else if (isPlayer())
	{
		lumora::core::vector3df point;
		aimed = screenAimPoint(point);
		// When screenAimPoint answers false this vector is not used: the blend is skipped and the
		// throw still starts.
		aim = point - getPosition();
	}
	if (aimed && sceneNode != nullptr)
	{
		// Used when there is no root bone; otherwise the facing is the bone's negated second
		// matrix row, flattened to the ground plane.
		lumora::core::vector3df facing(0.0f, -1.0f, 0.0f);
		if (animation.rootBone != nullptr)
		{
			const lumora::core::matrix4& m = animation.rootBone->getAbsoluteTransformation();
			facing.set(-m[4], -m[5], 0.0f);
		}
		const float a1 = angleDegrees(lumora::core::vector3df(aim.X, aim.Y, 0.0f), facing);
		const lumora::core::matrix4& model = sceneNode->getAbsoluteTransformation();
		// Measured from the third row of the model's matrix, its Z axis: 90 degrees is level for
		// an upright model, less is upwards.
		const float a2 = angleDegrees(aim, lumora::core::vector3df(model[8], model[9], model[10]));
		const int group = clipOfAnimation(kShot);
		// Aiming straight ahead gives 1, square to either side 0, straight behind -1.
		const float x = (90.0f - a1) / 90.0f;
		// A level aim gives 0 and one 45 degrees above level gives 1. An angle of 60 gives (90 -
		// 60) / 45, about 0.67.
		const float y = (90.0f - a2) / 45.0f;
		if (group >= 0 && std::isfinite(x) && std::isfinite(y))
			animation.tree.blendEightWay(group, x, y);
	}
	// The weapon's place relative to the character as the throw begins; held cannot be null here,
	// as that case returned above.
	throwOffset = held->getPosition() - getPosition();
	throwPending = 1;
}

// Holds fire in cover until the character has leaned out; outside cover it sets no limit. Cover
// animations not named here refuse the shot.
bool Character::canFireNow()
{
	using namespace weaponuse;
	if (!isInCover())
		return true;
	if (animation.isPlaying(kShot))
		return true;
	// A reload in cover sets coverShotPending, so the first shot after it waits until the aim pose
	// is complete. That shot clears the flag, and the following ones need not wait.
	if (animation.isPlaying(kAimPose))
		return coverShotPending == 0 || animation.isBaseLayerDone();
	if (animation.isPlaying(kCoverStepOutSide) || animation.isPlaying(kCoverStepOut))
		return animation.isBaseLayerDone();
	return false;
}

// Flags every listening character on the active list, with no test of distance or side. The
// shooter is flagged as well if it is of that type. The walk only sets a field, so the list does
// not change under it.
void Character::alertActiveCharactersToGunfire()
{
	GameObjectManager* objects = GameObjectManager::getInstance();
	if (objects == nullptr)
		return;
	for (LevelObject* object = objects->getFirstObject(GameObjectManager::kActive); object != nullptr; object = object->next)
	{
		if (object->getCategory() != weaponuse::kListeningType)
			continue;
		// The factory builds every object of this type as an NPC: its exact class is checked first,
		// as a full cast over the hierarchy costs more than the rest of the walk.
		Character* listener = typeid(*object) == typeid(NPC) ? static_cast<NPC*>(object) : dynamic_cast<Character*>(object);
		if (listener != nullptr)
			listener->alertedByGunfire = 1;
	}
}

// Fires the held weapon once and follows up with animations, alert and taunt. Empty hands and
// fists return before any timer is touched.
void Character::fireWeapon(int mode)
{
	using namespace weaponuse;
	Weapon* held = getWeapon();
	if (held == nullptr || held->getType() == kFists)
		return;
	const bool player = isPlayer();
	if (!player && target != nullptr)
	{
		// The distance is cut to whole units, so 12.9 becomes 12, and one that is not finite
		// becomes 0. Without a target the previous distance stays in use.
		const double d = static_cast<double>((target->getPosition() - getPosition()).getLength());
		targetDistance = std::isfinite(d) ? static_cast<std::int32_t>(std::floor(d)) : 0;
	}
	// Comes before the release and the shot, so that both find the new distance in the weapon.
	held->setThrowDistance(targetDistance);
	if (!player)
		held->releaseThrownObject();
	if (held->fire(this, mode))
	{
		if (held->getType() != kCamera)
			alertActiveCharactersToGunfire();
		// Types 12 and 13 got their throw animation in attack; starting it here again would cut
		// into it.
		if (!held->isType12or13())
		{
			if (isRidingTwoWheeler())
				queue(*this, kRidingAimPose);
			else
			{
				play(*this, kShot);
				queue(*this, kAimPose);
			}
		}
		if (isInCover())
			coverShotPending = 0;
	}
	// Also runs when the weapon refused to fire: the stamps record the attempt, not a successful
	// shot.
	lastFireTime = nextAimTime = now();
	playCombatTaunt();
}

void Character::playCombatTaunt()
{
	using namespace weaponuse;
	if (target == nullptr)
		return;
	if (const Weapon* held = getWeapon(); held != nullptr && held->getType() == kCamera)
		return;
	const std::int32_t at = now();
	// With the last taunt at 20000 ms the next can come at 30000 at the earliest.
	if (at < lastTauntTime + kTauntGapMs)
		return;
	if (at < lastVoiceTime + kVoiceGapMs)
	{
		// A taunt dropped because another line was just spoken still uses up its turn. With a
		// voice line at 29000 ms, a try at 30000 stays silent and the next chance is 40000.
		lastTauntTime = at;
		return;
	}
	// Police is tested first, so a police target that is also in set D gets the police line.
	const int line = isPolice(target) ? kTauntPolice : (isObjectInSetD(target) ? kTauntSetD : kTauntOther);
	playSoundEffect(line);
	lastVoiceTime = at;
	lastTauntTime = at;
}

// Ends the attack pose on the layer that carries it. If the base layer plays a primary kind it is
// replaced by a resting pose; otherwise the upper layer is released, unless it holds the reload,
// which must not be cut off.
void Character::stopAttack(bool clearAttackTime)
{
	using namespace weaponuse;
	AnimationManager* manager = AnimationManager::getInstance();
	if (manager != nullptr && manager->isPrimaryKind(animation.base.descriptionIndex))
	{
		// Inside other vehicles, and while getting in or out, the base animation is left to run.
		if (isRiding() || (flags & kFlagVehicleTransition) != 0)
		{
			if (isRidingTwoWheeler())
			{
				auto* ride = dynamic_cast<Vehicle*>(getVehicle());
				play(*this, ride != nullptr && ride->isStopped() ? kSaddleStill : kSaddleMoving);
			}
		}
		else
			play(*this, isSubmerged() ? kSwimmingIdle : kStandingIdle);
	}
	else if (!upperPlays(animation, kReload))
		playAnimationEntry(AnimationRequest::kReleased, 1.0f, false, 6, kBlendMs, nullptr);
	if (manager != nullptr)
		playStopAnimation();
	shotStamp = 0;
	comboFinished = 0;
	if (clearAttackTime)
		lastAttackTime = 0;
}

// Clears the attack mark and the time of the last shot, so neither holds back what comes next.
void Character::stopAttackAndResetFireTime()
{
	stopAttack(true);
	lastFireTime = 0;
}

void Character::stopFiringLoop()
{
	if (Weapon* held = getWeapon())
		held->stopLoopSound();
	// Set even with empty hands; the next attack with the looping weapon clears it.
	fireLoopStopped = 1;
}

// Loads at once where no animation is to be shown (hidden model, riding) and for types 12 and 13.
// For the others it only starts the animation and the sound and puts in no rounds itself.
void Character::reload()
{
	using namespace weaponuse;
	Weapon* held = getWeapon();
	if (held == nullptr)
		return;
	if (!isModelShown())
	{
		held->reload(getAmmoStore());
		held->playHandlingSound(this);
		return;
	}
	// A second request must not restart a reload that already plays on the base layer.
	if (animation.isPlaying(kReload))
		return;
	if (isRiding())
	{
		held->reload(getAmmoStore());
		return;
	}
	if (held->isType12or13())
	{
		// Loaded before the attach calls below, so those work from the ammo store as this reload
		// leaves it.
		held->reload(getAmmoStore());
		if (held->getType() == kGrenade)
			held->attachGrenade(getAmmoStore());
		else if (held->getType() == kMolotov)
			held->attachMolotov(getAmmoStore());
		lastAttackTime = now();
	}
	const bool inCover = isInCover();
	if (inCover)
	{
		// In cover the reload may cut into a cover pose, but any other base animation has to
		// finish first.
		if (!playsCoverPose(animation) && !animation.isBaseLayerDone())
			return;
	}
	else if (!animation.isUpperLayerDone())
		return;
	// This request ends with the switch to on-foot control; the reload has to be asked for again
	// afterwards.
	if (isBusyExternally())
	{
		if (CControlManager* manager = controls())
			manager->switchToOnFoot(true, false);
		return;
	}
	if (!hasAnimation(kReload))
		return;
	coverFound = 1;
	play(*this, kReload);
	held->playHandlingSound(this);
	// Makes canFireNow wait for the full aim pose before the first shot after this reload.
	if (inCover)
		coverShotPending = 1;
}

// Brings the character into the aim pose that attack and canFireNow wait for. A running reload or
// scripted animation is left to finish, so callers may have to ask again.
void Character::raiseWeapon()
{
	using namespace weaponuse;
	const bool inCover = isInCover();
	if (reloadRunning(animation, inCover))
		return;
	if (animation.isPlaying(kScriptedSlot) && !animation.isBaseLayerDone())
		return;
	if (inCover)
	{
		if (!playsCoverPose(animation))
			return;
		const Weapon* held = getWeapon();
		// With fire held, a throwable stays behind cover instead of leaning out.
		if (fireHeld != 0 && held != nullptr && held->isType12or13())
			return;
		play(*this, coverSide != 0 ? kCoverStepOutSide : kCoverStepOut);
		// Follows the step out, so that the character ends in the pose canFireNow accepts.
		queue(*this, kAimPose);
		return;
	}
	if (isRiding())
	{
		// In vehicles that are not two-wheelers no pose is played, even if the weapon can be used
		// there.
		if (WeaponManager::canUseInVehicle(this, getWeapon()) && isRidingTwoWheeler())
			play(*this, kRidingAimPose);
		return;
	}
	if ((flags & kFlagVehicleTransition) != 0)
		return;
	play(*this, kAimPose);
}

/*
 * Brings a character into the game and takes it out again, along with what it holds in other
 * systems. spawn and enable lead to onActivate, which resets the state for a fresh life; despawn
 * and disable lead to onDeactivate, which gives back listeners, seat, nodes and targets. The
 * listening flag pairs the event subscriptions, so repeated activation registers once. show and
 * hide are lighter: they touch visibility, the object lists and the weapon lock, and leave health
 * and behaviour alone.
 */
#include "Game/Vehicles/Vehicle.h"
#include "Game/Animation/AnimationManager.h"
#include "Game/Characters/Character.h"
#include "Game/Events/EventDispatcher.h"
#include "Game/Events/GameEvent.h"
#include "Game/Weapon/Lock.h"
#include "Game/Vehicles/Vehicle.h"
#include "Game/Story/StoryManager.h"
#include "Game/World/GameObjectManager.h"
#include "Game/World/ObjectTypes.h"
#include "Game/World/PhysicAttributes.h"
#include "Game/World/SceneNodeManager.h"
#include "StateMachine/HierarchicalStateMachine.h"
#include "lumora/scene/ISceneNode.h"

namespace
{
constexpr int kLifeCycleIdle = 83;
constexpr int kLifeCycleIdleUpper = 91;
constexpr std::uint16_t kLifeCyclePlacementFlag = 0x10;
//! Level-object flags a released character keeps.
constexpr std::uint16_t kLifeCycleKeptFlags = LevelObject::kFlagDamageable | LevelObject::kFlagFromSpawner;

// Requests still waiting from the previous life would otherwise play over the new idle pair, so
// both activation and release empty the queue before starting it.
void lifeCycleClearDeferred(CharacterAnimation& animation)
{
	for (AnimationRequest& queued : animation.queued)
	{
		queued = AnimationRequest();
		queued.animationId = -1;
		queued.speed = 1.0f;
		queued.blend = AnimationRequest::kDefaultBlendMs;
	}
}
} // namespace

void Character::playIdlePair(int blendMs)
{
	playAnimation(kLifeCycleIdle, 1.0f, 0, 1, blendMs);
	playAnimation(kLifeCycleIdleUpper, 1.0f, 0, 1, blendMs);
}

void Character::moveToList(int listKind)
{
	if (GameObjectManager* manager = GameObjectManager::getInstance())
		manager->addObject(this, listKind);
}

void Character::setModelVisible(bool visible)
{
	if (sceneNode != nullptr)
		sceneNode->setVisible(visible);
	if (animation.shadowNode != nullptr)
		animation.shadowNode->setVisible(visible);
}

namespace
{
//! Cover released and every cover field back to its first value.
void lifeCycleResetCover(Character& c)
{
	// A held cover stays marked occupied unless it is let go here.
	c.releaseCover();
	c.coverActive = 0;
	c.coverFound = 0;
	c.coverSide = 0;
	c.coverDirty = 1;
	c.coverPeekSide = 0;
	c.coverSlideFlip = 0;
	c.coverPeekCount = 4;
	c.coverEdge = -1;
	c.coverSlideDot = 0.0f;
	c.coverPoint = c.coverNormal = c.coverDirSnapshot = c.coverSlideStart = c.viewDirSnapshot = {};
	c.coverAimPoint[0] = c.coverAimPoint[1] = 0.0f;
	c.coverShape = nullptr;
}

void lifeCycleApplySets(Character& c)
{
	// Characters of set D keep the animation table they have.
	if (isObjectInSetD(&c))
		return;
	if (AnimationManager* manager = AnimationManager::getInstance())
		manager->applyCharacterSets(c.animation.table, c.animation.setIndex);
}
} // namespace

void Character::spawn()
{
	// Read before the base call, which may change the answer. A character that was already enabled
	// keeps its health, cover and animation, and just the few fields below are reset.
	const bool wasEnabled = isEnabled();
	LevelObject::spawn();
	provoked = 0;
	mayTaunt = 1;
	aiFlags = 0;
	if (!wasEnabled)
	{
		onActivate();
		playIdlePair(0);
	}
	if (physicAttributes != nullptr)
		physicAttributes->resetState();
}

void Character::despawn()
{
	// Makes a second despawn harmless: the pose, the listeners and the story are left alone once
	// the character is out.
	if (!isEnabled())
		return;
	resetModelPose();
	LevelObject::despawn();
	onDeactivate();
	// The race, the scripted vehicle and the objectives let go of a character that leaves the game.
	if (StoryManager* story = StoryManager::peekInstance())
		story->forgetObject(this);
}

void Character::enable()
{
	// The model has to exist before setModelVisible, which silently skips a missing node.
	if (hasPooledModel() && sceneNode == nullptr)
		loadSceneNode(0, nullptr);
	LevelObject::flags |= kFlagShown;
	LevelObject::enable();
	setModelVisible(true);
	onActivate();
	playIdlePair(0);
}

void Character::disable()
{
	LevelObject::disable();
	// The vehicle is told first, because after setVehicle(nullptr) there is no pointer left to
	// find it by. The driver check keeps a passenger from emptying someone else's seat.
	if (auto* ride = dynamic_cast<Vehicle*>(vehicle); ride != nullptr && ride->getDriver() == this)
		ride->setDriver(nullptr);
	setVehicle(nullptr);
	LevelObject::flags &= static_cast<std::uint16_t>(~kFlagShown);
	setModelVisible(false);
	onDeactivate();
	// Last on purpose: hiding the model and detaching an attached node in onDeactivate still work
	// on the scene node.
	if (hasPooledModel())
		releaseSceneNode();
}

void Character::onActivate()
{
	if (!listening)
	{
		EventDispatcher* dispatcher = EventDispatcher::getInstance();
		dispatcher->addListener(EVENT_VEHICLE_BODY_RELEASED, this);
		dispatcher->addListener(EVENT_VEHICLE_DESTROYED, this);
		listening = true;
	}
	playAnimationEntry(AnimationRequest::kNoClip, 1.0f, false, 0, 0);
	downTime = 0;
	health = maxHealth;
	// Two different fields share a name: this clears one bit of the level object's flags, while
	// the next line zeroes the character's own.
	LevelObject::flags &= static_cast<std::uint16_t>(~kLifeCyclePlacementFlag);
	flags = 0;
	alertedByGunfire = 0;
	behaviourFlagC = behaviourFlagD = 0;
	provoked = 0;
	mayTaunt = 1;
	behaviourFlagA = 0;
	hasDestination = 0;
	arrived = 0;
	lastAttackTime = lastFireTime = nextAimTime = shotStamp = 0;
	aimOutOfRange = 0;
	comboActive = 0;
	comboHitsLeft = 0;
	attackRequested = 0;
	canReact = wasWounded = dying = scriptedActionFlag = 0;
	comboStep = queuedReaction = appliedReaction = -1;
	moveMode = 0;
	steerSide = 2;
	setDestinationObject(nullptr);
	verticalState = 0;
	fallDistance = 0.0f;
	behaviourOverride = 0;
	seenByPlayer = 0;
	corpseTime = kCorpseTimeStart;
	aiFlags = 0;
	// The own behaviour as the root, the machine restarted.
	applyOwnBehaviour();
	// The id pairs with the release in onDeactivate, which sets it back to -1.
	if (fireEffectsEnabled)
		fireResource = SceneNodeManager::getInstance()->registerResource(kFireEffectFile, kFireEffectInstances, nullptr);
	seatSide = 0;
	attackDistance = 0;
	seated = 0;
	lifeCycleResetCover(*this);
	knockDirection = 0;
	resetSfxVariants();
	// Order matters: the queue is emptied, then the sets are written into the animation table,
	// then the idle pair is played from that table.
	lifeCycleClearDeferred(animation);
	lifeCycleApplySets(*this);
	playIdlePair(AnimationRequest::kDefaultBlendMs);
	scriptFlagA = attackRequested = scriptFlagB = 1;
	firePending = 0;
	if (bloodEffectsEnabled && bloodNode != nullptr)
	{
		bloodNode->setVisible(false);
		bloodNode->remove();
		bloodNode = nullptr;
	}
}

void Character::onDeactivate()
{
	if (listening)
	{
		EventDispatcher* dispatcher = EventDispatcher::getInstance();
		dispatcher->removeListener(EVENT_VEHICLE_BODY_RELEASED, this);
		dispatcher->removeListener(EVENT_VEHICLE_DESTROYED, this);
		listening = false;
	}
	// Must come before vehicle is cleared below, or the vehicle would go on listing an occupant
	// that has left.
	if ((flags & kPassengerFlag) != 0 && vehicle != nullptr)
	{
		// A released passenger no longer rides: the vehicle forgets it too.
		if (auto* ride = dynamic_cast<Vehicle*>(vehicle))
			ride->removeOccupant(this);
		flags &= ~kPassengerFlag;
	}
	// A mask, not a clear: everything outside the two kept flags is dropped, whoever set it.
	LevelObject::flags &= kLifeCycleKeptFlags;
	faceDirection = {};
	facePending = 0;
	destroyPhysics();
	vehicle = nullptr;
	target = nullptr;
	if (bloodEffectsEnabled && bloodNode != nullptr)
	{
		bloodNode->remove();
		bloodNode = nullptr;
	}
	driveForward = driveReverse = steerValue = 0;
	steerSideByte = 0;
	throttle = 0.0f;
	setDestinationObject(nullptr);
	setAssignedTarget(nullptr);
	path = nullptr;
	pathLoops = 0;
	pathMode = 0;
	pathIndex = -1;
	setEscortObject(nullptr);
	reservedVehicle = nullptr;
	if (attachment != nullptr)
		detachAttachedNode();
	ownVehicle = nullptr;
	if (fireEffectNode != nullptr)
	{
		fireEffectNode->setVisible(false);
		// The node pointer is given up when the manager takes the node back; the resource id is
		// reset either way, so the next activation registers again.
		if (fireEffectsEnabled && fireResource >= 0)
		{
			if (SceneNodeManager::getInstance()->releaseNode(fireResource, fireEffectNode))
				fireEffectNode = nullptr;
			fireResource = -1;
		}
	}
	reloadPending = comboFinished = 0;
	aiFlags = 0;
	lifeCycleClearDeferred(animation);
	lifeCycleApplySets(*this);
	playIdlePair(AnimationRequest::kDefaultBlendMs);
	lifeCycleResetCover(*this);
	coverState = 0;
	coverWanted = 0;
	seatSide = 0;
	attackDistance = 0;
	seated = 0;
	provoked = 0;
	// A negative index means no weapon is due. The index is used once and then reset, so a later
	// release does not hand the weapon out again.
	if (weaponIndexOnRelease >= 0)
	{
		giveWeaponByIndex(weaponIndexOnRelease);
		weaponIndexOnRelease = -1;
	}
	firePending = 0;
}

// With now false the wish is just recorded in showPending; nothing becomes visible until a call
// with true, which also clears the wish.
void Character::show(bool now)
{
	if (!now)
	{
		showPending = 1;
		return;
	}
	showPending = 0;
	LevelObject::flags |= kFlagShown;
	setModelVisible(true);
	if (!isPlayerCategory())
		moveToList(GameObjectManager::kActive);
}

void Character::hide()
{
	// Someone seated in a vehicle loses the model but keeps the shown flag and the place in its
	// object list, since the character is still in play inside the vehicle.
	const bool seatedNow = isSeatedInVehicle();
	if (!seatedNow)
		LevelObject::flags &= static_cast<std::uint16_t>(~kFlagShown);
	if (sceneNode != nullptr)
		sceneNode->setVisible(false);
	if (isPlayerCategory())
		return;
	// A lock on a hidden character would keep pointing at something the player cannot see.
	Lock* lock = Lock::getInstance();
	if (lock != nullptr && lock->getTarget() == this)
		lock->clearTarget();
	if (!seatedNow)
		moveToList(GameObjectManager::kInactive);
}

#ifndef GAME_CHARACTERS_CHARACTER_H
#define GAME_CHARACTERS_CHARACTER_H

#include <cstdint>
#include <memory>

#include "Game/Animation/AnimationRequest.h"
#include "Game/Characters/CharacterAnimation.h"
#include "Game/Events/EventDispatcher.h"
#include "Game/World/LevelObject.h"
#include "Game/World/PlacedObject.h"
#include "StateMachine/IBehaviorOwner.h"
#include "lumora/core/quaternion.h"
#include "lumora/core/vector3d.h"

namespace lumora::scene
{
class ISceneNode;
}
namespace physics
{
class b2Body;
class b2Shape;
} // namespace physics
class Behavior;
class Character;
class GameEvent;
class HierarchicalStateMachine;
class Path;
class SceneAnimationSet;
class Vehicle;
class Weapon;
class WeaponManager;
struct WeaponInventory;
struct SLevelObjectRecord;

//! A node attached to a character by a script command: what it hangs from and where it came from.
struct SAttachmentRecord;
//! An obstacle a character climbs over (its heights and kind).
struct SObstacle;

//! Every person in the world: a level object with a skinned model on a shared animation set, a
//! physics disc, health and armour, a weapon, a vehicle seat, cover and a behaviour machine. The
//! non-player character and the player extend it; nothing builds a bare one but tests. Its fields
//! are open: behaviours, script commands and the other character code read and write them.
class Character : public LevelObject, public IEventListener
{
public:
	// Bits of `flags`.
	static constexpr std::uint32_t kFlagProperty62 = 0x1;
	static constexpr std::uint32_t kFlagBoundToControls = 0x4;
	static constexpr std::uint32_t kFlagLongFall = 0x8;
	static constexpr std::uint32_t kFlagPlacementClear = 0x10;
	static constexpr std::uint32_t kFlagBailingOut = 0x20;
	static constexpr std::uint32_t kFlagEveryFrame = 0x40;
	static constexpr std::uint32_t kFlagWheelAbove = 0x80;
	static constexpr std::uint32_t kFlagScript = 0x100;
	static constexpr std::uint32_t kDriverFlag = 0x400;
	static constexpr std::uint32_t kFlagHidden = 0x800;
	static constexpr std::uint32_t kFlagVehicleControls = 0x1000;
	static constexpr std::uint32_t kFlagFallenForward = 0x2000;
	static constexpr std::uint32_t kFlagCollapsed = 0x4000;
	static constexpr std::uint32_t kFlagVehicleTransition = 0x10000;
	static constexpr std::uint32_t kFlagProperty35 = 0x20000;
	static constexpr std::uint32_t kFlagPulledOutByPolice = 0x40000;
	static constexpr std::uint32_t kFlagBailOutSetC = 0x80000;
	static constexpr std::uint32_t kFlagBailOutSetA = 0x100000;
	static constexpr std::uint32_t kFlagProperty117 = 0x200000;
	static constexpr std::uint32_t kFlagProperty116 = 0x400000;
	static constexpr std::uint32_t kFlagLinkedToVehicle = 0x800000;
	static constexpr std::uint32_t kFlagProperty77 = 0x1000000;
	static constexpr std::uint32_t kPassengerFlag = 0x2000000;
	static constexpr std::uint32_t kFlagDriverPulledOut = 0x40000000;
	static constexpr std::uint32_t kDeadFlags = kFlagFallenForward | kFlagCollapsed;

	// Bits of `aiFlags`.
	static constexpr std::uint32_t kAiEnterVehicle = 0x2;
	static constexpr std::uint32_t kAiLeaveVehicle = 0x4;
	static constexpr std::uint32_t kAiJumpOut = 0x8;
	static constexpr std::uint32_t kAiProperty75 = 0x10;
	static constexpr std::uint32_t kAiProperty76 = 0x20;
	static constexpr std::uint32_t kAiAttackAssigned = 0x40;
	static constexpr std::uint32_t kAiProperty112 = 0x80;
	static constexpr std::uint32_t kAiProperty115 = 0x100;

	//! Sound kinds 0 to 38 each remember the variant picked last.
	static constexpr int kSfxVariantCount = 39;
	//! The cover state of a character that is in cover.
	static constexpr int kInCover = 2;
	//! The layer every skinned mesh of a character is drawn in.
	static constexpr int kRenderingLayer = 150;
	//! The metatype of the embedded home marker.
	static constexpr int kHomeMarkerMetatype = 154;
	//! The category of the player's character.
	static constexpr int kPlayerCategory = 11;
	//! The pooled burning effect and its instance count.
	static constexpr const char* kFireEffectFile = "./p_fire_00.bdae";
	static constexpr int kFireEffectInstances = 8;
	//! `corpseTime` of a fresh character.
	static constexpr std::int32_t kCorpseTimeStart = -5000;

	//! Box2D filter copied into every shape of the body.
	struct SCollisionFilter
	{
		std::uint16_t categoryBits = 0;
		std::uint16_t maskBits = 0;
		std::int16_t groupIndex = 0;
	};
	//! Destination and parameters of a scripted move.
	struct SScriptedMoveTarget
	{
		std::int32_t values[4] = {0, 0, 0, 0};
		lumora::core::vector3df point;
	};
	//! What the behaviour machine asks of its owner, answered by the character.
	class SBehaviorOwner : public IBehaviorOwner
	{
	public:
		explicit SBehaviorOwner(Character* inCharacter) : character(inCharacter) {}
		IBehaviorOwner* getLinkedObject(int which) override;
		std::int32_t queryProperty(int id) override;
		Character* character;
	};

	Character();
	~Character() override;

	// Virtual operations, in slot order. Slots 1 to 52 are the level object's; those given a
	// meaning here are overridden below (the file of each body in brackets).

	// 6-13 (Character.cpp; 8 in CharacterMovement.cpp)
	void setGoalObject(LevelObject* object) override;
	LevelObject* getGoalObject() override;
	void setDestinationObject(LevelObject* object) override;
	LevelObject* getDestinationObject() override;
	void setAssignedTarget(LevelObject* object) override;
	LevelObject* getAssignedTarget() override;
	void setVehicleTarget(LevelObject* object) override;
	LevelObject* getVehicleTarget() override;
	// 14, 15: the level object's until the properties are built.
	// 16-21 (Character.cpp)
	int getHealthScale() override;
	void enable() override;
	void disable() override;
	void setCountedCategory(int category) override;
	int getCountedCategory() override;
	// 24 (CharacterMovement.cpp), 28 (CharacterBody.cpp)
	lumora::core::vector3df getPosition() const override;
	void setPosition(const lumora::core::vector3df& position) override;
	// 32-35 (Character.cpp); 36, 37 (CharacterMovement.cpp); 39, 40 (Character.cpp)
	physics::b2Body* getPhysicsBody() override;
	int getMaxHealth() override;
	int getHealth() override;
	bool isDead() override;
	float getSpeed() override;
	lumora::core::vector3df getVelocity() override;
	lumora::scene::ISceneNode* getBoundingNode() override;
	const lumora::core::aabbox3df* getBoundingBox() override;
	// 41, 42 (CharacterLaterParts.cpp); 43-46 (CharacterLifeCycle.cpp); 47 (CharacterLaterParts.cpp)
	void updateFrame(int dtMs) override;
	void onEvent(int code) override;
	void spawn() override;
	void despawn() override;
	void onActivate() override;
	void onDeactivate() override;
	int applyDamage(int amount, int kind, LevelObject* source) override;
	// 51 (CharacterLaterParts.cpp), 52 (Character.cpp)
	void debugDraw() override;
	int playSoundEffect(int event) override;

	// 53-102.
	//! The level object's initialisation, then rendering layer 150 on every skinned mesh.
	virtual void initFromData(SLevelObjectRecord& record);
	virtual void addAIFlags(std::uint32_t bits);
	virtual void exitVehicle();
	virtual bool mayAttack();
	virtual void setDriveForward(int value);
	virtual void setDriveReverse(int value);
	virtual void setSteer(int side, int value);
	virtual void setThrottle(float value);
	virtual bool testStateBit12();
	//! The second argument is the player's: a character ignores it.
	virtual void die(bool animated, bool dropLoot);
	virtual void giveWeaponByIndex(int inventoryIndex);
	virtual void updateMotion(int dtMs);
	virtual void reservedOperationA(int value);
	virtual void reservedOperationB(int value);
	virtual void setVehicle(LevelObject* inVehicle);
	virtual LevelObject* getVehicle() const;
	virtual bool isInCover();
	virtual void updateCover();
	virtual void takeCover();
	virtual void leaveCover();
	virtual void reservedOperationC(int value);
	virtual int reservedQueryC();
	virtual void setAimPoint(const lumora::core::vector3df& point);
	virtual lumora::core::vector3df* getAimPointRef();
	virtual void stopAttackAndResetFireTime();
	virtual bool playAnimation77();
	virtual bool playAnimation94();
	virtual Weapon* getWeapon();
	virtual WeaponInventory* getAmmoStore();
	virtual void placeAtObject(LevelObject* object);
	virtual bool turnStepTowards(lumora::core::vector3df& direction);
	virtual void finishExitVehicle(bool animated);
	virtual void attachToVehicle();
	virtual void takeDriverSeat();
	virtual void prepareVehicleExit();
	virtual void show(bool now);
	virtual void hide();
	virtual int absorbByArmour(int amount);
	//! Drops every reference to the object an event names (vehicle events 21 and 22).
	virtual void forgetObject(const GameEvent& event);
	virtual HierarchicalStateMachine* getStateMachine();
	virtual bool hasFirearm();
	virtual bool isBusyExternally();
	virtual void damageInRadius(LevelObject* source, const lumora::core::vector3df* center,
								const lumora::core::vector3df* direction, float radius, float coneDegrees,
								std::int32_t damage);
	virtual float moveByStick(float angle, float magnitude);
	virtual void queueReaction(int animationId);
	//! The raw request: clip -2 releases the upper layer, -1 is none.
	virtual bool playAnimationEntry(int clip, float speed, bool loop, int rootMotionMode, int blendMs,
									AnimationEndCallback callback = nullptr);
	//! The gated play by id; the loop and root-motion arguments serve negative ids only.
	virtual bool playAnimation(int id, float speed, int loopArg, int rootMotionArg, int blendMs,
							   AnimationEndCallback callback = nullptr);
	virtual bool isTargetable();
	virtual bool isHostileTo(Character* other);
	virtual float scoreTarget(Character* candidate);
	//! Past slot 102. Run for every character of the level once all its objects are loaded: the
	//! home marker takes the place and heading the level gave the character (where a guard returns).
	virtual void postLoad();

	// End of the virtual operations.

	// The removal listener: events 21 and 22 go to forgetObject.
	bool handleEvent(const GameEvent& event, EventDispatcher& dispatcher) override;
	void onObjectRemoved(const GameEvent& event);

	// Life cycle and data (Character.cpp, CharacterLifeCycle.cpp, CharacterPathPoints.cpp).

	//! Takes the node's cached animation set and tree, or builds new ones over it (counted); then
	//! finds the root bone, shadow and head nodes. Null node: the character's model.
	void bindAnimationSet(CharacterAnimation& into, lumora::scene::ISceneNode* node, bool registerShadow);
	//! Animation sets built by `bindAnimationSet` so far (cached models bring their own).
	static int builtAnimationSetCount();
	static void resetBuiltAnimationSetCount();
	bool getCurrentPathPoint(lumora::core::vector3df& out) const;
	bool peekNextPathPoint(lumora::core::vector3df& out) const;
	bool advancePathPoint(lumora::core::vector3df& out);
	//! The metatype whose model a character of this metatype shows under the active profile.
	static int mapModelVariant(int metatype);
	//! The character the script commands work on.
	static void setScriptedCharacter(Character* character);
	static Character* getScriptedCharacter();
	//! The character of the current player.
	bool isPlayer() const;
	//! Of the player category.
	bool isPlayerCategory() const { return getCategory() == kPlayerCategory; }
	//! One of the player models (metatypes 4 and 118).
	bool isAnimal() const { return metatype == 4 || metatype == 118; }
	//! Driving or riding: a rider's bit and a vehicle.
	bool isSeatedInVehicle() const { return vehicle != nullptr && (flags & (kDriverFlag | kPassengerFlag)) != 0; }
	bool isDriving() const { return vehicle != nullptr && (flags & kDriverFlag) != 0; }
	//! In a vehicle as the character code means it: a rider's bit with a vehicle, through the
	//! virtual `getVehicle` (the player answers its own).
	bool isInVehicle() const { return (flags & (kDriverFlag | kPassengerFlag)) != 0 && getVehicle() != nullptr; }
	//! Fallen forward or collapsed.
	bool isDyingOrDead() const { return (flags & kDeadFlags) != 0; }
	//! After someone: attacked or alerted, or holding an attack target (what keeps a police
	//! character near the player during a chase).
	bool isChasing() const { return provoked != 0 || target != nullptr; }
	//! A script bound the character to its vehicle's controls and linked it to the vehicle: the
	//! vehicle it drives stays in the world however far it is.
	bool keepsVehicle() const
	{
		return (flags & kFlagBoundToControls) != 0 && (flags & kFlagLinkedToVehicle) != 0;
	}
	//! The model's facing: degrees about the vertical axis (0 without a model).
	float getHeadingDegrees() const;
	//! Forgets every sound-effect choice.
	void resetSfxVariants();
	IBehaviorOwner* behaviorOwner() { return &behaviorOwnerPart; }
	//! The vehicle a level object sits in while the object is not a character built on this class.
	static LevelObject* seatedVehicleOf(const LevelObject* object);
	//! Preloads the blood effects and the water effect (the level's step 13).
	static void preloadBloodEffects();
	static void preloadWaterEffects(const char* first, const char* second);
	//! The two global effect switches, both on unless a test turns them off.
	static bool fireEffectsEnabled;
	static bool bloodEffectsEnabled;

	// Later Parts (CharacterLaterParts.cpp).
	//! The reaction to a finished clip when its request names none: true when it started something.
	bool onAnimationFinished(const AnimationRequest& request);
	void onVehicleImpact(Vehicle* hitBy, const lumora::core::vector3df& velocity);

	// One block per file below; a Part's own helpers and any field it adds go inside its block.

	// ---- model cache and masks (CharacterModelCache.cpp) ----
	//! Loads the two shared animation databases, computes the masks, builds the cache.
	static void initSharedAnimations();
	static void buildModelCache();
	static void releaseModelCache();
	//! The cache's instance holding a model the file name names, or none.
	static lumora::scene::ISceneNode* getCachedModel(const char* fileName);
	//! Instances the cache holds (all records), and of one record (-1 past the table).
	static int cachedInstanceCount();
	static int cachedInstanceCount(int record);
	//! The animation set a cached instance's root scene carries in its game data; none for a
	//! node that is not a cached instance.
	static SceneAnimationSet* cachedAnimationSetOf(lumora::scene::ISceneNode* node);
	//! The animator tree the cached instance built over that root scene; none otherwise.
	static AnimatorTree* cachedAnimationTreeOf(const lumora::scene::ISceneNode* node);
	//! Model names the cache found in one record's container (-1 past the table).
	static int cachedModelNameCount(int record);
	// ---- end model cache and masks ----

	// ---- body (CharacterBody.cpp) ----
	//! Creates the physics record and body when missing, then writes the filter into every shape.
	void createBody();
	//! Collision off, body and physics record freed (never the player's).
	void destroyPhysics();
	void disableCollision();
	void restoreCollisionFilter();
	//! Upright model with the heading kept.
	void resetModelPose();
	//! The model follows the body (position × 100, z kept).
	void syncFromBody();
	//! The placement countdown of the motion update: 1 becomes 2, 2 refilters every shape and 0.
	void stepPlacementRefilter();
	//! The in-game frame's read-back of the bodies (its step 14) reaches `syncFromBody`.
	void updateFacingFromBody() { syncFromBody(); }
	// ---- end body ----

	// ---- animation requests (CharacterAnimationRequests.cpp) ----
	//! Deferred request by id, without the gate; starts at the next update.
	void playAnimationById(int id, float speed, bool loop, int rootMotionMode, int blendMs);
	//! Starts the deferred requests (the per-frame step).
	void updateQueuedAnimations();
	void applyRidingLean(float steer, float throttle);
	void applyLeanBlend(int id, float x, float y);
	//! Script opcode 42.
	void playScriptedAnimation75();
	// ---- end animation requests ----

	// ---- locomotion (CharacterLocomotion.cpp) ----
	bool isAiming() const;
	void turnTowards(const lumora::core::vector3df& point, bool onlyWhenRequested);
	void faceAgainst(lumora::core::vector3df& normal);
	void startClimb(SObstacle* obstacle, lumora::core::vector3df& normal);
	void setFaceDirection(const lumora::core::vector3df& direction);
	void startScriptedAnimation141(float factor);
	void faceMoveDirection(bool apply);
	bool turnByDegrees(lumora::core::vector3df& direction, float degrees);
	void computeStickRotation(lumora::core::quaternion& out, float angle);
	void updateAimPoint(float rate);
	void rotateModelBy(float degrees);
	void offsetModelHeight(float dz);
	float playLocomotion(float x, bool armed);
	void playIdleLocomotion();
	//! Starts the idle or stop clip that follows the base clip.
	void playStopAnimation();
	void ensureIdleAnimation();
	void releaseUpperLayer(std::int32_t blendMs);
	void updateSpeedValue();
	void attachNodeTo(SAttachmentRecord* record);
	void detachAttachedNode();
	void attachNode(lumora::scene::ISceneNode* parent, lumora::scene::ISceneNode* child);
	void setNodeTimeline(lumora::scene::ISceneNode* node, bool hold, bool reverse);
	//! Sets the model's rotation and refreshes its absolute transformation.
	void setModelRotation(const lumora::core::quaternion& rotation);
	//! The weapon's type; the fist (1) without a weapon.
	int weaponType() const;
	//! The game clock's last frame step (ms), which the look direction moves by.
	static int frameDeltaMs;
	// ---- end locomotion ----

	// ---- movement (CharacterMovement.cpp) ----
	void setPath(Path* inPath, bool loops, std::int32_t mode);
	void clearPath();
	void setDestination(const lumora::core::vector3df& point, std::int32_t radius);
	std::uint8_t hasArrivedFlag() const { return arrived; }
	void moveToLinkedObject();
	void fleeAlongDirection(const lumora::core::vector3df& direction);
	void moveAheadOfLinkedObject();
	void moveBesideLinkedVehicle();
	void addAvoidanceVector(const lumora::core::vector3df& push);
	void setDestinationFromGrid();
	void approachObject(LevelObject* object);
	void updateScriptedMovement();
	bool walkTowards(lumora::core::vector3df& point);
	bool checkProgress();
	bool isAtRest();
	lumora::core::vector3df getGuardCentre();
	void setMoveTargetWithParams(const lumora::core::vector3df& point, std::int32_t a, std::int32_t b, std::int32_t c,
								 std::int32_t d);
	std::int16_t placeOnRandomNavPoint(std::int32_t group);
	//! At once on the nearest free point of the navigation mesh's roads and walkways round the
	//! point, away from the character's side first (CharacterGridWarp.cpp); stays without one.
	void warpToGridPoint(const lumora::core::vector3df& point, int flag);
	void leaveVehicle();
	void placeBodyAtSeat();
	bool isInSpecialNavGroup();
	void setEscortObject(LevelObject* object);
	void setFlag0x100();
	void setSpeedFactorOne();
	//! The navigation group of water, shared with the cameras (6 at load).
	static std::int32_t specialNavGroup;
	//! A follower whose destination lies within 100 units of its own vehicle stops following.
	void stopFollowingNearOwnVehicle();
	// ---- end movement ----

	// ---- scripted walk and run (CharacterScripted.cpp) ----
	//! One step of a script's walk or run: the turn towards the steering point, and the walking or
	//! running clip (armed or not) through the scripted slot unless it already plays there.
	void updateScriptedWalk();
	void updateScriptedRun();
	// ---- end scripted walk and run ----

	// ---- contact bytes (CharacterContact.cpp) ----
	//! Put somewhere directly and not updated since: meets no shape with body data.
	std::uint8_t justPlaced = 0;
	//! A pedestrian that turns away from the walls it touches.
	std::uint8_t steersAroundWalls = 0;
	std::uint8_t turnedAway = 0;
	std::uint8_t climbBlocked = 0;
	std::uint8_t onVehicleRoof = 0;
	LevelObject* roofVehicle = nullptr;
	//! The player's movement input, radians about z relative to the camera.
	float inputAngle = 0.0f;
	//! Starts a climb over the obstacle whose heights the record holds (the normal points from
	//! the obstacle towards the character).
	void turnTowardsObject(const struct PhysicsBodyData* obstacle, lumora::core::vector3df normal);
	void turnAwayFrom(const lumora::core::vector3df& point);
	void resetObstacleSteering();
	//! The destructor's release of a disc still in the present world (CharacterSetUp.cpp).
	void releaseBodyOnDestruction();
	// ---- end contact bytes ----

private:
	//! The set `bindAnimationSet` built for this character (a cached model brings its own); it
	//! outlives the animation's tree, which is bound to it.
	std::unique_ptr<SceneAnimationSet> ownAnimationSet;

public:
	// The parts, in order, after the level object's.
	CharacterAnimation animation{this};

	// Own fields, in order.
	std::uint8_t coverActive = 0;
	std::uint8_t coverFound = 0;
	std::uint8_t coverSide = 0;
	std::uint8_t coverDirty = 1;
	std::uint8_t coverPeekSide = 0;
	std::uint8_t coverSlideFlip = 0;
	std::int32_t coverPeekCount = 4;
	std::int32_t coverEdge = -1;
	float coverSlideDot = 0.0f;
	lumora::core::vector3df coverPoint;
	lumora::core::vector3df coverNormal;
	lumora::core::vector3df coverDirSnapshot;
	lumora::core::vector3df coverSlideStart;
	lumora::core::vector3df viewDirSnapshot;
	float coverAimPoint[2] = {0.0f, 0.0f};
	physics::b2Shape* coverShape = nullptr;
	std::uint8_t comboActive = 0;
	std::int32_t comboHitsLeft = 0;
	std::int32_t comboStep = -1;
	std::int32_t queuedReaction = -1;
	std::int32_t appliedReaction = -1;
	std::uint8_t fireLoopStopped = 1;
	std::uint8_t fireLoopFlag = 0;
	float pendingThrottle = 2.0f;
	float speedValue = 0.0f;
	std::uint8_t hasDestination = 0;
	std::uint8_t provoked = 0;
	std::uint8_t behaviourFlagA = 0;
	std::uint8_t seated = 0;
	std::uint8_t bumped = 0;
	std::uint8_t climbing = 0;
	std::uint8_t climbHigh = 0;
	std::uint8_t climbLow = 0;
	std::uint8_t climbSpecial = 0;
	std::uint8_t teleported = 0;
	std::uint8_t landing = 0;
	std::uint8_t attackRequested = 0;
	std::uint8_t mayTaunt = 1;
	std::uint32_t aiFlags = 0;
	std::int32_t driveForward = 0;
	std::int32_t driveReverse = 0;
	std::int32_t steerValue = 0;
	std::uint8_t steerSideByte = 0;
	float throttle = 0.0f;
	std::uint8_t alertedByGunfire = 0;
	std::uint8_t coverWanted = 0;
	std::uint8_t coverVisible = 0;
	std::int32_t coverSideRequest = 0;
	std::int32_t coverState = 0;
	float fallDistance = 0.0f;
	std::int32_t verticalState = 0;
	float verticalSpeed = 0.0f;
	std::uint8_t gravityEnabled = 1;
	std::int32_t steerSide = 2;
	std::int32_t moveMode = 0;
	std::uint8_t behaviourOverride = 0;
	std::uint8_t seenByPlayer = 0;
	std::uint8_t behaviourFlagB = 0;
	std::int32_t corpseTime = kCorpseTimeStart;
	std::uint8_t reloadPending = 0;
	std::uint8_t comboFinished = 0;
	std::uint8_t followingVehicle = 0;
	std::uint8_t showPending = 0;
	std::int32_t positionSet = 0;
	std::int32_t weaponIndexOnRelease = -1;
	LevelObject* aimedBy = nullptr;
	void* vehicleLink = nullptr;
	std::uint8_t offDuty = 0;
	lumora::scene::ISceneNode* fireEffectNode = nullptr;
	lumora::scene::ISceneNode* splashNode = nullptr;
	lumora::scene::ISceneNode* wakeNode = nullptr;
	LevelObject* goalObject = nullptr;
	LevelObject* destinationObject = nullptr;
	LevelObject* assignedTarget = nullptr;
	LevelObject* vehicleTarget = nullptr;
	LevelObject* ownVehicle = nullptr;
	LevelObject* reservedVehicle = nullptr;
	//! A driver who gave up: another may take his vehicle from him.
	std::uint8_t gaveUp = 0;
	//! The shape and the object this character's body does not meet (a vehicle it gets into).
	physics::b2Shape* ignoredCollisionShape = nullptr;
	LevelObject* ignoredCollisionObject = nullptr;
	//! Owned; its owner is this character.
	HierarchicalStateMachine* stateMachine = nullptr;
	std::int32_t behaviourId = 0;
	LevelObject* anchorObject = nullptr;
	SCollisionFilter collisionFilter;
	lumora::core::vector3df aimPoint;
	lumora::core::vector3df destination;
	lumora::core::vector3df steerPoint;
	lumora::core::vector3df progressPosition;
	std::int32_t progressFrames = 0;
	std::int32_t arrivalRadiusSq = 10000;
	lumora::core::vector3df avoidVector;
	float height = 0.0f;
	physics::b2Body* body = nullptr;
	LevelObject* vehicle = nullptr;
	LevelObject* lastHitVehicle = nullptr;
	std::int32_t knockDirection = 0;
	std::int32_t maxHealth = 100;
	std::int32_t health = 100;
	std::int32_t armour = 0;
	std::int32_t lastDamageTick = 0;
	//! State bits (the k…Flag constants); apart from the level object's own flag word.
	std::uint32_t flags = 0;
	std::int32_t stance = 0;
	std::int32_t behaviourRegisterA = 0;
	std::int32_t behaviourRegisterB = 0;
	std::int32_t aiValueA = 0;
	std::int32_t faction = 0;
	std::uint8_t behaviourFlagC = 0;
	std::uint8_t behaviourFlagD = 0;
	std::uint8_t canReact = 0;
	std::uint8_t wasWounded = 0;
	std::uint8_t dying = 0;
	std::uint8_t scriptedActionFlag = 0;
	std::int32_t downTime = 0;
	std::int32_t recoveryEndTime = 0;
	std::int32_t targetDistance = 0;
	std::int32_t spawnValue = -1;
	lumora::core::vector3df throwOffset;
	SAttachmentRecord* attachment = nullptr;
	std::uint8_t scriptFlagA = 1;
	std::uint8_t scriptFlagB = 1;
	std::int32_t sfxRow = -1;
	std::int32_t sfxVariantState[kSfxVariantCount];
	Path* path = nullptr;
	std::uint8_t pathLoops = 0;
	std::int32_t pathMode = 0;
	std::int32_t pathIndex = -1;
	PlacedObject homeMarker;
	SScriptedMoveTarget scriptedMoveTarget;
	float viewDistance = 0.0f;
	float nearRadius = 0.0f;
	float viewHalfAngle = 0.0f;
	std::uint8_t arrived = 0;
	std::uint8_t collisionRestorePending = 0;
	LevelObject* target = nullptr;
	std::int32_t countedCategory = 0;
	lumora::core::vector3df faceDirection;
	float faceFactor = 1.0f;
	std::uint32_t facePending = 0;
	std::uint8_t swimming = 0;
	std::uint8_t runVariant = 0;
	lumora::scene::ISceneNode* bloodNode = nullptr;
	std::int32_t fireResource = -1;
	std::int32_t seatSide = 0;
	std::uint8_t facingForward = 1;
	std::uint8_t autoTargeted = 0;
	std::uint8_t targetLocked = 0;
	std::uint8_t aimOutOfRange = 0;
	std::uint8_t turnNegative = 0;
	std::uint8_t noCollisionByScript = 0;
	float turnAccumulated = 0.0f;
	std::int32_t turnStartTime = 0;
	std::int32_t lastAttackTime = 0;
	std::int32_t lastFireTime = 0;
	std::int32_t nextAimTime = 0;
	std::int32_t shotStamp = 0;
	std::int32_t lastReleaseTime = 0;
	std::int32_t flashPhaseStart = 0;
	std::int32_t lastVoiceTime = 0;
	std::int32_t lastTauntTime = 0;
	float prevStickMagnitude = -1.0f;
	std::uint8_t stickWasForward = 0;
	std::uint8_t stickWasNegative = 0;
	std::uint8_t facingAtStick = 1;
	std::uint8_t firePending = 0;
	std::uint8_t throwPending = 0;
	std::uint8_t coverShotPending = 0;
	Weapon* weapon = nullptr;
	std::int32_t weaponIndex = 0;
	std::int32_t defaultWeaponIndex = 0;
	std::int32_t burstLength = 0;
	std::int32_t burstPause = 0;
	float fireRateFactor = 1.0f;
	float rangeFactorNear = 1.0f;
	float rangeFactorFar = 1.0f;
	float closeRangeFactor = 0.0f;
	float attackRangeFactor = 1.0f;
	std::int32_t attackDistance = 0;
	std::int32_t queuedReactionId = -1;
	std::uint8_t burning = 0;
	std::uint8_t burnCounted = 0;
	std::int32_t burnStart = 0;
	std::uint8_t fireHeld = 0;
	std::uint8_t climbDone = 0;

	// ---- cover (CharacterCover.cpp) ----
	//! The segment (start x, y, end x, y in physics units, updated in place) against a cover shape:
	//! the polygon's entry edge, -2 for a circle hit or a start inside it, -1 for a miss or no shape.
	//! Unless `keepEnd` the end becomes the shape's origin or centre; `mirror` mirrors the start
	//! through the end. The fraction and the normal (x, y) are written on a hit.
	int coverSegmentTest(physics::b2Shape* shape, float segment[4], bool keepEnd, bool mirror,
						 float* fraction = nullptr, float* normal = nullptr);
	//! Whether the cover still reaches one unit to the side (1 or 0) of the character.
	bool coverEdgeTest(int side);
	//! The peek step: faces the cover and, for the player, switches to the cover camera.
	void faceCover();
	//! Whether the body's owner (or, without one, its material kind) makes it usable as cover.
	bool isUsableCover(physics::b2Body* candidate);
	//! The level's material kinds (indexed by a body record's material index); kinds 4 and 5 mark
	//! an ownerless body as cover. Empty until a level loads its material table.
	static void setCoverMaterialKinds(const std::int32_t* kinds, int count);
	//! Frees the cover held and resets the cover fields to their start values.
	void releaseCover();
	//! The stick in cover (the angle in radians, the magnitude 0..1): slide along the cover, stop, or
	//! at full push into a low cover vault or climb over it (the player).
	void moveInCover(float angle, float magnitude);
	//! Which way along the cover the stick points, from the camera's view at the first push.
	void updateCoverSide(float angle);
	//! Step 23's line of sight: whether the line to the target (50 units up at both ends) first
	//! meets the held cover.
	void updateCoverVisibility();
	//! The AI distance rule: a non-player holding cover farther than 1.5 x the profile's far
	//! distance from the player leaves it (true when it did).
	bool leaveCoverWhenFar();
	//! One of the clips of entering or moving along the cover plays.
	bool coverClipPlaying() const;
	//! The animation manager lays the weapon's sets for the cover state over the table.
	void applyCoverWeaponSets();
	//! The full push into a low polygon cover: true when the player vaulted, climbed or left the
	//! cover trying; false when one of the conditions fails.
	bool tryVaultOrClimb(float angle);
	// ---- end cover ----

	// ---- weapon use (CharacterWeaponUse.cpp, CharacterAim.cpp, CharacterWeaponFrame.cpp) ----
	//! A new weapon of the inventory index in the hands (not for the player, whose inventory holds
	//! its weapons), then the weapon animations rebound; nothing for set D.
	void equipWeapon(int inventoryIndex);
	//! The attack request; `startThrow` starts the throw of a thrown weapon at once.
	void attack(bool startThrow);
	//! One shot or throw now; the mode goes to the weapon's fire.
	void fireWeapon(int mode);
	//! The fire gate the per-frame update reads: cover waits for its aim pose.
	bool canFireNow();
	void stopAttack(bool clearAttackTime);
	void stopFiringLoop();
	void reload();
	//! Brings the weapon up into the aim pose of the place the character is in.
	void raiseWeapon();
	//! Turns the aim direction into the aim blend, and may turn the character round; true when the
	//! target lies outside the aim range and no turn was started.
	bool updateAim(bool allowTurn);
	void applyAimBlend(float first, float second);
	//! One step of the timed turn-around (360 degrees per second until 180 are done).
	void stepTimedTurn();
	//! A combat line at the target, at most one per 10000 ms.
	void playCombatTaunt();
	//! Every active character of object type 8 hears gunfire.
	static void alertActiveCharactersToGunfire();
	//! Driving or riding with a vehicle.
	bool isRiding();
	//! Riding a vehicle of set B or C, whose rider aims from the saddle.
	bool isRidingTwoWheeler();
	//! The model is loaded and shown: without it a character fires and reloads at once.
	bool isModelShown() const;
	//! The table names a description for the id (missing entries are below 1).
	bool hasAnimation(int id) const;
	//! The point the player aims at without a target: the end of the ray through the screen centre
	//! from the active camera; false without a scene or camera.
	bool screenAimPoint(lumora::core::vector3df& out) const;
	//! The point ahead along the current camera's horizontal view, from the character.
	lumora::core::vector3df cameraAimPoint();
	//! The clip of the description the table names for the id (-1 when none).
	int clipOfAnimation(int id) const;
	//! A weapon object out of the hands goes back through the object manager (destroyed without one).
	static void discardWeapon(Weapon* held);
	// ---- end weapon use ----

	// ---- script weapon and animation actions (CharacterScriptActions.cpp) ----
	//! The weapon type held before a script changed the weapons (-1: none saved).
	std::int32_t savedWeaponType = -1;
	//! The weapon id `selectWeapon` stored last (-1: none yet, the spawn record's weapon counts).
	std::int32_t selectedWeapon = -1;
	//! A script put the character into its aim stance.
	std::uint8_t scriptAiming = 0;
	//! Stores the id as the selected weapon and takes it into the hands (the player: from its
	//! inventory, when owned).
	void selectWeapon(int id);
	int getSelectedWeapon() const { return selectedWeapon >= 0 ? selectedWeapon : defaultWeaponIndex; }
	//! The weapon step of the AI scripts: an ordered attack raises a firearm, an empty clip reloads.
	void reloadOrHolster();
	//! The looping fire sound stops and the trigger counts as released.
	void releaseTrigger();
	void startAiming();
	//! The weapon action ends and the pose that fits the character's state is played again.
	void stopAiming();
	//! Chooses again the animations that fit the vehicle, weapon and locomotion state, unless a
	//! reload (121) plays.
	void refreshAnimationState();
	// ---- end script weapon and animation actions ----

	// ---- properties (CharacterProperties.cpp) ----
	//! Slots 14 and 15 for characters. The level object's slot answers a truth value, so the
	//! integer answers (health, registers, squared distances) come from `propertyValue`.
	bool queryProperty(int id) override;
	void setProperty(int id, int value) override;
	//! The full answer of a property: booleans as 0 or 1; unknown ids answer 1.
	std::int32_t propertyValue(int id);
	//! Property 22: the held weapon may fire now (the burst timer, or the weapon's rate).
	bool mayFireNow(Weapon* held, bool inVehicle);
	//! Property 91: the character takes (or gives back) the vehicle's controls and drive limit.
	void bindToVehicleControls(Vehicle* ride, bool bind);
	//! Property 122's setter: claims the nearest usable vehicle in sight and heads for it.
	void reserveNearestVehicle();
	//! Property 8's seat-side choice.
	void chooseSeatSide(int value);
	float squaredDistanceTo(const LevelObject* other) const;
	bool isInWaterRegion();
	bool isInDeadlyRegion();
	//! In the water region with the feet more than 140 units below the surface.
	bool isSubmerged();
	//! The navigation group that kills (7 at load).
	static std::int32_t deadlyNavGroup;
	// ---- end properties ----

	// ---- per-frame update (CharacterFrameUpdate.cpp, CharacterFrameSteps.cpp) ----
	//! The machine's root behaviour becomes `behaviour` (none: no behaviour runs) and the machine is
	//! emptied, so the next update builds its stacks afresh.
	void setRootBehaviour(Behavior* behaviour);
	//! The root becomes the manager's behaviour of `behaviourId` (none outside the table, logged).
	//! Activation calls it; the non-player character also after reading its record.
	void applyOwnBehaviour();
	//! The root behaviour when it is a behaviour of the manager, else none.
	Behavior* getRootBehaviour() const;
	//! The update's step 5 ended it this frame (the corpse was flagged for removal): a subclass's
	//! own frame work after `Character::updateFrame` skips its steps then.
	bool frameEndedEarly() const { return corpseRemoved != 0; }
	//! The character the current player plays (the loader's object, else the player); none without one.
	static Character* playerCharacter();
	//! Collapsed (`flags` 0x4000 without 0x2000) and not held by an outside action.
	bool isCollapsedIdle();
	//! Steps 4 and 5: the fire on a corpse goes out; true when a nameless corpse was flagged for removal.
	bool stepCorpse(int dtMs);
	//! Step 10: the sighting of police and watchers.
	void stepWatchers();
	//! Step 14: the behaviour machine, under the "enableAi" tweak.
	void stepBehaviour(int dtMs);
	//! Step 19: a pending turn towards `faceDirection`.
	void stepTurning();
	//! Steps 24 and 25: the water wake and the shadow (CharacterFrameSteps.cpp).
	void updateWake();
	void updateShadow();
	//! The vehicle's own two control tests; false while vehicles do not give them.
	bool vehicleControlsActive() const;
	//! The steps of the per-frame update another part of the character brings: the weapon steps
	//! (CharacterWeaponFrame.cpp); burning and the ambient voice do nothing until their part lands
	//! (CharacterLaterParts.cpp). A subclass may add to them.
	virtual void updateBurning(int dtMs);
	//! Fire catches the character (a flame, a fire blast); recorded until burning is built.
	void startBurning();
	//! A shot's blood where it hit: one spray node shared by every character.
	void spawnBloodSpray(const lumora::core::vector3df& point);
	virtual void updateLoopingFire();
	virtual void updateThrow();
	virtual void updateRidingAim();
	virtual void updatePendingFire();
	virtual void playAmbientVoice();
	//! Animation 127 was above this height last frame (the throw release, step 7).
	float lastThrowHeight = 0.0f;
	//! The last sound-effect event the character played (-1 none), for the developer's trace.
	std::int32_t lastSoundEffect = -1;
	//! The angle (degrees, 0 to 180) the riding aim last blended with; the side picks the clip.
	float ridingAimAngle = 0.0f;
	//! The riding aim blended at its last step: without a target the plain pose is played again once.
	std::uint8_t ridingAimBlended = 0;
	//! Step 8's wheel test: flag 0x80 from the first two wheels of a ridden vehicle of set B.
	void updateWheelAboveFlag(LevelObject* ride);
	//! Step 8's aim at the target from the saddle of a two-wheeler.
	void aimFromSaddle();
	std::uint8_t corpseRemoved = 0;
	//! The wake node's effect could not be made: not tried again.
	std::uint8_t wakeUnavailable = 0;
	//! The pooled resource the wake node came from (-1: none).
	std::int32_t wakeResource = -1;
	// ---- end per-frame update ----

	// ---- damage, burning, hit reactions and voices (CharacterDamage*.cpp, CharacterBurning.cpp) ----
	//! Hit reactions 0 to 2 play through the scripted slot, then their recoveries.
	static constexpr int kReactionSlot = 103;
	static constexpr int kFirstReaction = 104;
	static constexpr int kFirstRecovery = 107;
	static constexpr int kReactionCount = 3;
	//! Starts the queued hit reaction unless the same one is already playing.
	void applyQueuedAnimation();
	//! The behaviours' scripted death: down with reaction 2 for good.
	void startScriptedDeath();
	//! A voice line unless one was said less than 2000 ms ago; 1 when a sound started.
	int playVoiceWithCooldown(int index);
	int playVoice11WithCooldown();
	int playVoice2WithCooldown();
	// ---- dialogue ----
	//! The text id of the name a dialogue line shows for the character; -1 shows none.
	int getNameTextId() const { return nameTextId; }
	std::int32_t nameTextId = -1;
	// ---- end dialogue ----
	//! The second half of a 300 ms blink period.
	bool isFlashPhaseOn();
	//! The pooled fire node at the character (when fire effects are on); a missing model is logged.
	void startFireEffect();
	//! Gives the fire node back to its pool.
	void releaseFireEffect();
	//! End callbacks of the reaction and its recovery.
	static bool onReactionEnd(Character* owner, AnimationRequest request);
	static bool onRecoveryEnd(Character* owner, AnimationRequest request);
	//! Points the scripted slot at an animation id and plays it when the set has one; false when
	//! the set names no animation there.
	bool playThroughReactionSlot(int id, AnimationEndCallback callback);
	//! The fire node could not be made for this character (logged once): not tried again.
	std::uint8_t fireUnavailable = 0;
	// ---- end damage, burning, hit reactions and voices ----

	// ---- falls, vehicle impacts and going down (CharacterFalls.cpp, CharacterImpact.cpp,
	// CharacterDeath.cpp, CharacterEffects.cpp) ----
	//! The fall damage begins at this fall and a fall of kFatalFall or more kills on landing.
	static constexpr float kLongFall = 300.0f;
	static constexpr float kFatalFall = 3000.0f;
	//! The blood puddle under the model (taken once); unless `growing` it shows finished.
	void showBloodPuddle(bool growing);
	//! The splash of a landing in deep water (taken once), played once from its start.
	void showSplash();
	//! In the water group with the ground more than 140 units below the water level.
	bool isInDeepWater();
	//! The knock-down side of a vehicle's impact velocity (the light or the heavy code).
	void chooseKnockDirection(const lumora::core::vector3df& velocity, bool heavy);
	//! The fall the last landing ended (0 before one), for the developer's trace.
	float landedFall = 0.0f;
	// ---- end falls, vehicle impacts and going down ----

	// ---- hostility, target choice and melee (CharacterHostility.cpp, CharacterTargetChoice.cpp, CharacterMelee*.cpp) ----
	//! The hostile character this one would fight: the best of range, facing and score; none without one.
	Character* findHostileTarget();
	//! What a candidate is worth to findHostileTarget; finite even at the candidate's own position.
	float targetValue(Character* candidate);
	//! The nearest vehicle this character may take and can see; none otherwise.
	LevelObject* findNearestVehicle(bool forbidOccupied);
	//! Sends the character to the vehicle (its behaviour reads the request from aiFlags 0x2).
	void requestEnterVehicle(LevelObject* vehicle);
	//! One press of the melee control (the player) or one melee decision (the scripts).
	void updateMeleeAttack();
	//! Starts the strike of the current combo step.
	void comboStrike();
	//! Starts a strike that knocks the target to the ground.
	void knockdownStrike();
	bool isTargetInMeleeReach();
	//! A combo step is set or a hit is queued.
	bool isMeleeActive() const { return comboStep != -1 || comboHitsLeft > 0; }
	//! The fall of a character knocked down: 74 through slot 103, then 73 with voice 13.
	void playGrabbedReaction();
	//! The end of a combo strike: the next step, a wait for a press, or the finishing move.
	static bool onComboStrikeEnd(Character* owner, AnimationRequest request);
	//! The melee slot's entry of the id is played through slot 103 (a finished clip of the same
	//! clip starts again); false when the character lacks the entry.
	bool playMeleeSlot(int id, AnimationEndCallback callback);
	// ---- end hostility, target choice and melee ----

	// ---- vehicle use (CharacterVehicleEntry.cpp, CharacterVehicleExit.cpp) ----
	//! The animation-set index of the vehicles' driver row, laid over the table at the doors.
	static int vehicleAnimationSet;
	//! The walk-up end: stands at the nearer door, opens it or starts the get-in.
	void placeAtVehicleDoor(bool driverSide, bool startGetIn);
	void openVehicleDoor(bool driverSide);
	void startEnterAnimation(LevelObject* target);
	void pullOutDriver(bool driverSide);
	void attachToVehicleSeat(bool driverSide);
	void boardAsPassenger();
	//! Put straight into the driver seat (spawn, scripts).
	void assignVehicle(LevelObject* target);
	void enterVehicle(LevelObject* target);
	void startExitAnimation(bool driverSide);
	void exitVehicleNow(bool driverSide, bool animated);
	void bailOut(bool driverSide);
	void dropDriverRole();
	void setVehicleLocked(bool locked);
	//! The player's own vehicle moved to the kind-17 spawn point nearest the point (rental,
	//! scripted teleports); nothing without one or without a free point.
	void placeRentedVehicleNear(const lumora::core::vector3df& point, int arg);
	//! The vehicle as a vehicle; none without one or for another object.
	Vehicle* rideVehicle() const;
	//! The model becomes a child of the node, turned half about z (nothing without either).
	void attachModelToNode(lumora::scene::ISceneNode* node);
	//! The vehicle row laid over the animation table.
	void bindVehicleAnimations();
	//! Plays an id when the table has it (entry 1 or more).
	bool playIfPresent(int id, float speed, int blendMs);
	// ---- end vehicle use ----

	// ---- driver commands (CharacterDriving.cpp) ----
	//! 1.0 for a character locked to its vehicle, else 0.5.
	float getDriveValue() const;
	//! The player's pedals and buttons: the amount goes to the vehicle's forward (or reverse) drive
	//! as it is; the integer field keeps its whole part.
	void setDriveForwardInput(float amount);
	void setDriveReverseInput(float amount);
	//! The player's steering widgets: the amount (0..1) to the right or to the left.
	void setSteerInput(bool right, float amount);
	//! The scripts' driving steps, one call a frame; each does nothing without a vehicle.
	void driveForwardDefault();
	void driveVehicleToward();
	void steerVehicleToDestination();
	void steerVehicleProportional();
	void brakeNearDestination();
	void brakeWhileTargetAhead();
	// ---- end driver commands ----

	// ---- scripted driving and vehicle entry (CharacterScriptedDriving.cpp) ----
	//! The reverse value the eased braking computes at a squared distance from the destination:
	//! 1 at 360000, falling by 1 every 160000 beyond (it leaves 0..1; the drive gets it clamped).
	static float distanceBrakeValue(float squaredDistance);
	//! Out of the vehicle at once through the door of the seat side: driver or occupant link,
	//! driving bits, current vehicle, AI requests and the transition bit cleared, collision back.
	void exitVehicleAtOnce(bool driverSide);
	// ---- end scripted driving and vehicle entry ----
	// ---- world-object script commands (CharacterStaging.cpp) ----
	//! The character code's global mode byte that the scripts set; 0 until one does.
	static void setCharacterGlobalMode(std::uint8_t mode);
	static std::uint8_t getCharacterGlobalMode();
	//! The placement byte of the last marker placement (set there, cleared by its withdrawal).
	std::uint8_t placementFlag = 0;
	// ---- end world-object script commands ----


protected:
	//! Plays 83 and 91 at speed 1.0 with the given blend (the idle pair of the life cycle).
	void playIdlePair(int blendMs);
	//! Moves the object to a list kind of the manager (none while there is no manager).
	void moveToList(int listKind);
	//! Shows or hides the model and the shadow node together.
	void setModelVisible(bool visible);
	//! Rendering layer 150 on every skinned mesh under the model.
	void applyRenderingLayer();

private:
	SBehaviorOwner behaviorOwnerPart{this};
	//! The removal listener is subscribed (between activation and release).
	bool listening = false;
};

#endif

#ifndef GAME_VEHICLES_VEHICLE_H
#define GAME_VEHICLES_VEHICLE_H

#include <cstdint>
#include <string>
#include <vector>

#include "Game/Vehicles/EffectPair.h"
#include "Game/Vehicles/ExplosionAnimatorHold.h"
#include "Game/Vehicles/VehicleAuxInterface.h"
#include "Game/Vehicles/WheelRecord.h"
#include "Game/World/CollisionMesh.h"
#include "Game/World/LevelObject.h"
#include "physics/b2Shape.h"

class CarSounds;
struct CarSoundsInput;
class CDamageMorphingMesh;
class Character;
struct SVehicleRecord;
namespace lumora
{
namespace collada
{
class CAnimationSet;
class ISceneNodeAnimator;
} // namespace collada
namespace scene
{
class IMeshSceneNode;
}
namespace video
{
class ITexture;
}
} // namespace lumora

//! The common base of the drivable kinds (car, motorbike, boat, helicopter): a level object with
//! one chassis body, wheel records, the template values of its record, its model links, engine
//! sound, occupants, health and wreck state. Main thread only.
//!
//! The operations, in slot order (the level object's slots keep their names there):
//!   0 loadSceneNode, 1 releaseSceneNode, 2 initInstanceData (the instance words), 3/4 ~Vehicle,
//!   7 setDestinationObject and 8 getDestinationObject (the target object), 13 queryProperty,
//!   14 setProperty (the AI events), 15 getHealthScale, 16 update, 17 enable, 18 disable,
//!   19 setCountedCategory, 20 getCountedCategory, 27 setPosition, 29 setRotation,
//!   31 getPhysicsBody, 32 getMaxHealth, 33 getHealth, 34 isDead, 35 getSpeed (km/h),
//!   36 getVelocity, 37 getBaseHeight (height above the ground), 38 getBoundingNode (the skinned
//!   body), 39 getBoundingBox, 40 updateFrame (the per-frame update), 41 onEvent (the halt),
//!   42 spawn, 43 despawn, 44 onActivate (resetState), 45 onDeactivate (destroyPhysics),
//!   46 applyDamage, 50 debugDraw;
//!   52 updateEngineSound, 53-55 the crash sounds, 56 stopDriving, 57 initFromRecord,
//!   58 bindModelNodes, 59 chooseDoor, 60 onDriverEnter, 61 onDriverExit, 62 updateTyreSounds,
//!   63-66 the enter and exit animations, 67 animateParts, 68 steer, 69 setAuxInput,
//!   70 syncFromPhysics, 71 updateChassisFrame, 72 setupWheels, 73 releaseExtraPhysics,
//!   74 syncPhysicsToNode, 75 isDoorPathClear, 76 releaseReferences, 77 hasDoorsSlot,
//!   78 leavesSkidMarks, 79 isMotorbike, 80 isSpecialRide, 81 getSteerAmount,
//!   82 getSteerDirection, 83 driveForward, 84 driveReverse, 85 brake, 86 haltWhenSlow,
//!   87 updateDamage, 88 updateDamageEffects, 89 loadExplosionAnimation, 90 stepDriving,
//!   91 updateSkidMarks, 92 copyWheelTrails, 93 copyWheelEffectNodes, 94 getOptionalIndex,
//!   95 isDoorOpen, 96 isDoorOpenRequested, 97 onCollision, 98 chooseCrashSound,
//!   99 applyImpactToWheels, 100 getMaxSpeed; the motorbike, boat and helicopter add slot 101,
//!   initFromExtendedRecord.
class Vehicle : public LevelObject, public VehicleAuxInterface
{
public:
	// vehicleFlags bits.
	static constexpr std::uint32_t kDriveForward = 0x1;
	static constexpr std::uint32_t kDriveReverse = 0x2;
	static constexpr std::uint32_t kSteerGiven = 0x4;
	static constexpr std::uint32_t kDriveBrake = 0x8;
	static constexpr std::uint32_t kDriveStateMask = kDriveForward | kDriveReverse | kSteerGiven | kDriveBrake;
	static constexpr std::uint32_t kDriven = 0x10;
	static constexpr std::uint32_t kStopMarkA = 0x20;
	static constexpr std::uint32_t kStopMarkB = 0x40;
	static constexpr std::uint32_t kStopMark = kStopMarkA | kStopMarkB;
	static constexpr std::uint32_t kLockedForExit = 0x1000;
	static constexpr std::uint32_t kPlayerMarker = 0x10000;
	static constexpr std::uint32_t kCollided = 0x20000;
	static constexpr std::uint32_t kCollisionDirectionHeld = 0x80000;
	static constexpr std::uint32_t kRadioStarted = 0x1000000;
	static constexpr std::uint32_t kMissionMarker = 0x2000000;
	static constexpr std::uint32_t kSignal = 0x8000000;
	static constexpr std::uint32_t kCatchUp = 0x10000000;
	static constexpr std::uint32_t kSpeedLimit = 0x20000000;

	// Object flag bits of the level object the vehicle gives a meaning.
	static constexpr std::uint16_t kFlagActive = 0x2;
	static constexpr std::uint16_t kFlagVulnerable = 0x4;
	static constexpr std::uint16_t kFlagRemoveRequest = 0x1000;

	//! Instance words a pooled vehicle model carries for the base (the kinds add theirs after).
	static constexpr int kInstanceWords = 17;
	//! Metatypes whose engine sound does not step with the gears.
	static bool isGearlessMetatype(int metatype);

	Vehicle();

	// ---- LevelObject slots ----
	lumora::scene::ISceneNode* loadSceneNode(int count = 0, InstanceWord** outData = nullptr) override; // 0
	void releaseSceneNode() override;                                                                  // 1
	FReleaseInstanceData initInstanceData(int resourceIndex, lumora::scene::ISceneNode* root, int count,
										  InstanceWord* data) override; // 2
	~Vehicle() override;                                                // 3, 4
	void setDestinationObject(LevelObject* object) override;            // 7: targetObject
	LevelObject* getDestinationObject() override;                       // 8
	//! The vehicle queries (70, 143 to 150), else the base; true when `queryValue` is not 0.
	bool queryProperty(int id) override; // 13
	//! The AI events: 70 switches the signal, 144 sets `eventFlag144` on a vehicle with doors.
	void setProperty(int id, int value) override;                            // 14
	int getHealthScale() override { return 100; }                          // 15
	void update() override;                                                  // 16
	//! A kind's update: its own words reserved on the pooled model first (the base's shorter
	//! reservation then leaves those instances alone), then the base update.
	void updateReservingWords(int ownWords);
	//! A kind's load: the base's with the kind's words when `count` is 0, the instance words out, and
	//! a fresh instance turned upright to the heading the vehicle keeps (its Euler z).
	lumora::scene::ISceneNode* loadUpright(int count, int ownWords, InstanceWord** outData);
	//! The engine sound's input to fill this frame; none without an input, after a stop (handed to a
	//! ready model) or when no update is asked. `modelReady`: a preset set the model up.
	CarSoundsInput* engineSoundInput(bool& modelReady);
	//! The filled input with that load handed to a ready model, and the frame's engine state kept.
	void sendEngineSound(CarSoundsInput& input, std::int32_t load, bool modelReady);
	void enable() override;                                                  // 17
	void disable() override;                                                 // 18
	void setCountedCategory(int category) override { countCategory = category; } // 19
	int getCountedCategory() override { return countCategory; }             // 20
	void setPosition(const lumora::core::vector3df& position) override;      // 27
	void setRotation(const lumora::core::quaternion& rotation) override;     // 29
	physics::b2Body* getPhysicsBody() override { return body; }             // 31
	int getMaxHealth() override { return maxHealth; }                       // 32
	int getHealth() override { return health; }                             // 33
	bool isDead() override { return health <= 0; }                          // 34
	//! km/h.
	float getSpeed() override { return static_cast<float>(static_cast<double>(speed) / 1000.0 * 3600.0); } // 35
	lumora::core::vector3df getVelocity() override;                          // 36
	//! Height above the ground under the chassis.
	float getBaseHeight() override;                                          // 37
	lumora::scene::ISceneNode* getBoundingNode() override { return skinnedBodyNode; } // 38
	const lumora::core::aabbox3df* getBoundingBox() override;                // 39
	//! The per-frame update, with the frame time in ms.
	void updateFrame(int frameMs) override; // 40
	//! Halts an enabled vehicle; the code is ignored.
	void onEvent(int code) override;      // 41
	void spawn() override;                // 42
	void despawn() override;              // 43
	void onActivate() override;           // 44: resetState
	void onDeactivate() override;         // 45: destroyPhysics
	int applyDamage(int amount, int kind, LevelObject* source) override; // 46
	void debugDraw() override;            // 50

	// ---- the vehicle interface, slots 52 to 100 ----
	virtual void updateEngineSound();                                        // 52
	virtual int getLightCrashSound();                                        // 53
	virtual int getMediumCrashSound();                                       // 54
	virtual int getHeavyCrashSound();                                        // 55
	virtual void stopDriving();                                              // 56
	virtual void initFromRecord(SVehicleRecord& record);                     // 57
	virtual void bindModelNodes() {}                                         // 58
	//! 0 none, 1 left (driver), 2 right.
	virtual int chooseDoor(LevelObject* character);                          // 59
	virtual void onDriverEnter();                                            // 60
	virtual void onDriverExit();                                             // 61
	virtual void updateTyreSounds(unsigned speedKmh) { (void)speedKmh; }     // 62
	virtual int getDriverEnterAnimation() = 0;                               // 63
	virtual int getPassengerEnterAnimation() = 0;                            // 64
	virtual int getDriverExitAnimation() = 0;                                // 65
	virtual int getPassengerExitAnimation() = 0;                             // 66
	virtual void animateParts(float frameMs) { (void)frameMs; }              // 67
	virtual void steer(std::uint8_t direction, float amount);               // 68
	virtual void setAuxInput(float value) { auxInput = value; }              // 69
	virtual void syncFromPhysics() {}                                        // 70
	virtual void updateChassisFrame() {}                                     // 71
	virtual void setupWheels() {}                                            // 72
	virtual void releaseExtraPhysics() {}                                    // 73
	virtual void syncPhysicsToNode() {}                                      // 74
	virtual bool isDoorPathClear(bool left, physics::b2Body* other);         // 75
	virtual void releaseReferences();                                        // 76
	//! Whether the kind has doors (the `hasDoors` byte is the field).
	virtual bool hasDoorsSlot() = 0;                                         // 77
	virtual bool leavesSkidMarks() { return true; }                          // 78
	virtual bool isMotorbike() { return false; }                             // 79
	virtual bool isSpecialRide() { return false; }                           // 80
	virtual float getSteerAmount() { return steerAmount; }                   // 81
	virtual float getSteerDirection() { return static_cast<float>(steerDirection); } // 82
	virtual void driveForward(float frameMs);                                // 83
	virtual void driveReverse(float frameMs);                                // 84
	virtual void brake(float frameMs);                                       // 85
	virtual void haltWhenSlow();                                             // 86
	virtual void updateDamage(float frameMs);                                // 87
	//! The damage step after its sinking: a dead burning vehicle towards its explosion, smoke, the
	//! damage texture.
	void updateBurnAndSmoke(float frameMs);
	virtual void updateDamageEffects(float frameMs);                         // 88
	virtual void loadExplosionAnimation() = 0;                               // 89
	virtual void stepDriving(float stepSeconds) = 0;                         // 90
	virtual void updateSkidMarks(int ignored, std::int32_t alpha);           // 91
	//! One entry per wheel, allocated with MemAlloc; the caller frees it.
	virtual Trail** copyWheelTrails();                                       // 92
	virtual lumora::scene::ISceneNode** copyWheelEffectNodes();              // 93
	virtual std::int32_t getOptionalIndex() { return -1; }                   // 94
	virtual bool isDoorOpen(bool left);                                      // 95
	virtual bool isDoorOpenRequested(bool left);                             // 96
	//! Relative velocity in physics units per second; the other's object type is -1 for the level.
	virtual void onCollision(const lumora::core::vector3df& relativeVelocity, int otherType, Vehicle* other); // 97
	virtual int chooseCrashSound(float impactKmh, int otherType, LevelObject* other); // 98
	virtual void applyImpactToWheels(const lumora::core::vector3df& relativeVelocity, float impactKmh) = 0; // 99
	virtual float getMaxSpeed() { return maxSpeed; }                         // 100

	// ---- seats, doors and occupants ----
	void setDriver(LevelObject* character);
	//! The character at the wheel; none when empty.
	LevelObject* getDriver() const { return driver; }
	//! The driver of an object that is a vehicle; none for any other object.
	static LevelObject* driverOf(const LevelObject* object);
	void addOccupant(Character* character);
	//! Every entry of the character becomes none; the list never shrinks.
	void removeOccupant(Character* character);
	void notifyHiddenOccupants();
	static bool isDriverSeat(int seat) { return seat == 1; }
	bool isDriverDoorNode(const lumora::scene::ISceneNode* node) const { return node != nullptr && node == leftDoorNode; }
	static int getSeatedAnimationDriver() { return 143; }
	static int getSeatedAnimationPassenger() { return 144; }
	static int getDriveAnimationId() { return 147; }
	static int getRideAnimationId() { return 147; }
	//! Seat 1 the left door's absolute position, seat 2 the right's; (0, 0, 0) otherwise.
	lumora::core::vector3df getSeatDoorPosition(int seat) const;
	//! Zeroes the point's z; the strictly nearer door (left), else the right; none without both.
	lumora::scene::ISceneNode* getNearestDoorNode(lumora::core::vector3df& point) const;
	//! 8.0 for modes below 2, else 20.0.
	static float getCruiseSpeedFor(int mode) { return mode < 2 ? 8.0f : 20.0f; }
	std::uint8_t isDoorClosed(bool left) const { return left ? leftDoorClosed : rightDoorClosed; }
	//! Bit 0 the left door is not closed, bit 1 the right.
	int getDoorState() const;
	void openDoor(bool left);
	void closeDoor(bool left);
	void closeBothDoors();
	void startExitAnimation(bool left);
	static void onDoorAnimationEnd(lumora::collada::CAnimationSet* finished, void* vehicle);
	void onDoorShut();
	bool canBeEnteredBy(LevelObject* character);
	void releaseCharacterLinks();
	//! The character's ignored-collision shape and link, when they name this vehicle, are
	//! cleared, and its body is filtered again.
	void forgetIgnoredCollision(Character& character) const;
	int playDriverContactVoice();

	// ---- damage ----
	void explode(bool playSound, bool fullEffect);
	void becomeWreck();
	static void onExplosionAnimationEnd(lumora::collada::CAnimationSet* finished, void* vehicle);
	void loadExplosionAnimationFile(const char* fileName);
	//! Quick gives 10 health back and keeps the damage look; full repairs to `maxHealth`.
	void restore(bool quick);
	void setBurning(std::uint8_t value);
	bool isBurning() const { return burning != 0; }
	void setContactFlag(std::uint8_t bits);
	bool isBelowWater();
	bool isOnWater();

	// ---- sounds ----
	//! Starts the vehicle's radio.
	void startRadio();
	void stopEngineSound(bool stopFireSound);
	void stopLoopSound();
	void updateAIEngineSound(const lumora::core::vector3df& position, int frameMs);
	//! The preset builders 0 to 12, by number; false (sound off) outside.
	bool setupEnginePreset(int preset);
	static void setupSoundCallbacks();
	static void resetSoundCallbacks();

	// ---- driving ----
	void setDriveStateForward(float value);
	void setDriveStateReverse(float value);
	void setDriveStateBrake(float value);
	//! Keeps the drive state and steering the frame drove with before the read-back clears them.
	void keepFrameDrive();
	float computeEngineRpm(unsigned speedKmh);
	void updateGear(unsigned speedKmh);
	static float approachValue(float current, float target, float rate, float step);
	//! 1 forward, 3 backward, 2 sideways, 0 not moving.
	std::int32_t getMoveDirection();
	//! Every component of the body's linear velocity within 1e-6 of 0; true without a body.
	bool isStopped();
	bool isAirborne();
	bool allWheelsGrounded();
	bool anyWheelGrounded();
	//! None outside 0..wheelCount - 1.
	WheelRecord* getWheel(int index);
	void updateWheelFrame();
	void makeImmovable();
	void restoreMass();
	void snapToRoad();
	//! The chassis outline seen from above, widened by the margin; untouched when disabled.
	void getChassisCorners(lumora::core::vector3df corners[4], float margin);
	void callOnEvent();

	// ---- appearance ----
	void setReflectionTexture(bool day);
	//! Forgets the reflection files found missing, so each is looked for and named again: the list
	//! knows a texture manager by its address, which a later manager may take.
	static void forgetMissingReflections();
	void updateLights(float frameSeconds);
	void updateEffectPair(EffectPair& pair, std::int32_t stepMs, float damageWeight);
	void resetEffectPairAnimators(EffectPair& pair);
	void startEffectPairAnimators(EffectPair& pair, bool loop);
	void randomizeBodyPaint(bool random);
	void setSkinningEnabled();
	void setPlayerVehicleMarker(bool on);
	void setMissionMarker(bool on);

	// ---- construction and lifecycle ----
	void createPhysics();
	void destroyPhysics();
	void resetState();
	//! The ground-plane basis of the heading angle (radians).
	void setHeadingBasis(float angle);

	// ---- model and template ----
	lumora::scene::ISceneNode* getBodyNode() const { return sceneNode; }
	void setInteriorVisible(bool visible);
	void markLoaded() { enteredByPlayer = 1; }
	bool isLoaded() const { return enteredByPlayer != 0; }
	std::int32_t getTemplateInt() const { return statsModel; }
	std::uint8_t getTemplateFlag() const { return templateFlag; }
	std::uint8_t lacksTemplateFlag() const { return templateFlag ? 0 : 1; }
	//! The answer of a vehicle query (the integer `queryProperty` reduces to a truth value).
	std::int32_t queryValue(int id);
	//! A record field the vehicle keeps without using (orders 2, 6, 11, 20, 21, 24, 27); 0 else.
	std::int32_t getUnusedRecordField(int order) const;

	// ---- past slot 101: what the character code and the services ask ----
	//! A closed cabin whose riders are hidden: the kinds with doors.
	bool hidesRiders() { return hasDoorsSlot(); }
	//! The side's door is open (a kind without doors is always open).
	bool isSideOpen(bool driverSide) { return !hasDoorsSlot() || isDoorOpen(driverSide); }
	float getStoredDriveLimit() const { return cruiseSpeed; }
	//! The height is below what the physics attributes give at the position.
	bool isBelowExitHeight();
	void setDamageMorphWeight1(float weight);
	void setDamageMorphWeight2(float weight);
	//! The mesh rays test in vehicle-mesh mode; none without one.
	const CollisionMesh* getCollisionMesh() const { return hasCollisionMesh != 0 ? &collisionMesh : nullptr; }
	//! What a full repair costs.
	int getRepairPrice() const { return repairPrice; }
	void setRepairPrice(int value) { repairPrice = value; }
	void setHealth(int value) { health = value; }
	void setMaxHealth(int value) { maxHealth = value; }
	//! The door side a character coming to the vehicle should take: 1 driver, 2 passenger, 0 none.
	int chooseDoorSide(LevelObject* character) { return chooseDoor(character); }
	//! The driver's throttle input, read by the per-frame update.
	void setThrottleInput(float value) { throttleInput = value; }
	float getThrottleInput() const { return throttleInput; }
	//! The character that claimed the vehicle; none unless claimed.
	LevelObject* getReservedBy() const { return assignedCharacter; }
	//! A wreck: its driver no longer holds it in the world.
	bool isFreeToDespawn() const { return wrecked != 0; }
	//! Shown to the player as a mission target: kept while the player is within reach of it.
	bool isKeptNearPlayer() const { return (vehicleFlags & kMissionMarker) != 0; }
	void setReservedBy(LevelObject* character) { assignedCharacter = character; }
	//! Marks a vehicle placed by a kind-16 group.
	void setPlacedByGroup(bool placed) { placedByGroup = placed; }
	bool isPlacedByGroup() const { return placedByGroup; }
	// What the cameras read of a vehicle (world units).
	enum E_CAMERA_PARAMETER
	{
		ECP_MIN_DISTANCE,
		ECP_MAX_DISTANCE,
		ECP_CAMERA_HEIGHT,
		ECP_TARGET_HEIGHT,
		ECP_TARGET_AHEAD,
		ECP_COUNT
	};
	int getCameraParameter(int index) const { return index >= 0 && index < ECP_COUNT ? cameraParameters[index] : 0; }
	void setCameraParameters(int minDistance, int maxDistance, int cameraHeight, int targetHeight, int targetAhead);
	//! The speed reading the cameras use, km/h.
	float getSpeedReading() { return getSpeed(); }
	int getRadioStarts() const { return radioStarts; }

	// ---- fields, in order ----
	lumora::core::vector3df smoothedDirection{0.0f, 1.0f, 0.0f};
	lumora::core::vector3df headingVector;
	lumora::core::vector3df sideVector;
	lumora::core::vector3df driveWork;
	float impactSpeedKmh = 0.0f;
	std::int32_t moveDirection = 0;
	std::int32_t prevMoveDirection = 0;
	std::uint8_t hasDoors = 0;
	float alignAngle = 1.5707964f;
	Vehicle* linkedVehicle = nullptr;
	lumora::core::vector3df rotationDegrees; //!< (z, x, y)
	std::int32_t wheelCount = 0;
	WheelRecord* wheels = nullptr;           //!< owned by the kind
	float forwardForce = 0.0f;
	float brakeForce = 0.0f;
	float forwardBrakeForce = 0.0f;
	std::uint32_t mass = 0;
	float driftThreshold = 0.0f;
	float maxSteerAngle = 0.0f;
	float weight = 0.0f;
	float driftRearGrip = 0.0f;
	float dragForce = 0.0f;
	std::int32_t tuningE = 0;
	float cruiseSpeedThreshold = 20.0f / 3.6f;
	float waterFactor = 0.0f;
	std::uint8_t useSecondSteerInput = 1;
	float chassisLength = 0.0f;
	float chassisWidth = 0.0f;
	std::int32_t radioStation = 0;
	std::int32_t aiEngineSoundLow = -1;
	std::int32_t aiEngineSoundHigh = -1;
	std::int32_t aiEngineSlotLow = -1;
	std::int32_t aiEngineSlotHigh = -1;
	std::int32_t aiEngineFade = 2000;
	std::int32_t aiEngineCycle = 0;
	std::uint8_t hasGearSound = 1;
	float springStiffness = 0.0f;
	float springDamping = 0.0f;
	float maxCompression = 0.0f;
	float maxExtension = 0.0f;
	std::int32_t skidMarkSetting = 0;
	std::int32_t wheelOffset = 0;
	std::int32_t burningSince = 0;
	std::int32_t lastBurnDamage = 0;
	float steerSpeedFactor = 0.0f;
	float steerFactor = 1.0f;
	std::int32_t vehicleClass = -1;
	LevelObject* assignedCharacter = nullptr;
	std::int32_t gearTable = -1;
	float rpmFraction = 0.0f;
	std::int32_t initialRadioStation = 0;
	std::uint8_t sunk = 0;
	std::uint8_t inWater = 0;
	std::uint8_t templateFlag = 0;
	lumora::core::vector3df prevVelocity;
	lumora::core::vector3df velocity;
	float enterAnimationRate = 0.0f;
	float doorAnimationRate = 0.0f;
	lumora::scene::ISceneNode* leftDoorNode = nullptr;
	lumora::scene::ISceneNode* rightDoorNode = nullptr;
	lumora::scene::ISceneNode* seatNode0 = nullptr;
	lumora::scene::ISceneNode* seatNode1 = nullptr;
	lumora::scene::ISceneNode* skinnedBodyNode = nullptr;
	lumora::scene::ISceneNode* interiorNode = nullptr;
	float driveForceVector[2] = {0.0f, 0.0f};
	std::uint8_t steerDirection = 1;
	float steerAmount = 0.0f;
	float auxInput = 0.0f;
	std::uint32_t vehicleFlags = 0;
	std::int32_t stopMarkTime = -1;
	float throttle = 0.0f;
	float reverseValue = 0.0f;
	// What the last read-back cleared (keepFrameDrive): the traces show what the frame drove with.
	std::uint32_t frameDriveState = 0;
	std::uint8_t frameSteerDirection = 1;
	float frameSteerAmount = 0.0f;
	std::int32_t gear = 1;
	lumora::core::vector3df collisionDirection;
	std::uint8_t firstEngineFrame = 1;
	std::uint8_t coasting = 0;
	float driveForce = 0.0f;
	float reverseLock = 0.0f;
	lumora::video::ITexture* bodyTexture = nullptr;
	lumora::video::ITexture* damageTexture = nullptr;
	lumora::scene::ISceneNode* morphSkinNode = nullptr;
	std::uint8_t damageTextureShown = 0;
	std::uint8_t fireSoundSuppressed = 0;
	CarSounds* carSounds = nullptr;
	CarSoundsInput* carSoundsInput = nullptr;
	std::int32_t maxRpm = 0;
	std::int32_t startRpm = 0;
	std::int32_t engineSoundCommand = 0;
	std::uint8_t engineStarting = 0;
	std::int32_t idleRpm = 0;
	std::int32_t rpmSpan = 0;
	float engineSpeed = 0.0f;
	float maxSpeedKmh = 0.0f;
	std::int32_t loadFlag = 0;
	std::int32_t loadHold = 10;
	std::int32_t loadHoldLeft = 0;
	float gearShown = 0.0f;
	lumora::core::vector3df wheelFrame;
	std::uint8_t enteredByPlayer = 0;
	std::uint8_t wasAirborne = 0;
	LevelObject* targetObject = nullptr;
	std::uint8_t landingSoundDue = 0;
	std::uint8_t collisionHold = 0;
	std::uint8_t contactFlags = 0;
	std::int32_t contactTime = 0;
	lumora::core::vector3df wheelCentroid;
	lumora::core::vector3df wheelCentroidWorld;
	physics::b2Body* body = nullptr;
	physics::b2MassData savedMass = {0.0f, physics::b2Vec2(), 0.0f};
	float drift = 0.0f;
	float frontSteerAngle = 0.0f;
	float groundHeight = 0.0f;
	lumora::scene::ISceneNode* shadowNode = nullptr;
	lumora::scene::ISceneNode* rootNode = nullptr;
	lumora::scene::ISceneNode* signalLightNode = nullptr;
	//! The driving character.
	LevelObject* driver = nullptr;
	lumora::collada::ISceneNodeAnimator* leftDoorAnimator = nullptr;
	lumora::collada::ISceneNodeAnimator* rightDoorAnimator = nullptr;
	std::string leftDoorAnimFile;
	std::string rightDoorAnimFile;
	float cruiseSpeed = 0.0f;
	float maxSpeed = 0.0f;
	std::int32_t countCategory = -1;
	std::uint8_t contactReaction = 0;
	std::int32_t fireSoundSlot = -1;
	std::uint8_t fireSoundPlaying = 0;
	std::int32_t smokeModel = -1;
	lumora::scene::ISceneNode* smokeNode = nullptr;
	lumora::scene::ISceneNode* effectParentNode = nullptr;
	std::int32_t fireModel = -1;
	lumora::scene::ISceneNode* fireNode = nullptr;
	EffectPair brakeLights;
	EffectPair headlights;
	EffectPair reverseLights;
	std::vector<std::int32_t> templateList;
	std::uint32_t hasCollisionMesh = 0;
	CollisionMesh collisionMesh;
	std::uint8_t exploded = 0;
	std::uint8_t wrecked = 0;
	std::uint8_t burning = 0;
	std::int32_t doorSoundSkips = 0;
	CDamageMorphingMesh* damageMorph = nullptr;
	std::uint8_t tyreSound1 = 0;
	std::uint8_t tyreSound2 = 0;
	float impactDamageFactor = 0.0f;
	std::int32_t maxHealth = 100;
	std::int32_t health = 100;
	std::int32_t statsModel = -1;
	std::int32_t burnTime = 0;
	std::int32_t loopSoundSlot = -1;
	lumora::collada::CAnimationSet* explosionAnimSet = nullptr;
	lumora::collada::ISceneNodeAnimator* explosionAnimator = nullptr;
	std::int32_t wreckTimer = -5000;
	std::int32_t lastDoorAnimation = 999999;
	float speed = 0.0f;
	float frontWheelSpin = 0.0f;
	float throttleInput = 0.0f;
	float steerInput = 0.0f;
	float steerInput2 = 0.0f;
	float auxInputValue = 0.0f;
	std::uint8_t reflectionIsDay = 1;
	std::uint8_t leftDoorClosed = 1;
	std::uint8_t rightDoorClosed = 1;
	std::uint8_t leftDoorClosing = 0;
	std::uint8_t rightDoorClosing = 0;
	std::uint8_t leftDoorOpenRequested = 0;
	std::uint8_t rightDoorOpenRequested = 0;
	std::uint8_t eventFlag144 = 0;
	std::uint8_t immovable = 0;
	float settleTimer = 1000.0f;
	std::vector<Character*> occupants;

	// Fields past the layout: the record values kept for others, and what the services set.
	std::int32_t unusedRecordFields[7] = {0, 0, 0, 0, 0, 0, 0};
	//! No damage model: hits leave the look alone.
	std::uint8_t noDamageModel = 0;
	int repairPrice = 0;
	bool placedByGroup = false;
	//! The vehicle record carries no camera values: every vehicle takes the sample sedan's (minimum
	//! and maximum distance, camera height, target height, target distance ahead).
	int cameraParameters[ECP_COUNT] = {350, 550, 220, 100, 300};
	int radioStarts = 0;
	int hitTimer = 0;

	// damage
	//! The reference of the explosion animator `explosionAnimator` points to; it hangs on the
	//! model from the explosion to the repair.
	ExplosionAnimatorHold explosionAnimatorHold;
	// engine sound
	//! The signal loop (sound 115) of the per-frame update, run while neither burning nor wrecked.
	void updateSignalSound();
	//! A computer driver's engine pitch at a speed (physics units) and a time of the 8-s cycle (ms).
	static float aiEnginePitch(float speed, float maxSpeed, int cycleMs);
	// ---- driver commands ----
	//! The flight stick of a helicopter's driver (angle 0 up, +pi/2 left; magnitude 0..1), kept
	//! for the flight update; the helicopter keeps them its own way.
	virtual void setStickInput(float angle, float magnitude)
	{
		stickAngle = angle;
		stickMagnitude = magnitude;
	}
	float stickAngle = 0.0f;
	float stickMagnitude = 0.0f;
	//! Set: the driver may leave only while the vehicle lies below the height its physics give.
	std::uint8_t exitHeightFlag = 0;
	// ---- end driver commands ----

	// seats
	//! Door clips found missing and logged: bit (left ? 0 : 3) + clip (open, close, exit).
	std::uint8_t doorClipsLogged = 0;
	// lights
	//! Ends every wheel's skid strip unless the vehicle slides on both rear wheels: the wheels keep
	//! their trails, and the next mark starts a strip of its own.
	void endFinishedSkidStrips();
	//! Every wheel gives its skid trail back to the pool (the ribbons stay to fade).
	void releaseSkidTrails();
	//! The pool skid marks take their trails from; none: the level's.
	static void setSkidTrailPool(class TrailManager* trailPool);

	//! The first node of that name at or under start (start itself included); none without.
	static lumora::scene::ISceneNode* findNamedNode(lumora::scene::ISceneNode* start, const char* name);
	//! The node's mesh node: itself, or the first of its children that is one (a loaded scene hangs
	//! its geometry and controllers under the named node); none without.
	static lumora::scene::IMeshSceneNode* meshNodeOf(lumora::scene::ISceneNode* node);

	// vehicle offer
	//! How near on each axis the player must stand to be offered the vehicle; the vehicle record
	//! carries no such value, so every vehicle takes the sample town's.
	static constexpr std::int32_t kEntryRange = 400;
	std::int32_t entryRange = kEntryRange;
};

#endif

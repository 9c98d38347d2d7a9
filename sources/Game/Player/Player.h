#ifndef GAME_PLAYER_PLAYER_H
#define GAME_PLAYER_PLAYER_H

#include <cstdint>

#include "Game/Characters/Character.h"
#include "lumora/core/vector3d.h"

namespace lumora::scene
{
class ISceneNode;
}
class LevelObject;
class ObjectRecordReader;
class ServicePoint;
class Weapon;
struct WeaponInventory;

//! The one operation every player answers apart from the character's.
class PlayerInterface
{
public:
	virtual ~PlayerInterface() = default;
	virtual int interfaceValue() { return -1; }
};

//! The person the user controls: a character with cash, its own weapon inventory, two outfits,
//! the vehicles it uses, an auto-targeting lock, a stored position and the counters behind the
//! achievements. Several may stand in a level; one is current, the others act as characters.
class Player : public PlayerInterface, public Character
{
public:
	//! Object type 11.
	static constexpr int kObjectType = 11;
	//! Character state flag: sits in a vehicle (with a current vehicle).
	static constexpr std::uint32_t kInVehicleFlag = 0x400;
	static constexpr int kBlockingBytes = 3;
	static constexpr int kOutfitCount = 2;
	static constexpr int kDistanceKinds = 4;
	static constexpr int kModelPartWords = 7;
	static constexpr std::int32_t kStartMoney = 10000;
	static constexpr std::int32_t kStartHealth = 300;
	static constexpr std::int32_t kMaxArmour = 200;
	//! The metatype a player is made under, and of the respawn points.
	static constexpr int kPlayerMetatype = 254;
	static constexpr int kRespawnMetatype = 183;
	//! Coverage statistics: a distance counter above this starts again and counts a unit.
	static constexpr std::int32_t kDistanceWrap = 99999;
	//! A step this long in one frame is a teleport, not a walk.
	static constexpr float kTeleportStep = 300.0f;
	//! The body disc (physics units) and mass.
	static constexpr float kBodyRadius = 0.3f;
	static constexpr float kBodyMass = 0.01f;
	static constexpr std::uint16_t kBodyCategory = 2;
	//! A vehicle brought back to a stored position is dropped from this height above it.
	static constexpr float kRestoreLift = 500.0f;
	//! Below this height a sunk vehicle drowns its driver.
	static constexpr float kDrowningHeight = 200.0f;
	//! Damage kind of drowning, and its pace.
	static constexpr int kDrowningKind = 5;
	static constexpr int kDrowningPaceMs = 200;

	//! One outfit's seven model-part words of the character.
	struct SModelParts
	{
		void* words[kModelPartWords] = {};
	};
	//! What the player's record holds after the common head, values 1 to 12.
	struct SRecordValues
	{
		std::int32_t animationSet = 0;
		std::int32_t behaviour = 0;
		std::int32_t spawnValue = 0;
		float rangeFar = 1.0f;
		std::int32_t stance = 0;
		float rangeNear = 1.0f;
		std::int32_t soundRow = -1;
	};

	//! The player the controls follow; null while no level is loaded.
	static Player* currentPlayer;
	//! The player the story belongs to; the loader sets both.
	static Player* mainPlayer;

	Player();
	~Player() override;
	Player(const Player&) = delete;
	Player& operator=(const Player&) = delete;

	// ---- construction, current player, outfits (Player.cpp) ----
	//! The player's record after the common head; values outside their tables take the default
	//! with a log line; false (with the reader's line) for a short or damaged record.
	bool readRecord(ObjectRecordReader& reader);
	//! The character's initialisation with the values read, outfit 0, infinite ammunition.
	void initFromData(SLevelObjectRecord& record) override;
	//! Makes this the current player; the previous one stays as an aggressive character.
	void makeCurrent();
	//! Deletes the current player and clears both globals.
	static void deleteCurrentPlayer();
	//! Switches to outfit 0 or 1 (others refused with a log line); nothing for the current index.
	void setOutfit(int index, bool saveAfter);
	int getOutfit() const { return outfitIndex; }
	//! The set-up after loading: the loader's step that makes the player current and main.
	virtual void setUp();

	// ---- character operations the player replaces ----
	void spawn() override;
	void despawn() override;
	bool isBusyExternally() override;
	void stopAttackAndResetFireTime() override;
	void onEvent(int code) override;
	void setVehicle(LevelObject* inVehicle) override;
	LevelObject* getVehicle() const override;
	void show(bool now) override;
	void hide() override;
	Weapon* getWeapon() override;
	//! The player's own inventory, from which its weapons load.
	WeaponInventory* getAmmoStore() override;
	int absorbByArmour(int amount) override;
	void debugDraw() override;
	void giveWeaponByIndex(int inventoryIndex) override;
	//! The script's two equip commands: the melee weapon (the bat when owned, else the fists) and
	//! the best weapon owned.
	void equipPickupClassWeapon();
	void equipBestWeapon();
	bool isTargetable() override { return true; }
	bool testStateBit12() override { return (flags & 0x1000) != 0; }
	bool hasFirearm() override;
	//! Answers which object the player controls: the vehicle while in one, else the character.
	lumora::core::vector3df getControlledPosition() const;

	// ---- money, armour, health, statistics, stored position (PlayerMoney.cpp) ----
	bool isMoneyUnlimited() const { return unlimitedMoney; }
	void setUnlimitedMoney(bool value) { unlimitedMoney = value; }
	int getMoney() const { return money; }
	void setMoney(int amount);
	//! A save's cash: below 0 becomes 0 with a log line.
	void setMoneyFromSave(int amount);
	void addMoney(int amount);
	void spendMoney(int amount);
	void addArmour(int amount);
	void addHealth(int amount);
	void addStatA(float amount);
	void addStatB(float amount);
	void flushStatA();
	void flushStatB();
	void addDistanceStat(float amount, int kind);
	void storePosition();
	void restorePosition();
	void snapshotMissionValue() { missionSnapshot[1] = missionSnapshot[0]; }

	// ---- weapons ----
	WeaponInventory* getInventory() const { return inventory; }
	//! The weapon inventory's infinite-ammunition flag.
	bool hasInfiniteAmmo() const;
	void setInfiniteAmmo(bool value);
	bool canUseCurrentWeapon();
	void selectNextWeapon(int direction, bool withSound);
	//! Takes the owned weapon of that inventory index into the hand (recorded for the tests).
	void switchToWeapon(int index);

	// ---- what paired triggers ask (PlayerTransfer.cpp) ----
	//! Stops walking: no destination, no auto destination (recorded).
	void stop();
	//! The object a story script moves the player to (recorded).
	void setTransferTarget(LevelObject* object);
	LevelObject* getTransferTarget() const { return transferTarget; }

	// ---- update (PlayerUpdate.cpp) ----
	//! The player's own update (the level object's update without a frame time stays callable).
	using Character::update;
	virtual void update(int dtMs);
	void updateFrame(int dtMs) override;
	float moveByStick(float angle, float magnitude) override;

	// ---- targeting (PlayerTargeting.cpp) ----
	void updateAutoTarget();
	void chooseTarget(LevelObject* object, bool byHand);
	void setLockedTarget(LevelObject* object);
	void releaseTarget();
	LevelObject* pickScopeTarget();
	bool isHostileTo(Character* other) override;
	float scoreTarget(Character* candidate) override;
	//! The object the player aims at; none unless set.
	LevelObject* getTarget() const { return target; }
	void setTarget(LevelObject* object) { target = object; }
	//! Forgets the target: as `releaseTarget` (recorded).
	void clearTarget();

	// ---- damage, death, kills, respawn (PlayerRespawn.cpp) ----
	int applyDamage(int amount, int kind, LevelObject* source) override;
	void die(bool animated, bool dropLoot) override;
	void reportKill(LevelObject* victim);
	void respawn();
	//! The named metatype-183 object of the inactive list nearest to the player; none without one.
	LevelObject* findRespawnPoint() const;

	// ---- what other code asks of the player ----
	//! The character object this player is; a test may point it at another body.
	LevelObject* getCharacter() const { return character; }
	void setCharacter(LevelObject* object) { character = object != nullptr ? object : this; }
	//! The player whose character that object is (the current or the main one), else null.
	static Player* ofCharacter(const LevelObject* object);
	//! Sits in a vehicle: state flag 0x400 together with a current vehicle.
	bool sitsInVehicle() const { return (flags & kInVehicleFlag) != 0 && currentVehicle != nullptr; }
	//! Seated: flag 0x400 or 0x2000000 with a vehicle.
	bool isSeated() const;
	//! Whether the player may enter that vehicle now.
	bool canEnter(const LevelObject* vehicleObject) const;
	//! The vehicle object the player drives or last drove.
	LevelObject* getCurrentVehicle() const { return currentVehicle; }
	//! The service point whose service is offered now; none at first.
	ServicePoint* getNearbyServicePoint() const { return nearbyServicePoint; }
	//! Switches the offer to another point: the previous one is switched off, this one on.
	void setNearbyServicePoint(ServicePoint* point);
	//! Drops a point that goes away, switching nothing.
	void forgetNearbyServicePoint() { nearbyServicePoint = nullptr; }
	void setLinkedVehicle(LevelObject* inVehicle) { linkedVehicle = inVehicle; }
	void setRentedVehicle(LevelObject* inVehicle) { playerVehicle = inVehicle; }
	//! One of the three vehicles the player holds (heading for, taken or rented, committed to):
	//! such a vehicle is never despawned or cleared away.
	bool holdsVehicle(const LevelObject* object) const
	{
		return object != nullptr && (object == vehicleToEnter || object == playerVehicle || object == linkedVehicle);
	}
	//! The last stick given to `moveByStick`.
	float getStickAngle() const { return stickAngle; }
	float getStickMagnitude() const { return stickMagnitude; }

	// Fields, in order.
	LevelObject* vehicleToEnter = nullptr;
	LevelObject* playerVehicle = nullptr;
	LevelObject* linkedVehicle = nullptr;
	std::uint8_t invulnerable = 0;
	float stickAngle = 0.0f;
	std::uint8_t stickFull = 0;
	std::uint32_t autoDestinationCancelStart = 0;
	std::int32_t weaponBeforeVehicle = 1;
	std::uint32_t lastUpdateTime = 0;
	float speed = 0.0f;
	bool unlimitedMoney = false;
	//! The shops show every row as unaffordable while set.
	bool purchaseBlocked = false;
	std::int32_t money = kStartMoney;
	std::uint8_t scriptFlag = 0;
	std::int32_t outfitIndex = -1;
	lumora::scene::ISceneNode* outfitNodes[kOutfitCount] = {};
	SModelParts outfitParts[kOutfitCount];
	std::int32_t coverMode = 1;
	std::int32_t coverStep = 4;
	std::int32_t distanceCounters[kDistanceKinds] = {};
	std::int32_t recordCounterA = 0;
	std::int32_t recordCounterB = 0;
	std::int32_t coverTime = 0;
	lumora::core::vector3df lastPosition;
	std::uint8_t storedPositionValid = 0;
	lumora::core::vector3df storedPosition;
	std::uint16_t storedNav[2] = {};
	std::uint32_t missionSnapshot[2] = {};

	// What the vehicle and service code reads and sets until vehicle use is built.
	//! The vehicle the player drives or last drove.
	LevelObject* currentVehicle = nullptr;
	int controlMode = 0;
	//! Bytes that block entering vehicles and the enter button.
	bool blocking[kBlockingBytes] = {};
	bool mayEnter = false;
	//! Where the character faces and its side, unit vectors.
	lumora::core::vector3d<float> forward{0, 1, 0};
	lumora::core::vector3d<float> side{1, 0, 0};
	//! The values the record gave (kept for the behaviour that reads them).
	SRecordValues recordValues;
	//! Ms of drowning damage not yet dealt.
	std::int32_t drowningMs = 0;

	// ---- vehicle use and cover steps (PlayerVehicleUse.cpp, PlayerCoverSteps.cpp) ----
	//! The cover-entry steps.
	static constexpr std::int32_t kCoverRequested = 0;
	static constexpr std::int32_t kCoverWalking = 1;
	static constexpr std::int32_t kCoverArrived = 2;
	static constexpr std::int32_t kCoverTaken = 3;
	static constexpr std::int32_t kCoverIdle = 4;
	//! The vehicle button: starts walking to the offered vehicle, or cancels the walk.
	void toggleVehicleEntry(bool held);
	//! Starts leaving the vehicle: a normal exit (AI flag 0x4) or a jump (0x8).
	void leaveVehicle(bool leftSide);
	void cancelVehicleApproach();
	//! Counts the vehicle taken (once per vehicle) and frees its driver's link.
	void takeOverVehicle(LevelObject* taken);
	void takeDriverSeat() override;
	void attachToVehicle() override;
	void prepareVehicleExit() override;
	void exitVehicle() override;
	void finishExitVehicle(bool animated) override;
	void updateCover() override;
	void takeCover() override;
	void leaveCover() override;
	void updateCoverStep();
	bool isCoverStepActive() const { return coverStep != kCoverIdle; }
	void toggleCoverMode();
	//! Into the vehicle at once (at its wheel, or beside its driver for a player not current), or
	//! placed at another object.
	void syncFrom(LevelObject* object) override;
	void placeAtObject(LevelObject* object) override;
	//! Vehicles taken for the first time (the achievements' count).
	int vehiclesTaken = 0;
	//! Every body shape whose mask differs gets the mask (category and group from the filter).
	void applyCoverMask(std::uint16_t mask);
	//! Every wheel of the vehicle shows its wheel effect (the sunk-vehicle bail-out's test).
	static bool everyWheelEffectOn(LevelObject* ride);
	//! Out of a sunk vehicle by the door whose path is clear, else onto walkable ground near it.
	void leaveSunkVehicle();
	// ---- end vehicle use and cover steps ----

private:
	//! The disc (radius 0.3, category 2, mass 0.01) when a physics world exists and it has none.
	void ensureBody();
	//! The vehicle-pulled camera roll and the rest of the bail-out; the leaving steps come later.
	void bailOutOfSunkVehicle();
	void updateServicePoint();
	void updateSprintButton();
	void updateOnFootDistance(const lumora::core::vector3df& position);

	WeaponInventory* inventory = nullptr;
	LevelObject* character = this;
	ServicePoint* nearbyServicePoint = nullptr;
	float stickMagnitude = 0.0f;
	LevelObject* transferTarget = nullptr;
};

#endif

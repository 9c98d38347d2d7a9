#ifndef GAME_WEAPON_WEAPON_H
#define GAME_WEAPON_WEAPON_H

#include <cstddef>
#include <cstdint>
#include <string>

#include "Game/World/LevelObject.h"
#include "lumora/core/CKeptBlocks.h"
#include "lumora/core/vector3d.h"

class Character;
class Grenade;
class IWeaponSoundOutput;
class Molotov;
class Rocket;
struct SLevelObjectRecord;
struct SWeaponRecord;
struct WeaponInventory;

namespace lumora
{
namespace scene
{
class ISceneNode;
class ITimelineController;
} // namespace scene
} // namespace lumora

//! True for bare hands (1) and the melee weapon (2).
bool isMeleeWeaponType(int type);

//! A weapon a character holds (object type 7): its gun model with muzzle flashes, an optional
//! left-hand gun, and the projectile it holds ready. It gates and spends shots and turns one
//! trigger pull into pellets: hitscan rays, a flame cone, a launched rocket, a thrown grenade or
//! molotov, or a snapshot rating the characters in view.
//! Weapon objects come from kept blocks, all reserved at a level's load: a dying carrier's
//! weapon, made, dropped and destroyed in the frame of the death, asks the heap for nothing. 64
//! are kept at most: the weapons alive at once in a busy town.
class Weapon : public LevelObject, public lumora::core::TKeptBlocksAllocated<Weapon, 64, "weapon blocks">
{
public:
	// Bits of `weaponFlags`.
	static constexpr std::uint32_t kFlagDual = 0x1;
	//! The next shot of a type-5 weapon comes from the left gun.
	static constexpr std::uint32_t kFlagLeftNext = 0x2;
	static constexpr std::uint32_t kFlagTwoHanded = 0x4;
	//! Which of the two alternating fire sounds plays next.
	static constexpr std::uint32_t kFlagSoundAlternate = 0x8;
	//! Firearm types as bits over the type number.
	static constexpr std::uint32_t kFirearmMask = 0x7FE8;
	//! A record asking for more pellets a shot fires these.
	static constexpr std::int32_t kMaxPellets = 64;
	//! How far a hitscan miss draws its trace, whatever the range.
	static constexpr float kMissTraceLength = 7500.0f;
	// `loopSoundHandle` states below 0.
	static constexpr std::int32_t kNoLoop = -2;
	static constexpr std::int32_t kLoopRequested = -1;

	Weapon();
	~Weapon() override;

	//! Takes the head's name; a record with pellets, fire rate or clip size of 0 or less is kept
	//! with a log line and fires nothing.
	void initFromRecord(SLevelObjectRecord& head, const SWeaponRecord& record);

	// ---- accessors ----
	int getType() const { return type; }
	//! For tests and tools that make a weapon without a record.
	void setType(int value) { type = value; }
	int getAmmoType() const { return ammoType; }
	void setAmmoType(int value) { ammoType = value; }
	int getClipSize() const { return clipSize; }
	void setClipSize(int value) { clipSize = value; }
	int getAttackAngle() const { return attackAngle; }
	int getRoundsInClip() const { return roundsInClip; }
	void setRoundsInClip(int value) { roundsInClip = value; }
	int getRange() const { return range; }
	void setRange(int value) { range = value; }
	//! Range times range, whole units.
	std::int64_t getRangeSquared() const { return static_cast<std::int64_t>(range) * range; }
	//! Per pellet.
	int getDamage() const { return damagePerPellet; }
	int getPellets() const { return pellets; }
	int getFireRate() const { return fireRate; }
	float getSpreadSine() const { return spreadSine; }
	std::int32_t getStanceAnimSet() const { return stanceAnimSet; }
	std::int32_t getStandardAnimSet() const { return standardAnimSet; }
	std::int32_t getCoverAnimSet() const { return coverAnimSet; }
	std::uint32_t getProjectileLifetime() const { return projectileLifetime; }
	void setProjectileLifetime(std::uint32_t value) { projectileLifetime = value; }
	std::uint32_t getThrowInterval() const { return throwInterval; }
	std::uint32_t getLastShotTime() const { return lastShotTime; }
	std::uint32_t getLastThrowTime() const { return lastThrowTime; }
	std::int32_t getThrowDistance() const { return throwDistance; }
	void setThrowDistance(std::int32_t value) { throwDistance = value; }
	std::uint32_t getWeaponFlags() const { return weaponFlags; }
	bool isDryFirePending() const { return dryFirePending != 0; }
	void setDryFirePending(bool value) { dryFirePending = value ? 1 : 0; }
	std::int32_t getLoopSoundHandle() const { return loopSoundHandle; }
	bool isLocked() const { return locked != 0; }
	bool isDualWield() const { return (weaponFlags & kFlagDual) != 0; }
	bool isTwoHanded() const { return (weaponFlags & kFlagTwoHanded) != 0; }
	void setTwoHanded(bool value);
	bool isFirearm() const;
	//! A firearm whose holder's fire-rate factor is ignored.
	bool isFirearmWithFlag() const { return isFirearm() && fixedRate != 0; }
	bool isThrown() const { return type >= 11 && type <= 13; }
	bool isMelee() const { return isMeleeWeaponType(type); }
	bool isType12or13() const { return type == 12 || type == 13; }
	//! The firearm types and type 2 show a model; 1, 4 and 15 do not.
	static bool hasVisibleModel(int type);
	Rocket* getHeldRocket() const { return heldRocket; }
	Grenade* getHeldGrenade() const { return heldGrenade; }
	Molotov* getHeldMolotov() const { return heldMolotov; }
	lumora::scene::ISceneNode* getFlashNode() const { return flashNode; }
	lumora::scene::ISceneNode* getLeftGunNode() const { return leftGunNode; }
	lumora::scene::ISceneNode* getLeftFlashNode() const { return leftFlashNode; }
	//! For tests and tools that make a weapon without a model file: the left gun and the two flashes
	//! (the weapon takes one reference of each; null leaves one out). Their timelines are none.
	void setModelNodes(lumora::scene::ISceneNode* leftGun, lumora::scene::ISceneNode* flash,
					   lumora::scene::ISceneNode* leftFlash);
	//! The left gun's absolute position and its +X axis (the weapon's own when it has none).
	lumora::core::vector3df getLeftGunPosition() const;
	lumora::core::vector3df getLeftGunDirection() const;

	// ---- ownership ----
	//! Marks the type's owned-weapon achievement bit and clears / sets `locked`.
	void unlock();
	void lock();

	// ---- model ----
	void showModel();
	void hideModel();

	// ---- firing ----
	//! The fire gate of `fire` (rate, held projectile, clock) without side effects.
	bool canFire(float factor) const;
	Rocket* attachRocket(WeaponInventory* inventory);
	Grenade* attachGrenade(WeaponInventory* inventory);
	Molotov* attachMolotov(WeaponInventory* inventory);
	//! True without an inventory, with infinite ammunition, or with rounds of the ammunition type.
	bool hasAmmoFor(const WeaponInventory* inventory) const;
	//! Fills the clip from the inventory's counter and writes the counter back to that inventory;
	//! without an inventory the clip is filled and no counter changes.
	void reload(WeaponInventory* inventory);
	//! The object the camera's view line meets within range, or null.
	LevelObject* pickTargetAlongView(Character* holder);
	//! Type 12 with a held grenade: starts its fuse.
	void releaseThrownObject();
	//! One trigger pull; true when something was fired.
	bool fire(Character* holder, int throwArgument);
	//! The pellets of one shot.
	void shoot(Character* holder, lumora::core::vector3df origin, lumora::core::vector3df direction,
			   int throwArgument);
	//! The flame cone: fire damage to what lies within `angleDegrees` of the direction and in range.
	virtual void coneAttack(Character* holder, const lumora::core::vector3df& position,
							const lumora::core::vector3df& direction, float range, float angleDegrees, int damage);
	//! Type 15: rates the characters in view into their snapshot bits.
	void takeSnapshot(Character* holder);

	// ---- muzzle flashes and sounds ----
	//! Builds a flash model under the parent's "flash_dummy_gun-node"; nothing for an empty name.
	void loadMuzzleFlash(const char* fileName, lumora::scene::ISceneNode* parent,
						 lumora::scene::ISceneNode*& outNode, lumora::scene::ITimelineController*& outTimeline);
	void showMuzzleFlash(lumora::scene::ISceneNode* node, lumora::scene::ITimelineController* timeline);
	void playFireSound(Character* holder);
	void playDryFireSound(Character* holder);
	void playHandlingSound(Character* holder);
	void stopLoopSound();
	//! Raised when the player enters a metatype-62 vehicle with the mounted gun: its next flash is skipped.
	static void setSkipNextVehicleGunFlash(bool value);
	static bool getSkipNextVehicleGunFlash();
	//! Where every weapon's sounds go; null (the default) is the sound manager.
	static void setSoundOutput(IWeaponSoundOutput* output);
	static IWeaponSoundOutput* getSoundOutput();
	//! False for a record with pellets, fire rate or clip size of 0 or less: it fires nothing.
	bool isUsable() const { return usable != 0; }
	lumora::scene::ITimelineController* getFlashTimeline() const { return flashTimeline; }
	lumora::scene::ITimelineController* getLeftFlashTimeline() const { return leftFlashTimeline; }

	// ---- level object ----
	//! The gun node's +X axis.
	lumora::core::vector3df getDirection() const override;
	void debugDraw() override;

private:
	float fireFactor(const Character* holder) const;
public:
	//! The node of the model's tree with that id, or else with that name; null without one.
	static lumora::scene::ISceneNode* findModelNode(lumora::scene::ISceneNode* root, const char* name);

	//! A model file the weapon could not build, once per file: the missing-file line, or the
	//! warning given when the file is there but does not build.
	static void reportUnbuilt(const std::string& file, const char* reader, const char* next,
							  const std::string& warning);

private:
	//! The holder is the current player (or the character it plays).
	static bool isCurrentPlayer(const Character* holder);
	//! Steps 1 to 3 of `fire` at the time given.
	bool gateOpen(float factor, std::uint32_t now) const;
	//! The refused shot of an empty clip or a throw too soon: the dry click when one is pending.
	void refuseDry(Character* holder);
	//! One hitscan pellet along the (normalised) direction.
	void shootRay(Character* holder, const lumora::core::vector3df& origin, const lumora::core::vector3df& direction);
	//! The held grenade or molotov leaves the hand.
	void throwHeld(Character* holder, const lumora::core::vector3df& direction, int throwArgument);
	//! Where the holder's sounds are heard: its vehicle when seated, else the weapon.
	lumora::core::vector3df soundPosition(const Character* holder) const;
	void playAt(int id, const Character* holder, bool priority);
	//! A second instance of the gun's model for the left hand, with its own flash.
	void buildLeftGun(const char* modelFile, const char* flashFile);
	//! The attach steps the three held kinds share.
	template <typename T>
	T* attachProjectile(T*& held, WeaponInventory* inventory, int metatype, int objectType, const char* what,
						const char* dummy, bool showGun);
	static void onFlashEnd(lumora::scene::ITimelineController* timeline, void* user);
	static void onFlameFlashEnd(lumora::scene::ITimelineController* timeline, void* user);

	std::int32_t stanceAnimSet = -1;
	std::int32_t standardAnimSet = -1;
	std::int32_t coverAnimSet = -1;
	std::int32_t type = 1;
	std::int32_t clipSize = 0;
	std::int32_t attackAngle = 0;
	std::int32_t roundsInClip = 0;
	std::int32_t range = 0;
	float spreadSine = 0.0f;
	std::int32_t pellets = 1;
	std::int32_t damagePerPellet = 0;
	std::int32_t fireRate = 1;
	std::int32_t recordValue7 = 0;
	std::int32_t ammoType = -1;
	std::uint32_t weaponFlags = 0;
	std::uint32_t lastShotTime = 0;
	std::int32_t throwDistance = 0;
	std::uint32_t projectileLifetime = 0;
	std::uint32_t throwInterval = 0;
	std::uint32_t lastThrowTime = 0;
	Rocket* heldRocket = nullptr;
	Grenade* heldGrenade = nullptr;
	Molotov* heldMolotov = nullptr;
	std::int32_t loopSoundHandle = kNoLoop;
	lumora::scene::ISceneNode* flashNode = nullptr;
	lumora::scene::ITimelineController* flashTimeline = nullptr;
	lumora::scene::ISceneNode* leftGunNode = nullptr;
	lumora::scene::ISceneNode* leftFlashNode = nullptr;
	lumora::scene::ITimelineController* leftFlashTimeline = nullptr;
	std::uint8_t locked = 1;
	std::uint8_t fixedRate = 0;
	std::uint8_t dryFirePending = 0;
	std::uint8_t usable = 1;
};

#endif

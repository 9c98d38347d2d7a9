// A vehicle's health: damage from weapons and blasts with the crimes and statistics it causes,
// and the collisions that dent the body and play the crash sounds.
#include "Game/Vehicles/Vehicle.h"

#include <cmath>

#include "Game/AI/WantedLevelManager.h"
#include "Game/Achievements/Achievements.h"
#include "Game/Characters/Character.h"
#include "Game/Characters/FactionsManager.h"
#include "Game/Weapon/Lock.h"
#include "Game/Vehicles/VehicleDamageSupport.h"
#include "Game/World/ObjectTypes.h"
#include "Utils/CDamageMorphingMesh.h"
#include "lumora/os/Printer.h"
#include "lumora/os/Timer.h"
#include "lumora/scene/ISceneNode.h"
#include "lumora/scene/ISceneNodeAnimator.h"
#include "lumora/scene/ITimelineController.h"

namespace vehicledamage
{
constexpr int kCharacterType = 8;
constexpr int kPlayerType = 11;
constexpr int kLevelType = -1;
constexpr int kCollisionDamageType = 8;
constexpr float kQuietImpactKmh = 10.0f;
constexpr float kImpactDamage = 80.0f;
//! A morph of exactly two targets (its list holds the base first) takes every hit on weight 1,
//! at half the weight.
constexpr std::size_t kTwoTargetEntries = 3;
// With an f of 0.5 a two-target morph gets 0.25 on weight 1, whichever way the hit came.
constexpr float kTwoTargetShare = 0.5f;
constexpr int kSoftHitDamage = 15;
constexpr float kHeavyCrashKmh = 60.0f;
constexpr float kMediumCrashKmh = 30.0f;
//! The state flag of a character kept in its vehicle.
constexpr std::uint32_t kLockedInVehicle = 0x4;
constexpr int kVehicleClassAlwaysFelt = 6;
constexpr int kCrimeRammedPolice = 5;
constexpr int kCrimePoliceVehicleDestroyed = 2;
constexpr int kCrimeVehicleDestroyed = 1;

bool isCharacterType(int type)
{
	return type == kCharacterType || type == kPlayerType;
}

void addCrime(int kind)
{
	if (WantedLevelManager* wanted = WantedLevelManager::getInstance())
		wanted->addCrime(kind);
}

//! The lock's marker starts its animation again when its target is hit.
void restartLockMarker(const Vehicle* vehicle)
{
	// Does nothing unless a lock exists, this vehicle is its target and its marker has a node; an
	// animator without a timeline is skipped.
	Lock* lock = Lock::peekInstance();
	if (lock == nullptr || lock->getTarget() != vehicle || lock->getMarkerNode() == nullptr)
		return;
	for (lumora::scene::ISceneNodeAnimator* animator : lock->getMarkerNode()->getAnimators())
		if (lumora::scene::ITimelineController* timeline = animator->getTimelineCtrl())
			timeline->jumpTo(0);
}
} // namespace vehicledamage

// Returns 0 when the vehicle is already dead or driver and attacker are allies, and 1 otherwise,
// even if no health was taken. Callers cannot read the 1 as proof of lost health.
int Vehicle::applyDamage(int amount, int kind, LevelObject* source)
{
	using namespace vehicledamage;
	if (isDead())
		return 0;
	auto* driver = dynamic_cast<Character*>(getDriver());
	auto* attacker = dynamic_cast<Character*>(source);
	// The ally test needs a character on both sides, so an empty vehicle, or a source that is null
	// or no character, goes on to the damage below.
	if (attacker != nullptr && driver != nullptr)
		if (FactionsManager* factions = FactionsManager::getInstance();
			factions != nullptr && factions->areAllies(driver->faction, attacker->faction))
			return 0;
	const bool playerDrives = driver != nullptr && isPlayersCharacter(driver);
	if (driver != nullptr)
	{
		// The people inside get an amount of 0: they learn the kind and source of the hit, while
		// the amount itself is charged to the vehicle.
		driver->applyDamage(0, kind, source);
		if (playerDrives)
		{
			resetDamageIndicator();
			Achievements::onVehicleRecord(amount);
		}
	}
	for (Character* occupant : occupants)
		if (occupant != nullptr)
			occupant->applyDamage(0, kind, source);
	// With a driver, the driver's vulnerable flag decides and the vehicle's own is ignored; the
	// vehicle's flag counts only when nobody drives. The player's driving always lets the damage
	// through.
	const bool applies = playerDrives || (driver != nullptr && (driver->getFlags() & kFlagVulnerable) != 0) ||
						 (driver == nullptr && (getFlags() & kFlagVulnerable) != 0);
	if (applies)
	{
		health -= amount;
		restartLockMarker(this);
	}
	// Health is not clamped and may be negative here, hence the test for below 1. A vehicle with a
	// name never raises the crime.
	if (health < 1 && isPlayersCharacter(source) && getName() == nullptr)
		addCrime(isPolice(this) ? kCrimePoliceVehicleDestroyed : kCrimeVehicleDestroyed);
	return 1;
}

void Vehicle::onCollision(const lumora::core::vector3df& relativeVelocity, int otherType, Vehicle* other)
{
	using namespace vehicledamage;
	const float length = relativeVelocity.getLength();
	// Stops NaN and infinity before they reach health, the morph weights or the cast to int, which
	// is undefined for such values.
	if (!std::isfinite(length))
	{
		lumora::os::Printer::logf(lumora::ELL_ERROR, "Vehicle::onCollision: a velocity that is not finite, ignored");
		return;
	}
	vehicleFlags |= kCollided;
	collisionHold = 0;
	if (otherType == kLevelType)
	{
		// Level contacts alternate: one stores the direction and sets the bit, the next clears the
		// bit, so the one after stores a fresh direction.
		if ((vehicleFlags & kCollisionDirectionHeld) == 0)
		{
			collisionDirection = getDirection();
			vehicleFlags |= kCollisionDirectionHeld;
		}
		else
			vehicleFlags &= ~kCollisionDirectionHeld;
	}
	// Metres per second to km/h: a length of 10 gives 36. At 10 km/h or less the method ends here,
	// with the flags and impact speed already updated.
	const float kmh = length / 1000.0f * 3600.0f;
	impactSpeedKmh = kmh;
	if (kmh <= kQuietImpactKmh)
		return;

	// The dent and the damage.
	const float f = impactDamageFactor * kmh / 100.0f;
	const bool character = isCharacterType(otherType);
	float factor = 0.0f;
	if (!character)
	{
		// Dividing by kmh only scales the vector, so the sign of the dot product still picks the
		// weight; kmh is above 10 here and cannot be zero.
		if (damageMorph != nullptr && noDamageModel == 0)
		{
			if (damageMorph->getTargets().size() == kTwoTargetEntries)
				damageMorph->addDamageMorphWeight1(f * kTwoTargetShare);
			else if (getDirection().dotProduct(relativeVelocity / kmh) < 0.0f)
				damageMorph->addDamageMorphWeight2(f);
			else
				damageMorph->addDamageMorphWeight1(f);
		}
		factor = kImpactDamage;
	}
	// With an impact factor of 1 and 50 km/h, f is 0.5 and the damage 40. Against a character the
	// factor stays 0, so the vehicle loses nothing. The cast drops the fraction: 15.9 becomes 15
	// and still counts as a soft hit.
	const int damage = static_cast<int>(f * factor);
	health -= damage;

	// The driver's reaction.
	auto* driver = dynamic_cast<Character*>(getDriver());
	const bool playerDrivesOther = other != nullptr && isPlayersCharacter(other->getDriver());
	bool lockedIn = false;
	if (driver != nullptr)
	{
		// Charged only if the player's vehicle was the faster of the two and this police vehicle
		// has a driver; comparing squared lengths gives the same order without the roots.
		if (playerDrivesOther && other->velocity.getLengthSQ() > velocity.getLengthSQ() && isPolice(this))
			addCrime(kCrimeRammedPolice);
		if (damage <= kSoftHitDamage)
			driver->playVoice2WithCooldown();
		else if (other != nullptr && (driver->getName() == nullptr || playerDrivesOther) && getSpeed() < other->getSpeed())
			driver->applyDamage(0, kCollisionDamageType, other->getDriver());
		lockedIn = (driver->flags & kLockedInVehicle) != 0;
	}

	// What the player feels, or the car coasting to rest.
	if (isPlayerVehicle(this) || (vehicleFlags & kLockedForExit) != 0 || vehicleClass == kVehicleClassAlwaysFelt ||
		lockedIn)
	{
		resetDamageIndicator();
		Achievements::onVehicleRecord(damage);
	}
	else
		collisionHold |= character ? 2 : 1;
	if (!character && allWheelsGrounded())
		applyImpactToWheels(relativeVelocity, kmh);
	if (getSpeed() > kQuietImpactKmh)
	{
		if (character)
			collisionHold |= 2;
		const int sound = chooseCrashSound(kmh, otherType, other);
		if (sound >= 0 && (isPlayerVehicle(this) || otherType == kPlayerType))
			playAt(sound, *this);
	}
}

int Vehicle::chooseCrashSound(float impactKmh, int otherType, LevelObject* other)
{
	(void)other;
	if (vehicledamage::isCharacterType(otherType))
		return getLightCrashSound();
	// Both limits are exclusive: exactly 60 km/h sounds medium and exactly 30 light. Characters
	// were handled above, so hitting one at 80 is still light.
	if (impactKmh > vehicledamage::kHeavyCrashKmh)
		return getHeavyCrashSound();
	if (impactKmh > vehicledamage::kMediumCrashKmh)
		return getMediumCrashSound();
	return getLightCrashSound();
}

void Vehicle::setBurning(std::uint8_t value)
{
	// Both times start from one clock reading, and any call restarts them, including one that
	// passes 0.
	burning = value;
	burningSince = static_cast<std::int32_t>(lumora::os::Timer::getTime());
	lastBurnDamage = burningSince;
}

void Vehicle::setContactFlag(std::uint8_t bits)
{
	// Bits add to those already set, while the time is that of the latest call, whichever bits it
	// brought.
	contactFlags |= bits;
	contactTime = static_cast<std::int32_t>(lumora::os::Timer::getTime());
}

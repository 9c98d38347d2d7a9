// The numbered properties behaviour conditions and script commands read and write: each id is a
// view of the character's fields, its weapon, its vehicle, related objects or the wanted level.

#include <cstdlib>

#include <set>

#include "Core/Application.h"
#include "Game/AI/WantedLevelManager.h"
#include "Game/ControlHandlers/CControlManager.h"
#include "Game/HUD/CHudManager.h"
#include "Game/Characters/Character.h"
#include "Game/Characters/FactionsManager.h"
#include "Game/AI/NPC.h"
#include "Game/Vehicles/Vehicle.h"
#include "Game/Vehicles/WheelRecord.h"
#include "Game/Scripts/ScriptManager.h"
#include "Game/Weapon/Weapon.h"
#include "Game/Weapon/WeaponManager.h"
#include "Game/World/ObjectTypes.h"
#include "Game/World/PhysicAttributes.h"
#include "Game/World/PhysicsBodyData.h"
#include "lumora/os/Printer.h"
#include "lumora/os/Randomizer.h"
#include "lumora/os/Timer.h"
#include "lumora/scene/ISceneNode.h"
#include "physics/b2Body.h"
#include "physics/b2Shape.h"

// Static, so one value serves every character; isInDeadlyRegion compares the nav group with it.
std::int32_t Character::deadlyNavGroup = 7;

namespace characterproperties
{
// Weapon types 1 and 2 strike.
bool isMeleeType(int type)
{
	return type == 1 || type == 2;
}

// Squared limits, compared with squaredDistanceTo so that no square root is needed. The vehicle
// limits are three times the plain ones: 3 * 360000 is 1.08e6 (about 1039 units) and 3 * 40000 is
// 120000 (about 346 units).
constexpr float kAnchorFarVehicleSq = 1.08e6f;
constexpr float kAnchorFarSq = 600.0f * 600.0f;
constexpr float kAnchorNearVehicleSq = 120000.0f;
constexpr float kAnchorNearSq = 200.0f * 200.0f;
constexpr float kSubmergedDepth = 140.0f;
constexpr float kReleasedDriveLimit = 8.0f;

Character* asCharacter(LevelObject* object)
{
	// Null and objects of other categories leave before the cast, so callers need only one null
	// check on the result.
	if (object == nullptr || !LevelObject::isCharacterCategory(object->getCategory()))
		return nullptr;
	return dynamic_cast<Character*>(object);
}

std::int32_t now()
{
	return static_cast<std::int32_t>(lumora::os::Timer::getTime());
}

bool allied(int a, int b)
{
	// Without a factions manager nobody counts as allied, so property 31 then treats a shot at any
	// character as hostile.
	FactionsManager* factions = FactionsManager::getInstance();
	return factions != nullptr && factions->areAllies(a, b);
}

int currentWantedLevel()
{
	return WantedLevelManager::getInstance()->getLevel();
}

constexpr int kHighestPropertyId = 171;
constexpr std::uint32_t kVehicleHeldBit = 0x4000;

//! An id the table does not name answers true; one log line per id, as scripts ask every frame.
void noteUnlistedId(int id)
{
	static std::set<int> reported;
	// Ids from 0 to 171 that have no case, such as 2 or 10, also answer true but are not logged;
	// 172 or -1 is logged once.
	if (id >= 0 && id <= kHighestPropertyId)
		return;
	if (!reported.insert(id).second)
		return;
	lumora::os::Printer::logf(lumora::ELL_WARNING, "character property %d is not in the table: answered true", id);
}

//! The weapon's range in units; a negative one (a record without its range) counts as none.
float weaponRangeOf(const Weapon* held)
{
	if (held == nullptr)
		return 0.0f;
	const int range = held->getRange();
	if (range >= 0)
		return static_cast<float>(range);
	// Keyed by weapon type, so a record without a range is logged once however many characters
	// carry that weapon.
	static std::set<int> reported;
	if (reported.insert(held->getType()).second)
		lumora::os::Printer::logf(lumora::ELL_WARNING, "weapon type %d has no range (%d): taken as 0",
								  held->getType(), range);
	return 0.0f;
}

bool nodeShown(const Weapon* held)
{
	// No weapon and a weapon without a node both count as hidden.
	const lumora::scene::ISceneNode* node = held != nullptr ? held->getSceneNode() : nullptr;
	return node != nullptr && node->isVisible();
}

//! The user record of the vehicle's chassis body (its flag byte is property 85).
PhysicsBodyData* chassisRecord(Vehicle* ride)
{
	// Any missing link (no vehicle, no body, no user data) ends in null, which the callers test
	// for.
	physics::b2Body* chassis = ride != nullptr ? ride->getPhysicsBody() : nullptr;
	return chassis != nullptr ? static_cast<PhysicsBodyData*>(chassis->GetUserData()) : nullptr;
}

//! The HUD shows the on-foot layout and the controls run no handler switch.
bool onFootControlsSettled()
{
	const CHudManager* hud = CHudManager::getInstance();
	// A missing HUD answers false, but missing controls answer true: with no control manager there
	// is no handler switch to wait for.
	if (hud == nullptr || !hud->isFootLayoutCurrent())
		return false;
	Application* application = Application::GetInstance();
	const CControlManager* controls = application != nullptr ? application->GetControlManager() : nullptr;
	return controls == nullptr || !controls->isTransitionRunning();
}
} // namespace characterproperties

float Character::squaredDistanceTo(const LevelObject* other) const
{
	// The other object must not be null, so callers test it first. The result is a square and has
	// to be compared with squared limits.
	return getPosition().getDistanceFromSQ(other->getPosition());
}

bool Character::isInWaterRegion()
{
	return getNavGroup() == specialNavGroup;
}

bool Character::isInDeadlyRegion()
{
	return getNavGroup() == deadlyNavGroup;
}

bool Character::isSubmerged()
{
	using namespace characterproperties;
	if (!isInWaterRegion())
		return false;
	const PhysicAttributes* attributes = getPhysicAttributes();
	if (attributes == nullptr)
		return false;
	const lumora::core::vector3df at = getPosition();
	const float point[3] = {at.X, at.Y, at.Z};
	// The height field must lie more than 140 below the water at this spot: with water at 500, a
	// height of 359 counts and 360 does not.
	return height < attributes->getWaterHeight(point) - kSubmergedDepth;
}

bool Character::queryProperty(int id)
{
	// Any non-zero value is true, negative ones included, so id 1 with health at -5 reads true
	// while id 0 reads false.
	return propertyValue(id) != 0;
}

std::int32_t Character::propertyValue(int id)
{
	using namespace characterproperties;
	// These values are worked out before the switch for all ids. Without a target targetSq is 0,
	// which would pass for very near, so each case that uses it tests target first.
	Weapon* held = getWeapon();
	const int heldType = held != nullptr ? held->getType() : 0;
	Character* targetCharacter = asCharacter(target);
	const bool inVehicle = isSeatedInVehicle();
	// The cast relies on isSeatedInVehicle; on foot ride is null, and the cases that use it answer
	// false.
	Vehicle* ride = inVehicle ? static_cast<Vehicle*>(vehicle) : nullptr;
	const float targetSq = target != nullptr ? squaredDistanceTo(target) : 0.0f;
	const float weaponRange = weaponRangeOf(held);

	switch (id)
	{
	case 0:
		return health > 0;
	case 1:
		return health;
	case 3:
		return provoked != 0;
	case 4:
		return aimedBy != nullptr;
	case 5:
		return behaviourFlagA != 0;
	case 6:
		return !inVehicle;
	case 7:
	case 119:
		return inVehicle && isObjectInSetB(vehicle);
	case 8:
		return seatSide;
	case 9:
		return animation.isBaseLayerDone();
	case 11:
		return animation.isPlaying(160) || animation.isPlaying(161);
	case 12:
		return behaviourRegisterA;
	case 13:
		return behaviourRegisterB;
	case 14:
		// Gives 1 to 1000, drawn anew at each read, so a test for 250 or less holds about one time
		// in four and two reads in one frame may differ.
		return std::rand() % 1000 + 1;
	case 15:
		return aiValueA;
	case 16:
		return held != nullptr && isMeleeType(heldType);
	case 17:
		return hasFirearm();
	case 18:
		return held != nullptr && held->isFirearm() && nodeShown(held);
	case 19:
		// Type 1 counts as soon as it is held, type 2 only while its node is visible.
		return held != nullptr && (heldType == 1 || (isMeleeType(heldType) && nodeShown(held)));
	case 20:
		// Only firearms and thrown weapons can be empty; with another weapon, or none, this is
		// false.
		return held != nullptr && (held->isFirearm() || held->isThrown()) && held->getRoundsInClip() < 1;
	case 21:
		return held != nullptr && held->hasAmmoFor(getAmmoStore());
	case 22:
		return mayFireNow(held, inVehicle);
	case 23:
		return aimOutOfRange == 0;
	case 24:
		if (target == nullptr)
			return false;
		// A positive attackDistance replaces the weapon's range. Otherwise a range of 1000 with a
		// closeRangeFactor of 0.5 gives a limit of 500, compared as 250000.
		if (attackDistance > 0)
			return targetSq < static_cast<float>(attackDistance) * static_cast<float>(attackDistance);
		return targetSq < (weaponRange * closeRangeFactor) * (weaponRange * closeRangeFactor);
	case 25:
		return target != nullptr && targetSq > (weaponRange * attackRangeFactor) * (weaponRange * attackRangeFactor);
	case 26:
		return seenByPlayer != 0;
	case 27:
		return behaviourFlagB != 0;
	case 28:
		return attackDistance > 0;
	case 29:
		return anchorObject != nullptr;
	case 30:
	{
		Character* anchor = asCharacter(anchorObject);
		return anchor != nullptr && anchor->isDriving() && !isObjectInSetC(anchor->vehicle);
	}
	case 31:
	{
		Character* anchor = asCharacter(anchorObject);
		// Only a shot at most 500 timer units old counts as the anchor still firing.
		if (anchor == nullptr || anchor->target == nullptr || now() - anchor->lastFireTime > 500)
			return false;
		if (Character* shotAt = asCharacter(anchor->target))
			return !allied(anchor->faction, shotAt->faction);
		if (::isVehicle(anchor->target))
		{
			// A shot at a vehicle is judged by its driver; a vehicle with no character at the
			// wheel counts as a hostile target.
			Character* driver = asCharacter(static_cast<Vehicle*>(anchor->target)->getDriver());
			return driver == nullptr || !allied(anchor->faction, driver->faction);
		}
		return false;
	}
	case 32:
	case 33:
	{
		// 32 and 33 are opposites only while there is an anchor. Without one both are false, so 33
		// cannot be replaced by negating 32.
		if (anchorObject == nullptr)
			return false;
		const float limit = ::isVehicle(anchorObject) ? kAnchorFarVehicleSq : kAnchorFarSq;
		const bool far = squaredDistanceTo(anchorObject) > limit;
		return id == 32 ? far : !far;
	}
	case 34:
		if (anchorObject == nullptr)
			return false;
		// For an anchor that is no vehicle, between 200 and 600 units neither this nor 32 holds,
		// which leaves a band between near and far.
		return squaredDistanceTo(anchorObject) <= (::isVehicle(anchorObject) ? kAnchorNearVehicleSq : kAnchorNearSq);
	case 35:
		return (flags & kFlagProperty35) != 0;
	case 36:
		// Being knocked, down, in a non-zero vertical state, bumped or climbing each makes this
		// false. The states are read by id, so a change to one of those cases changes this answer
		// too.
		for (int part : {130, 56, 151, 63, 64})
		{
			if (queryProperty(part))
				return false;
		}
		// The transition flag blocks only while there is also a vehicle target.
		return vehicleTarget == nullptr || (flags & kFlagVehicleTransition) == 0;
	case 37:
		return isPlayer();
	case 38:
	{
		if (vehicleTarget == nullptr || !::isVehicle(vehicleTarget))
			return false;
		Character* driver = asCharacter(static_cast<Vehicle*>(vehicleTarget)->getDriver());
		return driver != nullptr && allied(faction, driver->faction);
	}
	case 39:
		return target != nullptr && targetSq > weaponRange * weaponRange;
	case 40:
	{
		if (target == nullptr)
			return false;
		const lumora::core::vector3df away = target->getPosition() - getPosition();
		// A positive dot product means the target's velocity points away from this character.
		// Standing still, moving straight across or coming closer gives zero or less and ends
		// here.
		if (target->getVelocity().dotProduct(away) <= 0.0f)
			return false;
		// The target must also be more than 5 faster: 12 against 7 fails, 13 against 7 passes.
		return target->getSpeed() - getSpeed() > 5.0f;
	}
	case 41:
		return target != nullptr && targetSq <= 1500.0f * 1500.0f;
	case 42:
	{
		if (target == nullptr)
			return false;
		// Melee weapons are judged by 2000 units here, while property 39 uses the weapon's own
		// range for every type.
		const float reach = held != nullptr && isMeleeType(heldType) ? 2000.0f : weaponRange;
		return targetSq > reach * reach;
	}
	case 43:
		return target != nullptr && target->getSpeed() <= 1.0f;
	case 44:
		return targetCharacter != nullptr && targetCharacter->isSubmerged();
	case 45:
		return noCollisionByScript != 0;
	case 46:
		return isDriving();
	case 47:
		return vehicle != nullptr && (flags & kPassengerFlag) != 0;
	case 48:
		return inVehicle;
	case 49:
		return (flags & kFlagDriverPulledOut) != 0;
	case 50:
		return ride != nullptr && ride->queryProperty(149);
	case 51:
		return canReact != 0;
	case 52:
		return recoveryEndTime != 0;
	case 53:
		return queuedReaction != -1;
	case 54:
		return wasWounded != 0;
	case 55:
		return dying != 0;
	case 56:
		// downTime is both flag and time stamp: 0 means not down. A scripted action counts as down
		// as well.
		return downTime != 0 || scriptedActionFlag != 0;
	case 57:
		if (target == nullptr)
			return false;
		// A target that is down qualifies whatever set it belongs to. Any other must be in set D,
		// and the player's character must also have settled on-foot controls.
		if (targetCharacter != nullptr && targetCharacter->downTime != 0)
			return true;
		if (!isObjectInSetD(target))
			return false;
		return target != playerCharacter() || onFootControlsSettled();
	case 58:
		return burning != 0;
	case 59:
		return isInWaterRegion();
	case 60:
	case 120:
		return isSubmerged();
	case 62:
		return (flags & kFlagProperty62) != 0;
	case 63:
		return bumped != 0;
	case 64:
		return climbHigh != 0 || climbLow != 0 || climbSpecial != 0;
	case 65:
		return currentWantedLevel() > 0;
	case 66:
		return autoTargeted != 0 || targetLocked != 0;
	case 67:
		return reloadPending != 0;
	case 68:
		return lastAttackTime != 0;
	case 69:
		// With no attack yet the stored time is 0, so this passes as soon as the timer itself has
		// reached 1500.
		return now() - lastAttackTime >= 1500;
	case 70:
		return ride != nullptr && ride->queryProperty(70);
	case 71:
	{
		if (target == nullptr)
			return false;
		const LevelObject* targetRide = targetCharacter != nullptr && targetCharacter->isSeatedInVehicle()
											? targetCharacter->vehicle
											: nullptr;
		// A target seated in a set C vehicle halves the reach from 300 to 150, so the squared
		// limit drops from 90000 to 22500.
		const float reach = targetRide != nullptr && isObjectInSetC(targetRide) ? 150.0f : 300.0f;
		return targetSq <= reach * reach;
	}
	case 72:
		return target != nullptr && targetSq <= 330.0f * 330.0f;
	case 73:
		return target != nullptr && targetSq <= 360.0f * 360.0f;
	case 74:
		return mayAttack();
	case 75:
		return (aiFlags & kAiProperty75) != 0;
	case 76:
		return (aiFlags & kAiProperty76) != 0;
	case 77:
		return (flags & kFlagProperty77) != 0;
	case 78:
		return mayTaunt != 0 && now() - lastTauntTime >= 10000;
	case 80:
		return hasDestination != 0;
	case 81:
		return arrived != 0;
	case 82:
		// The squared distance, cut to a whole number: 30 units away reads as 900. Less than one
		// unit reads as 0, the same as having no destination object.
		return destinationObject != nullptr ? static_cast<std::int32_t>(squaredDistanceTo(destinationObject)) : 0;
	case 83:
		return (getPlacement() & 0x40) != 0;
	case 84:
		return checkProgress();
	case 85:
	{
		const PhysicsBodyData* record = chassisRecord(ride);
		return record != nullptr && record->flag != 0;
	}
	case 86:
		return ride != nullptr && (ride->vehicleFlags & Vehicle::kCollisionDirectionHeld) != 0;
	case 88:
		return ride != nullptr && ride->linkedVehicle != nullptr;
	case 89:
		return path != nullptr;
	case 90:
		return path != nullptr && pathMode == 1;
	case 91:
		return (flags & kFlagBoundToControls) != 0;
	case 92:
		return behaviourOverride != 0;
	case 93:
		return moveMode != 0;
	case 94:
		// Modes 2 and 3 are one property to the reader; setProperty picks between them at random.
		return moveMode == 2 || moveMode == 3;
	case 95:
		return moveMode == 5;
	case 96:
		return moveMode == 1;
	case 97:
		return moveMode == 4;
	case 98:
		return moveMode == 6;
	case 99:
		return followingVehicle != 0;
	case 100:
		return (flags & kFlagWheelAbove) != 0;
	case 102:
		return goalObject != nullptr ? static_cast<std::int32_t>(squaredDistanceTo(goalObject)) : 0;
	case 103:
		return target != nullptr && !target->isDead();
	case 104:
		return targetCharacter != nullptr && targetCharacter->isSeatedInVehicle();
	case 106:
		return (aiFlags & kAiEnterVehicle) != 0;
	case 107:
		return (aiFlags & kAiLeaveVehicle) != 0;
	case 108:
		return (aiFlags & kAiJumpOut) != 0;
	case 109:
		return comboStep != -1 || comboHitsLeft > 0;
	case 110:
		// Whoever isPoliceFast rejects, and whoever is off duty, passes at once. The rest need a
		// wanted level of at least 2 while on foot, or a seat in a set B vehicle at any level.
		if (!isPoliceFast(this) || offDuty != 0)
			return true;
		if (currentWantedLevel() >= 2 && !inVehicle)
			return true;
		return inVehicle && isObjectInSetB(vehicle);
	case 111:
		return (aiFlags & kAiAttackAssigned) != 0;
	case 112:
		return (aiFlags & kAiProperty112) != 0;
	case 113:
		return coverSideRequest == 1;
	case 114:
		return coverSideRequest == 2;
	case 115:
		return (aiFlags & kAiProperty115) != 0;
	case 116:
		return (flags & kFlagProperty116) != 0;
	case 117:
		return (flags & kFlagProperty117) != 0;
	case 118:
		// The link flag is not enough: a seat in a set B vehicle, which makes property 7 true,
		// makes this one false.
		return (flags & kFlagLinkedToVehicle) != 0 && !(inVehicle && isObjectInSetB(vehicle));
	case 121:
		return vehicleTarget != nullptr;
	case 122:
		// With a target, each read searches for the nearest vehicle; without one only an existing
		// reservation counts.
		if (target != nullptr)
			return findNearestVehicle(false) != nullptr;
		return reservedVehicle != nullptr;
	case 123:
		return targetCharacter != nullptr && targetCharacter->isDriving() && targetCharacter->testStateBit12();
	case 124:
		return coverWanted != 0;
	case 125:
	{
		if (coverShape == nullptr)
			return false;
		physics::b2Body* coverBody = coverShape->GetBody();
		const auto* record = coverBody != nullptr ? static_cast<PhysicsBodyData*>(coverBody->GetUserData()) : nullptr;
		// A cover body without a record still counts. A raised flag rules it out, and property 85
		// raises that same field on a chassis, so such a vehicle fails here as cover.
		return record == nullptr || record->flag == 0;
	}
	case 126:
		return isInCover() && coverActive != 0;
	case 127:
		return coverVisible != 0;
	case 128:
		return coverEdgeTest(1);
	case 129:
		return coverEdgeTest(0);
	case 130:
		return knockDirection != 0;
	case 131:
	case 132:
	case 133:
	case 134:
	case 135:
	case 136:
	case 137:
	case 138:
	{
		// Indexed by id - 131, so the order matters: 133 takes entry 2, value 7, which is also
		// what setProperty writes for 133.
		static constexpr int kKnockDirections[] = {1, 2, 7, 8, 5, 6, 3, 4};
		return knockDirection == kKnockDirections[id - 131];
	}
	case 139:
	{
		if (downTime == 0 || getCategory() != EOT_NPC)
			return false;
		auto* self = dynamic_cast<NPC*>(this);
		return self != nullptr && self->isUnderLastHitVehicle();
	}
	case 141:
		return seated != 0;
	case 151:
		return verticalState != 0;
	case 152:
		return verticalState == 1 && animation.isPlaying(164);
	case 153:
		return verticalState == 1 && animation.isPlaying(123);
	case 154:
	case 155:
	case 156:
	case 157:
		// Ids 154 to 157 stand for states 2 to 5. State 1 is covered by 152 and 153, which tell it
		// apart by the clip that is playing.
		return verticalState == id - 152;
	case 159:
		return behaviourFlagC != 0;
	case 160:
		return behaviourFlagD != 0;
	case 161:
		return stance == 0;
	case 162:
		return stance == 1;
	case 163:
		return alertedByGunfire != 0;
	case 164:
		return viewDistance > 0.0f;
	case 165:
	case 166:
	{
		if (viewDistance <= 0.0f || path != nullptr)
			return false;
		// 165 measures against the character's own viewDistance, 166 against a fixed 30. At 50
		// units from homeMarker with a viewDistance of 80, 166 is true and 165 false.
		const float limit = id == 165 ? viewDistance : 30.0f;
		return getPosition().getDistanceFromSQ(homeMarker.getPosition()) > limit * limit;
	}
	case 167:
		return target != nullptr;
	case 168:
	{
		if (scriptFlagA == 0)
			return false;
		ScriptManager* scripts = ScriptManager::getInstance();
		// Outside a cinematic the script flag alone is enough; during one an attack must have been
		// requested too.
		return scripts != nullptr && scripts->isInCinematic() ? attackRequested != 0 : true;
	}
	case 169:
		return inVehicle || queryProperty(170);
	case 170:
		// 169 builds on this case and this one on 49, a plain flag test, so the recursion ends
		// there. A case added to the chain must not read 169 or 170 back.
		return (aiFlags & (kAiLeaveVehicle | kAiJumpOut)) != 0 || queryProperty(49);
	case 171:
		// The flag behind 76 matters only to a character that passes 110, has a firearm and is not
		// within the close reach of 71; all others get true.
		if (queryProperty(110) && queryProperty(17) && !queryProperty(71))
			return queryProperty(76);
		return true;
	default:
		noteUnlistedId(id);
		return true;
	}
}

bool Character::mayFireNow(Weapon* held, bool inVehicle)
{
	if (held == nullptr)
		return false;
	// Being seated sends every weapon type through this branch, ahead of the thrown and firearm
	// tests below.
	if (held->isFirearmWithFlag() || inVehicle)
	{
		// Only a non-player character keeps a burst timer; others fire at the weapon's own rate.
		auto* self = getCategory() == EOT_NPC ? dynamic_cast<NPC*>(this) : nullptr;
		return self != nullptr ? self->isBurstReady() : held->canFire(fireRateFactor);
	}
	// Thrown weapons are checked with a quarter of the factor: 2.0 becomes 0.5.
	if (held->isThrown())
		return held->canFire(fireRateFactor * 0.25f);
	if (held->isFirearm())
		return held->canFire(fireRateFactor);
	// What is left on foot is neither thrown nor a firearm, so it never fires.
	return false;
}

// The write side of the ids in propertyValue, but not its mirror: an id without a case changes
// nothing, some cases touch further fields, and 61, 84, 87 and 122 act whatever value is passed.
void Character::setProperty(int id, int value)
{
	using namespace characterproperties;
	const bool on = value != 0;
	const std::uint8_t flag = on ? 1 : 0;
	const auto setBits = [](std::uint32_t& word, std::uint32_t bits, bool set) {
		word = set ? (word | bits) : (word & ~bits);
	};
	// Switching off clears the mode only if it is still the one named: after 97 has set mode 4,
	// clearing 95 leaves it alone.
	const auto setMoveMode = [this, on](std::int32_t mode) {
		if (on)
			moveMode = mode;
		else if (moveMode == mode)
			moveMode = 0;
	};
	Vehicle* ride = isSeatedInVehicle() ? static_cast<Vehicle*>(vehicle) : nullptr;

	switch (id)
	{
	case 1:
		health = value;
		break;
	case 3:
		// Provoking also requests an attack, and clearing withdraws both.
		provoked = flag;
		attackRequested = flag;
		break;
	case 5:
		behaviourFlagA = flag;
		break;
	case 8:
		chooseSeatSide(value);
		break;
	case 12:
		behaviourRegisterA = value;
		break;
	case 13:
		behaviourRegisterB = value;
		break;
	case 27:
		behaviourFlagB = flag;
		break;
	case 35:
		setBits(flags, kFlagProperty35, on);
		break;
	case 45:
		// Switching on only raises the flag; the collision filter is restored here when it is
		// cleared.
		noCollisionByScript = flag;
		if (!on)
			restoreCollisionFilter();
		break;
	case 46:
		// Unlinking always works, but linking is granted only to a seated character.
		if (!on)
			setBits(flags, kFlagLinkedToVehicle, false);
		else if (seated != 0)
			setBits(flags, kFlagLinkedToVehicle, true);
		break;
	case 51:
		canReact = flag;
		break;
	case 55:
		dying = flag;
		break;
	case 56:
		if (on)
		{
			// The first time stamp is kept, so setting this again while already down does not
			// restart the time.
			if (downTime == 0)
			{
				downTime = now();
				canReact = 1;
			}
		}
		else
		{
			// Both fields have to go, because property 56 reads true while either one is set.
			downTime = 0;
			scriptedActionFlag = 0;
		}
		break;
	case 61:
		// After this stamp 68 reads true, and 69 stays false until 1500 timer units have passed.
		lastAttackTime = now();
		break;
	case 62:
		setBits(flags, kFlagProperty62, on);
		break;
	case 67:
		// comboFinished is reset whether the reload is being asked for or called off.
		reloadPending = flag;
		comboFinished = 0;
		break;
	case 70:
		if (ride != nullptr)
			ride->setProperty(70, value);
		break;
	case 75:
		setBits(aiFlags, kAiProperty75, on);
		break;
	case 76:
		setBits(aiFlags, kAiProperty76, on);
		break;
	case 78:
		mayTaunt = flag;
		break;
	case 80:
		hasDestination = flag;
		break;
	case 83:
		// Only bit 0x40 changes: 0x03 becomes 0x43 and back. The cast is needed because the bit
		// operations yield an int.
		setPlacement(static_cast<std::uint16_t>(on ? (getPlacement() | 0x40) : (getPlacement() & ~0x40)));
		break;
	case 84:
		progressFrames = 0;
		break;
	case 87:
		steerSide = 2;
		break;
	case 91:
		bindToVehicleControls(ride, on);
		break;
	case 92:
		behaviourOverride = flag;
		break;
	case 94:
		// The random pick is made at each switch-on, so setting 94 again may change 2 to 3.
		// Switching off leaves the other modes alone.
		if (on)
			moveMode = (lumora::os::Randomizer::rand() & 1) != 0 ? 2 : 3;
		else if (moveMode == 2 || moveMode == 3)
			moveMode = 0;
		break;
	case 95:
		setMoveMode(5);
		break;
	case 96:
		setMoveMode(1);
		break;
	case 97:
		setMoveMode(4);
		break;
	case 98:
		setMoveMode(6);
		break;
	case 99:
		followingVehicle = flag;
		break;
	case 103:
		// Only clearing has an effect, since a number cannot name a target; both target fields are
		// dropped together.
		if (!on)
		{
			target = nullptr;
			assignedTarget = nullptr;
		}
		break;
	case 106:
		setBits(aiFlags, kAiEnterVehicle, on);
		break;
	case 107:
		setBits(aiFlags, kAiLeaveVehicle, on);
		break;
	case 108:
		setBits(aiFlags, kAiJumpOut, on);
		break;
	case 111:
		// Switching off leaves attackRequested as it is; setting property 3 to 0 clears it.
		setBits(aiFlags, kAiAttackAssigned, on);
		if (on)
			attackRequested = 1;
		break;
	case 112:
		setBits(aiFlags, kAiProperty112, on);
		break;
	case 113:
		coverSideRequest = on ? 1 : 0;
		coverSide = 1;
		break;
	case 114:
		coverSideRequest = on ? 2 : 0;
		coverSide = 0;
		break;
	case 115:
		setBits(aiFlags, kAiProperty115, on);
		break;
	case 116:
		setBits(flags, kFlagProperty116, on);
		break;
	case 117:
		setBits(flags, kFlagProperty117, on);
		break;
	case 118:
		setBits(flags, kFlagLinkedToVehicle, on);
		break;
	case 124:
		coverWanted = flag;
		break;
	case 133:
		knockDirection = on ? 7 : 0;
		break;
	case 144:
		// Passed on to the vehicle target, not to the vehicle the character sits in, unlike
		// property 70.
		if (vehicleTarget != nullptr)
			vehicleTarget->setProperty(144, value);
		break;
	case 159:
		behaviourFlagC = flag;
		break;
	case 160:
		behaviourFlagD = flag;
		break;
	case 85:
		if (PhysicsBodyData* record = chassisRecord(ride))
			record->flag = flag;
		break;
	case 122:
		reserveNearestVehicle();
		break;
	default:
		break;
	}
}

void Character::bindToVehicleControls(Vehicle* ride, bool bind)
{
	using namespace characterproperties;
	if (ride != nullptr)
	{
		// A vehicle with kSpeedLimit keeps its cruiseSpeed both ways. Any other gets its maxSpeed
		// on binding and 8 on release.
		const bool limitFixed = (ride->vehicleFlags & Vehicle::kSpeedLimit) != 0;
		if (bind)
		{
			if (!limitFixed)
				ride->cruiseSpeed = ride->maxSpeed;
			ride->vehicleFlags |= Vehicle::kLockedForExit;
		}
		else
		{
			ride->stopLoopSound();
			if (!limitFixed)
				ride->cruiseSpeed = kReleasedDriveLimit;
			// Release also clears kVehicleHeldBit, which binding does not set.
			ride->vehicleFlags &= ~(Vehicle::kLockedForExit | kVehicleHeldBit);
		}
	}
	// Done even without a vehicle, so property 91 follows the request on foot as well.
	flags = bind ? (flags | kFlagBoundToControls) : (flags & ~kFlagBoundToControls);
}

void Character::reserveNearestVehicle()
{
	LevelObject* found = findNearestVehicle(false);
	// The result is handed on before the null test, so a failed search passes null here while the
	// vehicle target keeps its earlier value.
	setEscortObject(found);
	if (found == nullptr)
		return;
	auto* ride = dynamic_cast<Vehicle*>(found);
	setVehicleTarget(found);
	// A driver who is a character becomes provoked; unlike property 3, this does not request an
	// attack.
	if (Character* driver = ride != nullptr ? characterproperties::asCharacter(ride->getDriver()) : nullptr)
		driver->provoked = 1;
}

void Character::chooseSeatSide(int value)
{
	using namespace characterproperties;
	Character* targetCharacter = asCharacter(target);
	if (value == 1)
	{
		// On foot, with a target who is driving, the side is chosen by that target's vehicle; in
		// every other case value 1 simply means side 1.
		if (!isSeatedInVehicle() && targetCharacter != nullptr && targetCharacter->isDriving() &&
			::isVehicle(targetCharacter->vehicle))
			seatSide = static_cast<Vehicle*>(targetCharacter->vehicle)->chooseDoorSide(this);
		else
			seatSide = 1;
		return;
	}
	// For other values the present seat outranks the request: a driver asking for 2 still gets 1,
	// and a passenger gets 2. Only then do value 2, the vehicle target's door and finally 0 come
	// into play.
	if (isDriving())
		seatSide = 1;
	else if ((vehicle != nullptr && (flags & kPassengerFlag) != 0) || value == 2)
		seatSide = 2;
	else if ((value == 3 || vehicleTarget != nullptr) && vehicleTarget != nullptr && ::isVehicle(vehicleTarget))
		seatSide = static_cast<Vehicle*>(vehicleTarget)->chooseDoorSide(this);
	else
		seatSide = 0;
}

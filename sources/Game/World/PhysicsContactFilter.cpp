/*
 * Decides for each pair of Box2D shapes whether they may touch, adding to the flat world's test
 * the heights, owners and special states it cannot express. The cheap tests come first: filter
 * bits, then owner rules, then height overlap. A pair with exactly one owned side normally ends in
 * staticPair, which keeps its answer in the shared contact pair list, so asking the question can
 * add an entry there. The other pairs are answered from the arguments alone and leave no record.
 */
#include "Game/World/PhysicsContactFilter.h"

#include <physics/b2Body.h>
#include <physics/b2Shape.h>

#include "Game/Characters/Character.h"
#include "Game/Vehicles/Vehicle.h"
#include "Game/Weapon/Projectile.h"
#include "Game/World/ContactPairList.h"
#include "Game/World/ObjectTypes.h"
#include "Game/World/PhysicAttributes.h"
#include "Game/World/PhysicsBodyData.h"

namespace contactfilter
{
// As the group index of either shape, this overrides a failed mask test, but not an all-zero
// filter.
constexpr std::int16_t kMeetsAll = 999;
constexpr float kUnbounded = 999999.0f;

bool allZero(const physics::b2FilterData& f)
{
	return f.categoryBits == 0 && f.maskBits == 0 && f.groupIndex == 0;
}

bool isCharacterObject(const LevelObject* object)
{
	return ContactPairList::isCharacterObject(object);
}

bool justPlaced(const LevelObject* object)
{
	const auto* character = isCharacterObject(object) ? dynamic_cast<const Character*>(object) : nullptr;
	return character != nullptr && character->justPlaced != 0;
}

//! The grenade's thrower is the other owner.
bool thrownBy(const LevelObject* grenade, const LevelObject* other)
{
	// The category is tested first, so the cast is only tried on grenades.
	if (grenade == nullptr || ContactPairList::categoryOf(grenade) != EOT_GRENADE)
		return false;
	const auto* projectile = dynamic_cast<const Projectile*>(grenade);
	return projectile != nullptr && projectile->getOwner() != nullptr &&
		   static_cast<const LevelObject*>(projectile->getOwner()) == other;
}

bool isSensorCircle(const physics::b2Shape* shape)
{
	return shape->IsSensor() && shape->GetType() == physics::e_circleShape;
}
} // namespace contactfilter

// With both categories non-zero, each shape's category must be in the other's mask; one direction
// is not enough. Categories 2 and 4 with masks 4 and 1 fail, since 4 & 4 passes but 1 & 2 is 0.
bool PhysicsContactFilter::bitsCollide(const physics::b2Shape* shape1, const physics::b2Shape* shape2)
{
	using namespace contactfilter;
	const physics::b2FilterData& a = shape1->GetFilterData();
	const physics::b2FilterData& b = shape2->GetFilterData();
	if (allZero(a) || allZero(b))
		return false;
	// A wall body (category 0) and its own object's shapes share the group: the mask test is skipped.
	if ((a.categoryBits != 0 && b.categoryBits != 0) || a.groupIndex != b.groupIndex)
		if ((b.categoryBits & a.maskBits) == 0 || (b.maskBits & a.categoryBits) == 0)
			return a.groupIndex == kMeetsAll || b.groupIndex == kMeetsAll;
	return true;
}

// The pair may come in either order, so it is first sorted into character and vehicle. A grenade
// never meets its thrower, whichever side it is on.
bool PhysicsContactFilter::ownersMayMeet(LevelObject* o1, LevelObject* o2)
{
	using namespace contactfilter;
	LevelObject* c = nullptr;
	LevelObject* v = nullptr;
	if (isCharacterObject(o1) && ContactPairList::isVehicleObject(o2))
		c = o1, v = o2;
	else if (isCharacterObject(o2) && ContactPairList::isVehicleObject(o1))
		c = o2, v = o1;
	if (c != nullptr)
	{
		auto* character = dynamic_cast<Character*>(c);
		auto* vehicle = dynamic_cast<Vehicle*>(v);
		if (character != nullptr && vehicle != nullptr)
		{
			if (character->getVehicle() == v && character->isSeatedInVehicle())
				return false;
			// All four flags must be set; a character in this state still meets the driverless
			// vehicle whose roof it is on.
			const bool midClimb = character->climbing != 0 && character->climbHigh != 0 && character->climbLow != 0 &&
								  character->climbSpecial != 0;
			if (vehicle->hasCollisionMesh != 0 && vehicle->getDriver() == nullptr && character->onVehicleRoof != 0 &&
				!midClimb)
				return false;
		}
	}
	return !thrownBy(o1, o2) && !thrownBy(o2, o1);
}

bool PhysicsContactFilter::ShouldCollide(physics::b2Shape* shape1, physics::b2Shape* shape2)
{
	using namespace contactfilter;
	if (shape1 == nullptr || shape2 == nullptr || !bitsCollide(shape1, shape2))
		return false;
	const PhysicsBodyData* d1 = ContactPairList::bodyDataOf(shape1);
	const PhysicsBodyData* d2 = ContactPairList::bodyDataOf(shape2);
	// Without body data there are no heights or owners to compare, so the filter bits alone
	// decide.
	if (d1 == nullptr || d2 == nullptr)
		return true;
	LevelObject* o1 = d1->owner;
	LevelObject* o2 = d2->owner;
	if (o1 != nullptr && o2 != nullptr && !ownersMayMeet(o1, o2))
		return false;
	const bool placed = justPlaced(o1) || justPlaced(o2);
	float b1, t1, b2, t2;
	ContactPairList::heightRange(shape1, b1, t1);
	ContactPairList::heightRange(shape2, b2, t2);
	// Strict comparisons: ranges that only touch do not overlap. 0 to 2 against 2 to 4 gives 2 <
	// 2, false.
	const bool overlap = b1 < t2 && b2 < t1;
	// Circle sensors skip this shortcut, so against an ownerless shape they go on to staticPair.
	const bool ownedSensor = (shape1->IsSensor() && o1 != nullptr) || (shape2->IsSensor() && o2 != nullptr);
	if (ownedSensor && !isSensorCircle(shape1) && !isSensorCircle(shape2))
		return overlap && !placed;
	if (o1 != nullptr && o2 != nullptr)
		return overlap && !placed;
	if (o1 == nullptr && o2 == nullptr)
		return overlap && !placed;
	if (o1 == nullptr)
		return staticPair(shape1, shape2, o2, b1, t1, overlap, placed);
	return staticPair(shape2, shape1, o1, b2, t2, overlap, placed);
}

// Expects the ownerless shape first, with its own height range, and body data on both shapes;
// ShouldCollide swaps the arguments to ensure this.
bool PhysicsContactFilter::staticPair(physics::b2Shape* staticShape, physics::b2Shape* objectShape, LevelObject* owner,
	float staticBottom, float staticTop, bool overlap, bool justPlaced)
{
	using namespace contactfilter;
	// Set for a boat on water against shapes with no lower limit, and for a helicopter against
	// shapes with no upper limit. It is worked out anew on each call and never stored in the pair.
	bool passes = false;
	if (ContactPairList::categoryOf(owner) == EOT_BOAT)
		if (auto* boat = dynamic_cast<Vehicle*>(owner); boat != nullptr && boat->isOnWater())
			passes = staticBottom <= -kUnbounded;
	if (ContactPairList::categoryOf(owner) == EOT_HELICOPTER && staticTop >= kUnbounded)
		passes = true;
	if (SContactPair* known = ContactPairList::find(staticShape, objectShape))
		return ContactPairList::pairCollides(*known) && !passes && !justPlaced;
	SContactPair* pair = ContactPairList::append(staticShape, objectShape);
	// With no entry to keep the result in, the plain height overlap decides.
	if (pair == nullptr)
		return overlap && !passes && !justPlaced;
	pair->collide = overlap;
	const PhysicsBodyData* data = ContactPairList::bodyDataOf(staticShape);
	const int kind = ContactPairList::segmentKind(*pair);
	// For a shape with a segment and a kind of 0 or more, the update is skipped if the pair is a
	// slab or the kind is 10. Kind 2 without slab updates; kind 2 with slab does not.
	if (data->segment == -1 || kind < 0 || (!pair->slab && kind != 10))
		ContactPairList::updateFloorAndCeiling(*pair, false);
	// Only the height result is stored. The placed and pass exemptions affect just the returned
	// value, so they do not outlast the state that caused them.
	pair->collide = ContactPairList::pairCollides(*pair);
	return pair->collide != 0 && !justPlaced && !passes;
}

#ifndef GAME_WORLD_CONTACTPAIRLIST_H
#define GAME_WORLD_CONTACTPAIRLIST_H

#include <cstdint>

#include "Game/World/ContactPair.h"

namespace physics
{
class b2Shape;
}

class LevelObject;
class PhysicAttributes;
struct PhysicsBodyData;
struct BatchSegmentInfo;

//! The contact-pair list of the level's world and the geometry its pairs are judged by. The
//! sentinel is PhysicAttributes::contactPairs(); nodes come from MemAllocContainer and dropped
//! ones are reused.
class ContactPairList
{
public:
	//! The sentinel; walk from head()->next until it comes back.
	static SContactPair* head();
	static int count();
	static SContactPair* find(const physics::b2Shape* staticShape, const physics::b2Shape* objectShape);
	//! A new node at the end, its boxes and bytes filled from the two shapes; null when it cannot
	//! be allocated (logged).
	static SContactPair* append(physics::b2Shape* staticShape, physics::b2Shape* objectShape);
	//! Unlinks the node and keeps it for the next append.
	static void remove(SContactPair* pair);
	//! Frees every node, the kept ones too (the world goes).
	static void clear();
	//! Keeps nodes for count pairs ready, so that a world's first crowded frames ask the heap for
	//! none; past them a pair comes from the heap, with one log line. clear gives them back.
	static void reserveSpares(int count);

	// ---- Shapes ------------------------------------------------------------------------------
	static PhysicsBodyData* bodyDataOf(const physics::b2Shape* shape);
	//! The owner of the shape's body data; none for static shapes.
	static LevelObject* ownerOf(const physics::b2Shape* shape);
	//! The 16-bit physics kind of the shape's batch segment; -1 when it has no segment or the
	//! segment has no physics record.
	static int segmentKindOf(const physics::b2Shape* shape);
	static int segmentKind(const SContactPair& pair);
	//! The level's record of a batch segment, or null.
	static BatchSegmentInfo* segmentRecord(std::int32_t segment);
	//! The xy box (Box2D box x 100, widened by 10) and the height range into box[6].
	static void shapeBox(const physics::b2Shape* shape, float box[6]);
	//! The height range alone: the body data's bottom and top, or the owner's box z range (an
	//! owner without a box: its record's range, or every height).
	static void heightRange(const physics::b2Shape* shape, float& bottom, float& top);
	//! The object's category: the category table's entry for its metatype, else the category it
	//! holds itself; -1 for none.
	static int categoryOf(const LevelObject* object);
	//! The object's category is a vehicle's (3..6 and the plain vehicle 2) / a character's
	//! (1, 8, 11, 25); false for none.
	static bool isVehicleObject(const LevelObject* object);
	static bool isCharacterObject(const LevelObject* object);
	//! 30 for a vehicle, 40 for anything else.
	static float stepHeight(const LevelObject* object);

	// ---- Pair geometry -------------------------------------------------------------------------
	//! Whether the object must collide with the static shape at its present height.
	static bool pairCollides(const SContactPair& pair);
	//! A slab whose corners carry different heights (a jump ramp): its top is the sloped plane
	//! through them, not its highest point.
	static bool slopedSlab(const SContactPair& pair) { return pair.sloped != 0; }
	//! Works out the pair's top geometry again from its static shape (the pair's top fields).
	static void refreshTop(SContactPair& pair);
	//! Signed distance of the point (game units) above the static shape's top plane.
	static float distanceToShapeTop(const SContactPair& pair, const float point[3]);
	static void shapeTopNormal(const SContactPair& pair, float normal[3]);
	//! The object's floor or ceiling from this pair; perFrame takes the per-frame rule for
	//! bottomless pairs (d >= 0 in place of d + step >= 0).
	static void updateFloorAndCeiling(const SContactPair& pair, bool perFrame);
};

#endif

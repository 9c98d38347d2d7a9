#ifndef GAME_WORLD_CONTACTPAIR_H
#define GAME_WORLD_CONTACTPAIR_H

#include <cstdint>

namespace physics
{
class b2Shape;
}

//! A static shape and an owned shape whose boxes touch: a node of the contact-pair list (a ring
//! with a sentinel). The contact filter makes it, the per-frame update rewrites and drops it.
struct SContactPair
{
	SContactPair* next;
	SContactPair* prev;
	physics::b2Shape* staticShape;
	physics::b2Shape* objectShape;
	//! min x, min y, bottom, max x, max y, top: the xy box in game units widened by 10, and the heights
	float staticBox[6];
	float objectBox[6];
	std::uint8_t collide;    //!< the last answer of pairCollides
	std::uint8_t bottomless; //!< the static bottom reaches down without limit (a ramp, a raised floor)
	std::uint8_t slab;       //!< a block with a bottom and a top
	//! The static shape's top, worked out when the pair is made (and each frame while that shape
	//! has an owner; level geometry stays put): the plane through its first three corners (game
	//! units), its anchor and unit normal, and that plane as h = a x + b y + c over Box2D x and y.
	//! topKnown 0: no polygon with a record, a flat top at staticBox[5].
	std::uint8_t topKnown = 0;
	std::uint8_t sloped = 0; //!< a slab whose corners differ in height: its plane is its top
	float topCorners[3][3] = {};
	float topAnchor[3] = {};
	float topNormal[3] = {};
	float topPlane[3] = {};
};

//! A batched prop knocked loose by a hit; free while segment is -1.
struct SKnockOffSlot
{
	static constexpr int kMaxVertices = 200;

	physics::b2Shape* propShape;
	physics::b2Shape* hitterShape;  //!< none once the flight has started
	float hitterVelocity[2];        //!< Box2D units per second, at the hit
	float launchVelocity[3];        //!< game units per second
	float offset[3];                //!< displacement given to the segment's box so far
	std::int32_t segment;           //!< the prop's batch-mesh segment; -1 free
	float savedVertices[kMaxVertices][3];
	std::int32_t timeLeft;          //!< ms of flight left
	//! The prop shape's filter before the flight (category, mask, group), given back at its end.
	std::uint16_t savedCategory;
	std::uint16_t savedMask;
	std::int16_t savedGroup;
};

#endif

#ifndef PHYSICS_B2COLLISION_H
#define PHYSICS_B2COLLISION_H

//! The small records of the layer's geometric queries: boxes, segments and contact point ids.

#include "physics/b2Math.h"

namespace physics
{

//! An axis-aligned box.
struct b2AABB
{
	//! True when both corners are finite and the lower one is not above the upper one.
	bool IsValid() const
	{
		const b2Vec2 d = upperBound - lowerBound;
		return d.x >= 0.0f && d.y >= 0.0f && lowerBound.IsValid() && upperBound.IsValid();
	}

	b2Vec2 lowerBound;
	b2Vec2 upperBound;
};

//! True when the boxes overlap or touch.
inline bool b2TestOverlap(const b2AABB& a, const b2AABB& b)
{
	const b2Vec2 d1 = b.lowerBound - a.upperBound;
	const b2Vec2 d2 = a.lowerBound - b.upperBound;
	return !(d1.x > 0.0f || d1.y > 0.0f || d2.x > 0.0f || d2.y > 0.0f);
}

//! An oriented box: rotation R (columns are the box's axes), centre and half-extents along R.
struct b2OBB
{
	b2Mat22 R;
	b2Vec2 center;
	b2Vec2 extents;
};

//! A segment from p1 to p2.
struct b2Segment
{
	b2Vec2 p1;
	b2Vec2 p2;
};

//! What a segment test found.
enum b2SegmentCollide
{
	e_startsInsideCollide = -1, //!< the segment starts inside the shape
	e_missCollide = 0,
	e_hitCollide = 1,
};

//! Identifies a contact point within its contact for as long as the point lasts. Only `key` has
//! a meaning of its own; `features` are the library's feature indices seen from shape 1.
union b2ContactID
{
	struct Features
	{
		uint8 referenceEdge;
		uint8 incidentEdge;
		uint8 incidentVertex;
		uint8 flip;
	} features;
	uint32 key;
};

} // namespace physics

#endif

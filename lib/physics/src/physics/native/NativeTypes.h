#ifndef PHYSICS_NATIVE_NATIVETYPES_H
#define PHYSICS_NATIVE_NATIVETYPES_H

//! The bridge to the library's own types, for the layer's sources only: the layer's headers come
//! first, the library's after them, then conversions between the two kinds of record.

#include "physics/b2Body.h"
#include "physics/b2Joint.h"
#include "physics/b2Shape.h"

#include <box2d/box2d.h>

namespace physics
{

inline ::b2Vec2 ToNative(const b2Vec2& v)
{
	return ::b2Vec2(v.x, v.y);
}

inline b2Vec2 FromNative(const ::b2Vec2& v)
{
	return b2Vec2(v.x, v.y);
}

inline b2XForm FromNative(const ::b2Transform& xf)
{
	return b2XForm(FromNative(xf.p), b2Mat22(b2Vec2(xf.q.c, xf.q.s), b2Vec2(-xf.q.s, xf.q.c)));
}

inline ::b2Transform ToNative(const b2XForm& xf)
{
	::b2Transform out;
	out.p = ToNative(xf.position);
	out.q.c = xf.R.col1.x;
	out.q.s = xf.R.col1.y;
	return out;
}

inline ::b2AABB ToNative(const b2AABB& box)
{
	::b2AABB out;
	out.lowerBound = ToNative(box.lowerBound);
	out.upperBound = ToNative(box.upperBound);
	return out;
}

} // namespace physics

#endif

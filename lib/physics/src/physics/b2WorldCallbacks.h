#ifndef PHYSICS_B2WORLDCALLBACKS_H
#define PHYSICS_B2WORLDCALLBACKS_H

//! The objects a world calls back: the contact filter, the contact listener, the destruction
//! listener and the boundary listener, with the records they are given. All are called on the
//! thread that steps the world; while one runs, calls that change the world's structure are refused
//! (`b2World::DestroyBody` waits for the end of the step instead).

#include "physics/b2Collision.h"

namespace physics
{

class b2Body;
class b2Joint;
class b2Shape;

//! One contact point, seen from shape 1: the normal points from shape 1 towards shape 2, the
//! velocity is that of body 2 less that of body 1 at the point (before the step resolves the
//! contact), and the separation is negative while the shapes overlap.
struct b2ContactPoint
{
	b2Shape* shape1;
	b2Shape* shape2;
	b2Vec2 position;
	b2Vec2 velocity;
	b2Vec2 normal;
	float32 separation;
	float32 friction;
	float32 restitution;
	b2ContactID id;
};

//! The impulses one contact point received in a step.
struct b2ContactResult
{
	b2Shape* shape1;
	b2Shape* shape2;
	b2Vec2 position;
	b2Vec2 normal;
	float32 normalImpulse;
	float32 tangentImpulse;
	b2ContactID id;
};

//! Decides whether two shapes may collide. It is asked once when their boxes begin to overlap, and
//! again after `b2World::Refilter` of either or when a body turns static or dynamic; never for two
//! static bodies.
class b2ContactFilter
{
public:
	virtual ~b2ContactFilter() = default;

	//! The default rule: shapes of one non-zero group collide when the group is positive and never
	//! when it is negative; otherwise each one's mask must take the other's category.
	virtual bool ShouldCollide(b2Shape* shape1, b2Shape* shape2);
};

//! Hears of contact points: `Add` when one appears, `Persist` on every step while it lasts,
//! `Remove` when it goes, `Result` with its impulses after the step solved it. Sensors report their
//! points too, and get no `Result`.
class b2ContactListener
{
public:
	virtual ~b2ContactListener() = default;

	virtual void Add(const b2ContactPoint* point) {}
	virtual void Persist(const b2ContactPoint* point) {}
	virtual void Remove(const b2ContactPoint* point) {}
	virtual void Result(const b2ContactResult* result) {}
};

//! Hears of joints and shapes destroyed because their body was: before they go.
class b2DestructionListener
{
public:
	virtual ~b2DestructionListener() = default;

	virtual void SayGoodbye(b2Joint* joint) = 0;
	virtual void SayGoodbye(b2Shape* shape) = 0;
};

//! Hears of a body frozen because it left the world's box.
class b2BoundaryListener
{
public:
	virtual ~b2BoundaryListener() = default;

	virtual void Violation(b2Body* body) = 0;
};

} // namespace physics

#endif

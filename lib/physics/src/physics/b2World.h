#ifndef PHYSICS_B2WORLD_H
#define PHYSICS_B2WORLD_H

#include <cstddef>

#include "physics/b2Body.h"
#include "physics/b2Joint.h"
#include "physics/b2WorldCallbacks.h"

namespace physics
{

class CWorldCore;

//! A world of bodies inside a box. A body with a shape whose box lies wholly outside the world's box
//! is frozen (one log line names it). The broad-phase limits (`gBroadPhaseMaxProxies` and the pair values) are read when the
//! world is made: a shape beyond the proxy limit is refused, an overlap beyond the pair limit gets
//! no contact. The world, its bodies, shapes, joints and pair records come from the tracked
//! allocator's physics entry; the library's own blocks do not.
//! While `Step` runs (callbacks included), and while a callback runs outside it, bodies, shapes and
//! joints are neither made nor destroyed: `DestroyBody` waits for the end, the others are refused.
class b2World
{
public:
	//! An invalid box is replaced by (-2000, -2000)-(2000, 2000) with a log line.
	b2World(const b2AABB& worldAABB, const b2Vec2& gravity, bool doSleep);
	//! Destroys everything without callbacks.
	~b2World();

	b2World(const b2World&) = delete;
	b2World& operator=(const b2World&) = delete;

	//! From the tracked allocator; null when it has no memory.
	static void* operator new(std::size_t size) noexcept;
	static void operator delete(void* block) noexcept;

	//! Listeners and filter are not owned; null removes them (the filter falls back to the default).
	void SetDestructionListener(b2DestructionListener* listener);
	void SetBoundaryListener(b2BoundaryListener* listener);
	void SetContactFilter(b2ContactFilter* filter);
	void SetContactListener(b2ContactListener* listener);

	//! A new body, or null with a log line (bad definition, inside a step or callback, no memory).
	b2Body* CreateBody(const b2BodyDef* def);
	//! Says goodbye to the body's joints and shapes and destroys it; inside a step or callback the
	//! body goes when the step ends (once, however often this is called).
	void DestroyBody(b2Body* body);

	//! A new revolute joint, or null with a log line.
	b2Joint* CreateJoint(const b2JointDef* def);
	void DestroyJoint(b2Joint* joint);

	//! A static body without shapes, to pin joints to.
	b2Body* GetGroundBody();

	//! Advances by timeStep seconds with the given velocity and position iterations, then freezes
	//! bodies that left the box and pairs the shapes whose boxes now overlap.
	void Step(float32 timeStep, int32 iterations);

	//! Up to maxCount shapes whose boxes overlap aabb; answers how many were written.
	int32 Query(const b2AABB& aabb, b2Shape** shapes, int32 maxCount);

	//! Filters the shape's pairs again at once: its contact points get `Remove`, the filter runs for
	//! every shape it overlaps.
	void Refilter(b2Shape* shape);
	//! Refilter calls this world has run (tools and tests read it).
	int32 GetRefilterCount() const { return m_refilterCount; }

	b2Body* GetBodyList();
	b2Joint* GetJointList();
	//! Bodies including the ground body.
	int32 GetBodyCount() const;
	int32 GetJointCount() const;
	//! Shapes that take part in pairing (those of bodies that are not frozen).
	int32 GetProxyCount() const;
	//! Overlapping pairs the filter was asked about, whatever it answered.
	int32 GetPairCount() const;

	void SetWarmStarting(bool flag);
	bool GetWarmStarting() const;
	void SetContinuousPhysics(bool flag);
	bool GetContinuousPhysics() const;
	void SetGravity(const b2Vec2& gravity);
	b2Vec2 GetGravity() const;

	//! True when the box lies inside the world's box.
	bool InRange(const b2AABB& aabb) const;
	//! True while a step or a callback runs.
	bool IsLocked() const;

	//! The broad-phase limits read when the world was made.
	int32 GetMaxProxies() const;
	int32 GetMaxPairs() const;
	int32 GetPairTableCapacity() const;
	int32 GetPairTableMask() const;

private:
	CWorldCore* m_core;
	int32 m_refilterCount = 0;
};

} // namespace physics

#endif

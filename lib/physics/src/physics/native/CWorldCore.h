#ifndef PHYSICS_NATIVE_CWORLDCORE_H
#define PHYSICS_NATIVE_CWORLDCORE_H

#include <new>
#include <utility>

#include "memory/TrackedAllocator.h"
#include "physics/b2CircleShape.h"
#include "physics/b2PolygonShape.h"
#include "physics/b2RevoluteJoint.h"
#include "physics/b2ShapeDef.h"
#include "physics/b2World.h"
#include "physics/native/CPairTracker.h"

namespace physics
{

//! Everything behind a `b2World`: the library's world, the layer's bodies, shapes and joints, the
//! pairs, the lock that keeps callbacks from changing the structure, and the bodies waiting for
//! the end of a step to be destroyed. The public classes check their arguments and call it.
class CWorldCore
{
public:
	CWorldCore(b2World* owner, const b2AABB& box, const b2Vec2& gravity, bool doSleep);
	~CWorldCore();

	CWorldCore(const CWorldCore&) = delete;
	CWorldCore& operator=(const CWorldCore&) = delete;

	//! False when the library's world could not be allocated; the world then does nothing.
	bool ready() const { return m_native != nullptr; }

	// The library's object behind each of the layer's.
	static ::b2Body* native(const b2Body* body) { return static_cast<::b2Body*>(body->m_native); }
	static ::b2Fixture* native(const b2Shape* shape) { return static_cast<::b2Fixture*>(shape->m_native); }
	static ::b2Joint* native(const b2Joint* joint) { return static_cast<::b2Joint*>(joint->m_native); }
	static b2Shape* shapeOf(::b2Fixture* fixture) { return reinterpret_cast<b2Shape*>(fixture->GetUserData().pointer); }
	::b2World* nativeWorld() const { return m_native; }

	// Structure.
	b2Body* createBody(const b2BodyDef* def);
	void destroyBody(b2Body* body);
	b2Shape* createShape(b2Body* body, const b2ShapeDef* def);
	void destroyShape(b2Body* body, b2Shape* shape);
	b2Joint* createJoint(const b2JointDef* def);
	void destroyJoint(b2Joint* joint);

	// Mass and placement.
	void setMass(b2Body* body, const b2MassData* massData, const char* call);
	void setMassFromShapes(b2Body* body);
	bool setXForm(b2Body* body, const b2Vec2& position, float32 angle);

	void step(float32 timeStep, int32 iterations);
	int32 query(const b2AABB& aabb, b2Shape** shapes, int32 maxCount) const;
	void refilter(b2Shape* shape);

	//! The world's lock: held through a step and around every callback; releasing the last hold
	//! destroys the bodies whose destruction waited.
	void lock() { ++m_lock; }
	void unlock();
	bool locked() const { return m_lock > 0; }
	//! True when unlocked; otherwise logs that the call is refused.
	bool allowChange(const char* call) const;

	//! The shape's own box for its body's present transform.
	void ownBox(const b2Shape* shape, b2AABB* box) const;
	bool inRange(const b2AABB& box) const;

	b2World* owner() const { return m_owner; }
	b2ContactFilter* filter() { return m_filter ? m_filter : &m_defaultFilter; }
	b2ContactListener* listener() const { return m_listener; }
	float32 invDt() const { return m_invDt; }

	int32 pairCount() const { return m_pairs ? m_pairs->count() : 0; }

private:
	// Bodies, shapes and joints made and destroyed while the game runs (the walls round a moving
	// object) take their blocks from spare lists of the sizes released before, so a steady state
	// asks the heap for nothing; the world frees the spares when it goes.
	static constexpr int kSpareSizes = 4;
	static constexpr int kMaxSparesPerSize = 256;

	struct SSpareList
	{
		std::size_t size = 0;
		void* head = nullptr;
		int count = 0;
	};
	void* takeSpare(std::size_t size);
	void keepSpare(void* block, std::size_t size);
	void freeSpares();
	void reserveSpares();
	//! A block from the heap once the spares of its size are used up; the first says so in the log.
	void* growSpares(std::size_t size);

	template <typename T>
	T* allocate()
	{
		void* block = takeSpare(sizeof(T));
		if (!block)
			block = growSpares(sizeof(T));
		return block ? new (block) T() : nullptr;
	}
	template <typename T>
	void release(T* object)
	{
		object->~T();
		keepSpare(object, sizeof(T));
	}

	//! The body is this world's and not being destroyed; otherwise a log line.
	bool checkBody(const b2Body* body, const char* call) const;
	//! A definition was given and the world may change now; otherwise a log line.
	bool acceptDefinition(const void* def, const char* call) const;
	void destroyBodyNow(b2Body* body);
	void destroyJointNow(b2Joint* joint, bool repair);
	void releaseShape(b2Shape* shape);
	void freeze(b2Body* body);
	void freezeOutOfRange();
	bool outOfRange(const b2Body* body) const;
	void switchType(b2Body* body, bool dynamic);
	void applyMass(b2Body* body);
	void touch(b2Body* body);
	void repair(b2Body* body);
	void flushPending();

	friend class b2World;
	friend class CPairTracker;

	b2ContactFilter* m_filter = nullptr;
	b2ContactListener* m_listener = nullptr;
	b2DestructionListener* m_destructionListener = nullptr;
	b2BoundaryListener* m_boundaryListener = nullptr;
	b2Body* m_bodyList = nullptr;
	b2Joint* m_jointList = nullptr;
	b2Body* m_ground = nullptr;
	int32 m_bodyCount = 0;
	int32 m_jointCount = 0;
	int32 m_proxyCount = 0;
	int32 m_maxProxies;            // the broad-phase limits as read when the world was made
	int32 m_maxPairs;
	int32 m_pairCapacity;
	int32 m_pairMask;
	b2World* m_owner;
	b2AABB m_box;
	::b2World* m_native = nullptr;
	CPairTracker* m_pairs = nullptr;
	b2ContactFilter m_defaultFilter;
	b2Body* m_pending = nullptr;   // bodies to destroy when the lock is released
	int32 m_lock = 0;
	SSpareList m_spares[kSpareSizes];
	bool m_reserving = false;
	bool m_growthReported = false;
	bool m_flushing = false;
	uint32 m_nextSerial = 0;
	uint32 m_step = 0;
	float32 m_invDt = 0.0f;
};

} // namespace physics

#endif

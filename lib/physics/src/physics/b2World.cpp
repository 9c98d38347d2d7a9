/*
 * Fronts CWorldCore, which holds the bodies, joints, pairs and the library's world. The methods
 * that reach the core test m_core first, because the constructor leaves it null when memory runs
 * out or the core does not become ready. Such a world stays usable as an object: its setters do
 * nothing and its getters answer null, 0, false or a default vector.
 */
#include "physics/b2World.h"

#include "lumora/os/Printer.h"
#include "physics/native/CWorldCore.h"

namespace physics
{

b2World::b2World(const b2AABB& worldAABB, const b2Vec2& gravity, bool doSleep) : m_core(nullptr)
{
	void* block = MemAllocBox2D(static_cast<int32>(sizeof(CWorldCore)));
	if (!block)
	{
		lumora::os::Printer::logf(lumora::ELL_WARNING, "b2World: no memory for the world; it does nothing");
		return;
	}
	// m_core is assigned only after the core's constructor returns, so a call back into this world
	// from inside that constructor still finds it null and does nothing.
	m_core = new (block) CWorldCore(this, worldAABB, gravity, doSleep);
	if (!m_core->ready())
	{
		// The core was built by placement new in a block from MemAllocBox2D, so it is torn down in
		// two steps: the destructor by hand, then the block. Nulling m_core keeps the world's own
		// destructor from doing both again.
		m_core->~CWorldCore();
		MemFreeBox2D(m_core);
		m_core = nullptr;
	}
}

b2World::~b2World()
{
	if (!m_core)
		return;
	m_core->~CWorldCore();
	MemFreeBox2D(m_core);
}

// Because this is noexcept, a null answer makes the new expression yield null without running the
// constructor, so callers must test the result.
void* b2World::operator new(std::size_t size) noexcept
{
	return MemAllocBox2D(static_cast<int32>(size));
}

void b2World::operator delete(void* block) noexcept
{
	MemFreeBox2D(block);
}

void b2World::SetDestructionListener(b2DestructionListener* listener)
{
	if (m_core)
		m_core->m_destructionListener = listener;
}

void b2World::SetBoundaryListener(b2BoundaryListener* listener)
{
	if (m_core)
		m_core->m_boundaryListener = listener;
}

void b2World::SetContactFilter(b2ContactFilter* filter)
{
	if (m_core)
		m_core->m_filter = filter;
}

void b2World::SetContactListener(b2ContactListener* listener)
{
	if (m_core)
		m_core->m_listener = listener;
}

b2Body* b2World::CreateBody(const b2BodyDef* def)
{
	return m_core ? m_core->createBody(def) : nullptr;
}

void b2World::DestroyBody(b2Body* body)
{
	if (m_core)
		m_core->destroyBody(body);
}

b2Joint* b2World::CreateJoint(const b2JointDef* def)
{
	return m_core ? m_core->createJoint(def) : nullptr;
}

void b2World::DestroyJoint(b2Joint* joint)
{
	if (m_core)
		m_core->destroyJoint(joint);
}

b2Body* b2World::GetGroundBody()
{
	return m_core ? m_core->m_ground : nullptr;
}

void b2World::Step(float32 timeStep, int32 iterations)
{
	if (m_core)
		m_core->step(timeStep, iterations);
}

int32 b2World::Query(const b2AABB& aabb, b2Shape** shapes, int32 maxCount)
{
	return m_core ? m_core->query(aabb, shapes, maxCount) : 0;
}

void b2World::Refilter(b2Shape* shape)
{
	if (!m_core)
		return;
	// Counted before the core runs, and not at all in a world without a core.
	++m_refilterCount;
	m_core->refilter(shape);
}

b2Body* b2World::GetBodyList()
{
	return m_core ? m_core->m_bodyList : nullptr;
}

b2Joint* b2World::GetJointList()
{
	return m_core ? m_core->m_jointList : nullptr;
}

int32 b2World::GetBodyCount() const
{
	return m_core ? m_core->m_bodyCount : 0;
}

int32 b2World::GetJointCount() const
{
	return m_core ? m_core->m_jointCount : 0;
}

int32 b2World::GetProxyCount() const
{
	return m_core ? m_core->m_proxyCount : 0;
}

int32 b2World::GetPairCount() const
{
	return m_core ? m_core->pairCount() : 0;
}

void b2World::SetWarmStarting(bool flag)
{
	if (m_core)
		m_core->nativeWorld()->SetWarmStarting(flag);
}

bool b2World::GetWarmStarting() const
{
	return m_core && m_core->nativeWorld()->GetWarmStarting();
}

void b2World::SetContinuousPhysics(bool flag)
{
	if (m_core)
		m_core->nativeWorld()->SetContinuousPhysics(flag);
}

bool b2World::GetContinuousPhysics() const
{
	return m_core && m_core->nativeWorld()->GetContinuousPhysics();
}

void b2World::SetGravity(const b2Vec2& gravity)
{
	if (!m_core)
		return;
	// A NaN or infinite gravity would spread into the velocity of every body it acts on; the
	// previous gravity stays in force.
	if (!gravity.IsValid())
	{
		lumora::os::Printer::logf(lumora::ELL_WARNING, "b2World::SetGravity: the gravity is not finite; refused");
		return;
	}
	m_core->nativeWorld()->SetGravity(ToNative(gravity));
}

b2Vec2 b2World::GetGravity() const
{
	return m_core ? FromNative(m_core->nativeWorld()->GetGravity()) : b2Vec2();
}

bool b2World::InRange(const b2AABB& aabb) const
{
	return m_core && m_core->inRange(aabb);
}

bool b2World::IsLocked() const
{
	return m_core && m_core->locked();
}

int32 b2World::GetMaxProxies() const
{
	return m_core ? m_core->m_maxProxies : 0;
}

int32 b2World::GetMaxPairs() const
{
	return m_core ? m_core->m_maxPairs : 0;
}

int32 b2World::GetPairTableCapacity() const
{
	return m_core ? m_core->m_pairCapacity : 0;
}

int32 b2World::GetPairTableMask() const
{
	return m_core ? m_core->m_pairMask : 0;
}

} // namespace physics

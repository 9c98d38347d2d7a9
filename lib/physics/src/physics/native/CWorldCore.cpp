/*
 * Keeps a world of bodies, shapes and revolute joints on top of the library's own world, each
 * record holding a pointer to its native twin and the twin pointing back through its user data.
 * Creation checks the definition, makes both halves and links the record into the world's or
 * body's list. Changes that can reach a callback run between lock() and unlock(); meanwhile most
 * changes are refused, but a body's destruction is queued and carried out by the outermost
 * unlock(). A step reports sensor points, runs the library, freezes bodies that left the world box
 * and then updates the pairs. Released records are kept as spare blocks by size.
 */
#include "physics/native/CWorldCore.h"

#include "lumora/os/Printer.h"
#include "physics/BroadPhaseLimits.h"
#include "physics/WorldReserve.h"
#include "physics/native/NativeWorldWarm.h"
#include "physics/native/PolygonGeometry.h"

namespace physics
{

using lumora::ELL_INFORMATION;
using lumora::ELL_WARNING;
using lumora::os::Printer;

namespace
{

constexpr int32 kDefaultMaxProxies = 2048;
constexpr int32 kDefaultMaxPairs = 16384;
constexpr float32 kDefaultHalfSize = 2000.0f;

// Zero mass and zero inertia both pass: createBody() and setMass() read mass 0 as "static", and
// applyMass() reads inertia 0 as "does not turn".
bool validMass(const b2MassData& m)
{
	return b2IsValid(m.mass) && b2IsValid(m.I) && m.center.IsValid() && m.mass >= 0.0f && m.I >= 0.0f;
}

bool validBodyDef(const b2BodyDef& def)
{
	return def.position.IsValid() && b2IsValid(def.angle) && b2IsValid(def.linearDamping) &&
	       b2IsValid(def.angularDamping) && def.linearDamping >= 0.0f && def.angularDamping >= 0.0f &&
	       validMass(def.massData);
}

bool validShapeDef(const b2ShapeDef& def)
{
	return b2IsValid(def.friction) && b2IsValid(def.restitution) && b2IsValid(def.density) && def.friction >= 0.0f &&
	       def.density >= 0.0f;
}

// The angle limits are checked even when enableLimit is off. Equal limits pass, crossed ones do
// not.
bool validRevoluteDef(const b2RevoluteJointDef& def)
{
	return def.localAnchor1.IsValid() && def.localAnchor2.IsValid() && b2IsValid(def.referenceAngle) &&
	       b2IsValid(def.lowerAngle) && b2IsValid(def.upperAngle) && b2IsValid(def.motorSpeed) &&
	       b2IsValid(def.maxMotorTorque) && def.lowerAngle <= def.upperAngle && def.maxMotorTorque >= 0.0f;
}

// Zero counts as unset, like a negative value, so the limits kept by the world are at least 1.
int32 limitOrDefault(std::int32_t value, int32 fallback, const char* name)
{
	if (value > 0)
		return value;
	Printer::logf(ELL_WARNING, "b2World: %s is %d; the world uses %d", name, static_cast<int>(value), static_cast<int>(fallback));
	return fallback;
}

// An edge at the head has no prev, so the list pointer itself must move on. The edge's own links
// are cleared last, since the lines before still read them.
void unlinkEdge(b2JointEdge** list, b2JointEdge* edge)
{
	if (edge->prev)
		edge->prev->next = edge->next;
	if (edge->next)
		edge->next->prev = edge->prev;
	if (*list == edge)
		*list = edge->next;
	edge->prev = edge->next = nullptr;
}

// The old head must learn its new prev, or a later unlinkEdge() of it would take it for the first
// edge.
void pushEdge(b2JointEdge** list, b2JointEdge* edge)
{
	edge->prev = nullptr;
	edge->next = *list;
	if (*list)
		(*list)->prev = edge;
	*list = edge;
}

} // namespace

// The library's world and the pair tracker are built in blocks from the Box2D allocator, so the
// destructor calls their destructors by hand before it frees the blocks.
CWorldCore::CWorldCore(b2World* owner, const b2AABB& box, const b2Vec2& gravity, bool doSleep)
	: m_owner(owner), m_box(box)
{
	// Written as !(a < b) so that a box with no width or height is replaced too: bounds of 5 and 5
	// fail the test just as 5 and 3 do.
	if (!box.IsValid() || !(box.lowerBound.x < box.upperBound.x) || !(box.lowerBound.y < box.upperBound.y))
	{
		Printer::logf(ELL_WARNING, "b2World: the world box is empty or not finite; it is (-2000, -2000)-(2000, 2000)");
		m_box.lowerBound.Set(-kDefaultHalfSize, -kDefaultHalfSize);
		m_box.upperBound.Set(kDefaultHalfSize, kDefaultHalfSize);
	}
	m_maxProxies = limitOrDefault(gBroadPhaseMaxProxies, kDefaultMaxProxies, "the proxy limit");
	m_maxPairs = limitOrDefault(gBroadPhaseMaxPairs, kDefaultMaxPairs, "the pair limit");
	m_pairCapacity = gBroadPhasePairCapacity;
	m_pairMask = gBroadPhasePairMask;
	b2Vec2 g = gravity;
	if (!g.IsValid())
	{
		Printer::logf(ELL_WARNING, "b2World: the gravity is not finite; it is (0, 0)");
		g.SetZero();
	}

	void* worldBlock = MemAllocBox2D(static_cast<int32>(sizeof(::b2World)));
	void* pairBlock = MemAllocBox2D(static_cast<int32>(sizeof(CPairTracker)));
	// Either both blocks exist or neither is kept. m_native stays null after this return, which is
	// what the destructor tests before it touches anything.
	if (!worldBlock || !pairBlock)
	{
		Printer::logf(ELL_WARNING, "b2World: no memory for the world; it does nothing");
		MemFreeBox2D(worldBlock);
		MemFreeBox2D(pairBlock);
		return;
	}
	m_native = new (worldBlock) ::b2World(ToNative(g));
	m_pairs = new (pairBlock) CPairTracker(this, m_maxPairs);
	m_native->SetAllowSleeping(doSleep);
	m_native->SetContactListener(m_pairs);
	m_native->SetContactFilter(m_pairs);
	// Must come after m_native is set, because keepSpare() sends blocks to the heap while there is
	// no native world.
	reserveSpares();
	warmNativeWorld(*m_native);
	const b2BodyDef groundDef;
	// The ground is made by the ordinary path, so it needs the native world and the tracker in
	// place. destroyBody() refuses it; it goes with the body list in the destructor.
	m_ground = createBody(&groundDef);
}

CWorldCore::~CWorldCore()
{
	if (!m_native)
		return;
	// The library's world goes first: it frees its own objects and calls nobody back.
	m_native->~b2World();
	MemFreeBox2D(m_native);
	// Null from here on, so that keepSpare() frees any block handed to it instead of storing it
	// during the teardown.
	m_native = nullptr;
	while (b2Joint* joint = m_jointList)
	{
		m_jointList = joint->m_next;
		release(static_cast<b2RevoluteJoint*>(joint));
	}
	// Shapes are released before their body, because the list that reaches them hangs on the body
	// record.
	while (b2Body* body = m_bodyList)
	{
		m_bodyList = body->m_next;
		while (b2Shape* shape = body->m_shapeList)
		{
			body->m_shapeList = shape->m_next;
			releaseShape(shape);
		}
		release(body);
	}
	m_pairs->~CPairTracker();
	MemFreeBox2D(m_pairs);
	freeSpares();
}

// Hands out a kept block of exactly this size, or null if there is none. A spare block stores the
// pointer to the next spare in its own first bytes, so the lists need no memory of their own; the
// contents are therefore not zeroed for the taker.
void* CWorldCore::takeSpare(std::size_t size)
{
	for (SSpareList& list : m_spares)
		if (list.size == size && list.head)
		{
			void* block = list.head;
			list.head = *static_cast<void**>(block);
			--list.count;
			return block;
		}
	return nullptr;
}

// Stores a dead block for reuse, or frees it when the world is gone, no list suits the size or the
// list is full. The block must be at least as large as a pointer, and its object must already be
// destroyed, since its first bytes are overwritten.
void CWorldCore::keepSpare(void* block, std::size_t size)
{
	if (!block)
		return;
	SSpareList* kept = nullptr;
	// An exact size wins over an empty slot; the first empty slot is only remembered in case no
	// exact one follows. With slot sizes 96, 0, 0 a block of 160 bytes takes the second slot, and
	// the next block of 160 finds it by size.
	for (SSpareList& list : m_spares)
		if (list.size == size || (list.size == 0 && !kept))
		{
			kept = &list;
			if (list.size == size)
				break;
		}
	if (!m_native || !kept || kept->count >= kMaxSparesPerSize)
	{
		MemFreeBox2D(block);
		return;
	}
	// A slot stays bound to its size even when its list runs empty; only freeSpares() resets it.
	kept->size = size;
	*static_cast<void**>(block) = kept->head;
	kept->head = block;
	++kept->count;
}

void CWorldCore::reserveSpares()
{
	m_reserving = true;
	for (int i = 0; i < kWorldReservedBodies; ++i)
	{
		keepSpare(MemAllocBox2D(static_cast<int32>(sizeof(b2Body))), sizeof(b2Body));
		keepSpare(MemAllocBox2D(static_cast<int32>(sizeof(b2PolygonShape))), sizeof(b2PolygonShape));
	}
	for (int i = 0; i < kWorldReservedCircles; ++i)
		keepSpare(MemAllocBox2D(static_cast<int32>(sizeof(b2CircleShape))), sizeof(b2CircleShape));
	m_reserving = false;
}

void* CWorldCore::growSpares(std::size_t size)
{
	// One message per world, whichever size runs out first; later shortages are served from the
	// heap silently.
	if (!m_reserving && !m_growthReported && m_native)
	{
		Printer::logf(ELL_INFORMATION, "b2World: the world's spare blocks of %u bytes are used up; more come from the heap",
		              static_cast<unsigned>(size));
		m_growthReported = true;
	}
	return MemAllocBox2D(static_cast<int32>(size));
}

void CWorldCore::freeSpares()
{
	for (SSpareList& list : m_spares)
	{
		// The next pointer lies inside the block, so it has to be read before the block is freed.
		while (void* block = list.head)
		{
			list.head = *static_cast<void**>(block);
			MemFreeBox2D(block);
		}
		list = SSpareList();
	}
}

// Locks nest: with a depth of 2 the first unlock() leaves 1 and does nothing, and the second
// reaches 0 and destroys the queued bodies. A body pointer may be dead after this call if a
// callback asked for its destruction.
void CWorldCore::unlock()
{
	if (--m_lock == 0)
		flushPending();
}

// destroyBodyNow() locks and unlocks by itself, so its unlock() arrives here again; m_flushing
// turns that inner call away. Bodies queued by callbacks in the meantime are picked up by the
// outer loop, which reads the head anew each time.
void CWorldCore::flushPending()
{
	if (m_flushing)
		return;
	m_flushing = true;
	while (b2Body* body = m_pending)
	{
		// The body leaves the queue before it is destroyed, because its record is released by
		// destroyBodyNow().
		m_pending = body->m_pendingNext;
		body->m_pendingNext = nullptr;
		body->m_destroyPending = false;
		destroyBodyNow(body);
	}
	m_flushing = false;
}

bool CWorldCore::allowChange(const char* call) const
{
	if (m_lock == 0)
		return true;
	Printer::logf(ELL_WARNING, "%s: refused during a step or a physics callback", call);
	return false;
}

bool CWorldCore::acceptDefinition(const void* def, const char* call) const
{
	if (def)
		return allowChange(call);
	Printer::logf(ELL_WARNING, "%s: no definition", call);
	return false;
}

// m_dying closes the gap in which a body is being taken apart but still reachable from a callback:
// calls on it are refused although its record is still there.
bool CWorldCore::checkBody(const b2Body* body, const char* call) const
{
	if (body && body->m_core == this && !body->m_dying)
		return true;
	Printer::logf(ELL_WARNING, "%s: the body is null, being destroyed or of another world; refused", call);
	return false;
}

// Computed anew from the native transform at each call, so straight after a move or a step it
// already gives the new place.
void CWorldCore::ownBox(const b2Shape* shape, b2AABB* box) const
{
	shape->ComputeAABB(box, FromNative(native(shape->m_body)->GetTransform()));
}

// Takes the larger gap over both axes; a negative one means real overlap. With an upper bound of
// 2000, a box from 1990 to 2010 gives -10 and is still in range, while one from 2000 to 2020 gives
// 0 and is out: touching the edge does not count.
bool CWorldCore::inRange(const b2AABB& box) const
{
	const b2Vec2 d = b2Max(box.lowerBound - m_box.upperBound, m_box.lowerBound - box.upperBound);
	return b2Max(d.x, d.y) < 0.0f;
}

b2Body* CWorldCore::createBody(const b2BodyDef* def)
{
	const char* call = "b2World::CreateBody";
	if (!acceptDefinition(def, call))
		return nullptr;
	if (!validBodyDef(*def))
	{
		Printer::logf(ELL_WARNING, "%s: a position, angle, damping or mass is not finite or is negative; refused", call);
		return nullptr;
	}
	b2Body* body = allocate<b2Body>();
	if (!body)
	{
		Printer::logf(ELL_WARNING, "%s: no memory", call);
		return nullptr;
	}
	// The type follows from the mass alone: 0 makes a static body, anything above it a dynamic
	// one. setMass() keeps the same rule.
	const bool dynamic = def->massData.mass > 0.0f;
	::b2BodyDef nativeDef;
	nativeDef.type = dynamic ? b2_dynamicBody : b2_staticBody;
	nativeDef.position = ToNative(def->position);
	nativeDef.angle = def->angle;
	nativeDef.linearDamping = def->linearDamping;
	nativeDef.angularDamping = def->angularDamping;
	nativeDef.allowSleep = def->allowSleep;
	nativeDef.awake = !def->isSleeping;
	nativeDef.fixedRotation = def->fixedRotation;
	nativeDef.bullet = def->isBullet;
	// The way back from a native body to its record; freezeOutOfRange() relies on it for the
	// bodies it walks.
	nativeDef.userData.pointer = reinterpret_cast<uintptr_t>(body);

	body->m_core = this;
	body->m_native = m_native->CreateBody(&nativeDef);
	body->m_userData = def->userData;
	body->m_fixedRotation = def->fixedRotation;
	body->m_serial = m_nextSerial++;
	// A static body keeps the centre it was given but no mass or inertia; the dynamic case fills
	// those in below, before applyMass() reads them.
	body->m_massData = {0.0f, def->massData.center, 0.0f};
	if (dynamic)
	{
		body->m_massData.mass = def->massData.mass;
		body->m_massData.I = def->fixedRotation ? 0.0f : def->massData.I;
		applyMass(body);
	}
	body->m_next = m_bodyList;
	if (m_bodyList)
		m_bodyList->m_prev = body;
	m_bodyList = body;
	++m_bodyCount;
	return body;
}

// Works during a step or callback too, unlike the other changes: the body is then only marked and
// queued. Queued bodies are destroyed last in, first out.
void CWorldCore::destroyBody(b2Body* body)
{
	const char* call = "b2World::DestroyBody";
	// A second request for a queued body returns quietly. Queuing it twice would overwrite
	// m_pendingNext and break the chain.
	if (!checkBody(body, call) || body->m_destroyPending)
		return;
	if (body == m_ground)
	{
		Printer::logf(ELL_WARNING, "%s: the ground body stays with its world", call);
		return;
	}
	if (locked())
	{
		body->m_destroyPending = true;
		body->m_pendingNext = m_pending;
		m_pending = body;
		return;
	}
	destroyBodyNow(body);
}

// Takes the body apart in a fixed order: joints, pairs, native body, shape records, list links,
// the record itself. The listener hears of each joint and shape while it still exists, and the
// lock keeps its callbacks from changing the lists being walked.
void CWorldCore::destroyBodyNow(b2Body* body)
{
	body->m_dying = true;
	lock();
	// Reads the head anew each round, since destroyJointNow() unlinks the edge. No pairs are
	// repaired, as this body will not collide again.
	while (b2JointEdge* edge = body->m_jointList)
	{
		if (m_destructionListener)
			m_destructionListener->SayGoodbye(edge->joint);
		destroyJointNow(edge->joint, false);
	}
	for (b2Shape* shape = body->m_shapeList; shape; shape = shape->m_next)
	{
		if (m_destructionListener)
			m_destructionListener->SayGoodbye(shape);
		m_pairs->endShape(shape);
	}
	// freeze() has already given back the proxies of a frozen body; subtracting again would count
	// them twice.
	if (!body->m_frozen)
		m_proxyCount -= body->m_shapeCount;
	// The library can call the contact listener while it destroys the body's contacts, and its
	// fixtures point to the shape records, so those are released only afterwards.
	m_native->DestroyBody(native(body));
	while (b2Shape* shape = body->m_shapeList)
	{
		body->m_shapeList = shape->m_next;
		releaseShape(shape);
	}
	if (body->m_prev)
		body->m_prev->m_next = body->m_next;
	if (body->m_next)
		body->m_next->m_prev = body->m_prev;
	if (m_bodyList == body)
		m_bodyList = body->m_next;
	--m_bodyCount;
	release(body);
	unlock();
}

// Every refusal comes before the shape is linked or counted, so a refused call leaves the body as
// it was. Returns null as well when a callback during pairing asked for the body's destruction.
b2Shape* CWorldCore::createShape(b2Body* body, const b2ShapeDef* def)
{
	const char* call = "b2Body::CreateShape";
	if (!checkBody(body, call) || !acceptDefinition(def, call))
		return nullptr;
	if (body->m_destroyPending)
	{
		Printer::logf(ELL_WARNING, "%s: body %u waits for destruction; refused", call, body->m_serial);
		return nullptr;
	}
	if (!validShapeDef(*def))
	{
		Printer::logf(ELL_WARNING, "%s: friction, restitution or density is not finite or is negative; refused", call);
		return nullptr;
	}
	// Shapes of a frozen body take up no proxy, so the limit does not hold them back.
	if (!body->m_frozen && m_proxyCount >= m_maxProxies)
	{
		Printer::logf(ELL_WARNING, "%s: the world's %d proxies are all taken; refused", call, static_cast<int>(m_maxProxies));
		return nullptr;
	}

	::b2CircleShape circle;
	::b2PolygonShape polygon;
	// Points to one of the two locals above. They may end with this function because the library
	// clones the shape in CreateFixture.
	const ::b2Shape* nativeShape = nullptr;
	b2Shape* shape = nullptr;
	if (def->type == e_circleShape)
	{
		const b2CircleDef* circleDef = static_cast<const b2CircleDef*>(def);
		if (!circleDef->localPosition.IsValid() || !b2IsValid(circleDef->radius) || !(circleDef->radius > 0.0f))
		{
			Printer::logf(ELL_WARNING, "%s: a circle needs a finite position and a positive radius; refused", call);
			return nullptr;
		}
		b2CircleShape* made = allocate<b2CircleShape>();
		if (made)
		{
			made->m_localPosition = circleDef->localPosition;
			made->m_radius = circleDef->radius;
			circle.m_p = ToNative(circleDef->localPosition);
			circle.m_radius = circleDef->radius;
		}
		shape = made;
		nativeShape = &circle;
	}
	else if (def->type == e_polygonShape)
	{
		const b2PolygonDef* polygonDef = static_cast<const b2PolygonDef*>(def);
		SPolygonGeometry geometry;
		const char* reason = "";
		if (!BuildPolygonGeometry(polygonDef->vertices, polygonDef->vertexCount, &geometry, &reason))
		{
			Printer::logf(ELL_WARNING, "%s: %s (%d corners given); refused", call, reason, static_cast<int>(polygonDef->vertexCount));
			return nullptr;
		}
		b2PolygonShape* made = allocate<b2PolygonShape>();
		if (made)
		{
			// The record keeps the corners in the caller's order, while the native polygon gets
			// the counter-clockwise ones with matching normals. The two index orders can therefore
			// differ.
			made->m_vertexCount = geometry.count;
			for (int32 i = 0; i < geometry.count; ++i)
				made->m_vertices[i] = polygonDef->vertices[i];
			made->m_obb = geometry.obb;
			made->m_centroid = geometry.centroid;
			// Set directly: the library's own set-up would reorder and could assert. No skin: the
			// shapes meet where their corners say, as the game's data expects.
			polygon.m_count = geometry.count;
			for (int32 i = 0; i < geometry.count; ++i)
			{
				polygon.m_vertices[i] = ToNative(geometry.ccw[i]);
				polygon.m_normals[i] = ToNative(geometry.normals[i]);
			}
			polygon.m_centroid = ToNative(geometry.centroid);
			polygon.m_radius = 0.0f;
		}
		shape = made;
		nativeShape = &polygon;
	}
	else
	{
		Printer::logf(ELL_WARNING, "%s: unknown shape type %d; refused", call, static_cast<int>(def->type));
		return nullptr;
	}
	// Both branches leave shape null when allocation fails, so one test serves circle and polygon.
	if (!shape)
	{
		Printer::logf(ELL_WARNING, "%s: no memory", call);
		return nullptr;
	}

	shape->m_type = def->type;
	shape->m_body = body;
	shape->m_userData = def->userData;
	shape->m_filter = def->filter;
	shape->m_friction = def->friction;
	shape->m_restitution = def->restitution;
	shape->m_density = def->density;
	shape->m_isSensor = def->isSensor;

	::b2FixtureDef fixtureDef;
	fixtureDef.shape = nativeShape;
	fixtureDef.friction = def->friction;
	fixtureDef.restitution = def->restitution;
	// The body's mass stays what the caller set: the library would recompute it from densities.
	fixtureDef.density = 0.0f;
	fixtureDef.isSensor = def->isSensor;
	fixtureDef.userData.pointer = reinterpret_cast<uintptr_t>(shape);
	shape->m_native = native(body)->CreateFixture(&fixtureDef);
	shape->m_next = body->m_shapeList;
	body->m_shapeList = shape;
	++body->m_shapeCount;
	if (body->m_frozen)
		return shape;

	// Counted before freeze() can run, because that gives back all of m_shapeCount, the new shape
	// included. For a fourth shape that lands outside, the count goes up by 1 and then down by 4.
	++m_proxyCount;
	lock();
	b2AABB box;
	ownBox(shape, &box);
	if (!inRange(box))
		freeze(body);
	else
		m_pairs->pairShape(shape);
	// A callback that destroyed the body took the new shape with it.
	const bool gone = body->m_destroyPending;
	// May release the body and the shape, which is why the flag is read before this call and
	// neither is touched after it.
	unlock();
	return gone ? nullptr : shape;
}

void CWorldCore::destroyShape(b2Body* body, b2Shape* shape)
{
	const char* call = "b2Body::DestroyShape";
	if (!checkBody(body, call))
		return;
	if (!shape || shape->m_body != body)
	{
		Printer::logf(ELL_WARNING, "%s: the shape is null or of another body; refused", call);
		return;
	}
	if (!allowChange(call))
		return;
	lock();
	// The pairs end while shape and fixture both still exist, since ending them can report removed
	// points. The lock holds the body alive should such a callback ask for its destruction.
	m_pairs->endShape(shape);
	native(body)->DestroyFixture(native(shape));
	// The library recomputes the mass when a fixture goes; the caller's mass stays.
	if (native(body)->GetType() == b2_dynamicBody)
		applyMass(body);
	if (!body->m_frozen)
		--m_proxyCount;
	// The shape list is singly linked, so the walk looks for the pointer that leads to the shape.
	// It needs no end test: the check of m_body above means the shape is in this list.
	b2Shape** link = &body->m_shapeList;
	while (*link != shape)
		link = &(*link)->m_next;
	*link = shape->m_next;
	--body->m_shapeCount;
	releaseShape(shape);
	unlock();
}

// The cast must name the class the shape was allocated as, because the spare blocks are sorted by
// the size of the exact type.
void CWorldCore::releaseShape(b2Shape* shape)
{
	if (shape->m_type == e_circleShape)
		release(static_cast<b2CircleShape*>(shape));
	else
		release(static_cast<b2PolygonShape*>(shape));
}

// Makes revolute joints only, between two different bodies of this world that are not queued for
// destruction. Unless the joint lets its bodies collide, their existing pairs end at once.
b2Joint* CWorldCore::createJoint(const b2JointDef* def)
{
	const char* call = "b2World::CreateJoint";
	if (!acceptDefinition(def, call))
		return nullptr;
	if (def->type != e_revoluteJoint)
	{
		Printer::logf(ELL_WARNING, "%s: joint type %d is not made by this world; refused", call, static_cast<int>(def->type));
		return nullptr;
	}
	b2Body* body1 = def->body1;
	b2Body* body2 = def->body2;
	if (!checkBody(body1, call) || !checkBody(body2, call))
		return nullptr;
	if (body1 == body2 || body1->m_destroyPending || body2->m_destroyPending)
	{
		Printer::logf(ELL_WARNING, "%s: the bodies are one body or wait for destruction; refused", call);
		return nullptr;
	}
	const b2RevoluteJointDef* revoluteDef = static_cast<const b2RevoluteJointDef*>(def);
	if (!validRevoluteDef(*revoluteDef))
	{
		Printer::logf(ELL_WARNING, "%s: an anchor, angle, speed or torque is not finite, or the limits are crossed; refused", call);
		return nullptr;
	}
	b2RevoluteJoint* joint = allocate<b2RevoluteJoint>();
	if (!joint)
	{
		Printer::logf(ELL_WARNING, "%s: no memory", call);
		return nullptr;
	}
	::b2RevoluteJointDef nativeDef;
	nativeDef.bodyA = native(body1);
	nativeDef.bodyB = native(body2);
	nativeDef.collideConnected = def->collideConnected;
	nativeDef.localAnchorA = ToNative(revoluteDef->localAnchor1);
	nativeDef.localAnchorB = ToNative(revoluteDef->localAnchor2);
	nativeDef.referenceAngle = revoluteDef->referenceAngle;
	nativeDef.enableLimit = revoluteDef->enableLimit;
	nativeDef.lowerAngle = revoluteDef->lowerAngle;
	nativeDef.upperAngle = revoluteDef->upperAngle;
	nativeDef.enableMotor = revoluteDef->enableMotor;
	nativeDef.motorSpeed = revoluteDef->motorSpeed;
	nativeDef.maxMotorTorque = revoluteDef->maxMotorTorque;
	nativeDef.userData.pointer = reinterpret_cast<uintptr_t>(joint);

	joint->m_core = this;
	joint->m_native = m_native->CreateJoint(&nativeDef);
	joint->m_type = e_revoluteJoint;
	joint->m_body1 = body1;
	joint->m_body2 = body2;
	joint->m_userData = def->userData;
	joint->m_collideConnected = def->collideConnected;
	// Each edge sits in one body's list and names the body at the other end, so a walk over
	// body1's joints finds body2 and the reverse.
	joint->m_edge1.other = body2;
	joint->m_edge1.joint = joint;
	joint->m_edge2.other = body1;
	joint->m_edge2.joint = joint;
	pushEdge(&body1->m_jointList, &joint->m_edge1);
	pushEdge(&body2->m_jointList, &joint->m_edge2);
	joint->m_next = m_jointList;
	if (m_jointList)
		m_jointList->m_prev = joint;
	m_jointList = joint;
	++m_jointCount;
	if (def->collideConnected)
		return joint;
	lock();
	m_pairs->endBetween(body1, body2);
	// A callback that destroyed either body took the new joint with it.
	const bool gone = body1->m_destroyPending || body2->m_destroyPending;
	unlock();
	return gone ? nullptr : joint;
}

// The destruction listener is not told here; it hears only of joints that go because a body does.
void CWorldCore::destroyJoint(b2Joint* joint)
{
	const char* call = "b2World::DestroyJoint";
	if (!joint || joint->m_core != this)
	{
		Printer::logf(ELL_WARNING, "%s: the joint is null or of another world; refused", call);
		return;
	}
	if (!allowChange(call))
		return;
	lock();
	destroyJointNow(joint, true);
	unlock();
}

// Expects the world to be locked by its caller. With repairPairs set, bodies the joint kept apart
// are paired again once the joint has left both their lists.
void CWorldCore::destroyJointNow(b2Joint* joint, bool repairPairs)
{
	// Copied out first, as the record is released before the pairs are repaired.
	b2Body* body1 = joint->m_body1;
	b2Body* body2 = joint->m_body2;
	const bool collideConnected = joint->m_collideConnected;
	m_native->DestroyJoint(native(joint));
	unlinkEdge(&body1->m_jointList, &joint->m_edge1);
	unlinkEdge(&body2->m_jointList, &joint->m_edge2);
	if (joint->m_prev)
		joint->m_prev->m_next = joint->m_next;
	if (joint->m_next)
		joint->m_next->m_prev = joint->m_prev;
	if (m_jointList == joint)
		m_jointList = joint->m_next;
	--m_jointCount;
	release(static_cast<b2RevoluteJoint*>(joint));
	// The bodies may collide again: pair them at once, from the body with fewer shapes.
	if (repairPairs && !collideConnected)
		repair(body1->m_shapeCount <= body2->m_shapeCount ? body1 : body2);
}

// Begins pairs again for every shape of the body, and has the library look for its contacts too,
// so that both sides agree. Frozen and queued bodies are left out.
void CWorldCore::repair(b2Body* body)
{
	if (body->m_frozen || body->m_destroyPending)
		return;
	touch(body);
	for (b2Shape* shape = body->m_shapeList; shape; shape = shape->m_next)
		m_pairs->pairShape(shape);
}

void CWorldCore::touch(b2Body* body)
{
	// The library finds contacts for touched proxies at the start of the next step only once
	// something moved; moving the body onto itself tells it so.
	::b2Body* nativeBody = native(body);
	for (::b2Fixture* fixture = nativeBody->GetFixtureList(); fixture; fixture = fixture->GetNext())
		fixture->Refilter();
	nativeBody->SetTransform(nativeBody->GetPosition(), nativeBody->GetAngle());
}

// Hands the record's mass to the library. m_massData holds the inertia about the centre: mass 2,
// centre (3, 0) and inertia 5 are passed as 5 + 2 * 9 = 23, from which the library takes 18 off
// again.
void CWorldCore::applyMass(b2Body* body)
{
	const b2MassData& m = body->m_massData;
	::b2MassData data;
	data.mass = m.mass;
	data.center = ToNative(m.center);
	// The library takes the inertia about the body's origin and shifts it back to the centre.
	data.I = m.I + m.mass * ::b2Dot(data.center, data.center);
	// Repeats the library's subtraction, which must leave something positive. With mass 1, a
	// centre 10000 away and inertia 0.5, the sum rounds to 100000000 in single precision and the
	// 0.5 is gone; passing 0 then avoids the library's assertion.
	if (m.I > 0.0f && !(data.I - data.mass * ::b2Dot(data.center, data.center) > 0.0f))
	{
		Printer::logf(ELL_WARNING, "b2Body::SetMass: body %u's inertia is lost in its centre's offset; it will not turn",
		              body->m_serial);
		data.I = 0.0f;
	}
	else if (!(m.I > 0.0f))
		data.I = 0.0f;
	native(body)->SetMassData(&data);
}

// Pairs begun under the old type end first and begin anew under the new one, which asks the
// contact filter again. The mass follows SetType, because the library resets it there and ignores
// mass data for a body that is not dynamic.
void CWorldCore::switchType(b2Body* body, bool dynamic)
{
	m_pairs->endBody(body);
	native(body)->SetType(dynamic ? b2_dynamicBody : b2_staticBody);
	if (dynamic)
		applyMass(body);
	// Checked after endBody(), whose callbacks may have queued the body for destruction.
	if (body->m_frozen || body->m_destroyPending)
		return;
	touch(body);
	for (b2Shape* shape = body->m_shapeList; shape; shape = shape->m_next)
		m_pairs->pairShape(shape);
}

void CWorldCore::setMass(b2Body* body, const b2MassData* massData, const char* call)
{
	if (!checkBody(body, call))
		return;
	if (!massData || !validMass(*massData))
	{
		Printer::logf(ELL_WARNING, "%s: the mass data is missing, not finite or negative; refused", call);
		return;
	}
	if (!allowChange(call))
		return;
	const bool dynamic = massData->mass > 0.0f;
	// Stored before the type may change, since switchType() has applyMass() read the new values
	// from here.
	body->m_massData = {0.0f, massData->center, 0.0f};
	if (dynamic)
	{
		body->m_massData.mass = massData->mass;
		body->m_massData.I = body->m_fixedRotation ? 0.0f : massData->I;
	}
	lock();
	// Going from mass 5 to 0 or back changes the type and pairs the body anew; going from 5 to 8
	// only passes on the new mass and leaves the pairs alone.
	if (dynamic != (native(body)->GetType() == b2_dynamicBody))
		switchType(body, dynamic);
	else if (dynamic)
		applyMass(body);
	unlock();
}

// Adds up the shapes' masses in double precision and passes the result to setMass(), which also
// makes the lock check. A body whose shapes have no density ends up with mass 0 and so becomes
// static.
void CWorldCore::setMassFromShapes(b2Body* body)
{
	double mass = 0.0, cx = 0.0, cy = 0.0, inertia = 0.0;
	if (!checkBody(body, "b2Body::SetMassFromShapes"))
		return;
	for (const b2Shape* shape = body->m_shapeList; shape; shape = shape->m_next)
	{
		if (shape->m_density == 0.0f)
			continue;
		b2MassData part;
		shape->ComputeMass(&part);
		mass += part.mass;
		cx += static_cast<double>(part.mass) * part.center.x;
		cy += static_cast<double>(part.mass) * part.center.y;
		inertia += part.I;
	}
	b2MassData result = {0.0f, b2Vec2(), 0.0f};
	if (mass > 0.0)
	{
		cx /= mass;
		cy /= mass;
		// Moves the summed inertia from the body's origin to the common centre. Point masses 1 at
		// x = 0 and 3 at x = 4 give a centre of 12 / 4 = 3 and an inertia of 48 - 4 * 9 = 12.
		// Rounding can push the result below zero, which is then taken as 0.
		const double aboutCenter = inertia - mass * (cx * cx + cy * cy);
		result.mass = static_cast<float32>(mass);
		result.center.Set(static_cast<float32>(cx), static_cast<float32>(cy));
		result.I = aboutCenter > 0.0 ? static_cast<float32>(aboutCenter) : 0.0f;
	}
	setMass(body, &result, "b2Body::SetMassFromShapes");
}

// One shape outside is enough, even if the others are still in the box. A body without shapes is
// never out of range.
bool CWorldCore::outOfRange(const b2Body* body) const
{
	for (const b2Shape* shape = body->m_shapeList; shape; shape = shape->m_next)
	{
		b2AABB box;
		ownBox(shape, &box);
		if (!inRange(box))
			return true;
	}
	return false;
}

// Returns true only if the body was moved and stayed in the world box. When the new place is
// outside, the move still happens, but the body is frozen there and false comes back.
bool CWorldCore::setXForm(b2Body* body, const b2Vec2& position, float32 angle)
{
	const char* call = "b2Body::SetXForm";
	if (!checkBody(body, call))
		return false;
	if (!position.IsValid() || !b2IsValid(angle))
	{
		Printer::logf(ELL_WARNING, "%s: the position or angle is not finite; refused", call);
		return false;
	}
	if (body->m_frozen || !allowChange(call))
		return false;
	lock();
	native(body)->SetTransform(ToNative(position), angle);
	bool moved = true;
	if (outOfRange(body))
	{
		freeze(body);
		moved = false;
	}
	else if (!body->m_destroyPending)
	{
		for (b2Shape* shape = body->m_shapeList; shape; shape = shape->m_next)
			m_pairs->refreshShape(shape);
	}
	unlock();
	return moved;
}

// Ends the body's pairs, stops it and disables it, which takes its proxies out of the library. The
// flag and the count are set before the listener runs, so a callback sees the finished state; if
// it destroys the body, that waits for the outermost unlock.
void CWorldCore::freeze(b2Body* body)
{
	const ::b2Vec2& p = native(body)->GetPosition();
	Printer::logf(ELL_WARNING, "b2World: body %u left the world box at (%g, %g); it is frozen", body->m_serial, p.x, p.y);
	lock();
	m_pairs->endBody(body);
	::b2Body* nativeBody = native(body);
	nativeBody->SetLinearVelocity(::b2Vec2(0.0f, 0.0f));
	nativeBody->SetAngularVelocity(0.0f);
	nativeBody->SetEnabled(false);
	body->m_frozen = true;
	m_proxyCount -= body->m_shapeCount;
	if (m_boundaryListener)
		m_boundaryListener->Violation(body);
	unlock();
}

void CWorldCore::freezeOutOfRange()
{
	// Only bodies the step moved can have left; freezing keeps the library's list as it is.
	for (::b2Body* nativeBody = m_native->GetBodyList(); nativeBody; nativeBody = nativeBody->GetNext())
	{
		if (nativeBody->GetType() != b2_dynamicBody || !nativeBody->IsAwake())
			continue;
		b2Body* body = reinterpret_cast<b2Body*>(nativeBody->GetUserData().pointer);
		// A body queued by a callback during the step is skipped: it goes at the end of the step,
		// so no violation is reported for it.
		if (!body->m_frozen && !body->m_destroyPending && outOfRange(body))
			freeze(body);
	}
}

// A time step of 0 is allowed and still runs the whole sequence. Callbacks from any of its parts
// find the world locked, and bodies they destroy stay valid until the last line.
void CWorldCore::step(float32 timeStep, int32 iterations)
{
	const char* call = "b2World::Step";
	if (!b2IsValid(timeStep) || timeStep < 0.0f || iterations < 0)
	{
		Printer::logf(ELL_WARNING, "%s: the time step is not finite or is negative, or the iterations are; refused", call);
		return;
	}
	if (!allowChange(call))
		return;
	lock();
	++m_step;
	// The inverse is 50 for a step of 0.02; a step of 0 gives 0 rather than a division by zero.
	m_invDt = timeStep > 0.0f ? 1.0f / timeStep : 0.0f;
	m_pairs->reportSensors(m_step);
	// The one iteration count serves for both velocity and position iterations.
	m_native->Step(timeStep, iterations, iterations);
	freezeOutOfRange();
	// Comes after the freezing, so bodies that just left the box have already lost their pairs.
	m_pairs->updateAfterStep();
	unlock();
}

// Writes at most maxCount shapes and returns how many; a full array does not tell whether more
// would have matched. Shapes of frozen bodies are not found, as they have no proxies.
int32 CWorldCore::query(const b2AABB& aabb, b2Shape** shapes, int32 maxCount) const
{
	if (!shapes || maxCount <= 0)
		return 0;
	if (!aabb.IsValid())
	{
		Printer::logf(ELL_WARNING, "b2World::Query: the box is not finite or is inside out");
		return 0;
	}
	class CCollect : public ::b2QueryCallback
	{
	public:
		CCollect(const CWorldCore* core, const b2AABB& box, b2Shape** out, int32 max)
			: m_core(core), m_box(box), m_out(out), m_max(max)
		{
		}
		bool ReportFixture(::b2Fixture* fixture) override
		{
			// The library searches widened boxes and so offers shapes that are merely near; the
			// shape's own box decides.
			b2Shape* shape = shapeOf(fixture);
			b2AABB own;
			m_core->ownBox(shape, &own);
			if (b2TestOverlap(own, m_box))
				m_out[m_count++] = shape;
			// False stops the library's search. With room for 2, the second hit makes this 2 < 2
			// and nothing is written past the array.
			return m_count < m_max;
		}
		int32 m_count = 0;

	private:
		const CWorldCore* m_core;
		b2AABB m_box;
		b2Shape** m_out;
		int32 m_max;
	};
	CCollect collect(this, aabb, shapes, maxCount);
	m_native->QueryAABB(&collect, ToNative(aabb));
	return collect.m_count;
}

// The filter's answer is kept for as long as a pair lives, so the shape's pairs are ended and
// begun again to have it asked anew.
void CWorldCore::refilter(b2Shape* shape)
{
	const char* call = "b2World::Refilter";
	if (!shape || !checkBody(shape->m_body, call) || !allowChange(call))
		return;
	b2Body* body = shape->m_body;
	if (body->m_frozen || body->m_destroyPending)
		return;
	lock();
	m_pairs->endShape(shape);
	m_pairs->pairShape(shape);
	unlock();
}

} // namespace physics

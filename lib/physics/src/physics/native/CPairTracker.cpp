/*
 * Keeps one record for each pair of shapes whose own boxes overlap, and turns the library's
 * contacts into Add, Persist, Remove and Result calls. Records are made by create, which asks the
 * filter once and stores its answer, and are retired by end into a free list. In a step,
 * reportSensors sets the step number and collides sensors itself, PreSolve, EndContact and
 * PostSolve report solid contacts, and updateAfterStep drops separated pairs and adopts new ones.
 * Each record remembers the points the listener knows of, which is how report tells new points
 * from lasting ones.
 */
#include "physics/native/CPairTracker.h"

#include <cmath>

#include "lumora/os/Printer.h"
#include "physics/WorldReserve.h"
#include "physics/native/CWorldCore.h"

namespace physics
{

using lumora::ELL_INFORMATION;
using lumora::ELL_WARNING;
using lumora::os::Printer;

namespace
{

// A sleeping body as the step sees it: a static body never sleeps, so its partner keeps reporting.
bool asleep(const b2Body* body)
{
	const ::b2Body* nativeBody = CWorldCore::native(body);
	return nativeBody->GetType() == b2_dynamicBody && !nativeBody->IsAwake();
}

// The point's id as seen from the pair's shape 1.
uint32 keyFor(::b2ContactID id, bool flipped)
{
	if (flipped)
	{
		// The copy keeps the old values while the fields are overwritten. Feature and key share
		// storage in the library's id, so the swap changes the key: indices (1, 3) become (3, 1).
		const ::b2ContactFeature f = id.cf;
		id.cf.indexA = f.indexB;
		id.cf.indexB = f.indexA;
		id.cf.typeA = f.typeB;
		id.cf.typeB = f.typeA;
	}
	return id.key;
}

b2Vec2 velocityAt(const b2Body* body, const ::b2Vec2& point)
{
	return FromNative(CWorldCore::native(body)->GetLinearVelocityFromWorldPoint(point));
}

} // namespace

// Pairs one shape with the shapes the library's tree finds around its box.
class CPairTracker::CQueryPairing : public ::b2QueryCallback
{
public:
	CQueryPairing(CPairTracker* tracker, b2Shape* shape) : m_tracker(tracker), m_shape(shape)
	{
		// The box is read once, so the shape must not move while the query runs.
		m_tracker->m_core->ownBox(shape, &m_box);
	}

	const b2AABB& box() const { return m_box; }

	// Answering true keeps the library's query going; false would end it with later neighbours
	// unpaired.
	bool ReportFixture(::b2Fixture* fixture) override
	{
		b2Shape* other = CWorldCore::shapeOf(fixture);
		// The find test keeps a pair that already exists from being linked a second time.
		if (other == m_shape || !m_tracker->eligible(m_shape, other) || m_tracker->find(m_shape, other))
			return true;
		// The library's tree stores enlarged boxes, so a shape it reports may still be apart; the
		// shapes' own boxes decide.
		b2AABB otherBox;
		m_tracker->m_core->ownBox(other, &otherBox);
		if (!b2TestOverlap(m_box, otherBox))
			return true;
		// The library's contact puts the polygon first; the pair does too, so its order rarely flips.
		if (m_shape->GetType() == e_circleShape && other->GetType() == e_polygonShape)
			m_tracker->create(other, m_shape);
		else
			m_tracker->create(m_shape, other);
		return true;
	}

private:
	CPairTracker* m_tracker;
	b2Shape* m_shape;
	b2AABB m_box;
};

CPairTracker::CPairTracker(CWorldCore* core, int32 maxPairs) : m_core(core), m_maxPairs(maxPairs)
{
	// The pairs of a busy town at its high, taken now rather than one by one in play.
	const int32 reserved = maxPairs < kWorldReservedPairs ? maxPairs : kWorldReservedPairs;
	// Running out of memory only ends the reservation early: create falls back to single
	// allocations once the free list is empty.
	for (int32 i = 0; i < reserved; ++i)
	{
		void* block = MemAllocBox2D(static_cast<int32>(sizeof(SPairRecord)));
		if (!block)
			break;
		SPairRecord* pair = new (block) SPairRecord();
		pair->next = m_free;
		m_free = pair;
	}
}

CPairTracker::~CPairTracker()
{
	// Live and free records both come from MemAllocBox2D, so both lists are walked. The next
	// pointer is read before its record is freed.
	for (SPairRecord* lists[2] = {m_list, m_free}; SPairRecord* head : lists)
	{
		while (head)
		{
			SPairRecord* next = head->next;
			head->~SPairRecord();
			MemFreeBox2D(head);
			head = next;
		}
	}
}

// Walks only a's own pairs, and finds the record whichever of the two shapes is its shape 1.
SPairRecord* CPairTracker::find(const b2Shape* a, const b2Shape* b) const
{
	for (SPairRecord* pair = a->m_pairs; pair; pair = pair->edge[pair->side(a)].next)
	{
		if (pair->other(a) == b)
			return pair;
	}
	return nullptr;
}

bool CPairTracker::overlap(const b2Shape* a, const b2Shape* b) const
{
	b2AABB boxA, boxB;
	m_core->ownBox(a, &boxA);
	m_core->ownBox(b, &boxB);
	return b2TestOverlap(boxA, boxB);
}

bool CPairTracker::eligible(const b2Shape* a, const b2Shape* b) const
{
	const b2Body* bodyA = a->m_body;
	const b2Body* bodyB = b->m_body;
	if (bodyA == bodyB || bodyA->m_frozen || bodyB->m_frozen || bodyA->m_destroyPending || bodyB->m_destroyPending ||
	    bodyA->m_dying || bodyB->m_dying)
		return false;
	// At least one body must be dynamic, which rules out two static bodies.
	if (CWorldCore::native(bodyA)->GetType() != b2_dynamicBody && CWorldCore::native(bodyB)->GetType() != b2_dynamicBody)
		return false;
	for (const b2JointEdge* edge = bodyA->m_jointList; edge; edge = edge->next)
	{
		// A single joint that forbids collision is enough, even if another joint between the same
		// bodies allows it.
		if (edge->other == bodyB && !edge->joint->GetCollideConnected())
			return false;
	}
	return true;
}

bool CPairTracker::muted(const SPairRecord* pair) const
{
	// A body destroyed inside the step is not reported again until its goodbyes.
	return pair->shape[0]->m_body->m_destroyPending || pair->shape[1]->m_body->m_destroyPending;
}

// Puts the record at the head of three lists: one for each of its shapes and the tracker's own.
// The edge index is looked up per record, since a shape can be side 0 in one pair and side 1 in
// another.
void CPairTracker::link(SPairRecord* pair)
{
	for (int side = 0; side < 2; ++side)
	{
		b2Shape* shape = pair->shape[side];
		pair->edge[side].prev = nullptr;
		pair->edge[side].next = shape->m_pairs;
		if (shape->m_pairs)
			shape->m_pairs->edge[shape->m_pairs->side(shape)].prev = pair;
		shape->m_pairs = pair;
	}
	pair->prev = nullptr;
	pair->next = m_list;
	if (m_list)
		m_list->prev = pair;
	m_list = pair;
	++m_count;
}

// Undoes link in all three lists but leaves the record's own pointers stale, so a caller that is
// walking a list must have read the next record beforehand.
void CPairTracker::unlink(SPairRecord* pair)
{
	for (int side = 0; side < 2; ++side)
	{
		b2Shape* shape = pair->shape[side];
		SPairRecord* prev = pair->edge[side].prev;
		SPairRecord* next = pair->edge[side].next;
		if (prev)
			prev->edge[prev->side(shape)].next = next;
		else
			shape->m_pairs = next;
		if (next)
			next->edge[next->side(shape)].prev = prev;
	}
	if (pair->prev)
		pair->prev->next = pair->next;
	else
		m_list = pair->next;
	if (pair->next)
		pair->next->prev = pair->prev;
	--m_count;
}

SPairRecord* CPairTracker::create(b2Shape* shape1, b2Shape* shape2)
{
	// The flag keeps a crowded world from logging every refused overlap. A refused overlap has no
	// record, so PreSolve disables its contact.
	if (m_count >= m_maxPairs)
	{
		if (!m_limitReported)
			Printer::logf(ELL_WARNING, "b2World: the world's %d pairs are all taken; further overlaps get no contact",
			              static_cast<int>(m_maxPairs));
		m_limitReported = true;
		return nullptr;
	}
	// A record from the free list still holds its last pair's points and stamp, which is why it is
	// reset to a fresh SPairRecord before being filled in.
	SPairRecord* pair = m_free;
	if (pair)
		m_free = pair->next;
	else
	{
		if (!m_growthReported)
			Printer::logf(ELL_INFORMATION, "b2World: the reserved pairs are used up; more come from the heap");
		m_growthReported = true;
		void* block = MemAllocBox2D(static_cast<int32>(sizeof(SPairRecord)));
		if (!block)
		{
			Printer::logf(ELL_WARNING, "b2World: no memory for a pair; the overlap gets no contact");
			return nullptr;
		}
		pair = new (block) SPairRecord();
	}
	*pair = SPairRecord();
	pair->shape[0] = shape1;
	pair->shape[1] = shape2;
	pair->sensor = shape1->m_isSensor || shape2->m_isSensor;
	link(pair);
	// The lock covers the filter call, so a filter that tries to change the world's structure
	// meets a locked world. The record is already linked by then and find can see it.
	m_core->lock();
	pair->collide = m_core->filter()->ShouldCollide(shape1, shape2);
	m_core->unlock();
	return pair;
}

void CPairTracker::removeAll(SPairRecord* pair)
{
	physics::b2ContactListener* listener = m_core->listener();
	while (pair->pointCount > 0)
	{
		// The point is copied and the count lowered before the callback, so the record no longer
		// lists a point while the listener hears of its removal.
		const STrackedPoint gone = pair->points[--pair->pointCount];
		if (listener)
			listener->Remove(&gone.point);
	}
}

// Sends the outstanding Remove calls, unlinks the record and hands it to the free list. The pair's
// next pointer then leads into that free list, so loops over pairs must save their successor
// first. A muted pair goes without any Remove.
void CPairTracker::end(SPairRecord* pair)
{
	if (!muted(pair))
	{
		m_core->lock();
		removeAll(pair);
		m_core->unlock();
	}
	unlink(pair);
	pair->next = m_free;
	m_free = pair;
}

void CPairTracker::endShape(b2Shape* shape)
{
	// end unlinks the head each time, so the loop stops when the shape has no pairs left.
	while (SPairRecord* pair = shape->m_pairs)
		end(pair);
}

void CPairTracker::endBody(b2Body* body)
{
	for (b2Shape* shape = body->m_shapeList; shape; shape = shape->m_next)
		endShape(shape);
}

void CPairTracker::endBetween(b2Body* body1, b2Body* body2)
{
	for (b2Shape* shape = body1->m_shapeList; shape; shape = shape->m_next)
	{
		SPairRecord* pair = shape->m_pairs;
		while (pair)
		{
			// Read before end, which would redirect the links of this record.
			SPairRecord* next = pair->edge[pair->side(shape)].next;
			if (pair->other(shape)->m_body == body2)
				end(pair);
			pair = next;
		}
	}
}

void CPairTracker::pairShape(b2Shape* shape)
{
	// eligible would turn down every partner of such a body, so the query is skipped.
	if (shape->m_body->m_frozen || shape->m_body->m_destroyPending)
		return;
	CQueryPairing pairing(this, shape);
	m_core->nativeWorld()->QueryAABB(&pairing, ToNative(pairing.box()));
}

// Ends the pairs whose boxes have parted, then searches for new ones. Pairs that still overlap are
// passed over by find in the search, so they keep their points and the filter is not asked again.
void CPairTracker::refreshShape(b2Shape* shape)
{
	SPairRecord* pair = shape->m_pairs;
	while (pair)
	{
		SPairRecord* next = pair->edge[pair->side(shape)].next;
		if (!overlap(pair->shape[0], pair->shape[1]))
			end(pair);
		pair = next;
	}
	pairShape(shape);
}

// Writes one entry per manifold point to out, which needs room for the library's maximum of two.
// When flipped, the library's A is the pair's shape 2, so the normal and the key are turned round
// to be seen from shape 1.
int32 CPairTracker::sample(const SPairRecord* pair, const ::b2Manifold& manifold, const ::b2WorldManifold& world,
                           bool flipped, STrackedPoint* out) const
{
	const b2Shape* shape1 = pair->shape[0];
	const b2Shape* shape2 = pair->shape[1];
	const b2Vec2 normal = flipped ? -FromNative(world.normal) : FromNative(world.normal);
	// Friction 0.2 against 0.8 gives 0.4, and a frictionless shape makes the contact frictionless;
	// for restitution the larger value wins, so 0 against 0.5 gives 0.5.
	const float32 friction = std::sqrt(shape1->m_friction * shape2->m_friction);
	const float32 restitution = b2Max(shape1->m_restitution, shape2->m_restitution);
	for (int32 i = 0; i < manifold.pointCount; ++i)
	{
		b2ContactPoint& point = out[i].point;
		out[i].key = keyFor(manifold.points[i].id, flipped);
		point.shape1 = const_cast<b2Shape*>(shape1);
		point.shape2 = const_cast<b2Shape*>(shape2);
		point.position = FromNative(world.points[i]);
		point.velocity = velocityAt(shape2->m_body, world.points[i]) - velocityAt(shape1->m_body, world.points[i]);
		point.normal = normal;
		point.separation = world.separations[i];
		point.friction = friction;
		point.restitution = restitution;
		point.id.key = out[i].key;
	}
	return manifold.pointCount;
}

// Matches the stored points with the new ones by key: first Remove for those that went, then Add
// or Persist for the rest. Stored keys 7 and 9 against new keys 9 and 12 give Remove for 7,
// Persist for 9 and Add for 12. Removing first leaves only points that are also in the new set, so
// the stored count cannot pass the new one.
void CPairTracker::report(SPairRecord* pair, const STrackedPoint* points, int32 count, bool persist)
{
	// The pair's points are those the listener was told of; a callback that destroys a body stops
	// the telling, and the points left go with the body's goodbyes.
	physics::b2ContactListener* listener = m_core->listener();
	for (int32 k = 0; k < pair->pointCount;)
	{
		int32 i = 0;
		while (i < count && points[i].key != pair->points[k].key)
			++i;
		if (i < count || muted(pair))
		{
			++k;
			continue;
		}
		const STrackedPoint gone = pair->points[k];
		// The last point fills the gap and k stays put, so the moved point is checked next.
		pair->points[k] = pair->points[--pair->pointCount];
		if (listener)
			listener->Remove(&gone.point);
	}
	for (int32 i = 0; i < count && !muted(pair); ++i)
	{
		int32 k = 0;
		while (k < pair->pointCount && pair->points[k].key != points[i].key)
			++k;
		const bool known = k < pair->pointCount;
		// For an unknown key k equals the count, so this writes the first free slot. A known point
		// is refreshed even when no Persist follows.
		pair->points[k] = points[i];
		if (!known)
			++pair->pointCount;
		if (!listener)
			continue;
		if (!known)
			listener->Add(&pair->points[k].point);
		else if (persist)
			listener->Persist(&pair->points[k].point);
	}
}

void CPairTracker::reportSensors(uint32 step)
{
	// PreSolve and updateAfterStep compare pair stamps with this number, so it must be set before
	// the library's step. Set later, pairs already persisted in PreSolve would look untouched and
	// be persisted again.
	m_step = step;
	for (SPairRecord* pair = m_list; pair; pair = pair->next)
	{
		if (!pair->sensor || !pair->collide || muted(pair))
			continue;
		const b2Body* body1 = pair->shape[0]->m_body;
		const b2Body* body2 = pair->shape[1]->m_body;
		// With both asleep the points stay stored and silent. A static partner does not count as
		// asleep, so a sensor touching one keeps reporting.
		if (asleep(body1) && asleep(body2))
			continue;
		// The library gives sensors no points: collide the shapes here, the polygon first.
		::b2Fixture* fixtureA = CWorldCore::native(pair->shape[0]);
		::b2Fixture* fixtureB = CWorldCore::native(pair->shape[1]);
		// The library's polygon and circle routine takes the polygon first. The fixtures are
		// swapped only for the calculation; sample turns the result back to the pair's order.
		const bool flipped = fixtureA->GetType() == ::b2Shape::e_circle && fixtureB->GetType() == ::b2Shape::e_polygon;
		if (flipped)
			std::swap(fixtureA, fixtureB);
		const ::b2Transform& xfA = fixtureA->GetBody()->GetTransform();
		const ::b2Transform& xfB = fixtureB->GetBody()->GetTransform();
		::b2Shape* shapeA = fixtureA->GetShape();
		::b2Shape* shapeB = fixtureB->GetShape();
		::b2Manifold manifold;
		manifold.pointCount = 0;
		// After the swap a circle in A means that B is a circle too, which makes both casts valid.
		if (shapeA->GetType() == ::b2Shape::e_circle)
			::b2CollideCircles(&manifold, static_cast<::b2CircleShape*>(shapeA), xfA, static_cast<::b2CircleShape*>(shapeB), xfB);
		else if (shapeB->GetType() == ::b2Shape::e_circle)
			::b2CollidePolygonAndCircle(&manifold, static_cast<::b2PolygonShape*>(shapeA), xfA,
			                            static_cast<::b2CircleShape*>(shapeB), xfB);
		else
			::b2CollidePolygons(&manifold, static_cast<::b2PolygonShape*>(shapeA), xfA,
			                    static_cast<::b2PolygonShape*>(shapeB), xfB);
		::b2WorldManifold world;
		world.Initialize(&manifold, xfA, shapeA->m_radius, xfB, shapeB->m_radius);
		STrackedPoint points[2];
		const int32 count = sample(pair, manifold, world, flipped, points);
		// Locked by hand, because these callbacks are started here and not by the library.
		m_core->lock();
		report(pair, points, count, true);
		m_core->unlock();
		pair->stamp = m_step;
	}
}

void CPairTracker::updateAfterStep()
{
	physics::b2ContactListener* listener = m_core->listener();
	SPairRecord* pair = m_list;
	while (pair)
	{
		// Saved first, because end moves the record to the free list.
		SPairRecord* next = pair->next;
		if (muted(pair))
		{
			pair = next;
			continue;
		}
		// The library's enlarged boxes can keep a contact alive after the shapes' own boxes have
		// parted, so separation is tested here for every pair that is not muted.
		if (!overlap(pair->shape[0], pair->shape[1]))
		{
			end(pair);
			pair = next;
			continue;
		}
		// The library does not revisit a sleeping body resting on a static one; its points last.
		const bool restingOnStatic = !pair->sensor && pair->pointCount > 0 && pair->stamp != m_step &&
		                             !(asleep(pair->shape[0]->m_body) && asleep(pair->shape[1]->m_body));
		if (restingOnStatic && listener)
		{
			for (int32 i = 0; i < pair->pointCount; ++i)
				listener->Persist(&pair->points[i].point);
			pair->stamp = m_step;
		}
		pair = next;
	}
	// A contact that began during the step had no record, so PreSolve disabled it. The record made
	// here, if the filter agrees, lets it collide from the next step on.
	for (::b2Contact* contact = m_core->nativeWorld()->GetContactList(); contact; contact = contact->GetNext())
	{
		b2Shape* shapeA = CWorldCore::shapeOf(contact->GetFixtureA());
		b2Shape* shapeB = CWorldCore::shapeOf(contact->GetFixtureB());
		if (find(shapeA, shapeB) || !eligible(shapeA, shapeB) || !overlap(shapeA, shapeB))
			continue;
		create(shapeA, shapeB);
	}
}

bool CPairTracker::ShouldCollide(::b2Fixture*, ::b2Fixture*)
{
	// The library keeps a contact for every near pair; the caller's filter decides per pair.
	return true;
}

void CPairTracker::PreSolve(::b2Contact* contact, const ::b2Manifold*)
{
	b2Shape* shapeA = CWorldCore::shapeOf(contact->GetFixtureA());
	b2Shape* shapeB = CWorldCore::shapeOf(contact->GetFixtureB());
	SPairRecord* pair = find(shapeA, shapeB);
	// The library enables a contact again each time it updates it, so a refused pair must be
	// disabled on every call.
	if (!pair || !pair->collide)
	{
		contact->SetEnabled(false);
		return;
	}
	// The contact stays enabled: the bodies still push each other, only the reports stop.
	if (muted(pair))
		return;
	// The pair may have been made in the other order than the library's contact, for instance by a
	// query around shape B.
	const bool flipped = pair->shape[0] != shapeA;
	::b2WorldManifold world;
	contact->GetWorldManifold(&world);
	STrackedPoint points[2];
	const int32 count = sample(pair, *contact->GetManifold(), world, flipped, points);
	// With continuous physics the library may evaluate a contact twice in one step: report the
	// points that came or went, but persist each point once per step.
	const bool persist = pair->stamp != m_step;
	pair->stamp = m_step;
	report(pair, points, count, persist);
}

void CPairTracker::EndContact(::b2Contact* contact)
{
	SPairRecord* pair = find(CWorldCore::shapeOf(contact->GetFixtureA()), CWorldCore::shapeOf(contact->GetFixtureB()));
	// Sensor points belong to reportSensors, which finds by itself that they have gone.
	if (!pair || pair->sensor || muted(pair))
		return;
	pair->stamp = m_step;
	// Only the points go. The record stays while the boxes overlap, so a new touch does not ask
	// the filter again.
	removeAll(pair);
}

void CPairTracker::PostSolve(::b2Contact* contact, const ::b2ContactImpulse* impulse)
{
	physics::b2ContactListener* listener = m_core->listener();
	b2Shape* shapeA = CWorldCore::shapeOf(contact->GetFixtureA());
	b2Shape* shapeB = CWorldCore::shapeOf(contact->GetFixtureB());
	SPairRecord* pair = find(shapeA, shapeB);
	if (!listener || !pair || !pair->collide || muted(pair))
		return;
	const bool flipped = pair->shape[0] != shapeA;
	::b2WorldManifold world;
	contact->GetWorldManifold(&world);
	const ::b2Manifold* manifold = contact->GetManifold();
	// Bounded by both counts, since each impulse is matched with the manifold point of the same
	// index.
	for (int32 i = 0; i < impulse->count && i < manifold->pointCount; ++i)
	{
		// Lives on the stack for one callback, so a listener that needs the result later must copy
		// it.
		b2ContactResult result;
		result.shape1 = pair->shape[0];
		result.shape2 = pair->shape[1];
		result.position = FromNative(world.points[i]);
		result.normal = flipped ? -FromNative(world.normal) : FromNative(world.normal);
		result.normalImpulse = impulse->normalImpulses[i];
		result.tangentImpulse = impulse->tangentImpulses[i];
		// The key is built as in sample, so a listener can match a result to the point it heard of
		// in Add.
		result.id.key = keyFor(manifold->points[i].id, flipped);
		listener->Result(&result);
	}
}

} // namespace physics

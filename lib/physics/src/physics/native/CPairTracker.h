#ifndef PHYSICS_NATIVE_CPAIRTRACKER_H
#define PHYSICS_NATIVE_CPAIRTRACKER_H

#include "physics/native/NativeTypes.h"
#include "physics/native/SPairRecord.h"

namespace physics
{

class CWorldCore;

//! The pairs of a world as the layer's callers know them, over the library's contacts. A pair
//! begins when two shapes' own boxes begin to overlap (the library pairs earlier, on widened
//! boxes) and ends when they part; the contact filter is asked once when it begins. The library's
//! contact of a pair the filter refused, or of shapes without a pair, is switched off for the step.
//! Contact points are reported per point: solid ones from the library's contacts before it solves
//! them, sensor ones from a manifold of their own computed before the step.
class CPairTracker : public ::b2ContactListener, public ::b2ContactFilter
{
public:
	CPairTracker(CWorldCore* core, int32 maxPairs);
	~CPairTracker() override;

	CPairTracker(const CPairTracker&) = delete;
	CPairTracker& operator=(const CPairTracker&) = delete;

	int32 count() const { return m_count; }

	//! The pair of two shapes, or null.
	SPairRecord* find(const b2Shape* a, const b2Shape* b) const;

	//! Ends every pair of a shape, of a body's shapes, or between two bodies; reported points get
	//! `Remove`.
	void endShape(b2Shape* shape);
	void endBody(b2Body* body);
	void endBetween(b2Body* body1, b2Body* body2);

	//! Pairs the shape with every shape whose box overlaps its own now (filter calls at once).
	void pairShape(b2Shape* shape);
	//! After a move: ends the shape's pairs that no longer overlap, then pairs it anew.
	void refreshShape(b2Shape* shape);

	//! Before the library's step: reports the points of sensor pairs.
	void reportSensors(uint32 step);
	//! After it: ends pairs that parted, keeps reporting points of pairs the library left alone (a
	//! sleeping body against a static one), then pairs the shapes of the library's new contacts.
	void updateAfterStep();

	//! The shapes' own boxes overlap.
	bool overlap(const b2Shape* a, const b2Shape* b) const;

	// The library's callbacks.
	bool ShouldCollide(::b2Fixture* fixtureA, ::b2Fixture* fixtureB) override;
	void EndContact(::b2Contact* contact) override;
	void PreSolve(::b2Contact* contact, const ::b2Manifold* oldManifold) override;
	void PostSolve(::b2Contact* contact, const ::b2ContactImpulse* impulse) override;

private:
	class CQueryPairing;

	SPairRecord* create(b2Shape* shape1, b2Shape* shape2);
	void end(SPairRecord* pair);
	void link(SPairRecord* pair);
	void unlink(SPairRecord* pair);
	bool eligible(const b2Shape* a, const b2Shape* b) const;
	bool muted(const SPairRecord* pair) const;
	int32 sample(const SPairRecord* pair, const ::b2Manifold& manifold, const ::b2WorldManifold& world,
	             bool flipped, STrackedPoint* out) const;
	void report(SPairRecord* pair, const STrackedPoint* points, int32 count, bool persist);
	void removeAll(SPairRecord* pair);

	CWorldCore* m_core;
	SPairRecord* m_list = nullptr;  // every live pair
	SPairRecord* m_free = nullptr;  // released records, reused before allocating
	int32 m_count = 0;
	int32 m_maxPairs;
	bool m_limitReported = false;
	bool m_growthReported = false;
	uint32 m_step = 0;
};

} // namespace physics

#endif

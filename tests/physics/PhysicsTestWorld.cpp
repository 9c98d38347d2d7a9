/*
 * Gives tests a physics world whose filter, contact and destruction callbacks land in recorders
 * that can be read afterwards. step() raises the listener's counter before it steps the world, and
 * the contact callbacks stamp that number on the events they store, which of() later selects by.
 * The broad-phase scope stands apart: it swaps global limits, so it has to exist before the world
 * it is meant for is made.
 */
#include "PhysicsTestWorld.h"

using namespace physics;

bool CountingFilter::ShouldCollide(b2Shape* shape1, b2Shape* shape2)
{
	++calls;
	// The hook runs before the answer is read, so it can still change useDefault or answer for
	// this very call.
	if (onCall)
		onCall(shape1, shape2);
	return useDefault ? b2ContactFilter::ShouldCollide(shape1, shape2) : answer;
}

void RecordingListener::Add(const b2ContactPoint* point)
{
	// Copied into the list before the hook runs, so the hook finds this event at the back of
	// events.
	events.push_back({ADD, step, *point, {}});
	if (onPoint)
		onPoint(ADD, point);
}

void RecordingListener::Persist(const b2ContactPoint* point)
{
	events.push_back({PERSIST, step, *point, {}});
	if (onPoint)
		onPoint(PERSIST, point);
}

void RecordingListener::Remove(const b2ContactPoint* point)
{
	events.push_back({REMOVE, step, *point, {}});
	if (onPoint)
		onPoint(REMOVE, point);
}

void RecordingListener::Result(const b2ContactResult* result)
{
	events.push_back({RESULT, step, {}, *result});
}

std::vector<RecordingListener::SEvent> RecordingListener::of(EKind kind, int onStep) const
{
	std::vector<SEvent> out;
	for (const SEvent& e : events)
		if (e.kind == kind && (onStep < 0 || e.step == onStep))
			out.push_back(e);
	return out;
}

PhysicsTestWorld::PhysicsTestWorld()
{
	b2AABB box;
	box.lowerBound.Set(-2000.0f, -2000.0f);
	box.upperBound.Set(2000.0f, 2000.0f);
	world = new b2World(box, b2Vec2(0.0f, 0.0f), true);
	world->SetWarmStarting(true);
	world->SetContinuousPhysics(false);
	world->SetContactFilter(&filter);
	world->SetContactListener(&listener);
	world->SetDestructionListener(&goodbyes);
}

PhysicsTestWorld::~PhysicsTestWorld()
{
	// The world was given the addresses of the recorders; deleting it here, before the members are
	// destroyed, keeps them alive until it is gone.
	delete world;
}

void PhysicsTestWorld::step(int count)
{
	for (int i = 0; i < count; ++i)
	{
		++listener.step;
		world->Step(1.0f / 60.0f, 10);
	}
}

b2Body* PhysicsTestWorld::withShape(b2Vec2 position, const b2ShapeDef& shape, float mass)
{
	b2BodyDef def;
	def.position = position;
	def.allowSleep = false;
	b2Body* body = world->CreateBody(&def);
	body->CreateShape(&shape);
	if (mass > 0.0f)
		body->SetMassFromShapes();
	return body;
}

b2Body* PhysicsTestWorld::box(b2Vec2 position, float hx, float hy, float mass)
{
	b2PolygonDef shape;
	shape.SetAsBox(hx, hy);
	// The full area is 2hx * 2hy: half sizes 1 and 0.5 with mass 2 give area 2 and density 1.
	shape.density = mass / (4.0f * hx * hy);
	return withShape(position, shape, mass);
}

b2Body* PhysicsTestWorld::circle(b2Vec2 position, float radius, float mass, bool sensor)
{
	b2CircleDef shape;
	shape.radius = radius;
	shape.isSensor = sensor;
	shape.density = mass / (kPi * radius * radius);
	return withShape(position, shape, mass);
}

BroadPhaseLimitsScope::BroadPhaseLimitsScope(int proxies, int pairs, int capacity, int mask)
	: saved{gBroadPhaseMaxProxies, gBroadPhaseMaxPairs, gBroadPhasePairCapacity, gBroadPhasePairMask}
{
	// The old values were saved in the initializer list, before this line; nested scopes must end
	// in reverse order to restore them properly.
	gBroadPhaseMaxProxies = proxies;
	gBroadPhaseMaxPairs = pairs;
	gBroadPhasePairCapacity = capacity;
	gBroadPhasePairMask = mask;
}

BroadPhaseLimitsScope::~BroadPhaseLimitsScope()
{
	gBroadPhaseMaxProxies = saved[0];
	gBroadPhaseMaxPairs = saved[1];
	gBroadPhasePairCapacity = saved[2];
	gBroadPhasePairMask = saved[3];
}

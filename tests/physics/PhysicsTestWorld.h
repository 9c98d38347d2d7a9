#ifndef KESTRANE_TESTS_PHYSICS_PHYSICSTESTWORLD_H
#define KESTRANE_TESTS_PHYSICS_PHYSICSTESTWORLD_H

#include <functional>
#include <vector>

#include "physics/Box2D.h"

//! Counts filter calls (and answers with the default rule unless told otherwise).
class CountingFilter : public physics::b2ContactFilter
{
public:
	bool ShouldCollide(physics::b2Shape* shape1, physics::b2Shape* shape2) override;

	int calls = 0;
	bool answer = true;
	bool useDefault = true;
	std::function<void(physics::b2Shape*, physics::b2Shape*)> onCall;
};

//! Records every contact callback in order.
class RecordingListener : public physics::b2ContactListener
{
public:
	enum EKind
	{
		ADD,
		PERSIST,
		REMOVE,
		RESULT
	};
	struct SEvent
	{
		EKind kind;
		int step;
		physics::b2ContactPoint point;
		physics::b2ContactResult result;
	};

	void Add(const physics::b2ContactPoint* point) override;
	void Persist(const physics::b2ContactPoint* point) override;
	void Remove(const physics::b2ContactPoint* point) override;
	void Result(const physics::b2ContactResult* result) override;

	//! Events of one kind, optionally of one step only (-1 for any).
	std::vector<SEvent> of(EKind kind, int step = -1) const;

	std::vector<SEvent> events;
	int step = 0;
	std::function<void(EKind, const physics::b2ContactPoint*)> onPoint;
};

//! Records goodbyes.
class GoodbyeRecorder : public physics::b2DestructionListener
{
public:
	void SayGoodbye(physics::b2Joint* joint) override { joints.push_back(joint); }
	void SayGoodbye(physics::b2Shape* shape) override { shapes.push_back(shape); }

	std::vector<physics::b2Joint*> joints;
	std::vector<physics::b2Shape*> shapes;
};

//! A level's world as the game makes it: box (-2000, -2000)-(2000, 2000), no gravity, sleeping
//! allowed, warm starting on, continuous physics off, with the recorders installed.
struct PhysicsTestWorld
{
	PhysicsTestWorld();
	~PhysicsTestWorld();

	//! Steps by 1/60 s with 10 iterations, counting steps in the listener.
	void step(int count = 1);

	//! A box body: static when mass is 0, otherwise dynamic with that mass (spread over the box)
	//! and sleeping not allowed.
	physics::b2Body* box(physics::b2Vec2 position, float hx, float hy, float mass = 0.0f);
	//! A circle body, the same way.
	physics::b2Body* circle(physics::b2Vec2 position, float radius, float mass = 0.0f, bool sensor = false);
	//! A body with one shape, given its mass from the shape when mass is positive.
	physics::b2Body* withShape(physics::b2Vec2 position, const physics::b2ShapeDef& shape, float mass);

	physics::b2World* world;
	CountingFilter filter;
	RecordingListener listener;
	GoodbyeRecorder goodbyes;
};

//! Sets the broad-phase limits for the worlds made in its lifetime, then puts them back.
struct BroadPhaseLimitsScope
{
	BroadPhaseLimitsScope(int proxies, int pairs, int capacity, int mask);
	~BroadPhaseLimitsScope();

	int saved[4];
};

#endif

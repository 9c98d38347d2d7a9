#include "Game/World/PhysicsContactListener.h"

void PhysicsContactListener::Add(const physics::b2ContactPoint*)
{
}

void PhysicsContactListener::Persist(const physics::b2ContactPoint*)
{
}

void PhysicsContactListener::Remove(const physics::b2ContactPoint*)
{
}

void PhysicsContactListener::Result(const physics::b2ContactResult*)
{
}

void PhysicsContactListener::runQueued()
{
}

bool PhysicsContactListener::pointUsable(const physics::b2ContactPoint&)
{
	return true;
}

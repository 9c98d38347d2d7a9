#include "Game/World/PhysicsDestructionListener.h"

void PhysicsDestructionListener::SayGoodbye(physics::b2Joint*)
{
}

void PhysicsDestructionListener::SayGoodbye(physics::b2Shape* shape)
{
	releasePairs(shape);
	releaseKnockOffSlots(shape);
}

int PhysicsDestructionListener::releaseKnockOffSlots(const physics::b2Shape*)
{
	return 0;
}

int PhysicsDestructionListener::releasePairs(const physics::b2Shape*)
{
	return 0;
}

/*
 * Both goodbye callbacks are empty, so a dying joint or shape changes nothing here.
 */
#include "Game/World/PhysicsDestructionListener.h"

void PhysicsDestructionListener::SayGoodbye(physics::b2Joint*)
{
}

void PhysicsDestructionListener::SayGoodbye(physics::b2Shape*)
{
}

/*
 * Neither the single body sync nor the full update moves anything.
 */
#include "Game/World/PhysicsUpdate.h"

void PhysicsUpdate::syncBatchedBody(int)
{
}

void PhysicsUpdate::updateAll()
{
}

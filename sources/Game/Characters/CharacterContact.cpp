/*
 * Hands contacts to the climbing and turning code: an obstacle's heights start a climb, a point to
 * avoid starts a turn, and the avoidance vector can be cleared.
 */
#include "Game/Characters/Character.h"

#include "Game/Characters/CharacterRecords.h"
#include "Game/World/PhysicsBodyData.h"

void Character::turnTowardsObject(const PhysicsBodyData* obstacle, lumora::core::vector3df normal)
{
	// Without an obstacle the climb gets SObstacle's default heights.
	SObstacle heights;
	if (obstacle != nullptr)
	{
		heights.bottom = obstacle->bottom;
		heights.top = obstacle->top;
	}
	startClimb(&heights, normal);
}

void Character::turnAwayFrom(const lumora::core::vector3df& point)
{
	turnTowards(getPosition() - point, false);
	turnedAway = 1;
}

void Character::resetObstacleSteering()
{
	avoidVector = lumora::core::vector3df(0.0f, 0.0f, 0.0f);
}

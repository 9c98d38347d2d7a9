/*
 * Frame updates go straight to LevelObject, and the heading hook ignores its angle.
 */
#include "Game/Kestrane/Vehicle/Vehicle.h"

void Vehicle::updateFrame(int frameMs)
{
	LevelObject::updateFrame(frameMs);
}

void Vehicle::setHeadingBasis(float angle)
{
	(void)angle;
}

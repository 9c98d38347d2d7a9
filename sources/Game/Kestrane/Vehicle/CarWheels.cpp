// Where the car's wheels sit on the chassis, how they spin and how hits kick them.
#include "Game/Kestrane/Vehicle/Car.h"

void Car::setupWheels() {}

void Car::syncPhysicsToNode() {}

void Car::buildAttachPoints(float centroidScale)
{
	(void)centroidScale;
}

lumora::core::vector3df Car::bodyVelocityAt(float x, float y) const
{
	(void)x;
	(void)y;
	return {};
}

void Car::animateParts(float frameMs)
{
	(void)frameMs;
}

void Car::applyImpactToWheels(const lumora::core::vector3df& relativeVelocity, float impactKmh)
{
	(void)relativeVelocity;
	(void)impactKmh;
}

// The car's driving model: one physics sub-step of forces, grip, steering and wheel heights.
#include "Game/Kestrane/Vehicle/Car.h"

void Car::stepDriving(float stepSeconds)
{
	(void)stepSeconds;
}

/*
 * Points a car's wheels at wheelRecords, records explosion-animation loading without doing it, and
 * ignores wheel impacts.
 */
#include "Game/Kestrane/Vehicle/Car.h"

#include "standin/CallRecorder.h"

Car::Car()
{
	hasDoors = 1;
	wheelCount = kWheelCount;
	wheels = wheelRecords;
}

Car::~Car()
{
	wheels = nullptr;
}

void Car::loadExplosionAnimation()
{
	CallRecorder::Record("Car::loadExplosionAnimation");
}


void Car::applyImpactToWheels(const lumora::core::vector3df&, float) {}

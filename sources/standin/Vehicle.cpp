#include "Game/Kestrane/Vehicle/Vehicle.h"

#include <string>

#include "standin/CallRecorder.h"

void Vehicle::restore(bool quick)
{
	health = maxHealth;
	CallRecorder::Record("Vehicle::restore", quick ? "quick" : "full");
}

std::int32_t Vehicle::getAnimationSet() const
{
	if (CallRecorder::Listening())
		CallRecorder::Record("Vehicle::getAnimationSet", std::to_string(animationSet));
	return animationSet;
}

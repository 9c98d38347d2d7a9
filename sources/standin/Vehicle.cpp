#include "Game/Kestrane/Vehicle/Vehicle.h"

#include <string>

#include "standin/CallRecorder.h"

std::int32_t Vehicle::getAnimationSet() const
{
	if (CallRecorder::Listening())
		CallRecorder::Record("Vehicle::getAnimationSet", std::to_string(animationSet));
	return animationSet;
}

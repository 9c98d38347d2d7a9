// Engine sound and radio of a vehicle: the calls are recorded, nothing is heard.
#include <string>

#include "Game/Kestrane/Vehicle/Vehicle.h"
#include "standin/CallRecorder.h"

void Vehicle::updateEngineSound() {}

void Vehicle::startRadio()
{
	++radioStarts;
	CallRecorder::Record("Vehicle::startRadio");
}

void Vehicle::stopEngineSound(bool stopFireSound)
{
	engineSoundCommand = 0;
	if (CallRecorder::Listening())
		CallRecorder::Record("Vehicle::stopEngineSound", stopFireSound ? "fire" : "engine");
}

void Vehicle::stopLoopSound() {}

void Vehicle::updateAIEngineSound(const lumora::core::vector3df&, int) {}

bool Vehicle::setupEnginePreset(int preset)
{
	return preset >= 0 && preset <= 12;
}

void Vehicle::setupSoundCallbacks() {}

void Vehicle::resetSoundCallbacks() {}

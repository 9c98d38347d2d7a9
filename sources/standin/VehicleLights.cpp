// Lights, paint, skid marks and markers of a vehicle: nothing is shown.
#include "Game/Kestrane/Vehicle/Vehicle.h"

void Vehicle::setReflectionTexture(bool day)
{
	// Only the choice is kept, as 1 or 0; no texture is changed.
	reflectionIsDay = day ? 1 : 0;
}

void Vehicle::updateLights(float) {}

void Vehicle::updateEffectPair(EffectPair&, std::int32_t, float) {}

void Vehicle::resetEffectPairAnimators(EffectPair&) {}

void Vehicle::startEffectPairAnimators(EffectPair&, bool) {}

void Vehicle::randomizeBodyPaint(bool) {}

void Vehicle::setSkinningEnabled() {}

void Vehicle::setPlayerVehicleMarker(bool on)
{
	// Only this bit changes. The flags word also holds the mission marker and the driven flag, so
	// it must be masked and not assigned.
	if (on)
		vehicleFlags |= kPlayerMarker;
	else
		vehicleFlags &= ~kPlayerMarker;
}

void Vehicle::setMissionMarker(bool on)
{
	// Set and cleared independently of the player marker, so a vehicle can carry both.
	if (on)
		vehicleFlags |= kMissionMarker;
	else
		vehicleFlags &= ~kMissionMarker;
}

void Vehicle::updateSkidMarks(int, std::int32_t) {}
